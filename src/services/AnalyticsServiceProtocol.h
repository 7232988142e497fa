#pragma once

#include "model/Enums.h"

#include <QString>
#include <QVariant>

namespace vorela {

// Local usage log the timer reports to, when one is installed.
class AnalyticsServiceProtocol {
public:
    virtual ~AnalyticsServiceProtocol() = default;
    virtual void trackSessionStart(TimerMode mode) = 0;
    // value: a text or an integer; it is recorded in its plain textual form.
    virtual void trackSettingsChanged(const QString& setting, const QVariant& value) = 0;
};

} // namespace vorela
