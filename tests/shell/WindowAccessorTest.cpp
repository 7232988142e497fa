/*
 * Checks that the accessor finds the window its item sits in and passes it to the window manager
 * through the scheduler, not during the item's own change. The manager then titles and sizes the
 * window, which is how the tests see that a hand-over took effect.
 */
#include "shell/WindowAccessor.h"
#include "shell/WindowManager.h"
#include "platform/HostWindow.h"
#include "platform/Scheduler.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "Fixture.h"

#include <gtest/gtest.h>

using namespace vorela;

namespace {

class WindowAccessorTest : public vorela::testing::Fixture {
protected:
    // Declared before the scope object that refers to it, so it also outlives that object.
    FakeScreenInfo screens{QRect(0, 0, 1920, 1055)};
    ScopedScreenInfo scopedScreens{screens};
    WindowManager manager;
};

TEST_F(WindowAccessorTest, HandsTheWindowOverOnALaterTurnOnlyOnceTheItemIsInOne)
{
    QQuickItem item;
    WindowAccessor accessor(&item, &manager);
    scheduler.runPending();
    EXPECT_EQ(manager.window(), nullptr);

    QQuickWindow window;
    item.setParentItem(window.contentItem());
    EXPECT_EQ(manager.window(), nullptr); // not inside the change itself
    scheduler.runPending();
    ASSERT_NE(manager.window(), nullptr);
    EXPECT_EQ(manager.window(), QuickHostWindow::forWindow(&window));
    EXPECT_EQ(window.title(), QStringLiteral("Vorela"));
    EXPECT_EQ(window.size(), QSize(1000, 750));
}

TEST_F(WindowAccessorTest, LaterHandOversOfTheSameWindowAreIgnored)
{
    QQuickWindow window;
    // Declared after the window so that it is destroyed first; otherwise its parent, the content
    // item, would try to delete an object on the stack.
    QQuickItem item(window.contentItem());
    WindowAccessor accessor(&item, &manager);
    scheduler.runPending();
    ASSERT_NE(manager.window(), nullptr);
    // A hand-over that sized the window again would bring back 1000 x 750.
    window.resize(300, 300); // the user's own size stays
    window.setVisible(true);
    window.setVisible(false);
    scheduler.runPending();
    EXPECT_EQ(window.size(), QSize(300, 300));
}

} // namespace
