#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vorela::testing {

// A helper program a test starts (a bus, a display, a sound server). It is stopped when the
// object goes, and it dies with the test process should that crash first.
class ChildProcess {
public:
    ChildProcess(QString program, QStringList arguments, QProcessEnvironment environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool start(int timeoutMs = 5000);
    // Terminates, then kills what did not end within a second and a half.
    void stop();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // The next line of standard output, waiting for it at most `timeoutMs`.
    std::optional<QString> readLine(int timeoutMs);
    QString errorOutput();
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QString m_program;
};

// The full path of an installed program.
std::optional<QString> findProgram(const QString& name);

// Runs a program to its end (at most `timeoutMs`); its standard output, or none when it failed.
std::optional<QByteArray> runProgram(const QString& program, const QStringList& arguments,
                                     const QProcessEnvironment& environment, int timeoutMs = 5000);

// Turns the event loop until the condition holds or the time is up; whether it held.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs);

} // namespace vorela::testing
