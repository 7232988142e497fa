#pragma once

// The model as QML sees it, registered once here:
// - its enumerations, scoped: Model.TimerMode.focus, Model.AppPage.settings,
//   Model.SoundOption.bellSoft, ... A misspelt case reads as undefined, which an
//   enumeration-typed property refuses with an error (and qmllint reports).
// - the records the views show, as read-only value types: statsSummary (StatsManager.summary),
//   achievement (StatsManager.achievements.get(row)), notificationBanner
//   (NotificationService.currentBanner). They are model types, so they live beside the
//   enumerations rather than with the services that hand them out.

#include "model/Enums.h"
#include "model/Records.h"

#include <QtQml/qqml.h>

namespace ModelForeign {
Q_NAMESPACE
QML_NAMED_ELEMENT(Model)
QML_FOREIGN_NAMESPACE(vorela)
} // namespace ModelForeign

struct StatsSummaryForeign {
    Q_GADGET
    QML_FOREIGN(vorela::StatsSummary)
    QML_VALUE_TYPE(statsSummary)
};

struct AchievementForeign {
    Q_GADGET
    QML_FOREIGN(vorela::Achievement)
    QML_VALUE_TYPE(achievement)
};

struct NotificationBannerForeign {
    Q_GADGET
    QML_FOREIGN(vorela::NotificationBanner)
    QML_VALUE_TYPE(notificationBanner)
};
