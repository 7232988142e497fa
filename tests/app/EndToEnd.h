#pragma once

// The fixture of the end-to-end tests: the real program under an X server of its own, with
// fresh folders, looked at from the outside through its files, its window and its log.
#include "TestEnvironment.h"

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

// Polls `condition` every 100 ms until it holds or `timeoutMs` has passed; its last answer.
bool waitFor(const std::function<bool()>& condition, int timeoutMs);

// Ends a program, politely first.
void stop(QProcess& process);

// Whether two pictures of the same place look the same: at most 1 % of the pixels in `rect`
// differ by more than a faint shade.
bool looksAlike(const QImage& a, const QImage& b, const QRect& rect);
// The same for two places of the same size, one in each picture.
bool looksAlike(const QImage& a, const QRect& aRect, const QImage& b, const QRect& bRect);

// Whether the pixel is white (each channel above 235); false outside the picture.
bool isWhite(const QImage& image, int x, int y);

// The centre of the play button's white disc of side `side`, centred across the window: the
// columns 0.3 side either side of the middle cross the disc in chords of 0.8 side (clear of
// the black symbol), and across its middle it is white inside the rim and not just outside.
std::optional<QPoint> findPrimaryControl(const QImage& image, double side);

class EndToEndTest : public ::testing::Test {
protected:
    // Skips the test unless every tool is installed, then starts the X server.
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
    // Moves the pointer to `point` in the window's coordinates and clicks the left button.
    bool click(const QString& window, QPoint point) const;
    // Whether the window asks for no decoration (the Motif hints' decorations field is 0).
    bool isFrameless(const QString& window) const;
    // Waits until the window shows in `rect` what `expected` shows there.
    bool waitForLook(const QString& window, const QImage& expected, const QRect& rect, int timeoutMs = 5000) const;
    // Waits for the window titled "Vorela" at its full size; an empty text when none shows.
    QString waitForFullWindow();
    // The program's stored preferences (the defaults file), by key; each value is {type, value}.
    QJsonObject storedPreferences() const;

    TestEnvironment folders;
    QProcessEnvironment environment;
    QProcess xvfb;
    QProcess app;
    int launches = 0;

private:
    QString m_output;
    qsizetype m_outputMark = 0;
};

} // namespace vorela::testing
