#include "platform/sound/wavefile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace quilbo {

namespace {

struct ChunkHeader {
    QByteArray id;
    quint32 size = 0;
};

bool readChunkHeader(QIODevice& file, ChunkHeader& header) {
    const QByteArray bytes = file.read(8);
    if (bytes.size() != 8)
        return false;
    header.id = bytes.left(4);
    header.size = qFromLittleEndian<quint32>(bytes.constData() + 4);
    return true;
}

// The byte rate stands at offset 8 of the format chunk.
std::optional<quint32> readByteRate(QIODevice& file, const ChunkHeader& chunk) {
    if (chunk.size < 16)
        return std::nullopt;
    const QByteArray format = file.read(16);
    if (format.size() != 16)
        return std::nullopt;
    return qFromLittleEndian<quint32>(format.constData() + 8);
}

std::optional<std::chrono::microseconds> waveLength(QIODevice& file) {
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8) != "WAVE")
        return std::nullopt;
    const qint64 fileSize = file.size();
    std::optional<quint32> byteRate;
    ChunkHeader chunk;
    while (readChunkHeader(file, chunk)) {
        const qint64 dataStart = file.pos();
        if (chunk.id == "data") {
            if (!byteRate || *byteRate == 0 || chunk.size == 0 || dataStart + chunk.size > fileSize)
                return std::nullopt;
            return std::chrono::microseconds(qint64(chunk.size) * 1'000'000 / *byteRate);
        }
        if (chunk.id == "fmt ")
            byteRate = readByteRate(file, chunk);
        // Chunks are padded to an even length.
        if (!file.seek(dataStart + chunk.size + (chunk.size & 1)))
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::chrono::microseconds> playableWaveLength(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return waveLength(file);
}

std::optional<std::chrono::microseconds> playableWaveLength(QByteArrayView wave) {
    QByteArray bytes = QByteArray::fromRawData(wave.data(), wave.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return waveLength(buffer);
}

} // namespace quilbo
