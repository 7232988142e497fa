#pragma once

#include "KitStyles.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>

// The rules behind the kit's controls, kept apart from QML so that they can be tested as tables.
namespace vorela::kit {

// "Alpha Beta" -> "AB", "alpha" -> "AL", "" or blanks -> "?". Counts user-perceived characters
// and upper-cases with the full mapping (ß -> SS).
QString initials(const QString& name);

// User-perceived characters (extended grapheme clusters), not UTF-16 units.
int graphemeCount(const QString& text);
// The first `count` user-perceived characters of `text` (all of it when it has no more).
QString graphemePrefix(const QString& text, int count);

// The input field's counter turns to the warning colour past nine tenths of the limit, in whole
// numbers: from 46 of 50, from 10 of 10.
bool counterNearLimit(int count, int maxLength);

// Quick presets of the duration picker, chosen by its title.
QList<int> quickPresets(const QString& title);

// Whole-number percentage shown for a volume (0...100); a value that is not finite shows 0.
int volumePercent(double volume);
// Name of the speaker symbol for a volume.
QString volumeSymbol(double volume);
// Volume for a pointer at `x` on a track `width` wide, limited to 0...100 and not rounded.
double volumeFromPosition(double x, double width);

// The category grid's toggle: removes every entry equal to `category`, or appends it when absent.
QVariantList toggledSelection(const QVariantList& selection, const QVariant& category);

// `color` with its opacity multiplied by `factor`.
QColor withOpacity(const QColor& color, double factor);
// Linear mix of two colours, component by component (0 gives `from`, 1 gives `to`).
QColor mixColors(const QColor& from, const QColor& to, double t);

struct ButtonMetrics {
    int labelPixelSize;
    int verticalPadding;
    int horizontalPadding;
    int minimumHeight;
    int cornerRadius;
    int iconSize;
};
ButtonMetrics buttonMetrics(ButtonSize size);

// Colours of one button in one state. A style without a stroke or a shadow has them transparent
// with width or radius 0.
struct ButtonLook {
    QColor text;
    QColor fillTop;
    QColor fillBottom;
    QColor stroke;
    double strokeWidth;
    QColor shadowColor;
    double shadowRadius;
    double shadowX;
    double shadowY;
};
ButtonLook buttonLook(ButtonStyle style, bool pressed, bool enabled);

struct CardLook {
    QColor fill;
    QColor outline;
    double outlineWidth;
};
CardLook cardLook(CardStyle style);

} // namespace vorela::kit
