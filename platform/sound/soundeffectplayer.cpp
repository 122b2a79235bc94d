#include "platform/sound/soundeffectplayer.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>

namespace quilbo {

SoundEffectPlayer::SoundEffectPlayer() = default;
SoundEffectPlayer::~SoundEffectPlayer() = default;

// An effect that never loads still claims to be playing, so only loaded ones count.
bool SoundEffectPlayer::isPlaying() const {
    return std::any_of(effects_.begin(), effects_.end(), [](const auto& entry) {
        const QSoundEffect* effect = entry.second;
        return effect && effect->status() == QSoundEffect::Ready && effect->isPlaying();
    });
}

void SoundEffectPlayer::preload(const QString& path) {
    effectFor(path);
}

void SoundEffectPlayer::play(const QString& path) {
    QSoundEffect* effect = effectFor(path);
    if (!effect) {
        beep();
        return;
    }
    if (effect->status() != QSoundEffect::Ready)
        awaitingLoad_.insert(path);
    // With no output an effect claims to play for ever, which would silence every later hit.
    if (!QMediaDevices::audioOutputs().isEmpty())
        effect->play();
}

void SoundEffectPlayer::beep() {
    QApplication::beep();
}

QSoundEffect* SoundEffectPlayer::effectFor(const QString& path) {
    if (const auto found = effects_.find(path); found != effects_.end())
        return found->second;
    auto* effect = new QSoundEffect(&effectOwner_);
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [this, path, effect] {
        if (effect->status() == QSoundEffect::Error)
            fail(path);
        else if (effect->status() == QSoundEffect::Ready)
            awaitingLoad_.erase(path);
    });
    effects_.emplace(path, effect);
    effect->setSource(QUrl::fromLocalFile(path));
    return effects_.at(path); // null if it failed at once
}

// The file is not tried again: it would only fail again, with a warning each time.
void SoundEffectPlayer::fail(const QString& path) {
    QSoundEffect*& effect = effects_[path];
    if (!effect)
        return;
    effect->deleteLater();
    effect = nullptr;
    if (awaitingLoad_.erase(path) != 0)
        beep();
}

} // namespace quilbo
