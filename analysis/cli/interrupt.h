#pragma once

namespace quilbo {

// Ctrl+C (SIGINT) and a plain kill (SIGTERM) only raise a flag that the run polls; a second
// one ends the program at once, as if nothing had been caught.
void catchInterrupts();
bool interruptRequested();
// How a shell reports a program the caught signal ended: 130 for Ctrl+C, 143 for a kill.
int interruptedExitStatus();

} // namespace quilbo
