/*
 * Builds the pet room and then wires it up: a camera with its light, the room, a controller that
 * receives the room's decor, windows, textures and materials, and last the interface. Registration
 * hands this builder to the world's scene list together with its name and index.
 */
#include "game/scenes/VirtualPetScene.h"

#include "engine/camera.h"
#include "game/core/EnvronmentUpgradeController.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/StageLight.h"
#include "game/scenes/petroom/RoomInterface.h"
#include "game/scenes/petroom/RoomLayout.h"

namespace {

void BuildVirtualPetScene(engine::Scene& scene) {
  engine::SceneObject& root = scene.CreateObject("Room");
  // The room view: where the close button brings the camera back to.
  engine::SceneObject& view = root.CreateChild("Main Camera");
  view.SetTag("MainCamera");
  // The transform is set before the light is made, because the light is given this camera's
  // Forward().
  view.transform.SetLocalPosition({0.23f, -5.73f, 11.08f});
  view.transform.SetLocalEulerAngles({16.831f, 180.0f, 0.0f});
  auto& camera = view.AddComponent<engine::Camera>();
  camera.SetClearColor(art::palette::Cream);
  camera.SetFarClip(500.0f);
  art::LightFromTheCamera(scene.GetWorld(), view.transform.Forward());

  // Comes before the controller and the interface, since both take their pieces from `room`.
  const petroom::Room room = petroom::BuildRoom(root);
  auto& controller = scene.CreateObject("EnvronmentUpgradeController").AddComponent<EnvronmentUpgradeController>();
  controller.rightDecor = room.rightDecor.items;
  controller.leftDecor = room.leftDecor.items;
  controller.windows = room.windows.items;
  controller.walls = room.walls.textures;
  controller.floors = room.floors.textures;
  controller.wallMaterial = room.walls.material;
  controller.floorMaterial = room.floors.material;
  petroom::BuildInterface(scene, controller, room);
}

}  // namespace

void RegisterVirtualPetScene(engine::World& world, int buildIndex) {
  world.Scenes().Register("VIrtual Pet", buildIndex, BuildVirtualPetScene);
}
