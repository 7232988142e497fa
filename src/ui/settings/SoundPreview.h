#pragma once

#include "services/AudioService.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// A sound chooser's own player: an audio service of its own (players from the process default),
// apart from the application's and from every other preview, so previews never stop each other.
//
//   SoundPreview { id: preview }
//   preview.play("bellLoud", 70)   // plays Bell (Loud) at 0.7
class SoundPreview : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SoundPreview(QObject* parent = nullptr);

    // The 0-100 volume as the player takes it, volume / 100 in single precision; limited to
    // 0...1, and 0 for a value that is not a number.
    static float playbackVolume(double volume);

    // Plays the sound whose stored name is `soundId`; false, playing nothing, for a name that
    // is no sound.
    Q_INVOKABLE bool play(const QString& soundId, double volume);
    // Ends what this preview plays.
    Q_INVOKABLE void stop();

    AudioService& audioService() { return m_audioService; }

private:
    AudioService m_audioService;
};

} // namespace vorela
