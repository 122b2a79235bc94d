#include "analysis/cli/interrupt.h"

#include <atomic>
#include <csignal>

namespace quilbo {

namespace {

// A signal handler can reach nothing but a lock-free atomic of static storage.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// The next signal takes its default course. Windows resets the handler by itself and POSIX
// keeps it, so it is reset here for both.
extern "C" void raiseInterruptFlag(int signal) {
    std::signal(signal, SIG_DFL);
    interrupted.store(true, std::memory_order_relaxed);
}

} // namespace

void catchInterrupts() {
    std::signal(SIGINT, raiseInterruptFlag);
    std::signal(SIGTERM, raiseInterruptFlag);
}

bool interruptRequested() {
    return interrupted.load(std::memory_order_relaxed);
}

} // namespace quilbo
