#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "platform/sound/qthitsound.h"

namespace quilbo {
namespace {

struct Wave {
    quint16 encoding = 0, channels = 0, bitsPerSample = 0;
    quint32 sampleRate = 0;
    std::vector<qint16> samples;
};

// Reads the plain layout the build writes: a format chunk, then the data chunk.
Wave readWave(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    Wave wave;
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt " ||
        bytes.mid(36, 4) != "data") {
        ADD_FAILURE() << "not a plain wave file: " << path.toStdString();
        return wave;
    }
    const char* data = bytes.constData();
    wave.encoding = qFromLittleEndian<quint16>(data + 20);
    wave.channels = qFromLittleEndian<quint16>(data + 22);
    wave.sampleRate = qFromLittleEndian<quint32>(data + 24);
    wave.bitsPerSample = qFromLittleEndian<quint16>(data + 34);
    const auto dataBytes = qFromLittleEndian<quint32>(data + 40);
    EXPECT_EQ(qsizetype{44} + dataBytes, bytes.size());
    EXPECT_EQ(qFromLittleEndian<quint32>(data + 4), bytes.size() - 8u);
    for (qsizetype offset = 44; offset + 1 < bytes.size(); offset += 2)
        wave.samples.push_back(qFromLittleEndian<qint16>(data + offset));
    return wave;
}

// Sign changes per sample over a stretch: a rough measure of pitch.
double crossingRate(const std::vector<qint16>& samples, std::size_t begin, std::size_t end) {
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return static_cast<double>(crossings) / static_cast<double>(end - begin);
}

class BuiltSoundTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BuiltSoundTest, IsAShortAudibleClickFreeMonoWave) {
    const Wave wave = readWave(QDir(QtHitSound::programDataFolder()).filePath(GetParam()));
    EXPECT_EQ(wave.encoding, 1);
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_EQ(wave.sampleRate, 22050u);
    ASSERT_FALSE(wave.samples.empty());
    const double seconds = static_cast<double>(wave.samples.size()) / wave.sampleRate;
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 1.0);
    const int peak = std::abs(
        *std::max_element(wave.samples.begin(), wave.samples.end(),
                          [](qint16 a, qint16 b) { return std::abs(int{a}) < std::abs(int{b}); }));
    EXPECT_GT(peak, 16000);
    EXPECT_LT(std::abs(int{wave.samples.front()}), 300);
    EXPECT_LT(std::abs(int{wave.samples.back()}), 300);
}

INSTANTIATE_TEST_SUITE_P(Files, BuiltSoundTest, ::testing::Values("kakuhen.wav", "normal.wav"),
                         [](const auto& info) {
                             return QString(info.param).section('.', 0, 0).toStdString();
                         });

TEST(BuiltSounds, TheKakuhenChimeRisesAndTheNormalOneDoesNot) {
    const QDir folder(QtHitSound::programDataFolder());
    const std::vector<qint16> kakuhen = readWave(folder.filePath("kakuhen.wav")).samples;
    const std::vector<qint16> normal = readWave(folder.filePath("normal.wav")).samples;
    ASSERT_FALSE(kakuhen.empty() || normal.empty());
    const auto firstFifth = [](const auto& s) { return crossingRate(s, 0, s.size() / 5); };
    const auto middleThird = [](const auto& s) {
        return crossingRate(s, s.size() / 3, s.size() * 2 / 3);
    };
    EXPECT_GT(middleThird(kakuhen), 1.5 * firstFifth(kakuhen));
    EXPECT_LT(middleThird(normal), firstFifth(normal));
    EXPECT_GT(firstFifth(kakuhen), firstFifth(normal));
}

} // namespace
} // namespace quilbo
