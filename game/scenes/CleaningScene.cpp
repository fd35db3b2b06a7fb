#include "game/scenes/CleaningScene.h"

#include "engine/audio.h"
#include "game/scenes/cleaning/BathInterface.h"
#include "game/scenes/cleaning/BathRoom.h"
#include "game/scenes/cleaning/BathTools.h"

namespace {

engine::Ref<engine::AudioSource> Sound(engine::SceneObject& holder, const char* name, float seconds) {
  auto& source = holder.CreateChild(name).AddComponent<engine::AudioSource>();
  source.clip = engine::AudioClip::Make(name, seconds);
  return &source;
}

void BuildCleaningScene(engine::Scene& scene) {
  // The bath's object holds only the bath and the soaps' drag, so switching it off stops
  // the soaping and nothing else: its sounds and sparkles live elsewhere.
  engine::SceneObject& bathObject = scene.CreateObject("SoapBath");
  auto& bath = bathObject.AddComponent<SoapController>();
  BuildBathRoom(scene, bath);
  BuildBathTools(scene, bathObject, bath);
  engine::SceneObject& sounds = scene.CreateObject("BathSounds");
  bath.popSound = Sound(sounds, "BubblePop", 0.3f);
  bath.bubbleSound = Sound(sounds, "SoapFoam", 0.8f);
  bath.showerTimeVoiceline = Sound(sounds, "ShowerTime", 2.0f);
  BuildBathInterface(scene, bath);
}

}  // namespace

void RegisterCleaningScene(engine::World& world, int buildIndex) {
  world.Scenes().Register("CleaningScene", buildIndex, BuildCleaningScene);
}
