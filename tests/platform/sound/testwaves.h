#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cmath>

namespace quilbo::testing {

inline QByteArray littleEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray littleEndian16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray formatChunk(quint16 encoding = 1) {
    return "fmt " + littleEndian32(16) + littleEndian16(encoding) + littleEndian16(1) +
           littleEndian32(22050) + littleEndian32(44100) + littleEndian16(2) + littleEndian16(16);
}

inline QByteArray dataChunk(int samples, int samplesPresent) {
    QByteArray data = "data" + littleEndian32(static_cast<quint32>(samples * 2));
    for (int i = 0; i < samplesPresent; ++i)
        data += littleEndian16(static_cast<quint16>(static_cast<qint16>(8000 * std::sin(i * 0.2))));
    return data;
}

inline QByteArray riff(const QByteArray& chunks) {
    return "RIFF" + littleEndian32(static_cast<quint32>(4 + chunks.size())) + "WAVE" + chunks;
}

// A second of a quiet tone, 16-bit PCM mono: long enough to be caught playing.
inline QByteArray playableWave() {
    return riff(formatChunk() + dataChunk(22050, 22050));
}
// The header promises more samples than the file holds.
inline QByteArray truncatedWave() {
    return riff(formatChunk() + dataChunk(2205, 100));
}
inline QByteArray waveWithoutFormat() {
    return riff(dataChunk(2205, 2205));
}
inline QByteArray waveWithoutData() {
    return riff(formatChunk());
}
// Well formed, but in an encoding (MPEG layer 3) that no wave decoder of ours reads.
inline QByteArray waveOfUnknownEncoding() {
    return riff(formatChunk(0x55) + dataChunk(2205, 2205));
}

} // namespace quilbo::testing
