#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence HUDPanel::StartGameSequence() {
//     co_await WaitSeconds(1);
//     ...
//   }
//   StartSequence(StartGameSequence());
//
// g++ 12 fills a promise without a declared constructor from the coroutine's arguments, and
// destroys a braced awaiter temporary with a non-trivial member twice. So the promise declares
// its constructor, and waits come only from WaitSeconds() and NextFrame(), whose awaiters are
// trivially destructible: await_transform refuses anything else at compile time. Take coroutine
// parameters by value, write no coroutine lambdas with captures, and hold no raw pointer across
// a co_await (use Ref<T>).
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class SequenceScheduler;
struct SequenceRecord;

struct WaitSecondsAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const noexcept;
  void await_resume() const noexcept {}
};

static_assert(std::is_trivially_destructible_v<WaitSecondsAwaiter>);
static_assert(std::is_trivially_destructible_v<NextFrameAwaiter>);

// Waits t seconds of scaled game time; due on the first later frame at or past start + t.
inline WaitSecondsAwaiter WaitSeconds(double t) { return WaitSecondsAwaiter{t}; }
// Waits until the next frame.
inline NextFrameAwaiter NextFrame() { return NextFrameAwaiter{}; }

class Sequence {
 public:
  struct promise_type {
    // Declared (never left implicit, see above); they also count the frames alive.
    promise_type();
    ~promise_type();
    SequenceRecord* record = nullptr;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    template <class A>
    A await_transform(A awaiter) noexcept {
      static_assert(std::is_same_v<A, WaitSecondsAwaiter> || std::is_same_v<A, NextFrameAwaiter>,
                    "a sequence may only co_await WaitSeconds() or NextFrame()");
      return awaiter;
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Coroutine frames of sequences alive in the process: made and not yet freed, started or not
  // (for leak checks).
  static size_t LiveFrames();

  // Hands the coroutine over to a scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_ = nullptr;
};

// What StartSequence returns: (owner, id, generation). Stopping an ended, empty or stale handle
// does nothing.
struct SequenceHandle {
  uint32_t ownerSlot = 0;
  uint32_t ownerGeneration = 0;
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
