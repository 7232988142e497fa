#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/Scheduler.h"

#include <functional>
#include <optional>
#include <vector>

namespace vorela {

// Whether the program may show desktop notifications. Nothing ever asks the user: a
// notification server that answers means yes, none means no.
enum class NotificationAuthorizationStatus { notDetermined, denied, authorized, provisional };

QString toString(NotificationAuthorizationStatus status); // "notDetermined", ...

// One desktop notification, shown once `delay` seconds after it was added.
struct NotificationRequest {
    QString identifier; // the caller's; also sent to the server as a hint
    QString title;
    QString body;
    QString categoryIdentifier;
    bool defaultSound = true;
    double delay = 0; // seconds
};

// The desktop's notification centre. Main thread only. Every answer arrives later, on the main
// thread, never inside the call that asked; an answer for a context object that is gone is dropped.
class SystemNotifier {
public:
    using StatusHandler = std::function<void(NotificationAuthorizationStatus)>;
    // No value on success, else a description of the failure.
    using AddHandler = std::function<void(const std::optional<QString>& error)>;

    virtual ~SystemNotifier() = default;

    virtual void authorizationStatus(QObject* context, StatusHandler handler) = 0;
    // The handler runs once the request has reached the server (or failed to); a request
    // withdrawn while it waits for its delay gets no answer.
    virtual void add(const NotificationRequest& request, QObject* context, AddHandler handler) = 0;
    // Withdraws the requests still waiting for their delay.
    virtual void removeAllPendingRequests() = 0;
    // Closes the notifications this process has shown.
    virtual void removeAllDeliveredNotifications() = 0;

    // The process-wide instance: the session bus's notification server unless a test installed another.
    static SystemNotifier& current();
    static void setCurrent(SystemNotifier* notifier); // nullptr restores the D-Bus one
};

// The freedesktop notification server (org.freedesktop.Notifications) over D-Bus. Every call is
// asynchronous with a timeout, so a server that hangs never stalls the caller.
class DBusSystemNotifier final : public QObject, public SystemNotifier {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 2000;

    // The session bus, reached by `connect` on a background queue: reaching it waits on the bus
    // daemon (or, with none, on its autolaunch), which a start-up should not. Requests made
    // meanwhile wait for the connection.
    explicit DBusSystemNotifier(std::function<QDBusConnection()> connect = &QDBusConnection::sessionBus,
                                QObject* parent = nullptr);
    explicit DBusSystemNotifier(QDBusConnection connection, QObject* parent = nullptr);
    ~DBusSystemNotifier() override;

    void authorizationStatus(QObject* context, StatusHandler handler) override;
    void add(const NotificationRequest& request, QObject* context, AddHandler handler) override;
    void removeAllPendingRequests() override;
    void removeAllDeliveredNotifications() override;

    QList<uint> deliveredIds() const { return m_delivered; }
    int pendingCount() const { return int(m_pending.size()); }

private:
    void send(quint64 key);
    QDBusMessage call(const QString& method) const;
    // Runs `work` now when the connection is there, else once it is.
    void whenConnected(std::function<void()> work);

    std::optional<QDBusConnection> m_connection;
    std::vector<std::function<void()>> m_waiting;
    struct Pending {
        NotificationRequest request;
        QPointer<QObject> context;
        bool hasContext = false;
        AddHandler handler;
        ScheduledTask timer;
    };
    QHash<quint64, Pending> m_pending;
    quint64 m_nextKey = 0;
    QList<uint> m_delivered;
};

// A notification centre for tests: it answers with the status it is given and records what it
// is asked, answering through Scheduler::current().
class FakeSystemNotifier final : public QObject, public SystemNotifier {
    Q_OBJECT
public:
    explicit FakeSystemNotifier(NotificationAuthorizationStatus status = NotificationAuthorizationStatus::authorized,
                                QObject* parent = nullptr);

    void authorizationStatus(QObject* context, StatusHandler handler) override;
    void add(const NotificationRequest& request, QObject* context, AddHandler handler) override;
    void removeAllPendingRequests() override;
    void removeAllDeliveredNotifications() override;

    void setStatus(NotificationAuthorizationStatus status) { m_status = status; }
    // Makes every later add() fail with this description (no value: succeed).
    void setAddError(std::optional<QString> error) { m_addError = std::move(error); }

    QList<NotificationRequest> added() const { return m_added; }
    int statusQueries() const { return m_statusQueries; }
    int removePendingCalls() const { return m_removePending; }
    int removeDeliveredCalls() const { return m_removeDelivered; }

private:
    NotificationAuthorizationStatus m_status;
    std::optional<QString> m_addError;
    QList<NotificationRequest> m_added;
    int m_statusQueries = 0;
    int m_removePending = 0;
    int m_removeDelivered = 0;
};

class ScopedSystemNotifier {
public:
    explicit ScopedSystemNotifier(SystemNotifier& notifier) { SystemNotifier::setCurrent(&notifier); }
    ~ScopedSystemNotifier() { SystemNotifier::setCurrent(nullptr); }
    ScopedSystemNotifier(const ScopedSystemNotifier&) = delete;
    ScopedSystemNotifier& operator=(const ScopedSystemNotifier&) = delete;
};

} // namespace vorela
