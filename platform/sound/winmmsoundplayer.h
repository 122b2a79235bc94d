#pragma once

#include <QByteArrayView>
#include <QString>
#include <chrono>
#include <functional>
#include <string_view>

#include "platform/sound/soundplayer.h"

namespace quilbo {

// Plays wave files with winmm's PlaySoundW, which returns at once and, asked with SND_NOSTOP,
// leaves a sound of ours that still plays alone. winmm cannot be asked whether a sound still
// plays, so the player keeps the end of the last one it started, from the file's length.
// The program's own copies of its sounds are WAVE resources, played from memory.
class WinmmSoundPlayer : public SoundPlayer {
public:
    // PlaySoundW's file or alias argument and flags; true when the sound started.
    using PlaySoundCall = std::function<bool(const wchar_t* sound, unsigned long flags)>;
    // What the end of a sound is reckoned by.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // The wave built into the program for a file name, or an empty view.
    using BuiltInWave = std::function<QByteArrayView(std::string_view fileName)>;

    WinmmSoundPlayer();
    explicit WinmmSoundPlayer(PlaySoundCall playSound, Clock now = std::chrono::steady_clock::now,
                              BuiltInWave builtInWave = {});

    bool isPlaying() const override;
    void preload(const QString& path) override;
    void play(const QString& path) override;
    bool playBuiltIn(std::string_view fileName) override;
    void beep() override;

    // The program's WAVE resource of a file's name: "kakuhen.wav" is KAKUHEN_WAV.
    static QByteArrayView programWave(std::string_view fileName);

private:
    PlaySoundCall playSound_;
    Clock now_;
    BuiltInWave builtInWave_;
    std::chrono::steady_clock::time_point playingUntil_{};
};

} // namespace quilbo
