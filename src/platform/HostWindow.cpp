/*
 * Puts a QQuickWindow behind the HostWindow interface, with one wrapper to a window, found again
 * through forWindow(). Without a window the getters give empty values and the window setters do
 * nothing. Size and radius changes meet in updateMask(), which cuts the window's shape, while
 * mouse presses go through eventFilter(), which offers them to the items before it moves the
 * window. ScreenInfo answers for the main screen through a replaceable process-wide instance.
 */
#include "HostWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRegion>
#include <QScreen>

#include <atomic>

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
    // The mask is cut for one exact size, so a resize in either direction needs a new one.
    connect(window, &QWindow::widthChanged, this, &QuickHostWindow::updateMask);
    connect(window, &QWindow::heightChanged, this, &QuickHostWindow::updateMask);
    window->installEventFilter(this);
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
    // The type first: while the window is being destroyed it is no longer a QQuickWindow.
    if (event->type() != QEvent::MouseButtonPress || !m_movable || m_redelivering || !m_window
        || watched != static_cast<QObject*>(m_window.data()))
        return HostWindow::eventFilter(watched, event);
    auto* press = static_cast<QMouseEvent*>(event);
    // Other buttons take the normal way and never move the window.
    if (press->button() != Qt::LeftButton)
        return HostWindow::eventFilter(watched, event);
    // Let the items see the press first; only one that nothing took moves the window.
    m_redelivering = true;
    // Mouse events start out accepted, so the mark is cleared first; if it is set afterwards, an
    // item took the press.
    press->setAccepted(false);
    // Calling event() directly goes past the event filters, so this press does not come back here.
    // The m_redelivering flag lets a further press that arrives during the call through untouched.
    static_cast<QObject*>(m_window.data())->event(press);
    m_redelivering = false;
    if (!press->isAccepted())
        m_window->startSystemMove();
    // The window has already had this press; returning false would deliver it a second time.
    return true;
}

} // namespace vorela
