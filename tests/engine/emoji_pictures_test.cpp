// The page's emoji are pictures the build drew with FreeType; read back, they must be the
// very pictures the desktop draws from the font.
#include "engine/emoji_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/font.h"
#include "tests/support/expected_errors.h"

namespace engine {
namespace {

// CodePointsWrittenIn is given source text, not a decoded string, so most rows are raw literals
// that keep their backslashes for it to read. The result is a set: the tick written twice comes
// back once. A doubled backslash is consumed as a pair, which leaves the u2705 after it as plain
// letters. The final row is an ordinary literal, so its text ends in a single backslash with
// nothing after it to read.
TEST(EmojiPictures, FindsTheCodePointsASourceWrites) {
  struct Case {
    const char* source;
    std::set<char32_t> codes;
  };
  const Case cases[] = {
      {R"(RenderEmoji("\U0001F3E1", 120);)", {0x1F3E1}},
      {R"(Emoji("\u2705"), Emoji("\u2705"), Emoji("\U0001f9b8"))", {0x2705, 0x1F9B8}},
      {"Picture(\"\xF0\x9F\x90\xB1\")", {0x1F431}},                 // written as UTF-8
      {R"(Text("\\u2705 is spelled out"))", {}},                     // an escaped backslash
      {R"("\u27" "\U0001F4")", {}},                                  // too few digits
      {R"(text = "\u0041\x41 plain";)", {}},                         // ASCII is no icon
      {"ends with a backslash \\", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CodePointsWrittenIn(c.source), c.codes) << c.source;
}

TEST(EmojiPictures, PicturesReadBackAsTheFontDrawsThem) {
  const auto folder = std::filesystem::temp_directory_path() / "catsalon_emoji_pictures";
  // An ASSERT that fails leaves the test before the cleanup at its end, so pictures from such a
  // run may still lie here. They are removed first, or a stale picture could pass for a fresh one.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string failure;
  const auto font = OpenEmojiSource(kEmojiFontFile, failure);
  ASSERT_NE(font, nullptr) << failure;
  const char32_t cat = 0x1F431, tick = 0x2705, unassigned = 0xE000;
  // The unassigned code has no picture in the font. Writing still succeeds; the code is passed
  // over and leaves no PNG behind.
  ASSERT_TRUE(WriteEmojiPictures(*font, {cat, tick, unassigned}, folder));
  EXPECT_FALSE(std::filesystem::exists(folder / "U+E000.png"));

  const auto pictures = OpenEmojiPictures(folder, failure);
  ASSERT_NE(pictures, nullptr) << failure;
  for (const char32_t code : {cat, tick}) {
    const auto want = font->Picture(code);
    const auto got = pictures->Picture(code);
    ASSERT_TRUE(want && got) << CodePointName(code);
    EXPECT_EQ(got->Name(), want->Name());
    // Both sizes are asserted before the pixels are compared, because this form of std::equal
    // reads as many pixels from want as got holds.
    ASSERT_EQ(got->Width(), want->Width());
    ASSERT_EQ(got->Height(), want->Height());
    EXPECT_TRUE(std::equal(got->Data().begin(), got->Data().end(), want->Data().begin())) << CodePointName(code);
  }
  EXPECT_EQ(pictures->Picture(unassigned), nullptr);
  EXPECT_EQ(pictures->Picture(0x1F436), nullptr) << "a dog was never drawn";
  std::filesystem::remove_all(folder);
}

TEST(EmojiPictures, AMissingFolderGivesTheReason) {
  std::string failure;
  // A folder that cannot be opened gives a null result, and the reason names the path that was
  // asked for.
  EXPECT_EQ(OpenEmojiPictures("/no/such/NotoColorEmoji-pictures", failure), nullptr);
  EXPECT_NE(failure.find("/no/such/NotoColorEmoji-pictures"), std::string::npos) << failure;
  EXPECT_EQ(EmojiPicturesFolder(kEmojiFontFile), "/usr/share/fonts/truetype/noto/NotoColorEmoji-pictures");
}

}  // namespace
}  // namespace engine
