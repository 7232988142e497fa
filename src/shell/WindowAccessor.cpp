/*
 * Passes an item's host window to the window manager, through a task posted to the scheduler.
 * Construction, a change of the item's window and a change of that window's visibility each post
 * one. attachWindow() looks the window up when it runs, so a late or repeated task hands over the
 * current one.
 */
#include "WindowAccessor.h"

#include "WindowManager.h"
#include "platform/HostWindow.h"
#include "platform/Scheduler.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace vorela {

WindowAccessor::WindowAccessor(QQuickItem* item, WindowManager* windowManager, QObject* parent)
    : QObject(parent)
    , m_item(item)
    , m_windowManager(windowManager)
{
    if (item)
        connect(item, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
            watch(window);
            scheduleAttach();
        });
    watch(item ? item->window() : nullptr);
    // The item is not in its window yet while it is being made.
    scheduleAttach();
}

void WindowAccessor::watch(QQuickWindow* window)
{
    if (window == m_watched)
        return;
    // The old window's signal goes first, so showing or hiding a window the item has left posts
    // nothing.
    disconnect(m_visibleConnection);
    m_watched = window;
    if (window)
        m_visibleConnection = connect(window, &QWindow::visibleChanged, this, &WindowAccessor::scheduleAttach);
}

void WindowAccessor::scheduleAttach()
{
    Scheduler::current().post(this, [this] { attachWindow(); });
}

void WindowAccessor::attachWindow()
{
    if (!m_item || !m_windowManager)
        return;
    if (QQuickWindow* window = m_item->window())
        m_windowManager->setWindow(QuickHostWindow::forWindow(window));
}

} // namespace vorela
