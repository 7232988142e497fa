/*
 * Plays the server side of desktop notifications, so that a test can inspect what a client sends.
 * Once the object is registered with its slots exported, the public slots answer D-Bus calls, and
 * QDBusContext lets them hold back a reply. Tests read the two public lists directly, on the
 * thread that serves the calls.
 */
#pragma once

#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vorela::testing {

// A notification server in this process, on its own connection to the bus. It records every
// call, and when told to hang it never answers.
class RecordingServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notification {
        QString appName;
        uint replacesId;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout;
    };

    explicit RecordingServer(bool hang) : m_hang(hang) {}

    QList<Notification> notifications;
    QList<uint> closed;

public slots:
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion)
    {
        if (m_hang) {
            // Marked as delayed, the call gets no automatic reply, so the empty return value is
            // not sent and the caller waits until its own timeout.
            setDelayedReply(true);
            return {};
        }
        vendor = QStringLiteral("Vorela tests");
        version = QStringLiteral("1.0");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("recording-server");
    }

    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout)
    {
        Q_UNUSED(appIcon);
        // Recorded before the hang check, so an unanswered request still shows up in the list.
        notifications.append(Notification{appName, replacesId, summary, body, actions, hints, expireTimeout});
        if (m_hang) {
            setDelayedReply(true);
            return 0;
        }
        return uint(100 + notifications.size());
    }

    void CloseNotification(uint id) { closed.append(id); }

    QStringList GetCapabilities() { return {QStringLiteral("body")}; }

private:
    bool m_hang;
};

} // namespace vorela::testing
