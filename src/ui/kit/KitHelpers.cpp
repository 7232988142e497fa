/*
 * Gives QML one object through which to reach the kit's C++ rules, fonts, symbols and text
 * formatting. Most methods pass their arguments to a free function and return its result, so the
 * rules themselves stay outside this class. The work done here is conversion: lists and structs
 * become variant lists and maps that QML can read. Style and size values coming from QML are first
 * checked by knownOr, which swaps an unknown one for a default and has warnOnce log it.
 */
#include "KitHelpers.h"

#include "Fonts.h"
#include "KitRules.h"
#include "Symbols.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include "DesignTokens.h"

#include <QJSEngine>
#include <QSet>

namespace vorela {

namespace {

void warnOnce(const QString& kind, int value)
{
    static QSet<QString> warned;
    // The kind is part of the key, so an unknown 7 as a button size and an unknown 7 as a card
    // style are each logged once.
    const QString key = kind + u'/' + QString::number(value);
    if (warned.contains(key))
        return;
    // The set lives as long as the process, so a binding that evaluates again and again with the
    // same bad value adds one log line, not one per evaluation. It has no lock, so calls must stay
    // on one thread.
    warned.insert(key);
    Log::line(QStringLiteral("⚠️ Unknown %1 %2, using the default").arg(kind).arg(value));
}

// The value when it is a case, else the fallback (logged once).
template <typename E>
E knownOr(E value, E fallback, const QString& kind)
{
    // An enum argument can hold a number that matches no case, since QML passes enums as plain
    // integers.
    if (kit::isKitCase(value))
        return value;
    warnOnce(kind, static_cast<int>(value));
    return fallback;
}

} // namespace

KitHelpers::KitHelpers(QObject* parent) : QObject(parent) {}

KitHelpers* KitHelpers::create(QQmlEngine*, QJSEngine*)
{
    auto* helpers = new KitHelpers;
    // The object has no parent, so the engine is made its owner and deletes it.
    QJSEngine::setObjectOwnership(helpers, QJSEngine::JavaScriptOwnership);
    return helpers;
}

QString KitHelpers::symbolFamily() const
{
    // Until the symbol font has been loaded, or when loading it failed, this is the fixed name
    // "Material Icons", never an empty string.
    return symbolFontFamily();
}

QString KitHelpers::symbol(const QString& name) const
{
    return kit::symbolGlyph(name);
}

int KitHelpers::symbolRotation(const QString& name) const
{
    return kit::symbolRotation(name);
}

bool KitHelpers::symbolOnDisc(const QString& name) const
{
    return kit::symbolOnDisc(name);
}

QStringList KitHelpers::symbolNames() const
{
    return kit::knownSymbolNames();
}

bool KitHelpers::symbolIsGlyph(const QString& name) const
{
    return kit::symbolDrawing(name).plain();
}

int KitHelpers::symbolPixelSize(const QString& name, double size) const
{
    return kit::symbolPixelSize(name, size);
}

QString KitHelpers::initials(const QString& name) const
{
    return kit::initials(name);
}

int KitHelpers::graphemeCount(const QString& text) const
{
    return kit::graphemeCount(text);
}

QString KitHelpers::graphemePrefix(const QString& text, int count) const
{
    return kit::graphemePrefix(text, count);
}

QColor KitHelpers::counterColor(int count, int maxLength) const
{
    return kit::counterNearLimit(count, maxLength) ? DesignTokens::accentOrange()
                                                   : DesignTokens::textTertiary();
}

QVariantList KitHelpers::quickPresets(const QString& title) const
{
    QVariantList presets;
    // Each number is wrapped in a variant so that QML receives an ordinary list, in the order the
    // rule gives.
    for (int minutes : kit::quickPresets(title))
        presets.append(minutes);
    return presets;
}

int KitHelpers::volumePercent(double volume) const
{
    return kit::volumePercent(volume);
}

QString KitHelpers::volumeSymbol(double volume) const
{
    return kit::volumeSymbol(volume);
}

double KitHelpers::volumeFromPosition(double x, double width) const
{
    return kit::volumeFromPosition(x, width);
}

QVariantList KitHelpers::toggledSelection(const QVariantList& selection,
                                          const QVariant& category) const
{
    return kit::toggledSelection(selection, category);
}

bool KitHelpers::selectionContains(const QVariantList& selection, const QVariant& category) const
{
    // Matches by variant equality, so an equal value counts even if it is a different copy.
    return selection.contains(category);
}

QString KitHelpers::unitFor(qint64 count, const QString& singular, const QString& plural) const
{
    // The namespace must be spelled out: a bare unitFor would find this method and call itself
    // without end. The same holds for countWithUnit below.
    return vorela::unitFor(count, singular, plural);
}

QString KitHelpers::countWithUnit(qint64 count, const QString& singular, const QString& plural) const
{
    return vorela::countWithUnit(count, singular, plural);
}

QColor KitHelpers::withOpacity(const QColor& color, double factor) const
{
    return kit::withOpacity(color, factor);
}

QColor KitHelpers::mixColors(const QColor& from, const QColor& to, double t) const
{
    return kit::mixColors(from, to, t);
}

QVariantMap KitHelpers::buttonMetrics(kit::ButtonSize size) const
{
    const kit::ButtonMetrics m =
        kit::buttonMetrics(knownOr(size, kit::ButtonSize::medium, QStringLiteral("button size")));
    // QML looks these entries up by name, so a key renamed here reads as undefined there, without
    // a compile error.
    return {
        {QStringLiteral("labelPixelSize"), m.labelPixelSize},
        {QStringLiteral("verticalPadding"), m.verticalPadding},
        {QStringLiteral("horizontalPadding"), m.horizontalPadding},
        {QStringLiteral("minimumHeight"), m.minimumHeight},
        {QStringLiteral("cornerRadius"), m.cornerRadius},
        {QStringLiteral("iconSize"), m.iconSize},
    };
}

QVariantMap KitHelpers::buttonLook(kit::ButtonStyle style, bool pressed, bool enabled) const
{
    // Only the style can be out of range and fall back to primary; the pressed and enabled flags
    // still apply to the fallback, so a button with an unknown style keeps reacting.
    const kit::ButtonLook look = kit::buttonLook(
        knownOr(style, kit::ButtonStyle::primary, QStringLiteral("button style")), pressed, enabled);
    return {
        {QStringLiteral("text"), look.text},
        {QStringLiteral("fillTop"), look.fillTop},
        {QStringLiteral("fillBottom"), look.fillBottom},
        {QStringLiteral("stroke"), look.stroke},
        {QStringLiteral("strokeWidth"), look.strokeWidth},
        {QStringLiteral("shadowColor"), look.shadowColor},
        {QStringLiteral("shadowRadius"), look.shadowRadius},
        {QStringLiteral("shadowX"), look.shadowX},
        {QStringLiteral("shadowY"), look.shadowY},
    };
}

QVariantMap KitHelpers::cardLook(kit::CardStyle style) const
{
    // The check runs before the lookup, so cardLook in the kit receives only known styles.
    const kit::CardLook look =
        kit::cardLook(knownOr(style, kit::CardStyle::standard, QStringLiteral("card style")));
    return {
        {QStringLiteral("fill"), look.fill},
        {QStringLiteral("outline"), look.outline},
        {QStringLiteral("outlineWidth"), look.outlineWidth},
    };
}

} // namespace vorela
