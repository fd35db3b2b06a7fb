#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/messages.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0.0f;  // bools and triggers start set when it is not 0
};

// What a transition asks of one parameter. Triggers and bools answer IsSet/IsClear
// (a trigger only IsSet); floats and ints are compared with the threshold.
enum class ConditionTest { IsSet, IsClear, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
  std::string parameter;
  ConditionTest test = ConditionTest::IsSet;
  float threshold = 0.0f;
};

// At a time of its clip, a state calls a method by name on its object's components.
struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string method;
  MessageArg argument{};
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds of its clip; 0 is a held pose
  bool loop = false;
  float speed = 1.0f;  // times the animator's own speed
  std::vector<AnimationEvent> events{};
};

// A switch from one state to another, taken when every condition holds and, when it
// has one, once the state has run to its exit time.
struct AnimatorTransition {
  std::string from;  // empty: from any other state
  std::string to;
  std::vector<AnimatorCondition> conditions{};
  std::optional<float> exitTime{};  // normalized time of `from`, loops counted
};

// The scene data of an animator: its parameters, states and transitions. Shared by
// every copy of a template.
struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorTransition> transitions;
};

class AnimatorDriver;

// Plays the states of a controller on its object, in game time, calling the states'
// animation events on the object's components. Switched off, it holds where it is;
// deactivated and activated again, it starts over from the default state.
class Animator : public Component {
 public:
  // Checks the description (a bad state, parameter or transition is logged and left
  // out) and enters the default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }

  // Enters a state from its start; a state that is already playing carries on.
  void Play(std::string_view state);
  // Enters a state at a normalized time (clamped to 0..1), even the one playing.
  void Play(std::string_view state, float normalizedTime);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  // Must be a number of at least 0; 0 holds the pose.
  void SetSpeed(float speed);
  float Speed() const { return speed_; }

  bool HasState(std::string_view name) const;
  // Empty before a controller is set.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view name) const { return current_ >= 0 && CurrentStateName() == name; }
  // 0..1 through the current state's clip: wrapping when it loops, held at 1 at its end.
  float NormalizedTime() const;

 protected:
  void Wake() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class AnimatorDriver;

  struct Slot {
    AnimatorParameterType type;
    float number = 0.0f;
    int integer = 0;
    bool flag = false;
  };
  struct Check {
    int parameter;
    ConditionTest test;
    float threshold;
  };
  struct Link {
    int from;  // -1: any other state
    int to;
    std::vector<Check> checks;
    std::optional<float> exitTime;
  };

  // Each checks one entry of the description and logs and leaves out a bad one.
  void AddParameter(const AnimatorParameter& parameter);
  void AddState(const AnimatorState& state);
  void AddTransition(const AnimatorTransition& transition);

  // A state's clock starts in the frame it is entered: entry events fire then, and it
  // first moves in the next frame, so a state runs for exactly its length of game time.
  void Advance(float seconds, int64_t frame);
  // False when an event changed the state (or switched the animator off) under it.
  bool FireEvents(double from, double to, bool includeFrom);
  bool TakeTransition();
  bool Holds(const Link& link) const;
  void Enter(int state, double seconds);
  void Rewind();
  int FindState(std::string_view name) const;
  bool Fire(const AnimationEvent& event, uint64_t revision);
  int ParameterIndex(std::string_view name) const;
  // The index of a parameter of the given type; -1, and a line saying why, when there is none.
  int FindParameter(std::string_view name, AnimatorParameterType type) const;
  std::string Where() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<AnimatorState> states_;  // events sorted by time, lengths checked
  std::vector<std::string> parameterNames_;
  std::vector<Slot> defaults_;
  std::vector<Slot> slots_;
  std::vector<Link> links_;
  int defaultState_ = -1;
  int current_ = -1;
  double time_ = 0.0;  // seconds into the current state, loops counted
  int64_t entryFrame_ = 0;
  bool entryPending_ = false;
  uint64_t revision_ = 0;  // moves on whenever the state or the controller changes
  float speed_ = 1.0f;
  bool rewindOnEnable_ = false;
  AnimatorDriver* driver_ = nullptr;
};

}  // namespace engine
