#pragma once

#include <memory>
#include <vector>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/material.h"
#include "engine/texture.h"
#include "game/core/PatternLayers.h"

// The main scene's hub: the cat, its meshes and materials, the cameras and the tool
// materials that every activity works on; it ends activities and runs the completion
// and finish sequences of a level.
class GameController : public engine::Component {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using MaterialPtr = std::shared_ptr<engine::Material>;
  using TexturePtr = std::shared_ptr<engine::Texture>;
  using Textures = std::vector<TexturePtr>;
  using Objects = std::vector<ObjectRef>;

  ObjectRef Environment3D, Enviroment2D;
  ObjectRef MainCamera3D, MainCamera2D, MainCamera2DActivity;
  ObjectRef CuttingChair;
  ObjectRef GAMEMANAGER;
  static engine::Ref<GameController> instance;
  ObjectRef Cat;
  ObjectRef FACE;
  ObjectRef FACE2;
  ObjectRef StencilFace;
  engine::Ref<engine::Animator> MAINANIM;
  ObjectRef maincamera;
  ObjectRef ActiveHairs;
  ObjectRef CatBody;
  ObjectRef extendedLashLeft, extendedLashRight;
  std::vector<patterns::Layer1> Layer1;
  ObjectRef pimples;
  bool EXTENDEDLASH = false;
  ObjectRef scriptable;
  TexturePtr CleanEyeTexture;
  ObjectRef ActivityEndParticle;
  MaterialPtr FaceMaterial, FaceOverlayMaterial, faceDefaultOverlayMaterial, bodyMaterial, faceMaterialSkin;
  Textures faceTexture, bodyTexture;
  TexturePtr FACETEX;
  ObjectRef Confetti;
  ObjectRef BackHairSprite, FrontHairSprite;

  // Dress-up items, materials, current selections and effects.
  Objects Crowns, HeadBands, Hats;
  ObjectRef ActiveCrown, ActiveHeadBand, ActiveHat;
  Textures Tops, bottoms;
  MaterialPtr DressTop, Dressbottom;
  Objects costumes, Shoes, Glasses, neckBands, hairs;
  ObjectRef activeCostume, activeShoes, ActiveGlasses, activeNeckBand;
  ObjectRef TopBottomCostume;
  MaterialPtr Bow, NecKBand, BowBand;
  Textures Bows, BowBands;
  ObjectRef HeadParticles, DressUpParticles, GlassesParticles;
  ObjectRef CurrentSelectedtop, CurrentSelecteBottom, CurrentSelectedCostume, CurrentSelectedShoes,
      CurrentSelectedGlasses, CurrentSelectedNeckBand, CurrentSelectedHairs;

  MaterialPtr paintBrush, hairBrush, soapBottle, scissor, shower;
  Textures paintBrushTextures, hairBrushTextures, soapBottleTextures, scissorTextures, showerTextures;
  ObjectRef NailSpawned;
  TexturePtr transparentTexture;
  int skinToneIndex = 0;
  bool adBreakCheck = false;
  ObjectRef flashIcon;

  void activityEnd();
  void activityEnd2D();
  engine::Routine ActivityDelayer();
  // The level that was just completed: its day and level indices, taken before the
  // progress advanced, so the completion reads the flags of the level that was played.
  void LevelComplete(int completedDay, int completedLevel);
  void LevelFinisher();
  void finishCoroutinecaller();
  void positionAfterScreenshot();
  void position2dCameraAfterScreenShot();
  void FetchFirebaseRemoteConfigValue();

  // Dress-up: each item button first remembers itself, then puts its item on (-1: none).
  void OnButtonPressedTop(ObjectRef clickedObject);
  void OnButtonPressed(ObjectRef clickedObject);
  void OnCostumeSelected(ObjectRef costume);
  void OnButtonPressedShoes(ObjectRef clickedObject);
  void OnButtonPressedGlass(ObjectRef glass);
  void OnNeckBandSelected(ObjectRef neckBand);
  void OnHairSelected(ObjectRef hair);
  void DressTopSelection(int index);
  void DressBottomSelection(int index);
  void CostumeSelection(int index);
  void ShoesSelection(int index);
  void GlassesSelection(int index);
  void NeckBandSelection(int index);
  void HairSelection(int index);
  // Head accessories, the bonus items of a level's end.
  void CrownSelection(int index);
  void HeadBandsSelection(int index);
  void HatsSelection(int index);

  const engine::MessageTable& Messages() const override;
  // The dress-up's operations by name, for the item buttons; below the main table.
  static const engine::MessageTable& DressUpMessages(const engine::MessageTable* base);
  // The cat's look and the tool skins are set before the interface can start play.
  int ExecutionOrder() const override { return -10; }

 protected:
  void Wake() override;
  void Start() override;

 private:
  void EndActivity(bool moveCamera);
  engine::Routine LevelCompleteRoutine(int completedDay, int completedLevel);
  engine::Routine LevelFinisherFunction();
  engine::Routine Finishdelayer();
  void ApplySkinTone();
  void ApplyToolSkins();
  void Remember(int category, const ObjectRef& button);
  void PickDress(int category, int index);
  void PickHeadAccessory(const Objects& items, ObjectRef& shown, int index);

  int endedSpawn_ = -1;
  bool finishing_ = false;
};
