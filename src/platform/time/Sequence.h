// Timed sequences: C++20 coroutines started by a behaviour and resumed by the scheduler.
//
//   Sequence Blink() { co_await Wait(0.5f); label->SetActive(false); co_await NextFrame(); }
//   StartSequence(Blink());
//
// NOTE: only the scheduler resumes a sequence; a sequence never resumes another one
// (no symmetric transfer), so that the WebAssembly build can run the same code.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/time/CoroutineHeader.h"

// The number a started sequence is known by, for stopping it; 0 names none.
using SequenceId = std::uint64_t;

// What a suspended sequence waits for; read by the scheduler after each step.
struct SequenceWait {
  enum class Kind { NextFrame, Seconds, Condition };
  Kind kind = Kind::NextFrame;
  double until = 0;                 // Seconds: scaled time at which to resume
  std::function<bool()> condition;  // Condition: resume once it holds
};

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle(h) {}
  Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle); }
  bool Done() const { return !handle || handle.done(); }
  void Step() { handle.resume(); }
  const SequenceWait& Waiting() const { return handle.promise().wait; }

 private:
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

// Suspends until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = {SequenceWait::Kind::NextFrame, 0, {}}; }
  void await_resume() const noexcept {}
};

// Suspends for game-clock seconds (stalls while the time scale is 0).
struct Wait {
  float seconds;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Suspends until a condition holds, checked once per frame (downloads and the like).
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle h) {
    h.promise().wait = {SequenceWait::Kind::Condition, 0, std::move(condition)};
  }
  void await_resume() const noexcept {}
};
