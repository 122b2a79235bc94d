#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/sound/wavefile.h"
#include "testwaves.h"

namespace quilbo {
namespace {

using std::chrono::microseconds;

class WaveFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::optional<microseconds> lengthOf(const QByteArray& bytes) {
        const QString path = folder_.filePath("sound.wav");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(bytes), bytes.size());
        file.close();
        const auto fromFile = playableWaveLength(path);
        // The same wave in memory reads the same.
        EXPECT_EQ(playableWaveLength(QByteArrayView(bytes)), fromFile);
        return fromFile;
    }

    QTemporaryDir folder_;
};

TEST_F(WaveFileTest, TheLengthIsTheDataOverTheByteRate) {
    EXPECT_EQ(lengthOf(testing::playableWave()), microseconds(1'000'000));
    EXPECT_EQ(lengthOf(testing::riff(testing::formatChunk() + testing::dataChunk(441, 441))),
              microseconds(20'000));
}

TEST_F(WaveFileTest, ChunksBeforeTheDataAreSkippedWithTheirPadding) {
    const QByteArray oddChunk = "LIST" + testing::littleEndian32(3) + "abc" + '\0';
    EXPECT_EQ(lengthOf(testing::riff(oddChunk + testing::formatChunk() + oddChunk +
                                     testing::dataChunk(2205, 2205))),
              microseconds(100'000));
}

TEST_F(WaveFileTest, NoLengthForWhatCannotPlay) {
    QByteArray silentRate = testing::formatChunk();
    silentRate.replace(16, 4, testing::littleEndian32(0)); // the byte rate
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("RIFF\x04\x00\x00\x00WAVE", 12), testing::truncatedWave(),
          testing::waveWithoutFormat(), testing::waveWithoutData(),
          testing::riff(silentRate + testing::dataChunk(2205, 2205)),
          testing::riff(testing::formatChunk() + testing::dataChunk(0, 0))})
        EXPECT_FALSE(lengthOf(bytes).has_value()) << bytes.toHex().left(64).constData();
    EXPECT_FALSE(playableWaveLength(folder_.filePath("missing.wav")).has_value());
    EXPECT_FALSE(playableWaveLength(folder_.path()).has_value());
}

} // namespace
} // namespace quilbo
