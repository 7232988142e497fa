/*
 * Sizes, styles and centres the one window it holds, for a full layout or a compact panel.
 * setWindow() configures a new window at once and posts applyWindowMode(), which posts the change
 * itself; performModeChange() then applies one of the two layouts and records what it applied.
 * Centring stores the content and frame sizes it used, and frameGeometryChanged() compares later
 * reports with them to decide whether to centre again. Sizes come from the main screen's area,
 * with fixed values when there is none.
 */
#include "WindowManager.h"

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace vorela {

namespace {

const QString windowTitle = QStringLiteral("Vorela");

QString sizeText(double width, double height)
{
    return formatDouble(width) + QStringLiteral(" x ") + formatDouble(height);
}

QSize wholeSize(double width, double height)
{
    // Rounds to the nearest pixel, so a computed height of 582.4 becomes 582. The comparisons with
    // the window's own sizes need whole numbers.
    return QSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

// The first two values are the smallest screen area a row applies to; the other four are upper
// limits for the computed sizes. Rows must run from the largest screen to the smallest, because
// the search stops at the first match.
struct Tier {
    double minScreenWidth;
    double minScreenHeight;
    double widthCap;
    double heightCap;
    double minimumWidthCap;
    double minimumHeightCap;
};

// The first row whose two screen conditions hold applies; the last always does.
constexpr Tier tiers[] = {
    {2560, 1440, 1400, 950, 1200, 850},
    {1920, 1080, 1200, 850, 1000, 750},
    {1440, 900, 1000, 750, 900, 650},
    {0, 0, 900, 650, 800, 600},
};

} // namespace

WindowManager::WindowManager(QObject* parent)
    : QObject(parent)
{
}

void WindowManager::setIsCompact(bool compact)
{
    m_isCompact = compact;
    emit isCompactChanged();
}

void WindowManager::setIsAlwaysOnTop(bool onTop)
{
    m_isAlwaysOnTop = onTop;
    emit isAlwaysOnTopChanged();
}

void WindowManager::setWindow(HostWindow* window)
{
    if (!window || (m_window && m_window == window))
        return;
    m_window = window;
    configureWindow();
    // The flag is not cleared again, so a window that replaces the first one does not go through
    // the initial sizing.
    if (!m_didApplyInitialSize) {
        applyInitialSize();
        m_didApplyInitialSize = true;
    }
    // Connections to an earlier window stay, as they would for any observer of it.
    connect(window, &HostWindow::activeChanged, this, &WindowManager::enforceDarkAppearance);
    connect(window, &HostWindow::frameGeometryChanged, this, &WindowManager::frameGeometryChanged);
    // Where the user puts the window, it stays.
    connect(window, &HostWindow::movedByUser, this, [this] {
        // Earlier windows stay connected, so a drag of one of them must not clear the placement of
        // the window held now.
        if (sender() == m_window.data())
            m_placement.reset();
    });
}

void WindowManager::frameGeometryChanged()
{
    if (!m_window || !m_placement || sender() != m_window.data())
        return;
    // The window manager reports sizes and decorations from before and during a change of
    // mode in any order: only a frame around the content size given here is the one to centre.
    const QSize frame = m_window->frameGeometry().size();
    // For example, a window centred with a 1000 x 750 frame is centred again when a title bar
    // makes the frame 1000 x 780. Centring stores the new frame size, so a repeated report of it
    // does nothing.
    if (m_window->contentSize() == m_placement->contentSize && frame != m_placement->frameSize)
        centerWindow(*m_window);
}

void WindowManager::configureWindow()
{
    if (!m_window)
        return;
    m_window->setMovableByBackground(true);
    m_window->setTitle(windowTitle);
    enforceDarkAppearance();
    m_window->setBackgroundColor(Qt::black);
    Scheduler::current().post(this, [this] { applyWindowMode(); });
}

void WindowManager::applyWindowMode()
{
    if (!m_window || m_isApplyingModeChange)
        return;
    // Both values are empty until a change has been applied, and an empty optional equals neither
    // true nor false, so the first call gets past this test.
    if (m_lastAppliedCompact == m_isCompact && m_lastAppliedAlwaysOnTop == m_isAlwaysOnTop)
        return;
    // Stays set until the posted task has run, so calls made in between return early and no second
    // change is queued.
    m_isApplyingModeChange = true;
    // Copied now, so the task applies and records the same pair even if a flag flips before it
    // runs.
    const bool compact = m_isCompact;
    const bool alwaysOnTop = m_isAlwaysOnTop;
    QPointer<HostWindow> window = m_window;
    Scheduler::current().post(this, [this, window, compact, alwaysOnTop] {
        if (!window) {
            // The window was destroyed while the task waited. Without this reset each later
            // applyWindowMode() would return early.
            m_isApplyingModeChange = false;
            return;
        }
        performModeChange(*window, compact, alwaysOnTop);
    });
}

void WindowManager::performModeChange(HostWindow& window, bool compact, bool alwaysOnTop)
{
    if (compact)
        applyCompactLayout(window);
    else
        applyFullLayout(window, alwaysOnTop);
    enforceDarkAppearance();
    m_lastAppliedCompact = compact;
    m_lastAppliedAlwaysOnTop = alwaysOnTop;
    m_isApplyingModeChange = false;
}

void WindowManager::applyCompactLayout(HostWindow& window)
{
    // The compact panel always floats, whatever the always-on-top flag says.
    window.setStaysOnTop(true);
    window.setFrameless(true);
    // The size limits change before the size does: a full layout's minimum, such as 900 x 582, is
    // larger than the compact panel. The sizes from compactSize() all lie between the two compact
    // limits.
    if (window.minimumSize() != compactMinimumSize)
        window.setMinimumSize(compactMinimumSize);
    if (window.maximumSize() != compactMaximumSize)
        window.setMaximumSize(compactMaximumSize);
    const QSizeF size = compactSize();
    const QSize whole = wholeSize(size.width(), size.height());
    // A window that already has this size keeps its position; only a real resize centres it.
    if (window.contentSize() != whole) {
        window.setContentSize(whole);
        centerWindow(window);
        Log::line(QStringLiteral("📱 COMPACT MODE: ") + sizeText(size.width(), size.height()));
    }
    window.setCornerRadius(compactCornerRadius);
    window.setBackgroundColor(Qt::transparent);
}

void WindowManager::applyFullLayout(HostWindow& window, bool alwaysOnTop)
{
    window.setStaysOnTop(alwaysOnTop);
    window.setFrameless(false);
    const OptimalSize optimal = calculateOptimalSize();
    const QSize minimum = wholeSize(optimal.minimumWidth, optimal.minimumHeight);
    if (window.minimumSize() != minimum)
        window.setMinimumSize(minimum);
    // Lifts the compact panel's 600 x 400 limit before the larger size is set.
    if (window.maximumSize() != HostWindow::unlimitedSize())
        window.setMaximumSize(HostWindow::unlimitedSize());
    const QSize whole = wholeSize(optimal.width, optimal.height);
    if (window.contentSize() != whole) {
        window.setContentSize(whole);
        centerWindow(window);
        Log::line(QStringLiteral("🖥️ FULL MODE: ") + sizeText(optimal.width, optimal.height));
    }
    // Undoes the rounded corners and the transparent background that the compact layout leaves
    // behind.
    window.setCornerRadius(0);
    window.setBackgroundColor(Qt::black);
}

void WindowManager::applyInitialSize()
{
    if (!m_window)
        return;
    const OptimalSize optimal = calculateOptimalSize();
    const QSize size = wholeSize(optimal.width, optimal.height);
    if (m_window->contentSize() != size)
        m_window->setContentSize(size);
    const QSize minimum = wholeSize(optimal.minimumWidth, optimal.minimumHeight);
    if (m_window->minimumSize() != minimum)
        m_window->setMinimumSize(minimum);
    centerWindow();
    Log::line(QStringLiteral("✨ INITIAL WINDOW SIZE SET: ") + sizeText(optimal.width, optimal.height));
    Log::line(QStringLiteral("🔒 Minimum size constraint: ")
              + sizeText(optimal.minimumWidth, optimal.minimumHeight));
}

void WindowManager::centerWindow()
{
    if (m_window)
        centerWindow(*m_window);
}

void WindowManager::centerWindow(HostWindow& window)
{
    std::optional<QRect> area = window.screenArea();
    if (!area)
        area = ScreenInfo::current().mainScreenArea();
    // With no screen to measure, the window and the stored placement stay as they are.
    if (!area)
        return;
    const QRect frame = window.frameGeometry();
    const int left = area->x();
    const int top = area->y();
    // Computed from the width because QRect::right() is one pixel less than this edge.
    const int right = area->x() + area->width();
    const int bottom = area->y() + area->height();
    // A 1000 x 780 frame in a 1920 x 1040 area at the origin goes to x 460, y 130. A 2000 wide
    // frame starts at -40, the first clamp makes that -80 and the second 0, so it sits on the left
    // edge.
    int x = left + (area->width() - frame.width()) / 2;
    x = std::min(x, right - frame.width());
    x = std::max(x, left);
    // Qt counts downwards: the last clamp keeps the bottom edge on screen, so a window taller
    // than the area sits on its bottom edge.
    int y = top + (area->height() - frame.height()) / 2;
    y = std::max(y, top);
    y = std::min(y, bottom - frame.height());
    // Before the move, which reports a changed frame.
    if (&window == m_window.data())
        m_placement = Placement{window.contentSize(), frame.size()};
    window.setFramePosition(QPoint(x, y));
}

WindowManager::OptimalSize WindowManager::calculateOptimalSize() const
{
    const std::optional<QRect> area = ScreenInfo::current().mainScreenArea();
    if (!area)
        return OptimalSize{1000, 750, 900, 650};
    // Kept as doubles so that the fractions below are rounded just once, when wholeSize() turns
    // them into pixels.
    const double w = area->width();
    const double h = area->height();
    Log::line(QStringLiteral("🖥️ Detected screen: ") + sizeText(w, h));
    const Tier* tier = &tiers[std::size(tiers) - 1];
    for (const Tier& candidate : tiers) {
        // Both conditions must hold: a 1920 x 1040 area misses the second row by its height and
        // takes the third.
        if (w >= candidate.minScreenWidth && h >= candidate.minScreenHeight) {
            tier = &candidate;
            break;
        }
    }
    // The size is 80% of the area and the minimum 70% of that, each up to its cap. A 1920 x 1040
    // area gives 1536 x 832, capped to 1000 x 750, and a minimum of 1075.2 x 582.4, capped to 900
    // x 582.4. In each row the minimum caps are below the size caps, so the minimum does not
    // exceed the size.
    OptimalSize size{
        std::min(0.8 * w, tier->widthCap),
        std::min(0.8 * h, tier->heightCap),
        std::min((0.8 * w) * 0.7, tier->minimumWidthCap),
        std::min((0.8 * h) * 0.7, tier->minimumHeightCap),
    };
    Log::line(QStringLiteral("🎯 OPTIMAL SIZING APPLIED: ") + sizeText(size.width, size.height));
    Log::line(QStringLiteral("📱 Minimum size: ") + sizeText(size.minimumWidth, size.minimumHeight));
    return size;
}

QSizeF WindowManager::compactSize()
{
    const std::optional<QRect> area = ScreenInfo::current().mainScreenArea();
    if (!area)
        return QSizeF(400, 250);
    // Only the width counts here, unlike in the full layout: an area 1920 wide gives 450 x 280
    // whatever its height.
    const int width = area->width();
    if (width >= 2560)
        return QSizeF(480, 300);
    if (width >= 1920)
        return QSizeF(450, 280);
    if (width >= 1440)
        return QSizeF(400, 250);
    return QSizeF(360, 220);
}

// Qt 6.4 has no per-window appearance: the views draw their own dark palette. The step stays
// so that the window's key changes keep their place.
void WindowManager::enforceDarkAppearance()
{
}

} // namespace vorela
