// The dress-up's item picks and the head accessories: what a press on an item button
// puts on the cat, with its tick, sound, burst and the way on to the next category.
#include <stdexcept>
#include <string>

#include "engine/particles.h"
#include "game/core/Attempt.h"
#include "game/core/DressCategories.h"
#include "game/core/GameController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"

namespace {

using ObjectRef = GameController::ObjectRef;

// How the selection sound goes with a category: only when the sound service is there,
// always (its absence is a fault of the scene), or not at all.
enum class Chime { IfThere, Always, None };

// What differs between the categories of the family of picks.
struct Wardrobe {
  // Goes into the log labels and exception texts only; no item is looked up by it.
  const char* name;
  // Pointers to members, not to objects: the table holds no scene state, and each use applies them
  // to the current controller with this->*.
  ObjectRef GameController::*remembered;
  // Whether a remembered button without a tick is simply passed over when another is pressed.
  bool tickMayBeMissing;
  // Object categories: the items and the one shown. Texture categories: the textures
  // and the material they go on.
  GameController::Objects GameController::*items;
  // Null for tops and bottoms, which have no object of their own to hide; taking off then does
  // nothing for them.
  ObjectRef GameController::*shown;
  GameController::Textures GameController::*textures;
  GameController::MaterialPtr GameController::*material;
  Chime chime;
  ObjectRef GameController::*burst;
  // When true, an unset effect is passed over quietly; otherwise the burst is tried regardless.
  bool burstOnlyIfSet;
  // When true, a pick made while no interface exists ends quietly before the next button;
  // otherwise the missing interface is raised as an error.
  bool nextOnlyWithInterface;
};

// Rows are found by position, so their order has to follow the category numbers in dress. A new
// category needs its row at the matching place, with either items and shown or textures and
// material filled in.
const Wardrobe& WardrobeOf(int category) {
  using G = GameController;
  static const Wardrobe kWardrobe[dress::kCategories] = {
      {"tops", &G::CurrentSelectedtop, false, nullptr, nullptr, &G::Tops, &G::DressTop, Chime::IfThere,
       &G::DressUpParticles, false, true},
      {"bottoms", &G::CurrentSelecteBottom, true, nullptr, nullptr, &G::bottoms, &G::Dressbottom, Chime::IfThere,
       &G::DressUpParticles, true, true},
      {"costumes", &G::CurrentSelectedCostume, false, &G::costumes, &G::activeCostume, nullptr, nullptr, Chime::Always,
       &G::DressUpParticles, false, false},
      {"shoes", &G::CurrentSelectedShoes, false, &G::Shoes, &G::activeShoes, nullptr, nullptr, Chime::None,
       &G::DressUpParticles, false, false},
      {"glasses", &G::CurrentSelectedGlasses, false, &G::Glasses, &G::ActiveGlasses, nullptr, nullptr, Chime::IfThere,
       &G::GlassesParticles, false, true},
      {"neck bands", &G::CurrentSelectedNeckBand, true, &G::neckBands, &G::activeNeckBand, nullptr, nullptr,
       Chime::Always, &G::DressUpParticles, false, false},
      {"hair", &G::CurrentSelectedHairs, true, &G::hairs, &G::ActiveHairs, nullptr, nullptr, Chime::IfThere,
       &G::DressUpParticles, false, true},
  };
  // Checked before indexing, since reading outside the array would be undefined behaviour.
  if (category < 0 || category >= dress::kCategories) throw std::out_of_range("no dress category " + std::to_string(category));
  return kWardrobe[category];
}

// The tick is the button's first child, so the order of children in the scene matters. Throws when
// there is none; Remember looks at the child itself because a missing tick can be acceptable
// there.
engine::SceneObject& Tick(const ObjectRef& button) {
  engine::SceneObject* tick = button->Child(0);
  if (!tick) throw engine::MissingObject("the item button '" + button->Name() + "' has no tick");
  return *tick;
}

template <class T>
const T& Item(const std::vector<T>& items, int index, const char* what) {
  // The size is cast to int so that a negative index compares as negative. With 5 items, 0 to 4
  // pass, while 5 and -1 throw; callers deal with -1, meaning none, before coming here.
  if (index < 0 || index >= static_cast<int>(items.size()))
    throw std::out_of_range(std::string("no ") + what + " " + std::to_string(index));
  return items[static_cast<size_t>(index)];
}

void Burst(const ObjectRef& effect) {
  auto* burst = effect->GetComponent<engine::ParticleEffect>();
  if (!burst) throw engine::MissingObject("'" + effect->Name() + "' has no particle effect");
  burst->Play();
}

// Accepts an empty reference, so the first pick of a category, with nothing shown yet, needs no
// special case.
void Hide(const ObjectRef& object) {
  if (object) object->SetActive(false);
}

}  // namespace

const engine::MessageTable& GameController::DressUpMessages(const engine::MessageTable* base) {
  // Built once, on the first call, with the base passed then; later calls return the same table
  // whatever base they pass.
  static const engine::MessageTable table(base, {
      engine::Message("OnButtonPressedTop", &GameController::OnButtonPressedTop),
      engine::Message("OnButtonPressed", &GameController::OnButtonPressed),
      engine::Message("OnCostumeSelected", &GameController::OnCostumeSelected),
      engine::Message("OnButtonPressedShoes", &GameController::OnButtonPressedShoes),
      engine::Message("OnButtonPressedGlass", &GameController::OnButtonPressedGlass),
      engine::Message("OnNeckBandSelected", &GameController::OnNeckBandSelected),
      engine::Message("OnHairSelected", &GameController::OnHairSelected),
      engine::Message("DressTopSelection", &GameController::DressTopSelection),
      engine::Message("DressBottomSelection", &GameController::DressBottomSelection),
      engine::Message("CostumeSelection", &GameController::CostumeSelection),
      engine::Message("ShoesSelection", &GameController::ShoesSelection),
      engine::Message("GlassesSelection", &GameController::GlassesSelection),
      engine::Message("NeckBandSelection", &GameController::NeckBandSelection),
      engine::Message("HairSelection", &GameController::HairSelection),
      engine::Message("CrownSelection", &GameController::CrownSelection),
      engine::Message("HeadBandsSelection", &GameController::HeadBandsSelection),
      engine::Message("HatsSelection", &GameController::HatsSelection),
  });
  return table;
}

void GameController::Remember(int category, const ObjectRef& button) {
  const Wardrobe& wardrobe = WardrobeOf(category);
  ObjectRef& remembered = this->*wardrobe.remembered;
  // The old button's tick is cleared before the reference is overwritten, as afterwards nothing
  // here would lead back to it. Pressing the same button again clears its tick too, and the pick
  // that follows shows it again.
  if (remembered) {
    if (remembered->Child(0)) remembered->Child(0)->SetActive(false);
    else if (!wardrobe.tickMayBeMissing)
      engine::DebugLog::Error("The " + std::string(wardrobe.name) + " button '" + remembered->Name() + "' has no tick to clear");
  }
  remembered = button;
}

void GameController::OnButtonPressedTop(ObjectRef clickedObject) { Remember(dress::Tops, clickedObject); }
void GameController::OnButtonPressed(ObjectRef clickedObject) { Remember(dress::Bottoms, clickedObject); }
void GameController::OnCostumeSelected(ObjectRef costume) { Remember(dress::Costumes, costume); }
void GameController::OnButtonPressedShoes(ObjectRef clickedObject) { Remember(dress::Shoes, clickedObject); }
void GameController::OnButtonPressedGlass(ObjectRef glass) { Remember(dress::Glasses, glass); }
void GameController::OnNeckBandSelected(ObjectRef neckBand) { Remember(dress::NeckBands, neckBand); }
void GameController::OnHairSelected(ObjectRef hair) { Remember(dress::Hair, hair); }

// Runs in stages: conflicting clothes come off, then tick, sound, burst and removal of the old
// item, then the new item goes on, then the next button appears. Index -1 passes through the same
// stages but puts nothing on.
void GameController::PickDress(int category, int index) {
  const Wardrobe& wardrobe = WardrobeOf(category);
  const std::string what = std::string("Dress-up ") + wardrobe.name;
  // Before anything of this pick: the outfit it replaces comes off.
  if (category == dress::Tops || category == dress::Bottoms) {
    // The costume comes off but stays the shown one, so a later costume pick hides it.
    if (!Attempt(what, [&] {
          Hide(activeCostume);
          // Tops and bottoms are drawn through this object, which an earlier costume pick may have
          // switched off. If this stage fails, the pick ends before any tick or sound.
          TopBottomCostume->SetActive(true);
        }))
      return;
  } else if (category == dress::Costumes) {
    // The result is not looked at: a costume still goes on when this fails.
    Attempt(what, [&] { TopBottomCostume->SetActive(false); });
  } else if (category == dress::Hair) {
    Hide(BackHairSprite);
    Hide(FrontHairSprite);
  }

  // A button that did not remember itself loses only its tick: the item still goes on and
  // the way on still opens, so the player is never stuck on a page.
  auto tick = [&] {
    const ObjectRef& remembered = this->*wardrobe.remembered;
    if (!remembered) {
      engine::DebugLog::Error(what + ": no item button was remembered; its tick is not shown");
      return;
    }
    Attempt(what + " tick", [&] { Tick(remembered).SetActive(true); });
  };
  auto burst = [&] {
    const ObjectRef& effect = this->*wardrobe.burst;
    if (wardrobe.burstOnlyIfSet && !effect) return;
    Attempt(what + " burst", [&] { Burst(effect); });
  };
  auto chime = [&] {
    if (wardrobe.chime == Chime::None || (wardrobe.chime == Chime::IfThere && !SoundManager::instance)) return;
    Attempt(what + " sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->IngameSelectionSound); });
  };
  // The reference is cleared as well as the object hidden, so if the new item then fails, the
  // category counts as empty instead of pointing at a hidden item.
  auto takeOff = [&] {
    if (!wardrobe.shown) return;
    ObjectRef& shown = this->*wardrobe.shown;
    Hide(shown);
    shown = nullptr;
  };

  // Glasses play their burst and sound before the old pair comes off; the other categories take
  // the old item off first.
  if (category == dress::Glasses) {
    tick();
    burst();
    chime();
    takeOff();
  } else {
    tick();
    takeOff();
    chime();
    burst();
  }

  const bool putOn = Attempt(what, [&] {
    if (wardrobe.material) {
      // Tops and bottoms share this object, so -1 for either hides both and undoes the activation
      // made above. The return leaves only the lambda, and the next button is still reached.
      if (index == -1) {
        TopBottomCostume->SetActive(false);
        return;
      }
      const MaterialPtr& material = this->*wardrobe.material;
      if (!material) throw engine::MissingObject(std::string("the ") + wardrobe.name + " material is not set");
      // The index is checked before the material is touched, so a bad one leaves the previous
      // texture in place.
      material->SetMainTexture(Item(this->*wardrobe.textures, index, wardrobe.name));
    } else if (index != -1) {
      const ObjectRef& item = Item(this->*wardrobe.items, index, wardrobe.name);
      item->SetActive(true);
      // Recorded only after activation. For shoes with 4 items, index 2 shows the third and
      // remembers it for the next removal; index 4 throws and nothing is remembered.
      this->*wardrobe.shown = item;
    }
  });
  // Bottoms stop at a fault of their own; every other category still offers the way on.
  if (!putOn && category == dress::Bottoms) return;

  UIManager* ui = UIManager::instance.Get();
  if (!ui && wardrobe.nextOnlyWithInterface) return;
  Attempt(what + " next button", [&] {
    if (!ui) throw engine::MissingObject("there is no interface to show the next button on");
    dress::NextButton(*ui, category)->SetActive(true);
  });
}

// The button's press handler has to run before its selection: PickDress ticks whichever button was
// remembered last, so in the reverse order the tick would go to the previous one.
void GameController::DressTopSelection(int index) { PickDress(dress::Tops, index); }
void GameController::DressBottomSelection(int index) { PickDress(dress::Bottoms, index); }
void GameController::CostumeSelection(int index) { PickDress(dress::Costumes, index); }
void GameController::ShoesSelection(int index) { PickDress(dress::Shoes, index); }
void GameController::GlassesSelection(int index) { PickDress(dress::Glasses, index); }
void GameController::NeckBandSelection(int index) { PickDress(dress::NeckBands, index); }
void GameController::HairSelection(int index) { PickDress(dress::Hair, index); }

// Here shown refers to the controller's own field, so clearing it updates the controller. The
// burst plays for -1 too, and its failure does not stop the change of item.
void GameController::PickHeadAccessory(const Objects& items, ObjectRef& shown, int index) {
  Attempt("Head accessory burst", [&] { Burst(HeadParticles); });
  Hide(shown);
  shown = nullptr;
  if (index == -1) return;
  Attempt("Head accessory", [&] {
    const ObjectRef& item = Item(items, index, "head accessory");
    item->SetActive(true);
    shown = item;
  });
}

// Each kind has its own list and shown field, so picking a crown leaves a head band or hat as it
// is.
void GameController::CrownSelection(int index) { PickHeadAccessory(Crowns, ActiveCrown, index); }
void GameController::HeadBandsSelection(int index) { PickHeadAccessory(HeadBands, ActiveHeadBand, index); }
void GameController::HatsSelection(int index) { PickHeadAccessory(Hats, ActiveHat, index); }
