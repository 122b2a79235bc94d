#include "platform/sound/deferredhitsound.h"

namespace quilbo {

DeferredHitSound::DeferredHitSound(Opener open)
    : open_(std::move(open)) {}

DeferredHitSound::~DeferredHitSound() = default;

void DeferredHitSound::open() {
    if (!sound_)
        sound_ = open_();
}

void DeferredHitSound::playHitSound(std::string_view fileName) {
    open();
    sound_->playHitSound(fileName);
}

} // namespace quilbo
