/*
 * Turns the model's records into JSON and back, and into maps for QML. A toJson() passes its
 * members to one JsonWriter and returns result(), so success is known only at the end. A
 * fromJson() makes its reads through one JsonReader, which remembers failure, and finish() then
 * releases the record or drops it whole. The maps are built apart from the JSON: enumerations
 * appear by stored name, ids as text, dates as QDateTime, and an absent optional has no key. Keys
 * are spelled separately in writer, reader and map, except for the AppSettings flags, so a renamed
 * key must be changed in all three.
 */
#include "model/Records.h"

#include "platform/Format.h"

namespace vorela {

namespace {

// Last step of the readers here. It must run after the final read, since a failure in any of them
// shows up only in r.ok(). On failure the half-filled value is discarded and the message copied
// out if the caller passed a pointer; on success *error is left untouched, so callers should test
// the returned optional and not the text.
template <typename T>
std::optional<T> finish(const JsonReader& r, T value, QString* error)
{
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return value;
}

// Leaves the key out when there is no value, so QML reads undefined for it rather than null or an
// invalid date.
void putOptional(QVariantMap& map, const QString& key, const std::optional<QDateTime>& value)
{
    if (value)
        map.insert(key, *value);
}

// The same rule for texts: a present but empty string still gets its key, which keeps "empty"
// apart from "absent".
void putOptional(QVariantMap& map, const QString& key, const std::optional<QString>& value)
{
    if (value)
        map.insert(key, *value);
}

// Order and duplicates are kept, and an empty list gives an empty QStringList.
QStringList storedNames(const QList<QuoteCategory>& categories)
{
    QStringList names;
    names.reserve(categories.size());
    for (QuoteCategory c : categories)
        names.append(storedName(c));
    return names;
}

} // namespace

// --- FocusSession ---

std::optional<QJsonObject> FocusSession::toJson() const
{
    JsonWriter w;
    w.text(QStringLiteral("id"), id);
    // A default-constructed session has an invalid startedAt, so it must be given a real date
    // before it can be written.
    w.moment(QStringLiteral("startedAt"), startedAt);
    w.optionalMoment(QStringLiteral("endedAt"), endedAt);
    w.integer(QStringLiteral("duration"), duration);
    w.boolean(QStringLiteral("completed"), completed);
    w.enumeration(QStringLiteral("mode"), mode);
    w.optionalText(QStringLiteral("notes"), notes);
    return w.result();
}

// Members are read independently of each other. endedAt is not compared with startedAt, nor
// duration with the time between them, so code that needs these to agree has to check for itself.
std::optional<FocusSession> FocusSession::fromJson(const QJsonObject& object, QString* error)
{
    JsonReader r(object);
    // Designated initialisers must follow the declaration order in the header, and they are
    // evaluated in that order. A member left out here would still compile and silently take its
    // default, with no error reported.
    FocusSession s{
        .id = r.text(QStringLiteral("id")),
        .startedAt = r.moment(QStringLiteral("startedAt")),
        .endedAt = r.optionalMoment(QStringLiteral("endedAt")),
        .duration = r.integer(QStringLiteral("duration")),
        .completed = r.boolean(QStringLiteral("completed")),
        .mode = r.enumeration<TimerMode>(QStringLiteral("mode")),
        .notes = r.optionalText(QStringLiteral("notes")),
    };
    // The move spares copying the strings; s is not used afterwards.
    return finish(r, std::move(s), error);
}

// Five keys are present in every map and two depend on the session: a running one without notes
// gives five entries, a finished one with notes seven.
QVariantMap FocusSession::toVariantMap() const
{
    QVariantMap map{
        {QStringLiteral("id"), id},
        {QStringLiteral("startedAt"), startedAt},
        {QStringLiteral("duration"), duration},
        {QStringLiteral("completed"), completed},
        {QStringLiteral("mode"), storedName(mode)},
    };
    // Added after the initialiser list because a braced list cannot leave an entry out on a
    // condition.
    putOptional(map, QStringLiteral("endedAt"), endedAt);
    putOptional(map, QStringLiteral("notes"), notes);
    return map;
}

// --- StatsSummary ---

std::optional<QJsonObject> StatsSummary::toJson() const
{
    JsonWriter w;
    w.integer(QStringLiteral("totalSessions"), totalSessions);
    w.integer(QStringLiteral("totalFocusTime"), totalFocusTime);
    w.integer(QStringLiteral("completedSessions"), completedSessions);
    // The only member here that can be NaN or infinite. If it is, for instance after dividing zero
    // by zero, the whole summary has no JSON, not just this key.
    w.floating(QStringLiteral("completionRate"), completionRate);
    w.integer(QStringLiteral("averageSessionLength"), averageSessionLength);
    w.integer(QStringLiteral("currentStreak"), currentStreak);
    w.integer(QStringLiteral("bestStreak"), bestStreak);
    w.integer(QStringLiteral("totalTasksCompleted"), totalTasksCompleted);
    return w.result();
}

// The derived figures are taken as stored and not recomputed: with 4 sessions, 3 of them
// completed, and a stored completionRate of 50, the result says 50 and not 75.
std::optional<StatsSummary> StatsSummary::fromJson(const QJsonObject& object, QString* error)
{
    JsonReader r(object);
    StatsSummary s{
        .totalSessions = r.integer(QStringLiteral("totalSessions")),
        .totalFocusTime = r.integer(QStringLiteral("totalFocusTime")),
        .completedSessions = r.integer(QStringLiteral("completedSessions")),
        .completionRate = r.floating(QStringLiteral("completionRate")),
        .averageSessionLength = r.integer(QStringLiteral("averageSessionLength")),
        .currentStreak = r.integer(QStringLiteral("currentStreak")),
        .bestStreak = r.integer(QStringLiteral("bestStreak")),
        .totalTasksCompleted = r.integer(QStringLiteral("totalTasksCompleted")),
    };
    // Passed by copy, as the record holds nothing but numbers and a move would gain nothing.
    return finish(r, s, error);
}

// No member is optional, so all eight keys are present in every map. Values keep the units of the
// members, so a rate of 75 percent is 75.0 and not 0.75.
QVariantMap StatsSummary::toVariantMap() const
{
    return {
        {QStringLiteral("totalSessions"), totalSessions},
        {QStringLiteral("totalFocusTime"), totalFocusTime},
        {QStringLiteral("completedSessions"), completedSessions},
        {QStringLiteral("completionRate"), completionRate},
        {QStringLiteral("averageSessionLength"), averageSessionLength},
        {QStringLiteral("currentStreak"), currentStreak},
        {QStringLiteral("bestStreak"), bestStreak},
        {QStringLiteral("totalTasksCompleted"), totalTasksCompleted},
    };
}

// --- ChartData ---

std::optional<QJsonObject> ChartData::toJson() const
{
    JsonWriter w;
    w.uuid(QStringLiteral("id"), id);
    // The label is stored beside the date and not derived from it, so code that changes one must
    // change the other.
    w.text(QStringLiteral("day"), day);
    w.integer(QStringLiteral("focusMinutes"), focusMinutes);
    w.integer(QStringLiteral("sessions"), sessions);
    w.moment(QStringLiteral("date"), date);
    return w.result();
}

// Naming id in the initialiser replaces the member's default, so no new UUID is generated and the
// bucket keeps its identity across a round trip, unlike a NotificationBanner.
std::optional<ChartData> ChartData::fromJson(const QJsonObject& object, QString* error)
{
    JsonReader r(object);
    ChartData c{
        .id = r.uuid(QStringLiteral("id")),
        .day = r.text(QStringLiteral("day")),
        .focusMinutes = r.integer(QStringLiteral("focusMinutes")),
        .sessions = r.integer(QStringLiteral("sessions")),
        .date = r.moment(QStringLiteral("date")),
    };
    return finish(r, std::move(c), error);
}

QVariantMap ChartData::toVariantMap() const
{
    return {
        {QStringLiteral("id"), uuidString(id)},
        {QStringLiteral("day"), day},
        {QStringLiteral("focusMinutes"), focusMinutes},
        {QStringLiteral("sessions"), sessions},
        {QStringLiteral("date"), date},
    };
}

// --- Achievement ---

std::optional<QJsonObject> Achievement::toJson() const
{
    JsonWriter w;
    w.uuid(QStringLiteral("id"), id);
    w.text(QStringLiteral("title"), title);
    w.text(QStringLiteral("description"), description);
    w.text(QStringLiteral("icon"), icon);
    w.enumeration(QStringLiteral("type"), type);
    // Progress and target are both floating, and either one being non-finite leaves the
    // achievement without JSON.
    w.floating(QStringLiteral("progress"), progress);
    w.floating(QStringLiteral("target"), target);
    w.boolean(QStringLiteral("unlocked"), unlocked);
    w.optionalMoment(QStringLiteral("unlockedDate"), unlockedDate);
    return w.result();
}

// Whether it is unlocked is read, not worked out: progress 10 of target 10 with unlocked false
// stays locked, and unlockedDate is not checked against the flag either.
std::optional<Achievement> Achievement::fromJson(const QJsonObject& object, QString* error)
{
    JsonReader r(object);
    Achievement a{
        .id = r.uuid(QStringLiteral("id")),
        .title = r.text(QStringLiteral("title")),
        .description = r.text(QStringLiteral("description")),
        .icon = r.text(QStringLiteral("icon")),
        .type = r.enumeration<AchievementType>(QStringLiteral("type")),
        .progress = r.floating(QStringLiteral("progress")),
        .target = r.floating(QStringLiteral("target")),
        .unlocked = r.boolean(QStringLiteral("unlocked")),
        .unlockedDate = r.optionalMoment(QStringLiteral("unlockedDate")),
    };
    return finish(r, std::move(a), error);
}

// Backs the achievementId property. toVariantMap() uses the same conversion under the key "id", so
// texts taken from the two can be compared directly.
QString Achievement::idText() const
{
    return uuidString(id);
}

QVariantMap Achievement::toVariantMap() const
{
    QVariantMap map{
        {QStringLiteral("id"), uuidString(id)},
        {QStringLiteral("title"), title},
        {QStringLiteral("description"), description},
        {QStringLiteral("icon"), icon},
        {QStringLiteral("type"), storedName(type)},
        {QStringLiteral("progress"), progress},
        {QStringLiteral("target"), target},
        {QStringLiteral("unlocked"), unlocked},
    };
    // A locked achievement without a date has no such key here, whereas the gadget property of the
    // same name gives an invalid date. QML code moving from one form to the other has to change
    // its test.
    putOptional(map, QStringLiteral("unlockedDate"), unlockedDate);
    return map;
}

// --- NotificationBanner ---

NotificationBanner NotificationBanner::make(NotificationBannerType type, QString title, QString message,
                                            QDateTime timestamp, bool isRead, std::optional<QString> actionText,
                                            std::optional<QString> actionIdentifier)
{
    // Two calls with equal arguments give banners with different ids. The texts, the timestamp and
    // the action parts are taken by value and moved in, so temporaries are not copied.
    return NotificationBanner{
        .id = QUuid::createUuid(),
        .type = type,
        .title = std::move(title),
        .message = std::move(message),
        .timestamp = std::move(timestamp),
        .isRead = isRead,
        .actionText = std::move(actionText),
        .actionIdentifier = std::move(actionIdentifier),
    };
}

std::optional<QJsonObject> NotificationBanner::toJson() const
{
    JsonWriter w;
    w.uuid(QStringLiteral("id"), id);
    w.enumeration(QStringLiteral("type"), type);
    w.text(QStringLiteral("title"), title);
    w.text(QStringLiteral("message"), message);
    // A default-constructed banner has an invalid timestamp and cannot be written until one is
    // set.
    w.moment(QStringLiteral("timestamp"), timestamp);
    w.boolean(QStringLiteral("isRead"), isRead);
    w.optionalText(QStringLiteral("actionText"), actionText);
    w.optionalText(QStringLiteral("actionIdentifier"), actionIdentifier);
    return w.result();
}

// An object without an "id" key is accepted, as the key is never looked at. An id text kept from
// before the round trip does not match the banner returned here. The two action parts are read
// separately, so one may be present without the other, and hasAction() is then false.
std::optional<NotificationBanner> NotificationBanner::fromJson(const QJsonObject& object, QString* error)
{
    JsonReader r(object);
    // "id" is deliberately not read: a banner read back is a new banner.
    NotificationBanner b{
        .id = QUuid::createUuid(),
        .type = r.enumeration<NotificationBannerType>(QStringLiteral("type")),
        .title = r.text(QStringLiteral("title")),
        .message = r.text(QStringLiteral("message")),
        .timestamp = r.moment(QStringLiteral("timestamp")),
        .isRead = r.boolean(QStringLiteral("isRead")),
        .actionText = r.optionalText(QStringLiteral("actionText")),
        .actionIdentifier = r.optionalText(QStringLiteral("actionIdentifier")),
    };
    return finish(r, std::move(b), error);
}

// Backs the id property and matches the "id" entry of toVariantMap().
QString NotificationBanner::idText() const
{
    return uuidString(id);
}

QVariantMap NotificationBanner::toVariantMap() const
{
    QVariantMap map{
        {QStringLiteral("id"), uuidString(id)},
        {QStringLiteral("type"), storedName(type)},
        {QStringLiteral("title"), title},
        {QStringLiteral("message"), message},
        {QStringLiteral("timestamp"), timestamp},
        {QStringLiteral("isRead"), isRead},
    };
    // hasAction is not put in the map, so a reader of the map must find both keys before offering
    // the action.
    putOptional(map, QStringLiteral("actionText"), actionText);
    putOptional(map, QStringLiteral("actionIdentifier"), actionIdentifier);
    return map;
}

// --- AppSettings ---

// One list of the boolean members keeps the writer, the reader and the map in step.
#define VORELA_APP_SETTINGS_FLAGS(X)                                                                                   \
    X(autoStartTimer)                                                                                                  \
    X(soundEnabled)                                                                                                    \
    X(notificationsEnabled)                                                                                            \
    X(showNotifications)                                                                                               \
    X(disableAnimations)                                                                                               \
    X(clearMode)                                                                                                       \
    X(showShareButton)                                                                                                 \
    X(use24HourFormat)                                                                                                 \
    X(showGreetings)                                                                                                   \
    X(showDynamicGreetings)                                                                                            \
    X(showQuotes)                                                                                                      \
    X(enablePersonalizedQuotes)                                                                                        \
    X(showStreak)                                                                                                      \
    X(showAchievements)                                                                                                \
    X(showTotalTime)                                                                                                   \
    X(showCompletionRate)                                                                                              \
    X(showAverageSessionLength)                                                                                        \
    X(enableNotificationsForAchievements)                                                                              \
    X(showTimerInMenuBar)                                                                                              \
    X(showNotificationsInMenuBar)                                                                                      \
    X(preventScreenSleep)                                                                                              \
    X(showTimeInTitle)                                                                                                 \
    X(minimizeToTray)                                                                                                  \
    X(enableInAppBanners)                                                                                              \
    X(enableMilestoneNotifications)                                                                                    \
    X(enableAchievementCelebrations)                                                                                   \
    X(enableStreakReminders)                                                                                           \
    X(enableEncouragementMessages)

// The member initialiser in the header calls this, so every default-constructed AppSettings
// already holds three categories. fromJson() has to allow for that.
QList<QuoteCategory> AppSettings::defaultQuoteCategories()
{
    return {QuoteCategory::motivation, QuoteCategory::focus, QuoteCategory::productivity};
}

std::optional<QJsonObject> AppSettings::toJson() const
{
    JsonWriter w;
    // The nested result is handed over still as an optional, so the writer deals with a
    // configuration that has no value.
    w.object(QStringLiteral("sessionConfiguration"), sessionConfiguration.toJson());
    w.integer(QStringLiteral("soundVolume"), soundVolume);
    w.enumeration(QStringLiteral("selectedSound"), selectedSound);
    w.enumeration(QStringLiteral("theme"), theme);
    QJsonArray categories;
    // The vorela:: qualifier is needed: inside this member function a plain toJson would find
    // AppSettings::toJson and hide the namespace's function for enumerations.
    for (QuoteCategory c : selectedQuoteCategories)
        categories.append(vorela::toJson(c));
    w.array(QStringLiteral("selectedQuoteCategories"), categories);
    w.integer(QStringLiteral("quoteRefreshInterval"), quoteRefreshInterval);
    w.enumeration(QStringLiteral("displayPeriod"), displayPeriod);
    w.enumeration(QStringLiteral("visualizationType"), visualizationType);
// The member's name becomes its key: X(showQuotes) expands to
// w.boolean(QStringLiteral("showQuotes"), showQuotes). Renaming a flag therefore changes the JSON,
// and objects written under the old name no longer read. A new bool member missing from the list
// compiles, but is not written, read or mapped.
#define X(name) w.boolean(QStringLiteral(#name), name);
    VORELA_APP_SETTINGS_FLAGS(X)
#undef X
    return w.result();
}

// Starts from a default record and assigns step by step, because the nested object and the list
// need checks of their own. Every member is assigned below, so no default survives into a
// successful result; a new member without a read line would keep its default unnoticed.
std::optional<AppSettings> AppSettings::fromJson(const QJsonObject& object, QString* error)
{
    JsonReader r(object);
    AppSettings s;

    const QJsonObject configuration = r.object(QStringLiteral("sessionConfiguration"));
    // Without this test the nested reader would run on an object that was not read successfully,
    // and its complaint would not be the real cause.
    if (r.ok()) {
        QString why;
        // The nested message goes into a local and is then reported under the outer key, so r
        // stays the single place that decides success and supplies the caller's error.
        if (auto c = SessionConfiguration::fromJson(configuration, &why))
            s.sessionConfiguration = *c;
        else
            r.fail(QStringLiteral("sessionConfiguration"), why);
    }
    s.soundVolume = r.integer(QStringLiteral("soundVolume"));
    s.selectedSound = r.enumeration<SoundOption>(QStringLiteral("selectedSound"));
    s.theme = r.enumeration<AppTheme>(QStringLiteral("theme"));
    const QJsonArray categories = r.array(QStringLiteral("selectedQuoteCategories"));
    // False after any earlier failure, not just one in this array. Skipping the list then costs
    // nothing, as finish() drops the record anyway.
    if (r.ok()) {
        // Removes the three defaults. Otherwise a stored list of just focus would come back as
        // motivation, focus, productivity, focus.
        s.selectedQuoteCategories.clear();
        for (const QJsonValue& value : categories) {
            const std::optional<QuoteCategory> c = enumFromJson<QuoteCategory>(value);
            // One unknown entry rejects the whole settings record. storedChoices(), which reads
            // preferences, drops such names instead.
            if (!c) {
                r.fail(QStringLiteral("selectedQuoteCategories"), QStringLiteral("not a quote category"));
                break;
            }
            s.selectedQuoteCategories.append(*c);
        }
    }
    s.quoteRefreshInterval = r.integer(QStringLiteral("quoteRefreshInterval"));
    s.displayPeriod = r.enumeration<StatsPeriod>(QStringLiteral("displayPeriod"));
    s.visualizationType = r.enumeration<VisualizationType>(QStringLiteral("visualizationType"));
// Same list, now as assignments: X(showQuotes) becomes s.showQuotes =
// r.boolean(QStringLiteral("showQuotes")).
#define X(name) s.name = r.boolean(QStringLiteral(#name));
    VORELA_APP_SETTINGS_FLAGS(X)
#undef X
    return finish(r, std::move(s), error);
}

// Nothing is optional here: eight entries from the list below and 28 flags give 36 keys in every
// map. The configuration is a nested map and the categories are a list of names.
QVariantMap AppSettings::toVariantMap() const
{
    QVariantMap map{
        {QStringLiteral("sessionConfiguration"), sessionConfiguration.toVariantMap()},
        {QStringLiteral("soundVolume"), soundVolume},
        {QStringLiteral("selectedSound"), storedName(selectedSound)},
        {QStringLiteral("theme"), storedName(theme)},
        {QStringLiteral("selectedQuoteCategories"), storedNames(selectedQuoteCategories)},
        {QStringLiteral("quoteRefreshInterval"), quoteRefreshInterval},
        {QStringLiteral("displayPeriod"), storedName(displayPeriod)},
        {QStringLiteral("visualizationType"), storedName(visualizationType)},
    };
// The third meaning of X. Each use undefines it afterwards, so the next can define it anew.
#define X(name) map.insert(QStringLiteral(#name), name);
    VORELA_APP_SETTINGS_FLAGS(X)
#undef X
    return map;
}

#undef VORELA_APP_SETTINGS_FLAGS

} // namespace vorela
