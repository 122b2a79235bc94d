#pragma once

namespace quilbo {

// Nanoseconds a spin of `hours` of play of the options' machine takes with its own skip-ahead
// kernel, over `plays` plays on one core: the yardstick the other kernels are timed against.
double skipAheadNanosecondsPerSpin(double hours, int plays);

} // namespace quilbo
