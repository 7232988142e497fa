#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <memory>
#include <optional>

class QQuickItem;
class QQuickView;

namespace vorela {
class DatabaseManager;
class FakeScreenInfo;
class ScopedUserDefaults;
class UserDefaults;
class ScopedScreenInfo;
class VorelaTimerApp;
} // namespace vorela

namespace vorela::testing {

class TestEnvironment;

// The program's window made a second time, in this process and offscreen, on objects of its
// own and a screen of the Xvfb's size: the same QML at the same size puts its controls where
// the program under Xvfb has them, so the tests find a control by its objectName here and
// click there. Each click goes to both, so that the two pass through the same states; the
// model draws with the software renderer, as the program does in the tests, and lands every
// change at once (the kit's animations are off). It keeps its preferences and history in
// folders of its own, so that what the tests read of the program's files is the program's.
class WindowModel {
public:
    WindowModel();
    ~WindowModel();
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    VorelaTimerApp& app() { return *m_app; }
    QSize size() const;

    // The item at the end of a path of objectNames, each looked for under the one before;
    // null when one is missing.
    QQuickItem* find(const QStringList& path) const;
    // The item's place in the window; an empty rectangle when it is missing.
    QRect rect(const QStringList& path) const;
    // The item's centre in the window; none when it is missing or outside the window.
    std::optional<QPoint> centre(const QStringList& path) const;

    void click(QPoint point);
    void type(const QString& text);
    // Scrolls a flickable (or the item whose `flickable` it is) to the end of its content.
    void scrollToEnd(QQuickItem* item);
    // Scrolls the same flickable by `distance` down its content, within its ends.
    void scrollBy(QQuickItem* item, double distance);
    QImage grab();
    // Runs the event loop for a while: posted work and the model's own timers.
    void settle(int milliseconds = 50);

private:
    std::unique_ptr<TestEnvironment> m_folders;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<ScopedUserDefaults> m_scopedDefaults;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<FakeScreenInfo> m_screens;
    std::unique_ptr<ScopedScreenInfo> m_scopedScreens;
    std::unique_ptr<VorelaTimerApp> m_app;
    QQuickView* m_view = nullptr;
};

} // namespace vorela::testing
