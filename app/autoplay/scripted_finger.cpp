/*
 * Turns taps, drags and waits into scripted input for finger 0 and the frames that carry it. Down,
 * MoveTo and Up each clear any ad first, then queue their event and run one frame, so each event
 * gets a frame of its own. The waits are built from the same Frame, which clears ads as well, so
 * an ad may come up at any point of a gesture.
 */
#include "app/autoplay/scripted_finger.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"
#include "engine/ui_rect.h"
#include "sdk/ads_client.h"

namespace {
// The close button is pressed with a finger of its own, so a held drag stays as it was.
constexpr int kAdFinger = 1;
// An ad that never offers its close button is a stall, not a reason to hang.
constexpr double kLongestAdSeconds = 60.0;
}  // namespace

void ScriptedFinger::WaitOutAds() {
  auto& ads = world_.Module<sdk::AdsClient>();
  // Unscaled time, so the limit is still reached when an ad holds the game clock still.
  const double giveUp = world_.Time().unscaledTime + kLongestAdSeconds;
  while (ads.AdOnScreen() && world_.Time().unscaledTime < giveUp) {
    const bool rewarded = ads.AdOnScreen()->Format() == sdk::AdFormat::Rewarded;
    // A rewarded ad is closed early only when no reward is coming; otherwise its button is left
    // alone until the reward is given.
    if (ads.CloseButtonShown() && (!rewarded || ads.RewardGiven() || !ads.RewardComing())) {
      const engine::Vec2 close = ads.CloseButtonCentre();
      world_.Script().Down(kAdFinger, close);
      // Runs the runner directly, because Frame would call back into this method.
      runner_.RunFrames(1);
      world_.Script().Up(kAdFinger, close);
    }
    runner_.RunFrames(1);
  }
  if (ads.AdOnScreen()) engine::DebugLog::Warning("autoplay: the ad on screen never offered its close button");
}

void ScriptedFinger::Frame() {
  WaitOutAds();
  runner_.RunFrames(1);
}

void ScriptedFinger::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void ScriptedFinger::Seconds(double seconds) {
  // As the runner counts them: a paused game still gets its frames' worth.
  const double step = world_.Time().fixedDeltaTime;
  const double end = world_.Time().time + seconds - 1e-7;
  // The frame budget ends the wait when game time stands still: one second at a step of 0.25
  // allows 4 + 1 = 5 frames. At least one frame runs, even for zero seconds.
  const auto budget = static_cast<long long>(std::ceil(std::max(0.0, seconds) / step)) + 1;
  long long frames = 0;
  do {
    Frame();
    ++frames;
  } while (world_.Time().time < end && frames < budget);
}

void ScriptedFinger::Down(engine::Vec2 screen) {
  position_ = screen;
  down_ = true;
  WaitOutAds();
  world_.Script().Down(0, screen);
  Frame();
}

void ScriptedFinger::MoveTo(engine::Vec2 screen) {
  position_ = screen;
  WaitOutAds();
  world_.Script().Move(0, screen);
  Frame();
}

void ScriptedFinger::Up() {
  down_ = false;
  WaitOutAds();
  world_.Script().Up(0, position_);
  Frame();
}

void ScriptedFinger::Glide(engine::Vec2 to, int steps) {
  const engine::Vec2 from = position_;
  // Measured from the starting point saved above, since MoveTo changes position_: four steps from
  // 0 to 8 go to 2, 4, 6 and 8.
  for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
}

bool ScriptedFinger::Press(std::string_view button) {
  engine::SceneObject* object = world_.FindObject(button);
  const auto* box = object ? object->GetComponent<engine::RectBox>() : nullptr;
  if (!box) return false;
  const engine::ScreenRect rect = box->ScreenRectangle();
  Down({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
  Up();
  return true;
}

bool ScriptedFinger::WaitFor(const std::function<bool()>& condition, double seconds) {
  if (condition()) return true;
  const double end = world_.Time().time + seconds;
  while (world_.Time().time < end) {
    Frame();
    if (condition()) return true;
  }
  return false;
}
