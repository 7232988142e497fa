/*
 * Registers an observer with Log on construction, stores each line it receives and unregisters on
 * destruction. The observer and the readers share one mutex, and searches run on a copy of the
 * list, so a line may arrive from another thread meanwhile.
 */
#pragma once

#include "platform/Log.h"

#include <QStringList>

#include <mutex>

namespace vorela::testing {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture()
    {
        m_id = Log::addObserver([this](const QString& line) {
            std::lock_guard lock(m_mutex);
            m_lines.append(line);
        });
    }
    ~LogCapture() { Log::removeObserver(m_id); }
    // The observer holds this object's address, and a copy would remove the same id a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    bool contains(const QString& line) const { return lines().contains(line); }
    int count(const QString& line) const { return static_cast<int>(lines().count(line)); }
    QStringList startingWith(const QString& prefix) const
    {
        QStringList out;
        for (const QString& line : lines())
            if (line.startsWith(prefix))
                out.append(line);
        return out;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
    int m_id = 0;
};

} // namespace vorela::testing
