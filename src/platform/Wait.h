/*
 * Lets a stepped routine pause with co_await. Each awaitable hands its coroutine handle, a
 * WaitKind and a time in seconds to SuspendCurrentRoutine; World::Step then resumes the kinds at
 * their own points of the frame.
 */
#pragma once

#include <coroutine>

namespace sugarloop {

enum class WaitKind { None, NextFrame, NextPhysicsStep, EndOfFrame, Seconds };

// Registers the suspended coroutine with the routine that is running now.
void SuspendCurrentRoutine(std::coroutine_handle<> leaf, WaitKind kind, float seconds);

// Awaitables of stepped routines. Seconds are scaled game seconds.
struct NextFrame {
    // Never ready, so co_await suspends every time and the routine goes on only when it is resumed
    // from outside.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { SuspendCurrentRoutine(h, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { SuspendCurrentRoutine(h, WaitKind::NextPhysicsStep, 0); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { SuspendCurrentRoutine(h, WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    // Zero seconds suspend as well, since the value is not looked at here.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { SuspendCurrentRoutine(h, WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

}  // namespace sugarloop
