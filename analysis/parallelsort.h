#pragma once

#include <cstdint>
#include <vector>

namespace quilbo {

// Sorts `values` on up to `threads` threads, the caller's among them; the result is the
// same sorted sequence whatever the number of threads.
void parallelSort(std::vector<std::int64_t>& values, int threads);

} // namespace quilbo
