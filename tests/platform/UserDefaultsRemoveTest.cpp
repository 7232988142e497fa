/*
 * Checks that removing a key reaches the file and not just memory, by asking a second UserDefaults
 * opened on the same path.
 */
#include "TestEnvironment.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using namespace vorela;
using vorela::testing::TestEnvironment;

namespace {

// A name cleared on the profile page must stay cleared after a restart.
TEST(UserDefaultsRemove, ARemovedKeyIsGoneForASecondStoreOnTheSameFile)
{
    TestEnvironment env;
    const QString path = env.file(QStringLiteral("defaults.json"));
    UserDefaults store(path);
    store.setString(QStringLiteral("userName"), QStringLiteral("Ada"));
    store.setInteger(QStringLiteral("soundVolume"), 40);

    store.removeObject(QStringLiteral("userName"));

    // The first store is still alive here, so the removal must be in the file by the time
    // removeObject() returns, not when the store is destroyed. The volume shows that only the
    // named key goes.
    UserDefaults reopened(path);
    EXPECT_FALSE(reopened.contains(QStringLiteral("userName")));
    EXPECT_EQ(reopened.integerForKey(QStringLiteral("soundVolume")), 40);
}

TEST(UserDefaultsRemove, RemovingTheLastKeyLeavesAnEmptyStore)
{
    TestEnvironment env;
    const QString path = env.file(QStringLiteral("defaults.json"));
    UserDefaults store(path);
    store.setBool(QStringLiteral("hasCompletedOnboarding"), true);

    store.removeObject(QStringLiteral("hasCompletedOnboarding"));
    // The store is already empty and this key was never set; removing it must change nothing.
    store.removeObject(QStringLiteral("neverStored"));

    UserDefaults reopened(path);
    EXPECT_FALSE(reopened.contains(QStringLiteral("hasCompletedOnboarding")));
    EXPECT_FALSE(reopened.contains(QStringLiteral("neverStored")));
}

} // namespace
