#include "app/autoplay/player_catalogue.h"

#include "app/autoplay/eye_painting_players.h"
#include "app/autoplay/hair_cleaning_player.h"

std::vector<std::unique_ptr<ActivityPlayer>> ScriptedPlayers(uint64_t seed) {
  std::vector<std::unique_ptr<ActivityPlayer>> players;
  for (auto& player : EyePaintingPlayers(seed)) players.push_back(std::move(player));
  players.push_back(HairCleaningPlayer(seed + 3));
  return players;
}
