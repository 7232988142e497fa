/*
 * Points the home and XDG variables of the process at a temporary folder and restores them at the
 * end. Each change goes through setVariable, which saves the old state first. The variables are
 * shared by the whole process, so overlapping objects must end in reverse order.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <ctime>

namespace vorela::testing {

TestEnvironment::TestEnvironment()
{
    Q_ASSERT(m_dir.isValid());
    for (const char* sub : {"home", "data", "config", "runtime"})
        QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setVariable("HOME", home().toLocal8Bit());
    setVariable("XDG_DATA_HOME", dataHome().toLocal8Bit());
    setVariable("XDG_CONFIG_HOME", configHome().toLocal8Bit());
    setVariable("XDG_RUNTIME_DIR", runtimeDir().toLocal8Bit());
}

TestEnvironment::~TestEnvironment()
{
    // Backwards, so that a variable set twice ends with its first saved value.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->wasSet)
            qputenv(it->name.constData(), it->value);
        else
            qunsetenv(it->name.constData());
        // The C library keeps the zone it has read until tzset runs.
        if (it->name == "TZ")
            tzset();
    }
}

QString TestEnvironment::home() const { return m_dir.filePath(QStringLiteral("home")); }
QString TestEnvironment::dataHome() const { return m_dir.filePath(QStringLiteral("data")); }
QString TestEnvironment::configHome() const { return m_dir.filePath(QStringLiteral("config")); }
QString TestEnvironment::runtimeDir() const { return m_dir.filePath(QStringLiteral("runtime")); }

void TestEnvironment::setTimeZone(const QByteArray& zone)
{
    setVariable("TZ", zone);
    tzset();
}

void TestEnvironment::setVariable(const char* name, const QByteArray& value)
{
    // qgetenv returns an empty array for unset and empty variables alike, hence the flag.
    m_saved.append(Saved{QByteArray(name), qgetenv(name), qEnvironmentVariableIsSet(name)});
    qputenv(name, value);
}

TestEnvironment& processEnvironment()
{
    static TestEnvironment* environment = new TestEnvironment;
    return *environment;
}

} // namespace vorela::testing
