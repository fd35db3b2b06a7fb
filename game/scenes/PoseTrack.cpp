/*
 * Moves an object along timed keys chosen by the state its animator is in. Each late step turns
 * the animator's progress into seconds of the clip, asks for the pose at that moment and writes it
 * to the local transform.
 */
#include "game/scenes/PoseTrack.h"

#include <algorithm>


void PoseTrack::SetKeys(const std::string& state, std::vector<PoseKey> keys) {
  // The lookup relies on this order. Keys with equal times keep the order they were given in, and
  // from that moment the last of them counts.
  std::stable_sort(keys.begin(), keys.end(), [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
  tracks_[state] = std::move(keys);
}

bool PoseTrack::PoseAt(const std::string& state, float seconds, PoseKey& pose) const {
  const auto found = tracks_.find(state);
  if (found == tracks_.end() || found->second.empty()) return false;
  const std::vector<PoseKey>& keys = found->second;
  const auto after = std::find_if(keys.begin(), keys.end(), [seconds](const PoseKey& key) { return key.time > seconds; });
  if (after == keys.begin()) pose = keys.front();
  else if (after == keys.end()) pose = keys.back();
  else {
    const PoseKey& from = *(after - 1);
    // The key after is strictly later, so the divisor is above zero. With keys at 0 and 2 seconds,
    // 0.5 gives t = 0.25.
    const float t = (seconds - from.time) / (after->time - from.time);
    pose.time = seconds;
    // Angles are mixed as plain numbers: 350 to 10 turns back through 180, not across 360.
    pose.position = from.position + (after->position - from.position) * t;
    pose.rotation = from.rotation + (after->rotation - from.rotation) * t;
  }
  return true;
}

void PoseTrack::LateStep() {
  const engine::Animator* clock = animator ? animator.Get() : GetComponent<engine::Animator>();
  // An animator switched off holds its object where it is, so that something else may move it.
  if (!clock || !clock->Controller() || !clock->Enabled()) return;
  const std::string& state = clock->CurrentStateName();
  const auto& states = clock->Controller()->states;
  const auto playing = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.name == state; });
  if (playing == states.end()) return;
  PoseKey pose;
  if (!PoseAt(state, clock->NormalizedTime() * playing->length, pose)) return;
  Object().transform.SetLocalPosition(pose.position);
  Object().transform.SetLocalEulerAngles(pose.rotation);
}
