#include "app/autoplay/player_catalogue.h"

#include "app/autoplay/eye_painting_players.h"

std::vector<std::unique_ptr<ActivityPlayer>> ScriptedPlayers(uint64_t seed) {
  std::vector<std::unique_ptr<ActivityPlayer>> players;
  for (auto& player : EyePaintingPlayers(seed)) players.push_back(std::move(player));
  return players;
}
