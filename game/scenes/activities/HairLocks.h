#pragma once

class GameController;

// The cat's front locks in the salon, for brushing straight on the cat itself: a skinned
// mesh put first under the cat's hair, whose blend shape 0 frizzes the right-hand locks
// and 1 the left-hand ones (100, as every level starts, or 0, lying flat), and trigger
// boxes tagged "HairRight" and "HairLeft" among them, `kLocksEachSide` a side.
namespace hair_locks {

inline constexpr int kLocksEachSide = 4;

// Once per main scene; nothing when the cat has no hair.
void Build(GameController& game);

}  // namespace hair_locks
