#pragma once

#include "model/Enums.h"

namespace vorela {

// What the timer needs of a sound player.
class AudioServiceProtocol {
public:
    virtual ~AudioServiceProtocol() = default;
    // volume: 0.0 silent .. 1.0 full; starts at once and returns.
    virtual void playSound(SoundOption sound, float volume) = 0;
};

} // namespace vorela
