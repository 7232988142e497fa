/*
 * Splits a column's height between two spacers and a flexible part, and can then move length
 * upwards to keep the top clear. fitColumn picks one of three cases by the spare height;
 * fitColumnBelow starts from its result and shortens what lies lower in stages, adding the same
 * amount to `top`, so the total height stays the same.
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
    // Capped so that `flexible - flexibleFloor` can't be negative and the part can't grow when
    // room is short.
    flexibleFloor = std::min(length(flexibleFloor), flexible);
    const double topMinimum = length(spacers.topMinimum);
    const double bottomMinimum = length(spacers.bottomMinimum);
    const double topFloor = std::min(length(spacers.floor), topMinimum);
    const double bottomFloor = std::min(length(spacers.floor), bottomMinimum);

    ColumnFit fit;
    const double spare = room - fixed - flexible;
    const double wanted = topMinimum + bottomMinimum;
    // With minimums of 20 and 40, a spare of 100 splits into 50 and 50; a spare of 70 gives 30 and
    // 40, as half would leave the bottom short.
    if (spare >= wanted) {
        fit.flexible = flexible;
        fit.top = std::max(topMinimum, std::min(spare - bottomMinimum, spare / 2));
        fit.bottom = spare - fit.top;
        return fit;
    }
    if (spare >= topFloor + bottomFloor) {
        fit.flexible = flexible;
        // No division by zero: `wanted` is above `spare`, which is at least 0 here. With minimums
        // 20 and 40 and low floors, a spare of 30 gives 10 and 20.
        fit.top = std::clamp(topMinimum * spare / wanted, topFloor, spare - bottomFloor);
        fit.bottom = spare - fit.top;
        return fit;
    }

    const double floors = topFloor + bottomFloor;
    double missing = floors - spare;
    const double given = std::min(missing, flexible - flexibleFloor);
    fit.flexible = flexible - given;
    missing -= given;
    const double left = floors - missing;
    // `left` is negative when the column overflows; both spacers then stay at 0.
    if (left > 0 && floors > 0) {
        fit.top = topFloor * left / floors;
        fit.bottom = bottomFloor * left / floors;
    }
    return fit;
}

ColumnFit fitColumnBelow(double room, double fixed, double flexible, double flexibleFloor, SpacerLengths spacers,
                         TopClearance clearance)
{
    ColumnFit fit = fitColumn(room, fixed, flexible, flexibleFloor, spacers);
    const double gapLength = length(clearance.gapLength);
    const int gapCount = std::max(0, clearance.gapCount);
    // fitColumn leaves `gap` at 0, so it is set before the early return.
    fit.gap = gapLength;
    double missing = length(clearance.topAtLeast) - fit.top;
    if (missing <= 0)
        return fit;

    const auto take = [&](double& from, double floor) {
        const double given = std::clamp(from - floor, 0.0, missing);
        from -= given;
        fit.top += given;
        missing -= given;
    };

    // The lower spacer, down to the floor the spacers share.
    take(fit.bottom, std::min(length(spacers.floor), length(spacers.bottomMinimum)));

    // The lower spacer and the gaps together, down to the gaps' floor.
    const double gapFloor = std::min(length(clearance.gapFloor), gapLength);
    const double fromBottom = std::max(0.0, fit.bottom - gapFloor);
    const double fromGaps = gapCount * (gapLength - gapFloor);
    if (missing > 0 && fromBottom + fromGaps > 0) {
        // If the spacer can give 8 and two gaps 8 each, 12 missing makes the share 0.5: the spacer
        // and each gap lose 4, and the top gains 12.
        const double share = std::min(1.0, missing / (fromBottom + fromGaps));
        fit.bottom -= fromBottom * share;
        fit.gap -= (gapLength - gapFloor) * share;
        const double given = (fromBottom + fromGaps) * share;
        fit.top += given;
        missing -= given;
    }

    // The flexible part, down to its floor.
    if (missing > 0)
        take(fit.flexible, std::min(length(flexibleFloor), fit.flexible));
    return fit;
}

} // namespace vorela
