/*
 * Photographs the running game and lays the pictures out on one sheet. Watch compares the scene
 * and the activity on screen with those of the last frame and calls Take when one has changed or a
 * timer has run out. Take saves the full frame as a numbered file and keeps a small copy with its
 * caption in shots_, from which Write builds the sheet through ComposeSheet.
 */
#include "app/autoplay/contact_sheet.h"

#include <algorithm>
#include <cstdio>

#include "engine/canvas_raster.h"
#include "engine/debug_log.h"
#include "engine/font.h"
#include "engine/png_file.h"
#include "engine/renderer.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/core/LevelManager.h"
#include "game/scenes/art/Palette.h"

namespace {

constexpr int kThumbnailWidth = 270;
constexpr int kCaptionHeight = 28;
constexpr int kGap = 12;
constexpr int kColumns = 6;

std::string ActivityOnScreen() {
  LevelManager* levels = LevelManager::Instance.Get();
  engine::SceneObject* current = levels ? levels->currentactivity.Get() : nullptr;
  // An activity played in a scene of its own shows as that scene.
  if (!current && PhasedActivity::live) return PhasedActivity::live->GetWorld().ActiveScene().Name();
  if (!current || !current->ActiveInHierarchy()) return {};
  std::string name = current->Name();
  // A template's copy goes by the template's name: "Eyes(Clone)" becomes "Eyes".
  if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
  return name;
}

// "Eyes begins" becomes "Eyes-begins". The cast is needed because isalnum is undefined for
// negative char values.
std::string FileSafe(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
  return text;
}

}  // namespace

ContactSheet::ContactSheet(engine::World& world, std::filesystem::path folder)
    : world_(world), folder_(std::move(folder)) {}

void ContactSheet::Watch() {
  const double now = world_.Time().time;
  // Each scene a second after it opens, when its first look has settled.
  if (const std::string& scene = world_.ActiveScene().Name(); scene != scene_) {
    scene_ = scene;
    // Zero means that no scene picture is due. A scene left within its second gets none, as the
    // next scene sets the timer anew.
    sceneShot_ = now + 1.0;
  } else if (sceneShot_ > 0.0 && now >= sceneShot_) {
    sceneShot_ = 0.0;
    Take(scene + " opens");
  }
  const std::string activity = ActivityOnScreen();
  if (activity != activity_) {
    // Stored even when it is empty, so an activity that comes back after a pause counts as
    // beginning again.
    activity_ = activity;
    if (!activity.empty()) Take(activity + " begins");
    nextShot_ = now + kSecondsBetweenShots;
  } else if (!activity.empty() && now >= nextShot_) {
    Take(activity);
    nextShot_ = now + kSecondsBetweenShots;
  }
}

void ContactSheet::Take(const std::string& caption) {
  const auto frame = world_.Module<engine::Renderer>().Capture();
  // Numbered with three digits, so the files list in the order they were taken.
  char number[8];
  std::snprintf(number, sizeof number, "%03zu", shots_.size() + 1);
  const std::filesystem::path file = folder_ / ("shot-" + std::string(number) + "-" + FileSafe(caption) + ".png");
  // The list holds only files that were written, but the picture goes on the sheet either way. The
  // file number thus stays equal to the number in the sheet's caption.
  if (engine::WritePng(*frame, file)) files_.push_back(file);
  // Keeps the frame's proportions: 1080 by 1920 becomes 270 by 480. The lower bounds of 1 prevent
  // a division by zero and a thumbnail without height.
  const int height = std::max(1, frame->Height() * kThumbnailWidth / std::max(1, frame->Width()));
  shots_.push_back({frame->Scaled(kThumbnailWidth, height), caption});
}

bool ContactSheet::Write() const {
  if (shots_.empty()) {
    engine::DebugLog::Error("ContactSheet: no pictures were taken, so there is no contact sheet");
    return false;
  }
  std::vector<std::shared_ptr<engine::Texture>> thumbnails;
  std::vector<std::string> captions;
  for (const Shot& shot : shots_) {
    thumbnails.push_back(shot.thumbnail);
    captions.push_back(std::to_string(captions.size() + 1) + ". " + shot.caption);
  }
  return engine::WritePng(*ComposeSheet(thumbnails, captions, kColumns), folder_ / "contact-sheet.png");
}

std::shared_ptr<engine::Texture> ComposeSheet(const std::vector<std::shared_ptr<engine::Texture>>& thumbnails,
                                              const std::vector<std::string>& captions, int columns) {
  // Fewer pictures than columns make a narrower sheet; at least one column remains, as the row
  // count divides by it.
  columns = std::max(1, std::min<int>(columns, static_cast<int>(thumbnails.size())));
  int cellHeight = 1;
  for (const auto& thumbnail : thumbnails) cellHeight = std::max(cellHeight, thumbnail->Height());
  // Rounded up, so a last row that is only partly filled still gets its space: 13 pictures in 6
  // columns give 18 / 6 = 3 rows.
  const int rows = (static_cast<int>(thumbnails.size()) + columns - 1) / columns;
  // A gap before the first column and one after each: 6 columns take 12 + 6 * 282 = 1704 pixels.
  const int width = kGap + columns * (kThumbnailWidth + kGap);
  const int height = kGap + rows * (cellHeight + kCaptionHeight + kGap);
  auto sheet = engine::Texture::Solid(width, std::min(height, engine::Texture::kMaxSize), art::palette::Cream,
                                      "ContactSheet");
  engine::CanvasRaster raster(*sheet);
  const auto font = engine::Font::Rounded();
  for (size_t i = 0; i < thumbnails.size(); ++i) {
    // Cells fill row by row: in 6 columns, index 7 is column 1 of row 1, with its left edge at 12
    // + 282 = 294.
    const float x = static_cast<float>(kGap + static_cast<int>(i) % columns * (kThumbnailWidth + kGap));
    const float y = static_cast<float>(kGap + static_cast<int>(i) / columns * (cellHeight + kCaptionHeight + kGap));
    const auto& thumbnail = *thumbnails[i];
    // Drawn before the thumbnail and two pixels larger on each side, which leaves an ink border
    // around it.
    raster.FillRect({x - 2, y - 2, static_cast<float>(thumbnail.Width() + 4), static_cast<float>(thumbnail.Height() + 4)},
                    art::palette::Ink);
    raster.DrawSprite(thumbnail, {x, y, static_cast<float>(thumbnail.Width()), static_cast<float>(thumbnail.Height())});
    // Captions hang from the tallest thumbnail's height, not their own picture's, so they line up
    // along a row.
    if (i < captions.size())
      font->DrawText(*sheet, captions[i], static_cast<int>(x), static_cast<int>(y) + cellHeight + 4, 18, art::palette::Ink);
  }
  return sheet;
}
