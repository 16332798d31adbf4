#pragma once

#include <array>
#include <cstdint>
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
    // Most points of the frame have none due: that is found here, without a call.
    void ResumeWaiting(WaitKind kind) {
        if (AnyDue(kind)) ResumeDue(kind);
    }

    void Suspend(std::coroutine_handle<> leaf, WaitKind kind, float seconds);

private:
    struct Entry {
        Component* owner;
        std::string name;
        Routine::Handle root;
        std::coroutine_handle<> leaf;
        // Start order: the order routines resume in at each point of the frame.
        uint64_t order = 0;
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;
        bool running = false;
        bool stopRequested = false;
        // Its frame is gone; the entry itself goes once no wait list points at it.
        bool finished = false;
        // A wait list points at it: the one of the point it waits for, or a stale one after a stop.
        bool listed = false;
    };
    // A routine waiting for seconds, by the time it wakes.
    struct Timer {
        double wakeTime;
        Entry* entry;
        bool operator>(const Timer& other) const { return wakeTime > other.wakeTime; }
    };

    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void RequestStop(Entry& entry);
    // The entry no longer counts among its owner's running routines.
    void Forget(Entry& entry);
    // Whether a routine waits for this point of the frame and is due.
    bool AnyDue(WaitKind kind) const {
        if (!ready[static_cast<size_t>(kind)].empty()) return true;
        return kind == WaitKind::NextFrame && !timers.empty() && timers.front().wakeTime <= clock.time;
    }
    void ResumeDue(WaitKind kind);
    // Takes the routines due at this point of the frame off their wait lists, in start order.
    void CollectDue(WaitKind kind, std::vector<Entry*>& due);
    // Puts a suspended entry on the wait list of what it waits for.
    void List(Entry& entry);
    void Unlist(Entry& entry);
    void Compact();

    const Clock& clock;
    std::vector<std::unique_ptr<Entry>> entries;
    Entry* current = nullptr;
    uint64_t started = 0;
    // Routines waiting for each point of the frame (indexed by WaitKind), and those waiting for
    // seconds in a heap by wake time: a pass looks only at those due, never at the sleepers.
    std::array<std::vector<Entry*>, static_cast<size_t>(WaitKind::Seconds)> ready;
    std::vector<Timer> timers;
    // The list of the running pass, kept between passes so a pass does not allocate one.
    std::vector<Entry*> spareDue;
    // Finished entries that no list points at: the next compaction removes them.
    size_t reclaimable = 0;
    int resumeDepth = 0;
};

}  // namespace sugarloop
