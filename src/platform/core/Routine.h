#pragma once
// Timed routines as C++20 coroutines:
//   Routine Hatch::crack() { co_await wait(0.5f); ...; co_await nextFrame(); }
// A routine belongs to the component it was started on (its host) and is destroyed, never
// resumed, once that component dies or its object goes inactive. A member routine of a
// component also belongs to that component (its owner), so a routine started on another host
// ends when its owner dies too, without a guard of its own.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Handle.h"

namespace hl {

class Component;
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
struct WaitRoutine {
    RoutineId id;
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
/// Waits until routine `id` has ended, finished or stopped. `co_await other()` instead starts
/// `other` on this routine's host and waits for it; stopping this routine then stops it too.
inline WaitRoutine waitFor(RoutineId id) {
    return {id};
}

class Routine {
  public:
    struct promise_type {
        enum class Wait { None, Game, Real, Frame, Until, Routine };
        Wait kind = Wait::None;
        double due = 0;
        uint64_t frame = 0;
        std::function<bool()> until;
        RoutineId awaited = 0;
        bool startedAwaited = false; // the awaited routine was started by this one's co_await
        World* world = nullptr;
        AnyHandle host;
        AnyHandle owner; // empty unless a component's member routine
        std::exception_ptr error;

        promise_type() = default;
        // A member coroutine's promise is made from the object it runs on, then its arguments.
        template <class Owner, class... Args> explicit promise_type(Owner& object, Args&...) {
            if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<Owner>>)
                owner = AnyHandle(static_cast<const Object*>(&object));
        }

        struct Awaiter {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };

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
        Awaiter await_transform(WaitRoutine w);
        Awaiter await_transform(Routine&& other);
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
