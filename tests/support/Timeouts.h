#pragma once

// Deadlines of the tests that wait on real time (processes, X servers, a session bus): one
// factor stretches them all, so that a slower build (the sanitizers) or a busier machine is
// slower, not red. VORELA_TEST_TIMEOUT_SCALE, a number of at least 1; 1 when unset or unreadable.
#include <QByteArray>
#include <QtGlobal>

#include <algorithm>

namespace vorela::testing {

inline double timeoutScale()
{
    static const double scale = [] {
        bool ok = false;
        const double value = qgetenv("VORELA_TEST_TIMEOUT_SCALE").toDouble(&ok);
        return ok && value >= 1 ? value : 1.0;
    }();
    return scale;
}

// `milliseconds` stretched by the factor.
inline int scaled(int milliseconds)
{
    return int(std::min(2e9, milliseconds * timeoutScale()));
}

} // namespace vorela::testing
