/*
 * Maps a banner's type to its symbol name and its accent colour, and tells a real banner record
 * from an empty one. The functions are static and keep no state, so their results depend only on
 * the argument and the design tokens.
 */
#include "BannerStyle.h"

#include "DesignTokens.h"

namespace vorela {

BannerStyle::BannerStyle(QObject* parent) : QObject(parent) {}

QString BannerStyle::symbol(NotificationBannerType type)
{
    // There is no default label, so the compiler can point out a type added later. The session
    // case breaks out to the final return, which also catches numbers from QML outside the
    // enumeration.
    switch (type) {
    case NotificationBannerType::sessionComplete:
        break;
    case NotificationBannerType::achievementUnlocked:
        return QStringLiteral("trophy.fill");
    case NotificationBannerType::milestone:
        return QStringLiteral("target");
    case NotificationBannerType::streakReminder:
        return QStringLiteral("flame.fill");
    case NotificationBannerType::encouragement:
        return QStringLiteral("hand.thumbsup.fill");
    }
    return QStringLiteral("checkmark.circle.fill");
}

QColor BannerStyle::color(NotificationBannerType type)
{
    switch (type) {
    case NotificationBannerType::sessionComplete:
        break;
    case NotificationBannerType::achievementUnlocked:
        return DesignTokens::accentOrange();
    case NotificationBannerType::milestone:
        return DesignTokens::accentCyan();
    case NotificationBannerType::streakReminder:
        return DesignTokens::accentPurple();
    case NotificationBannerType::encouragement:
        return DesignTokens::accentPink();
    }
    return DesignTokens::accentGreen();
}

bool BannerStyle::isBanner(const NotificationBanner& banner)
{
    // The null id is the only mark of an empty record; its other fields are not looked at.
    return !banner.id.isNull();
}

} // namespace vorela
