#include "platform/sound/winmmsoundplayer.h"

#include <QDir>
#include <cstdint>
#include <cwctype>
#include <string>

// mmsystem.h builds on the types of windows.h.
#include <windows.h>

#include <mmsystem.h>

#include "platform/sound/wavefile.h"

namespace quilbo {

WinmmSoundPlayer::WinmmSoundPlayer()
    : WinmmSoundPlayer(
          [](const wchar_t* sound, unsigned long flags) {
              return PlaySoundW(sound, nullptr, flags) != FALSE;
          },
          std::chrono::steady_clock::now, programWave) {}

WinmmSoundPlayer::WinmmSoundPlayer(PlaySoundCall playSound, Clock now, BuiltInWave builtInWave)
    : playSound_(std::move(playSound))
    , now_(std::move(now))
    , builtInWave_(std::move(builtInWave)) {}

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

bool WinmmSoundPlayer::playBuiltIn(std::string_view fileName) {
    const QByteArrayView wave = builtInWave_ ? builtInWave_(fileName) : QByteArrayView();
    const auto length = playableWaveLength(wave);
    if (!length)
        return false;
    const auto start = now_();
    // A resource stays in memory as long as the program runs, as SND_MEMORY needs.
    if (playSound_(reinterpret_cast<const wchar_t*>(wave.data()),
                   SND_ASYNC | SND_NOSTOP | SND_MEMORY))
        playingUntil_ = start + *length;
    return true;
}

QByteArrayView WinmmSoundPlayer::programWave(std::string_view fileName) {
    std::wstring name;
    for (const char c : fileName)
        name +=
            c == '.' ? L'_' : static_cast<wchar_t>(std::towupper(static_cast<unsigned char>(c)));
    HRSRC found = FindResourceW(nullptr, name.c_str(), L"WAVE");
    HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        return {};
    return {static_cast<const char*>(bytes),
            static_cast<qsizetype>(SizeofResource(nullptr, found))};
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
