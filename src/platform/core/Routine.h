#pragma once
// Timed routines as C++20 coroutines:
//   Routine Hatch::crack() { co_await wait(0.5f); ...; co_await nextFrame(); }
// A routine belongs to the component it was started on and is destroyed, never resumed,
// once that component dies or its object goes inactive.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace hl {

class World;
using RoutineId = uint64_t;

struct WaitSeconds {
    float seconds;
};
struct WaitRealtime {
    float seconds;
};
struct WaitFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

/// Waits this many seconds of game time (stops while the time scale is 0).
inline WaitSeconds wait(float seconds) {
    return {seconds};
}
/// Waits this many seconds of real time, whatever the time scale; a pause stops the count.
inline WaitRealtime waitRealtime(float seconds) {
    return {seconds};
}
/// Waits until the next frame's routine phase.
inline WaitFrame nextFrame() {
    return {};
}
/// Checks the condition once per frame and goes on when it holds.
inline WaitUntil waitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

class Routine {
  public:
    struct promise_type {
        enum class Wait { None, Game, Real, Frame, Until };
        Wait kind = Wait::None;
        double due = 0;
        uint64_t frame = 0;
        std::function<bool()> until;
        World* world = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealtime w);
        std::suspend_always await_transform(WaitFrame);
        std::suspend_always await_transform(WaitUntil w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

} // namespace hl
