#pragma once

// The model's closed enumerations and their stored names.
//
// For every enumeration E below (TimerMode, AppMode, AppPage, SoundOption, QuoteCategory, AppTheme,
// VisualizationType, StatsPeriod, AchievementType, NotificationBannerType):
//   QString storedName(E)                    the name kept in defaults, SQLite, JSON and logs
//   std::optional<E> fromStoredName<E>(text) exact, case-sensitive match; anything else (the
//                                            empty text included) gives no value, never a default
//   xxxFromStoredName(text)                  the same per type: timerModeFromStoredName, ...
//   std::span<const E> allCases<E>()         every case in declaration order
//   bool isCase(E)                           false for a number outside the enumeration
//   QJsonValue toJson(E)                     a JSON string holding the stored name
//   std::optional<E> enumFromJson<E>(value)  only a JSON string with a stored name
//   size_t qHash(E, size_t seed)             hash of the stored name (QHash/QSet keys)
// Further: displayName(TimerMode) "FOCUS", displayName(SoundOption) "Bell (Soft)",
// fileName(SoundOption) "bell-soft" (resource name without ".mp3"),
// dateRange(StatsPeriod[, clock]) -> DateRange{start, end} from Clock::current().
// Another enumeration gets all of the above by specialising EnumNames<E> (see below).
//
// QML sees each enumeration scoped, by its C++ names: Model.TimerMode.focus, Model.AppPage.settings
// (the engine module registers this namespace as Model). A view holds and passes the values;
// the stored names are for the store, the database and JSON only.

#include <QDateTime>
#include <QHashFunctions>
#include <QJsonValue>
#include <QLatin1String>
#include <QObject>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace vorela {

Q_NAMESPACE
// Only scoped access from QML: Model.TimerMode.focus, never Model.focus (several enumerations
// share case names).
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

class Clock;

enum class TimerMode { focus, shortBreak, longBreak };
Q_ENUM_NS(TimerMode)

enum class AppMode { clock, pomodoro };
Q_ENUM_NS(AppMode)

// The main window's pages, in navigation order.
enum class AppPage { clock, focus, settings };
Q_ENUM_NS(AppPage)

enum class SoundOption { sparkle, chime, bellSoft, bellLoud, trainArrival, commuterJingle, gameShow };
Q_ENUM_NS(SoundOption)

enum class QuoteCategory { motivation, focus, productivity, wellness, success, creativity, leadership, wisdom };
Q_ENUM_NS(QuoteCategory)

// `auto` is a keyword; its stored name stays "auto".
enum class AppTheme { dark, light, automatic };
Q_ENUM_NS(AppTheme)

enum class VisualizationType { bar, line, area };
Q_ENUM_NS(VisualizationType)

enum class StatsPeriod { day, week, month, all };
Q_ENUM_NS(StatsPeriod)

// Also reachable as Achievement::AchievementType (model/Records.h).
enum class AchievementType {
    totalFocusTime,
    streak,
    sessionsCompleted,
    perfectWeek,
    perfectMonth,
    earlyBird,
    nightOwl,
    weekendWarrior,
    consistency,
    marathon,
};
Q_ENUM_NS(AchievementType)

enum class NotificationBannerType { sessionComplete, achievementUnlocked, milestone, streakReminder, encouragement };
Q_ENUM_NS(NotificationBannerType)

// Name tables, one per enumeration, in declaration order. Stored names never change: they are
// part of the defaults file, the database and the banner history.
template <typename E>
struct EnumNames;

template <typename E>
concept ModelEnum = requires { EnumNames<E>::table; };

template <>
struct EnumNames<TimerMode> {
    static constexpr std::array<std::pair<TimerMode, std::string_view>, 3> table{{
        {TimerMode::focus, "focus"},
        {TimerMode::shortBreak, "shortBreak"},
        {TimerMode::longBreak, "longBreak"},
    }};
};

template <>
struct EnumNames<AppMode> {
    static constexpr std::array<std::pair<AppMode, std::string_view>, 2> table{{
        {AppMode::clock, "clock"},
        {AppMode::pomodoro, "pomodoro"},
    }};
};

template <>
struct EnumNames<AppPage> {
    static constexpr std::array<std::pair<AppPage, std::string_view>, 3> table{{
        {AppPage::clock, "clock"},
        {AppPage::focus, "focus"},
        {AppPage::settings, "settings"},
    }};
};

template <>
struct EnumNames<SoundOption> {
    static constexpr std::array<std::pair<SoundOption, std::string_view>, 7> table{{
        {SoundOption::sparkle, "sparkle"},
        {SoundOption::chime, "chime"},
        {SoundOption::bellSoft, "bellSoft"},
        {SoundOption::bellLoud, "bellLoud"},
        {SoundOption::trainArrival, "trainArrival"},
        {SoundOption::commuterJingle, "commuterJingle"},
        {SoundOption::gameShow, "gameShow"},
    }};
};

template <>
struct EnumNames<QuoteCategory> {
    static constexpr std::array<std::pair<QuoteCategory, std::string_view>, 8> table{{
        {QuoteCategory::motivation, "motivation"},
        {QuoteCategory::focus, "focus"},
        {QuoteCategory::productivity, "productivity"},
        {QuoteCategory::wellness, "wellness"},
        {QuoteCategory::success, "success"},
        {QuoteCategory::creativity, "creativity"},
        {QuoteCategory::leadership, "leadership"},
        {QuoteCategory::wisdom, "wisdom"},
    }};
};

template <>
struct EnumNames<AppTheme> {
    static constexpr std::array<std::pair<AppTheme, std::string_view>, 3> table{{
        {AppTheme::dark, "dark"},
        {AppTheme::light, "light"},
        {AppTheme::automatic, "auto"},
    }};
};

template <>
struct EnumNames<VisualizationType> {
    static constexpr std::array<std::pair<VisualizationType, std::string_view>, 3> table{{
        {VisualizationType::bar, "bar"},
        {VisualizationType::line, "line"},
        {VisualizationType::area, "area"},
    }};
};

template <>
struct EnumNames<StatsPeriod> {
    static constexpr std::array<std::pair<StatsPeriod, std::string_view>, 4> table{{
        {StatsPeriod::day, "day"},
        {StatsPeriod::week, "week"},
        {StatsPeriod::month, "month"},
        {StatsPeriod::all, "all"},
    }};
};

template <>
struct EnumNames<AchievementType> {
    static constexpr std::array<std::pair<AchievementType, std::string_view>, 10> table{{
        {AchievementType::totalFocusTime, "totalFocusTime"},
        {AchievementType::streak, "streak"},
        {AchievementType::sessionsCompleted, "sessionsCompleted"},
        {AchievementType::perfectWeek, "perfectWeek"},
        {AchievementType::perfectMonth, "perfectMonth"},
        {AchievementType::earlyBird, "earlyBird"},
        {AchievementType::nightOwl, "nightOwl"},
        {AchievementType::weekendWarrior, "weekendWarrior"},
        {AchievementType::consistency, "consistency"},
        {AchievementType::marathon, "marathon"},
    }};
};

template <>
struct EnumNames<NotificationBannerType> {
    static constexpr std::array<std::pair<NotificationBannerType, std::string_view>, 5> table{{
        {NotificationBannerType::sessionComplete, "session_complete"},
        {NotificationBannerType::achievementUnlocked, "achievement_unlocked"},
        {NotificationBannerType::milestone, "milestone"},
        {NotificationBannerType::streakReminder, "streak_reminder"},
        {NotificationBannerType::encouragement, "encouragement"},
    }};
};

namespace detail {
template <ModelEnum E>
inline constexpr auto casesOf = [] {
    constexpr auto& table = EnumNames<E>::table;
    std::array<E, table.size()> cases{};
    for (std::size_t i = 0; i < table.size(); ++i)
        cases[i] = table[i].first;
    return cases;
}();

template <ModelEnum E>
constexpr std::string_view nameOf(E value)
{
    for (const auto& [e, name] : EnumNames<E>::table) {
        if (e == value)
            return name;
    }
    return {};
}
} // namespace detail

template <ModelEnum E>
constexpr std::span<const E> allCases()
{
    return detail::casesOf<E>;
}

// Whether `value` is one of E's cases; a number from QML can be anything.
template <ModelEnum E>
constexpr bool isCase(E value)
{
    for (const auto& entry : EnumNames<E>::table) {
        if (entry.first == value)
            return true;
    }
    return false;
}

template <ModelEnum E>
QString storedName(E value)
{
    const std::string_view name = detail::nameOf(value);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

template <ModelEnum E>
std::optional<E> fromStoredName(QStringView text)
{
    for (const auto& [e, name] : EnumNames<E>::table) {
        if (text == QLatin1String(name.data(), qsizetype(name.size())))
            return e;
    }
    return std::nullopt;
}

inline std::optional<TimerMode> timerModeFromStoredName(QStringView t) { return fromStoredName<TimerMode>(t); }
inline std::optional<AppMode> appModeFromStoredName(QStringView t) { return fromStoredName<AppMode>(t); }
inline std::optional<AppPage> appPageFromStoredName(QStringView t) { return fromStoredName<AppPage>(t); }
inline std::optional<SoundOption> soundOptionFromStoredName(QStringView t) { return fromStoredName<SoundOption>(t); }
inline std::optional<QuoteCategory> quoteCategoryFromStoredName(QStringView t) { return fromStoredName<QuoteCategory>(t); }
inline std::optional<AppTheme> appThemeFromStoredName(QStringView t) { return fromStoredName<AppTheme>(t); }
inline std::optional<VisualizationType> visualizationTypeFromStoredName(QStringView t)
{
    return fromStoredName<VisualizationType>(t);
}
inline std::optional<StatsPeriod> statsPeriodFromStoredName(QStringView t) { return fromStoredName<StatsPeriod>(t); }
inline std::optional<AchievementType> achievementTypeFromStoredName(QStringView t)
{
    return fromStoredName<AchievementType>(t);
}
inline std::optional<NotificationBannerType> notificationBannerTypeFromStoredName(QStringView t)
{
    return fromStoredName<NotificationBannerType>(t);
}

template <ModelEnum E>
QJsonValue toJson(E value)
{
    return QJsonValue(storedName(value));
}

// Only a JSON string naming a case; a number or any other kind gives no value.
template <ModelEnum E>
std::optional<E> enumFromJson(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return fromStoredName<E>(value.toString());
}

template <ModelEnum E>
size_t qHash(E value, size_t seed) noexcept
{
    return ::qHash(storedName(value), seed);
}

// "FOCUS", "SHORT BREAK", "LONG BREAK": the label in log lines and on the mode pills.
QString displayName(TimerMode mode);
// "Sparkle", "Bell (Soft)", ...
QString displayName(SoundOption sound);
// The sound's resource name without the ".mp3" extension ("bell-soft").
QString fileName(SoundOption sound);

struct DateRange {
    QDateTime start;
    QDateTime end;
};

// Ends now; starts at today's local midnight (day) or 7 days / 1 month / 5 years back in local
// calendar time (rolling). When the calendar yields no earlier moment the range is just now.
// Reads the clock once; safe on any thread.
DateRange dateRange(StatsPeriod period);
DateRange dateRange(StatsPeriod period, const Clock& clock);

} // namespace vorela
