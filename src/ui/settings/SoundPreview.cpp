/*
 * Looks up a sound by its stored name and plays it on this object's own audio service, at a volume
 * scaled from 0-100 to 0-1.
 */
#include "SoundPreview.h"

#include "model/Enums.h"

#include <algorithm>
#include <cmath>

namespace vorela {

SoundPreview::SoundPreview(QObject* parent)
    : QObject(parent)
{
}

float SoundPreview::playbackVolume(double volume)
{
    if (std::isnan(volume))
        return 0.0f;
    // NaN has to be gone by here, as it compares false with both bounds.
    return static_cast<float>(std::clamp(volume, 0.0, 100.0) / 100.0);
}

bool SoundPreview::play(const QString& soundId, double volume)
{
    const std::optional<SoundOption> sound = soundOptionFromStoredName(soundId);
    if (!sound)
        return false;
    m_audioService.playSound(*sound, playbackVolume(volume));
    return true;
}

void SoundPreview::stop()
{
    m_audioService.stopAudioPlayer();
}

} // namespace vorela
