#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// The pages of the settings screen, in sidebar order. QML reads them as SettingsSection.timer, ...
namespace SettingsSectionType {
Q_NAMESPACE
QML_NAMED_ELEMENT(SettingsSection)

enum Value { timer, clock, sounds, stats, profile, quotes, appearance, general, about };
Q_ENUM_NS(Value)

} // namespace SettingsSectionType

using SettingsSection = SettingsSectionType::Value;

} // namespace vorela
