/*
 * Makes the medical visit reachable by message name as well as on start.
 */
#include "game/core/LoadMedicalScene.h"

const engine::MessageTable& LoadMedicalScene::Messages() const {
  static const engine::MessageTable table(&Component::Messages(),
                                          {engine::Message("MedicalScene", &LoadMedicalScene::MedicalScene)});
  return table;
}
