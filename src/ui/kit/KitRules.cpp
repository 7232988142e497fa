/*
 * Holds the kit's text, volume, selection and styling rules as functions that keep no state of
 * their own. The text rules count graphemes, what a reader sees as one character, so a cut never
 * splits an emoji or an accented letter. The volume symbol is chosen from the same truncated
 * percentage that volumePercent() returns, so the two agree. Button and card looks start from
 * DesignTokens, and most pressed and disabled variants are derived through withOpacity(), so a
 * palette change carries over to them.
 */
#include "KitRules.h"

#include "DesignTokens.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace vorela::kit {

namespace {

// Word separators of the initials rule: tabs and the Unicode space separators. A line break
// inside a name is not one.
bool isWordSeparator(QChar c)
{
    // Testing single QChars is enough because the Unicode space separators each fit in one. Halves
    // of a surrogate pair do not match and stay together in the word.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Boundary positions of the first `count` graphemes; returns the end of the last one taken.
qsizetype graphemeEnd(const QString& text, int count)
{
    // A count of 0 or less must end here: left() with a negative length would return the whole
    // text.
    if (count <= 0 || text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int taken = 0;
    qsizetype position = 0;
    while (taken < count) {
        const qsizetype next = finder.toNextBoundary();
        // The finder returns -1 past the end, so asking for 5 graphemes of a 3-grapheme text
        // yields the whole text.
        if (next < 0)
            break;
        position = next;
        ++taken;
    }
    return position;
}

} // namespace

int graphemeCount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // The finder starts at position 0, so each boundary it reaches closes one grapheme. An "e"
    // followed by a combining accent is two QChars but counts as 1.
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

QString graphemePrefix(const QString& text, int count)
{
    return text.left(graphemeEnd(text, count));
}

QString initials(const QString& name)
{
    const QString trimmed = name.trimmed();
    QStringList words;
    QString current;
    for (QChar c : trimmed) {
        if (isWordSeparator(c)) {
            // The empty check makes a run of separators act as one, so "deep  work" has two words,
            // not three.
            if (!current.isEmpty())
                words.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        words.append(current);

    if (words.isEmpty())
        return QStringLiteral("?");
    // Only the first two words count: "deep work time" gives "DW". A single word gives its first
    // two graphemes, so "focus" becomes "FO".
    if (words.size() >= 2)
        return graphemePrefix(words[0], 1).toUpper() + graphemePrefix(words[1], 1).toUpper();
    return graphemePrefix(words[0], 2).toUpper();
}

// True above nine tenths of the limit, rounded down: for 50 the threshold is 45, so 46 is near and
// 45 is not. For 12 it is 10.
bool counterNearLimit(int count, int maxLength)
{
    // In 64 bits: nine times a large limit does not fit an int.
    return count > qint64(maxLength) * 9 / 10;
}

QList<int> quickPresets(const QString& title)
{
    // The first match wins, so the order matters: "Long Focus" gets the focus presets, not the
    // long ones.
    const QString lower = title.toLower();
    if (lower.contains(u"focus"))
        return {15, 25, 30, 45};
    if (lower.contains(u"short"))
        return {3, 5, 10, 15};
    if (lower.contains(u"long"))
        return {10, 15, 20, 30};
    return {5, 10, 15, 20};
}

int volumePercent(double volume)
{
    // NaN and infinity have no int value, and converting them would be undefined.
    if (!std::isfinite(volume))
        return 0;
    // Whole numbers far outside 0...100 never come from the slider; keep the conversion defined.
    return int(std::trunc(std::clamp(volume, -1.0e6, 1.0e6)));
}

QString volumeSymbol(double volume)
{
    // The thresholds see the truncated number: 0.9 counts as 0 and shows the slashed speaker, and
    // 30.9 counts as 30 and stays in the lowest band.
    const int level = volumePercent(volume);
    if (level <= 0)
        return QStringLiteral("speaker.slash.fill");
    if (level <= 30)
        return QStringLiteral("speaker.fill");
    if (level <= 70)
        return QStringLiteral("speaker.wave.1.fill");
    return QStringLiteral("speaker.wave.3.fill");
}

double volumeFromPosition(double x, double width)
{
    // Written as a negation so that a NaN width is caught as well as 0 and negative ones. An
    // infinite x may pass, because the clamp below turns it into 0 or 100.
    if (!(width > 0) || !std::isfinite(width) || std::isnan(x))
        return 0.0;
    // x = 50 on a width of 200 gives 25. A drag past either end is held at 0 or 100.
    const double volume = x / width * 100.0;
    return std::min(std::max(volume, 0.0), 100.0);
}

QVariantList toggledSelection(const QVariantList& selection, const QVariant& category)
{
    // A missing category goes to the end, and the caller's list is left unchanged.
    if (!selection.contains(category)) {
        QVariantList appended = selection;
        appended.append(category);
        return appended;
    }
    QVariantList kept;
    // Drops every equal entry, so duplicates go in one toggle; the others keep their order.
    for (const QVariant& entry : selection)
        if (entry != category)
            kept.append(entry);
    return kept;
}

QColor withOpacity(const QColor& color, double factor)
{
    QColor faded = color;
    // The factor scales the existing alpha and does not replace it: a border at 0.15 with factor
    // 0.8 ends at 0.12.
    faded.setAlphaF(float(std::clamp(color.alphaF() * factor, 0.0, 1.0)));
    return faded;
}

QColor mixColors(const QColor& from, const QColor& to, double t)
{
    // Moves each channel linearly, alpha included: from 0.2 to 0.6 at t = 0.25 gives 0.3. A t
    // outside 0 to 1 overshoots, and the clamp keeps the result a valid colour.
    const auto mix = [t](float a, float b) { return float(std::clamp(a + (b - a) * t, 0.0, 1.0)); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

ButtonMetrics buttonMetrics(ButtonSize size)
{
    // The numbers fill ButtonMetrics by position, so its field order and these rows must change
    // together.
    switch (size) {
    case ButtonSize::small:
        return {12, 6, 12, 32, 6, 14};
    case ButtonSize::medium:
        return {14, 10, 20, 44, 8, 16};
    case ButtonSize::large:
        return {16, 14, 28, 56, 12, 18};
    }
    // Reached only by a number that is no case. Keep it equal to the medium row, which KitHelpers
    // also uses as its default.
    return {14, 10, 20, 44, 8, 16};
}

ButtonLook buttonLook(ButtonStyle style, bool pressed, bool enabled)
{
    const QColor clear(Qt::transparent);
    const QColor disabled = DesignTokens::textDisabled();
    // Starts with no fill, stroke or shadow, so each style sets only what it draws.
    ButtonLook look{DesignTokens::textPrimary(), clear, clear, clear, 0, clear, 0, 0, 0};
    switch (style) {
    case ButtonStyle::primary: {
        const QColor base = enabled ? DesignTokens::buttonPrimary() : withOpacity(disabled, 0.3);
        look.text = enabled ? DesignTokens::buttonPrimaryText() : disabled;
        // At rest the gradient runs from full colour to 0.9 at the bottom; pressed, it turns over,
        // from 0.8 at the top to full colour. A disabled button ignores the press.
        look.fillTop = (enabled && pressed) ? withOpacity(base, 0.8) : base;
        look.fillBottom = (enabled && pressed) ? base : withOpacity(base, 0.9);
        // A disabled button keeps the transparent, zero-radius shadow from the initial look.
        if (enabled) {
            look.shadowColor = withOpacity(DesignTokens::accentPurple(), pressed ? 0.2 : 0.4);
            look.shadowRadius = pressed ? 2 : 4;
            look.shadowY = pressed ? 1 : 2;
        }
        break;
    }
    case ButtonStyle::secondary:
        look.text = enabled ? DesignTokens::buttonSecondaryText() : disabled;
        // Enabled is tested before pressed, so a button disabled while held down looks disabled.
        look.fillTop = !enabled ? withOpacity(disabled, 0.1)
                                : (pressed ? DesignTokens::buttonSecondaryPressed()
                                           : DesignTokens::buttonSecondary());
        look.stroke = !enabled ? withOpacity(disabled, 0.2)
                               : (pressed ? withOpacity(DesignTokens::border(), 0.8)
                                          : DesignTokens::border());
        look.strokeWidth = 1;
        break;
    case ButtonStyle::destructive:
        look.text = enabled ? QColor(Qt::white) : disabled;
        look.fillTop = !enabled ? withOpacity(disabled, 0.3)
                                : (pressed ? withOpacity(DesignTokens::accentRed(), 0.8)
                                           : DesignTokens::accentRed());
        break;
    case ButtonStyle::ghost:
        look.text = enabled ? DesignTokens::textPrimary() : disabled;
        look.fillTop = !enabled ? clear
                                : (pressed ? DesignTokens::overlayPressed()
                                           : DesignTokens::overlayHover());
        break;
    }
    // The other styles are flat but still have two gradient ends. Without this copy the bottom
    // would stay transparent and the fill would fade out.
    if (style != ButtonStyle::primary)
        look.fillBottom = look.fillTop;
    return look;
}

CardLook cardLook(CardStyle style)
{
    const QColor clear(Qt::transparent);
    switch (style) {
    case CardStyle::standard:
        return {DesignTokens::backgroundCard(), clear, 0};
    case CardStyle::elevated:
        return {DesignTokens::backgroundElevated(), clear, 0};
    case CardStyle::outlined:
        return {DesignTokens::backgroundCard(), DesignTokens::border(), 1};
    case CardStyle::minimal:
        return {clear, clear, 0};
    }
    // Matches the standard card, for a number that is no case.
    return {DesignTokens::backgroundCard(), clear, 0};
}

} // namespace vorela::kit
