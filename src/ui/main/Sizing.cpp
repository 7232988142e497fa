/*
 * Scales a window extent by a factor, bounds the product and snaps the result last, so the bounds
 * come out rounded too. The circle fit returns an unsnapped ratio instead of pixels. The column
 * fits only regroup their arguments for the namespace's functions of the same names.
 */
#include "Sizing.h"

#include <algorithm>
#include <cmath>

namespace vorela {

namespace {

double safeExtent(double extent)
{
    return std::isfinite(extent) && extent > 0 ? extent : 0.0;
}

double snapped(double pixels)
{
    if (!std::isfinite(pixels))
        return 0.0;
    // 12.9999999 becomes 12999999.9, rounds to 13000000 and returns as 13.
    return std::round(pixels * 1e6) / 1e6;
}

} // namespace

Sizing::Sizing(QObject* parent) : QObject(parent) {}

double Sizing::atLeast(double floor, double factor, double extent)
{
    return snapped(std::max(floor, factor * safeExtent(extent)));
}

double Sizing::capped(double floor, double cap, double factor, double extent)
{
    // The floor is applied last, so it wins over a smaller cap: floor 20 with cap 10 gives 20.
    return snapped(std::max(floor, std::min(cap, factor * safeExtent(extent))));
}

double Sizing::atMost(double cap, double factor, double extent)
{
    return snapped(std::min(cap, factor * safeExtent(extent)));
}

double Sizing::fitInCircle(double width, double height, double radius)
{
    const double halfDiagonal = std::hypot(width / 2, height / 2);
    if (!std::isfinite(halfDiagonal) || halfDiagonal <= 0 || !std::isfinite(radius) || radius <= 0)
        return 1.0;
    // A 60 × 80 box has half-diagonal 50, so radius 40 gives 0.8.
    return std::min(1.0, radius / halfDiagonal);
}

ColumnFit Sizing::fitColumn(double room, double fixed, double flexible, double flexibleFloor,
                            double topMinimum, double bottomMinimum, double spacerFloor)
{
    // Unqualified, the name would find this member, which hides the namespace's function.
    return vorela::fitColumn(room, fixed, flexible, flexibleFloor, {topMinimum, bottomMinimum, spacerFloor});
}

ColumnFit Sizing::fitColumnBelow(double room, double fixed, double flexible, double flexibleFloor,
                                 double topMinimum, double bottomMinimum, double spacerFloor, double topAtLeast,
                                 int gapCount, double gapLength, double gapFloor)
{
    return vorela::fitColumnBelow(room, fixed, flexible, flexibleFloor, {topMinimum, bottomMinimum, spacerFloor},
                                  {topAtLeast, gapCount, gapLength, gapFloor});
}

} // namespace vorela
