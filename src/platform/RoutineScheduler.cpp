/*
 * Runs coroutines one step at a time, each until its next wait. Start runs the first step at once;
 * a wait reaches Suspend, which notes on the current entry where to go on and lists it, and
 * ResumeDue later resumes the entries of one wait kind. The lists and the timer heap hold plain
 * pointers into `entries`, so an entry is freed only when it is finished, off the lists and no
 * routine is running. A routine's exception leaves through whichever call resumed it.
 */
#include "platform/RoutineScheduler.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <spdlog/spdlog.h>

#include "platform/Component.h"

namespace sugarloop {

namespace {
// Set only while Resume runs a routine on this thread, which is how a wait finds its scheduler.
thread_local RoutineScheduler* activeScheduler = nullptr;
}

void SuspendCurrentRoutine(std::coroutine_handle<> leaf, WaitKind kind, float seconds) {
    if (!activeScheduler) {
        spdlog::critical("a routine waited outside the frame loop; start it with StartCoroutine");
        std::abort();
    }
    activeScheduler->Suspend(leaf, kind, seconds);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries) {
        // Finish has already destroyed the frames of finished entries; destroying one twice is
        // undefined.
        if (!e->finished) e->root.destroy();
    }
}

void RoutineScheduler::Start(Component* owner, std::string name, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return;
    // Each entry has its own allocation, so its address holds when a running routine starts
    // another and the vector grows.
    entries.push_back(std::make_unique<Entry>(Entry{owner, std::move(name), handle, handle, ++started}));
    // Counted before the first step, since a routine that ends within it is uncounted inside
    // Resume.
    if (owner) ++owner->routinesRunning;
    Resume(*entries.back());
}

void RoutineScheduler::Suspend(std::coroutine_handle<> leaf, WaitKind kind, float seconds) {
    // The leaf is the innermost coroutine, perhaps one the root awaits; resuming the root instead
    // would skip past its pending await.
    current->leaf = leaf;
    current->wait = kind;
    current->wakeTime = clock.time + seconds;
    List(*current);
}

void RoutineScheduler::List(Entry& entry) {
    entry.listed = true;
    if (entry.wait == WaitKind::Seconds) {
        timers.push_back({entry.wakeTime, &entry});
        // std::greater puts the earliest wake time at the front.
        std::push_heap(timers.begin(), timers.end(), std::greater<>());
    } else {
        ready[static_cast<size_t>(entry.wait)].push_back(&entry);
    }
}

// Entries only go when compacted, which waits until no routine runs: the entry holds throughout.
void RoutineScheduler::Resume(Entry& entry) {
    // Saved because a routine may start another from its own code, which nests a Resume inside
    // this one.
    RoutineScheduler* outerScheduler = activeScheduler;
    Entry* outerEntry = current;
    activeScheduler = this;
    current = &entry;
    entry.running = true;
    entry.wait = WaitKind::None;
    ++resumeDepth;
    entry.leaf.resume();
    --resumeDepth;
    entry.running = false;
    current = outerEntry;
    activeScheduler = outerScheduler;

    if (entry.root.done()) {
        // Copied out first: the promise holding it dies with the frame in Finish.
        auto error = entry.root.promise().error;
        // RequestStop has already uncounted a stopped routine; doing it again would make the
        // owner's count too low.
        if (!entry.stopRequested) Forget(entry);
        Finish(entry);
        if (error) std::rethrow_exception(error);
    } else if (entry.stopRequested) {
        Finish(entry);
    }
    if (resumeDepth == 0) Compact();
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.wait = WaitKind::None;
    // Destroying the root frame also destroys any nested routine it is awaiting.
    entry.root.destroy();
    entry.finished = true;
    // A listed entry is still pointed to, so Unlist counts it later. A routine stopped early in a
    // 60-second wait keeps its entry until its timer comes off the heap.
    if (!entry.listed) ++reclaimable;
}

void RoutineScheduler::Unlist(Entry& entry) {
    entry.listed = false;
    if (entry.finished) ++reclaimable;
}

void RoutineScheduler::Forget(Entry& entry) {
    if (entry.owner) --entry.owner->routinesRunning;
}

void RoutineScheduler::RequestStop(Entry& e) {
    // Makes repeated stops harmless to the owner's count, which drops at the request even if the
    // routine is still running.
    if (e.stopRequested || e.finished) return;
    Forget(e);
    // A routine cannot be destroyed while its own code runs; it goes when it next suspends.
    if (e.running) {
        e.stopRequested = true;
    } else {
        Finish(e);
    }
}

void RoutineScheduler::Stop(const Component* owner, std::string_view name) {
    if (owner && owner->routinesRunning == 0) return;
    // Indexed because destroying a frame runs its locals' destructors, and one that starts a
    // routine would grow the vector and invalidate iterators.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->owner == owner && entries[i]->name == name) RequestStop(*entries[i]);
    }
    if (resumeDepth == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (owner && owner->routinesRunning == 0) return;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->owner == owner) RequestStop(*entries[i]);
    }
    if (resumeDepth == 0) Compact();
}

bool RoutineScheduler::IsRunning(const Component* owner, std::string_view name) const {
    if (owner && owner->routinesRunning == 0) return false;
    return std::any_of(entries.begin(), entries.end(), [&](auto& e) {
        // A routine asked to stop no longer counts, even while its current step is still running.
        return !e->finished && !e->stopRequested && e->owner == owner && e->name == name;
    });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](auto& e) { return !e->finished && !e->stopRequested; }));
}

void RoutineScheduler::CollectDue(WaitKind kind, std::vector<Entry*>& due) {
    std::vector<Entry*>& waiting = ready[static_cast<size_t>(kind)];
    // Expects `due` empty: the swap empties the waiting list, so routines that wait again are not
    // picked up in this pass.
    due.swap(waiting);
    // NextFrame also serves the seconds that have run out.
    if (kind == WaitKind::NextFrame) {
        // A timer is due at its exact time: a wait of 0.5 begun at 10 ends once the clock reads
        // 10.5.
        while (!timers.empty() && timers.front().wakeTime <= clock.time) {
            due.push_back(timers.front().entry);
            std::pop_heap(timers.begin(), timers.end(), std::greater<>());
            timers.pop_back();
        }
    }
    const auto byStart = [](const Entry* a, const Entry* b) { return a->order < b->order; };
    // Start order decides who runs first, whether an entry came from the list or the timers.
    if (!std::is_sorted(due.begin(), due.end(), byStart)) std::sort(due.begin(), due.end(), byStart);
}

void RoutineScheduler::ResumeDue(WaitKind kind) {
    std::vector<Entry*> due;
    // Borrows the buffer kept from the last pass to save an allocation; a nested pass finds the
    // spare empty and uses its own.
    due.swap(spareDue);
    CollectDue(kind, due);
    // Routines that wait again, or start, while this pass runs are on the lists for the next one.
    ++resumeDepth;
    size_t next = 0;
    try {
        while (next < due.size()) {
            Entry& e = *due[next++];
            // Must come before Resume, in which the routine may list itself again.
            Unlist(e);
            // An earlier routine in this pass may have stopped this one after it was collected.
            if (e.finished || e.stopRequested || e.running || e.wait == WaitKind::None) continue;
            Resume(e);
        }
    } catch (...) {
        // A routine that failed leaves the others waiting where they were.
        for (size_t i = next; i < due.size(); ++i) {
            Entry& e = *due[i];
            if (e.finished || e.wait == WaitKind::None) {
                Unlist(e);
            } else {
                // Goes back with its old wait and wake time; the next pass sorts it into place.
                List(e);
            }
        }
        --resumeDepth;
        throw;
    }
    --resumeDepth;
    due.clear();
    spareDue.swap(due);
    if (resumeDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    // Spares the scan over all entries when none can be freed.
    if (reclaimable == 0) return;
    std::erase_if(entries, [](auto& e) { return e->finished && !e->listed; });
    reclaimable = 0;
}

}  // namespace sugarloop
