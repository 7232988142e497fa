#pragma once

// The fixture of the end-to-end tests: the real program under an X server of its own, with
// fresh folders, looked at from the outside through its files, its window and its log.
#include "TestEnvironment.h"
#include "Timeouts.h"

#include <QImage>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>

namespace vorela::testing {

class WindowModel;

// Polls `condition` every 100 ms until it holds or `timeoutMs`, stretched by the tests' timeout
// factor, has passed; its last answer.
bool waitFor(const std::function<bool()>& condition, int timeoutMs);

// Ends a program, politely first.
void stop(QProcess& process);

// Whether two pictures of the same place look the same: at most 1 % of the pixels in `rect`
// differ by more than a faint shade.
bool looksAlike(const QImage& a, const QImage& b, const QRect& rect);
// The same for two places of the same size, one in each picture.
bool looksAlike(const QImage& a, const QRect& aRect, const QImage& b, const QRect& bRect);

// Where, within `reach` pixels of `aRect` each way, picture `a` shows what `b` shows in `bRect`:
// the offset from `aRect`, nearest first. A place that a layout computes in fractions of a pixel
// can round either way in two windows.
// `verticalReach`, when given, searches further up and down than across.
std::optional<QPoint> findNear(const QImage& a, const QRect& aRect, const QImage& b, const QRect& bRect, int reach = 2,
                               int verticalReach = -1);

// Whether the pixel is white (each channel above 235); false outside the picture.
bool isWhite(const QImage& image, int x, int y);

// The centre of the play button's white disc of side `side`, centred across the window: the
// columns 0.3 side either side of the middle cross the disc in chords of 0.8 side (clear of
// the black symbol), and across its middle it is white inside the rim and not just outside.
std::optional<QPoint> findPrimaryControl(const QImage& image, double side);

class EndToEndTest : public ::testing::Test {
protected:
    // Skips the test unless every tool is installed (the X server, its window manager and xprop
    // always), then starts the X server and the window manager on it.
    void startServer(std::initializer_list<const char*> tools);
    void TearDown() override;

    void launch(QProcess& process);
    QString errorOutput(int launch) const;

    // Runs a short helper program against the test's display; its standard output, or an
    // empty text when it fails.
    QString run(const QString& name, const QStringList& arguments) const;

    // The program's standard output so far (QProcess reads only inside its wait calls here).
    const QString& output();
    // Waits for `text` in the output after the last line waited for; a found line is used up.
    bool waitForOutput(const QString& text, int timeoutMs);

    // The window titled "Vorela", or an empty text.
    QString findWindow() const;
    // The window's place and size on the screen; an empty rectangle when unknown.
    QRect geometry(const QString& window) const;
    // The window's pixels as the screen shows them; a null image when they cannot be read.
    QImage capture(const QString& window) const;
    // The window's pixels once two captures in a row agree in `rect` (the whole window when
    // empty): nothing there is moving any more. A null image when it never settles.
    QImage settledCapture(const QString& window, const QRect& rect = QRect(), int timeoutMs = 5000) const;
    // Moves the pointer to `point` in the window's coordinates and clicks the left button.
    bool click(const QString& window, QPoint point) const;
    // Presses the left button at `point` in the window's coordinates, holds it for `seconds`
    // without moving and lets it go.
    bool pressAndHold(const QString& window, QPoint point, double seconds) const;
    // Presses the left button at `point` in the window's coordinates, moves the pointer by `by`
    // on the screen in `steps` even steps with the button held, and lets it go there.
    bool drag(const QString& window, QPoint point, QPoint by, int steps = 10) const;
    // Whether the window asks for no decoration (the Motif hints' decorations field is 0).
    bool isFrameless(const QString& window) const;
    // Waits until the window, settled, shows within `reach` pixels of `rect` what `expected`
    // shows there; the offset where it does. On a timeout the last capture, `expected` and their
    // difference are kept in the test's folder (named after `what`) and their paths printed.
    std::optional<QPoint> waitForPlace(const QString& window, const QImage& expected, const QRect& rect,
                                       const QString& what, int timeoutMs = 5000, int reach = 2)
    {
        return waitForPlace(window, rect, expected, rect, what, timeoutMs, reach);
    }
    // The same where the window shows it elsewhere than `expected`: near `windowRect`.
    std::optional<QPoint> waitForPlace(const QString& window, const QRect& windowRect, const QImage& expected,
                                       const QRect& expectedRect, const QString& what, int timeoutMs = 5000,
                                       int reach = 2);
    bool waitForLook(const QString& window, const QImage& expected, const QRect& rect, const QString& what,
                     int timeoutMs = 5000)
    {
        return waitForPlace(window, expected, rect, what, timeoutMs).has_value();
    }
    // Clicks `point` once the window shows `rect` of `expected` (which holds the point) where
    // `expected` has it, give or take `reach` pixels; the point clicked, or none when it never shows.
    std::optional<QPoint> clickWhenShown(const QString& window, const QImage& expected, const QRect& rect, QPoint point,
                                         const QString& what, int reach = 2);
    // Clicks the model's control at `path` in both windows, in the program's once it shows the
    // control where the model has it; the point clicked there, or none (a failure is added).
    std::optional<QPoint> press(const QString& window, WindowModel& model, const QStringList& path);
    // Keeps a picture of the window, the one expected of it and their difference in the test's
    // folder, and prints where: a failure on another machine can be read from its log.
    void keepPictures(const QString& what, const QImage& now, const QRect& nowRect, const QImage& expected,
                      const QRect& expectedRect);
    // Waits for the window titled "Vorela" at its full size; an empty text when none shows.
    QString waitForFullWindow();
    // The program's stored preferences (the defaults file), by key; each value is {type, value}.
    QJsonObject storedPreferences() const;

    TestEnvironment folders;
    QProcessEnvironment environment;
    QProcess xvfb;
    QProcess windowManager;
    QProcess app;
    int launches = 0;

private:
    QString m_output;
    qsizetype m_outputMark = 0;
    int m_keptPictures = 0;
};

} // namespace vorela::testing
