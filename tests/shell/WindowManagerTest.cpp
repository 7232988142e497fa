/*
 * Checks how the window manager sizes, centres and restyles a host window, using a fake window and
 * a fake screen. Setting a window configures it at once and, for the first one, queues the full
 * layout. Later changes go through the two flags and applyWindowMode(), which queues at most one
 * change at a time for the scheduler to run. The manager also centres the window again when its
 * frame changes late, unless the user has resized or moved it. Several tests destroy the window or
 * the manager while a change is still queued.
 */
#include "shell/WindowManager.h"
#include "platform/Format.h"
#include "platform/HostWindow.h"
#include "platform/Scheduler.h"

#include "Fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using namespace vorela;

namespace {

class WindowManagerTest : public vorela::testing::Fixture {
protected:
    FakeScreenInfo screens{QRect(0, 0, 1920, 1055)};
    ScopedScreenInfo scopedScreens{screens};
    WindowManager manager;
    FakeHostWindow window;

    // Hands the window over and lets the first layout run.
    void attach()
    {
        // Configuring and sizing happen inside setWindow(); only the layout waits for the
        // scheduler.
        manager.setWindow(&window);
        scheduler.runPending();
    }
    void apply(bool compact, bool alwaysOnTop)
    {
        manager.setIsCompact(compact);
        manager.setIsAlwaysOnTop(alwaysOnTop);
        // Both flags are set first because applyWindowMode() goes by their values at the time of
        // the call, not when the queued change runs.
        manager.applyWindowMode();
        scheduler.runPending();
    }
};

// One screen area with the sizes it should give. The full size needs both width and height to
// reach a tier, while the compact size goes by width alone: 2560 x 1415 gets the second full tier
// but the largest compact panel.
struct TierCase {
    int width;
    int height;
    double optimalWidth;
    double optimalHeight;
    double minimumWidth;
    double minimumHeight;
    double compactWidth;
    double compactHeight;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TierCase. Without it, a failure would print the raw bytes of the struct.
void PrintTo(const TierCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height;
}

class WindowSizeTest : public WindowManagerTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(WindowSizeTest, ScreenGivesTheFullAndCompactSizes)
{
    const TierCase c = GetParam();
    // Set after the manager was built, so this also shows that the area is read at each call and
    // not kept from construction.
    screens.setMainScreenArea(QRect(0, 0, c.width, c.height));
    const WindowManager::OptimalSize size = manager.calculateOptimalSize();
    EXPECT_DOUBLE_EQ(size.width, c.optimalWidth);
    EXPECT_DOUBLE_EQ(size.height, c.optimalHeight);
    // The smaller minimums are fractions of the screen, such as 1440 * 0.56 = 806.4, so they are
    // compared with a tolerance. Small screens limit the full size too: 900 * 0.8 = 720 replaces
    // the tier's 750.
    EXPECT_NEAR(size.minimumWidth, c.minimumWidth, 1e-9);
    EXPECT_NEAR(size.minimumHeight, c.minimumHeight, 1e-9);
    EXPECT_EQ(WindowManager::compactSize(), QSizeF(c.compactWidth, c.compactHeight));
    // The whole list is compared, so compactSize() must add no line of its own. The minimum is
    // formatted from the computed value, which keeps a rounding difference in the last digits from
    // failing the text.
    EXPECT_EQ(log.lines(),
              (QStringList{QStringLiteral("🖥️ Detected screen: %1.0 x %2.0").arg(c.width).arg(c.height),
                           QStringLiteral("🎯 OPTIMAL SIZING APPLIED: ") + formatDouble(c.optimalWidth) + " x "
                               + formatDouble(c.optimalHeight),
                           QStringLiteral("📱 Minimum size: ") + formatDouble(size.minimumWidth) + " x "
                               + formatDouble(size.minimumHeight)}));
}

INSTANTIATE_TEST_SUITE_P(
    Tiers, WindowSizeTest,
    ::testing::Values(
        // A 2560 x 1440 screen less its menu bar: the second tier.
        TierCase{2560, 1415, 1200, 850, 1000, 750, 480, 300},
        TierCase{2560, 1440, 1400, 950, 1200, 806.4, 480, 300},
        TierCase{3008, 1667, 1400, 950, 1200, 850, 480, 300},
        TierCase{2559, 1440, 1200, 850, 1000, 750, 450, 280},
        TierCase{1920, 1080, 1200, 850, 1000, 604.8, 450, 280},
        TierCase{1920, 1055, 1000, 750, 900, 590.8, 450, 280},
        TierCase{1919, 1080, 1000, 750, 900, 604.8, 400, 250},
        TierCase{1440, 900, 1000, 720, 806.4, 504, 400, 250},
        TierCase{1440, 899, 900, 650, 800, 503.44, 400, 250},
        TierCase{1439, 900, 900, 650, 800, 504, 360, 220},
        TierCase{1280, 775, 900, 620, 716.8, 434, 360, 220}),
    [](const ::testing::TestParamInfo<TierCase>& info) {
        // Test names may hold only letters, digits and underscores and must be unique, so two
        // cases cannot share the same screen size.
        return "Screen" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST_F(WindowManagerTest, WithoutAScreenSizesAreFixedAndNothingIsLogged)
{
    screens.setMainScreenArea(std::nullopt);
    const WindowManager::OptimalSize size = manager.calculateOptimalSize();
    EXPECT_EQ(size.width, 1000);
    EXPECT_EQ(size.height, 750);
    EXPECT_EQ(size.minimumWidth, 900);
    EXPECT_EQ(size.minimumHeight, 650);
    EXPECT_EQ(WindowManager::compactSize(), QSizeF(400, 250));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(WindowManagerTest, FirstWindowIsConfiguredSizedCentredAndGivenTheFullLayout)
{
    screens.setMainScreenArea(QRect(0, 25, 1920, 1055));
    // Both flags are switched on beforehand so that the full layout has something to clear.
    window.setStaysOnTop(true);
    window.setFrameless(true);
    manager.setWindow(&window);
    EXPECT_EQ(window.title(), QStringLiteral("Vorela"));
    EXPECT_TRUE(window.isMovableByBackground());
    EXPECT_EQ(window.backgroundColor(), QColor(Qt::black));
    EXPECT_EQ(window.contentSize(), QSize(1000, 750));
    // The minimum height 1055 * 0.56 = 590.8 is rounded to whole pixels for the window, while the
    // log keeps the fraction.
    EXPECT_EQ(window.minimumSize(), QSize(900, 591));
    // Centring starts from the area's own origin: (1920 - 1000) / 2 = 460 across, and (1055 - 750)
    // / 2 = 152.5, cut to 152, below the top edge at 25.
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(460, 25 + 152));
    EXPECT_TRUE(log.contains(QStringLiteral("✨ INITIAL WINDOW SIZE SET: 1000.0 x 750.0")));
    EXPECT_TRUE(log.contains(QStringLiteral("🔒 Minimum size constraint: 900.0 x 590.8")));

    // The layout comes on a later turn.
    scheduler.runPending();
    EXPECT_FALSE(window.staysOnTop());
    EXPECT_FALSE(window.isFrameless());
    EXPECT_EQ(window.maximumSize(), HostWindow::unlimitedSize());
    EXPECT_EQ(window.cornerRadius(), 0);
    EXPECT_EQ(window.contentSizeChanges, 1); // the size was already right
    EXPECT_TRUE(log.startingWith(QStringLiteral("🖥️ FULL MODE")).isEmpty());
    // The full layout with no pin counts as applied: the same flags again queue nothing.
    manager.applyWindowMode();
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(WindowManagerTest, SameWindowAgainDoesNothing)
{
    attach();
    log.clear();
    const int sizes = window.contentSizeChanges;
    const int moves = window.moves;
    manager.setWindow(&window);
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(window.contentSizeChanges, sizes);
    EXPECT_EQ(window.moves, moves);
}

TEST_F(WindowManagerTest, CompactPanelAlwaysFloatsAndFullLayoutReturnsToTheNormalLevel)
{
    attach();
    apply(true, false);
    // The panel floats although the pin flag is false; in the full layout that flag alone decides.
    EXPECT_TRUE(window.staysOnTop());
    EXPECT_TRUE(window.isFrameless());
    EXPECT_EQ(window.minimumSize(), QSize(320, 200));
    EXPECT_EQ(window.maximumSize(), QSize(600, 400));
    EXPECT_EQ(window.contentSize(), QSize(450, 280));
    // (1920 - 450) / 2 = 735 and (1055 - 280) / 2 = 387.5, cut to 387.
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(735, 387));
    EXPECT_EQ(window.cornerRadius(), 20);
    EXPECT_EQ(window.backgroundColor().alpha(), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("📱 COMPACT MODE: 450.0 x 280.0")));

    apply(false, false);
    EXPECT_FALSE(window.staysOnTop());
    EXPECT_FALSE(window.isFrameless());
    // The panel's limits have to be replaced on the way back, since its maximum of 600 x 400 would
    // not admit the full size.
    EXPECT_EQ(window.minimumSize(), QSize(900, 591));
    EXPECT_EQ(window.maximumSize(), HostWindow::unlimitedSize());
    EXPECT_EQ(window.contentSize(), QSize(1000, 750));
    EXPECT_EQ(window.cornerRadius(), 0);
    EXPECT_EQ(window.backgroundColor(), QColor(Qt::black));
    EXPECT_TRUE(log.contains(QStringLiteral("🖥️ FULL MODE: 1000.0 x 750.0")));

    apply(false, true);
    EXPECT_TRUE(window.staysOnTop());
}

TEST_F(WindowManagerTest, CallWhileAChangeIsQueuedIsDropped)
{
    attach();
    manager.setIsCompact(true);
    manager.applyWindowMode();
    // The flag now matches the layout still on the window, yet the queued change is neither
    // cancelled nor updated.
    manager.setIsCompact(false);
    manager.applyWindowMode();
    EXPECT_EQ(scheduler.pendingCount(), 1);
    scheduler.runPending();
    // The window took the first call's layout although the flag went back.
    EXPECT_TRUE(window.isFrameless());
    // Nothing re-checks by itself; the next call does.
    manager.applyWindowMode();
    scheduler.runPending();
    EXPECT_FALSE(window.isFrameless());
}

TEST_F(WindowManagerTest, UnchangedFlagsOrNoWindowQueueNothing)
{
    manager.setIsCompact(true);
    manager.applyWindowMode();
    EXPECT_EQ(scheduler.pendingCount(), 0);
    // Put back before the window arrives, so that the flags agree with the full layout that
    // attach() applies.
    manager.setIsCompact(false);
    attach();
    manager.applyWindowMode();
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(WindowManagerTest, CentresOnTheWindowsOwnScreenAndKeepsABigWindowAtLeftAndBottom)
{
    struct Case {
        std::optional<QRect> windowScreen;
        QSize content;
        int titleBar;
        QPoint expected;
    };
    // With a 40 pixel title bar the frame is 440 high, giving 30 + (1000 - 440) / 2 = 310. The
    // oversized window keeps its left edge at 10 and its bottom at 20 + 600 = 620, so its top
    // lands at 620 - 800 = -180.
    const Case cases[] = {
        {std::nullopt, QSize(1000, 750), 0, QPoint(460, 152)},            // the main screen
        {QRect(1920, 0, 1280, 1000), QSize(600, 400), 0, QPoint(2260, 300)}, // its own screen
        {QRect(0, 30, 1280, 1000), QSize(600, 400), 40, QPoint(340, 310)},   // frame counted
        {QRect(10, 20, 800, 600), QSize(1000, 800), 0, QPoint(10, -180)},    // larger than the area
    };
    // The first layout stays queued, so it cannot change the sizes set by the cases.
    manager.setWindow(&window);
    for (const Case& c : cases) {
        window.setScreenArea(c.windowScreen);
        window.setContentSize(c.content);
        window.setTitleBarHeight(c.titleBar);
        manager.centerWindow();
        EXPECT_EQ(window.frameGeometry().topLeft(), c.expected);
    }
}

// The window manager tells the decorations' size only after the window shows, and after a
// change of mode it first reports the old ones: the frame it reports at last is the one centred.
TEST_F(WindowManagerTest, CentresAgainByTheFrameTheWindowManagerReportsLate)
{
    struct Case {
        const char* name;
        bool compact;
        int titleBarWhenPlaced;
        int titleBarReported;
        QPoint expected;
    };
    // The order matters, as each case starts from the layout and title bar the one before left.
    // With 25 pixels of title bar the full frame is 775 high, so its top moves from 152 to (1055 -
    // 775) / 2 = 140.
    const Case cases[] = {
        {"the first window gets its title bar", false, 0, 25, QPoint(460, 140)},
        {"the compact panel loses it", true, 25, 0, QPoint(735, 387)},
        {"the full layout gets it back", false, 0, 25, QPoint(460, 140)},
    };
    attach();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.setTitleBarHeight(c.titleBarWhenPlaced);
        apply(c.compact, false);
        // The new frame is acted on at once: no scheduler turn runs between this line and the
        // check.
        window.setTitleBarHeight(c.titleBarReported);
        EXPECT_EQ(window.frameGeometry().topLeft(), c.expected);
    }
}

TEST_F(WindowManagerTest, AWindowTheUserResizedOrMovedIsNotCentredAgain)
{
    attach();
    window.setContentSize(QSize(1100, 800));
    window.setFramePosition(QPoint(20, 30));
    // Centring again would put the 1100 x 825 frame at (410, 115) and undo the user's placement.
    window.setTitleBarHeight(25);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(20, 30));

    apply(true, false);
    window.moveByUser(QPoint(40, 50));
    window.setTitleBarHeight(0);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(40, 50));
}

TEST_F(WindowManagerTest, LaterWindowIsConfiguredButGetsItsLayoutOnlyAtTheNextChange)
{
    attach();
    FakeHostWindow second;
    manager.setWindow(&second);
    scheduler.runPending();
    EXPECT_EQ(second.title(), QStringLiteral("Vorela"));
    // The second window keeps its own size and limits at first, because the full layout is already
    // recorded as applied.
    EXPECT_EQ(second.contentSizeChanges, 0);
    EXPECT_EQ(second.minimumSizeChanges, 0);
    EXPECT_EQ(second.maximumSizeChanges, 0);
    apply(true, false);
    EXPECT_TRUE(second.isFrameless());
    EXPECT_FALSE(window.isFrameless());
}

TEST_F(WindowManagerTest, WindowGoneBeforeItsChangeRunsOnlyClearsTheMark)
{
    auto doomed = std::make_unique<FakeHostWindow>();
    manager.setWindow(doomed.get());
    scheduler.runPending();
    manager.setIsCompact(true);
    manager.applyWindowMode();
    manager.applyWindowMode(); // a change is under way: dropped
    ASSERT_EQ(scheduler.pendingCount(), 1);
    // Destroyed between queuing and running, so the task has to notice that its window is gone
    // instead of using a dangling pointer.
    doomed.reset();
    scheduler.runPending();
    // The mark is cleared and the compact layout counts as not applied, so the next window
    // takes the change at the next call.
    attach();
    manager.applyWindowMode();
    scheduler.runPending();
    EXPECT_TRUE(window.isFrameless());
}

TEST_F(WindowManagerTest, ManagerGoneBeforeItsChangeRunsLeavesTheWindowAlone)
{
    auto doomed = std::make_unique<WindowManager>();
    doomed->setWindow(&window);
    // Set after setWindow() has queued the full layout, which would clear it. The flag still being
    // set at the end shows that the task did nothing once its manager was gone.
    window.setFrameless(true);
    doomed.reset();
    scheduler.runPending();
    EXPECT_TRUE(window.isFrameless());
}

} // namespace
