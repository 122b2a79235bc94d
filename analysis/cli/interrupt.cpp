#include "analysis/cli/interrupt.h"

#include <atomic>
#include <csignal>

namespace quilbo {

namespace {

// A signal handler can reach nothing but a lock-free atomic of static storage.
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The next signal takes its default course. Windows resets the handler by itself and POSIX
// keeps it, so it is reset here for both.
extern "C" void raiseInterruptFlag(int signal) {
    std::signal(signal, SIG_DFL);
    caughtSignal.store(signal, std::memory_order_relaxed);
}

} // namespace

void catchInterrupts() {
    std::signal(SIGINT, raiseInterruptFlag);
    std::signal(SIGTERM, raiseInterruptFlag);
}

bool interruptRequested() {
    return caughtSignal.load(std::memory_order_relaxed) != 0;
}

int interruptedExitStatus() {
    return 128 + (caughtSignal.load(std::memory_order_relaxed) == SIGTERM ? SIGTERM : SIGINT);
}

} // namespace quilbo
