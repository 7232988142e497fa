#include "KitHelpers.h"

#include "Fonts.h"
#include "KitRules.h"
#include "Symbols.h"
#include "platform/Log.h"

#include "DesignTokens.h"

#include <QJSEngine>
#include <QSet>

namespace vorela {

namespace {

void warnOnce(const QString& kind, const QString& name)
{
    static QSet<QString> warned;
    const QString key = kind + u'/' + name;
    if (warned.contains(key))
        return;
    warned.insert(key);
    Log::line(QStringLiteral("⚠️ Unknown %1 \"%2\", using the default").arg(kind, name));
}

} // namespace

KitHelpers::KitHelpers(QObject* parent) : QObject(parent) {}

KitHelpers* KitHelpers::create(QQmlEngine*, QJSEngine*)
{
    auto* helpers = new KitHelpers;
    QJSEngine::setObjectOwnership(helpers, QJSEngine::JavaScriptOwnership);
    return helpers;
}

QString KitHelpers::symbolFamily() const
{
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
    return selection.contains(category);
}

QColor KitHelpers::withOpacity(const QColor& color, double factor) const
{
    return kit::withOpacity(color, factor);
}

QColor KitHelpers::mixColors(const QColor& from, const QColor& to, double t) const
{
    return kit::mixColors(from, to, t);
}

QVariantMap KitHelpers::buttonMetrics(const QString& size) const
{
    kit::ButtonSize parsed = kit::ButtonSize::Medium;
    if (!kit::parseButtonSize(size, &parsed))
        warnOnce(QStringLiteral("button size"), size);
    const kit::ButtonMetrics m = kit::buttonMetrics(parsed);
    return {
        {QStringLiteral("labelPixelSize"), m.labelPixelSize},
        {QStringLiteral("verticalPadding"), m.verticalPadding},
        {QStringLiteral("horizontalPadding"), m.horizontalPadding},
        {QStringLiteral("minimumHeight"), m.minimumHeight},
        {QStringLiteral("cornerRadius"), m.cornerRadius},
        {QStringLiteral("iconSize"), m.iconSize},
    };
}

QVariantMap KitHelpers::buttonLook(const QString& style, bool pressed, bool enabled) const
{
    kit::ButtonStyle parsed = kit::ButtonStyle::Primary;
    if (!kit::parseButtonStyle(style, &parsed))
        warnOnce(QStringLiteral("button style"), style);
    const kit::ButtonLook look = kit::buttonLook(parsed, pressed, enabled);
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

QVariantMap KitHelpers::cardLook(const QString& style) const
{
    kit::CardStyle parsed = kit::CardStyle::Standard;
    if (!kit::parseCardStyle(style, &parsed))
        warnOnce(QStringLiteral("card style"), style);
    const kit::CardLook look = kit::cardLook(parsed);
    return {
        {QStringLiteral("fill"), look.fill},
        {QStringLiteral("outline"), look.outline},
        {QStringLiteral("outlineWidth"), look.outlineWidth},
    };
}

} // namespace vorela
