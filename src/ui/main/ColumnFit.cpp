/*
 * Splits a column's height between two spacers and one flexible part, trying three cases from
 * roomy to cramped. Inputs are cleaned first, and each floor is capped by its own wanted length,
 * which the later steps rely on.
 */
#include "ColumnFit.h"

#include <algorithm>
#include <cmath>

namespace vorela {

namespace {

double length(double value)
{
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

} // namespace

ColumnFit fitColumn(double room, double fixed, double flexible, double flexibleFloor, SpacerLengths spacers)
{
    room = length(room);
    fixed = length(fixed);
    flexible = length(flexible);
    flexibleFloor = std::min(length(flexibleFloor), flexible);
    const double topMinimum = length(spacers.topMinimum);
    const double bottomMinimum = length(spacers.bottomMinimum);
    const double topFloor = std::min(length(spacers.floor), topMinimum);
    const double bottomFloor = std::min(length(spacers.floor), bottomMinimum);

    ColumnFit fit;
    const double spare = room - fixed - flexible;
    const double wanted = topMinimum + bottomMinimum;
    if (spare >= wanted) {
        fit.flexible = flexible;
        // With minimums 20 and 40, a spare of 100 gives 50 and 50; a spare of 70 gives 30 and 40,
        // as the bottom keeps its minimum.
        fit.top = std::max(topMinimum, std::min(spare - bottomMinimum, spare / 2));
        fit.bottom = spare - fit.top;
        return fit;
    }
    if (spare >= topFloor + bottomFloor) {
        fit.flexible = flexible;
        // Here wanted is above 0, and the branch condition keeps the clamp's bounds in order.
        // Minimums 20 and 40, floor 8 and spare 30 give 10 and 20.
        fit.top = std::clamp(topMinimum * spare / wanted, topFloor, spare - bottomFloor);
        fit.bottom = spare - fit.top;
        return fit;
    }

    // Spare may be negative here. With floors of 8 each, spare -10 and 20 to give, 26 is missing;
    // the part gives 20 and the spacers shrink to 5 each.
    const double floors = topFloor + bottomFloor;
    double missing = floors - spare;
    const double given = std::min(missing, flexible - flexibleFloor);
    fit.flexible = flexible - given;
    missing -= given;
    const double left = floors - missing;
    if (left > 0 && floors > 0) {
        fit.top = topFloor * left / floors;
        fit.bottom = bottomFloor * left / floors;
    }
    return fit;
}

} // namespace vorela
