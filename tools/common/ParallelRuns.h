#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sugarloop::tools {

// Runs work(0) … work(count − 1) on `jobs` threads of this process, each taking the next index
// as it finishes one. Every call must build its own world: the game's state is per world, so
// calls on different threads share nothing. The first exception is thrown again here, once
// every thread has stopped.
inline void ParallelRuns(size_t count, unsigned jobs, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
                next = count;
            }
        }
    };
    std::vector<std::thread> threads;
    const size_t helpers = std::min<size_t>(std::max(jobs, 1u), count) - (count > 0);
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(worker);
    worker();
    for (std::thread& thread : threads) thread.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace sugarloop::tools
