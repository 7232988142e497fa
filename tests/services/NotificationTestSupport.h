#pragma once

#include "Fixture.h"
#include "platform/Format.h"
#include "platform/SystemNotifier.h"
#include "services/NotificationService.h"

#include <memory>

namespace vorela::testing {

// A notification service on a fake centre, in the fake world at 2026-03-04 14:05 UTC.
class NotificationFixture : public Fixture {
protected:
    NotificationFixture()
        : Fixture(QDateTime(QDate(2026, 3, 4), QTime(14, 5), QTimeZone::utc()), QTimeZone::utc())
    {
    }

    // Makes a service and lets the permission answer arrive.
    std::unique_ptr<NotificationService> make()
    {
        auto service = std::make_unique<NotificationService>(center);
        scheduler.runPending();
        return service;
    }

    static Achievement firstFocus()
    {
        Achievement a;
        a.id = QUuid::createUuid();
        a.title = QStringLiteral("First Focus");
        a.description = QStringLiteral("Complete your first focus session");
        a.icon = QStringLiteral("🎯");
        a.type = AchievementType::sessionsCompleted;
        a.progress = 1;
        a.target = 1;
        a.unlocked = true;
        return a;
    }

    static QStringList flagKeys()
    {
        return {QStringLiteral("notification_banners"), QStringLiteral("notification_milestones"),
                QStringLiteral("notification_achievements"), QStringLiteral("notification_streaks"),
                QStringLiteral("notification_encouragement")};
    }

    // A banner as the service would make one, at the clock's moment.
    NotificationBanner banner(const QString& title) const
    {
        return NotificationBanner::make(NotificationBannerType::sessionComplete, title, QStringLiteral("message"),
                                        clock.now(), false, QStringLiteral("Start Break"),
                                        QStringLiteral("start_next_session"));
    }

    FakeSystemNotifier center{NotificationAuthorizationStatus::authorized};
};

} // namespace vorela::testing
