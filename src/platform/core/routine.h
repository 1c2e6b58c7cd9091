#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/coroutine.h"
#include "platform/core/ref.h"

struct RoutineRecord;

namespace detail {
inline Object* AsObject(const Object* o) { return const_cast<Object*>(o); }
inline Object* AsObject(const volatile void* /*other*/) { return nullptr; }
}  // namespace detail

// A timed routine: a C++20 coroutine that waits in game time, for the next frame or for the end of
// the frame. Made by calling a function that returns Routine; it runs once handed to StartRoutine.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;
    // The scene thing whose member made the routine (or that was its first argument). The frame
    // points at that thing, so the routine stops once it is gone, whichever component runs it.
    Ref<Object> maker;

    promise_type() = default;
    // A member's object comes first among the arguments. GCC 12 finds this constructor for a
    // member only unconstrained, and deduces its type oddly, so the object is told by overloads.
    template <class Self, class... Args>
    explicit promise_type(Self&& self, Args&&... /*args*/) : maker(detail::AsObject(&self)) {}

    Routine get_return_object() { return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // A routine that throws (a template it makes cannot be built) ends there, and the exception
    // goes on from the resume that ran it, to the frame's caller, as one thrown in Update would.
    void unhandled_exception() { thrown = std::current_exception(); }
    std::exception_ptr thrown;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Names one started routine, for StopRoutine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { GameTime, NextFrame, EndOfFrame };

struct RoutineRecord {
  uint64_t id = 0;
  Routine::Handle handle;
  const void* owner = nullptr;
  WaitKind kind = WaitKind::NextFrame;
  double wakeTime = 0;
  uint64_t suspendFrame = 0;
  uint64_t suspendStamp = 0;
  bool running = false;
  bool stopped = false;
};

namespace detail {
void Suspend(RoutineRecord& record, WaitKind kind, float seconds);
}

template <WaitKind K>
struct RoutineAwaiter {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(*h.promise().record, K, seconds); }
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time: a game-time scale of 0 freezes the wait.
inline RoutineAwaiter<WaitKind::GameTime> Wait(float seconds) { return {seconds}; }
inline RoutineAwaiter<WaitKind::NextFrame> NextFrame() { return {}; }
inline RoutineAwaiter<WaitKind::EndOfFrame> EndOfFrame() { return {}; }
