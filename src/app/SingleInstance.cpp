#include "SingleInstance.h"

#include "platform/Log.h"
#include "platform/Scheduler.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace vorela {

namespace {

const QByteArray raiseMessage = QByteArrayLiteral("raise\n");

// A private folder for the socket: the user's runtime folder, else the temporary one with the
// user's id in the name.
QString socketFolder(QString* prefix)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) {
        *prefix = QString();
        return runtime;
    }
    *prefix = QString::number(::getuid()) + QLatin1Char('-');
    return QDir::tempPath();
}

} // namespace

SingleInstance::SingleInstance(QStringList folders, QObject* parent)
    : QObject(parent)
    , m_folders(std::move(folders))
{
    QStringList canonical;
    for (const QString& folder : m_folders)
        canonical.append(QDir::cleanPath(QDir(folder).absolutePath()));
    const QByteArray key = QCryptographicHash::hash(canonical.join(QLatin1Char('\n')).toUtf8(),
                                                    QCryptographicHash::Sha256)
                               .toHex()
                               .left(16);
    QString prefix;
    const QString folder = socketFolder(&prefix);
    m_socketPath = QDir(folder).filePath(QStringLiteral("vorela-timer-") + prefix + QString::fromLatin1(key));
}

SingleInstance::~SingleInstance() = default;

SingleInstance* SingleInstance::forApplicationFiles(QObject* parent)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return new SingleInstance({QDir(config).filePath(QStringLiteral("VorelaTimer")),
                               QDir(data).filePath(QStringLiteral("VorelaTimer"))},
                              parent);
}

SingleInstance::Role SingleInstance::start(int handOverTimeoutMs)
{
    for (const QString& folder : m_folders) {
        QDir().mkpath(folder);
        auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("instance.lock")));
        // Never stale by age: only a lock whose process is gone is taken over.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_locks.push_back(std::move(lock));
            continue;
        }
        if (lock->error() == QLockFile::LockFailedError) {
            m_locks.clear();
            if (!handOver(handOverTimeoutMs))
                Log::line(QStringLiteral("⚠️ VorelaTimer is already running but did not answer"));
            return Role::secondary;
        }
        // A folder we cannot write to: nothing else can share it through us either.
        Log::line(QStringLiteral("⚠️ Could not lock ") + folder);
    }
    listen();
    return Role::primary;
}

bool SingleInstance::handOver(int timeoutMs) const
{
    // The running instance may be between taking its lock and listening.
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) {
            socket.write(raiseMessage);
            const bool sent = socket.waitForBytesWritten(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(200);
            return sent;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

void SingleInstance::listen()
{
    // What is there now was left by a process that no longer holds the lock.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        Log::line(QStringLiteral("⚠️ Could not listen for later launches: ") + m_server->errorString());
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
            // A caller that says nothing is not kept waiting for.
            Scheduler::current().postAfter(2.0, socket, [socket] { socket->abort(); });
            readRequest(socket);
        }
    });
}

void SingleInstance::readRequest(QLocalSocket* socket)
{
    // Only a short, known request is acted on.
    if (socket->bytesAvailable() > 64) {
        socket->abort();
        return;
    }
    if (!socket->canReadLine())
        return;
    if (socket->readLine() == raiseMessage)
        emit raiseRequested();
    socket->disconnectFromServer();
}

} // namespace vorela
