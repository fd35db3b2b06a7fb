/*
 * Checks that pressing a panel item creates a piece under the finger, already selected, which then
 * follows that finger until it lifts. PanelRig registers the piece as a template, builds the
 * canvas and the item, and collects what the spawner reports. The piece carries its own follow
 * components, so after the press the spawner has no part in the drag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui_controls.h"
#include "kits/touch/finger_down_spawner.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/manual_translator.h"
#include "kits/touch/selectable.h"
#include "tests/kits/touch/touch_rig.h"

namespace {

using touch::FingerDownSpawner;
using touch_rig::TouchRig;
using touch_rig::Vec2;
using touch_rig::Vec3;

// A panel item at (100, 100) on the screen, 80 pixels square, that hands out nail pieces.
struct PanelRig : TouchRig {
  PanelRig() {
    World().Templates().Register("NailPiece", [](engine::SceneObject& piece) {
      piece.AddComponent<touch::Selectable>();
      piece.AddComponent<touch::FingerUpdater>();
      piece.AddComponent<touch::ManualTranslator>();
    });
    engine::SceneObject& canvas = World().CreateObject("Canvas");
    auto& scaling = canvas.AddComponent<engine::Canvas>();
    // With a constant pixel size and both anchors at the canvas's origin, the anchored position
    // below can be read as screen pixels.
    scaling.SetScaling(engine::CanvasScaling::ConstantPixelSize);
    engine::SceneObject& item = canvas.CreateChild("Item");
    auto& box = item.AddComponent<engine::RectBox>();
    box.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    box.SetAnchoredPosition({100, 100});
    box.SetSizeDelta({80, 80});
    item.AddComponent<engine::Image>();
    spawner = &item.AddComponent<FingerDownSpawner>();
    // The lookup is by name, so the template has to be registered before this line.
    spawner->prefab = World().Templates().Find("NailPiece");
    spawner->distance = 6.0f;
    spawner->onSpawned.AddListener([this](engine::Ref<engine::SceneObject> piece) { spawned.push_back(piece); });
  }

  FingerDownSpawner* spawner = nullptr;
  std::vector<engine::Ref<engine::SceneObject>> spawned;
};

TEST(SpawnerTest, APressOnTheItemMakesAPieceThatFollowsTheFinger) {
  PanelRig rig;
  // Pressed 10 pixels off the item's position on both axes, so a piece placed at the item instead
  // of under the finger would fail. Its depth must equal the spawner's distance, 6.
  rig.Down({110, 90});
  ASSERT_EQ(rig.spawned.size(), 1u);
  engine::SceneObject& piece = *rig.spawned[0];
  EXPECT_EQ(piece.Name(), "NailPiece(Clone)");
  const Vec3 seen = rig.camera.WorldToScreenPoint(piece.transform.Position());
  EXPECT_NEAR(seen.x, 110.0f, 1e-2);
  EXPECT_NEAR(seen.y, 90.0f, 1e-2);
  EXPECT_NEAR(seen.z, 6.0f, 1e-3);
  EXPECT_TRUE(piece.GetComponent<touch::Selectable>()->IsSelected());

  rig.Move({300, 500});
  const Vec3 dragged = rig.camera.WorldToScreenPoint(piece.transform.Position());
  EXPECT_NEAR(dragged.x, 300.0f, 1e-2);
  EXPECT_NEAR(dragged.y, 500.0f, 1e-2);
  rig.Up({300, 500});
  EXPECT_FALSE(piece.GetComponent<touch::Selectable>()->IsSelected());
  EXPECT_EQ(rig.spawned.size(), 1u) << "one piece per press";
}

TEST(SpawnerTest, NoPieceFromAPressElsewhereOrALockedItem) {
  PanelRig rig;
  rig.Down({300, 300});
  rig.Up({300, 300});
  rig.spawner->SetEnabled(false);
  rig.Down({100, 100});
  EXPECT_TRUE(rig.spawned.empty());
  // The finger lifts while the item is still locked, so that the next touch is a new press. The
  // final count of 1 also shows that the locked press was not kept for later.
  rig.Up({100, 100});
  rig.spawner->SetEnabled(true);
  rig.Down({100, 100});
  EXPECT_EQ(rig.spawned.size(), 1u) << "unlocked, it hands out pieces";
}

}  // namespace
