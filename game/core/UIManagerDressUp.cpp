// The interface's side of the dress-up and of the head accessory offers: the category
// tabs and pages, the next buttons that lead through them, and the two done buttons.
#include <array>
#include <stdexcept>
#include <string>

#include "engine/settings_store.h"
#include "engine/ui_rect.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/CameraMoves.h"
#include "game/core/DressCategories.h"
#include "game/core/Feedback.h"
#include "game/core/GameController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"

namespace {

using engine::Vec3;
using ObjectRef = UIManager::ObjectRef;

// Where a camera move ends: the position and the Euler angles in degrees that MoveCamera is given.
struct Pose {
  Vec3 position, rotation;
};

// How the close-up camera frames each category when the dress-up plays on it.
constexpr std::array<Pose, dress::kCategories> kCloseUpFraming = {{
    {{0.1f, 16.65f, 62.64f}, {0, 180, 0}},
    {{0.1f, 16.65f, 62.64f}, {0, 180, 0}},
    {{0.1f, 17.5f, 70.5f}, {0, 180, 0}},
    {{0.04f, 20.3f, 63.57f}, {15.415f, 180, 0}},
    {{0.1f, 23.46f, 78.04f}, {0, 180, 0}},
    {{0.1f, 18.94f, 62.64f}, {0, 180, 0}},
    {{1, 23.4f, 98.3f}, {0, 180, 0}},
}};
// The salon camera's framing: the whole cat, a step back for the hair.
constexpr Pose kSalonFraming{{11.47f, 21.69f, 66.7f}, {8.676f, -145.751f, 0.636f}};
constexpr Pose kSalonHairFraming{{21.57f, 23.88f, 77.61f}, {8.676f, -145.751f, 0.636f}};
constexpr Pose kCloseUpDone{{0.1f, 22, 90.9f}, {0, 180, 0}};
constexpr Pose kSalonDone{{13.97f, 25.14f, 84.61f}, {5.568f, -161.787f, 0.705f}};
// Shared by every camera move below, for the categories as well as for both done buttons.
constexpr float kFramingSeconds = 2.0f;
// The loading overlay and its ad break play before the finish.
constexpr double kDressDoneToFinish = 4.5;
// As long as kFramingSeconds, so the camera has its full move back to the salon before the level
// finisher is called.
constexpr double kAccessoryDoneToFinish = 2.0;
// The tab strip's row, and how far it slides to bring the last tabs in.
constexpr float kStripRow = 2.199996f;
// Taken off the strip's x once per press: from 0, the Glasses button leads to -150 and the
// NeckBands button after it to -300.
constexpr float kStripStep = 150.0f;

// Bounds-checked access for lists filled from outside this code. A negative index or one past the
// end throws with the list named: seven tabs accept 0 to 6, and 7 gives "no dress tab 7". An empty
// list refuses every index.
template <class T>
const T& At(const std::vector<T>& list, int index, const char* what) {
  if (index < 0 || index >= static_cast<int>(list.size()))
    throw std::out_of_range(std::string("no ") + what + " " + std::to_string(index));
  return list[static_cast<size_t>(index)];
}

// A tab carries its two looks as children: child 0 is the plain one, child 1 the marked one. Just
// one of them is switched on, and a tab that lacks either child is left without that look.
void Look(engine::SceneObject& tab, bool current) {
  if (engine::SceneObject* normal = tab.Child(0)) normal->SetActive(!current);
  if (engine::SceneObject* marked = tab.Child(1)) marked->SetActive(current);
}

// Throws when the tab has no Image. The callers keep it in an Attempt of its own, apart from Look,
// because the child looks do not depend on the sprite.
void Sprite(engine::SceneObject& tab, const UIManager::TexturePtr& sprite) {
  auto* image = tab.GetComponent<engine::Image>();
  if (!image) throw engine::MissingObject("the tab '" + tab.Name() + "' has no image");
  image->sprite = sprite;
}

// The stored value 1 picks the close-up camera; any other value means the salon camera. It is read
// again at each use, so the category framing and the done framing follow the same setting.
bool DressUpOnCloseUp(engine::World& world) { return world.Settings().GetInt("2DDressup") == 1; }

}  // namespace

// Ties the handlers to the names they are called by, so a renamed method still has to keep its
// string. The table is static: it is built on the first call, and the base given then is the one
// it keeps.
const engine::MessageTable& UIManager::DressUpMessages(const engine::MessageTable* base) {
  static const engine::MessageTable table(base, {
      engine::Message("OnButtonPressed", &UIManager::OnButtonPressed),
      engine::Message("DressCategorySelect", &UIManager::DressCategorySelect),
      engine::Message("TopButtonPressed", &UIManager::TopButtonPressed),
      engine::Message("BottomButtonPressed", &UIManager::BottomButtonPressed),
      engine::Message("ConstumeButtonPressed", &UIManager::ConstumeButtonPressed),
      engine::Message("ShoesButtonPressed", &UIManager::ShoesButtonPressed),
      engine::Message("GlassesButtonPressed", &UIManager::GlassesButtonPressed),
      engine::Message("NeckBansdsButtonPressed", &UIManager::NeckBansdsButtonPressed),
      engine::Message("DressDoneButtonPressed", &UIManager::DressDoneButtonPressed),
      engine::Message("HatSelectindex", &UIManager::HatSelectindex),
      engine::Message("CrownSelectindex", &UIManager::CrownSelectindex),
      engine::Message("HeadBandSelectindex", &UIManager::HeadBandSelectindex),
      engine::Message("AccesorieDoneButton", &UIManager::AccesorieDoneButton),
  });
  return table;
}

// Only remembers the tab. DressCategorySelect reads it to know which tab to mark, so this has to
// run first for the same press.
void UIManager::OnButtonPressed(engine::Ref<engine::SceneObject> clickedObject) { dressCategorySelect = clickedObject; }

// Switches to a category in three steps: tab highlight, page, camera. The highlighted tab comes
// from dressCategorySelect while the page and the framing come from index, so the caller must see
// that both mean the same category.
void UIManager::DressCategorySelect(int index) {
  // Both managers are needed: with either one missing, neither the click nor the pulse is given.
  if (SoundManager::instance && VibrationManager::instance) {
    SoundManager::instance->PlaySingle(SoundManager::instance->btnsound);
    VibrationManager::instance->Vibrate();
  }
  // The old tab is unmarked before the new one is marked. When the same tab is pressed again it
  // therefore still ends up marked.
  if (engine::SceneObject* shown = SelectDressCategory.Get()) {
    Attempt("The tab shown as selected", [&] { Sprite(*shown, CategoryUnselectedSprite); });
    Look(*shown, false);
    SelectDressCategory = nullptr;
  }
  if (engine::SceneObject* pressed = dressCategorySelect.Get()) {
    Attempt("The pressed tab", [&] { Sprite(*pressed, CategorySelectedSprite); });
    SelectDressCategory = pressed;
    Look(*pressed, true);
  } else {
    engine::DebugLog::Error("Dress-up: no tab was pressed to show as selected");
  }
  // An index outside Categories throws here, before a page is hidden or the camera moves. The
  // framing table below relies on this check too, so Categories must not be longer than
  // dress::kCategories.
  const ObjectRef& page = At(Categories, index, "dress category");
  if (ActiveSelection) ActiveSelection->SetActive(false);
  ActiveSelection = page;
  // Clears what the other categories may have left on, whichever way the player got here. The
  // chosen one is skipped because its tab was marked above. The three steps share one Attempt, so
  // a throw at the page skips the done button and the tab of that same category.
  for (int i = 0; i < dress::kCategories; ++i) {
    if (i == index) continue;
    Attempt("Dress-up page " + std::to_string(i), [&] {
      At(Categories, i, "dress category")->SetActive(false);
      At(dressDoneButtons, i, "dress done button")->SetActive(false);
      Look(*At(DressSelectionCategories, i, "dress tab"), false);
    });
  }
  // Shown last: if the chosen page was already the active one, it was switched off above and comes
  // back here.
  ActiveSelection->SetActive(true);

  if (DressUpOnCloseUp(GetWorld())) {
    if (GameController* game = GameController::instance.Get()) {
      const Pose& pose = kCloseUpFraming[static_cast<size_t>(index)];
      MoveCamera(game->MainCamera2D, pose.position, pose.rotation, kFramingSeconds);
    }
  } else {
    const Pose& pose = index == dress::Hair ? kSalonHairFraming : kSalonFraming;
    MoveCamera(GameController::instance->maincamera, pose.position, pose.rotation, kFramingSeconds);
  }
}

// Common path of the six next buttons, and a precondition for them: category + 1 must be a tab and
// a page too. Both tabs are looked up first, so a missing one throws before anything has changed.
void UIManager::NextDressCategory(int category) {
  const int next = category + 1;
  engine::SceneObject& tab = *At(DressSelectionCategories, category, "dress tab");
  engine::SceneObject& nextTab = *At(DressSelectionCategories, next, "dress tab");
  // The tab the player goes on to is the one to show as selected, whatever tab was pressed last.
  dressCategorySelect = &nextTab;
  Attempt("The next button", [&] { dress::NextButton(*this, category)->SetActive(false); });
  Attempt("Dress-up voice line", [&] {
    SoundManager& sound = *SoundManager::instance;
    sound.RandomizeVoiceLine(sound.Comments);
    if (category == dress::Shoes) sound.PlaySingle(sound.IngameSelectionSound);
  });
  At(Categories, category, "dress category")->SetActive(false);
  At(Categories, next, "dress category")->SetActive(true);
  Look(tab, false);
  // From here on the player can also return to this category by pressing its tab.
  if (auto* button = nextTab.GetComponent<engine::Button>()) button->SetInteractable(true);
  Look(nextTab, true);
  // Tops and Bottoms pull a strip standing at or right of 0 to exactly 0 and leave one already
  // slid left alone. Glasses and NeckBands move it on from wherever it stands; the other
  // categories do not touch it.
  Attempt("The tab strip", [&] {
    engine::SceneObject* strip = tab.Parent();
    auto* box = strip ? strip->GetComponent<engine::RectBox>() : nullptr;
    if (!box) throw engine::MissingObject("the dress tabs have no strip to slide");
    const float x = box->AnchoredPosition().x;
    if (category == dress::Tops || category == dress::Bottoms) {
      if (x >= 0.0f) box->SetAnchoredPosition({0.0f, kStripRow});
    } else if (category == dress::Glasses || category == dress::NeckBands) {
      box->SetAnchoredPosition({x - kStripStep, kStripRow});
    }
  });
  // Comes last because it reads dressCategorySelect as set above. It also records the new page in
  // ActiveSelection, which the direct page switch above does not do, and moves the camera.
  DressCategorySelect(next);
}

void UIManager::TopButtonPressed() { NextDressCategory(dress::Tops); }
void UIManager::BottomButtonPressed() { NextDressCategory(dress::Bottoms); }
void UIManager::ConstumeButtonPressed() { NextDressCategory(dress::Costumes); }
void UIManager::ShoesButtonPressed() { NextDressCategory(dress::Shoes); }
void UIManager::GlassesButtonPressed() { NextDressCategory(dress::Glasses); }
void UIManager::NeckBansdsButtonPressed() { NextDressCategory(dress::NeckBands); }

void UIManager::DressDoneButtonPressed() { StartRoutine(DressDoneRoutine()); }

// Starts the camera move and closes the panel before the loading overlay goes up, then waits out
// the overlay. LevelFinisher runs outside any Attempt, so a game controller must still exist when
// the wait is over.
engine::Routine UIManager::DressDoneRoutine() {
  Attempt("Dress-up voice line", [] { SoundManager::instance->RandomizeVoiceLine(SoundManager::instance->Comments); });
  Attempt("Dress-up done camera", [&] {
    GameController& game = *GameController::instance;
    if (DressUpOnCloseUp(GetWorld())) MoveCamera(game.MainCamera2D, kCloseUpDone.position, kCloseUpDone.rotation, kFramingSeconds);
    else MoveCamera(game.maincamera, kSalonDone.position, kSalonDone.rotation, kFramingSeconds);
  });
  Attempt("Closing the dress-up", [&] {
    DressesSelectionPanel->SetActive(false);
    DressApplyButton->SetActive(false);
  });
  ShowInGameLoading();
  co_await engine::Seconds(kDressDoneToFinish);
  GameController::instance->LevelFinisher();
}

// The member pointer lets hats, crowns and head bands share this path. The apply button is
// switched on after the pick has returned, so it is not offered before something was chosen.
void UIManager::AccessoryPicked(void (GameController::*pick)(int), int index) {
  feedback::Sound(&SoundManager::IngameSelectionSound);
  feedback::Pulse();
  (*GameController::instance.*pick)(index);
  AccessoryApplyButton->SetActive(true);
}

void UIManager::HatSelectindex(int Index) { AccessoryPicked(&GameController::HatsSelection, Index); }
void UIManager::CrownSelectindex(int Index) { AccessoryPicked(&GameController::CrownSelection, Index); }
void UIManager::HeadBandSelectindex(int Index) { AccessoryPicked(&GameController::HeadBandsSelection, Index); }

// Also used by OnSceneEndReward. References that are not set are skipped, and closing what is
// already closed does no harm, so it can be called whichever offer was open.
void UIManager::CloseBonusOffers() {
  for (const ObjectRef* offer : {&AccessoryApplyButton, &HeadBandSelectionPanel, &CrownSelectionPanel, &HatsSelectionPanel})
    if (*offer) (*offer)->SetActive(false);
}

// The offers close first, then the camera goes back to the whole cat, and the level finisher is
// called by name once the delay is over.
void UIManager::AccesorieDoneButton() {
  CloseBonusOffers();
  MoveCamera(GameController::instance->maincamera, kSalonFraming.position, kSalonFraming.rotation, kFramingSeconds);
  CallLater("LevelFinisher", kAccessoryDoneToFinish);
}
