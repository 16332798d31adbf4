#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sugarloop {

template <typename T>
class CloudPromise;

// The pending outcome of one cloud request. The store completes it, possibly on a worker thread;
// the game polls IsCompleted once per frame and then reads the outcome. Copies share one outcome.
// A failed request carries an error text for the log and an empty result.
template <typename T>
class CloudTask {
public:
    CloudTask() : state(std::make_shared<State>()) {}

    bool IsCompleted() const {
        std::lock_guard lock(state->mutex);
        return state->completed;
    }
    bool IsFaulted() const {
        std::lock_guard lock(state->mutex);
        return state->completed && state->failed;
    }
    // Read only after IsCompleted: the store never changes a completed outcome. A temporary
    // task hands out a copy, so that no reference outlives the outcome.
    const T& Result() const& { return state->result; }
    T Result() && { return state->result; }
    const std::string& Error() const { return state->error; }

    // Runs `handler` once with this task when it completes: on the thread that completes it, which
    // may be outside the frame loop, or at once when it has completed already. A handler fills
    // plain data (records, maps, flags, counters) only; scene objects are the routines' to change.
    void OnCompleted(std::function<void(const CloudTask&)> handler) const {
        std::unique_lock lock(state->mutex);
        if (!state->completed) {
            state->handlers.push_back(std::move(handler));
            return;
        }
        lock.unlock();
        handler(*this);
    }

private:
    friend class CloudPromise<T>;
    struct State {
        std::mutex mutex;
        bool completed = false;
        bool failed = false;
        T result{};
        std::string error;
        std::vector<std::function<void(const CloudTask&)>> handlers;
    };
    explicit CloudTask(std::shared_ptr<State> state) : state(std::move(state)) {}

    std::shared_ptr<State> state;
};

// The store's side of a task: completes it once; later calls are ignored.
template <typename T>
class CloudPromise {
public:
    CloudTask<T> Task() const { return CloudTask<T>(state); }

    void Succeed(T result) { Finish(false, std::move(result), {}); }
    void Fail(std::string error) { Finish(true, T{}, std::move(error)); }

private:
    using State = typename CloudTask<T>::State;

    void Finish(bool failed, T result, std::string error) {
        std::vector<std::function<void(const CloudTask<T>&)>> handlers;
        {
            std::lock_guard lock(state->mutex);
            if (state->completed) return;
            state->result = std::move(result);
            state->error = std::move(error);
            state->failed = failed;
            state->completed = true;
            handlers.swap(state->handlers);
        }
        const CloudTask<T> task(state);
        for (auto& handler : handlers) handler(task);
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace sugarloop
