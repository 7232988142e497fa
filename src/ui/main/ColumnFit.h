#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// How the full layout shares its height between the two spacers around the centre stack and the
// one part of that stack that can give way (the timer's ring, the clock's time): `top` and
// `bottom` are the spacers' lengths, `flexible` the height that part gets, `gap` the length of
// each gap between the stack's parts.
struct ColumnFit {
    Q_GADGET
    QML_VALUE_TYPE(columnFit)
    Q_PROPERTY(double top MEMBER top)
    Q_PROPERTY(double flexible MEMBER flexible)
    Q_PROPERTY(double bottom MEMBER bottom)
    Q_PROPERTY(double gap MEMBER gap)

public:
    double top = 0;
    double flexible = 0;
    double bottom = 0;
    double gap = 0;

    friend bool operator==(const ColumnFit&, const ColumnFit&) = default;
};

// The spacers' wanted lengths and the shortest they may become before the flexible part gives way.
struct SpacerLengths {
    double topMinimum = 0;
    double bottomMinimum = 0;
    double floor = 0;
};

// The column between the quote row and the control bar: `room` high, holding a spacer, the
// centre stack (`fixed` plus the flexible part, which wants `flexible`) and a second spacer.
// - With room to spare, the part gets what it wants and the spacers share the rest as equals,
//   each at least its minimum (the stack sits in the middle when it can).
// - Short of room, the spacers give way first, in proportion to their minimums, down to the
//   floor; then the flexible part, down to `flexibleFloor`; then the spacers again, to 0.
// - What is still missing overflows.
// Inputs that are not finite numbers count as 0, and so do negative lengths.
ColumnFit fitColumn(double room, double fixed, double flexible, double flexibleFloor, SpacerLengths spacers);

// What must stay clear at the top of the column (the banner card lies over it) and the gaps
// between the stack's parts, which `fixed` holds at their full `length`.
struct TopClearance {
    double topAtLeast = 0;
    int gapCount = 0;
    double gapLength = 0;
    double gapFloor = 0;
};

// The column of fitColumn, with the top spacer at least `topAtLeast`. What that takes comes from
// below the top of the stack, so that the flexible part keeps the size fitColumn gives it: first
// from the lower spacer, down to the spacers' floor; then from it and the gaps together, in
// proportion, down to `gapFloor`; only then from the flexible part, down to its floor. Anything
// still missing is left uncleared: the column never runs into what lies under it.
ColumnFit fitColumnBelow(double room, double fixed, double flexible, double flexibleFloor, SpacerLengths spacers,
                         TopClearance clearance);

} // namespace vorela
