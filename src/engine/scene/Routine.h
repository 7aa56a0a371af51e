#pragma once
// Routines: C++20 coroutines that the frame loop resumes once a frame or after a wait.
//
//     Routine PlaneComputer::CheckStallSpeed()
//     {
//         for (;;) {
//             co_await Seconds(1);
//             ...
//         }
//     }
//     StartRoutine("CheckStallSpeed", CheckStallSpeed());
//
// A routine belongs to the component that started it and dies with it. It runs at once up to
// its first wait. `co_await` another Routine runs it to its end before the caller goes on.
//
// A predicate written in place inside `co_await Until(...)` may capture only what needs no
// destructor (this, references, numbers): the compiler we build with destroys such a lambda
// twice, and a captured shared pointer or string then frees what the routine still uses. Name
// the lambda first, or capture a local of the routine by reference; Until refuses the rest.
#include <coroutine>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace vt {

/// What a suspended routine waits for.
struct Wait {
    enum class Kind { NextFrame, Seconds, SecondsRealtime, FixedStep, Until, EndOfFrame };
    Kind kind = Kind::NextFrame;
    double amount = 0; // seconds, for the two timed kinds
    std::function<bool()> predicate;
};

/// Resume on the next frame.
inline Wait NextFrame()
{
    return {};
}
/// Resume once this many seconds of game (scaled) time have passed.
inline Wait Seconds(double s)
{
    return {Wait::Kind::Seconds, s, {}};
}
/// Resume once this many seconds of unscaled time have passed.
inline Wait SecondsRealtime(double s)
{
    return {Wait::Kind::SecondsRealtime, s, {}};
}
/// Resume after the next physics step.
inline Wait NextFixedStep()
{
    return {Wait::Kind::FixedStep, 0, {}};
}
/// Resume at the end of the frame, after late updates.
inline Wait EndOfFrame()
{
    return {Wait::Kind::EndOfFrame, 0, {}};
}
/// A predicate that may be handed over as a temporary: a named one, or one that needs no
/// destructor (see the head of this file).
template <class F>
concept SafePredicate =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

/// Resume on the first frame on which the predicate holds.
template <class F>
requires SafePredicate<F> Wait Until(F&& p)
{
    return {Wait::Kind::Until, 0, std::function<bool()>(std::forward<F>(p))};
}
template <class F>
requires SafePredicate<F> Wait While(F&& p)
{
    std::function<bool()> f(std::forward<F>(p));
    return {Wait::Kind::Until, 0, [f = std::move(f)] { return !f(); }};
}

class Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct promise_type {
        Wait wait;
        HandleType child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct WaitAwaiter {
            promise_type& p;
            Wait w;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept { p.wait = std::move(w); }
            void await_resume() const noexcept {}
        };
        struct ChildAwaiter {
            promise_type& p;
            HandleType h;
            bool await_ready() const noexcept { return !h; }
            void await_suspend(std::coroutine_handle<>) noexcept { p.child = h; }
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(Wait w) { return {*this, std::move(w)}; }
        ChildAwaiter await_transform(Routine&& r) { return {*this, r.Release()}; }
        ChildAwaiter await_transform(Routine& r) { return {*this, r.Release()}; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h(std::exchange(o.h, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            if (h)
                h.destroy();
            h = std::exchange(o.h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine()
    {
        if (h)
            h.destroy();
    }

    explicit operator bool() const { return bool(h); }
    HandleType Release() { return std::exchange(h, {}); }

private:
    explicit Routine(HandleType handle) : h(handle) {}
    HandleType h;
};

} // namespace vt
