#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/options.h"
#include "app/picture_threads.h"
#include "app/saves/data_folder_lock.h"
#include "app/saves/saved_progress.h"
#include "app/window/message_window.h"
#include "app/window/play_session.h"
#include "engine/debug_log.h"
#include "engine/runner.h"
#include "engine/settings_store.h"
#include "engine/world.h"
#include "game/scenes/SceneCatalogue.h"

namespace {

// Exit codes, as the usage text tells them.
constexpr int kRefused = 2;
constexpr int kNotWritten = 3;

// What a player would read off the title screen on the next start: the day, the level and
// the coins, as the saved file holds them rather than as this run last had them.
void PrintProgress(engine::World& world, const std::filesystem::path& dataDirectory) {
  std::printf("scene: %s\n", world.ActiveScene().Name().c_str());
  const auto saved = engine::SettingsStore::OnDisk(dataDirectory);
  if (!saved) {
    std::printf("saved progress: cannot be read\n");
    return;
  }
  const SavedProgress progress = ProgressIn(*saved);
  std::printf("day: %lld\nlevel: %lld\ncoins: %d\n", progress.day, progress.level, progress.coins);
}

// How fast the run went, all in: the game time it played for each second of the wall.
void PrintPace(const engine::World& world, std::chrono::steady_clock::duration spent) {
  const double wall = std::chrono::duration<double>(spent).count();
  const double frames = static_cast<double>(std::max<int64_t>(world.Time().frameCount, 1));
  std::printf("catsalon: %.2f s of game time in %.2f s of wall time: %.0fx real time, %.1f us a frame\n", world.Time().time,
              wall, world.Time().time / std::max(wall, 1e-9), wall * 1e6 / frames);
}

// Ends the run: the recording closed, the settings written, and the truth about both.
int Finish(engine::World& world, PlaySession& session, const AppOptions& options, int code) {
  const bool recorded = session.Finish();
  world.Settings().Save();
  const std::string& unsaved = world.Settings().UnsavedReason();
  if (!unsaved.empty())
    std::fprintf(stderr, "catsalon: the last changes to the saved progress could not be written (%s)\n", unsaved.c_str());
  if (!recorded) std::fprintf(stderr, "catsalon: the recording %s is not whole\n", options.recordTo.c_str());
  PrintProgress(world, options.dataDirectory);
  if (code == 0 && (!unsaved.empty() || !recorded)) return kNotWritten;
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  KeepPictureDrawingOnOneThread();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const ParsedOptions parsed = ParseOptions(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "catsalon: %s\n%s", parsed.error.c_str(), UsageText().c_str());
    return kRefused;
  }
  const AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }

  engine::DebugLog::SetEcho(true);
  const DataFolderLock folderLock(options.dataDirectory);
  if (folderLock.Refused()) {
    std::fprintf(stderr, "catsalon: %s\n", folderLock.Error().c_str());
    if (!options.headless && DisplayAvailable()) ShowMessageWindow("Cat Salon", folderLock.Error());
    return kRefused;
  }
  // Made before the world and so outliving it: the world reads its input from it.
  PlaySession session(SessionOptionsFrom(options));
  if (!session.Error().empty()) {
    std::fprintf(stderr, "catsalon: %s\n", session.Error().c_str());
    return kRefused;
  }
  engine::World world({options.dataDirectory, session.Seed()});
  session.Attach(world);
  RegisterGameScenes(world);
  world.Scenes().Load(FirstSceneName());
  if (options.autoplay) {
    const int code = RunAutoplay(world, {options.days, options.seed, options.dataDirectory, options.spend, options.shots,
                                          options.decorate});
    PrintPace(world, std::chrono::steady_clock::now() - started);
    return Finish(world, session, options, code);
  }
  engine::Runner runner(world);
  // The window (or a replay) runs the game itself; otherwise it runs headless here.
  if (!session.Run(options.frames, options.seconds)) {
    if (options.frames) runner.RunFrames(static_cast<int>(*options.frames));
    // Long enough to come through the entrance to the salon's title.
    else runner.RunSeconds(options.seconds.value_or(30.0));
  }
  std::printf("catsalon: %lld frames, %.2f s of game time\n", static_cast<long long>(world.Time().frameCount),
              world.Time().time);
  return Finish(world, session, options, 0);
}
