/*
 * Gives stencil tests a salon level with one stencil activity, a finger to play it with, and
 * helpers that read the pictures its objects show. StencilLevel owns the game and the finger,
 * while the free helpers reach the scene through the GameController and UIManager singletons.
 * Nothing here boots the game: a test does that through play before it asks for objects or screen
 * positions.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "game/activities/makeover/StencilCutOut.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/EyeStencilTemplate.h"
#include "game/scenes/activities/FaceStencilTemplate.h"
#include "tests/support/main_scene_game.h"

namespace stencil_rig {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using TexturePtr = std::shared_ptr<engine::Texture>;

constexpr double kFrame = 1.0 / 60.0;

// An empty reference counts as not shown, and so does an object that is on under a parent that is
// off.
inline bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }
inline GameController& Game() { return *GameController::instance; }
inline UIManager& Ui() { return *UIManager::instance; }

// The object must exist and carry a SurfaceRenderer with a material in slot 0, as nothing is
// checked on the way.
inline TexturePtr PictureOn(const engine::Ref<SceneObject>& object) {
  return object->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(0)->MainTexture();
}
inline engine::Material& MaterialOf(const engine::Ref<SceneObject>& object) {
  return *object->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(0);
}

inline bool SamePixels(const engine::Texture& a, const engine::Texture& b) {
  // Comparing the sizes first keeps the index below within both pictures.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (size_t i = 0; i < a.Data().size(); ++i) {
    const engine::Rgba8 p = a.Data()[i], q = b.Data()[i];
    if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
  }
  return true;
}

// A small design: a full-alpha square in the middle of a clear texture.
inline TexturePtr Square(int size, engine::Color colour) {
  auto design = engine::Texture::Create(size, size, "Square");
  design->Fill(engine::Rgba8{0, 0, 0, 0});
  // For size 8 this fills 2 to 5 both ways, a 4 x 4 square with a clear border 2 wide. The square
  // is only as opaque as the colour passed in.
  for (int y = size / 4; y < size * 3 / 4; ++y)
    for (int x = size / 4; x < size * 3 / 4; ++x) design->SetPixel(x, y, colour);
  return design;
}

// A level of one stencil activity in the salon, followed by a stand-in activity, played
// through buttons and a finger.
class StencilLevel {
 public:
  explicit StencilLevel(const std::string& activity, uint64_t seed = 1)
      : play({{activity, "TestActivity"}}, 30, seed), finger(play.game.World(), play.game.Runner()) {}

  // The game must stay declared before the finger: members are built in this order, and the finger
  // is made from the game's world and runner.
  testing_support::MainSceneGame play;
  ScriptedFinger finger;

  double Now() { return play.game.World().Time().time; }
  size_t Plays(std::string_view clip) { return play.game.World().Module<engine::AudioMixer>().Plays().Count(clip); }
  // Gives the game time at which the wait ended. On a timeout the test is marked as failed but
  // carries on, so the time returned is then that of giving up.
  double When(const std::function<bool()>& condition, double timeout = 10.0) {
    EXPECT_TRUE(finger.WaitFor(condition, timeout));
    return Now();
  }
  Vec2 OnScreen(Vec3 world) { return Vec2(engine::Camera::Main(play.game.World())->WorldToScreenPoint(world)); }
  // A finger on the middle of the face, where no button is.
  Vec2 FaceMiddle() { return OnScreen(Game().FACE2->transform.Position()); }
  // The finger stays down, so the caller has to lift it. It drifts 2 pixels to the right per step
  // from the given point, which for 10 steps ends 18 pixels away.
  void Hold(Vec2 at, int frames) {
    finger.Down(at);
    for (int i = 0; i < frames; ++i) finger.MoveTo(at + Vec2(2.0f * static_cast<float>(i), 0.0f));
  }
};

}  // namespace stencil_rig
