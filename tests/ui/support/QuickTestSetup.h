#pragma once

#include "Fonts.h"
#include "Motion.h"

#include <QObject>
#include <QQmlEngine>

namespace vorela::testing {

// Runs once per Qt Quick Test process: the application fonts, and animation off so that every
// change a case makes lands at once.
class QuickTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        loadApplicationFonts();
        Motion::instance()->setAnimationsEnabled(false);
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        Q_UNUSED(engine);
    }
};

} // namespace vorela::testing
