#pragma once

#include "model/Enums.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// Which face the main window shows (clock or focus timer), remembered across runs.
class AppModeManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The model's enumerations stay scoped here too: their cases (focus, ...) would clash.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    QML_UNCREATABLE("AppModeManager is created by the application")
    Q_PROPERTY(vorela::AppMode currentMode READ currentMode WRITE setCurrentMode NOTIFY currentModeChanged)

public:
    explicit AppModeManager(QObject* parent = nullptr);

    AppMode currentMode() const { return m_currentMode; }
    // Every write stores the mode and notifies, also when it is unchanged; a value that is no
    // mode is ignored.
    void setCurrentMode(AppMode mode);

    Q_INVOKABLE void saveMode();

signals:
    void currentModeChanged();

private:
    AppMode m_currentMode = AppMode::pomodoro;
};

} // namespace vorela
