#pragma once

#include "platform/HostWindow.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vorela {

// The look and size of the main window: a full layout sized from the screen, and a small
// floating compact panel. The views flip the two flags and then call applyWindowMode().
class WindowManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("WindowManager is created by the application")
    Q_PROPERTY(bool isCompact READ isCompact WRITE setIsCompact NOTIFY isCompactChanged)
    Q_PROPERTY(bool isAlwaysOnTop READ isAlwaysOnTop WRITE setIsAlwaysOnTop NOTIFY isAlwaysOnTopChanged)

public:
    // The full layout's content size and its smallest allowed size, in screen pixels.
    struct OptimalSize {
        double width;
        double height;
        double minimumWidth;
        double minimumHeight;
    };

    static constexpr QSize compactMinimumSize{320, 200};
    static constexpr QSize compactMaximumSize{600, 400};
    static constexpr int compactCornerRadius = 20;

    explicit WindowManager(QObject* parent = nullptr);

    bool isCompact() const { return m_isCompact; }
    void setIsCompact(bool compact);
    bool isAlwaysOnTop() const { return m_isAlwaysOnTop; }
    void setIsAlwaysOnTop(bool onTop);

    HostWindow* window() const { return m_window; }

    // Takes over a window not seen before; the one already held is ignored.
    void setWindow(HostWindow* window);
    Q_INVOKABLE void applyWindowMode();
    // Centres the window's frame on its screen's available area (the main screen's when it has
    // none), keeping a window larger than the area at its left and bottom edges. The window
    // manager reports the frame's decorations late (after the window shows, or after they come
    // or go with the compact panel): while the window has the content size given here, it is
    // centred again whenever its frame's size changes, until the user drags it elsewhere.
    void centerWindow();
    OptimalSize calculateOptimalSize() const;
    // The compact panel's size for the main screen.
    static QSizeF compactSize();

signals:
    void isCompactChanged();
    void isAlwaysOnTopChanged();

private:
    void configureWindow();
    void applyInitialSize();
    void performModeChange(HostWindow& window, bool compact, bool alwaysOnTop);
    void centerWindow(HostWindow& window);
    void applyCompactLayout(HostWindow& window);
    void applyFullLayout(HostWindow& window, bool alwaysOnTop);
    void enforceDarkAppearance();
    void frameGeometryChanged();

    // How the window was last centred: its content size and the frame's size it was centred by.
    // None once the user moved it.
    struct Placement {
        QSize contentSize;
        QSize frameSize;
    };

    bool m_isCompact = false;
    bool m_isAlwaysOnTop = false;
    QPointer<HostWindow> m_window;
    bool m_didApplyInitialSize = false;
    std::optional<bool> m_lastAppliedCompact;
    std::optional<bool> m_lastAppliedAlwaysOnTop;
    bool m_isApplyingModeChange = false;
    std::optional<Placement> m_placement;
};

} // namespace vorela
