/*
 * Builds the list of scripted players: a table player for each catalogue record whose player table
 * is not empty, then the dress-up and head accessory players, which also get the timeline.
 */
#include "app/autoplay/player_catalogue.h"

#include "app/autoplay/dress_up_players.h"
#include "app/autoplay/table_player.h"
#include "game/activities/framework/ActivityCatalogue.h"

std::vector<std::unique_ptr<ActivityPlayer>> ScriptedPlayers(Timeline& timeline) {
  std::vector<std::unique_ptr<ActivityPlayer>> players;
  for (const ActivityRecord* record : activity_catalogue::All())
    if (!record->player.empty()) players.push_back(TablePlayer(*record));
  players.push_back(DressUpPlayer(timeline));
  players.push_back(HeadAccessoryPlayer(timeline));
  return players;
}
