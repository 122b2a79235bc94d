// Compiled with the compiler's default standard: the headers need C++20, which the libraries'
// targets must ask for.
#include "analysis/batch/runtally.h"
#include "engine/display.h"

int main() {
    const quilbo::RunTally none{};
    return none == quilbo::RunTally{} ? 0 : 1;
}
