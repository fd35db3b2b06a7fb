#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/renderer.h"
#include "engine/world.h"
#include "game/scenes/EntranceScene.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/art/Palette.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "tests/support/test_world.h"

// What a player sees on the way into the game, drawn: never a black screen, and the
// game's name on every screen before the salon.
namespace {

using testing_support::TestWorld;

struct Seen {
  double black = 0.0;  // share of pixels darker than the ink
  double title = 0.0;  // share of pixels in the title's candy pink
};

Seen Look(engine::World& world) {
  const auto frame = world.Module<engine::Renderer>().Capture();
  const engine::Rgba8 candy = art::palette::Candy.ToRgba8();
  int black = 0, title = 0;
  for (const engine::Rgba8& pixel : frame->Data()) {
    if (pixel.r + pixel.g + pixel.b < 60) ++black;
    if (std::abs(pixel.r - candy.r) + std::abs(pixel.g - candy.g) + std::abs(pixel.b - candy.b) < 30) ++title;
  }
  const double all = static_cast<double>(frame->Width()) * frame->Height();
  return {black / all, title / all};
}

// The services keep what they learnt in statics, as they would for a whole launch.
struct FreshLaunch {
  FreshLaunch() { Reset(); }
  ~FreshLaunch() { Reset(); }
  static void Reset() {
    AnalyticsManager::ResetForLaunch();
    RemoteConfigManager::ResetForLaunch();
  }
};

TEST(WayInTest, TheGameOpensOnItsNameNotOnBlack) {
  FreshLaunch launch;
  TestWorld game;
  game.World().Platform().SetScreenSize(270, 480);
  RegisterGameScenes(game.World());
  game.World().Scenes().Load(FirstSceneName());
  game.Frames(1);
  const Seen first = Look(game.World());
  EXPECT_LT(first.black, 0.01);
  EXPECT_GT(first.title, 0.004);
}

TEST(WayInTest, EveryScreenOfTheEntranceShowsTheGamesName) {
  TestWorld game;
  game.World().Platform().SetScreenSize(270, 480);
  RegisterEntranceScene(game.World(), 1);
  game.World().Scenes().Register("MainScene", 2, [](engine::Scene& scene) { scene.CreateObject("Salon"); });
  game.World().Scenes().Load(1);
  game.Frames(1);
  // The intro card, the cat walking and sitting, then the loading screen.
  for (const double at : {0.5, 3.0, 6.0, 12.0}) {
    SCOPED_TRACE(at);
    game.Seconds(at - game.World().Time().time);
    ASSERT_EQ(game.World().ActiveScene().Name(), kEntranceSceneName);
    const Seen seen = Look(game.World());
    EXPECT_LT(seen.black, 0.01);
    EXPECT_GT(seen.title, 0.004);
  }
}

}  // namespace
