/*
 * Builds the palette and the type scale as constants computed on first read. Each of the two
 * macros expands to static getters that keep their value in a function-local static, so a token
 * defined through another, as accent is through accentPurple, initialises it on demand. Colours
 * come from three small helpers and fonts from font(), which puts the emoji face behind the text
 * face. The object made by create() only carries these static getters into QML; C++ calls them
 * without it.
 */
#include "DesignTokens.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace vorela {

namespace {

QColor rgb(double r, double g, double b)
{
    // Components are fractions from 0 to 1: 0.05 is about 13 of 255.
    return QColor::fromRgbF(float(r), float(g), float(b), 1.0f);
}

QColor white(double opacity)
{
    // White with alpha lightens whatever lies beneath instead of replacing it: 0.1 over a grey of
    // 0.08 gives 0.08 + 0.92 * 0.1, about 0.17.
    return QColor::fromRgbF(1.0f, 1.0f, 1.0f, float(opacity));
}

QColor black(double opacity)
{
    return QColor::fromRgbF(0.0f, 0.0f, 0.0f, float(opacity));
}

} // namespace

DesignTokens::DesignTokens(QObject* parent) : QObject(parent) {}

DesignTokens* DesignTokens::create(QQmlEngine*, QJSEngine* jsEngine)
{
    // The tokens hold no state, so one object per engine is enough and the engine owns it.
    auto* tokens = new DesignTokens;
    // The object has no parent, so without this ownership nothing would be in charge of deleting
    // it.
    QJSEngine::setObjectOwnership(tokens, QJSEngine::JavaScriptOwnership);
    Q_UNUSED(jsEngine);
    return tokens;
}

// Function-local statics: made once, on first read, safely from any thread.
#define VORELA_TOKEN(name, expr)                                                                   \
    QColor DesignTokens::name()                                                                    \
    {                                                                                              \
        static const QColor value = (expr);                                                        \
        return value;                                                                              \
    }

// An expression may read another token, but two tokens must not read each other: re-entering a
// static's initialisation is undefined behaviour.
VORELA_TOKEN(backgroundPrimary, rgb(0.05, 0.05, 0.05))
VORELA_TOKEN(backgroundSecondary, rgb(0.12, 0.12, 0.12))
VORELA_TOKEN(backgroundSidebar, rgb(0.04, 0.04, 0.04))
VORELA_TOKEN(backgroundCard, rgb(0.08, 0.08, 0.08))
VORELA_TOKEN(backgroundElevated, rgb(0.12, 0.12, 0.12))
VORELA_TOKEN(overlaySelected, white(0.1))
VORELA_TOKEN(overlayHover, white(0.05))
VORELA_TOKEN(overlayPressed, white(0.15))
VORELA_TOKEN(textPrimary, white(1.0))
VORELA_TOKEN(textSecondary, white(0.7))
VORELA_TOKEN(textTertiary, white(0.5))
VORELA_TOKEN(textDisabled, white(0.2))
VORELA_TOKEN(accentPurple, rgb(0.6, 0.4, 0.9))
VORELA_TOKEN(accentPink, rgb(0.9, 0.5, 0.7))
VORELA_TOKEN(accentBlue, rgb(0.3, 0.6, 0.9))
VORELA_TOKEN(accentGreen, rgb(0.2, 0.8, 0.3))
VORELA_TOKEN(accentOrange, rgb(1.0, 0.6, 0.0))
VORELA_TOKEN(accentRed, rgb(0.9, 0.2, 0.3))
VORELA_TOKEN(accentCyan, rgb(0.2, 0.7, 1.0))
VORELA_TOKEN(accent, accentPurple())
VORELA_TOKEN(border, white(0.15))
VORELA_TOKEN(shadow, black(0.3))
VORELA_TOKEN(buttonPrimary, accentPurple())
VORELA_TOKEN(buttonPrimaryText, white(1.0))
VORELA_TOKEN(buttonSecondary, white(0.08))
VORELA_TOKEN(buttonSecondaryPressed, white(0.16))
VORELA_TOKEN(buttonSecondaryText, textSecondary())
VORELA_TOKEN(cardBackground, backgroundCard())
VORELA_TOKEN(cardBorder, white(0.1))

#undef VORELA_TOKEN

QString DesignTokens::fontFamily()
{
    return QStringLiteral("Inter");
}

// The weights leave as plain ints, so QML can pass them straight back to font().
int DesignTokens::fontWeightBold() { return QFont::Bold; }
int DesignTokens::fontWeightSemibold() { return QFont::DemiBold; }
int DesignTokens::fontWeightMedium() { return QFont::Medium; }
int DesignTokens::fontWeightRegular() { return QFont::Normal; }

QFont DesignTokens::font(qreal pixelSize, int weight)
{
    // setFamilies() below replaces the family given here, so its list has to name the text face
    // again, and first, or emoji glyphs would be preferred for digits too.
    QFont font(fontFamily());
    // Emoji in names and quotes come from the colour emoji face.
    font.setFamilies({fontFamily(), QStringLiteral("Noto Color Emoji")});
    // Qt rejects a pixel size of 0 or less, so 0.4, which rounds to 0, becomes 1. A size of 13.5
    // becomes 14.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    // The cast checks no range, so callers should pass one of the fontWeight values.
    font.setWeight(QFont::Weight(weight));
    return font;
}

// The weight argument is the name of a getter; the macro adds the call. Callers get a copy, so
// changing it leaves the token as it was.
#define VORELA_FONT(name, size, weight)                                                            \
    QFont DesignTokens::name()                                                                     \
    {                                                                                              \
        static const QFont value = font(size, weight());                                           \
        return value;                                                                              \
    }

VORELA_FONT(fontBody, 16, fontWeightRegular)
VORELA_FONT(fontCallout, 14, fontWeightMedium)
VORELA_FONT(fontHeadline, 14, fontWeightSemibold)
VORELA_FONT(fontCaption, 12, fontWeightRegular)
VORELA_FONT(fontCaptionMedium, 12, fontWeightMedium)
VORELA_FONT(fontCaptionSemibold, 12, fontWeightSemibold)
VORELA_FONT(fontCaptionSmall, 10, fontWeightRegular)
VORELA_FONT(fontButtonLarge, 16, fontWeightSemibold)
VORELA_FONT(fontButtonMedium, 14, fontWeightSemibold)
VORELA_FONT(fontButtonSmall, 12, fontWeightSemibold)
VORELA_FONT(fontFieldLabel, 14, fontWeightMedium)
VORELA_FONT(fontFieldText, 16, fontWeightRegular)
VORELA_FONT(fontFieldHint, 12, fontWeightRegular)
VORELA_FONT(fontSectionTitle, 20, fontWeightSemibold)
VORELA_FONT(fontSectionSubtitle, 14, fontWeightMedium)
VORELA_FONT(fontDisplay, 24, fontWeightBold)

#undef VORELA_FONT

} // namespace vorela
