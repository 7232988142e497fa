#pragma once

#include <QString>

#include <functional>

namespace vorela {

// One line per event on standard output, flushed per line, safe from any thread.
namespace Log {

void line(const QString& text);

// Observers see every line as it is written (tests capture lines this way).
using Observer = std::function<void(const QString&)>;
int addObserver(Observer observer);
void removeObserver(int id);

} // namespace Log

} // namespace vorela
