/*
 * Drives the timer program from outside on a virtual X display and judges it by its window's
 * pixels, its output and its files. startServer comes first: it brings up the display and the
 * window manager and fills `environment`, which launch and the calls to xprop, xdotool and import
 * all use. No event loop runs, so progress comes from polling through waitFor and from QProcess's
 * blocking calls. Pictures pass from capture through settledCapture to findNear, whose offset
 * corrects where the mouse clicks. TearDown ends the processes and keeps the folder after a
 * failure.
 */
#include "EndToEnd.h"
#include "WindowModel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace vorela::testing {

namespace {

// The macro must expand to a string literal, as QStringLiteral takes nothing else.
const QString program = QStringLiteral(VORELA_TIMER_EXECUTABLE);

} // namespace

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // The program gets five seconds to end by itself before it is killed. Both waits also let
    // QProcess take note of the exit, without which its state would stay Running and the same
    // object could not be started again. Unlike the other waits, these are not stretched by the
    // timeout factor.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(scaled(timeoutMs));
    // The deadline is looked at only between calls, so a slow condition can run past it. The sleep
    // handles no events: a condition that depends on a QProcess must call one of its wait
    // functions itself.
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(100);
    }
    // One last look after the deadline catches what came true during the final sleep, and means
    // that even a timeout of 0 asks once.
    return condition();
}

bool looksAlike(const QImage& a, const QImage& b, const QRect& rect)
{
    return looksAlike(a, rect, b, rect);
}

bool looksAlike(const QImage& a, const QRect& aRect, const QImage& b, const QRect& bRect)
{
    // Rectangles that are empty, of unequal size or partly outside their picture never match. This
    // check also keeps the row pointers below within the pictures.
    if (aRect.size() != bRect.size() || !a.rect().contains(aRect) || !b.rect().contains(bRect) || aRect.isEmpty())
        return false;
    qint64 differing = 0;
    for (int y = 0; y < aRect.height(); ++y) {
        // The cast reads four bytes for each pixel, so both pictures must be in a 32-bit format,
        // such as the RGB32 that capture delivers.
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(aRect.top() + y)) + aRect.left();
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(bRect.top() + y)) + bRect.left();
        for (int x = 0; x < aRect.width(); ++x) {
            const int delta = std::max({std::abs(qRed(left[x]) - qRed(right[x])), std::abs(qGreen(left[x]) - qGreen(right[x])),
                                        std::abs(qBlue(left[x]) - qBlue(right[x]))});
            // Only the channel that differs most counts, and a difference of exactly 40 still
            // passes.
            differing += delta > 40;
        }
    }
    // Whole numbers keep the 1 % limit exact: of 100 x 50 pixels, 50 may differ (5000 <= 5000) but
    // 51 may not. The 64-bit type keeps the products from overflowing.
    return differing * 100 <= qint64(aRect.width()) * aRect.height();
}

// Each distance walks a whole square, and the test with max() keeps only its rim, so no offset is
// tried twice: a reach of 2 tries 1, then 8, then 16 places. Within a rim the upper rows go first,
// each from left to right. A shifted rectangle that leaves picture `a` is simply no match, as
// looksAlike refuses it.
std::optional<QPoint> findNear(const QImage& a, const QRect& aRect, const QImage& b, const QRect& bRect, int reach,
                               int verticalReach)
{
    if (verticalReach < 0)
        verticalReach = reach;
    // Rings of growing distance, so the nearest place that fits wins.
    for (int distance = 0; distance <= std::max(reach, verticalReach); ++distance)
        for (int dy = -std::min(distance, verticalReach); dy <= std::min(distance, verticalReach); ++dy)
            for (int dx = -std::min(distance, reach); dx <= std::min(distance, reach); ++dx)
                if (std::max(std::abs(dx), std::abs(dy)) == distance
                    && looksAlike(a, aRect.translated(dx, dy), b, bRect))
                    return QPoint(dx, dy);
    return std::nullopt;
}

bool isWhite(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    const QRgb pixel = image.pixel(x, y);
    return qRed(pixel) > 235 && qGreen(pixel) > 235 && qBlue(pixel) > 235;
}

std::optional<QPoint> findPrimaryControl(const QImage& image, double side)
{
    const int middle = image.width() / 2;
    // For a side of 100 the radius is 50; at 30 from the middle half the chord is sqrt(50² - 30²)
    // = 40, hence a white run of 80 rows in that column.
    const int offset = qRound(0.3 * side);
    const int chord = qRound(0.8 * side);
    int run = 0;
    // The loop runs one row past the picture, where isWhite is false, so a run that touches the
    // bottom edge is still closed and examined.
    for (int y = 0; y <= image.height(); ++y) {
        if (isWhite(image, middle - offset, y)) {
            ++run;
            continue;
        }
        // `y` is the first row after the run: rows 10 to 89 are a run of 80 that ends at y = 90,
        // and the centre is 90 - 40 = 50.
        const int centre = y - (run + 1) / 2;
        const bool fits = std::abs(run - chord) <= 3;
        run = 0;
        if (!fits)
            continue;
        const int inside = qRound(0.45 * side);
        const int outside = qRound(0.6 * side);
        // The run alone could belong to any white shape of that height. These four pixels ask for
        // white at 0.45 of the side and something else at 0.6, which rules out a wide white panel.
        bool disc = isWhite(image, middle - inside, centre) && isWhite(image, middle + inside, centre)
                    && !isWhite(image, middle - outside, centre) && !isWhite(image, middle + outside, centre);
        // The run was measured left of the middle only; this looks for its mirror image on the
        // right. Two rows at each end are left out, where the disc's edge is blended or rounded: a
        // chord of 80 is checked from -38 to 38.
        for (int dy = -chord / 2 + 2; disc && dy <= chord / 2 - 2; ++dy)
            disc = isWhite(image, middle + offset, centre + dy);
        if (disc)
            return QPoint(middle, centre);
    }
    return std::nullopt;
}


// The skip and the assertions return from this function only, so a test that calls it in its own
// body has to check for a skip or a fatal failure before it goes on.
void EndToEndTest::startServer(std::initializer_list<const char*> tools)
{
    QStringList needed{QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xprop")};
    for (const char* tool : tools)
        needed.append(QString::fromLatin1(tool));
    for (const QString& tool : needed)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool.toStdString() << " is not installed";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();

    // -displayfd picks a free display and writes its number to our pipe.
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                        QStringLiteral("-screen"), QStringLiteral("0"),
                                        QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    ASSERT_TRUE(xvfb.waitForStarted(scaled(5000)));
    // The pipe is read only inside waitForReadyRead, so that call has to be part of the condition.
    // canReadLine comes first, so a number already buffered ends the wait at once.
    ASSERT_TRUE(waitFor([&] { return xvfb.canReadLine() || xvfb.waitForReadyRead(100); }, 10000));
    const QString display = QString::fromLatin1(xvfb.readLine()).trimmed();
    ASSERT_FALSE(display.isEmpty());

    // Built only now because DISPLAY needs the number just read, and complete before the first
    // call of run(), which hands it to xprop. The folder variables keep the program's files inside
    // the test's own folder.
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folders.home());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folders.dataHome());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.configHome());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folders.runtimeDir());
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // No notification server or sound system: the program must start without them.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("PULSE_SERVER"));

    // A real window manager, as users have: it decorates, places and focuses the window, and
    // takes the moves the program asks of it. Started once the server answers, and ready once it
    // names itself on the root window; one that could not reach the server is started again.
    const auto supportingCheck = [&] {
        return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    };
    // run() gives an empty text while xprop fails, so any text, even one saying that the property
    // is not set, shows that the server answers.
    ASSERT_TRUE(waitFor([&] { return !supportingCheck().isEmpty(); }, 10000)) << "the X server does not answer";
    windowManager.setProcessEnvironment(environment);
    // Appending keeps the messages of earlier attempts, so the failure text below shows all of
    // them.
    windowManager.setStandardOutputFile(folders.file(QStringLiteral("openbox.log")), QIODevice::Append);
    windowManager.setStandardErrorFile(folders.file(QStringLiteral("openbox.log")), QIODevice::Append);
    bool managed = false;
    for (int attempt = 0; attempt < 3 && !managed; ++attempt) {
        windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(windowManager.waitForStarted(scaled(5000)));
        // The wait also ends when the window manager exits, so a failed start does not use up the
        // full time; the state tested afterwards tells the two outcomes apart. waitForFinished(0)
        // is there to let QProcess notice the exit.
        managed = waitFor(
            [&] {
                return supportingCheck().contains(QStringLiteral("window id"))
                       || windowManager.state() == QProcess::NotRunning || windowManager.waitForFinished(0);
            },
            10000)
                  && windowManager.state() == QProcess::Running;
        // QProcess refuses to start while its program still runs, so a silent window manager must
        // be ended before the next attempt.
        if (!managed)
            stop(windowManager);
    }
    ASSERT_TRUE(managed) << "the window manager did not start:\n"
                         << QString::fromUtf8([&] {
                                QFile log(folders.file(QStringLiteral("openbox.log")));
                                return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
                            }())
                                .toStdString();
}

void EndToEndTest::TearDown()
{
    // The X clients go first and their server last, so that neither loses its display while it is
    // still running.
    stop(app);
    stop(windowManager);
    stop(xvfb);
    if (HasFailure()) {
        // Must happen while `folders` still exists, since the fixture's members are destroyed
        // after this.
        folders.keep();
        std::cout << "The test's folder is kept: " << folders.root().toStdString() << std::endl;
    }
}

void EndToEndTest::launch(QProcess& process)
{
    // Standard output stays a pipe, which output() reads for `app` alone. The logs are numbered
    // from 1 across all processes launched, so errorOutput(1) reads that of the first launch.
    process.setProcessEnvironment(environment);
    // Into a file, so that a chatty program never blocks on a full pipe.
    process.setStandardErrorFile(folders.file(QStringLiteral("stderr-%1.log").arg(++launches)));
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted(scaled(5000)));
}

QString EndToEndTest::errorOutput(int launch) const
{
    QFile file(folders.file(QStringLiteral("stderr-%1.log").arg(launch)));
    // Only the last 4000 bytes are given, enough for a failure message; a log that cannot be
    // opened gives an empty text.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : QString();
}

QString EndToEndTest::run(const QString& name, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(name, arguments);
    // A program that cannot be started, runs too long, crashes or returns an error gives the same
    // empty text as one that prints nothing. The exit code means something only after a normal
    // exit, so it is tested last.
    if (!process.waitForFinished(scaled(10000)) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

const QString& EndToEndTest::output()
{
    // Blocks for up to 100 ms when nothing new arrives. The result is ignored because the text
    // gathered so far is returned either way.
    app.waitForReadyRead(100);
    m_output += QString::fromUtf8(app.readAllStandardOutput());
    return m_output;
}

bool EndToEndTest::waitForOutput(const QString& text, int timeoutMs)
{
    qsizetype found = -1;
    const bool seen = waitFor(
        [&] {
            found = output().indexOf(text, m_outputMark);
            return found >= 0;
        },
        timeoutMs);
    // The mark moves just past the match, so each line answers one wait. In "start, ready, ready"
    // on three lines, two waits for "ready" find it at 6 and 12 and leave the mark at 11 and 17.
    // After a timeout the mark stays, and the same output can be searched for another text.
    if (seen)
        m_outputMark = found + text.size();
    return seen;
}

QString EndToEndTest::findWindow() const
{
    // The pattern is anchored at both ends, so a longer title that contains the name does not
    // match. Of several matches the first one listed is taken.
    const QString windows = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                           QStringLiteral("^Vorela$")});
    return windows.section(QLatin1Char('\n'), 0, 0);
}

QRect EndToEndTest::geometry(const QString& window) const
{
    // X=.. Y=.. WIDTH=.. HEIGHT=.. lines.
    const QString shell = run(QStringLiteral("xdotool"),
                              {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    // These zeros remain when run() fails or a key is absent, which is what makes the rectangle
    // empty for an unknown window.
    int x = 0, y = 0, width = 0, height = 0;
    for (const QString& line : shell.split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const int value = line.section(QLatin1Char('='), 1).toInt();
        if (key == u"X")
            x = value;
        else if (key == u"Y")
            y = value;
        else if (key == u"WIDTH")
            width = value;
        else if (key == u"HEIGHT")
            height = value;
    }
    return QRect(x, y, width, height);
}

QImage EndToEndTest::capture(const QString& window) const
{
    // Not done through run(), which would decode the PNG's bytes as UTF-8 and trim them.
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")});
    if (!process.waitForFinished(scaled(10000)) || process.exitCode() != 0)
        return QImage();
    return QImage::fromData(process.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

QImage EndToEndTest::settledCapture(const QString& window, const QRect& rect, int timeoutMs) const
{
    QImage before = capture(window);
    QImage now;
    const auto same = [&] {
        // Nothing is settled until two readable pictures of equal size exist; a window being
        // resized therefore counts as moving.
        if (now.isNull() || before.isNull() || now.size() != before.size())
            return false;
        // The part outside the window is cut off. A rectangle wholly outside leaves nothing to
        // compare and never settles.
        const QRect place = rect.isEmpty() ? now.rect() : rect.intersected(now.rect());
        return !place.isEmpty() && now.copy(place) == before.copy(place);
    };
    const bool settled = waitFor(
        [&] {
            // A failed capture does not replace the last good one. With captures A, B, B the first
            // round compares A with B and fails, the second compares B with B and returns the
            // later one.
            if (!now.isNull())
                before = now;
            now = capture(window);
            return same();
        },
        timeoutMs);
    return settled ? now : QImage();
}

bool EndToEndTest::click(const QString& window, QPoint point) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(point.x()),
                   QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
    // True means only that xdotool did its work, not that the program has reacted; a caller has to
    // wait for the effect.
    return process.waitForFinished(scaled(10000)) && process.exitCode() == 0;
}

bool EndToEndTest::pressAndHold(const QString& window, QPoint point, double seconds) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(point.x()),
                   QString::number(point.y()), QStringLiteral("mousedown"), QStringLiteral("1"),
                   QStringLiteral("sleep"), QString::number(seconds), QStringLiteral("mouseup"), QStringLiteral("1")});
    // The holding time is spent inside xdotool and counts toward this limit, so `seconds` must
    // stay well below the scaled 10 seconds.
    return process.waitForFinished(scaled(10000)) && process.exitCode() == 0;
}

bool EndToEndTest::drag(const QString& window, QPoint point, QPoint by, int steps) const
{
    // The steps relative to the pointer: the window may move under it.
    QStringList arguments{QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(point.x()),
                          QString::number(point.y()), QStringLiteral("mousedown"), QStringLiteral("1")};
    // At least one step, as the loop divides by this number.
    steps = std::max(steps, 1);
    QPoint done;
    for (int step = 1; step <= steps; ++step) {
        // Each target is computed from the whole way and the pointer moves by the difference, so
        // rounding never adds up: 25 pixels in 10 steps go 3, 2, 3, 2 and so on, and end at
        // exactly 25.
        const QPoint next = by * step / steps;
        const QPoint delta = next - done;
        done = next;
        arguments << QStringLiteral("sleep") << QStringLiteral("0.02") << QStringLiteral("mousemove_relative")
                  << QStringLiteral("--") << QString::number(delta.x()) << QString::number(delta.y());
    }
    arguments << QStringLiteral("sleep") << QStringLiteral("0.02") << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(scaled(10000)) && process.exitCode() == 0;
}

bool EndToEndTest::isFrameless(const QString& window) const
{
    // "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = flags, functions, decorations, input mode, status"; the
    // decorations count only with the flags' second bit.
    const QString hints = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_MOTIF_WM_HINTS")});
    const QStringList fields = hints.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A window without the property yields no "=" and so no fields, and counts as decorated.
    if (fields.size() < 3)
        return false;
    bool ok = false;
    const uint flags = fields.at(0).trimmed().toUInt(&ok, 16);
    const uint decorations = fields.at(2).trimmed().toUInt(nullptr, 16);
    // "0x2, 0x0, 0x0, 0x0, 0x0" is frameless; with flags of 0x1 the same zero decorations say
    // nothing, and the answer is false.
    return ok && (flags & 0x2) && decorations == 0;
}

std::optional<QPoint> EndToEndTest::waitForPlace(const QString& window, const QRect& windowRect, const QImage& expected,
                                                 const QRect& expectedRect, const QString& what, int timeoutMs, int reach)
{
    // Keeps the last settled picture, so that a timeout can show what was compared rather than a
    // later state.
    QImage now;
    std::optional<QPoint> offset;
    waitFor(
        [&] {
            // Only a settled picture tells where things stand: a pane still scrolling or a page
            // still sliding in would give a place it is about to leave.
            const QImage settled = settledCapture(window, windowRect.adjusted(-reach, -reach, reach, reach), 1000);
            if (settled.isNull())
                return false;
            now = settled;
            offset = findNear(now, windowRect, expected, expectedRect, reach);
            return offset.has_value();
        },
        timeoutMs);
    // When the window never settled there is no such picture, and a fresh capture stands in for
    // it.
    if (!offset)
        keepPictures(what, now.isNull() ? capture(window) : now, windowRect, expected, expectedRect);
    return offset;
}

std::optional<QPoint> EndToEndTest::clickWhenShown(const QString& window, const QImage& expected, const QRect& rect,
                                                   QPoint point, const QString& what, int reach)
{
    const std::optional<QPoint> offset = waitForPlace(window, expected, rect, what, 5000, reach);
    // The offset found moves the click along with the control. No point comes back either when the
    // picture never shows or when xdotool fails.
    if (!offset || !click(window, point + *offset))
        return std::nullopt;
    return point + *offset;
}

std::optional<QPoint> EndToEndTest::press(const QString& window, WindowModel& model, const QStringList& path)
{
    const QString name = path.join(QLatin1Char('/'));
    const std::optional<QPoint> point = model.centre(path);
    if (!point) {
        ADD_FAILURE() << name.toStdString() << " is not in the window";
        return std::nullopt;
    }
    const std::optional<QPoint> clicked = clickWhenShown(window, model.grab(), model.rect(path), *point, name);
    if (!clicked)
        ADD_FAILURE() << name.toStdString() << " does not show where the model has it";
    // The model is clicked last, because the picture and rectangle compared above must show it as
    // it stood before the click. It gets its own point, while the caller gets the one used in the
    // program's window.
    model.click(*point);
    return clicked;
}

void EndToEndTest::keepPictures(const QString& what, const QImage& now, const QRect& nowRect, const QImage& expected,
                                const QRect& expectedRect)
{
    // The counter keeps a second failure with the same `what` from overwriting the pictures of the
    // first.
    const QString name = QStringLiteral("%1-%2").arg(++m_keptPictures).arg(QString(what).replace(QLatin1Char(' '), QLatin1Char('-')));
    const QString windowFile = folders.file(name + QStringLiteral("-window.png"));
    const QString expectedFile = folders.file(name + QStringLiteral("-expected.png"));
    const QString differenceFile = folders.file(name + QStringLiteral("-difference.png"));
    now.save(windowFile);
    expected.save(expectedFile);
    // Black where the two agree; the larger channel difference, in red, over `rect` of each.
    QImage difference(expectedRect.size().isEmpty() ? QSize(1, 1) : expectedRect.size(), QImage::Format_RGB32);
    difference.fill(Qt::black);
    for (int y = 0; y < difference.height(); ++y)
        for (int x = 0; x < difference.width(); ++x) {
            const QPoint a = nowRect.topLeft() + QPoint(x, y);
            const QPoint b = expectedRect.topLeft() + QPoint(x, y);
            // Such places stay black as well, so black at the edge of a picture does not prove
            // that the two agree.
            if (!now.rect().contains(a) || !expected.rect().contains(b))
                continue;
            const QRgb p = now.pixel(a);
            const QRgb q = expected.pixel(b);
            const int delta = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q))});
            // Differences are shown four times as strong, up to 255, so faint ones can be seen: 10
            // gives a red of 40. Green is added above 40, which marks the very pixels that
            // looksAlike counts: 41 gives a red of 164 and a green of 64.
            difference.setPixel(x, y, qRgb(std::min(255, delta * 4), delta > 40 ? 64 : 0, 0));
        }
    difference.save(differenceFile);
    std::cout << "Compared " << what.toStdString() << " at (" << expectedRect.x() << ", " << expectedRect.y() << ") "
              << expectedRect.width() << " x " << expectedRect.height() << ":\n  the window: " << windowFile.toStdString()
              << "\n  expected:   " << expectedFile.toStdString() << "\n  difference: " << differenceFile.toStdString()
              << std::endl;
}

QString EndToEndTest::waitForFullWindow()
{
    // Kept across both waits: the second one measures the window that the first one found. The
    // title can appear before the size is final, so a click aimed at the full layout needs both.
    QString window;
    if (!waitFor(
            [&] {
                window = findWindow();
                return !window.isEmpty();
            },
            20000))
        return QString();
    // The window manager sizes it for the 1920 x 1080 screen once its content is made.
    if (!waitFor([&] { return geometry(window).size() == QSize(1200, 850); }, 10000))
        return QString();
    return window;
}

QJsonObject EndToEndTest::storedPreferences() const
{
    QFile file(QDir(folders.configHome()).filePath(QStringLiteral("VorelaTimer/user-defaults.json")));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    // Content that is not valid JSON gives an empty object, just like a file that does not exist
    // yet.
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace vorela::testing
