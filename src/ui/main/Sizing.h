#pragma once

#include "ColumnFit.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// The main window's responsive sizes, computed from the window's width W or height H (the
// extent): they grow with the window and stop at a floor, a cap or both. Results are in pixels,
// snapped to a millionth so that a size meant to be 13 is 13 and not 12.999…, which an integer
// property such as font.pixelSize would cut to 12. An extent that is negative or not a finite
// number counts as 0.
class Sizing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Sizing(QObject* parent = nullptr);

    // max(floor, factor·extent)
    Q_INVOKABLE static double atLeast(double floor, double factor, double extent);
    // max(floor, min(cap, factor·extent))
    Q_INVOKABLE static double capped(double floor, double cap, double factor, double extent);
    // min(cap, factor·extent)
    Q_INVOKABLE static double atMost(double cap, double factor, double extent);
    // The share (at most 1) by which a text whose box is `width` × `height` at its own size must
    // shrink for the box to lie inside a circle of `radius`, corners included. A box or circle
    // that is empty or not a finite size leaves the text as it is.
    Q_INVOKABLE static double fitInCircle(double width, double height, double radius);
    // The full layout's column (see ColumnFit).
    Q_INVOKABLE static vorela::ColumnFit fitColumn(double room, double fixed, double flexible,
                                                   double flexibleFloor, double topMinimum,
                                                   double bottomMinimum, double spacerFloor);
    // The same with the top spacer at least `topAtLeast` (see fitColumnBelow).
    Q_INVOKABLE static vorela::ColumnFit fitColumnBelow(double room, double fixed, double flexible,
                                                        double flexibleFloor, double topMinimum,
                                                        double bottomMinimum, double spacerFloor,
                                                        double topAtLeast, int gapCount, double gapLength,
                                                        double gapFloor);
};

} // namespace vorela
