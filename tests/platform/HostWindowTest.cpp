/*
 * Checks the wrapper around a QQuickWindow with real windows: its lifetime, the settings it passes
 * on, the shape it cuts, dragging by the background and its reports of frame changes. Tests get
 * the wrapper from QuickHostWindow::forWindow, act through it or through simulated mouse input,
 * and then read the Qt window or count signals. Those that need mouse input or frame signals show
 * the window and wait for its exposure first. The last test swaps the screen information for a
 * fake.
 */
#include "platform/HostWindow.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace vorela;

namespace {

// Asking twice must give the same wrapper, or settings and signal connections would be split
// between two objects for one window.
TEST(QuickHostWindowTest, OneWrapperPerWindowGoesWithTheWindow)
{
    auto window = std::make_unique<QQuickWindow>();
    QuickHostWindow* host = QuickHostWindow::forWindow(window.get());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(QuickHostWindow::forWindow(window.get()), host);
    EXPECT_EQ(host->quickWindow(), window.get());
    // QPointer turns null when its object is destroyed, so the check after the reset never touches
    // the raw pointer, which dangles by then.
    QPointer<QuickHostWindow> guard(host);
    window.reset();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(QuickHostWindow::forWindow(nullptr), nullptr);
}

// A shown window signals its hiding from its destructor, when it is a QQuickWindow no more: the
// wrapper must not read it as one then (the sanitizer build sees it) nor tell anyone of a frame.
TEST(QuickHostWindowTest, AShownWindowDestroyedTellsOfNoFrame)
{
    auto window = std::make_unique<QQuickWindow>();
    QuickHostWindow* host = QuickHostWindow::forWindow(window.get());
    // The window has to be shown, since one that was never shown has no hiding to signal when it
    // is destroyed.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The spy starts after the exposure, so frame signals from showing the window are not counted.
    // It keeps its own count and can be read after the wrapper is gone.
    QSignalSpy frames(host, &HostWindow::frameGeometryChanged);
    window.reset();
    EXPECT_EQ(frames.count(), 0);
}

// Settings are made through the HostWindow interface and read back from the Qt window, so a value
// that was merely remembered by the wrapper would fail.
TEST(QuickHostWindowTest, SettingsReachTheQtWindow)
{
    QQuickWindow window;
    HostWindow& host = *QuickHostWindow::forWindow(&window);
    host.setTitle(QStringLiteral("Vorela"));
    host.setContentSize(QSize(450, 280));
    host.setMinimumSize(QSize(320, 200));
    host.setMaximumSize(QSize(600, 400));
    host.setStaysOnTop(true);
    host.setFrameless(true);
    host.setBackgroundColor(Qt::transparent);
    EXPECT_EQ(window.title(), QStringLiteral("Vorela"));
    EXPECT_EQ(window.size(), QSize(450, 280));
    EXPECT_EQ(window.minimumSize(), QSize(320, 200));
    EXPECT_EQ(window.maximumSize(), QSize(600, 400));
    EXPECT_TRUE(window.flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.color().alpha(), 0);
    // Both flags are cleared again to show that the setters also work in that direction.
    host.setStaysOnTop(false);
    host.setFrameless(false);
    EXPECT_FALSE(host.staysOnTop());
    EXPECT_FALSE(host.isFrameless());
    // Setting the unlimited size is how an earlier maximum is lifted.
    host.setMaximumSize(HostWindow::unlimitedSize());
    EXPECT_EQ(window.maximumSize(), HostWindow::unlimitedSize());
}

// The corner arc has its centre 20 pixels in from both edges. Pixel (0, 0) is about 28 from that
// centre and is cut away, while (20, 1) is 19 from it and stays.
TEST(QuickHostWindowTest, CornerRadiusCutsTheWindowShapeAndFollowsItsSize)
{
    QQuickWindow window;
    window.resize(400, 250);
    HostWindow& host = *QuickHostWindow::forWindow(&window);
    host.setCornerRadius(20);
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window.mask().contains(QPoint(200, 125)));
    EXPECT_TRUE(window.mask().contains(QPoint(20, 1)));
    // The mask has to be rebuilt on a resize. Pixel (580, 390) lies outside the old 400 by 250
    // shape, so a stale mask would fail here, and (599, 399) is in the new corner's cut.
    window.resize(600, 400);
    EXPECT_TRUE(window.mask().contains(QPoint(580, 390)));
    EXPECT_FALSE(window.mask().contains(QPoint(599, 399)));
    host.setCornerRadius(0);
    // In Qt an empty mask means that the window has no special shape, so radius 0 gives back the
    // full rectangle.
    EXPECT_TRUE(window.mask().isEmpty());
}

// A press that a control takes must still reach it when the background moves the window.
TEST(QuickHostWindowTest, MovableBackgroundLeavesPressesToControls)
{
    // The engine is declared before the component and the root item because it must outlive both.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Item {
            width: 200; height: 100
            property int presses: 0
            MouseArea { width: 100; height: 100; onPressed: parent.presses++ }
        })",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    // create() returns null when the QML doesn't load; stopping here shows the QML error instead
    // of crashing on the null item below.
    ASSERT_TRUE(root) << component.errorString().toStdString();
    QQuickWindow window;
    window.resize(200, 100);
    // This sets the visual parent, which puts the item in the scene; the unique_ptr still owns it.
    qobject_cast<QQuickItem*>(root.get())->setParentItem(window.contentItem());
    QuickHostWindow::forWindow(&window)->setMovableByBackground(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The MouseArea covers x from 0 to 99, so the press at 50 belongs to the control and the one
    // at 150 to the background.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(150, 50)); // background
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(150, 50));
    // One press counted means that the control got its own and did not get the background's.
    EXPECT_EQ(root->property("presses").toInt(), 1);
}

// Past the drag distance the background's drag moves the window, telling so once.
TEST(QuickHostWindowTest, ABackgroundDragPastTheDragDistanceMovesTheWindowAndSaysSo)
{
    QQuickWindow window;
    window.setGeometry(100, 100, 400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HostWindow& host = *QuickHostWindow::forWindow(&window);
    host.setMovableByBackground(true);
    QSignalSpy moves(&host, &HostWindow::movedByUser);
    const QPoint start = window.position();
    // One pixel short of the platform's drag distance: a hand that shakes during a click must not
    // move the window or report a move.
    const int near = QGuiApplication::styleHints()->startDragDistance() - 1;
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseMove(&window, QPoint(200 + near, 150));
    EXPECT_EQ(window.position(), start);
    EXPECT_EQ(moves.count(), 0);
    // Once past the distance, the window moves by the whole offset from the press, 40 and 20,
    // without losing the pixels before the threshold.
    QTest::mouseMove(&window, QPoint(200 + 40, 150 + 20));
    EXPECT_EQ(window.position(), start + QPoint(40, 20));
    // The window moved under the pointer: the point pressed is back under it.
    QTest::mouseMove(&window, QPoint(200 + 10, 150 + 5));
    // Mouse positions are relative to the window, which has already moved. The pointer is now 10
    // and 5 away from the pressed point at (200, 150), so the window moves that much further: 40 +
    // 10 and 20 + 5.
    EXPECT_EQ(window.position(), start + QPoint(50, 25));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(200 + 10, 150 + 5));
    // The drag took two window moves but counts as one move by the user.
    EXPECT_EQ(moves.count(), 1);
}

TEST(QuickHostWindowTest, ReportsAFrameThatMovedOrGrewAndNotOneThatStayed)
{
    QQuickWindow window;
    window.setGeometry(100, 100, 400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HostWindow& host = *QuickHostWindow::forWindow(&window);
    QSignalSpy changes(&host, &HostWindow::frameGeometryChanged);
    host.setFramePosition(host.frameGeometry().topLeft() + QPoint(30, 20));
    // The window system may report the move later, so the test waits up to five seconds. It stops
    // on failure because the later counts build on this one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() > 0; }, 5000));
    // One change may lead to several signals, so each step compares with the count before it
    // instead of a fixed number.
    const int afterMove = changes.count();
    host.setContentSize(QSize(500, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() > afterMove; }, 5000));
    const int afterResize = changes.count();
    // Setting the position the frame already has must not be reported as a change.
    host.setFramePosition(host.frameGeometry().topLeft());
    // Delivers what is still queued, so a late signal would show in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), afterResize);
}

TEST(ScreenInfoTest, FakeStandsInForTheQtScreens)
{
    // No value stands for a machine without a main screen, a state the Qt screens of the test run
    // can't show.
    FakeScreenInfo fake(std::nullopt);
    {
        ScopedScreenInfo scoped(fake);
        EXPECT_FALSE(ScreenInfo::current().mainScreenArea().has_value());
    }
    // Offscreen Qt still has its one virtual screen.
    EXPECT_TRUE(ScreenInfo::current().mainScreenArea().has_value());
}

} // namespace
