#pragma once

// 128-bit integers are a GCC and Clang extension (MinGW's GCC has them too); MSVC has none.
#if !defined(__SIZEOF_INT128__)
#error "the analysis needs a compiler with unsigned __int128 (GCC or Clang)"
#endif

namespace quilbo {

__extension__ using UnsignedWide = unsigned __int128;

// Sums of squares of per-play counts: even the largest run accepted stays far below 2^128.
using WideCount = UnsignedWide;

} // namespace quilbo
