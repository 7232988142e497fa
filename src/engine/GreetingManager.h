/*
 * Declares the object that keeps one greeting text current for the views. The text is derived from
 * the user name, the local hour and a random draw, and is replaced as a whole, with
 * currentGreetingChanged telling of it. A private timer drives the updates from construction to
 * destruction, so an owner has nothing to start or stop.
 */
#pragma once

#include "platform/Scheduler.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vorela {

// The time-of-day greeting ("Good morning, Ana"), refreshed at every whole minute.
class GreetingManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("GreetingManager is created by the application")
    Q_PROPERTY(QString currentGreeting READ currentGreeting NOTIFY currentGreetingChanged)
    // QML sees no name as the empty text.
    Q_PROPERTY(QString userName READ userNameText WRITE setUserNameText NOTIFY userNameChanged)

public:
    // Picks a position in 0..count-1; tests install a fixed sequence.
    using RandomIndex = std::function<qsizetype(qsizetype count)>;

    static const QStringList& morningGreetings();
    static const QStringList& afternoonGreetings();
    static const QStringList& eveningGreetings();

    explicit GreetingManager(std::optional<QString> userName = std::nullopt, QObject* parent = nullptr);
    GreetingManager(std::optional<QString> userName, RandomIndex random, QObject* parent = nullptr);
    ~GreetingManager() override;

    QString currentGreeting() const { return m_currentGreeting; }
    std::optional<QString> userName() const { return m_userName; }
    void setUserName(std::optional<QString> name);

    QString userNameText() const { return m_userName.value_or(QString()); }
    void setUserNameText(const QString& name);

    // Call with true to get a new phrase at once, for instance after a change of name.
    Q_INVOKABLE void updateGreeting(bool force);

signals:
    void currentGreetingChanged();
    void userNameChanged();

private:
    void scheduleNextUpdate();
    QString greeting(const QString& period) const;
    QString displayName() const;
    QString currentPeriodKey() const;
    void setCurrentGreeting(const QString& greeting);
    void armNextMinute();

    QString m_currentGreeting;
    // No value means no name; setUserNameText turns the empty text into that.
    std::optional<QString> m_userName;
    ScheduledTask m_timer;
    // The period of the last drawn greeting, without a value before the first one, so it then
    // equals no key.
    std::optional<QString> m_lastPeriodKey;
    // Not empty once constructed.
    RandomIndex m_random;
};

} // namespace vorela
