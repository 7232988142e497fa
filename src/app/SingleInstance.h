#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace vorela {

// One running instance per set of files. The first process takes a lock in each folder and
// listens on a local socket; a later one finds the lock taken, asks the running one to raise
// its window and steps aside. A lock or socket left by a crashed process is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        primary,   // this process runs the application
        secondary, // another one runs it and was asked to come to the front
    };

    // `folders`: where the files that must have one writer live (a lock file goes in each).
    explicit SingleInstance(QStringList folders, QObject* parent = nullptr);
    ~SingleInstance() override;

    Role start(int handOverTimeoutMs = 3000);
    QString socketPath() const { return m_socketPath; }

    static SingleInstance* forApplicationFiles(QObject* parent = nullptr);

signals:
    // A later launch asked this one to show its window.
    void raiseRequested();

private:
    bool handOver(int timeoutMs) const;
    void listen();
    void readRequest(QLocalSocket* socket);

    QStringList m_folders;
    QString m_socketPath;
    std::vector<std::unique_ptr<QLockFile>> m_locks;
    QLocalServer* m_server = nullptr;
};

} // namespace vorela
