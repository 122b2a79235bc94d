#pragma once

#include <QObject>
#include <map>
#include <set>

#include "platform/sound/soundplayer.h"

class QSoundEffect;

namespace quilbo {

// Plays wave files through QSoundEffect, one cached effect per file.
class SoundEffectPlayer : public SoundPlayer {
public:
    SoundEffectPlayer();
    ~SoundEffectPlayer() override;
    SoundEffectPlayer(const SoundEffectPlayer&) = delete;
    SoundEffectPlayer& operator=(const SoundEffectPlayer&) = delete;

    bool isPlaying() const override;
    void preload(const QString& path) override;
    void play(const QString& path) override;
    void beep() override;

private:
    // Null once its file has failed to load.
    QSoundEffect* effectFor(const QString& path);
    void fail(const QString& path);

    std::map<QString, QSoundEffect*> effects_;
    // Files asked to play before they had finished loading.
    std::set<QString> awaitingLoad_;
    // Declared last so that the effects go before the maps their signals touch.
    QObject effectOwner_;
};

} // namespace quilbo
