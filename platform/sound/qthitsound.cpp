#include "platform/sound/qthitsound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/sound/wavefile.h"
#include "text/qttext.h"

namespace quilbo {

QtHitSound::QtHitSound()
    : QtHitSound(systemSoundPlayer(), programDataFolder()) {}

QtHitSound::QtHitSound(std::unique_ptr<SoundPlayer> player, QString dataFolder)
    : player_(std::move(player))
    , dataFolder_(std::move(dataFolder)) {
    for (const std::string_view name : {kakuhenSoundFile, normalSoundFile})
        if (const QString path = locate(name); !path.isEmpty() && playableWaveLength(path))
            player_->preload(path);
}

QtHitSound::~QtHitSound() = default;

void QtHitSound::playHitSound(std::string_view fileName) {
    if (player_->isPlaying())
        return;
    // Checked here because QSoundEffect reports a missing file only after it has claimed to
    // play it, and never finishes loading a wave whose data is shorter than its header says.
    const QString path = locate(fileName);
    if (path.isEmpty()) {
        if (!player_->playBuiltIn(fileName))
            player_->beep();
    } else if (playableWaveLength(path)) {
        player_->play(path);
    } else {
        player_->beep();
    }
}

QString QtHitSound::locate(std::string_view fileName) const {
    const QString name = qText(fileName);
    for (const QString& folder : {QDir::currentPath(), dataFolder_}) {
        QString path = QDir(folder).absoluteFilePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString QtHitSound::programDataFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QStringLiteral(QUILBO_DATA_FOLDER_FROM_BIN));
}

} // namespace quilbo
