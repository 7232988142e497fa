// Starts the real program under an X server of its own, with fresh folders, and looks at it
// from the outside: its files, its window, its log and a second launch.
#include "EndToEnd.h"

#include <QDir>
#include <QThread>

using vorela::testing::EndToEndTest;
using vorela::testing::waitFor;

namespace {

// Adds a look into the program's SQLite database to the end-to-end fixture. A skip or a failed
// assertion in SetUp keeps the test body from running, so the test can count on a display being
// there.
class AppEndToEndTest : public EndToEndTest {
protected:
    void SetUp() override { startServer({"Xvfb", "sqlite3", "xdotool", "xprop"}); }

    QString databasePath() const
    {
        // launch sets XDG_DATA_HOME to this same folder, which is why the path can be worked out
        // without asking the program.
        return QDir(folders.dataHome()).filePath(QStringLiteral("VorelaTimer/vorela_timer.sqlite"));
    }

    QStringList schema(const QString& type) const
    {
        // SQLite's own entries, such as automatic indexes, start with sqlite_ and are left out.
        // arg replaces %1 alone; the percent sign in the LIKE pattern has no digit after it and
        // stays.
        const QString names = run(QStringLiteral("sqlite3"),
                                  {databasePath(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = '%1' "
                                                                  "AND name NOT LIKE 'sqlite_%' ORDER BY name")
                                                       .arg(type)});
        // Splitting an empty string would give a list with one empty name, so no output, or a
        // failed query, is turned into an empty list here.
        return names.isEmpty() ? QStringList() : names.split(QLatin1Char('\n'));
    }
};

TEST_F(AppEndToEndTest, StartsWithItsFilesAndWindowAndASecondLaunchStepsAside)
{
    launch(app);

    QString window;
    // The window is waited for first, as a sign that the program is up, before its database is
    // read. errorOutput(1) is the error file of the first launch.
    ASSERT_TRUE(waitFor(
        [&] {
            window = findWindow();
            return !window.isEmpty();
        },
        20000))
        << "no window titled Vorela; the program said:\n" << errorOutput(1).toStdString();
    const QString name = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_NAME")});
    EXPECT_EQ(name, QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Vorela\""));

    EXPECT_EQ(schema(QStringLiteral("table")),
              (QStringList{"achievements", "focus_sessions", "settings"}));
    EXPECT_EQ(schema(QStringLiteral("index")).size(), 5) << schema(QStringLiteral("index")).join(' ').toStdString();

    // Once this line has come, the whole output so far is checked for the others; their order is
    // not tested.
    ASSERT_TRUE(waitForOutput(QStringLiteral("🔒 Minimum size constraint: "), 10000)) << output().toStdString();
    const QString log = output();
    for (const char* line : {"✅ Database connected successfully at: ", "📊 Stats Manager initialized",
                             "🖥️ Detected screen: 1920.0 x 1080.0",
                             "✨ INITIAL WINDOW SIZE SET: 1200.0 x 850.0",
                             "🔒 Minimum size constraint: 1000.0 x 604.8"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(line))) << line;

    // Runs with the same environment, hence the same folders and display, while the first is still
    // running.
    QProcess second;
    launch(second);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardOutput()).contains(QStringLiteral("already running")));
    // Leaves the first program a moment to go down, if the second launch were to bring it down,
    // before its state is read.
    QThread::msleep(300);
    EXPECT_EQ(app.state(), QProcess::Running);
    // The second launch touched no file of the first: one database, still whole.
    EXPECT_EQ(schema(QStringLiteral("table")).size(), 3);
}

} // namespace
