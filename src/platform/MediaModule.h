#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace vorela::media {

// The sound stack (Qt Multimedia, the sound server's client, the decoders) lives in a module of
// its own that is opened at the first sound: a window that has played none maps none of it.
// The module speaks plain C++ so that no QObject type is defined on both sides.

// One sound's playing, made by the module. Main thread only.
class Playback {
public:
    virtual ~Playback() = default;
    virtual void setVolume(float volume) = 0; // 0 .. 1
    // Plays `source` from the start with a fresh pipeline.
    virtual void play(const QUrl& source) = 0;
    virtual void stop() = 0; // and lets go of the pipeline
    virtual bool isPlaying() const = 0;
};

struct PlaybackEvents {
    std::function<void()> finished; // played to the end
    std::function<void(const QString&)> failed; // broke off, with why
};

class Module {
public:
    virtual std::unique_ptr<Playback> makePlayback(PlaybackEvents events) = 0;
    // The short alert tone through the default output; silent where there is none.
    virtual void beep() = 0;

protected:
    ~Module() = default; // lives as long as the process
};

// The module, opened at the first call; null (and logged once) where it cannot be.
Module* module();
// Whether module() has opened it.
bool isLoaded();

} // namespace vorela::media

// The module's one entry point.
extern "C" vorela::media::Module* vorelaMediaModule();
