#include "analysis/cli/interrupt.h"

#include <atomic>
#include <csignal>

namespace quilbo {

namespace {

// A signal handler can reach nothing but a lock-free atomic of static storage.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void raiseInterruptFlag(int) {
    interrupted.store(true, std::memory_order_relaxed);
}

} // namespace

void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = raiseInterruptFlag;
    action.sa_flags = SA_RESETHAND; // the next signal takes its default course
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool interruptRequested() {
    return interrupted.load(std::memory_order_relaxed);
}

} // namespace quilbo
