#include "platform/sound/soundmodule.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>

namespace quilbo {

namespace {

class SilentSoundPlayer : public SoundPlayer {
public:
    bool isPlaying() const override { return false; }
    void preload(const QString&) override {}
    void play(const QString&) override {}
    void beep() override { QApplication::beep(); }
};

} // namespace

QString soundModuleFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QStringLiteral(QUILBO_MODULE_FOLDER_FROM_BIN));
}

std::unique_ptr<SoundPlayer> soundPlayerFrom(const QString& folder) {
    // Never unloaded: the player's code, and Qt Multimedia's threads, live in it.
    QLibrary module(QDir(folder).absoluteFilePath(QStringLiteral(QUILBO_SOUND_MODULE)));
    if (module.load())
        if (const auto entry =
                reinterpret_cast<SoundModuleEntry>(module.resolve(soundModuleEntryName)))
            return std::unique_ptr<SoundPlayer>(entry());
    return std::make_unique<SilentSoundPlayer>();
}

std::unique_ptr<SoundPlayer> systemSoundPlayer() {
    return soundPlayerFrom(soundModuleFolder());
}

} // namespace quilbo
