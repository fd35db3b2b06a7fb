#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "engine/world.h"

// The pictures an autoplay run takes for judging the game's look at a glance: one of each
// scene as it opens, one as each activity comes on screen, one every few seconds while it is played, one of each
// finish screen; all of them side by side in contact-sheet.png at the end.
class ContactSheet {
 public:
  static constexpr double kSecondsBetweenShots = 4.0;

  ContactSheet(engine::World& world, std::filesystem::path folder);

  // Called every frame: takes the pictures that are due.
  void Watch();
  void Take(const std::string& caption);
  // Writes contact-sheet.png into the folder; false (with an error line) when there was
  // nothing to put on it or the file could not be written.
  bool Write() const;

  const std::vector<std::filesystem::path>& Files() const { return files_; }

 private:
  struct Shot {
    std::shared_ptr<engine::Texture> thumbnail;
    std::string caption;
  };

  engine::World& world_;
  std::filesystem::path folder_;
  std::vector<Shot> shots_;
  std::vector<std::filesystem::path> files_;
  std::string activity_;
  double nextShot_ = 0.0;
  std::string scene_;
  double sceneShot_ = 0.0;
};

// The thumbnails in rows under their captions, on the game's cream paper.
std::shared_ptr<engine::Texture> ComposeSheet(const std::vector<std::shared_ptr<engine::Texture>>& thumbnails,
                                              const std::vector<std::string>& captions, int columns);
