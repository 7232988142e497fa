#pragma once

#include "Fonts.h"
#include "Motion.h"
#include "Timeouts.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>

namespace vorela::testing {

// Runs once per Qt Quick Test process: the application fonts, and animation off so that every
// change a case makes lands at once. Cases that wait on real time stretch their deadlines by
// `timeoutScale`, the tests' one timeout factor.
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
        engine->rootContext()->setContextProperty(QStringLiteral("timeoutScale"), timeoutScale());
    }
};

} // namespace vorela::testing
