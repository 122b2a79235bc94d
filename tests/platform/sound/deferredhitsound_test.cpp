#include <gtest/gtest.h>

#include "platform/sound/deferredhitsound.h"

namespace quilbo {
namespace {

// Counts the outputs it opens; each one records what it plays into `played`.
struct Opener {
    int opened = 0;
    std::vector<std::string> played;

    DeferredHitSound::Opener function() {
        return [this] {
            ++opened;
            return std::make_unique<Forwarding>(played);
        };
    }

    struct Forwarding : HitSound {
        explicit Forwarding(std::vector<std::string>& into)
            : into_(into) {}
        void playHitSound(std::string_view fileName) override { into_.emplace_back(fileName); }
        std::vector<std::string>& into_;
    };
};

TEST(DeferredHitSound, OpensNothingUntilAskedOrPlayed) {
    Opener opener;
    DeferredHitSound sound(opener.function());
    EXPECT_EQ(opener.opened, 0);
    sound.open();
    sound.open();
    EXPECT_EQ(opener.opened, 1);
    sound.playHitSound(normalSoundFile);
    EXPECT_EQ(opener.opened, 1);
    EXPECT_EQ(opener.played, std::vector<std::string>{"normal.wav"});
}

TEST(DeferredHitSound, AHitBeforeTheOpeningOpensTheOutputAndIsHeard) {
    Opener opener;
    DeferredHitSound sound(opener.function());
    sound.playHitSound(kakuhenSoundFile);
    sound.open();
    sound.playHitSound(normalSoundFile);
    EXPECT_EQ(opener.opened, 1);
    EXPECT_EQ(opener.played, (std::vector<std::string>{"kakuhen.wav", "normal.wav"}));
}

} // namespace
} // namespace quilbo
