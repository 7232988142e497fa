#include "HostWindow.h"

#include <QGuiApplication>
#include <QByteArray>
#include <QtGui/qguiapplication_platform.h>
#include <QMouseEvent>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRegion>
#include <QScreen>
#include <QStyleHints>

#include <atomic>
#include <cstdlib>

#include <xcb/xcb.h>

namespace vorela {

namespace {
std::atomic<ScreenInfo*> installedScreens{nullptr};

QtScreenInfo& qtScreens()
{
    static QtScreenInfo* screens = new QtScreenInfo;
    return *screens;
}

// Qt's own upper bound for window sizes (QWINDOWSIZE_MAX).
constexpr int maxWindowExtent = (1 << 24) - 1;
} // namespace

ScreenInfo& ScreenInfo::current()
{
    ScreenInfo* s = installedScreens.load(std::memory_order_acquire);
    return s ? *s : qtScreens();
}

void ScreenInfo::setCurrent(ScreenInfo* screens)
{
    installedScreens.store(screens, std::memory_order_release);
}

std::optional<QRect> QtScreenInfo::mainScreenArea() const
{
    // There may be no screen at all; otherwise the area leaves out what the desktop reserves, such
    // as panels.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return std::nullopt;
}

bool desktopIsComposited()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return true;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    // A compositing manager owns the selection "_NET_WM_CM_S<screen>" of the screen it draws.
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype dot = display.lastIndexOf('.');
    const int screen = dot > display.lastIndexOf(':') ? display.mid(dot + 1).toInt() : 0;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, true, uint16_t(name.size()), name.constData()), nullptr);
    bool composited = false;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
        composited = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
    }
    std::free(atom);
    return composited;
}

QSize HostWindow::unlimitedSize()
{
    return QSize(maxWindowExtent, maxWindowExtent);
}

QuickHostWindow* QuickHostWindow::forWindow(QQuickWindow* window)
{
    if (!window)
        return nullptr;
    // Repeated calls must give the same wrapper: a second one would filter each press again and
    // cut the mask by a radius of its own. Only direct children count, so a wrapper deeper in the
    // object tree is not taken for this window's.
    if (auto* existing = window->findChild<QuickHostWindow*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new QuickHostWindow(window);
}

QuickHostWindow::QuickHostWindow(QQuickWindow* window)
    : HostWindow(window)
    , m_window(window)
{
    connect(window, &QWindow::activeChanged, this, &HostWindow::activeChanged);
    connect(window, &QWindow::widthChanged, this, &QuickHostWindow::updateMask);
    connect(window, &QWindow::heightChanged, this, &QuickHostWindow::updateMask);
    // The decorations' size is known only once the window manager has framed the window; the
    // content moves or the window is exposed then. Read through the plain QWindow: a window
    // being destroyed signals its hiding when it is no longer a QQuickWindow.
    QWindow* plain = window;
    for (auto signal : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(window, signal, this, [this, plain] { checkFrame(plain); });
    connect(window, &QWindow::visibleChanged, this, [this, plain] { checkFrame(plain); });
    m_lastFrame = window->frameGeometry();
    window->installEventFilter(this);
}

void QuickHostWindow::checkFrame(const QWindow* window)
{
    // A hidden window has no frame; one being destroyed must set nobody to work on it.
    if (!window->isVisible())
        return;
    const QRect frame = window->frameGeometry();
    if (frame == m_lastFrame)
        return;
    m_lastFrame = frame;
    emit frameGeometryChanged();
}

QQuickWindow* QuickHostWindow::quickWindow() const { return m_window; }

QSize QuickHostWindow::contentSize() const { return m_window ? m_window->size() : QSize(); }

void QuickHostWindow::setContentSize(const QSize& size)
{
    if (m_window)
        m_window->resize(size);
}

QSize QuickHostWindow::minimumSize() const { return m_window ? m_window->minimumSize() : QSize(); }

void QuickHostWindow::setMinimumSize(const QSize& size)
{
    if (m_window)
        m_window->setMinimumSize(size);
}

QSize QuickHostWindow::maximumSize() const { return m_window ? m_window->maximumSize() : QSize(); }

void QuickHostWindow::setMaximumSize(const QSize& size)
{
    if (m_window)
        m_window->setMaximumSize(size);
}

QRect QuickHostWindow::frameGeometry() const { return m_window ? m_window->frameGeometry() : QRect(); }

void QuickHostWindow::setFramePosition(const QPoint& position)
{
    if (m_window)
        m_window->setFramePosition(position);
}

bool QuickHostWindow::staysOnTop() const
{
    return m_window && m_window->flags().testFlag(Qt::WindowStaysOnTopHint);
}

void QuickHostWindow::setStaysOnTop(bool onTop) { setFlag(Qt::WindowStaysOnTopHint, onTop); }

bool QuickHostWindow::isFrameless() const
{
    return m_window && m_window->flags().testFlag(Qt::FramelessWindowHint);
}

void QuickHostWindow::setFrameless(bool frameless) { setFlag(Qt::FramelessWindowHint, frameless); }

void QuickHostWindow::setFlag(Qt::WindowType flag, bool on)
{
    // An unchanged flag is left alone, which spares the window a needless unmapping.
    if (!m_window || m_window->flags().testFlag(flag) == on)
        return;
    // Noted beforehand so that only a window that was showing is shown again; a hidden one stays
    // hidden.
    const bool wasVisible = m_window->isVisible();
    m_window->setFlag(flag, on);
    // Some platforms unmap a window whose decoration changes.
    if (wasVisible && !m_window->isVisible())
        m_window->show();
}

QString QuickHostWindow::title() const { return m_window ? m_window->title() : QString(); }

void QuickHostWindow::setTitle(const QString& title)
{
    if (m_window)
        m_window->setTitle(title);
}

QColor QuickHostWindow::backgroundColor() const { return m_window ? m_window->color() : QColor(); }

void QuickHostWindow::setBackgroundColor(const QColor& color)
{
    if (m_window)
        m_window->setColor(color);
}

void QuickHostWindow::setCornerRadius(int radius)
{
    // Negative radii count as 0, which means square corners.
    radius = std::max(radius, 0);
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    updateMask();
}

// Rounded corners without a compositor: the window's shape itself is cut.
void QuickHostWindow::updateMask()
{
    if (!m_window)
        return;
    if (m_cornerRadius <= 0) {
        // An empty region means no mask, so the window is whole again. With no mask set there is
        // nothing to undo.
        if (!m_window->mask().isEmpty())
            m_window->setMask(QRegion());
        return;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(m_window->size())), m_cornerRadius, m_cornerRadius);
    // A region consists of whole pixels, so the curve is rounded to integer points and its edge is
    // not smoothed.
    m_window->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

std::optional<QRect> QuickHostWindow::screenArea() const
{
    // Uses the screen the window is on, which need not be the main one that ScreenInfo reports.
    if (m_window)
        if (QScreen* screen = m_window->screen())
            return screen->availableGeometry();
    return std::nullopt;
}

void QuickHostWindow::raise()
{
    if (!m_window)
        return;
    // Clears only the minimized bit, so a window that was also maximized comes back maximized.
    if (m_window->windowStates().testFlag(Qt::WindowMinimized))
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    // raise() only changes the stacking; keyboard focus has to be asked for separately, and the
    // window system may refuse it.
    m_window->requestActivate();
}

bool QuickHostWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The type first, and the window read as a plain QWindow until then: while it is being
    // destroyed (it hides, and may be exposed no more) it is no longer a QQuickWindow.
    const QEvent::Type type = event->type();
    if (type == QEvent::Expose) {
        if (const auto* window = qobject_cast<const QWindow*>(watched))
            checkFrame(window);
        return HostWindow::eventFilter(watched, event);
    }
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        || !m_window || watched != static_cast<QObject*>(m_window.data()))
        return HostWindow::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        return handlePress(mouse);
    case QEvent::MouseMove:
        handleMove(mouse);
        break;
    default:
        if (mouse->button() == Qt::LeftButton)
            m_backgroundPress.reset();
        break;
    }
    return HostWindow::eventFilter(watched, event);
}

bool QuickHostWindow::handlePress(QMouseEvent* press)
{
    if (press->button() != Qt::LeftButton || !m_movable || m_redelivering)
        return false;
    m_backgroundPress.reset();
    // The items see the press first. Controls take it by grabbing its point, exclusively or
    // passively (a drag handler, a slider), often without accepting the event itself: only a
    // press whose point nothing grabbed is the background's.
    m_redelivering = true;
    static_cast<QObject*>(m_window.data())->event(press);
    m_redelivering = false;
    if (!m_window || press->points().isEmpty())
        return true;
    const QEventPoint& point = press->points().constFirst();
    if (!press->exclusiveGrabber(point) && press->passiveGrabbers(point).isEmpty())
        m_backgroundPress = BackgroundPress{press->globalPosition(), m_window->framePosition()};
    return true;
}

void QuickHostWindow::handleMove(const QMouseEvent* move)
{
    if (!m_backgroundPress)
        return;
    // A release that went elsewhere ends the drag too.
    if (!move->buttons().testFlag(Qt::LeftButton) || !m_movable) {
        m_backgroundPress.reset();
        return;
    }
    const QPointF travel = move->globalPosition() - m_backgroundPress->globalAtPress;
    if (!m_backgroundPress->moving) {
        if (travel.manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
            return;
        m_backgroundPress->moving = true;
        emit movedByUser();
        // A Wayland client cannot place its window; the compositor moves it from here.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            m_backgroundPress.reset();
            m_window->startSystemMove();
            return;
        }
    }
    // Moved here, by exactly the pointer's travel since the press, rather than by the window
    // manager: its move would start late, past the drag distance, and one that starts as the
    // button comes up follows the pointer until the next click.
    m_window->setFramePosition(m_backgroundPress->frameAtPress + travel.toPoint());
}

} // namespace vorela
