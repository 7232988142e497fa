#pragma once

// The kit's looks as QML names them: Kit.ButtonStyle.primary, Kit.ButtonSize.large,
// Kit.CardStyle.elevated. Scoped only: a QML type's unscoped enumeration values must begin
// with a capital letter, and these are the lower-case names the views use. A misspelt case
// reads as undefined, which the controls' int properties refuse with an error.

#include <QMetaEnum>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorela::kit {

Q_NAMESPACE
QML_NAMED_ELEMENT(Kit)
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

enum class ButtonStyle { primary, secondary, destructive, ghost };
Q_ENUM_NS(ButtonStyle)

enum class ButtonSize { small, medium, large };
Q_ENUM_NS(ButtonSize)

enum class CardStyle { standard, elevated, outlined, minimal };
Q_ENUM_NS(CardStyle)

// Whether a value from QML (any number) is one of the enumeration's cases.
template <typename E>
bool isKitCase(E value)
{
    return QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value)) != nullptr;
}

} // namespace vorela::kit
