#pragma once

#include <mutex>
#include <type_traits>
#include <utility>

namespace vorela {

// Runs blocks one at a time on the calling thread. Not re-entrant: a block must not call
// sync() on the same queue.
class SerialQueue {
public:
    template <typename F>
    auto sync(F&& block) -> std::invoke_result_t<F>
    {
        std::lock_guard lock(m_mutex);
        return std::forward<F>(block)();
    }

private:
    std::mutex m_mutex;
};

} // namespace vorela
