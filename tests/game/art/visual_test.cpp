/*
 * Builds small stages from the game's own art, captures a frame of each and compares it pixel by
 * pixel with a stored PNG. Stage supplies the world, a root object and a camera; each test fills
 * the stage, runs some frames and hands the world to ExpectLooksLike. That function either
 * compares the frame or, in update mode, writes it as the new reference.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/png_file.h"
#include "engine/renderer.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/activities/HairCleaningArt.h"
#include "game/scenes/art/CatModel.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/StageLight.h"
#include "game/scenes/art/ToolArt.h"
#include "tests/support/test_world.h"

// A few frames of the game's look, drawn from its own builders and compared with the
// pictures in reference/. Set CATSALON_UPDATE_REFERENCES=1 to write new references after
// a change to the art that is meant (and look at them before committing them).
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

constexpr int kWidth = 270, kHeight = 480;
// Channels may differ this much (other library versions draw edges a little differently);
// beyond that a pixel counts as changed, and only this share of pixels may change.
constexpr int kChannelTolerance = 40;
// A frame has 270 x 480 = 129600 pixels, so 1296 changed ones still pass and 1297 fail.
constexpr double kChangedShare = 0.01;

// The path starts from the source directory, so the test finds its pictures whatever directory it
// is run from.
std::filesystem::path Reference(const std::string& name) {
  return std::filesystem::path(CATSALON_SOURCE_DIR) / "tests" / "game" / "art" / "reference" / (name + ".png");
}

// The ASSERT macros leave only this function, not the test that called it, so a caller that adds
// steps after it will still run them.
void ExpectLooksLike(engine::World& world, const std::string& name) {
  const auto frame = world.Module<engine::Renderer>().Capture();
  // Only the exact value 1 turns on update mode. Nothing is compared then, so the test passes
  // whatever the frame looks like, as long as the file can be written.
  if (const char* update = std::getenv("CATSALON_UPDATE_REFERENCES"); update && std::string(update) == "1") {
    ASSERT_TRUE(engine::WritePng(*frame, Reference(name)));
    return;
  }
  const auto reference = engine::ReadPng(Reference(name));
  ASSERT_TRUE(reference) << "no reference picture " << Reference(name);
  // The sizes must match before the loop, because the same x and y are used to read both pictures.
  ASSERT_EQ(reference->Width(), frame->Width());
  ASSERT_EQ(reference->Height(), frame->Height());
  int changed = 0;
  for (int y = 0; y < frame->Height(); ++y) {
    for (int x = 0; x < frame->Width(); ++x) {
      const engine::Rgba8 a = frame->GetPixel(x, y), b = reference->GetPixel(x, y);
      // One channel beyond the tolerance is enough: a difference of 40 passes and 41 marks the
      // pixel as changed. Alpha is not compared.
      if (std::abs(a.r - b.r) > kChannelTolerance || std::abs(a.g - b.g) > kChannelTolerance ||
          std::abs(a.b - b.b) > kChannelTolerance)
        ++changed;
    }
  }
  const double share = static_cast<double>(changed) / (frame->Width() * frame->Height());
  if (share > kChangedShare) {
    // The frame is kept in the temporary directory only on failure, so that it can be laid beside
    // the reference.
    const auto seen = std::filesystem::temp_directory_path() / (name + "-seen.png");
    engine::WritePng(*frame, seen);
    ADD_FAILURE() << name << ": " << share * 100 << " % of the pixels changed; the frame drawn is " << seen;
  }
}

struct Stage {
  TestWorld game;
  SceneObject& root = game.World().ActiveScene().CreateObject("Stage");

  // The screen size is set before any camera is made or any frame runs, and it is the size the
  // reference pictures must have.
  Stage() { game.World().Platform().SetScreenSize(kWidth, kHeight); }

  void Camera(Vec3 at, Vec3 euler, Color clear) {
    SceneObject& eye = game.World().ActiveScene().CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.transform.SetPosition(at);
    eye.transform.SetEulerAngles(euler);
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetFieldOfView(40.0f);
    camera.SetClearColor(clear);
  }
};

TEST(VisualTest, TheCatStandsInTheSalon) {
  Stage stage;
  const art::CatMaterials looks = art::MakeCatMaterials();
  art::BuildCat(stage.root, looks);
  art::WearFur(looks, 0);
  stage.Camera({0, 6, -24}, {4, 0, 0}, art::palette::Blush);
  art::LightFromTheCamera(stage.game.World(), {0, 0, 1});
  stage.game.Frames(1);
  ExpectLooksLike(stage.game.World(), "cat");
}

TEST(VisualTest, AClosedEyeCloseUpShowsTheLids) {
  Stage stage;
  const art::CatMaterials looks = art::MakeCatMaterials();
  const art::CatParts cat = art::BuildCat(stage.root, looks);
  art::WearFur(looks, 1);
  cat.displayFace->SetActive(false);
  // The face is hidden and the clip started before the frames run, so the captured frame already
  // shows both.
  cat.animator->Play("EyeClose");
  stage.Camera({0, 8.6f, -9}, {0, 0, 0}, art::palette::Blush);
  art::LightFromTheCamera(stage.game.World(), {0, 0, 1});
  stage.game.Frames(2);
  ExpectLooksLike(stage.game.World(), "eyes-closed");
}

TEST(VisualTest, ToolsAndACardWithButtons) {
  Stage stage;
  stage.Camera({0, 0, -10}, {0, 0, 0}, art::palette::Mint);
  const char* tools[] = {"tools/shampoo", "tools/shower", "tools/dryer", "tools/hairbrush", "tools/spraycan"};
  for (int i = 0; i < 5; ++i) {
    SceneObject& tool = stage.root.CreateChild(tools[i]);
    // The five tools stand at x = -1.6, -0.8, 0, 0.8 and 1.6, evenly spread about the camera's
    // axis.
    tool.transform.SetPosition({-1.6f + 0.8f * static_cast<float>(i), 1.7f, 0});
    art::DrawTool(tool, "Picture", art::ToolLook(tools[i], 1.5f).Skin(nullptr, art::palette::Candy));
  }
  SceneObject& canvas = scenekit::Canvas(stage.game.World().ActiveScene(), "Canvas", 0);
  SceneObject& card = scenekit::Panel(canvas, "Card", scenekit::Box::At({0, -450}, {800, 600}), art::palette::Cream);
  scenekit::Label(card, "Title", "Well done! Your cat looks lovely today", scenekit::Box::At({0, 150}, {700, 200}), 80,
                  art::palette::Ink);
  scenekit::Button(card, "Claim", "CLAIM", scenekit::Box::At({-150, -120}, {360, 150}), nullptr, "", {},
                   art::palette::Grass);
  scenekit::Button(card, "Home", "HOME", scenekit::Box::At({220, -120}, {150, 150}), nullptr, "", {},
                   art::palette::Aqua);
  stage.game.Seconds(0.5);
  ExpectLooksLike(stage.game.World(), "tools-and-card");
}

}  // namespace
