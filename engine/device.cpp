#include "engine/device.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>

#include "engine/debug_log.h"

#if !defined(__EMSCRIPTEN__)
extern char** environ;
#endif

namespace engine {

void Device::SetScreenSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  safeArea_ = {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
}

bool Device::IsWebLink(std::string_view url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool http = lower.rfind("http://", 0) == 0;
  const bool https = lower.rfind("https://", 0) == 0;
  if (!http && !https) return false;
  const size_t hostStart = http ? 7 : 8;
  if (url.size() <= hostStart) return false;
  // No blanks or control characters: the opener must receive one plain address.
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool Device::OpenLink(std::string_view url) {
  if (!IsWebLink(url)) {
    DebugLog::Error("Refused to open a link that is not a plain http or https address");
    return false;
  }
  openedLinks_.emplace_back(url);
  if (headless_) return true;
  std::string link(url);
#if defined(__EMSCRIPTEN__)
  // In a browser the link opens in a tab of its own, which cannot reach back to the game's.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, link.c_str());
  return true;
#else
  char opener[] = "xdg-open";
  char* argv[] = {opener, link.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
    DebugLog::Error("Could not start xdg-open to show a link");
    return false;
  }
  // The opener returns at once after handing the link on; reap it so no zombie stays.
  int status = 0;
  waitpid(pid, &status, 0);
  return true;
#endif
}

}  // namespace engine
