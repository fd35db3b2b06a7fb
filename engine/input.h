#pragma once

#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.0f};       // screen pixels, origin at the bottom left
  Vec2 deltaPosition{0.0f};  // since the previous frame
  bool mouse = false;        // a mouse pointer, not a finger on glass
};

// One change a source reports for a finger.
struct FingerEvent {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind = Kind::Down;
  int fingerId = 0;
  Vec2 position{0.0f};
  // Set on the press of a mouse pointer: it does not hide what it points at, so tools
  // may go to where it presses.
  bool mouse = false;
};

// Where input comes from: the window's mouse, or a script of a test or a player.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // The finger changes that arrived since the last frame, oldest first.
  virtual std::vector<FingerEvent> Collect() = 0;
};

// Fed by tests and the scripted players, one frame's changes at a time.
class ScriptedInput : public InputSource {
 public:
  void Down(int fingerId, Vec2 position) { pending_.push_back({FingerEvent::Kind::Down, fingerId, position}); }
  void Move(int fingerId, Vec2 position) { pending_.push_back({FingerEvent::Kind::Move, fingerId, position}); }
  void Up(int fingerId, Vec2 position) { pending_.push_back({FingerEvent::Kind::Up, fingerId, position}); }
  void Cancel(int fingerId) { pending_.push_back({FingerEvent::Kind::Cancel, fingerId, {}}); }
  std::vector<FingerEvent> Collect() override;

 private:
  std::vector<FingerEvent> pending_;
};

// The input of the current frame. A finger changes phase at most once per frame: a
// press and release that arrive together are seen as Began, then Ended a frame later.
class InputState {
 public:
  void BeginFrame(std::vector<FingerEvent> events);

  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* FindTouch(int fingerId) const;

  // The primary pointer is the first finger that went down and is still on the screen.
  bool PointerDown() const { return pointerDown_; }
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerUp() const { return pointerUp_; }
  Vec2 PointerPosition() const { return pointerPosition_; }
  Vec2 PointerDelta() const { return pointerDelta_; }

  // "Mouse X" and "Mouse Y": the primary pointer's movement this frame, a tenth of a
  // pixel per unit; any other name reads 0.
  float Axis(std::string_view name) const;

  // Set by the UI during the frame: the pointer is over a control that catches hits.
  bool PointerOverUI() const { return pointerOverUI_; }
  void SetPointerOverUI(bool over) { pointerOverUI_ = over; }

 private:
  struct Finger {
    Vec2 position{0.0f};
    Vec2 previous{0.0f};
    bool down = false;
    bool ending = false;
    bool cancelled = false;
    bool begun = false;
    bool mouse = false;
  };

  std::map<int, Finger> fingers_;
  std::deque<FingerEvent> carried_;
  std::vector<Touch> touches_;
  int primaryFinger_ = -1;
  bool pointerDown_ = false;
  bool pointerHeld_ = false;
  bool pointerUp_ = false;
  bool pointerOverUI_ = false;
  Vec2 pointerPosition_{0.0f};
  Vec2 pointerDelta_{0.0f};
};

}  // namespace engine
