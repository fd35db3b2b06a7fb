/*
 * Writes recordings as text files and reads them back through ReadRecording, which returns either
 * a recording or an error message. A header with seed and screen size comes first, then one line
 * per frame, then an end line. The tests cover an exact round trip, messages that name the faulty
 * line, refusal of unsuitable files, and a recording cut off in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/replay/recording.h"
#include "tests/support/temp_directory.h"

namespace {

using engine::FingerEvent;
using testing_support::TempDirectory;

std::filesystem::path WriteFile(const TempDirectory& folder, const std::string& text) {
  const auto file = folder.Path() / "session.rec";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // path is returned.
  std::ofstream(file) << text;
  return file;
}

TEST(RecordingTest, FramesReadBackExactly) {
  // This frame uses each optional part of a line at once: a new screen size, two keys, two focus
  // changes and all four kinds of finger event, one press marked as a mouse's.
  RecordedFrame busy;
  busy.realDelta = 0.0123456789f;
  busy.screen = std::make_pair(600, 1000);
  busy.keys = {GameKey::Home, GameKey::Screenshot};
  busy.focus = {false, true};
  // Values such as 1/3 and 2e-7 survive only if the text keeps enough digits to give back the same
  // float.
  busy.fingers = {{FingerEvent::Kind::Down, 0, {270.25f, 1.0f / 3.0f}},
                  {FingerEvent::Kind::Move, 0, {271.0f, 2e-7f}},
                  {FingerEvent::Kind::Up, 0, {-0.0f, 959.999f}},
                  {FingerEvent::Kind::Cancel, 3, {}},
                  {FingerEvent::Kind::Down, 1, {10.0f, 20.0f}, true}};
  RecordedFrame quiet;
  quiet.realDelta = 1.0f / 60.0f;

  TempDirectory folder;
  // The seed is 2^64 - 1, the largest an unsigned 64-bit number can hold, so reading it through a
  // signed or floating type would show.
  const auto file = WriteFile(folder, RecordingHeader(18446744073709551615ull, 540, 960) + RecordingLine(busy) +
                                          RecordingLine(quiet) + kRecordingEnd + "\n");
  const LoadedRecording loaded = ReadRecording(file);
  ASSERT_TRUE(loaded.recording) << loaded.error;
  const Recording& read = *loaded.recording;
  // The end line is what makes a recording complete.
  EXPECT_TRUE(read.complete);
  EXPECT_EQ(read.seed, 18446744073709551615ull);
  EXPECT_EQ(read.screenWidth, 540);
  EXPECT_EQ(read.screenHeight, 960);
  ASSERT_EQ(read.frames.size(), 2u);
  const RecordedFrame& again = read.frames[0];
  EXPECT_EQ(again.realDelta, busy.realDelta);  // bit for bit, or a replay drifts
  EXPECT_EQ(again.screen, busy.screen);
  EXPECT_EQ(again.keys, busy.keys);
  EXPECT_EQ(again.focus, busy.focus);
  // Stops here on a different count, since the loop indexes both lists.
  ASSERT_EQ(again.fingers.size(), busy.fingers.size());
  for (size_t i = 0; i < busy.fingers.size(); ++i) {
    EXPECT_EQ(again.fingers[i].kind, busy.fingers[i].kind);
    EXPECT_EQ(again.fingers[i].fingerId, busy.fingers[i].fingerId);
    EXPECT_EQ(again.fingers[i].position, busy.fingers[i].position);
    EXPECT_EQ(again.fingers[i].mouse, busy.fingers[i].mouse) << "a mouse's press carries the tool in the replay too";
  }
  EXPECT_EQ(read.frames[1].realDelta, quiet.realDelta);
  // A frame without a size change reads back with no size, not with the previous one.
  EXPECT_FALSE(read.frames[1].screen);
}

TEST(RecordingTest, ABrokenFileSaysWhereAndWhy) {
  const std::string head = "catsalon-recording 1\nseed 1\nscreen 540 960\n";
  struct Case {
    std::string text;
    std::string says;
  };
  // A bad frame on top of the head is followed by a good one, so it is not the last line of its
  // file, where a cut-off frame is forgiven.
  const Case cases[] = {
      {"", "empty"},
      {"some other file\n", "not a catsalon recording"},
      {"catsalon-recording 7\n", "version 7"},
      {"catsalon-recording 1\nf 0.1\n", ":2: a frame before the seed"},
      {head + "f 0.1 k jump\nf 0.1\n", ":4: unknown key 'jump'"},
      {head + "f nan\nf 0.1\n", ":4: a frame needs its length"},
      {head + "f 0.1 d 0 5\nf 0.1\n", ":4: a finger needs a position"},
      {head + "f 0.1 s 0 5\nf 0.1\n", ":4: a screen size"},
      {head + "f 0.1 q\nf 0.1\n", ":4: unknown entry 'q'"},
      {head + "f 0.1 a 2\nf 0.1\n", ":4: a focus change is 0 or 1"},
      {head + "f 0.1 a\nf 0.1\n", ":4: a focus change is 0 or 1"},
      {head + "end\nf 0.1\n", ":5: more after the end"},
      {"catsalon-recording 1\nseed -4\n", ":2: the seed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDirectory folder;
    const LoadedRecording loaded = ReadRecording(WriteFile(folder, c.text));
    EXPECT_FALSE(loaded.recording);
    // The expected text is only a part of the message, which also carries the path of the
    // temporary file.
    EXPECT_NE(loaded.error.find(c.says), std::string::npos) << loaded.error;
  }
  EXPECT_NE(ReadRecording("/no/such/file.rec").error.find("cannot open"), std::string::npos);
}

TEST(RecordingTest, FoldersNoiseAndHugeFilesAreRefusedByName) {
  TempDirectory folder;
  // The 5000 newlines push the file past the 4096 bytes allowed in the last case, yet add no
  // content.
  const auto huge = WriteFile(folder, "catsalon-recording 1\nseed 1\nscreen 540 960\n" + std::string(5000, '\n'));
  struct Case {
    std::filesystem::path file;
    std::uintmax_t limit;
    std::string says;
  };
  // The random device never ends, so the reader has to give up at the first line instead of
  // reading to the end of the file.
  const Case cases[] = {
      {folder.Path(), kMaxRecordingBytes, "is a folder, not a recording"},
      {"/dev/urandom", kMaxRecordingBytes, ":1: not a catsalon recording"},
      {huge, 4096, "is larger than the 4096 bytes a recording may be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const LoadedRecording loaded = ReadRecording(c.file, c.limit);
    EXPECT_FALSE(loaded.recording);
    EXPECT_NE(loaded.error.find(c.says), std::string::npos) << loaded.error;
  }
  // Blank lines are skipped, and a recording needs neither frames nor an end line to be accepted.
  EXPECT_TRUE(ReadRecording(huge).recording) << "under the usual limit it is a recording like any other";
}

TEST(RecordingTest, ASessionThatDiedKeepsItsWholeFrames) {
  TempDirectory folder;
  // The last line stops before the finger's y and has no newline, as when a program dies while
  // writing.
  const auto file = WriteFile(folder, "catsalon-recording 1\nseed 2\nscreen 540 960\nf 0.1 d 0 1 2\nf 0.1 m 0 4");
  const LoadedRecording loaded = ReadRecording(file);
  ASSERT_TRUE(loaded.recording) << loaded.error;
  EXPECT_FALSE(loaded.recording->complete);
  // The whole first frame is kept and the half-written one is dropped without an error.
  ASSERT_EQ(loaded.recording->frames.size(), 1u);
  EXPECT_EQ(loaded.recording->frames[0].fingers.size(), 1u);
}

}  // namespace
