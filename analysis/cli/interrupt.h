#pragma once

namespace quilbo {

// Ctrl+C (and a plain kill) only raise a flag that the run polls; a second one ends the
// program at once, as if nothing had been caught.
void catchInterrupts();
bool interruptRequested();

} // namespace quilbo
