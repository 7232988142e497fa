/*
 * Wraps QProcess so that tests can start helper programs, read what they print and end them, with
 * timeouts on the waits. A long-lived helper is set up by the constructor, launched by start and
 * stopped by the destructor at the latest, while runProgram serves programs that run once to their
 * end. The waits on a process do not turn the application's event loop; waitUntil does, so
 * conditions that depend on timers or D-Bus replies in this process need it.
 */
#include "ChildProcess.h"
#include "Timeouts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace vorela::testing {

ChildProcess::ChildProcess(QString program, QStringList arguments, QProcessEnvironment environment)
    : m_program(std::move(program))
{
    m_process.setProgram(m_program);
    m_process.setArguments(arguments);
    m_process.setProcessEnvironment(environment);
    // Should the test process die without cleaning up, the helper goes with it.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

ChildProcess::~ChildProcess()
{
    stop();
}

bool ChildProcess::start(int timeoutMs)
{
    m_process.start();
    return m_process.waitForStarted(timeoutMs);
}

void ChildProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(1500)) {
        m_process.kill();
        m_process.waitForFinished(1500);
    }
}

std::optional<QString> ChildProcess::readLine(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Output may arrive in pieces, so this loops until a whole line is buffered, under one
    // deadline for all the waits. A complete line is still returned after the process has ended,
    // because it is looked for first.
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return std::nullopt;
        m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QString ChildProcess::errorOutput()
{
    return QString::fromLocal8Bit(m_process.readAllStandardError());
}

std::optional<QString> findProgram(const QString& name)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QByteArray> runProgram(const QString& program, const QStringList& arguments,
                                     const QProcessEnvironment& environment, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(scaled(timeoutMs));
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns at once when nothing is queued, so the short sleep keeps the loop
        // from spinning.
        QThread::msleep(5);
    }
    return true;
}

} // namespace vorela::testing
