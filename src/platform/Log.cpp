/*
 * Writes each line as UTF-8 to standard output and hands it to the registered observers, all under
 * one mutex, so lines from several threads neither mix nor reach observers in another order.
 */
#include "Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace vorela::Log {

namespace {
struct Sink {
    std::mutex mutex;
    std::map<int, Observer> observers;
    int nextId = 1;
};

Sink& sink()
{
    static Sink* s = new Sink; // lines may still be written by background work at exit
    return *s;
}
} // namespace

void line(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    // Observers run with the mutex held, so one must not call back into line(), addObserver() or
    // removeObserver().
    for (const auto& [id, observer] : s.observers)
        observer(text);
}

int addObserver(Observer observer)
{
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    s.observers.emplace(id, std::move(observer));
    return id;
}

void removeObserver(int id)
{
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.observers.erase(id);
}

} // namespace vorela::Log
