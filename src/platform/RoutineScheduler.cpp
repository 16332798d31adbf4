#include "platform/RoutineScheduler.h"

#include <algorithm>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "platform/Component.h"

namespace sugarloop {

namespace {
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
        if (e) e->root.destroy();
    }
}

void RoutineScheduler::Start(Component* owner, std::string name, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return;
    entries.push_back(std::make_unique<Entry>(Entry{owner, std::move(name), handle, handle}));
    if (owner) ++owner->routinesRunning;
    Resume(entries.size() - 1);
}

void RoutineScheduler::Suspend(std::coroutine_handle<> leaf, WaitKind kind, float seconds) {
    current->leaf = leaf;
    current->wait = kind;
    ++waiting[static_cast<size_t>(kind)];
    current->wakeTime = clock.time + seconds;
}

// Entries only move when compacted, which waits until no routine runs: the index holds throughout.
void RoutineScheduler::Resume(size_t index) {
    Entry& entry = *entries[index];
    RoutineScheduler* outerScheduler = activeScheduler;
    Entry* outerEntry = current;
    activeScheduler = this;
    current = &entry;
    entry.running = true;
    ForgetWait(entry);
    ++resumeDepth;
    entry.leaf.resume();
    --resumeDepth;
    entry.running = false;
    current = outerEntry;
    activeScheduler = outerScheduler;

    if (entry.root.done()) {
        auto error = entry.root.promise().error;
        if (!entry.stopRequested) Forget(entry);
        Finish(index);
        if (error) std::rethrow_exception(error);
    } else if (entry.stopRequested) {
        Finish(index);
    }
    if (resumeDepth == 0) Compact();
}

void RoutineScheduler::Finish(size_t index) {
    ForgetWait(*entries[index]);
    // Destroying the root frame also destroys any nested routine it is awaiting.
    entries[index]->root.destroy();
    entries[index].reset();
}

void RoutineScheduler::ForgetWait(Entry& entry) {
    if (entry.wait != WaitKind::None) --waiting[static_cast<size_t>(entry.wait)];
    entry.wait = WaitKind::None;
}

void RoutineScheduler::Forget(Entry& entry) {
    if (entry.owner) --entry.owner->routinesRunning;
}

void RoutineScheduler::RequestStop(size_t index) {
    Entry& e = *entries[index];
    if (e.stopRequested) return;
    Forget(e);
    // A routine cannot be destroyed while its own code runs; it goes when it next suspends.
    if (e.running) {
        e.stopRequested = true;
    } else {
        Finish(index);
    }
}

void RoutineScheduler::Stop(const Component* owner, std::string_view name) {
    if (owner && owner->routinesRunning == 0) return;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] && entries[i]->owner == owner && entries[i]->name == name) RequestStop(i);
    }
    if (resumeDepth == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (owner && owner->routinesRunning == 0) return;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] && entries[i]->owner == owner) RequestStop(i);
    }
    if (resumeDepth == 0) Compact();
}

bool RoutineScheduler::IsRunning(const Component* owner, std::string_view name) const {
    if (owner && owner->routinesRunning == 0) return false;
    return std::any_of(entries.begin(), entries.end(), [&](auto& e) {
        return e && !e->stopRequested && e->owner == owner && e->name == name;
    });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](auto& e) { return e && !e->stopRequested; }));
}

void RoutineScheduler::ResumeWaiting(WaitKind kind) {
    // Most points of the frame have no routine waiting for them.
    const bool secondsServed = kind == WaitKind::NextFrame && waiting[static_cast<size_t>(WaitKind::Seconds)] > 0;
    if (waiting[static_cast<size_t>(kind)] == 0 && !secondsServed) return;
    // Routines started while this pass runs have already run up to their first wait.
    const size_t count = entries.size();
    ++resumeDepth;
    for (size_t i = 0; i < count; ++i) {
        Entry* e = entries[i].get();
        if (!e || e->stopRequested || e->running) continue;
        bool due = e->wait == kind;
        if (kind == WaitKind::NextFrame && e->wait == WaitKind::Seconds) due = clock.time >= e->wakeTime;
        if (due) Resume(i);
    }
    --resumeDepth;
    if (resumeDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(entries, [](auto& e) { return !e; });
}

}  // namespace sugarloop
