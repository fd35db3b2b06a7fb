/*
 * Lets the soap bath be entered by message name, besides the load at start.
 */
#include "game/core/LoadCleaningScene.h"

const engine::MessageTable& LoadCleaningScene::Messages() const {
  static const engine::MessageTable table(&Component::Messages(),
                                          {engine::Message("CleaningScene", &LoadCleaningScene::CleaningScene)});
  return table;
}
