#include "platform/sound/winmmsoundplayer.h"

#include <QDir>
#include <cstdint>

// mmsystem.h builds on the types of windows.h.
#include <windows.h>

#include <mmsystem.h>

#include "platform/sound/wavefile.h"

namespace quilbo {

WinmmSoundPlayer::WinmmSoundPlayer()
    : WinmmSoundPlayer([](const wchar_t* sound, unsigned long flags) {
        return PlaySoundW(sound, nullptr, flags) != FALSE;
    }) {}

WinmmSoundPlayer::WinmmSoundPlayer(PlaySoundCall playSound, Clock now)
    : playSound_(std::move(playSound))
    , now_(std::move(now)) {}

bool WinmmSoundPlayer::isPlaying() const {
    return now_() < playingUntil_;
}

// winmm reads the file each time it plays it: there is nothing to get ready.
void WinmmSoundPlayer::preload(const QString&) {}

void WinmmSoundPlayer::play(const QString& path) {
    // The sound starts during the call, so its end is reckoned from before it.
    const auto start = now_();
    const QString file = QDir::toNativeSeparators(path);
    if (playSound_(reinterpret_cast<const wchar_t*>(file.utf16()),
                   SND_ASYNC | SND_NOSTOP | SND_FILENAME))
        playingUntil_ = start + playableWaveLength(path).value_or(std::chrono::microseconds(0));
}

// The sound winmm itself plays for a file it cannot find.
void WinmmSoundPlayer::beep() {
    playSound_(
        reinterpret_cast<const wchar_t*>(static_cast<std::uintptr_t>(SND_ALIAS_SYSTEMDEFAULT)),
        SND_ASYNC | SND_NOSTOP | SND_ALIAS_ID);
}

std::unique_ptr<SoundPlayer> systemSoundPlayer() {
    return std::make_unique<WinmmSoundPlayer>();
}

} // namespace quilbo
