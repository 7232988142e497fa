#pragma once

#include "model/Records.h"

#include <QList>

namespace vorela {

// What the notification service reads of the rest of the application at the moment it needs
// it; the statistics manager provides it (the start-up wiring hands it over).
class NotificationContext {
public:
    virtual ~NotificationContext() = default;
    // The "System Notifications" preference: whether desktop notifications are posted.
    virtual bool showNotifications() const = 0;
    // The achievements as they stand, for the milestone check after a focus period.
    virtual QList<Achievement> achievementList() const = 0;
};

} // namespace vorela
