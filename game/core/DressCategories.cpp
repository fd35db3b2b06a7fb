/*
 * Finds a category's onward button through a table of UIManager member pointers in the order of
 * the Category enum. The field itself is returned, so assigning to the result changes the
 * UIManager.
 */
#include "game/core/DressCategories.h"

#include <stdexcept>
#include <string>

#include "game/core/UIManager.h"

namespace dress {

engine::Ref<engine::SceneObject>& NextButton(UIManager& ui, int category) {
  static constexpr engine::Ref<engine::SceneObject> UIManager::*kNext[kCategories] = {
      &UIManager::DressTopButtonPressed,     &UIManager::DressBottomButtonPressed, &UIManager::DressCostumeButtonPressed,
      &UIManager::DressShoesButtonPressed,   &UIManager::DressGlassesButtonPressed,
      &UIManager::DressNechbandsButtonPressde, &UIManager::DressApplyButton,
  };
  // Categories 0 to 6 pass; kCategories, which is 7, does not.
  if (category < 0 || category >= kCategories) throw std::out_of_range("no dress category " + std::to_string(category));
  return ui.*kNext[category];
}

}  // namespace dress
