/*
 * Plays timed states on an object, sends their events to it and follows transitions between them.
 * SetController turns a shared description into checked states, parameter slots and links that
 * refer to each other by index. Wake registers the animator with the world's AnimatorDriver, which
 * advances the active ones each frame: the clock moves, due events fire, then a transition is
 * looked for, and a newly entered state is played in the same frame. Events run game code that may
 * call back into the animator, so revision_, raised on each entry and controller change, shows
 * when the state being played has been left.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"
#include "engine/world.h"

namespace engine {

namespace {

// State clocks are sums of float frame steps; a time that is due "now" must not slip a frame.
constexpr double kTimeEpsilon = 1e-6;
// A stalled frame or an absurd speed must not call a looping clip's events thousands of
// times over: only the latest passes of one frame are played out.
constexpr long long kMaxPassesPerFrame = 64;
// Events and transitions that keep switching states (A to B to A...) are cut off here
// and go on in the next frame.
constexpr int kMaxEntriesPerFrame = 16;

const char* TypeLabel(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "integer";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "parameter";
}

// AddTransition refuses conditions that do not pass here, so Holds never has to compare a bool
// with a threshold or ask whether a number is set. A trigger can only be tested for being set.
bool TestFits(ConditionTest test, AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger: return test == ConditionTest::IsSet;
    case AnimatorParameterType::Bool: return test == ConditionTest::IsSet || test == ConditionTest::IsClear;
    case AnimatorParameterType::Float:
    case AnimatorParameterType::Int: return test != ConditionTest::IsSet && test != ConditionTest::IsClear;
  }
  return false;
}

}  // namespace

// Moves every awake animator on after the game's steps, routines and delayed calls, so
// that what they asked for this frame shows in this frame's pose.
class AnimatorDriver : public WorldModule {
 public:
  explicit AnimatorDriver(World& world) : world_(world) {
    world.AddSystem(FramePhase::AfterStep, [this] { Advance(); });
  }

  void Register(Animator& animator) { animators_.push_back(&animator); }
  void Unregister(Animator& animator) { std::erase(animators_, &animator); }

 private:
  void Advance() {
    const Clock& clock = world_.Time();
    // Events run game code, which may wake new animators; those join next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i)
      if (animators_[i]->IsActiveAndEnabled()) animators_[i]->Advance(clock.deltaTime, clock.frameCount);
  }

  World& world_;
  // Plain pointers, not owned: Wake adds an animator and OnDestroyed takes it out.
  std::vector<Animator*> animators_;
};

std::string Animator::Where() const { return "Animator on '" + Object().Path() + "'"; }

// ---- the description ----------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  states_.clear();
  parameterNames_.clear();
  defaults_.clear();
  links_.clear();
  defaultState_ = -1;
  current_ = -1;
  // Raised here as well as in Enter, because a controller that is null or has no usable state
  // enters nothing, yet an event in progress must still learn that its state is gone.
  ++revision_;
  if (controller_) {
    const AnimatorController& description = *controller_;
    // Parameters and states come before transitions, which look both up by name and keep only
    // their indices.
    for (const AnimatorParameter& parameter : description.parameters) AddParameter(parameter);
    for (const AnimatorState& state : description.states) AddState(state);
    for (const AnimatorTransition& transition : description.transitions) AddTransition(transition);
    if (!states_.empty()) {
      // An empty name means the first state. The search covers only the states AddState accepted,
      // so a default that was left out counts as missing.
      defaultState_ = description.defaultState.empty() ? 0 : FindState(description.defaultState);
      if (defaultState_ < 0) {
        DebugLog::Error(Where() + ": default state '" + description.defaultState + "' does not exist; using '" +
                        states_.front().name + "'");
        defaultState_ = 0;
      }
    }
  }
  Rewind();
}

void Animator::AddParameter(const AnimatorParameter& parameter) {
  if (parameter.name.empty() || ParameterIndex(parameter.name) >= 0) {
    DebugLog::Error(Where() + ": parameter '" + parameter.name + "' is unnamed or named twice; left out");
    return;
  }
  const float value = std::isfinite(parameter.defaultValue) ? parameter.defaultValue : 0.0f;
  parameterNames_.push_back(parameter.name);
  // One default fills all three fields: 2.6 gives the number 2.6, the integer 3 and a set flag.
  // The type decides which of them is used later.
  defaults_.push_back(Slot{parameter.type, value, static_cast<int>(std::lround(value)), value != 0.0f});
}

void Animator::AddState(const AnimatorState& given) {
  if (given.name.empty() || FindState(given.name) >= 0) {
    DebugLog::Error(Where() + ": state '" + given.name + "' is unnamed or named twice; left out");
    return;
  }
  // Worked on as a copy, since the corrections below must not reach the controller, which is const
  // and may be shared.
  AnimatorState state = given;
  if (!std::isfinite(state.length) || state.length < 0.0f) {
    DebugLog::Error(Where() + ": state '" + state.name + "' has a bad length; it is held as a pose");
    state.length = 0.0f;
  }
  if (!std::isfinite(state.speed) || state.speed < 0.0f) {
    DebugLog::Error(Where() + ": state '" + state.name + "' has a bad speed; it runs at 1");
    state.speed = 1.0f;
  }
  // A looping state must have a positive length, because FireEvents and NormalizedTime divide by
  // it.
  state.loop = state.loop && state.length > 0.0f;
  std::erase_if(state.events, [&](const AnimationEvent& event) {
    if (std::isfinite(event.time) && !event.method.empty()) return false;
    DebugLog::Error(Where() + ": an event of state '" + state.name + "' has no method or no time; left out");
    return true;
  });
  // An event at 2.5 in a state 2 seconds long fires at 2.0. The length has been made finite and
  // non-negative above, which clamp needs for a valid range.
  for (AnimationEvent& event : state.events) event.time = std::clamp(event.time, 0.0f, state.length);
  // FireEvents walks the list in order, so sorting makes events fire by time; the stable sort
  // keeps the given order for equal times.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  states_.push_back(std::move(state));
}

void Animator::AddTransition(const AnimatorTransition& transition) {
  const std::string label = Where() + ": transition '" + transition.from + "' -> '" + transition.to + "'";
  // An index of -1 in from means any state, but it is also what FindState returns for an unknown
  // name. The check below tells them apart by whether a name was given.
  Link link{transition.from.empty() ? -1 : FindState(transition.from), FindState(transition.to), {},
            transition.exitTime};
  if (link.to < 0 || (!transition.from.empty() && link.from < 0)) {
    DebugLog::Error(label + " names a state it does not have; left out");
    return;
  }
  if (link.exitTime && !(std::isfinite(*link.exitTime) && *link.exitTime >= 0.0f)) {
    DebugLog::Error(label + " has a bad exit time; left out");
    return;
  }
  // With nothing to wait for, such a transition would be taken as soon as its source state was
  // played.
  if (!link.exitTime && transition.conditions.empty()) {
    DebugLog::Error(label + " has neither conditions nor an exit time; left out");
    return;
  }
  // One unusable condition drops the whole transition; dropping only the condition would let the
  // transition happen more easily than described.
  for (const AnimatorCondition& condition : transition.conditions) {
    const int index = ParameterIndex(condition.parameter);
    if (index < 0 || !TestFits(condition.test, defaults_[static_cast<size_t>(index)].type) ||
        !std::isfinite(condition.threshold)) {
      DebugLog::Error(label + " tests parameter '" + condition.parameter + "' in a way it cannot be tested; left out");
      return;
    }
    link.checks.push_back(Check{index, condition.test, condition.threshold});
  }
  links_.push_back(std::move(link));
}

// Restores every parameter, pending triggers included, and enters the default state from its
// start. Without a default state nothing is entered, and Advance then does nothing.
void Animator::Rewind() {
  slots_ = defaults_;
  if (defaultState_ >= 0) Enter(defaultState_, 0.0);
}

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animator::HasState(std::string_view name) const { return FindState(name) >= 0; }

// ---- playing ------------------------------------------------------------------------

void Animator::Enter(int state, double seconds) {
  current_ = state;
  time_ = seconds;
  // Advance gives a state no time in the frame it was entered, so it shows its starting pose
  // first.
  entryFrame_ = GetWorld().Time().frameCount;
  // Makes the next FireEvents include events lying exactly at the starting time, which otherwise
  // belong to the step before.
  entryPending_ = true;
  ++revision_;
}

void Animator::Play(std::string_view state) {
  const int index = FindState(state);
  if (index < 0) {
    DebugLog::Error(Where() + " has no state '" + std::string(state) + "' to play");
    return;
  }
  // Playing the state that is already current leaves it running; the overload with a start time
  // always restarts it.
  if (index != current_) Enter(index, 0.0);
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const int index = FindState(state);
  if (index < 0) {
    DebugLog::Error(Where() + " has no state '" + std::string(state) + "' to play");
    return;
  }
  if (!std::isfinite(normalizedTime)) {
    DebugLog::Error(Where() + ": start time of '" + std::string(state) + "' is not a number; playing from 0");
    normalizedTime = 0.0f;
  }
  // A start of 0.25 in a state 2 seconds long begins at 0.5 seconds. Values outside 0 to 1 are
  // pulled to the nearer end.
  Enter(index, std::clamp(normalizedTime, 0.0f, 1.0f) * states_[static_cast<size_t>(index)].length);
}

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed) || speed < 0.0f) {
    DebugLog::Error(Where() + ": speed must be a number of at least 0");
    return;
  }
  speed_ = speed;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

// Looping time keeps growing past the length, so only the fraction counts: 5 seconds into a
// 2-second loop gives 0.5, while a state that does not loop stops at 1. A pose without length
// counts as finished.
float Animator::NormalizedTime() const {
  if (current_ < 0) return 0.0f;
  const AnimatorState& state = states_[static_cast<size_t>(current_)];
  if (state.length <= 0.0f) return 1.0f;
  const double ratio = time_ / state.length;
  return static_cast<float>(state.loop ? ratio - std::floor(ratio) : std::min(ratio, 1.0));
}

void Animator::Advance(float seconds, int64_t frame) {
  // Each round plays the current state and repeats only if an event or a transition entered
  // another. Say a 1-second state at 0.95 gets a step of 0.1: its clock stops at 1.0, its last
  // events fire, and a transition with exit time 1 enters the next state. The second round plays
  // that state's events at time 0 and tests its transitions; the remaining 0.05 is not carried
  // over.
  for (int entries = 0; current_ >= 0; ++entries) {
    // The state entered last still has its entry pending, so its starting events fire in the next
    // frame.
    if (entries == kMaxEntriesPerFrame) {
      DebugLog::Warning(Where() + " keeps switching states within one frame; it goes on next frame");
      return;
    }
    const AnimatorState& state = states_[static_cast<size_t>(current_)];
    const double from = time_;
    double to = from;
    if (frame > entryFrame_) {
      to = from + static_cast<double>(seconds) * speed_ * state.speed;
      if (!state.loop) to = std::min(to, static_cast<double>(state.length));
    }
    const bool includeFrom = entryPending_;
    // The flag and the clock are settled before any event runs. An event may enter a state, and
    // writing them afterwards would overwrite that state's fresh start.
    entryPending_ = false;
    time_ = to;
    const uint64_t revision = revision_;
    if (!FireEvents(from, to, includeFrom)) {
      // An unchanged revision means the event only switched the animator off, so there is no new
      // state to play.
      if (revision_ == revision || !IsActiveAndEnabled()) return;
      continue;  // an event entered another state: play out its entry this frame
    }
    if (!TakeTransition()) return;
  }
}

// Sends one event and tells whether the caller may go on. After false, the state and event list it
// was walking may have been replaced and must not be touched.
bool Animator::Fire(const AnimationEvent& event, uint64_t revision) {
  // A copy: the receiver may replace the controller that holds the event.
  const AnimationEvent call = event;
  Object().Send(call.method, call.argument);
  return revision_ == revision && IsActiveAndEnabled();
}

// Events in (from, to], or [from, to] on a state's entry; a looping clip plays out each pass.
bool Animator::FireEvents(double from, double to, bool includeFrom) {
  const AnimatorState& state = states_[static_cast<size_t>(current_)];
  if (state.events.empty()) return true;
  const uint64_t revision = revision_;
  // The tolerance sits on both ends, so an event is neither late nor doubled. An event at 0.6
  // fires when the clock reaches 0.5999995, and the next step, starting there, no longer counts it
  // as ahead.
  const auto due = [&](double at) {
    return (includeFrom ? at + kTimeEpsilon >= from : at > from + kTimeEpsilon) && at <= to + kTimeEpsilon;
  };
  if (!state.loop) {
    for (size_t i = 0; i < state.events.size(); ++i)
      if (due(state.events[i].time) && !Fire(state.events[i], revision)) return false;
    return true;
  }
  const double length = state.length;
  // Passes are counted from time 0. With a length of 2 and a step from 3.5 to 6.1, passes 1 to 3
  // are looked at: an event at 0.5 fires once, at 4.5, and one at 2.0 fires at 4 and 6. The
  // tolerance lets a pass that is just about to begin count already.
  const auto last = static_cast<long long>(std::floor((to + kTimeEpsilon) / length));
  // If the last pass is 1000, the first one played is 937, which makes 64.
  const auto first = std::max(static_cast<long long>(std::floor(from / length)), last - kMaxPassesPerFrame + 1);
  for (long long pass = first; pass <= last; ++pass)
    for (size_t i = 0; i < state.events.size(); ++i)
      if (due(static_cast<double>(pass) * length + state.events[i].time) && !Fire(state.events[i], revision))
        return false;
  return true;
}

bool Animator::Holds(const Link& link) const {
  if (link.exitTime) {
    const AnimatorState& state = states_[static_cast<size_t>(current_)];
    // Exit times are multiples of the length, and looping time is not wrapped here: an exit time
    // of 2.5 in a 2-second loop is reached at 5 seconds and stays reached. A pose counts as 1, so
    // an exit time of 2 is never reached there, nor in a state that does not loop.
    const double reached = state.length > 0.0f ? time_ / state.length : 1.0;
    if (reached + kTimeEpsilon < *link.exitTime) return false;
  }
  for (const Check& check : link.checks) {
    const Slot& slot = slots_[static_cast<size_t>(check.parameter)];
    // SetInteger writes only the integer field, so reading number for an integer parameter would
    // give its default forever.
    const float value = slot.type == AnimatorParameterType::Int ? static_cast<float>(slot.integer) : slot.number;
    bool holds = false;
    switch (check.test) {
      case ConditionTest::IsSet: holds = slot.flag; break;
      case ConditionTest::IsClear: holds = !slot.flag; break;
      case ConditionTest::Greater: holds = value > check.threshold; break;
      case ConditionTest::Less: holds = value < check.threshold; break;
      case ConditionTest::Equals: holds = value == check.threshold; break;
      case ConditionTest::NotEquals: holds = value != check.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::TakeTransition() {
  // Links are tried in the controller's order, and the first that holds wins.
  for (const Link& link : links_) {
    // A transition from any state never re-enters the state it leads to.
    const bool applies = link.from == current_ || (link.from < 0 && link.to != current_);
    if (!applies || !Holds(link)) continue;
    // Only triggers tested by the transition taken are used up. Others stay set until a later
    // transition uses them, ResetTrigger clears them or Rewind restores the defaults.
    for (const Check& check : link.checks) {
      Slot& slot = slots_[static_cast<size_t>(check.parameter)];
      if (slot.type == AnimatorParameterType::Trigger) slot.flag = false;
    }
    Enter(link.to, 0.0);
    return true;
  }
  return false;
}

// ---- parameters ----------------------------------------------------------------------

int Animator::ParameterIndex(std::string_view name) const {
  const auto found = std::find(parameterNames_.begin(), parameterNames_.end(), name);
  return found == parameterNames_.end() ? -1 : static_cast<int>(found - parameterNames_.begin());
}

// Setters and getters all look names up here, so an unknown name or a wrong type is logged, a
// setter then changes nothing, and a getter returns false or zero. The index fits parameterNames_,
// defaults_ and slots_ alike.
int Animator::FindParameter(std::string_view name, AnimatorParameterType type) const {
  const int index = ParameterIndex(name);
  if (index < 0) {
    DebugLog::Error(Where() + " has no " + TypeLabel(type) + " parameter '" + std::string(name) + "'");
    return -1;
  }
  const AnimatorParameterType actual = slots_[static_cast<size_t>(index)].type;
  if (actual == type) return index;
  DebugLog::Error(Where() + ": parameter '" + std::string(name) + "' is of type " + TypeLabel(actual) + ", not " +
                  TypeLabel(type));
  return -1;
}

void Animator::SetTrigger(std::string_view name) {
  const int index = FindParameter(name, AnimatorParameterType::Trigger);
  if (index >= 0) slots_[static_cast<size_t>(index)].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int index = FindParameter(name, AnimatorParameterType::Trigger);
  if (index >= 0) slots_[static_cast<size_t>(index)].flag = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int index = FindParameter(name, AnimatorParameterType::Bool);
  if (index >= 0) slots_[static_cast<size_t>(index)].flag = value;
}

void Animator::SetInteger(std::string_view name, int value) {
  const int index = FindParameter(name, AnimatorParameterType::Int);
  if (index >= 0) slots_[static_cast<size_t>(index)].integer = value;
}

void Animator::SetFloat(std::string_view name, float value) {
  // NaN would make a NotEquals test hold against every threshold and the other comparisons fail.
  if (!std::isfinite(value)) {
    DebugLog::Error(Where() + ": float parameter '" + std::string(name) + "' must be a number");
    return;
  }
  const int index = FindParameter(name, AnimatorParameterType::Float);
  if (index >= 0) slots_[static_cast<size_t>(index)].number = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int index = FindParameter(name, AnimatorParameterType::Bool);
  return index >= 0 && slots_[static_cast<size_t>(index)].flag;
}

int Animator::GetInteger(std::string_view name) const {
  const int index = FindParameter(name, AnimatorParameterType::Int);
  return index >= 0 ? slots_[static_cast<size_t>(index)].integer : 0;
}

float Animator::GetFloat(std::string_view name) const {
  const int index = FindParameter(name, AnimatorParameterType::Float);
  return index >= 0 ? slots_[static_cast<size_t>(index)].number : 0.0f;
}

// ---- life cycle ------------------------------------------------------------------------

void Animator::Wake() {
  driver_ = &GetWorld().Module<AnimatorDriver>();
  driver_->Register(*this);
}

void Animator::OnEnabled() {
  // The rewind waits until the animator is enabled again, so parameters set while the object was
  // inactive are also replaced by their defaults.
  if (!rewindOnEnable_) return;
  rewindOnEnable_ = false;
  Rewind();
}

void Animator::OnDisabled() {
  // Only a deactivated object starts over; a switched-off animator holds its pose.
  if (!Object().ActiveInHierarchy()) rewindOnEnable_ = true;
}

void Animator::OnDestroyed() {
  // The pointer is null if Wake never ran, and then there is nothing to take out.
  if (driver_) driver_->Unregister(*this);
  driver_ = nullptr;
}

}  // namespace engine
