#pragma once

#include "Fixture.h"
#include "model/Records.h"
#include "platform/Format.h"
#include "storage/DatabaseManager.h"

#include <QUuid>

namespace vorela::testing {

// The fixture plus a real database in the temporary home.
class DatabaseFixture : public Fixture {
protected:
    explicit DatabaseFixture(const QDateTime& now = defaultNow(), const QTimeZone& zone = defaultZone())
        : Fixture(now, zone)
        , database(databasePath())
    {
    }

    QString databasePath() const { return env.file(QStringLiteral("vorela_timer.sqlite")); }

    // Stores one session directly, as an earlier run would have.
    FocusSession storeSession(const QDateTime& start, qint64 duration = 1500, bool completed = true,
                              TimerMode mode = TimerMode::focus)
    {
        FocusSession session;
        session.id = uuidString(QUuid::createUuid());
        session.startedAt = start;
        session.endedAt = start.addSecs(duration);
        session.duration = duration;
        session.completed = completed;
        session.mode = mode;
        EXPECT_TRUE(database.saveSession(session));
        return session;
    }

    // A local time on a day relative to the fake clock's today.
    QDateTime localTime(int daysFromToday, int hour, int minute = 0) const
    {
        return QDateTime(clock.today().addDays(daysFromToday), QTime(hour, minute), clock.timeZone());
    }

    void execute(const QString& sql)
    {
        database.connection().performSync([&] { database.connection().execute(sql); });
    }

    DatabaseManager database;
};

} // namespace vorela::testing
