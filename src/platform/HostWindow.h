#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QMouseEvent;
class QQuickWindow;
class QWindow;

namespace vorela {

// The usable area of the main screen (without panels and docks), in Qt's top-left coordinates.
class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;

    // None when the application has no screen at all.
    virtual std::optional<QRect> mainScreenArea() const = 0;

    // The process-wide instance: the primary QScreen unless a test installed another.
    static ScreenInfo& current();
    static void setCurrent(ScreenInfo* screens); // nullptr restores the Qt one
};

class QtScreenInfo final : public ScreenInfo {
public:
    std::optional<QRect> mainScreenArea() const override;
};

class FakeScreenInfo final : public ScreenInfo {
public:
    explicit FakeScreenInfo(std::optional<QRect> area = QRect(0, 0, 1920, 1055)) : m_area(area) {}
    std::optional<QRect> mainScreenArea() const override { return m_area; }
    void setMainScreenArea(std::optional<QRect> area) { m_area = area; }

private:
    std::optional<QRect> m_area;
};

// Whether a compositor draws the desktop, which alone shows what a window's alpha channel lets
// through. Asked once, before the first window: a window keeps the buffer it was made with.
bool desktopIsComposited();

class ScopedScreenInfo {
public:
    explicit ScopedScreenInfo(ScreenInfo& screens) { ScreenInfo::setCurrent(&screens); }
    ~ScopedScreenInfo() { ScreenInfo::setCurrent(nullptr); }
    ScopedScreenInfo(const ScopedScreenInfo&) = delete;
    ScopedScreenInfo& operator=(const ScopedScreenInfo&) = delete;
};

// The window that hosts the user interface. Sizes are those of the content area; positions
// are of the outer frame, top-left origin, as Qt has them.
class HostWindow : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QSize contentSize() const = 0;
    virtual void setContentSize(const QSize& size) = 0;
    virtual QSize minimumSize() const = 0;
    virtual void setMinimumSize(const QSize& size) = 0;
    virtual QSize maximumSize() const = 0;
    virtual void setMaximumSize(const QSize& size) = 0;

    // The outer frame (window decorations included when the window manager has drawn them).
    virtual QRect frameGeometry() const = 0;
    virtual void setFramePosition(const QPoint& position) = 0;

    virtual bool staysOnTop() const = 0;
    virtual void setStaysOnTop(bool onTop) = 0;
    // No title bar and no window buttons.
    virtual bool isFrameless() const = 0;
    virtual void setFrameless(bool frameless) = 0;
    virtual QString title() const = 0;
    virtual void setTitle(const QString& title) = 0;
    // A drag that starts on the background (where no item takes the press) moves the window,
    // once the pointer has gone past the platform's drag distance with the button held.
    virtual bool isMovableByBackground() const = 0;
    virtual void setMovableByBackground(bool movable) = 0;
    // Transparent shows the desktop behind only where a compositor runs.
    virtual QColor backgroundColor() const = 0;
    virtual void setBackgroundColor(const QColor& color) = 0;
    virtual int cornerRadius() const = 0;
    virtual void setCornerRadius(int radius) = 0;

    // The usable area of the screen the window is on; none when it is on none.
    virtual std::optional<QRect> screenArea() const = 0;

    // Shows the window in front of the others and gives it the focus.
    virtual void raise() = 0;

    // The largest size Qt accepts for a window.
    static QSize unlimitedSize();

signals:
    // The window gained or lost the keyboard focus.
    void activeChanged();
    // The outer frame changed its place or size, as when the window manager's decorations
    // arrive or go, which it reports only after the window is shown.
    void frameGeometryChanged();
    // A drag on the background began to move the window.
    void movedByUser();
};

// A HostWindow over a QQuickWindow. Each QQuickWindow has one, owned by the window.
class QuickHostWindow final : public HostWindow
{
    Q_OBJECT

public:
    static QuickHostWindow* forWindow(QQuickWindow* window);

    QQuickWindow* quickWindow() const;

    QSize contentSize() const override;
    void setContentSize(const QSize& size) override;
    QSize minimumSize() const override;
    void setMinimumSize(const QSize& size) override;
    QSize maximumSize() const override;
    void setMaximumSize(const QSize& size) override;
    QRect frameGeometry() const override;
    void setFramePosition(const QPoint& position) override;
    bool staysOnTop() const override;
    void setStaysOnTop(bool onTop) override;
    bool isFrameless() const override;
    void setFrameless(bool frameless) override;
    QString title() const override;
    void setTitle(const QString& title) override;
    bool isMovableByBackground() const override { return m_movable; }
    void setMovableByBackground(bool movable) override { m_movable = movable; }
    QColor backgroundColor() const override;
    void setBackgroundColor(const QColor& color) override;
    int cornerRadius() const override { return m_cornerRadius; }
    void setCornerRadius(int radius) override;
    std::optional<QRect> screenArea() const override;
    void raise() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit QuickHostWindow(QQuickWindow* window);
    void setFlag(Qt::WindowType flag, bool on);
    void updateMask();
    void checkFrame(const QWindow* window);
    bool handlePress(QMouseEvent* press);
    void handleMove(const QMouseEvent* move);

    // A press that no item took, which a drag past the platform's distance turns into a move.
    struct BackgroundPress {
        QPointF globalAtPress;
        QPoint frameAtPress;
        bool moving = false;
    };

    QPointer<QQuickWindow> m_window;
    bool m_movable = false;
    bool m_redelivering = false;
    std::optional<BackgroundPress> m_backgroundPress;
    QRect m_lastFrame;
    int m_cornerRadius = 0;
};

// Records what is asked of it; the frame is the content area at the given position, unless a
// test sets a decoration margin.
class FakeHostWindow final : public HostWindow
{
    Q_OBJECT

public:
    explicit FakeHostWindow(QObject* parent = nullptr) : HostWindow(parent) {}

    QSize contentSize() const override { return m_contentSize; }
    void setContentSize(const QSize& size) override
    {
        m_contentSize = size;
        ++contentSizeChanges;
        emit frameGeometryChanged();
    }
    QSize minimumSize() const override { return m_minimumSize; }
    void setMinimumSize(const QSize& size) override
    {
        m_minimumSize = size;
        ++minimumSizeChanges;
    }
    QSize maximumSize() const override { return m_maximumSize; }
    void setMaximumSize(const QSize& size) override
    {
        m_maximumSize = size;
        ++maximumSizeChanges;
    }
    QRect frameGeometry() const override
    {
        return QRect(m_position, m_contentSize + QSize(0, m_titleBarHeight));
    }
    void setFramePosition(const QPoint& position) override
    {
        m_position = position;
        ++moves;
        emit frameGeometryChanged();
    }
    bool staysOnTop() const override { return m_onTop; }
    void setStaysOnTop(bool onTop) override { m_onTop = onTop; }
    bool isFrameless() const override { return m_frameless; }
    void setFrameless(bool frameless) override { m_frameless = frameless; }
    QString title() const override { return m_title; }
    void setTitle(const QString& title) override { m_title = title; }
    bool isMovableByBackground() const override { return m_movable; }
    void setMovableByBackground(bool movable) override { m_movable = movable; }
    QColor backgroundColor() const override { return m_background; }
    void setBackgroundColor(const QColor& color) override { m_background = color; }
    int cornerRadius() const override { return m_cornerRadius; }
    void setCornerRadius(int radius) override { m_cornerRadius = radius; }
    std::optional<QRect> screenArea() const override { return m_screenArea; }
    void raise() override { ++raises; }

    void setScreenArea(std::optional<QRect> area) { m_screenArea = area; }
    // Height of a title bar drawn around the content, 0 for none; the frame's top-left stays.
    void setTitleBarHeight(int height)
    {
        m_titleBarHeight = height;
        emit frameGeometryChanged();
    }
    void emitActiveChanged() { emit activeChanged(); }
    // As a drag on the background does.
    void moveByUser(const QPoint& position)
    {
        emit movedByUser();
        setFramePosition(position);
    }

    int contentSizeChanges = 0;
    int minimumSizeChanges = 0;
    int maximumSizeChanges = 0;
    int moves = 0;
    int raises = 0;

private:
    QSize m_contentSize{640, 480};
    QSize m_minimumSize{0, 0};
    QSize m_maximumSize = HostWindow::unlimitedSize();
    QPoint m_position{0, 0};
    int m_titleBarHeight = 0;
    bool m_onTop = false;
    bool m_frameless = false;
    QString m_title;
    bool m_movable = false;
    QColor m_background = Qt::white;
    int m_cornerRadius = 0;
    std::optional<QRect> m_screenArea;
};

} // namespace vorela
