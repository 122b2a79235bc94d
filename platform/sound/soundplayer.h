#pragma once

#include <QString>
#include <memory>
#include <string_view>

namespace quilbo {

// What the hit sound needs of a sound output; tests put a recorder in its place.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // True while a sound started here can still be heard.
    virtual bool isPlaying() const = 0;
    // Gets the wave file at `path` ready, so that playing it later starts at once.
    virtual void preload(const QString& path) = 0;
    // Starts the wave file at `path` and returns at once.
    virtual void play(const QString& path) = 0;
    // Starts the program's own copy of the sound `fileName`, built into it, and returns at once;
    // false where the program carries none.
    virtual bool playBuiltIn(std::string_view fileName) {
        (void)fileName;
        return false;
    }
    // The desktop's alert sound.
    virtual void beep() = 0;
};

// The platform's own player: winmm on Windows, Qt Multimedia through our sound module elsewhere.
std::unique_ptr<SoundPlayer> systemSoundPlayer();

} // namespace quilbo
