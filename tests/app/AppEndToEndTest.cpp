// Starts the real program under an X server of its own, with fresh folders, and looks at it
// from the outside: its files, its window, its log and a second launch.
#include "TestEnvironment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using vorela::testing::TestEnvironment;

namespace {

const QString program = QStringLiteral(VORELA_TIMER_EXECUTABLE);

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(100);
    }
    return condition();
}

// Runs a short helper program; its standard output, or an empty text when it fails.
QString run(const QString& name, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(name, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

class AppEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "sqlite3", "xdotool", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();

        // -displayfd picks a free display and writes its number to our pipe.
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                            QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
        ASSERT_TRUE(xvfb.waitForStarted(5000));
        ASSERT_TRUE(waitFor([&] { return xvfb.canReadLine() || xvfb.waitForReadyRead(100); }, 10000));
        const QString display = QString::fromLatin1(xvfb.readLine()).trimmed();
        ASSERT_FALSE(display.isEmpty());

        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folders.home());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folders.dataHome());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.configHome());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folders.runtimeDir());
        environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        // No notification server or sound system: the program must start without them.
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.remove(QStringLiteral("PULSE_SERVER"));
    }

    void TearDown() override
    {
        stop(app);
        stop(xvfb);
    }

    void launch(QProcess& process)
    {
        process.setProcessEnvironment(environment);
        // Into a file, so that a chatty program never blocks on a full pipe.
        process.setStandardErrorFile(folders.file(QStringLiteral("stderr-%1.log").arg(++launches)));
        process.start(program, {});
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    QString errorOutput(int launch) const
    {
        QFile file(folders.file(QStringLiteral("stderr-%1.log").arg(launch)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : QString();
    }

    QString databasePath() const
    {
        return QDir(folders.dataHome()).filePath(QStringLiteral("VorelaTimer/vorela_timer.sqlite"));
    }

    QStringList schema(const QString& type) const
    {
        const QString names = run(QStringLiteral("sqlite3"),
                                  {databasePath(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = '%1' "
                                                                  "AND name NOT LIKE 'sqlite_%' ORDER BY name")
                                                       .arg(type)},
                                  environment);
        return names.isEmpty() ? QStringList() : names.split(QLatin1Char('\n'));
    }

    TestEnvironment folders;
    QProcessEnvironment environment;
    QProcess xvfb;
    QProcess app;
    QString output;
    int launches = 0;
};

TEST_F(AppEndToEndTest, StartsWithItsFilesAndWindowAndASecondLaunchStepsAside)
{
    launch(app);

    QString window;
    ASSERT_TRUE(waitFor(
        [&] {
            window = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                      QStringLiteral("^Vorela$")},
                         environment);
            return !window.isEmpty();
        },
        20000))
        << "no window titled Vorela; the program said:\n" << errorOutput(1).toStdString();
    window = window.section(QLatin1Char('\n'), 0, 0);
    const QString name = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_NAME")},
                             environment);
    EXPECT_EQ(name, QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Vorela\""));

    EXPECT_EQ(schema(QStringLiteral("table")),
              (QStringList{"achievements", "focus_sessions", "settings"}));
    EXPECT_EQ(schema(QStringLiteral("index")).size(), 5) << schema(QStringLiteral("index")).join(' ').toStdString();

    ASSERT_TRUE(waitFor(
        [&] {
            app.waitForReadyRead(100); // QProcess reads only inside its wait calls here
            output += QString::fromUtf8(app.readAllStandardOutput());
            return output.contains(QStringLiteral("🔒 Minimum size constraint: "));
        },
        10000))
        << output.toStdString();
    for (const char* line : {"✅ Database connected successfully at: ", "📊 Stats Manager initialized",
                             "🖥️ Detected screen: 1920.0 x 1080.0",
                             "✨ INITIAL WINDOW SIZE SET: 1200.0 x 850.0",
                             "🔒 Minimum size constraint: 1000.0 x 604.8"})
        EXPECT_TRUE(output.contains(QString::fromUtf8(line))) << line;

    QProcess second;
    launch(second);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardOutput()).contains(QStringLiteral("already running")));
    QThread::msleep(300);
    EXPECT_EQ(app.state(), QProcess::Running);
    // The second launch touched no file of the first: one database, still whole.
    EXPECT_EQ(schema(QStringLiteral("table")).size(), 3);
}

} // namespace
