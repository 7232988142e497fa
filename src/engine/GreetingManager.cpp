/*
 * Picks a greeting for the hour, adds the user's name, and publishes the text through a signal.
 * updateGreeting is the one way to a new text: it reads the stored switches, names the period of
 * the day, and lets greeting draw a phrase. Construction calls it once with force, then starts a
 * chain of minute wake-ups in which each one updates and arms its successor. The text, the last
 * period and the random source are shared by these steps, so the source has to be set before the
 * first update.
 */
#include "GreetingManager.h"

#include "model/StoredPreference.h"
#include "platform/Clock.h"

#include <QRandomGenerator>


namespace vorela {

namespace {

// The count must be above zero, since the result lies in 0..count-1. The cast selects the 64-bit
// form of bounded: the six phrases of a table give 0 to 5.
qsizetype uniformIndex(qsizetype count)
{
    return static_cast<qsizetype>(QRandomGenerator::global()->bounded(static_cast<quint64>(count)));
}

} // namespace

const QStringList& GreetingManager::morningGreetings()
{
    static const QStringList list{
        QStringLiteral("Good morning"),
        QStringLiteral("Rise and shine"),
        QStringLiteral("Ready to conquer today"),
        QStringLiteral("Fresh start awaits"),
        QStringLiteral("Let's make magic happen"),
        QStringLiteral("Time to shine bright"),
    };
    return list;
}

const QStringList& GreetingManager::afternoonGreetings()
{
    static const QStringList list{
        QStringLiteral("Good afternoon"),
        QStringLiteral("Hope you're crushing it"),
        QStringLiteral("Making waves today"),
        QStringLiteral("Afternoon energy boost"),
        QStringLiteral("Keep the momentum going"),
        QStringLiteral("You're on fire today"),
    };
    return list;
}

const QStringList& GreetingManager::eveningGreetings()
{
    static const QStringList list{
        QStringLiteral("Good evening"),
        QStringLiteral("Time to unwind beautifully"),
        QStringLiteral("You've earned this moment"),
        QStringLiteral("Embrace the calm"),
        QStringLiteral("Well done today, truly"),
        QStringLiteral("Peace and reflection time"),
    };
    return list;
}

GreetingManager::GreetingManager(std::optional<QString> userName, QObject* parent)
    : GreetingManager(std::move(userName), RandomIndex(uniformIndex), parent)
{
}

// An empty function gives way to uniformIndex, because calling an empty std::function throws, and
// updateGreeting already draws in this constructor.
GreetingManager::GreetingManager(std::optional<QString> userName, RandomIndex random, QObject* parent)
    : QObject(parent)
    , m_userName(std::move(userName))
    , m_random(random ? std::move(random) : RandomIndex(uniformIndex))
{
    updateGreeting(true);
    scheduleNextUpdate();
}

GreetingManager::~GreetingManager()
{
    m_timer.cancel();
}

// The shown text keeps the old name until updateGreeting next builds one.
void GreetingManager::setUserName(std::optional<QString> name)
{
    m_userName = std::move(name);
    emit userNameChanged();
}

void GreetingManager::setUserNameText(const QString& name)
{
    setUserName(name.isEmpty() ? std::nullopt : std::optional<QString>(name));
}

void GreetingManager::scheduleNextUpdate()
{
    m_timer.cancel();
    armNextMinute();
}

// One wake-up at a time, armed afresh from the clock at each whole minute.
void GreetingManager::armNextMinute()
{
    m_timer = Scheduler::current().postAfter(secondsToNextMinute(Clock::current()), this, [this] {
        updateGreeting(false);
        // Armed even when updateGreeting left the text alone, so the chain goes on while greetings
        // are off and notices when they are switched on.
        armNextMinute();
    });
}

// With showDynamicGreetings on, each call draws again. With it off, an unforced call keeps the
// text for the whole period: a phrase from 11:58 survives 11:59 and is replaced at 12:00. Force
// has no power over showGreetings.
void GreetingManager::updateGreeting(bool force)
{
    const bool showGreetings = storedFlag(QStringLiteral("showGreetings"), true);
    const bool dynamic = storedFlag(QStringLiteral("showDynamicGreetings"), true);
    if (!showGreetings) {
        // Emptying the text also makes the first update after switching greetings back on draw
        // anew, as the test below wants a text that is not empty.
        if (!m_currentGreeting.isEmpty())
            setCurrentGreeting(QString());
        return;
    }
    const QString period = currentPeriodKey();
    if (!dynamic && !force && m_lastPeriodKey == period && !m_currentGreeting.isEmpty())
        return;
    setCurrentGreeting(greeting(period));
    m_lastPeriodKey = period;
}

// Any key other than the first two takes the evening table. In the morning, a draw of 0 with the
// name " Ana " gives "Good morning, Ana".
QString GreetingManager::greeting(const QString& period) const
{
    const QStringList& table = period == QLatin1String("morning")     ? morningGreetings()
                               : period == QLatin1String("afternoon") ? afternoonGreetings()
                                                                      : eveningGreetings();
    QString text = table.at(m_random(table.size()));
    const QString name = displayName();
    if (!name.isEmpty())
        text += QStringLiteral(", ") + name;
    return text;
}

// A name of blanks trims to nothing, so greeting adds no dangling comma.
QString GreetingManager::displayName() const
{
    return m_userName ? m_userName->trimmed() : QString();
}

// Local hours 0 to 11 are morning, 12 to 16 afternoon, 17 to 23 evening; 00:30 is thus morning.
QString GreetingManager::currentPeriodKey() const
{
    const Clock& clock = Clock::current();
    const int hour = clock.toLocal(clock.now()).time().hour();
    if (hour < 12)
        return QStringLiteral("morning");
    if (hour < 17)
        return QStringLiteral("afternoon");
    return QStringLiteral("evening");
}

void GreetingManager::setCurrentGreeting(const QString& greeting)
{
    m_currentGreeting = greeting;
    emit currentGreetingChanged();
}

} // namespace vorela
