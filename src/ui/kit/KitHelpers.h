#pragma once

#include "KitStyles.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vorela {

// The kit's rules as QML calls them (see KitRules.h and Symbols.h).
class KitHelpers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The kit's enumerations stay scoped here too, as under Kit.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    QML_SINGLETON
    Q_PROPERTY(QString symbolFamily READ symbolFamily CONSTANT)

public:
    static KitHelpers* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    QString symbolFamily() const;

    Q_INVOKABLE QString symbol(const QString& name) const;
    Q_INVOKABLE int symbolRotation(const QString& name) const;
    Q_INVOKABLE bool symbolOnDisc(const QString& name) const;
    // False for a symbol drawn beyond its glyph (an outline, a badge: see SymbolPainter).
    Q_INVOKABLE bool symbolIsGlyph(const QString& name) const;
    // Every name the symbol table knows, in its order.
    Q_INVOKABLE QStringList symbolNames() const;
    Q_INVOKABLE int symbolPixelSize(const QString& name, double size) const;
    Q_INVOKABLE QString initials(const QString& name) const;
    Q_INVOKABLE int graphemeCount(const QString& text) const;
    Q_INVOKABLE QString graphemePrefix(const QString& text, int count) const;
    Q_INVOKABLE QColor counterColor(int count, int maxLength) const;
    Q_INVOKABLE QVariantList quickPresets(const QString& title) const;
    Q_INVOKABLE int volumePercent(double volume) const;
    Q_INVOKABLE QString volumeSymbol(double volume) const;
    Q_INVOKABLE double volumeFromPosition(double x, double width) const;
    Q_INVOKABLE QVariantList toggledSelection(const QVariantList& selection,
                                              const QVariant& category) const;
    Q_INVOKABLE bool selectionContains(const QVariantList& selection,
                                       const QVariant& category) const;
    // A count's unit, and the count with it: the singular for exactly 1 (see platform/Format.h).
    Q_INVOKABLE QString unitFor(qint64 count, const QString& singular, const QString& plural) const;
    Q_INVOKABLE QString countWithUnit(qint64 count, const QString& singular, const QString& plural) const;
    Q_INVOKABLE QColor withOpacity(const QColor& color, double factor) const;
    Q_INVOKABLE QColor mixColors(const QColor& from, const QColor& to, double t) const;

    // A number that is no case is logged once and gives the default look (medium, primary,
    // standard).
    // {labelPixelSize, verticalPadding, horizontalPadding, minimumHeight, cornerRadius, iconSize}
    Q_INVOKABLE QVariantMap buttonMetrics(vorela::kit::ButtonSize size) const;
    // {text, fillTop, fillBottom, stroke, strokeWidth, shadowColor, shadowRadius, shadowX, shadowY}
    Q_INVOKABLE QVariantMap buttonLook(vorela::kit::ButtonStyle style, bool pressed, bool enabled) const;
    // {fill, outline, outlineWidth}
    Q_INVOKABLE QVariantMap cardLook(vorela::kit::CardStyle style) const;

private:
    explicit KitHelpers(QObject* parent = nullptr);
};

} // namespace vorela
