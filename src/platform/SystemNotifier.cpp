/*
 * Sends desktop notifications over D-Bus and reports whether the server took each one. The
 * connection is made on a background queue; work that needs it earlier collects in m_waiting and
 * runs once it has arrived. A request goes from add(), which holds it in m_pending for its delay,
 * to send(), which takes it out, calls Notify and keeps the server's id in m_delivered for closing
 * later. The fake records requests and answers through the scheduler, without a bus.
 */
#include "SystemNotifier.h"

#include "BackgroundQueue.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <utility>

namespace vorela {

namespace {
// Null makes current() fall back to the D-Bus notifier.
std::atomic<SystemNotifier*> installed{nullptr};

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// An add handler gets an empty optional for success and the error text otherwise.
const std::optional<QString> kSuccess;

// Falls back from message to name to a fixed text, so that a failure never reaches the handler as
// an empty string.
QString describe(const QDBusError& error)
{
    if (!error.message().isEmpty())
        return error.message();
    if (!error.name().isEmpty())
        return error.name();
    return QStringLiteral("no answer from the notification server");
}
} // namespace

QString toString(NotificationAuthorizationStatus status)
{
    switch (status) {
    case NotificationAuthorizationStatus::notDetermined:
        return QStringLiteral("notDetermined");
    case NotificationAuthorizationStatus::denied:
        return QStringLiteral("denied");
    case NotificationAuthorizationStatus::authorized:
        return QStringLiteral("authorized");
    case NotificationAuthorizationStatus::provisional:
        return QStringLiteral("provisional");
    }
    return {};
}

SystemNotifier& SystemNotifier::current()
{
    // Acquire pairs with the release in setCurrent(): a thread that sees the pointer also sees the
    // object as it was when installed.
    if (SystemNotifier* notifier = installed.load(std::memory_order_acquire))
        return *notifier;
    static DBusSystemNotifier* bus = new DBusSystemNotifier; // lives until exit
    return *bus;
}

void SystemNotifier::setCurrent(SystemNotifier* notifier)
{
    installed.store(notifier, std::memory_order_release);
}

DBusSystemNotifier::DBusSystemNotifier(std::function<QDBusConnection()> connect, QObject* parent)
    : QObject(parent)
{
    // The pointer is only read on the main thread; the background only carries it along.
    auto self = std::make_shared<QPointer<DBusSystemNotifier>>(this);
    // Only connect() runs in the background. Its result is posted back, which keeps m_connection
    // and m_waiting on the main thread.
    BackgroundQueue::current().async([self, connect = std::move(connect)] {
        QDBusConnection connection = connect();
        // Posted without a context, so the task itself checks whether the notifier was destroyed
        // while connecting.
        Scheduler::current().post(nullptr, [self, connection = std::move(connection)] {
            DBusSystemNotifier* notifier = self->data();
            if (!notifier)
                return;
            // Must be set before the waiting work runs: that work calls authorizationStatus() and
            // send() again, which would otherwise queue themselves once more.
            notifier->m_connection = connection;
            for (std::function<void()>& work : std::exchange(notifier->m_waiting, {}))
                work();
        });
    });
}

DBusSystemNotifier::DBusSystemNotifier(QDBusConnection connection, QObject* parent)
    : QObject(parent)
    , m_connection(std::move(connection))
{
}

// A connection that failed counts as arrived too, so the work has to test isConnected() itself.
void DBusSystemNotifier::whenConnected(std::function<void()> work)
{
    if (m_connection)
        work();
    else
        m_waiting.push_back(std::move(work));
}

// Requests still waiting for their delay are dropped without an answer.
DBusSystemNotifier::~DBusSystemNotifier()
{
    removeAllPendingRequests();
}

QDBusMessage DBusSystemNotifier::call(const QString& method) const
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

void DBusSystemNotifier::authorizationStatus(QObject* context, StatusHandler handler)
{
    if (!m_connection) {
        // The guard is null both for a context that died and for one never given; hasContext tells
        // them apart, and only the first drops the question.
        whenConnected([this, guard = QPointer<QObject>(context), hasContext = context != nullptr,
                       handler = std::move(handler)]() mutable {
            if (!hasContext || guard)
                authorizationStatus(guard, std::move(handler));
        });
        return;
    }
    if (!m_connection->isConnected()) {
        // Posted rather than called, so the handler does not run inside the caller's own call.
        Scheduler::current().post(context, [handler = std::move(handler)] {
            handler(NotificationAuthorizationStatus::denied);
        });
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(m_connection->asyncCall(call(QStringLiteral("GetServerInformation")), kTimeoutMs), this);
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [guard, hasContext, handler = std::move(handler)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                if (hasContext && !guard)
                    return;
                // The server is not asked for a permission: any reply counts as authorized, any
                // error, a timeout included, as denied.
                handler(w->isError() ? NotificationAuthorizationStatus::denied
                                     : NotificationAuthorizationStatus::authorized);
            });
}

void DBusSystemNotifier::add(const NotificationRequest& request, QObject* context, AddHandler handler)
{
    // Keyed by a running number, not by the request's identifier, so two requests with equal
    // identifiers both stay pending.
    const quint64 key = m_nextKey++;
    Pending pending{request, QPointer<QObject>(context), context != nullptr, std::move(handler), {}};
    // The delay runs here rather than on the server, so that withdrawing a waiting request is
    // possible and a server that is down is only asked when the time comes.
    pending.timer = Scheduler::current().postAfter(request.delay, this, [this, key] { send(key); });
    // The scheduler never runs a task inside the call that posts it, so even with a delay of 0 the
    // entry is here before send() looks for it.
    m_pending.insert(key, std::move(pending));
}

void DBusSystemNotifier::send(quint64 key)
{
    if (!m_connection) {
        // Still pending, so that withdrawing it meanwhile still withdraws it.
        whenConnected([this, key] { send(key); });
        return;
    }
    // The request may have been withdrawn while the connection was awaited; its key is then gone.
    auto it = m_pending.find(key);
    if (it == m_pending.end())
        return;
    // From here on removeAllPendingRequests() no longer reaches the request.
    Pending pending = std::move(it.value());
    m_pending.erase(it);

    auto answer = [context = pending.context, hasContext = pending.hasContext,
                   handler = std::move(pending.handler)](const std::optional<QString>& error) {
        if (hasContext && !context)
            return;
        if (handler)
            handler(error);
    };

    if (!m_connection->isConnected()) {
        QDBusError error = m_connection->lastError();
        answer(error.isValid() ? describe(error) : QStringLiteral("not connected to the session bus"));
        return;
    }

    const NotificationRequest& request = pending.request;
    QVariantMap hints;
    hints.insert(QStringLiteral("category"), request.categoryIdentifier);
    hints.insert(QStringLiteral("x-vorela-request-id"), request.identifier);
    if (request.defaultSound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));

    QDBusMessage message = call(QStringLiteral("Notify"));
    // Order and types must match the signature of Notify; uint(0) and int(-1) go out as unsigned
    // and signed 32-bit values.
    message << QStringLiteral("Vorela") // app_name
            << uint(0) // replaces_id
            << QString() // app_icon
            << request.title << request.body
            << QStringList() // actions
            << hints
            << int(-1); // expire_timeout: the server's default

    auto* watcher = new QDBusPendingCallWatcher(m_connection->asyncCall(message, kTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, answer = std::move(answer)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                QDBusPendingReply<uint> reply = *w;
                if (reply.isError()) {
                    answer(describe(reply.error()));
                    return;
                }
                // Stored before answering, so a handler that removes the delivered notifications
                // closes this one as well.
                m_delivered.append(reply.value());
                answer(kSuccess);
            });
}

void DBusSystemNotifier::removeAllPendingRequests()
{
    // Dropping the task handle would not stop its timer, hence the explicit cancel.
    for (Pending& pending : m_pending)
        pending.timer.cancel();
    m_pending.clear();
}

void DBusSystemNotifier::removeAllDeliveredNotifications()
{
    // Only a connection delivers, so before it there is nothing to close.
    const QList<uint> ids = std::exchange(m_delivered, {});
    // The ids are already forgotten at this point, connected or not, so a second call does not
    // close them again.
    if (!m_connection || !m_connection->isConnected())
        return;
    for (uint id : ids) {
        QDBusMessage message = call(QStringLiteral("CloseNotification"));
        message << id;
        // Nobody waits for the answer; the watcher only frees the call.
        auto* watcher = new QDBusPendingCallWatcher(m_connection->asyncCall(message, kTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, watcher, &QObject::deleteLater);
    }
}

FakeSystemNotifier::FakeSystemNotifier(NotificationAuthorizationStatus status, QObject* parent)
    : QObject(parent)
    , m_status(status)
{
}

void FakeSystemNotifier::authorizationStatus(QObject* context, StatusHandler handler)
{
    ++m_statusQueries;
    // The status is copied now; a later change does not alter an answer already on its way.
    Scheduler::current().post(context, [status = m_status, handler = std::move(handler)] { handler(status); });
}

void FakeSystemNotifier::add(const NotificationRequest& request, QObject* context, AddHandler handler)
{
    m_added.append(request);
    // The request's delay is recorded but not waited for.
    Scheduler::current().post(context, [error = m_addError, handler = std::move(handler)] {
        if (handler)
            handler(error);
    });
}

void FakeSystemNotifier::removeAllPendingRequests()
{
    // Only counts the call: recorded requests stay and posted answers still arrive.
    ++m_removePending;
}

void FakeSystemNotifier::removeAllDeliveredNotifications()
{
    ++m_removeDelivered;
}

} // namespace vorela
