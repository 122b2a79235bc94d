#pragma once

#include "engine/display.h"
#include "engine/hitdraw.h"
#include "engine/hitsound.h"
#include "engine/spin.h"

namespace quilbo {

// A machine other than the options' own, played on the main window's display spin by spin.
class MachineSpins {
public:
    virtual ~MachineSpins() = default;
    // A fresh play, every field shown as a reset shows it.
    virtual void reset(DisplaySurface& display) = 0;
    // Plays one spin and shows it.
    virtual SpinOutcome spin(DisplaySurface& display, RandomSource& random, HitSound& sound) = 0;
};

} // namespace quilbo
