#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vorela::testing {

// Points HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR at a fresh temporary folder
// for its lifetime, so no test touches a real user's files. Can also set TZ.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    QString root() const { return m_dir.path(); }
    QString home() const;
    QString dataHome() const;
    QString configHome() const;
    QString runtimeDir() const;
    QString file(const QString& relative) const { return m_dir.filePath(relative); }

    // Sets TZ (for instance "Europe/Berlin") for the process until this object goes.
    void setTimeZone(const QByteArray& zone);
    // Leaves the folder behind when this object goes, for a failed test's evidence.
    void keep() { m_dir.setAutoRemove(false); }

private:
    QTemporaryDir m_dir;
    struct Saved {
        QByteArray name;
        QByteArray value;
        bool wasSet;
    };
    void setVariable(const char* name, const QByteArray& value);
    QList<Saved> m_saved;
};

// The process-wide environment made once by the test main: every test binary starts in it.
TestEnvironment& processEnvironment();

} // namespace vorela::testing
