#pragma once

#include "model/Enums.h"

#include <QStringList>

namespace vorela {

// The quotes shown by the quotes manager: fifteen per category. Entries 10 to 14 of each list
// hold "{name}" once, right after ", " and right before a full stop.
constexpr int quotesPerCategory = 15;
const QStringList& quotesFor(QuoteCategory category);

} // namespace vorela
