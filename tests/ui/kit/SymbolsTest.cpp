/*
 * Verifies that symbol names lead to glyphs that exist, are drawn at the right size and come from
 * the installed fonts. A name is looked up as a code point, the code point is checked against the
 * Material Icons font, and the outline of its glyph is measured to see where the ink falls. Tests
 * that need the real font call loadApplicationFonts first and stop with an ASSERT when the symbol
 * family is empty, since later checks would say nothing. Tests about warnings open a LogCapture
 * before the calls they observe.
 */
#include "Fonts.h"
#include "Symbols.h"

#include "LogCapture.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cmath>

using namespace vorela;
using namespace vorela::kit;

namespace {

// Every symbol the controls, the main window and the settings screen name.
const char* const kDesignSymbols[] = {
    "arrow.2.circlepath", "arrow.clockwise", "arrow.up.left.and.arrow.down.right", "bell",
    "bell.badge", "bell.badge.fill", "bell.circle.fill", "bell.fill", "brain",
    "brain.head.profile", "calendar", "calendar.badge.clock", "calendar.badge.exclamationmark",
    "calendar.badge.plus", "chart.bar", "chart.bar.fill", "chart.line.uptrend.xyaxis",
    "chart.pie.fill", "checkmark", "checkmark.circle.fill", "chevron.down.circle.fill",
    "chevron.left", "chevron.up.circle.fill", "clock", "clock.arrow.2.circlepath", "clock.badge",
    "clock.fill", "cup.and.saucer.fill", "exclamationmark.circle.fill", "flag", "flame.fill",
    "forward.fill", "gear.badge", "gearshape", "gearshape.2", "hand.thumbsup.fill",
    "hand.wave.fill", "house.fill", "info.circle", "leaf", "leaf.fill", "lightbulb.fill",
    "menubar.rectangle", "moon.stars", "moon.stars.fill", "music.note", "number.circle.fill",
    "paintbrush", "paintbrush.fill", "party.popper.fill", "pause.fill", "pencil.circle.fill",
    "person.2.fill", "person.circle", "person.crop.circle.badge.plus", "person.fill",
    "person.fill.badge.plus", "pin", "pin.fill", "play.circle.fill", "play.fill", "quote.bubble",
    "quote.bubble.fill", "rectangle.badge.checkmark", "rectangle.compress.vertical", "sparkles",
    "speaker.2", "speaker.fill", "speaker.slash.fill", "speaker.wave.1.fill", "speaker.wave.2",
    "speaker.wave.3", "speaker.wave.3.fill", "stop.fill", "tag.fill", "target", "timer",
    "tram.fill", "trash", "trophy.fill", "tuningfork", "waveform", "xmark", "xmark.circle.fill",
};

TEST(KitSymbols, EveryDesignSymbolHasItsOwnEntry)
{
    for (const char* name : kDesignSymbols) {
        EXPECT_TRUE(isKnownSymbol(QString::fromUtf8(name))) << name;
        // Being in the table is not enough: an entry that pointed at the fallback glyph would look
        // like an unknown symbol on screen.
        EXPECT_NE(symbolCodePoint(QString::fromUtf8(name)), fallbackSymbolCodePoint()) << name;
    }
    // The loop shows that the listed names are known; the equal count shows that the table holds
    // no further ones. Adding a symbol therefore means extending the list above as well.
    EXPECT_EQ(knownSymbolNames().size(), qsizetype(std::size(kDesignSymbols)));
}

TEST(KitSymbols, EveryGlyphIsInTheInstalledFont)
{
    const ApplicationFonts fonts = loadApplicationFonts();
    ASSERT_FALSE(fonts.symbolFamily.isEmpty()) << "Material Icons is not installed";
    QFont font(fonts.symbolFamily);
    font.setPixelSize(24);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    // Qt quietly substitutes another font when a family cannot be matched. Without this check the
    // loop could pass or fail on the glyphs of the wrong font.
    ASSERT_EQ(raw.familyName(), fonts.symbolFamily);
    for (const QString& name : knownSymbolNames())
        EXPECT_TRUE(raw.supportsCharacter(uint(symbolCodePoint(name)))) << name.toStdString();
    EXPECT_TRUE(raw.supportsCharacter(uint(fallbackSymbolCodePoint())));
}

// Looking up an unknown name still returns something drawable, and the log gets one line per
// distinct name however often it is asked for. `name` is looked up three times here and gives one
// line. Its first lookup stands before the line that uses both names, so the order of the two
// warnings does not depend on the order in which arguments are evaluated. Asking isKnownSymbol
// logs nothing.
TEST(KitSymbols, UnknownNameGetsTheFallbackAndOneWarning)
{
    vorela::testing::LogCapture log;
    const QString name = QStringLiteral("no.such.symbol");
    EXPECT_FALSE(isKnownSymbol(name));
    EXPECT_EQ(symbolCodePoint(name), fallbackSymbolCodePoint());
    EXPECT_EQ(symbolGlyph(name), symbolGlyph(QStringLiteral("another.unknown")));
    EXPECT_EQ(symbolCodePoint(name), fallbackSymbolCodePoint());
    EXPECT_EQ(log.lines(),
              QStringList({QStringLiteral("⚠️ Unknown symbol \"no.such.symbol\", showing the fallback glyph"),
                           QStringLiteral("⚠️ Unknown symbol \"another.unknown\", showing the fallback glyph")}));
}

TEST(KitSymbols, GlyphIsOneCharacterOutsideTheBasicPlaneSafe)
{
    const QString glyph = symbolGlyph(QStringLiteral("speaker.wave.3.fill"));
    // Counts code points rather than QChars: a code point above U+FFFF takes two QChars, so size()
    // on the string itself would report 2 for a correct glyph.
    EXPECT_EQ(glyph.toUcs4().size(), 1);
    EXPECT_EQ(char32_t(glyph.toUcs4().value(0)), symbolCodePoint(QStringLiteral("speaker.wave.3.fill")));
}

// Where the glyph of `name` puts ink at `pixelSize`, relative to the centre of its em square
// (the square the symbol's view centres in its own).
QRectF inkAroundCentre(const QString& name, int pixelSize)
{
    // Uses the family name as it stands, so callers load the application fonts first.
    QFont font(symbolFontFamily());
    font.setPixelSize(pixelSize);
    const QRawFont raw = QRawFont::fromFont(font);
    const char32_t codePoint = symbolCodePoint(name);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&codePoint, 1));
    // An empty rectangle stands for a failed lookup. Its width of 0 then fails the callers'
    // comparisons with the wanted size.
    if (glyphs.size() != 1)
        return {};
    // The outline, as the scene graph draws it (unhinted). The font's ascent is its whole em
    // square: the baseline is the square's bottom edge.
    return raw.pathForGlyph(glyphs.first()).boundingRect().translated(-pixelSize / 2.0, pixelSize / 2.0);
}

// symbolPixelSize has to enlarge the font until the circle itself, not its em square, has the
// requested size. For size 16 the ink is narrower than 14.4 at the nominal font size and must lie
// within half a pixel of 16 at the corrected one. The centre is checked as well, because enlarging
// about any other point would shift the symbol in its view.
TEST(KitSymbols, CircleSymbolsSpanTheSizeTheyAreGiven)
{
    ASSERT_FALSE(loadApplicationFonts().symbolFamily.isEmpty()) << "Material Icons is not installed";
    const struct {
        const char* name;
        int size;
    } cases[] = {
        {"checkmark.circle.fill", 16}, // the check marks of the category and sound tiles
        {"chevron.down.circle.fill", 20}, // the duration picker's expand button
        {"chevron.up.circle.fill", 20},
        {"xmark.circle.fill", 12},
        {"checkmark.circle.fill", 48},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        // The font draws a circle inside a padding: at its nominal size it comes out small.
        EXPECT_LT(inkAroundCentre(name, c.size).width(), c.size * 0.9) << c.name;

        const QRectF ink = inkAroundCentre(name, symbolPixelSize(name, c.size));
        EXPECT_NEAR(ink.width(), c.size, 0.5) << c.name << " at " << c.size;
        EXPECT_NEAR(ink.height(), c.size, 0.5) << c.name << " at " << c.size;
        EXPECT_NEAR(ink.center().x(), 0, 0.5) << c.name << " stays centred";
        EXPECT_NEAR(ink.center().y(), 0, 0.5) << c.name << " stays centred";
    }
}

TEST(KitSymbols, APencilIsCutOutOfItsDiscWithARimLeft)
{
    ASSERT_FALSE(loadApplicationFonts().symbolFamily.isEmpty()) << "Material Icons is not installed";
    const QString pencil = QStringLiteral("pencil.circle.fill");
    EXPECT_TRUE(symbolOnDisc(pencil));
    for (const char* drawnWhole : {"checkmark.circle.fill", "chevron.down.circle.fill", "xmark"})
        EXPECT_FALSE(symbolOnDisc(QString::fromUtf8(drawnWhole))) << drawnWhole;

    for (const int size : {24, 32}) {
        const QRectF ink = inkAroundCentre(pencil, symbolPixelSize(pencil, size));
        EXPECT_NEAR(std::max(ink.width(), ink.height()), size / 2.0, 1.0) << "at " << size;
        const double radius = size / 2.0;
        // The ink is measured from the centre, so a corner's distance from the centre is simply
        // the length of its coordinates.
        for (const QPointF corner : {ink.topLeft(), ink.topRight(), ink.bottomLeft(), ink.bottomRight()})
            EXPECT_LT(std::hypot(corner.x(), corner.y()), radius - 1.5)
                << "at " << size << ": the pencil's box reaches the disc's edge";
    }
}

TEST(KitFonts, LoadInterEmojiAndSymbolsOnce)
{
    vorela::testing::LogCapture log;
    const ApplicationFonts first = loadApplicationFonts();
    EXPECT_TRUE(first.complete()) << "text '" << first.textFamily.toStdString() << "' emoji '"
                                  << first.emojiFamily.toStdString() << "' symbols '"
                                  << first.symbolFamily.toStdString() << "'";
    EXPECT_EQ(first.textFamily, QStringLiteral("Inter"));
    EXPECT_EQ(first.emojiFamily, QStringLiteral("Noto Color Emoji"));
    EXPECT_EQ(first.symbolFamily, QStringLiteral("Material Icons"));
    // The accessor must name the family that was loaded, as the glyph measurements above build
    // their font from it.
    EXPECT_EQ(symbolFontFamily(), first.symbolFamily);

    const ApplicationFonts again = loadApplicationFonts();
    EXPECT_EQ(again.textFamily, first.textFamily);
    // The capture was opened before the first call, so this covers both loads: neither the first
    // nor the repeated one may log anything.
    EXPECT_TRUE(log.lines().isEmpty());
    // Regular, Medium, Semi Bold and Bold: the weights the tokens use.
    EXPECT_GE(QFontDatabase::styles(first.textFamily).size(), 4);
}

} // namespace
