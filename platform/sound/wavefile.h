#pragma once

#include <QByteArrayView>
#include <QString>
#include <chrono>
#include <optional>

namespace quilbo {

// How long the wave file at `path` plays, or nothing when it is no complete wave: a RIFF
// "WAVE" file with a format chunk and a data chunk that the file holds in full.
std::optional<std::chrono::microseconds> playableWaveLength(const QString& path);
// The same for a wave held in memory.
std::optional<std::chrono::microseconds> playableWaveLength(QByteArrayView wave);

} // namespace quilbo
