#pragma once

#include <memory>
#include <vector>

#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "game/activities/grooming/PedicureWaterLink.h"

// The names of the pedicure's phases, in their order; its player's table uses them too.
namespace pedicure_phases {
inline constexpr const char* kSoap = "Soap";
inline constexpr const char* kShower = "Shower";
inline constexpr const char* kDry = "Dry";
inline constexpr const char* kCut = "Cut";
inline constexpr const char* kComplete = "Complete";
}  // namespace pedicure_phases

// The foot bath and pedicure, on a close-up of its own seen through the activity camera.
// A tub rises and a soap bar foams the dirty paw; the shower rinses the foam off while the
// tub fills; a cloth wipes the drops dry; a clipper cuts every nail. Each tool comes in
// when the one before is done and goes when its own job is; the shared complete button
// ends it.
class NailPedicureController : public PedicureWaterLink {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

  static engine::Ref<NailPedicureController> instance;
  static constexpr ActivityEnding kEnding = ActivityEnding::Salon3D;

  ObjectRef canvas;
  ObjectRef nailCutter;
  ObjectRef shower;
  ObjectRef soap;
  ObjectRef tub;
  ObjectRef pillow;
  ObjectRef cloth;
  ObjectRef nails;
  int nailsCount = 0;
  int counter = 0;
  // `water` and `downWater` come with the link, for the shower to fill.
  ObjectRef dirt;
  ObjectRef drops;
  engine::Ref<engine::SpriteRenderer> cat;
  engine::Ref<engine::SpriteRenderer> hands;
  Sprites skinToneface, skinToneHands;

  // The first phase's entry: the tub rises and the soap comes in.
  engine::Routine CleaningScene();
  void SoapDone() override;
  void CleaningSceneDone() override;
  void ClothDone() override;
  // One more nail cut; the last one sends the clipper away.
  void CheckNails();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;

 private:
  std::vector<Phase> PhaseTable();
  void ShowSkinTone();
  void CloseUpCameras();
  engine::Routine SoapLeaves();
  engine::Routine ShowerComesIn();
  engine::Routine ShowerLeaves();
  engine::Routine ClothComesIn();
  engine::Routine ClothLeaves();
  engine::Routine CutterComesIn();
  engine::Routine CutterLeaves();
};
