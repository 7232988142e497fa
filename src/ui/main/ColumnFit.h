#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// How the full layout shares its height between the two spacers around the centre stack and the
// one part of that stack that can give way (the timer's ring, the clock's time): `top` and
// `bottom` are the spacers' lengths, `flexible` the height that part gets.
struct ColumnFit {
    Q_GADGET
    QML_VALUE_TYPE(columnFit)
    Q_PROPERTY(double top MEMBER top)
    Q_PROPERTY(double flexible MEMBER flexible)
    Q_PROPERTY(double bottom MEMBER bottom)

public:
    double top = 0;
    double flexible = 0;
    double bottom = 0;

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

} // namespace vorela
