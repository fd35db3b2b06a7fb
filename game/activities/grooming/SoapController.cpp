/*
 * Lays foam on the cat and the tub and readies the spots for the shower. A spot is an object with
 * a collider, and its blob is its first child. The collider tells whether a spot can be reached:
 * rubbing and water switch it off, and a new soap, the shower or a full foaming switches it on
 * again. Step drives the rubbing while a soap is held; the other changes come from outside, as
 * calls or as messages.
 */
#include "game/activities/grooming/SoapController.h"

#include <string>

#include "engine/camera.h"
#include "engine/debug_log.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/activities/grooming/BathPhases.h"
#include "game/activities/grooming/BubbleDestroyer.h"
#include "game/core/Attempt.h"

engine::Ref<SoapController> SoapController::instance;

namespace {

constexpr float kRubReach = 1.5f;

void EnableCollider(engine::SceneObject& spot) {
  if (auto* collider = spot.GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

engine::SceneObject* FirstChild(engine::SceneObject& object) {
  return object.ChildCount() > 0 ? object.Children().front().get() : nullptr;
}

}  // namespace

const engine::MessageTable& SoapController::Messages() const {
  // These four can be reached by name as messages, so a renamed method must keep its string here.
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("ShowerSelected", &SoapController::ShowerSelected),
      engine::Message("ShowerUnSelected", &SoapController::ShowerUnSelected),
      engine::Message("FinishParticles", &SoapController::FinishParticles),
      engine::Message("DestroyParticles", &SoapController::DestroyParticles),
  });
  return table;
}

void SoapController::Wake() { engine::ClaimSingleton(instance, *this); }

bool SoapController::SoundOn() { return GetWorld().Settings().GetInt("Sound") == 0; }

void SoapController::Start() {
  // Spots sit two levels down, in groups under `soapCollider`; the flat list made here is what the
  // later passes go through.
  for (const auto& group : soapCollider->Children())
    for (const auto& spot : group->Children()) soapColliders.emplace_back(spot.get());
  Attempt("Choosing the tub", [&] {
    if (bathTubCollider.empty()) throw engine::MissingObject("the bath has no tubs");
    // One draw picks from both lists, so bathTubs and bathTubCollider must be in the same order:
    // entry 1 of one belongs to entry 1 of the other.
    const int drawn = GetWorld().Rng().Range(0, static_cast<int>(bathTubCollider.size()));
    bathTubs.at(static_cast<size_t>(drawn))->SetActive(true);
    activeBathTub = bathTubCollider.at(static_cast<size_t>(drawn));
  });
  Attempt("The opening", [&] {
    if (SoundOn()) showerTimeVoiceline->Play();
    SopaIndicaiton->SetActive(true);
  });
  StartRoutine(AlternateHints());
}

// Swaps the two opening hints each second until Step clears `indicationshow` at the first press
// with a soap in hand.
engine::Routine SoapController::AlternateHints() {
  while (indicationshow) {
    co_await engine::Seconds(1.0);
    // The flag may have changed during the wait; without this second look a hint that Step has
    // just hidden could come back.
    if (!indicationshow) break;
    Attempt("The opening hints", [&] {
      if (SopaIndicaiton->ActiveSelf()) {
        SopaIndicaiton->SetActive(false);
        SlideUpIndication->SetActive(true);
      } else if (SlideUpIndication->ActiveSelf()) {
        SlideUpIndication->SetActive(false);
        SopaIndicaiton->SetActive(true);
      }
    });
  }
}

void SoapController::Step() {
  if (!isSoapActive) return;
  const engine::InputState& input = GetWorld().Input();
  if (input.PointerDown()) {
    indicationshow = false;
    Attempt("Hiding the opening hints", [&] {
      SlideUpIndication->SetActive(false);
      SopaIndicaiton->SetActive(false);
    });
  }
  if (input.PointerHeld()) Attempt("Rubbing the soap", [&] { Rub(input); });
}

// Throws for an index outside the list, such as one set before any soap is chosen. Its callers
// here all run inside an Attempt, so only that step is given up.
const Soap& SoapController::ActiveSoap() const {
  if (activeSoap < 0 || activeSoap >= static_cast<int>(soaps.size()))
    throw std::out_of_range("there is no soap " + std::to_string(activeSoap));
  return soaps[static_cast<size_t>(activeSoap)];
}

void SoapController::Rub(const engine::InputState& input) {
  const engine::Camera* view = engine::Camera::Main(GetWorld());
  if (!view) throw engine::MissingObject("the bath has no main camera");
  const engine::Ray ray = view->ScreenPointToRay(input.PointerPosition());
  // A sphere rather than a thin ray is cast, so one touch foams the spots within 1.5 units of its
  // line too.
  for (const engine::RaycastHit& hit : GetWorld().Module<engine::Physics>().SphereCastAll(ray, kRubReach)) {
    engine::SceneObject& spot = hit.collider->Object();
    if (!spot.CompareTag("Bubble")) continue;
    // Switched off so that holding the finger still doesn't foam the same spot every frame.
    hit.collider->SetEnabled(false);
    Foam(spot, false);
    if (SoundOn() && bubbleSound && !bubbleSound->IsPlaying()) bubbleSound->Play();
  }
}

// Puts a blob of the active soap on a spot. With `replaceAny` the old first blob goes whatever it
// is; without it, only when it came from another soap. For a soapBubble of "Foam", a child named
// "Foam(Clone)" is kept and the new blob joins it.
void SoapController::Foam(engine::SceneObject& spot, bool replaceAny) {
  const Soap& soap = ActiveSoap();
  if (engine::SceneObject* blob = FirstChild(spot); blob && (replaceAny || blob->Name() != soap.soapBubble + "(Clone)"))
    GetWorld().Destroy(*blob);
  engine::TemplateLibrary& templates = GetWorld().Templates();
  engine::SceneObject* made = templates.Instantiate(templates.Find(soap.soapBubble), &spot.transform);
  if (!made) return;
  engine::Random& dice = GetWorld().Rng();
  // A random turn keeps blobs made from one template from looking alike.
  made->transform.SetEulerAngles({dice.Range(0.0f, 360.0f), dice.Range(0.0f, 360.0f), dice.Range(0.0f, 360.0f)});
}

void SoapController::SoapChange(int index) {
  // Taking the same soap again leaves the rubbed spots switched off; only a different soap makes
  // them ready for new foam.
  if (index == activeSoap) return;
  activeSoap = index;
  for (const ObjectRef& spot : soapColliders)
    if (spot) EnableCollider(*spot);
}

void SoapController::PlayEffectsOf(const Soap& soap) {
  for (auto* effect : soap.particleSystem->GetComponentsInChildren<engine::ParticleEffect>(true)) {
    // The search returns the holder's own effect as well, and only those of its children are meant
    // to play.
    if (&effect->Object() == soap.particleSystem.Get()) continue;
    effect->Object().SetActive(true);
    effect->Play();
  }
}

void SoapController::ChangeBathTubeParticles() {
  Attempt("Foaming the cat", [&] {
    for (const ObjectRef& spot : soapColliders) {
      if (!spot) continue;
      // Every spot gets fresh foam here, rubbed or not, and its collider comes on so that it can
      // be reached again.
      Foam(*spot, true);
      EnableCollider(*spot);
    }
  });
  Attempt("Foaming the tub", [&] {
    for (const auto& spot : activeBathTub->Children()) {
      EnableCollider(*spot);
      Foam(*spot, true);
    }
  });
  // Each part has its own Attempt, so a missing tub or effect doesn't keep the rest from
  // happening.
  Attempt("The soap's sparkle", [&] { PlayEffectsOf(ActiveSoap()); });
  Attempt("The rub hint", [&] { infinityIndication->SetActive(true); });
}

void SoapController::ShowerSelected() {
  // Once the bath is done (its object switched off) a touch that takes the shower again
  // changes nothing.
  if (!Object().ActiveInHierarchy()) return;
  isShowerActive = true;
  // Rubbing left the foamed spots' colliders off, and the water could not hit them that way;
  // ParticlesCollisionDetectionShower switches each off again as it is reached.
  for (const ObjectRef& spot : soapColliders)
    if (spot) EnableCollider(*spot);
  StartRoutine(HideRubHint());
  if (BathPhases* phases = BathPhases::instance.Get()) phases->OnShowerTaken();
}

engine::Routine SoapController::HideRubHint() {
  co_await engine::Seconds(1.0);
  Attempt("Hiding the rub hint", [&] { infinityIndication->SetActive(false); });
}

// Clears only the flag; the colliders stay on for the next time the shower is taken.
void SoapController::ShowerUnSelected() { isShowerActive = false; }

void SoapController::FinishParticles() {
  Attempt("The finishing sparkle", [&] { PlayEffectsOf(ActiveSoap()); });
}

// Removes the foam that is left by giving each spot's first blob a BubbleDestroyer, and switches
// the colliders on again. Spots without a blob are only switched on.
void SoapController::DestroyParticles() {
  auto fade = [](engine::SceneObject& spot) {
    if (engine::SceneObject* blob = FirstChild(spot)) blob->AddComponent<BubbleDestroyer>().Destroyer(0.3f);
  };
  for (const ObjectRef& spot : soapColliders) {
    if (!spot) continue;
    fade(*spot);
    EnableCollider(*spot);
  }
  Attempt("Clearing the tub", [&] {
    for (const auto& spot : activeBathTub->Children()) {
      EnableCollider(*spot);
      fade(*spot);
    }
  });
}
