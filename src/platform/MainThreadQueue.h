#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace sugarloop {

// Work handed to the game thread: any thread posts, the frame loop runs what was posted, oldest
// first. Work posted while the queue runs waits for the next frame, so a callback that starts a
// new request never sees its answer in the same frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex);
        posted.push_back(std::move(work));
    }

    void Run() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(mutex);
            now.swap(posted);
        }
        for (auto& work : now) work();
    }

    bool Empty() const {
        std::lock_guard lock(mutex);
        return posted.empty();
    }

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> posted;
};

}  // namespace sugarloop
