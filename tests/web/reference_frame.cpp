// The native picture the browser test holds the page's screenshot to: a recorded session
// played again without a window up to a frame, and that frame as the window would show it.
//   web_reference_frame RECORDING FRAMES PICTURE.png DATA_DIR
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/replay/recording.h"
#include "app/replay/replay_input.h"
#include "engine/debug_log.h"
#include "engine/renderer.h"
#include "engine/world.h"
#include "game/scenes/SceneCatalogue.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: web_reference_frame RECORDING FRAMES PICTURE.png DATA_DIR\n");
    return 2;
  }
  LoadedRecording loaded = ReadRecording(argv[1]);
  if (!loaded.recording) {
    std::fprintf(stderr, "web_reference_frame: %s\n", loaded.error.c_str());
    return 2;
  }
  char* end = nullptr;
  const long frames = std::strtol(argv[2], &end, 10);
  if (*end != '\0' || frames < 1 || static_cast<size_t>(frames) > loaded.recording->frames.size()) {
    std::fprintf(stderr, "web_reference_frame: FRAMES must be 1 to %zu, not '%s'\n", loaded.recording->frames.size(),
                 argv[2]);
    return 2;
  }
  ReplayInput replay(std::move(*loaded.recording));
  engine::World world({argv[4], replay.Source().seed});
  replay.Begin(world);
  world.SetInputSource(&replay);
  RegisterGameScenes(world);
  world.Scenes().Load(FirstSceneName());
  for (long frame = 0; frame < frames; ++frame) world.Frame(replay.PrepareFrame(world));
  return world.Module<engine::Renderer>().CaptureToPng(argv[3]) ? 0 : 1;
}
