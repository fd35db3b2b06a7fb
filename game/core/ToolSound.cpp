#include "game/core/ToolSound.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "game/core/SoundManager.h"

void ToolSound::Start() {
  mainCamera = engine::Camera::Main(GetWorld());
  if (!mainCamera) engine::DebugLog::Warning(Describe() + " found no main camera; touches will not sound");
}

void ToolSound::Step() {
  const engine::InputState& input = GetWorld().Input();
  if (input.PointerDown()) PlayIfOnPlucker(input.PointerPosition());
  if (input.PointerUp()) toolSound->Stop();
}

void ToolSound::PlayIfOnPlucker(engine::Vec2 screen) {
  if (!mainCamera) return;
  // The tool's own source is a sound effect like any other: silent while "Sound" is off.
  const SoundManager* sound = SoundManager::instance.Get();
  if (sound && !sound->EffectsOn()) return;
  const engine::Camera& camera = *mainCamera;
  // Everything between the near and far planes under the finger, not just the nearest:
  // the plucker may sit behind the cat's fur.
  const engine::Vec3 nearPoint = camera.ScreenToWorldPoint(engine::Vec3(screen, camera.NearClip()));
  const engine::Vec3 farPoint = camera.ScreenToWorldPoint(engine::Vec3(screen, camera.FarClip()));
  const engine::Vec3 span = farPoint - nearPoint;
  const auto hits = GetWorld().Module<engine::Physics>().RaycastAll(
      engine::Ray{nearPoint, glm::normalize(span)}, glm::length(span));
  if (!hits.empty()) engine::DebugLog::Info(std::to_string(hits.size()) + " hits under the touch");
  for (const engine::RaycastHit& hit : hits) {
    if (!hit.collider) break;
    if (hit.collider->Object().CompareTag("Plucker")) toolSound->Play();
  }
}
