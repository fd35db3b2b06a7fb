#include "app/autoplay/player_catalogue.h"

#include "app/autoplay/eye_painting_players.h"
#include "app/autoplay/table_player.h"
#include "game/activities/framework/ActivityCatalogue.h"

std::vector<std::unique_ptr<ActivityPlayer>> ScriptedPlayers(uint64_t seed) {
  std::vector<std::unique_ptr<ActivityPlayer>> players;
  for (auto& player : EyePaintingPlayers(seed)) players.push_back(std::move(player));
  for (const ActivityRecord* record : activity_catalogue::All())
    if (!record->player.empty()) players.push_back(TablePlayer(*record));
  return players;
}
