/*
 * Plays the dress-up and the head accessory offers through the panels of UIManager. Both players
 * gather the numbered item buttons, press one that the finger chooses, wait for the button that
 * leads on, press it and then wait for their panel to close. The waits are limited in game time;
 * when one runs out or a press fails, Play ends with an error line and gives false.
 */
#include "app/autoplay/dress_up_players.h"

#include <cctype>
#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "app/autoplay/timeline.h"
#include "engine/debug_log.h"
#include "game/core/DressCategories.h"
#include "game/core/UIManager.h"

namespace {

// Generous limits in game seconds.
constexpr double kButtonComes = 3.0;
constexpr double kPanelGoes = 3.0;
// A player looks at each category as the camera frames it.
constexpr double kLookingAtIt = 0.5;

bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// Gives false itself, so a failed step can log its reason and leave Play in a single return.
bool Fail(const std::string& who, const std::string& why) {
  engine::DebugLog::Error("Autoplay of " + who + ": " + why);
  return false;
}

// The item buttons of a page or an offer, numbered by their item; "none" is left out, as
// the player wants something on.
std::vector<std::string> Items(const engine::SceneObject& holder) {
  std::vector<std::string> names;
  for (const auto& child : holder.Children()) {
    const std::string& name = child->Name();
    // The last character decides: a button named "Hat3" counts, "HatNone" does not. The name must
    // be checked for emptiness first, as back() needs a character.
    if (child->GetComponent<engine::Button>() && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
      names.push_back(name);
  }
  return names;
}

class DressUp : public ActivityPlayer {
 public:
  explicit DressUp(Timeline& timeline) : timeline_(timeline) {}

  std::string Name() const override { return "the dress-up"; }

  bool IsOnScreen() const override {
    const UIManager* ui = UIManager::instance.Get();
    return ui && Shown(ui->DressesSelectionPanel);
  }

  bool Play(ScriptedFinger& finger) override {
    // The categories go in index order, and each round relies on the button pressed at the end of
    // the round before to have moved the dress-up on.
    for (int category = 0; category < dress::kCategories; ++category) {
      UIManager& ui = *UIManager::instance;
      finger.Seconds(kLookingAtIt);
      const std::vector<std::string> items = Items(*ui.Categories.at(static_cast<size_t>(category)));
      if (items.empty()) return Fail(Name(), "category " + std::to_string(category) + " has no items");
      const std::string& item = items[static_cast<size_t>(finger.Choose(static_cast<int>(items.size())))];
      if (!finger.Press(item)) return Fail(Name(), "the item " + item + " could not be pressed");
      // The way on depends on the category. After the last one it is the button that closes the
      // dress-up, which the wait below the loop expects.
      const engine::Ref<engine::SceneObject> next = dress::NextButton(ui, category);
      // The button is awaited only after an item was pressed, as the choice is what brings it up.
      if (!finger.WaitFor([&] { return Shown(next); }, kButtonComes))
        return Fail(Name(), "no way on came after " + item);
      timeline_.Note("dress-up picked " + item);
      if (!finger.Press(next->Name())) return Fail(Name(), next->Name() + " could not be pressed");
    }
    if (!finger.WaitFor([&] { return !IsOnScreen(); }, kPanelGoes)) return Fail(Name(), "the panel stayed open");
    timeline_.Note("dress-up done");
    return true;
  }

 private:
  Timeline& timeline_;
};

class HeadAccessory : public ActivityPlayer {
 public:
  explicit HeadAccessory(Timeline& timeline) : timeline_(timeline) {}

  std::string Name() const override { return "a head accessory"; }

  bool IsOnScreen() const override { return Offer() != nullptr; }

  bool Play(ScriptedFinger& finger) override {
    const Kind* kind = Offer();
    if (!kind) return Fail(Name(), "no offer is open");
    // The items are on the offer's card.
    const engine::SceneObject* card = (UIManager::instance.Get()->*kind->panel)->Child(0);
    // An offer without a card gives an empty list and so fails in the same way as a card without
    // items.
    const std::vector<std::string> items = card ? Items(*card) : std::vector<std::string>();
    if (items.empty()) return Fail(Name(), std::string("the ") + kind->name + " offer has no items");
    finger.Seconds(kLookingAtIt);
    // A place in the list, counted from zero. The timeline note shows this place, which need not
    // be the number in the button's name.
    const int pick = finger.Choose(static_cast<int>(items.size()));
    if (!finger.Press(items[static_cast<size_t>(pick)])) return Fail(Name(), "its item could not be pressed");
    // The same apply button serves all three kinds of offer, so it needs no entry in the table of
    // kinds.
    const engine::Ref<engine::SceneObject> apply = UIManager::instance->AccessoryApplyButton;
    if (!finger.WaitFor([&] { return Shown(apply); }, kButtonComes)) return Fail(Name(), "its apply button never came");
    finger.Seconds(kLookingAtIt);
    if (!finger.Press(apply->Name())) return Fail(Name(), "its apply button could not be pressed");
    // Holds only when none of the three panels is shown, so another kind of offer opening at once
    // would also keep this waiting.
    if (!finger.WaitFor([&] { return !IsOnScreen(); }, kPanelGoes)) return Fail(Name(), "the offer stayed open");
    timeline_.Note(std::string("head accessory on: ") + kind->name + " " + std::to_string(pick));
    return true;
  }

 private:
  // Ties the word used in the log to the UIManager field that holds the panel, so that one Play
  // serves every kind. A new kind needs only a row in Offer's table.
  struct Kind {
    const char* name;
    engine::Ref<engine::SceneObject> UIManager::*panel;
  };

  // Finds the first shown panel in the order headband, crown, hat; null means that no offer is
  // open or there is no UIManager. The table is static because callers keep the pointer to its row
  // after the return.
  static const Kind* Offer() {
    static const Kind kinds[] = {{"headband", &UIManager::HeadBandSelectionPanel},
                                 {"crown", &UIManager::CrownSelectionPanel},
                                 {"hat", &UIManager::HatsSelectionPanel}};
    const UIManager* ui = UIManager::instance.Get();
    if (!ui) return nullptr;
    for (const Kind& kind : kinds)
      if (Shown(ui->*kind.panel)) return &kind;
    return nullptr;
  }

  Timeline& timeline_;
};

}  // namespace

std::unique_ptr<ActivityPlayer> DressUpPlayer(Timeline& timeline) { return std::make_unique<DressUp>(timeline); }
std::unique_ptr<ActivityPlayer> HeadAccessoryPlayer(Timeline& timeline) {
  return std::make_unique<HeadAccessory>(timeline);
}
