#pragma once

#include "model/Enums.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// Which face the main window shows (clock or focus timer), remembered across runs.
class AppModeManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AppModeManager is created by the application")
    // The stored name: "clock" or "pomodoro".
    Q_PROPERTY(QString currentMode READ currentModeName WRITE setCurrentModeName NOTIFY currentModeChanged)

public:
    explicit AppModeManager(QObject* parent = nullptr);

    AppMode currentMode() const { return m_currentMode; }
    // Every write stores the mode and notifies, also when it is unchanged.
    void setCurrentMode(AppMode mode);

    QString currentModeName() const { return storedName(m_currentMode); }
    // An unknown name is ignored.
    void setCurrentModeName(const QString& name);

    Q_INVOKABLE void saveMode();

signals:
    void currentModeChanged();

private:
    AppMode m_currentMode = AppMode::pomodoro;
};

} // namespace vorela
