#pragma once

#include <string_view>

namespace quilbo {

inline constexpr std::string_view kakuhenSoundFile = "kakuhen.wav";
inline constexpr std::string_view normalSoundFile = "normal.wav";

// Starts a wave file by its bare name and returns at once; never reports anything.
class HitSound {
public:
    virtual ~HitSound() = default;
    virtual void playHitSound(std::string_view fileName) = 0;
};

} // namespace quilbo
