#pragma once

#include <string>
#include <vector>

#include "engine/hitsound.h"

namespace quilbo::testing {

class RecordingSound : public HitSound {
public:
    void playHitSound(std::string_view fileName) override { played.emplace_back(fileName); }
    std::vector<std::string> played;
};

} // namespace quilbo::testing
