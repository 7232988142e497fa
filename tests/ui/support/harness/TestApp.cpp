/*
 * Builds the application's real objects on a world of fakes and lets QML test cases drive and
 * inspect them. build() opens the database, creates and wires the objects on it, lets the first
 * work finish and only then announces them. tearDownObjects() undoes this in reverse, so every
 * swap of objects passes through the same two steps. The world holds what outlives such a swap:
 * clock, defaults, log and the record the fake audio players write to. Calls that read or change
 * state go straight to that world, or to the live objects where a manager has to react.
 */
#include "TestApp.h"

#include "FakeAudioPlayer.h"
#include "FakeWorld.h"
#include "app/VorelaTimerApp.h"
#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/HostWindow.h"
#include "platform/SystemNotifier.h"
#include "storage/DatabaseError.h"
#include "storage/DatabaseManager.h"

#include <QQuickWindow>

namespace vorela::testing {

namespace {

// Maps a loaded file back to its sound by the end of its path. The slash is part of the match, so
// a sound named "bell" is found in "/tmp/bell.mp3" but not in "/tmp/doorbell.mp3".
std::optional<SoundOption> soundOfFile(const QString& path)
{
    for (SoundOption sound : allCases<SoundOption>()) {
        if (path.endsWith(QLatin1Char('/') + fileName(sound) + QStringLiteral(".mp3")))
            return sound;
    }
    // A play of some other file therefore leaves no entry in the record.
    return std::nullopt;
}

// What the fake players were asked to do. Shared with the players, which a view may keep a
// little longer than the world they were made in.
struct AudioRecord {
    // Each sound with the volume its player had at the moment of the play, so later volume changes
    // do not alter an entry.
    QList<std::pair<SoundOption, float>> plays;
    int stops = 0;
};

// The factory and both callbacks of each player hold the record by shared pointer, so a player
// that outlives the world still writes to valid memory. Every factory made from one record feeds
// the same list and counter.
AudioPlayerFactory recordingPlayers(const std::shared_ptr<AudioRecord>& record)
{
    return [record] {
        auto player = std::make_unique<FakeAudioPlayer>();
        player->onPlay = [record](FakeAudioPlayer& played) {
            if (const std::optional<SoundOption> sound = soundOfFile(played.loadedPath))
                record->plays.append({*sound, played.volume()});
        };
        player->onStop = [record](FakeAudioPlayer&) { ++record->stops; };
        return std::unique_ptr<AudioPlayer>(std::move(player));
    };
}

} // namespace

// Member order matters. Each fake stands before the scoped object that refers to it, and `audio`
// before the factory built from it. Destruction runs backwards, so each scoped object goes while
// its fake is still alive.
struct TestAppWorld {
    TestAppWorld() { world.env.setTimeZone("Europe/Berlin"); }

    FakeWorld world;
    FakeSystemNotifier notifier{NotificationAuthorizationStatus::authorized};
    ScopedSystemNotifier scopedNotifier{notifier};
    CountingBeeper beeper;
    ScopedBeeper scopedBeeper{beeper};
    FakeScreenInfo screens{QRect(0, 0, 1920, 1055)};
    ScopedScreenInfo scopedScreens{screens};
    // Empty until build() and again after tearDownObjects(), so that a rebuild can close and
    // reopen the file while the rest of the world stays.
    std::unique_ptr<DatabaseManager> database;
    std::shared_ptr<AudioRecord> audio = std::make_shared<AudioRecord>();
    // The application's audio service and any a view makes for itself play the same fakes.
    ScopedDefaultAudioPlayerFactory scopedPlayers{recordingPlayers(audio)};
};

namespace {

// The variant takes the type of the alternative held, so a stored integer comes back as an integer
// and not as a text or a double.
QVariant toVariant(const UserDefaults::Value& value)
{
    return std::visit([](const auto& v) { return QVariant::fromValue(v); }, value);
}

} // namespace

// Builds at once, so the managers are there even for bindings evaluated before the first reset().
TestApp::TestApp(QObject* parent)
    : QObject(parent)
{
    reset();
}

TestApp::~TestApp()
{
    tearDownObjects();
}

WindowManager* TestApp::windowManager() const { return m_app ? &m_app->windowManager() : nullptr; }
AppNavigationManager* TestApp::navigationManager() const { return m_app ? &m_app->navigationManager() : nullptr; }
StatsManager* TestApp::statsManager() const { return m_app ? &m_app->statsManager() : nullptr; }
TimerManager* TestApp::timerManager() const { return m_app ? &m_app->timerManager() : nullptr; }
AppModeManager* TestApp::appModeManager() const { return m_app ? &m_app->appModeManager() : nullptr; }
QuotesManager* TestApp::quotesManager() const { return m_app ? &m_app->quotesManager() : nullptr; }
GreetingManager* TestApp::greetingManager() const { return m_app ? &m_app->greetingManager() : nullptr; }
AudioService* TestApp::audioService() const { return m_app ? &m_app->audioService() : nullptr; }
NotificationService* TestApp::notificationService() const { return m_app ? &m_app->notificationService() : nullptr; }

void TestApp::reset()
{
    tearDownObjects();
    // The old world has to be gone first. Assigning over it would construct the new one while the
    // old still stood, and two sets of scoped fakes would overlap.
    m_world.reset();
    m_world = std::make_unique<TestAppWorld>();
    build();
}

// Keeps m_world, so the recorded plays and stops carry on counting across the swap.
void TestApp::rebuild()
{
    tearDownObjects();
    build();
}

void TestApp::tearDownObjects()
{
    // The constructor's reset() comes here before any world exists.
    if (!m_world)
        return;
    // Bindings let go of the objects before they go.
    std::unique_ptr<VorelaTimerApp> app = std::move(m_app);
    // m_app is already empty here, so bindings that read the getters again get null, while the
    // local pointer keeps the objects alive until they have done so.
    if (app)
        emit objectsChanged();
    app.reset();
    // Work handed to the background by objects that are gone finds no one to report to; it
    // must run before the database it was given goes.
    m_world->world.settle();
    // Closed here so that build() never opens the file while an earlier manager still has it open.
    m_world->database.reset();
}

void TestApp::build()
{
    TestAppWorld& w = *m_world;
    w.database = std::make_unique<DatabaseManager>(w.world.env.file(QStringLiteral("vorela_timer.sqlite")));
    VorelaTimerApp::Options options;
    // A plain pointer: the world keeps ownership, so the application must be destroyed before the
    // database.
    options.database = w.database.get();
    options.audioPlayers = recordingPlayers(w.audio);
    m_app = std::make_unique<VorelaTimerApp>(std::move(options));
    m_app->createObjects();
    m_app->setupDependencies();
    // The permission answer and the first statistics load, as the first turns of the loop bring them.
    w.world.settle();
    // Sent last, so that bindings first see objects that are wired and settled.
    emit objectsChanged();
}

void TestApp::advance(double seconds)
{
    m_world->world.advance(seconds);
}

void TestApp::settle()
{
    m_world->world.settle();
}

QDateTime TestApp::now() const
{
    return m_world->world.clock.now();
}

void TestApp::setNow(const QVariant& moment)
{
    QDateTime instant;
    if (moment.metaType() == QMetaType::fromType<QString>()) {
        const QString text = moment.toString();
        instant = QDateTime::fromString(text, Qt::ISODateWithMs);
        // The same date and time are put in the clock's zone, not converted to it.
        // "2026-03-10T10:00:00" becomes 09:00 UTC, while "2026-03-10T10:00:00+02:00" carries its
        // own offset, skips this step and becomes 08:00 UTC.
        if (instant.isValid() && instant.timeSpec() == Qt::LocalTime)
            instant = QDateTime(instant.date(), instant.time(), m_world->world.clock.timeZone());
    } else {
        instant = moment.toDateTime();
    }
    // A text or value that gives no valid time leaves the clock where it was.
    if (instant.isValid())
        m_world->world.clock.setNow(instant.toUTC());
}

bool TestApp::hasStoredValue(const QString& key) const
{
    return m_world->world.defaults.contains(key);
}

QVariant TestApp::storedValue(const QString& key) const
{
    const std::optional<UserDefaults::Value> value = m_world->world.defaults.objectForKey(key);
    return value ? toVariant(*value) : QVariant();
}

// The variant's own type picks the setter: 3 arriving as an int is stored as an integer, 2.5 as a
// double.
void TestApp::setStoredValue(const QString& key, const QVariant& value)
{
    UserDefaults& defaults = m_world->world.defaults;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        defaults.setBool(key, value.toBool());
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        defaults.setInteger(key, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        defaults.setDouble(key, value.toDouble());
        return;
    case QMetaType::QString:
        defaults.setString(key, value.toString());
        return;
    // Items of a mixed list are turned into texts, so 1 and 2 are stored as "1" and "2".
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        defaults.setStringArray(key, value.toStringList());
        return;
    case QMetaType::QDateTime:
        defaults.setDate(key, value.toDateTime());
        return;
    case QMetaType::QByteArray:
        defaults.setData(key, value.toByteArray());
        return;
    // The store stays unchanged for a type not listed above.
    default:
        qWarning("TestApp.setStoredValue: no stored kind for a value of type %s", value.metaType().name());
    }
}

void TestApp::setStoredDouble(const QString& key, double value)
{
    m_world->world.defaults.setDouble(key, value);
}

void TestApp::removeStoredValue(const QString& key)
{
    m_world->world.defaults.removeObject(key);
}

// Needs the built objects, since it uses both the database and the statistics manager. Progress
// follows the flag: 1 of 1 when unlocked, 0 of 1 when locked.
void TestApp::storeAchievement(const QString& title, const QString& icon, bool unlocked)
{
    Achievement achievement;
    achievement.id = QUuid::createUuid();
    achievement.title = title;
    achievement.description = title;
    achievement.icon = icon;
    achievement.type = AchievementType::sessionsCompleted;
    achievement.target = 1;
    achievement.progress = unlocked ? 1 : 0;
    achievement.unlocked = unlocked;
    // The date is fake time, so a setNow() beforehand chooses it; a locked achievement has none.
    if (unlocked)
        achievement.unlockedDate = m_world->world.clock.now();
    try {
        m_world->database->achievementRepository().save(achievement);
    } catch (const DatabaseError& error) {
        // After a failed save the manager's list is not read again and stays as it was.
        qWarning("TestApp.storeAchievement: %s", qPrintable(error.description()));
        return;
    }
    statsManager()->loadAchievements();
}

void TestApp::emptyAchievementList()
{
    if (m_app)
        m_app->statsManager().achievements()->setList({});
}

QStringList TestApp::logLines() const
{
    return m_world->world.log.lines();
}

void TestApp::clearLog()
{
    m_world->world.log.clear();
}

QVariantList TestApp::audioPlays() const
{
    QVariantList plays;
    // Widening the float shows its rounding: 0.5 stays exact, but 0.7 reads as about 0.69999999,
    // so compare volumes with a tolerance.
    for (const auto& [sound, volume] : m_world->audio->plays)
        plays.append(QVariantMap{{QStringLiteral("sound"), QVariant::fromValue(sound)},
                                 {QStringLiteral("volume"), double(volume)}});
    return plays;
}

int TestApp::audioStops() const
{
    return m_world->audio->stops;
}

QVariantList TestApp::systemNotifications() const
{
    QVariantList list;
    for (const NotificationRequest& request : m_world->notifier.added())
        list.append(QVariantMap{{QStringLiteral("title"), request.title},
                                {QStringLiteral("body"), request.body},
                                {QStringLiteral("category"), request.categoryIdentifier}});
    return list;
}

void TestApp::showBanner(NotificationBannerType type, const QString& title, const QString& message,
                         const QVariant& actionText, const QVariant& actionIdentifier)
{
    const auto optionalText = [](const QVariant& value) -> std::optional<QString> {
        // Both undefined and null from QML count as absent; an empty string is still a text and is
        // passed on.
        if (!value.isValid() || value.isNull())
            return std::nullopt;
        return value.toString();
    };
    notificationService()->showBanner(NotificationBanner::make(type, title, message, Clock::current().now(), false,
                                                               optionalText(actionText),
                                                               optionalText(actionIdentifier)));
}

void TestApp::setMovableByBackground(QObject* window, bool movable)
{
    // Without a host for the window the call does nothing.
    if (auto* host = QuickHostWindow::forWindow(qobject_cast<QQuickWindow*>(window)))
        host->setMovableByBackground(movable);
}

} // namespace vorela::testing
