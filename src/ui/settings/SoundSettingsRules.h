#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vorela {

// The rules of the sound page and its sound chooser.
class SoundSettingsRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The chooser's tiles, in order: {id: "bellSoft", name: "Bell (Soft)", symbol: "bell.fill"}.
    Q_PROPERTY(QVariantList soundOptions READ soundOptions CONSTANT)

public:
    struct SoundOptionRow {
        QString id;
        QString name;
        QString symbol;
    };

    static constexpr double moderateVolumeLow = 30;
    static constexpr double moderateVolumeHigh = 70;

    explicit SoundSettingsRules(QObject* parent = nullptr);
    static SoundSettingsRules* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    static QList<SoundOptionRow> soundOptionRows();
    static QVariantList soundOptions();

    // The first audio tip: 30 to 70 inclusive, on the unrounded volume.
    Q_INVOKABLE static bool isModerateVolume(double volume);
};

} // namespace vorela
