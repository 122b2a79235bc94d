#pragma once

#include <cstdint>
#include <span>

namespace quilbo {

// Sorts `values` in place on up to `threads` threads, the caller's among them; the result is
// the same sorted sequence whatever the number of threads. Doubles sort as numbers, with -0
// before +0; no NaN may be among them.
void parallelSort(std::span<std::int64_t> values, int threads);
void parallelSort(std::span<double> values, int threads);

} // namespace quilbo
