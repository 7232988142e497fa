#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vorela {

// Number texts shared by the settings pages.
namespace settingsformat {

// Toward zero, held to the range of int; a value that is not finite gives 0.
int wholeNumber(double value);

// A duration of whole minutes: "45m" under an hour, else "2h 5m".
QString formatTime(qint64 minutes);

} // namespace settingsformat

class SettingsFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static SettingsFormat* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    Q_INVOKABLE int wholeNumber(double value) const { return settingsformat::wholeNumber(value); }
    Q_INVOKABLE QString formatTime(qint64 minutes) const { return settingsformat::formatTime(minutes); }

private:
    explicit SettingsFormat(QObject* parent = nullptr);
};

} // namespace vorela
