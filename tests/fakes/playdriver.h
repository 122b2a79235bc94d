#pragma once

#include "engine/spin.h"
#include "fakes/recordingsound.h"
#include "fakes/recordingsurface.h"
#include "fakes/scriptedrandom.h"

namespace quilbo::testing {

// A play over fakes whose draws are chosen by the test.
struct PlayDriver {
    SettingsRecord settings;
    PlayRecord play;
    RecordingSurface display;
    ScriptedRandom random;
    RecordingSound sound;

    PlayDriver() { reset(); }
    explicit PlayDriver(const SettingsRecord& s)
        : settings(s) {
        reset();
    }

    void reset() { resetPlay(play, settings, display); }
    int currentRange() const {
        return drawRange(play.kakuhenMode ? settings.kakuhenOdds : settings.normalOdds);
    }
    SpinOutcome spin() { return spinStep(play, settings, display, random, sound); }
    // Spins without a hit.
    void spinMisses(int spins) {
        for (int i = 0; i < spins; ++i) {
            random.push(ScriptedRandom::valueFor(1, currentRange()));
            spin();
        }
    }
    // Spins `spins` times, the last of them hitting with `kind`.
    void hitAfter(int spins, HitKind kind) {
        spinMisses(spins - 1);
        const int range = currentRange();
        random.push(ScriptedRandom::valueFor(
            kind == HitKind::Kakuhen ? kakuhenNumber : range - kakuhenNumber, range));
        spin();
    }
};

} // namespace quilbo::testing
