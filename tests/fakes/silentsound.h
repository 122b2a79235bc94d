#pragma once

#include "engine/hitsound.h"

namespace quilbo::testing {

// A hit sound that plays nothing, for plays whose sounds nobody checks.
class SilentSound : public HitSound {
public:
    void playHitSound(std::string_view) override {}
};

} // namespace quilbo::testing
