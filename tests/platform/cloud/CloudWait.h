#pragma once

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/CloudTask.h"

namespace sugarloop {

// Polls a task until it completes, as a routine would once per frame; a task that never
// completes fails the test instead of hanging it.
template <typename T>
CloudTask<T> Wait(const CloudTask<T>& task, std::chrono::seconds bound = std::chrono::seconds{20}) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    EXPECT_TRUE(task.IsCompleted()) << "the request never completed";
    return task;
}

// The result of a request that must succeed (a copy: the task may be a temporary).
template <typename T>
T Succeeded(const CloudTask<T>& task) {
    Wait(task);
    EXPECT_FALSE(task.IsFaulted()) << task.Error();
    return task.Result();
}

}  // namespace sugarloop
