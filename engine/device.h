#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalArea };

struct ScreenRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// What the game may ask of the machine it runs on. Tests set every answer.
class Device {
 public:
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  // Also resets the safe area to the whole screen.
  void SetScreenSize(int width, int height);
  ScreenRect SafeArea() const { return safeArea_; }
  void SetSafeArea(ScreenRect area) { safeArea_ = area; }

  const std::string& ApplicationId() const { return applicationId_; }
  void SetApplicationId(std::string id) { applicationId_ = std::move(id); }

  NetworkReachability Reachability() const { return reachability_; }
  void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }

  // Opens a web page in the desktop's browser. Only http and https links are
  // accepted, and the opener is started directly, never through a shell. Headless
  // runs only record the link.
  bool OpenLink(std::string_view url);
  const std::vector<std::string>& OpenedLinks() const { return openedLinks_; }
  void SetHeadless(bool headless) { headless_ = headless; }
  bool Headless() const { return headless_; }

  static bool IsWebLink(std::string_view url);

 private:
  int width_ = 540;
  int height_ = 960;
  ScreenRect safeArea_{0.0f, 0.0f, 540.0f, 960.0f};
  std::string applicationId_ = "com.catsalon.game";
  NetworkReachability reachability_ = NetworkReachability::ViaLocalArea;
  bool headless_ = true;
  std::vector<std::string> openedLinks_;
};

}  // namespace engine
