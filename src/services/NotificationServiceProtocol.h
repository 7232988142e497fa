#pragma once

#include "model/Enums.h"
#include "model/Records.h"

#include <QtGlobal>

namespace vorela {

// How the timer and the statistics report finished periods and unlocked achievements.
class NotificationServiceProtocol {
public:
    virtual ~NotificationServiceProtocol() = default;
    // duration: the period's total length in whole seconds.
    virtual void sessionCompleted(TimerMode mode, qint64 duration, bool completed) = 0;
    virtual void achievementUnlocked(const Achievement& achievement) = 0;
};

} // namespace vorela
