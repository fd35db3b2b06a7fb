#include "app/autoplay/player_catalogue.h"

#include "app/autoplay/table_player.h"
#include "game/activities/framework/ActivityCatalogue.h"

std::vector<std::unique_ptr<ActivityPlayer>> ScriptedPlayers() {
  std::vector<std::unique_ptr<ActivityPlayer>> players;
  for (const ActivityRecord* record : activity_catalogue::All())
    if (!record->player.empty()) players.push_back(TablePlayer(*record));
  return players;
}
