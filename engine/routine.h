#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for before it may go on.
struct RoutineWait {
  enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::None;
  double deadline = 0.0;          // game or real clock, for the timed kinds
  int64_t suspendedFrame = 0;     // never resumed in the frame it suspended, but for EndOfFrame
  std::function<bool()> condition;
};

// A delayed routine: a coroutine started on a component, resumed by the engine's frame
// loop when what it waits for has come. Routines can await other routines.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    promise_type* root = this;        // the routine the engine schedules
    Handle leaf;                      // innermost routine being run (root only)
    Handle parent;                    // who awaits this one
    RoutineWait wait;                 // root only: what the leaf waits for
    std::exception_ptr failure;       // root only
    bool finished = false;            // root only

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle self) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { root->failure = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Finished() const;
  promise_type& Promise() const { return handle_.promise(); }
  // Runs the innermost routine until its next wait or its end.
  void ResumeLeaf();
  // Lets a routine await another one: the inner one runs at once, in the same frame.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return {handle_}; }
  Awaiter operator co_await() const&& noexcept { return {handle_}; }

 private:
  Handle handle_;
};

// Awaitables; each records itself on the root routine, the frame loop does the rest.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) noexcept;
  void await_resume() const noexcept {}
};

WaitAwaiter Seconds(double gameSeconds);      // scaled game time; paused when time scale is 0
WaitAwaiter RealSeconds(double realSeconds);  // unscaled time, whatever the time scale
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter Until(std::function<bool()> condition);
WaitAwaiter While(std::function<bool()> condition);

using RoutineId = uint64_t;

}  // namespace engine
