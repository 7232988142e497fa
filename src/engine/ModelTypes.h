#pragma once

// The model's enumerations as QML sees them: Model.TimerMode.focus, Model.AppPage.settings,
// Model.SoundOption.bellSoft, ... Scoped only; a misspelt case reads as undefined, which an
// enumeration-typed property refuses with an error (and qmllint reports).

#include "model/Enums.h"

#include <QtQml/qqml.h>

namespace ModelForeign {
Q_NAMESPACE
QML_NAMED_ELEMENT(Model)
QML_FOREIGN_NAMESPACE(vorela)
} // namespace ModelForeign
