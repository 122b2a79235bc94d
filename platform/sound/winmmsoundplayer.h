#pragma once

#include <QString>
#include <chrono>
#include <functional>

#include "platform/sound/soundplayer.h"

namespace quilbo {

// Plays wave files with winmm's PlaySoundW, which returns at once and, asked with SND_NOSTOP,
// leaves a sound of ours that still plays alone. winmm cannot be asked whether a sound still
// plays, so the player keeps the end of the last one it started, from the file's length.
class WinmmSoundPlayer : public SoundPlayer {
public:
    // PlaySoundW's file or alias argument and flags; true when the sound started.
    using PlaySoundCall = std::function<bool(const wchar_t* sound, unsigned long flags)>;
    // What the end of a sound is reckoned by.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    WinmmSoundPlayer();
    explicit WinmmSoundPlayer(PlaySoundCall playSound, Clock now = std::chrono::steady_clock::now);

    bool isPlaying() const override;
    void preload(const QString& path) override;
    void play(const QString& path) override;
    void beep() override;

private:
    PlaySoundCall playSound_;
    Clock now_;
    std::chrono::steady_clock::time_point playingUntil_{};
};

} // namespace quilbo
