#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// The pages of the settings screen, in sidebar order. QML reads them scoped, as
// SettingsSection.Value.timer, ...: a QML type's unscoped values would have to begin with a
// capital letter. A misspelt case reads as undefined, which the coordinator's property refuses.
namespace SettingsSectionType {
Q_NAMESPACE
QML_NAMED_ELEMENT(SettingsSection)
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

enum class Value { timer, clock, sounds, stats, profile, quotes, appearance, general, about };
Q_ENUM_NS(Value)

} // namespace SettingsSectionType

using SettingsSection = SettingsSectionType::Value;

} // namespace vorela
