#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Routine.h"
#include "platform/Wait.h"

namespace sugarloop {

class Component;

// Owns every running routine. Routines resume in the order they were started; a routine is
// destroyed when it ends, when it is stopped, or when its owner goes away.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    void Start(Component* owner, std::string name, Routine routine);
    void Stop(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);
    bool IsRunning(const Component* owner, std::string_view name) const;
    size_t Count() const;

    // Resumes routines waiting for this point of the frame. NextFrame also serves due Seconds.
    void ResumeWaiting(WaitKind kind);

    void Suspend(std::coroutine_handle<> leaf, WaitKind kind, float seconds);

private:
    struct Entry {
        Component* owner;
        std::string name;
        Routine::Handle root;
        std::coroutine_handle<> leaf;
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;
        bool running = false;
        bool stopRequested = false;
    };

    void Resume(size_t index);
    void Finish(size_t index);
    void RequestStop(size_t index);
    // The entry no longer counts among its owner's running routines.
    void Forget(Entry& entry);
    // The entry no longer waits (it runs, or goes).
    void ForgetWait(Entry& entry);
    void Compact();

    const Clock& clock;
    std::vector<std::unique_ptr<Entry>> entries;
    Entry* current = nullptr;
    // How many entries wait for each WaitKind.
    std::array<int, static_cast<size_t>(WaitKind::Seconds) + 1> waiting{};
    int resumeDepth = 0;
};

}  // namespace sugarloop
