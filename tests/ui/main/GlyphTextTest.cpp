#include "GlyphText.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace vorela;

namespace {

// A Text and a GlyphText of the same font and letter spacing, side by side on black in a window
// drawn by the software renderer (by OpenGL with VORELA_TEST_GRAPHICS=opengl), at positions that
// are not whole pixels.
class GlyphTextTest : public ::testing::Test {
protected:
    GlyphTextTest()
    {
        QQuickWindow::setGraphicsApi(qEnvironmentVariable("VORELA_TEST_GRAPHICS") == u"opengl"
                                         ? QSGRendererInterface::OpenGL
                                         : QSGRendererInterface::Software);
        component.setData(R"(
            import QtQuick
            import Vorela.Main
            Window {
                id: root
                width: 1000; height: 300; color: "black"; visible: true
                property font timeFont: Qt.font({ pixelSize: 72, weight: Font.Black, letterSpacing: 3.6 })
                property alias text: reference.text
                Text { id: reference; objectName: "reference"; x: 20.4; y: 30.7; color: "white"; font: root.timeFont; text: "24:59" }
                GlyphText { objectName: "glyphs"; x: 520.4; y: 30.7; font: root.timeFont; text: reference.text }
            }
        )", QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        EXPECT_TRUE(window) << component.errorString().toStdString();
        glyphs = window->findChild<GlyphText*>(QStringLiteral("glyphs"));
        reference = window->findChild<QQuickItem*>(QStringLiteral("reference"));
    }

    QImage frame() { return window->grabWindow().convertToFormat(QImage::Format_ARGB32); }

    // The box of the bright pixels of a frame within [x0, x1), shifted left by x0.
    static QRect brightBox(const QImage& image, int x0, int x1, int threshold = 128)
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, y)) > threshold)
                    box |= QRect(x - x0, y, 1, 1);
        return box;
    }

    QQmlEngine engine;
    QQmlComponent component{&engine};
    std::unique_ptr<QQuickWindow> window;
    GlyphText* glyphs = nullptr;
    QQuickItem* reference = nullptr;
};

TEST_F(GlyphTextTest, TakesTheSizeOfATextAndDrawsWhereItDraws)
{
    ASSERT_TRUE(glyphs && reference);
    // The first text, one of as many glyphs, fewer, more.
    for (const char* text : {"24:59", "13:57", "1:00", "100:07"}) {
        SCOPED_TRACE(text);
        window->setProperty("text", QString::fromLatin1(text));
        EXPECT_NEAR(glyphs->implicitWidth(), reference->implicitWidth(), 1);
        EXPECT_NEAR(glyphs->implicitHeight(), reference->implicitHeight(), 1);
        const QImage image = frame();
        const QRect drawn = brightBox(image, 500, 1000);
        const QRect expected = brightBox(image, 0, 500);
        ASSERT_FALSE(expected.isEmpty());
        // Each glyph on a whole pixel: up to half a pixel off, and a pixel of antialiasing.
        EXPECT_LE(std::abs(drawn.left() - expected.left()), 1);
        EXPECT_LE(std::abs(drawn.right() - expected.right()), 1);
        EXPECT_LE(std::abs(drawn.top() - expected.top()), 1);
        EXPECT_LE(std::abs(drawn.bottom() - expected.bottom()), 1);
    }
}

TEST_F(GlyphTextTest, DrawsEachGlyphOnceForEveryTextAfter)
{
    ASSERT_TRUE(glyphs);
    frame();
    EXPECT_EQ(glyphs->glyphsDrawn(), 5); // 2, 4, :, 5 and 9
    // A minute of ticks needs the other figures and nothing more.
    for (int second = 58; second >= 0; --second) {
        window->setProperty("text", QStringLiteral("24:%1").arg(second, 2, 10, QLatin1Char('0')));
        frame();
    }
    EXPECT_EQ(glyphs->glyphsDrawn(), 11);
    window->setProperty("text", QStringLiteral("13:57"));
    frame();
    EXPECT_EQ(glyphs->glyphsDrawn(), 11);
    // Another look draws the text's glyphs anew.
    glyphs->setColor(Qt::red);
    frame();
    EXPECT_EQ(glyphs->glyphsDrawn(), 11 + 5);
}

TEST_F(GlyphTextTest, TheShadowIsSoftAndFallsBelow)
{
    ASSERT_TRUE(glyphs);
    window->setColor(Qt::white);
    glyphs->setColor(Qt::white);
    glyphs->setShadowColor(QColor::fromRgbF(0, 0, 0, 0.3f));
    glyphs->setShadowRadius(4);
    glyphs->setShadowOffset(QPointF(0, 2));
    const QImage image = frame();
    // Down the middle of the first glyph's column and past its foot, the shadow darkens the
    // white background at most by its opacity and fades out over several pixels.
    const QRect box = brightBox(image, 500, 1000, 255); // nothing is brighter than white
    EXPECT_TRUE(box.isEmpty());
    const int foot = int(glyphs->y() + glyphs->contentHeight() * 0.75); // near the baseline
    int darkest = 255, shades = 0, previous = -1;
    const int x = int(glyphs->x() + glyphs->contentWidth() / 10);
    for (int y = foot; y < foot + 16; ++y) {
        const int grey = qGray(image.pixel(x, y));
        darkest = std::min(darkest, grey);
        if (grey != previous && grey < 255)
            ++shades;
        previous = grey;
    }
    EXPECT_GE(darkest, int(255 * 0.7) - 2);
    EXPECT_LT(darkest, 250);
    EXPECT_GE(shades, 4);
    // No shadow above the glyphs' tops, which it is offset away from... beyond its blur.
    EXPECT_EQ(qGray(image.pixel(x, int(glyphs->y()) - 12)), 255);
}

} // namespace
