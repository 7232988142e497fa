/*
 * Declares one set of static getters that serves two readers: QML sees them as properties of a
 * singleton, and C++ calls them directly without an engine or an object. The properties are
 * CONSTANT and have no change signal, so a binding would not follow a value that changed at run
 * time. A new token needs three matching edits: the property, the declaration and the definition
 * in the source file. Some tokens are aliases of others, so changing one colour can change
 * several.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Only pointers to the engines appear here, so forward declarations are enough; the source file
// includes the real headers.
class QQmlEngine;
class QJSEngine;

namespace vorela {

// The shared palette and type scale. Every token is a constant; a view that needs a variant
// applies its own extra opacity (KitHelpers.withOpacity). Sizes are pixels.
class DesignTokens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor backgroundPrimary READ backgroundPrimary CONSTANT)
    Q_PROPERTY(QColor backgroundSecondary READ backgroundSecondary CONSTANT)
    Q_PROPERTY(QColor backgroundSidebar READ backgroundSidebar CONSTANT)
    Q_PROPERTY(QColor backgroundCard READ backgroundCard CONSTANT)
    Q_PROPERTY(QColor backgroundElevated READ backgroundElevated CONSTANT)
    Q_PROPERTY(QColor overlaySelected READ overlaySelected CONSTANT)
    Q_PROPERTY(QColor overlayHover READ overlayHover CONSTANT)
    Q_PROPERTY(QColor overlayPressed READ overlayPressed CONSTANT)
    Q_PROPERTY(QColor textPrimary READ textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary READ textSecondary CONSTANT)
    Q_PROPERTY(QColor textTertiary READ textTertiary CONSTANT)
    Q_PROPERTY(QColor textDisabled READ textDisabled CONSTANT)
    Q_PROPERTY(QColor accentPurple READ accentPurple CONSTANT)
    Q_PROPERTY(QColor accentPink READ accentPink CONSTANT)
    Q_PROPERTY(QColor accentBlue READ accentBlue CONSTANT)
    Q_PROPERTY(QColor accentGreen READ accentGreen CONSTANT)
    Q_PROPERTY(QColor accentOrange READ accentOrange CONSTANT)
    Q_PROPERTY(QColor accentRed READ accentRed CONSTANT)
    Q_PROPERTY(QColor accentCyan READ accentCyan CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor border READ border CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(QColor buttonPrimary READ buttonPrimary CONSTANT)
    Q_PROPERTY(QColor buttonPrimaryText READ buttonPrimaryText CONSTANT)
    Q_PROPERTY(QColor buttonSecondary READ buttonSecondary CONSTANT)
    Q_PROPERTY(QColor buttonSecondaryPressed READ buttonSecondaryPressed CONSTANT)
    Q_PROPERTY(QColor buttonSecondaryText READ buttonSecondaryText CONSTANT)
    Q_PROPERTY(QColor cardBackground READ cardBackground CONSTANT)
    Q_PROPERTY(QColor cardBorder READ cardBorder CONSTANT)

    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(int fontWeightBold READ fontWeightBold CONSTANT)
    Q_PROPERTY(int fontWeightSemibold READ fontWeightSemibold CONSTANT)
    Q_PROPERTY(int fontWeightMedium READ fontWeightMedium CONSTANT)
    Q_PROPERTY(int fontWeightRegular READ fontWeightRegular CONSTANT)

    Q_PROPERTY(QFont fontBody READ fontBody CONSTANT)
    Q_PROPERTY(QFont fontCallout READ fontCallout CONSTANT)
    Q_PROPERTY(QFont fontHeadline READ fontHeadline CONSTANT)
    Q_PROPERTY(QFont fontCaption READ fontCaption CONSTANT)
    Q_PROPERTY(QFont fontCaptionMedium READ fontCaptionMedium CONSTANT)
    Q_PROPERTY(QFont fontCaptionSemibold READ fontCaptionSemibold CONSTANT)
    Q_PROPERTY(QFont fontCaptionSmall READ fontCaptionSmall CONSTANT)
    Q_PROPERTY(QFont fontButtonLarge READ fontButtonLarge CONSTANT)
    Q_PROPERTY(QFont fontButtonMedium READ fontButtonMedium CONSTANT)
    Q_PROPERTY(QFont fontButtonSmall READ fontButtonSmall CONSTANT)
    Q_PROPERTY(QFont fontFieldLabel READ fontFieldLabel CONSTANT)
    Q_PROPERTY(QFont fontFieldText READ fontFieldText CONSTANT)
    Q_PROPERTY(QFont fontFieldHint READ fontFieldHint CONSTANT)
    Q_PROPERTY(QFont fontSectionTitle READ fontSectionTitle CONSTANT)
    Q_PROPERTY(QFont fontSectionSubtitle READ fontSectionSubtitle CONSTANT)
    Q_PROPERTY(QFont fontDisplay READ fontDisplay CONSTANT)

public:
    // The QML engine looks for a static function with exactly this name and signature when it
    // needs the singleton.
    static DesignTokens* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // The backgrounds are opaque, near-black greys from 0.04 for the sidebar to 0.12. Secondary
    // and elevated are both 0.12 but are set separately, so changing one leaves the other.
    static QColor backgroundPrimary();
    static QColor backgroundSecondary();
    static QColor backgroundSidebar();
    static QColor backgroundCard();
    static QColor backgroundElevated();
    // The overlays are translucent white, meant to lie over a background: 0.05 for hover, 0.1 for
    // selected and 0.15 for pressed. Ghost buttons also use the hover overlay as their resting
    // fill.
    static QColor overlaySelected();
    static QColor overlayHover();
    static QColor overlayPressed();
    // Text is white at falling opacity: 1.0, 0.7, 0.5 and 0.2.
    static QColor textPrimary();
    static QColor textSecondary();
    static QColor textTertiary();
    // Also the base of the disabled button fills, where its alpha is multiplied again: 0.2 * 0.3
    // gives 0.06. Raising it brightens those fills as well as the text.
    static QColor textDisabled();
    // accent and buttonPrimary are aliases of this colour, and the primary button's shadow is
    // derived from it, so a change here reaches all three.
    static QColor accentPurple();
    static QColor accentPink();
    static QColor accentBlue();
    static QColor accentGreen();
    // Also marks a character counter that is close to its limit; textTertiary is its normal
    // colour.
    static QColor accentOrange();
    static QColor accentRed();
    static QColor accentCyan();
    static QColor accent();
    // White at 0.15, used by kit::cardLook() for outlined cards and by secondary buttons.
    // cardBorder is a separate, fainter value of 0.1.
    static QColor border();
    static QColor shadow();
    static QColor buttonPrimary();
    static QColor buttonPrimaryText();
    static QColor buttonSecondary();
    static QColor buttonSecondaryPressed();
    // Follows textSecondary, so dimming secondary text dims this label too.
    static QColor buttonSecondaryText();
    static QColor cardBackground();
    static QColor cardBorder();

    // Inter stands in for the rounded system face; emoji fall back to Noto Color Emoji.
    static QString fontFamily();
    static int fontWeightBold();
    static int fontWeightSemibold();
    static int fontWeightMedium();
    static int fontWeightRegular();

    // Several fonts share a size and weight, such as fontBody and fontFieldText at 16 regular, yet
    // each is defined on its own and can change alone.
    static QFont fontBody();
    static QFont fontCallout();
    static QFont fontHeadline();
    static QFont fontCaption();
    static QFont fontCaptionMedium();
    static QFont fontCaptionSemibold();
    static QFont fontCaptionSmall();
    // The sizes 16, 14 and 12 equal the label sizes in kit::buttonMetrics(). They are separate
    // numbers, so change both together.
    static QFont fontButtonLarge();
    static QFont fontButtonMedium();
    static QFont fontButtonSmall();
    static QFont fontFieldLabel();
    static QFont fontFieldText();
    static QFont fontFieldHint();
    static QFont fontSectionTitle();
    static QFont fontSectionSubtitle();
    static QFont fontDisplay();

    // The text face at any size and weight, for the few texts whose font is not a token.
    Q_INVOKABLE static QFont font(qreal pixelSize, int weight);

private:
    // Private so that the engine goes through create(): given a public default constructor, Qt
    // would use that instead, and the ownership set in create() would be skipped.
    explicit DesignTokens(QObject* parent = nullptr);
};

} // namespace vorela
