#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

namespace vorela {

class WindowManager;

// Hands the window that hosts an item to the window manager, on the event-loop turn after the
// item is made and again after each change of its window, once the item is in one.
class WindowAccessor : public QObject
{
    Q_OBJECT

public:
    WindowAccessor(QQuickItem* item, WindowManager* windowManager, QObject* parent = nullptr);

private:
    void scheduleAttach();
    void attachWindow();
    void watch(QQuickWindow* window);

    QPointer<QQuickItem> m_item;
    QPointer<WindowManager> m_windowManager;
    QPointer<QQuickWindow> m_watched;
    QMetaObject::Connection m_visibleConnection;
};

} // namespace vorela
