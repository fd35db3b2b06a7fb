/*
 * Supplies the lash pictures; the list of styles is built on first use and then shared, so its
 * order must match the panel's buttons.
 */
#include "game/scenes/activities/EyeLashArt.h"

#include "game/scenes/art/CatLashes.h"

namespace eyelash_art {

const std::vector<std::shared_ptr<engine::Texture>>& LashStyles() {
  static const std::vector<std::shared_ptr<engine::Texture>> styles{
      art::LashPicture("curled"), art::LashPicture("bold"), art::LashPicture("candy"), art::LashPicture("natural")};
  return styles;
}

std::shared_ptr<engine::Texture> RoughLashes() { return art::LashPicture("rough"); }

}  // namespace eyelash_art
