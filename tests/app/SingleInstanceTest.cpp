/*
 * Runs several instances inside one process to check how they agree on a single primary. An
 * instance is identified by the folders it is given: the same folders make the second one
 * secondary, other folders make an independent primary. Further tests prepare the files a dead run
 * leaves behind, or take away the socket through which the first is reached.
 */
#include "app/SingleInstance.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vorela;
using vorela::testing::TestEnvironment;

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    TestEnvironment environment;
    QStringList folders{environment.file(QStringLiteral("config/VorelaTimer")),
                        environment.file(QStringLiteral("data/VorelaTimer"))};
};

TEST_F(SingleInstanceTest, SecondInstanceAsksTheFirstToRaiseAndStepsAside)
{
    SingleInstance first(folders);
    ASSERT_EQ(first.start(), SingleInstance::Role::primary);
    // The spy has to exist before the second instance starts, or the request could go unrecorded.
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    SingleInstance second(folders);
    EXPECT_EQ(second.start(1000), SingleInstance::Role::secondary);
    // wait succeeds only for a signal that arrives while it runs the event loop, so the request is
    // handled after the second start has returned.
    EXPECT_TRUE(raised.wait(2000));
    EXPECT_EQ(raised.count(), 1);
}

TEST_F(SingleInstanceTest, OtherFilesMakeAnotherInstance)
{
    SingleInstance first(folders);
    ASSERT_EQ(first.start(), SingleInstance::Role::primary);
    SingleInstance other({environment.file(QStringLiteral("elsewhere"))});
    EXPECT_EQ(other.start(), SingleInstance::Role::primary);
    EXPECT_NE(other.socketPath(), first.socketPath());
}

TEST_F(SingleInstanceTest, LeftoversOfACrashedRunAreTakenOver)
{
    // A lock naming a process that is gone, and a socket file nobody listens on.
    for (const QString& folder : folders) {
        QDir().mkpath(folder);
        QFile lock(QDir(folder).filePath(QStringLiteral("instance.lock")));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        // The host name must be this machine's, since a process id can be checked only where it
        // was given out.
        lock.write("999999999\nVorelaTimer\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    // This temporary instance is never started; it just tells the path that belongs to the
    // folders.
    const QString socketPath = SingleInstance(folders).socketPath();
    {
        QLocalServer stale;
        stale.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(stale.listen(socketPath));
        // Closing properly removes the socket file, so a plain file is put in its place below.
        stale.close();
        QFile placeholder(socketPath);
        ASSERT_TRUE(placeholder.open(QIODevice::WriteOnly)); // what a killed process leaves
    }
    SingleInstance instance(folders);
    EXPECT_EQ(instance.start(), SingleInstance::Role::primary);
    QSignalSpy raised(&instance, &SingleInstance::raiseRequested);
    SingleInstance later(folders);
    EXPECT_EQ(later.start(1000), SingleInstance::Role::secondary);
    EXPECT_TRUE(raised.wait(2000));
}

TEST_F(SingleInstanceTest, SecondInstanceStepsAsideEvenWhenTheFirstDoesNotAnswer)
{
    SingleInstance first(folders);
    ASSERT_EQ(first.start(), SingleInstance::Role::primary);
    // The first instance keeps its claim on the folders but can no longer be reached, so the
    // second must not become primary just because connecting fails.
    QFile::remove(first.socketPath());
    SingleInstance second(folders);
    EXPECT_EQ(second.start(200), SingleInstance::Role::secondary);
}

} // namespace
