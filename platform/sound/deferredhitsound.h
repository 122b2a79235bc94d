#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/hitsound.h"

namespace quilbo {

// A hit sound whose output is opened when asked, or at the first hit if that comes sooner.
// Opening one loads the sound backend and connects to the sound server, which the window's
// first paint need not wait for.
class DeferredHitSound : public HitSound {
public:
    using Opener = std::function<std::unique_ptr<HitSound>()>;

    explicit DeferredHitSound(Opener open);
    ~DeferredHitSound() override;

    // Opens the output now, unless it is open already.
    void open();
    void playHitSound(std::string_view fileName) override;

private:
    Opener open_;
    std::unique_ptr<HitSound> sound_;
};

} // namespace quilbo
