#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/options.h"
#include "app/window/play_session.h"
#include "engine/debug_log.h"
#include "engine/runner.h"
#include "engine/settings_store.h"
#include "engine/world.h"
#include "game/scenes/SceneCatalogue.h"

namespace {

// What a player would read off the title screen: the day, the level and the coins.
void PrintProgress(engine::World& world) {
  auto& store = world.Settings();
  std::printf("scene: %s\nday: %d\nlevel: %d\ncoins: %d\n", world.ActiveScene().Name().c_str(),
              store.GetInt("titleday") + 1, store.GetInt("Level") + 1, store.GetInt("coins"));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const ParsedOptions parsed = ParseOptions(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "catsalon: %s\n%s", parsed.error.c_str(), UsageText().c_str());
    return 2;
  }
  const AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }

  engine::DebugLog::SetEcho(true);
  // Made before the world and so outliving it: the world reads its input from it.
  PlaySession session(SessionOptionsFrom(options));
  if (!session.Error().empty()) {
    std::fprintf(stderr, "catsalon: %s\n", session.Error().c_str());
    return 2;
  }
  engine::World world({options.dataDirectory, session.Seed()});
  session.Attach(world);
  RegisterGameScenes(world);
  world.Scenes().Load(FirstSceneName());
  if (options.autoplay) {
    const int code = RunAutoplay(world, {options.days, options.seed, options.dataDirectory, options.spend, options.shots});
    session.Finish();
    world.Settings().Save();
    PrintProgress(world);
    return code;
  }
  engine::Runner runner(world);
  // The window (or a replay) runs the game itself; otherwise it runs headless here.
  if (!session.Run(options.frames, options.seconds)) {
    if (options.frames) runner.RunFrames(static_cast<int>(*options.frames));
    // Long enough to come through the entrance to the salon's title.
    else runner.RunSeconds(options.seconds.value_or(30.0));
  }
  session.Finish();
  world.Settings().Save();
  std::printf("catsalon: %lld frames, %.2f s of game time\n", static_cast<long long>(world.Time().frameCount),
              world.Time().time);
  PrintProgress(world);
  return 0;
}
