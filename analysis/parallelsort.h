#pragma once

#include <cstdint>
#include <span>

namespace quilbo {

// Sorts `values` on up to `threads` threads, the caller's among them; the result is the
// same sorted sequence whatever the number of threads.
void parallelSort(std::span<std::int64_t> values, int threads);

} // namespace quilbo
