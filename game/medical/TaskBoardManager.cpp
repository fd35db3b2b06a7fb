/*
 * Tweens the task board between three places: pinned, away and enlarged at the centre. BoardIn and
 * BoardOut change only its position, while Zoom also changes scale and tilt and keeps its state in
 * isZoomed.
 */
#include "game/medical/TaskBoardManager.h"

#include "engine/singleton.h"
#include "engine/ui_rect.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/ui_tweens.h"

engine::Ref<TaskBoardManager> TaskBoardManager::instance;

namespace {

// Where the board hangs beside the cat, tilted like a note pinned up, and where it waits
// off the screen's right edge while a tool is in use.
const engine::Vec2 kPinned{412.0f, 876.0f};
// 430 units right of the pinned place and 40 higher.
const engine::Vec2 kAway{842.0f, 916.0f};
constexpr float kTilt = 11.462f;
constexpr float kZoomedScale = 2.7f;
constexpr float kSlide = 1.0f;

}  // namespace

const engine::MessageTable& TaskBoardManager::Messages() const {
  static const engine::MessageTable table(&Component::Messages(),
                                          {
                                              engine::Message("Zoom", &TaskBoardManager::Zoom),
                                              engine::Message("BoardIn", &TaskBoardManager::BoardIn),
                                              engine::Message("BoardOut", &TaskBoardManager::BoardOut),
                                          });
  return table;
}

void TaskBoardManager::Wake() { engine::ClaimSingleton(instance, *this); }

void TaskBoardManager::Zoom() {
  engine::Transform& board = GetTransform();
  // The first call goes to (0, 0) at scale 2.7 and upright; the next returns to (412, 876), scale
  // 1 and the tilt.
  MoveTo(isZoomed ? kPinned : engine::Vec2(0.0f));
  tween::Scale(board, isZoomed ? 1.0f : kZoomedScale, kSlide);
  tween::Turn(board, {0.0f, 0.0f, isZoomed ? kTilt : 0.0f}, kSlide);
  // Flipped last, since the three tweens above choose their ends by the old value.
  isZoomed = !isZoomed;
}

void TaskBoardManager::BoardIn() { MoveTo(kPinned); }

void TaskBoardManager::BoardOut() { MoveTo(kAway); }

void TaskBoardManager::MoveTo(engine::Vec2 position) {
  auto* box = GetComponent<engine::RectBox>();
  // Throws instead of skipping, so a caller's Attempt can log the board's name.
  if (!box) throw engine::MissingObject(Object().Name() + " has no box to move");
  tween::MoveAnchored(*box, position, kSlide);
}
