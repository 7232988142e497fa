/*
 * Hands work to Qt's global thread pool or to a list that is run by hand, whichever the atomic
 * pointer behind current() selects at that moment.
 */
#include "BackgroundQueue.h"

#include <QRunnable>
#include <QThreadPool>

#include <atomic>

namespace vorela {

namespace {
std::atomic<BackgroundQueue*> installed{nullptr};

ThreadPoolQueue& poolQueue()
{
    static ThreadPoolQueue* queue = new ThreadPoolQueue; // lives until exit
    return *queue;
}
} // namespace

BackgroundQueue& BackgroundQueue::current()
{
    BackgroundQueue* q = installed.load(std::memory_order_acquire);
    return q ? *q : poolQueue();
}

void BackgroundQueue::setCurrent(BackgroundQueue* queue)
{
    // Pairs with the acquire in current(): a thread that sees the pointer also sees the finished
    // queue. The queue is not owned and must outlive its installation.
    installed.store(queue, std::memory_order_release);
}

void ThreadPoolQueue::async(std::function<void()> work)
{
    QThreadPool::globalInstance()->start(std::move(work));
}

void ThreadPoolQueue::waitForIdle()
{
    QThreadPool::globalInstance()->waitForDone();
}

void ManualBackgroundQueue::async(std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(work));
}

int ManualBackgroundQueue::pendingCount() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_tasks.size());
}

bool ManualBackgroundQueue::runNext()
{
    std::function<void()> task;
    {
        std::lock_guard lock(m_mutex);
        if (m_tasks.empty())
            return false;
        task = std::move(m_tasks.front());
        m_tasks.erase(m_tasks.begin());
    }
    // Runs with the mutex released, since a task may call async() on this same queue and would
    // otherwise deadlock.
    task();
    return true;
}

int ManualBackgroundQueue::runAll()
{
    int count = 0;
    while (runNext())
        ++count;
    return count;
}

} // namespace vorela
