/*
 * Builds the application's QML window inside the test process and lets tests look up its items,
 * send it clicks and keys, scroll it and grab its picture. The constructor prepares graphics,
 * fonts, screens, preferences and database first, then creates the app and waits for its view to
 * reach the expected size. Lookups build on one another: find gives the item, rect its place,
 * centre a point that click accepts. Input and scrolling end in settle, so the next lookup or grab
 * sees their result. Without a view, lookups come back empty and input does nothing.
 */
#include "WindowModel.h"

#include "TestEnvironment.h"
#include "Timeouts.h"
#include "app/VorelaTimerApp.h"
#include "shell/WindowManager.h"
#include "platform/HostWindow.h"
#include "platform/UserDefaults.h"
#include "storage/DatabaseManager.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Motion.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSet>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <functional>

Q_IMPORT_QML_PLUGIN(Vorela_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Vorela_EnginePlugin)
Q_IMPORT_QML_PLUGIN(Vorela_ServicesPlugin)
Q_IMPORT_QML_PLUGIN(Vorela_KitPlugin)
Q_IMPORT_QML_PLUGIN(Vorela_MainPlugin)
Q_IMPORT_QML_PLUGIN(Vorela_SettingsPlugin)

namespace vorela::testing {

namespace {

const QUrl contentView(QStringLiteral("qrc:/qt-project.org/imports/Vorela/Main/ContentView.qml"));

// Looks through both trees a QML item hangs in: its QObject children (where a Loader keeps
// what it made) and its visual children (where a Repeater puts its rows).
QQuickItem* findNamed(QObject* root, const QString& name, QSet<QObject*>& seen)
{
    // An item is often both a QObject child and a visual child of the same parent, so the set
    // keeps the search from walking its subtree twice.
    if (!root || seen.contains(root))
        return nullptr;
    seen.insert(root);
    QObjectList next = root->children();
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            next.append(child);
    // Direct children are compared before any subtree is entered, so a near match wins over a
    // deeper one in an earlier branch. The root's own name is not compared.
    for (QObject* child : next)
        if (child->objectName() == name)
            if (auto* item = qobject_cast<QQuickItem*>(child))
                return item;
    for (QObject* child : next)
        if (QQuickItem* found = findNamed(child, name, seen))
            return found;
    return nullptr;
}

// Checks before it pumps events, so a condition that already holds returns at once.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(scaled(timeoutMs));
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace

WindowModel::WindowModel()
{
    // Nothing of the model may reach a notification server the tests run beside.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Qt Quick takes the graphics API and the default alpha buffer into account when a window is
    // made, so both are set before the app creates its view.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWindow::setDefaultAlphaBuffer(true);
    loadApplicationFonts();
    Motion::instance()->setAnimationsEnabled(false);
    // The test's X server: one 1920 x 1080 screen without panels.
    m_screens = std::make_unique<FakeScreenInfo>(QRect(0, 0, 1920, 1080));
    m_scopedScreens = std::make_unique<ScopedScreenInfo>(*m_screens);

    // The process-wide store and database would be made once, in whichever folders stood first.
    m_folders = std::make_unique<TestEnvironment>();
    m_defaults = std::make_unique<UserDefaults>(m_folders->file(QStringLiteral("model-defaults.json")));
    m_scopedDefaults = std::make_unique<ScopedUserDefaults>(*m_defaults);
    m_database = std::make_unique<DatabaseManager>(m_folders->file(QStringLiteral("model.sqlite")));

    VorelaTimerApp::Options options;
    // A borrowed pointer: m_database has to outlive the app.
    options.database = m_database.get();
    m_app = std::make_unique<VorelaTimerApp>(std::move(options));
    m_view = m_app->windowContent(contentView);
    if (!m_view)
        return;
    m_view->show();
    // The window manager sizes the window on a posted task.
    const WindowManager::OptimalSize optimal = m_app->windowManager().calculateOptimalSize();
    const QSize expected(qRound(optimal.width), qRound(optimal.height));
    waitUntil([&] { return m_view->size() == expected && m_view->isExposed(); }, 5000);
    settle();
}

WindowModel::~WindowModel()
{
    // The app goes first, while the database, preferences and screens it was built on still exist.
    m_app.reset();
}

QSize WindowModel::size() const
{
    return m_view ? m_view->size() : QSize();
}

QQuickItem* WindowModel::find(const QStringList& path) const
{
    QObject* at = m_view ? m_view->rootObject() : nullptr;
    for (const QString& name : path) {
        // A fresh set for each step, since the search now starts from another root. An empty path
        // gives the view's root object.
        QSet<QObject*> seen;
        at = findNamed(at, name, seen);
        if (!at)
            return nullptr;
    }
    return qobject_cast<QQuickItem*>(at);
}

QRect WindowModel::rect(const QStringList& path) const
{
    const QQuickItem* item = find(path);
    if (!item)
        return QRect();
    // Rounds outwards to whole pixels: an item from x 10.4 to 20.6 gives 10 to 21, width 11.
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
}

std::optional<QPoint> WindowModel::centre(const QStringList& path) const
{
    const QRect place = rect(path);
    if (place.isEmpty() || !QRect(QPoint(0, 0), size()).contains(place.center()))
        return std::nullopt;
    return place.center();
}

void WindowModel::click(QPoint point)
{
    if (!m_view)
        return;
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, point);
    settle();
}

void WindowModel::type(const QString& text)
{
    if (!m_view)
        return;
    // QTest types whole texts into widgets only; a window takes them key by key.
    for (const QChar c : text)
        QTest::keyClick(m_view, c.toLatin1());
    settle();
}

namespace {

QObject* flickableOf(QQuickItem* item)
{
    if (item && item->property("flickable").isValid())
        return item->property("flickable").value<QObject*>();
    return item;
}

// The largest contentY: content 1000 high in a view of 400 with originY 0 ends at 600. Content of
// 300 would give -100, hence the floor of 0.
double contentEnd(const QObject* flickable)
{
    return std::max(0.0, flickable->property("contentHeight").toDouble() - flickable->property("height").toDouble()
                             + flickable->property("originY").toDouble());
}

} // namespace

void WindowModel::scrollToEnd(QQuickItem* item)
{
    QObject* flickable = flickableOf(item);
    if (!flickable)
        return;
    QQmlProperty::write(flickable, QStringLiteral("contentY"), contentEnd(flickable));
    settle();
}

void WindowModel::scrollBy(QQuickItem* item, double distance)
{
    QObject* flickable = flickableOf(item);
    if (!flickable)
        return;
    const double at = flickable->property("contentY").toDouble() + distance;
    // With an end of 600, scrolling by 100 from 550 stops at 600.
    QQmlProperty::write(flickable, QStringLiteral("contentY"),
                        std::clamp(at, flickable->property("originY").toDouble(), contentEnd(flickable)));
    settle();
}

QImage WindowModel::grab()
{
    // RGB32 has no alpha, so pictures compare by colour alone.
    return m_view ? m_view->grabWindow().convertToFormat(QImage::Format_RGB32) : QImage();
}

void WindowModel::settle(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    // Runs at least one pass, even for 0 milliseconds.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (!deadline.hasExpired());
}

} // namespace vorela::testing
