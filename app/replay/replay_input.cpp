#include "app/replay/replay_input.h"

#include <utility>

ReplayInput::ReplayInput(Recording recording) : recording_(std::move(recording)) {}

void ReplayInput::Begin(engine::World& world) const {
  world.Platform().SetScreenSize(recording_.screenWidth, recording_.screenHeight);
}

double ReplayInput::PrepareFrame(engine::World& world) {
  if (Finished()) return 0.0;
  const RecordedFrame& frame = recording_.frames[next_++];
  if (frame.screen) world.Platform().SetScreenSize(frame.screen->first, frame.screen->second);
  // Keys and focus changes ran as main-loop work at the start of their frame when they
  // came; they do here too.
  for (GameKey key : frame.keys) world.Dispatcher().Post([&world, key] { ApplyGameKey(world, key); });
  for (bool focused : frame.focus) world.Dispatcher().Post([&world, focused] { world.SendApplicationFocus(focused); });
  prepared_ = frame.fingers;
  return frame.realDelta;
}

std::vector<engine::FingerEvent> ReplayInput::Collect() { return std::exchange(prepared_, {}); }

void ReplayInput::RunToEnd(engine::World& world) {
  world.SetInputSource(this);
  while (!Finished()) world.Frame(PrepareFrame(world));
}
