#include "platform/qthitsound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "platform/qttext.h"
#include "platform/soundeffectplayer.h"

namespace quilbo {

namespace {

struct ChunkHeader {
    QByteArray id;
    quint32 size = 0;
};

bool readChunkHeader(QFile& file, ChunkHeader& header) {
    const QByteArray bytes = file.read(8);
    if (bytes.size() != 8)
        return false;
    header.id = bytes.left(4);
    header.size = qFromLittleEndian<quint32>(bytes.constData() + 4);
    return true;
}

// Checked here because QSoundEffect reports a missing file only after it has claimed to play
// it, and never finishes loading a wave whose data is shorter than its header says (its
// destructor then waits forever for the loader).
bool isPlayableWave(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8) != "WAVE")
        return false;
    const qint64 fileSize = file.size();
    bool formatSeen = false;
    ChunkHeader chunk;
    while (readChunkHeader(file, chunk)) {
        const qint64 dataStart = file.pos();
        if (chunk.id == "data")
            return formatSeen && chunk.size > 0 && dataStart + chunk.size <= fileSize;
        formatSeen = formatSeen || (chunk.id == "fmt " && chunk.size >= 16);
        // Chunks are padded to an even length.
        if (!file.seek(dataStart + chunk.size + (chunk.size & 1)))
            return false;
    }
    return false;
}

} // namespace

QtHitSound::QtHitSound()
    : QtHitSound(std::make_unique<SoundEffectPlayer>(), programDataFolder()) {}

QtHitSound::QtHitSound(std::unique_ptr<SoundPlayer> player, QString dataFolder)
    : player_(std::move(player))
    , dataFolder_(std::move(dataFolder)) {
    for (const std::string_view name : {kakuhenSoundFile, normalSoundFile})
        if (const QString path = locate(name); !path.isEmpty() && isPlayableWave(path))
            player_->preload(path);
}

QtHitSound::~QtHitSound() = default;

void QtHitSound::playHitSound(std::string_view fileName) {
    if (player_->isPlaying())
        return;
    const QString path = locate(fileName);
    if (path.isEmpty() || !isPlayableWave(path))
        player_->beep();
    else
        player_->play(path);
}

QString QtHitSound::locate(std::string_view fileName) const {
    const QString name = qText(fileName);
    for (const QString& folder : {QDir::currentPath(), dataFolder_}) {
        const QString path = QDir(folder).absoluteFilePath(name);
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
