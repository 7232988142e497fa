#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace vorela {

// Work off the main thread. Results go back to the main thread through Scheduler::post.
class BackgroundQueue {
public:
    virtual ~BackgroundQueue() = default;
    virtual void async(std::function<void()> work) = 0;

    // The process-wide instance: a thread pool unless a test installed another.
    static BackgroundQueue& current();
    static void setCurrent(BackgroundQueue* queue); // nullptr restores the thread pool
};

class ThreadPoolQueue final : public BackgroundQueue {
public:
    void async(std::function<void()> work) override;
    // Blocks until every task given so far has finished (used at exit and by tests).
    static void waitForIdle();
};

// Holds work until a test runs it, so a test decides when "the background" happens.
class ManualBackgroundQueue final : public BackgroundQueue {
public:
    void async(std::function<void()> work) override;
    int pendingCount() const;
    bool runNext();  // runs the oldest task; false when there is none
    int runAll();    // runs tasks (and those they add) until none is left; returns how many ran

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;
};

class ScopedBackgroundQueue {
public:
    explicit ScopedBackgroundQueue(BackgroundQueue& queue) { BackgroundQueue::setCurrent(&queue); }
    ~ScopedBackgroundQueue() { BackgroundQueue::setCurrent(nullptr); }
    ScopedBackgroundQueue(const ScopedBackgroundQueue&) = delete;
    ScopedBackgroundQueue& operator=(const ScopedBackgroundQueue&) = delete;
};

} // namespace vorela
