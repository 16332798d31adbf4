/*
 * Posted work passes through a queue guarded by the mutex to one thread, which sleeps while the
 * queue is empty.
 */
#include "platform/SerialWorker.h"

namespace sugarloop {

SerialWorker::SerialWorker() : thread([this] { Loop(); }) {}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void SerialWorker::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(work));
    }
    wake.notify_one();
}

void SerialWorker::Loop() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Stopping ends the loop only once the queue is empty.
            if (queue.empty()) return;
            work = std::move(queue.front());
            queue.pop_front();
        }
        // Runs without the lock, so work may itself call Post.
        work();
    }
}

}  // namespace sugarloop
