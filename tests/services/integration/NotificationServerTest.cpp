// The notification service against a real session bus: a notification server of our own in
// this process (to see exactly what is sent, and to play a server that hangs), and dunst.
#include "ChildProcess.h"
#include "RecordingServer.h"

#include "LogCapture.h"
#include "Timeouts.h"
#include "TestEnvironment.h"
#include "platform/SystemNotifier.h"
#include "platform/UserDefaults.h"
#include "services/NotificationService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vorela;
using namespace vorela::testing;

namespace {

const QString kServerName = QStringLiteral("org.freedesktop.Notifications");

// A private session bus with no activatable services, so nothing answers that the test did not start.
class PrivateBus {
public:
    // Keeps only a reference, so the environment must outlive the bus.
    explicit PrivateBus(const TestEnvironment& env) : m_env(env) {}

    bool start(QString* why)
    {
        const QString config = m_env.file(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return fail(why, QStringLiteral("cannot write the bus configuration"));
        // %1 becomes the test's runtime folder. With unix:dir the daemon chooses the socket's name
        // inside it, which is why the address has to be read back from its output.
        file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                       .arg(m_env.runtimeDir())
                       .toUtf8());
        // Closed before the daemon starts, so that the buffered text is on disk when the daemon
        // reads it.
        file.close();
        // Relies on SetUp having found dbus-daemon, as the result is dereferenced unchecked.
        // --nofork keeps the daemon in the process that was started, so stopping the child stops
        // the bus, and --print-address=1 sends the address to standard output, where readLine
        // picks it up.
        m_daemon.emplace(*findProgram(QStringLiteral("dbus-daemon")),
                         QStringList{QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                     QStringLiteral("--print-address=1")},
                         QProcessEnvironment::systemEnvironment());
        if (!m_daemon->start())
            return fail(why, QStringLiteral("dbus-daemon did not start"));
        const std::optional<QString> address = m_daemon->readLine(5000);
        if (!address || address->isEmpty())
            return fail(why, QStringLiteral("dbus-daemon printed no address: ") + m_daemon->errorOutput());
        m_address = *address;
        return true;
    }

    QString address() const { return m_address; }
    // Qt returns the existing connection when a name is already in use, so client and server need
    // different names to be two separate peers on the bus.
    QDBusConnection connect(const QString& name) const { return QDBusConnection::connectToBus(m_address, name); }
    void stop() { m_daemon.reset(); }

private:
    static bool fail(QString* why, const QString& text)
    {
        *why = text;
        return false;
    }

    const TestEnvironment& m_env;
    std::optional<ChildProcess> m_daemon;
    QString m_address;
};

class NotificationBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!findProgram(QStringLiteral("dbus-daemon")))
            GTEST_SKIP() << "dbus-daemon is not installed; skipping the D-Bus notification tests";
        QString why;
        ASSERT_TRUE(bus.start(&why)) << why.toStdString();
        client = bus.connect(QStringLiteral("vorela-client"));
        ASSERT_TRUE(client.isConnected()) << client.lastError().message().toStdString();
    }

    // GoogleTest calls this even when SetUp skipped or failed, so it has to cope with a server
    // connection or a daemon that was never made.
    void TearDown() override
    {
        if (serverConnection)
            QDBusConnection::disconnectFromBus(serverConnection->name());
        // Qt keeps named connections for the whole process. Left in place, this one would be
        // handed to the next test that asks for the same name, still tied to a bus that is gone.
        QDBusConnection::disconnectFromBus(QStringLiteral("vorela-client"));
        bus.stop();
    }

    void startRecordingServer(bool hang)
    {
        server = std::make_unique<RecordingServer>(hang);
        serverConnection = bus.connect(QStringLiteral("vorela-server"));
        ASSERT_TRUE(serverConnection->isConnected());
        // The object is registered before the service name is claimed, so a client that sees the
        // name on the bus also finds the object behind it. A failed assertion here leaves only
        // this helper, not the calling test.
        ASSERT_TRUE(serverConnection->registerObject(QStringLiteral("/org/freedesktop/Notifications"), server.get(),
                                                     QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serverConnection->registerService(kServerName));
    }

    std::unique_ptr<NotificationService> makeService(DBusSystemNotifier& notifier)
    {
        return std::make_unique<NotificationService>(notifier);
    }

    // The environment comes first because the defaults file and the bus take their paths from it;
    // members are destroyed in reverse order, so it also goes last. The defaults live in a file of
    // the test's own, apart from the user's settings.
    TestEnvironment env;
    UserDefaults defaults{env.file(QStringLiteral("defaults.json"))};
    ScopedUserDefaults scopedDefaults{defaults};
    PrivateBus bus{env};
    QDBusConnection client{QString()};
    std::unique_ptr<RecordingServer> server;
    std::optional<QDBusConnection> serverConnection;
    LogCapture log;
};

TEST_F(NotificationBusTest, AServerThatAnswersAuthorisesAndGetsTheRequestWithItsHints)
{
    startRecordingServer(false);
    DBusSystemNotifier notifier(client);
    auto service = makeService(notifier);
    // Still undetermined right after construction: the server's answer comes over the bus and is
    // handled only once waitUntil turns the event loop.
    EXPECT_EQ(service->permissionStatus(), NotificationAuthorizationStatus::notDetermined);
    ASSERT_TRUE(waitUntil([&] { return service->permissionGranted(); }, 3000));
    EXPECT_EQ(service->permissionStatus(), NotificationAuthorizationStatus::authorized);

    service->sessionCompleted(TimerMode::longBreak, 900, true);
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("📢 Timer notification scheduled: Break Complete! ⚡")); }, 3000));
    // Fatal, because first() must not be called on an empty list.
    ASSERT_EQ(server->notifications.size(), 1);
    const RecordingServer::Notification& n = server->notifications.first();
    EXPECT_EQ(n.appName, QStringLiteral("Vorela"));
    // In the notification protocol a replaced id of 0 asks for a new notification, and the expiry
    // of -1 checked below leaves the time on screen to the server.
    EXPECT_EQ(n.replacesId, 0u);
    EXPECT_EQ(n.summary, QStringLiteral("Break Complete! ⚡"));
    EXPECT_EQ(n.body, QStringLiteral("Long break complete. You're refreshed and ready for more productivity!"));
    EXPECT_TRUE(n.actions.isEmpty());
    EXPECT_EQ(n.expireTimeout, -1);
    EXPECT_EQ(n.hints.value(QStringLiteral("category")).toString(), QStringLiteral("TIMER_COMPLETE"));
    EXPECT_TRUE(n.hints.value(QStringLiteral("x-vorela-request-id")).toString().startsWith(QStringLiteral("timer_")));
    // The id is the server's choice, returned in its reply. The notifier has to remember it,
    // because the close call below must name the same 101.
    EXPECT_EQ(notifier.deliveredIds(), QList<uint>{101});

    // Clearing closes what this run has shown.
    service->clearAllNotifications();
    ASSERT_TRUE(waitUntil([&] { return !server->closed.isEmpty(); }, 3000));
    EXPECT_EQ(server->closed, QList<uint>{101});
    EXPECT_TRUE(notifier.deliveredIds().isEmpty());
}

TEST_F(NotificationBusTest, ARequestWithdrawnDuringItsDelayNeverReachesTheServer)
{
    startRecordingServer(false);
    DBusSystemNotifier notifier(client);
    auto service = makeService(notifier);
    ASSERT_TRUE(waitUntil([&] { return service->permissionGranted(); }, 3000));

    service->sessionCompleted(TimerMode::focus, 1500, true);
    EXPECT_EQ(notifier.pendingCount(), 1);
    service->clearAllNotifications();
    EXPECT_EQ(notifier.pendingCount(), 0);
    QElapsedTimer elapsed;
    elapsed.start();
    // An absence cannot be waited for, so the event loop is simply turned for a little over 500
    // ms, giving a request that was not withdrawn time to go out. Elapsed time is the whole
    // condition, so the result is not used.
    waitUntil([&] { return elapsed.elapsed() > 500; }, 1000);
    EXPECT_TRUE(server->notifications.isEmpty());
}

TEST_F(NotificationBusTest, NoServerOnTheBusMeansDeniedAtOnceAndFailedRequests)
{
    DBusSystemNotifier notifier(client);
    QElapsedTimer elapsed;
    elapsed.start();
    auto service = makeService(notifier);
    ASSERT_TRUE(waitUntil([&] { return service->permissionStatus() != NotificationAuthorizationStatus::notDetermined; }, 2500));
    EXPECT_LT(elapsed.elapsed(), scaled(2000));
    EXPECT_EQ(service->permissionStatus(), NotificationAuthorizationStatus::denied);
    EXPECT_FALSE(service->permissionGranted());

    service->sessionCompleted(TimerMode::focus, 1500, true);
    // The service refuses within the call itself, so the line is in the log without any turn of
    // the event loop.
    EXPECT_TRUE(log.contains(QStringLiteral("📢 Cannot schedule notification: Permission not granted")));

    // A request that reaches the centre anyway fails with a line, not a hang.
    std::optional<QString> error;
    // Goes to the notifier directly, since the service would refuse it as above. The callback
    // stores "no error" when it gets none, so an empty optional means only that no answer has come
    // yet.
    notifier.add(NotificationRequest{QStringLiteral("timer_x"), QStringLiteral("t"), QStringLiteral("b"),
                                     QStringLiteral("TIMER_COMPLETE"), true, 0.1},
                 nullptr, [&](const std::optional<QString>& e) { error = e.value_or(QStringLiteral("no error")); });
    ASSERT_TRUE(waitUntil([&] { return error.has_value(); }, 2500));
    EXPECT_NE(*error, QStringLiteral("no error"));
}

TEST_F(NotificationBusTest, AHungServerNeverBlocksTheMainThread)
{
    startRecordingServer(true);
    DBusSystemNotifier notifier(client);
    // Counts turns of the event loop during the wait. At 50 ms a tick, 1500 ms allow about 30, so
    // asking for 10 leaves room for a slow machine but still catches a blocked thread.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);

    QElapsedTimer elapsed;
    elapsed.start();
    auto service = makeService(notifier);
    EXPECT_LT(elapsed.elapsed(), scaled(500)); // construction does not wait for the server
    ASSERT_TRUE(waitUntil([&] { return service->permissionStatus() != NotificationAuthorizationStatus::notDetermined; }, 4000));
    EXPECT_EQ(service->permissionStatus(), NotificationAuthorizationStatus::denied);
    // An earlier denial would have another cause, such as a missing server. This lower bound is
    // not passed through scaled(), unlike the upper ones.
    EXPECT_GE(elapsed.elapsed(), 1500); // it was the timeout that decided
    EXPECT_LT(elapsed.elapsed(), scaled(3500));
    EXPECT_GE(ticks, 10); // the event loop ran all along

    // A request sent to the hung server fails when the call times out.
    std::optional<QString> error;
    elapsed.restart();
    notifier.add(NotificationRequest{QStringLiteral("timer_y"), QStringLiteral("t"), QStringLiteral("b"),
                                     QStringLiteral("TIMER_COMPLETE"), true, 0.1},
                 nullptr, [&](const std::optional<QString>& e) { error = e.value_or(QStringLiteral("no error")); });
    // add must return at once: both the delay and the call to the hung server run while the event
    // loop turns, not inside this call.
    EXPECT_LT(elapsed.elapsed(), scaled(100));
    ASSERT_TRUE(waitUntil([&] { return error.has_value(); }, 4000));
    EXPECT_NE(*error, QStringLiteral("no error"));
    EXPECT_LT(elapsed.elapsed(), scaled(3500));
}

// dunst, a real notification server, under an X display of the test's own.
class DunstTest : public NotificationBusTest {
protected:
    void SetUp() override
    {
        // Checked before the base class starts its daemon, so a skipped test launches nothing. The
        // unchecked dereferences of findProgram further down rely on this loop.
        for (const char* program : {"dbus-daemon", "Xvfb", "dunst", "dunstctl"}) {
            if (!findProgram(QLatin1String(program)))
                GTEST_SKIP() << program << " is not installed; skipping the test against a real notification server";
        }
        NotificationBusTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the set-up would go on without a working bus.
        if (HasFatalFailure())
            return;

        // With -displayfd 1, Xvfb picks a free display number and writes it to standard output
        // once it is ready. A printed 5 becomes the DISPLAY value ":5" below, so displays already
        // in use cause no clash.
        xvfb.emplace(*findProgram(QStringLiteral("Xvfb")),
                     QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                 QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                                 QStringLiteral("tcp")},
                     QProcessEnvironment::systemEnvironment());
        ASSERT_TRUE(xvfb->start());
        const std::optional<QString> display = xvfb->readLine(10000);
        ASSERT_TRUE(display && !display->isEmpty()) << xvfb->errorOutput().toStdString();

        QFile config(env.file(QStringLiteral("dunstrc")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // In dunst a timeout of 0 keeps a notification up until it is closed, so none expires by
        // itself while the test is looking.
        config.write("[global]\n    history_length = 20\n    idle_threshold = 0\n"
                     "[urgency_normal]\n    timeout = 0\n");
        config.close();

        // dunst and dunstctl share this environment. The bus address leads both to the private bus
        // instead of the desktop's own, and the home and configuration folders are the test's.
        tools = QProcessEnvironment::systemEnvironment();
        tools.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + *display);
        tools.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        tools.insert(QStringLiteral("HOME"), env.home());
        tools.insert(QStringLiteral("XDG_CONFIG_HOME"), env.configHome());
        tools.insert(QStringLiteral("XDG_RUNTIME_DIR"), env.runtimeDir());
        startDunst();
    }

    void startDunst()
    {
        dunst.emplace(*findProgram(QStringLiteral("dunst")),
                      QStringList{QStringLiteral("-config"), env.file(QStringLiteral("dunstrc"))}, tools);
        ASSERT_TRUE(dunst->start());
        // A started process is not yet a server. Without waiting for it to own the name on the
        // bus, a permission query could come too early and be denied.
        ASSERT_TRUE(waitUntil([&] { return client.interface()->isServiceRegistered(kServerName).value(); }, 10000))
            << dunst->errorOutput().toStdString();
    }

    void TearDown() override
    {
        // dunst is stopped before the display and the bus it uses.
        dunst.reset();
        xvfb.reset();
        NotificationBusTest::TearDown();
    }

    // What dunst keeps of the notifications it was sent (those on screen are moved there first).
    QJsonArray dunstHistory()
    {
        runProgram(*findProgram(QStringLiteral("dunstctl")), {QStringLiteral("close-all")}, tools);
        std::optional<QByteArray> out = runProgram(*findProgram(QStringLiteral("dunstctl")), {QStringLiteral("history")}, tools);
        if (!out)
            return {};
        // dunstctl prints an object whose "data" is a list holding the list of entries, hence the
        // at(0). Missing parts turn into an empty array, so a failed call and an empty history
        // look alike and callers poll until entries appear.
        return QJsonDocument::fromJson(*out).object().value("data").toArray().at(0).toArray();
    }

    std::optional<ChildProcess> xvfb;
    std::optional<ChildProcess> dunst;
    QProcessEnvironment tools;
};

TEST_F(DunstTest, TheServerReceivesTheExactTitleAndBody)
{
    DBusSystemNotifier notifier(client);
    auto service = makeService(notifier);
    ASSERT_TRUE(waitUntil([&] { return service->permissionGranted(); }, 3000));

    service->sessionCompleted(TimerMode::focus, 1500, true);
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("📢 Timer notification scheduled: Focus Session Complete! 🎯")); }, 3000));

    QJsonArray history;
    // The assignment inside the condition keeps the result of the last poll, so the checks below
    // read the same history that ended the wait.
    ASSERT_TRUE(waitUntil([&] { return !(history = dunstHistory()).isEmpty(); }, 5000));
    ASSERT_EQ(history.size(), 1);
    const QJsonObject entry = history.at(0).toObject();
    // dunst wraps each field in an object of its own, with the text under "data". The body's 25
    // minutes are the 1500 seconds passed above, divided by 60.
    EXPECT_EQ(entry.value("summary").toObject().value("data").toString(), QStringLiteral("Focus Session Complete! 🎯"));
    EXPECT_EQ(entry.value("body").toObject().value("data").toString(),
              QStringLiteral("You focused for 25 minutes. Time for a well-deserved break!"));
    EXPECT_EQ(entry.value("appname").toObject().value("data").toString(), QStringLiteral("Vorela"));
    EXPECT_EQ(entry.value("category").toObject().value("data").toString(), QStringLiteral("TIMER_COMPLETE"));
}

TEST_F(DunstTest, WhenTheServerGoesAwayARequestFailsWithALogLine)
{
    DBusSystemNotifier notifier(client);
    auto service = makeService(notifier);
    ASSERT_TRUE(waitUntil([&] { return service->permissionGranted(); }, 3000));

    dunst.reset();
    // Waits until the bus itself reports the name as gone, so the request below cannot still reach
    // a server that is shutting down. Permission was granted earlier, so the service does try to
    // send and the failure comes from the call.
    ASSERT_TRUE(waitUntil([&] { return !client.interface()->isServiceRegistered(kServerName).value(); }, 3000));
    QElapsedTimer elapsed;
    elapsed.start();
    service->sessionCompleted(TimerMode::shortBreak, 300, true);
    ASSERT_TRUE(waitUntil([&] { return !log.startingWith(QStringLiteral("📢 Error scheduling timer notification: ")).isEmpty(); }, 3000));
    EXPECT_LT(elapsed.elapsed(), scaled(2500));

    // A service made now finds nobody and is denied.
    auto later = makeService(notifier);
    ASSERT_TRUE(waitUntil([&] { return later->permissionStatus() != NotificationAuthorizationStatus::notDetermined; }, 2500));
    EXPECT_EQ(later->permissionStatus(), NotificationAuthorizationStatus::denied);
}

} // namespace
