#pragma once

#include "model/Enums.h"
#include "model/Records.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// The look of an in-app banner by its type: the symbol in its badge and the colour of the badge,
// the stroke and the action button.
class BannerStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit BannerStyle(QObject* parent = nullptr);

    // A symbol name of the kit's table; a number that is no type gets the session one.
    Q_INVOKABLE static QString symbol(vorela::NotificationBannerType type);
    Q_INVOKABLE static QColor color(vorela::NotificationBannerType type);
    // Whether the record is a banner: the service hands out one with the null id while none is shown.
    Q_INVOKABLE static bool isBanner(const vorela::NotificationBanner& banner);
};

} // namespace vorela
