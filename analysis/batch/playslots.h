#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace quilbo {

// Makes a container's new elements without a value. A run's slots, a value a play, are each
// written by the worker that plays it: left unset, their pages are first touched by the
// workers, side by side, instead of all by the thread that makes the run.
template <class T> class UnsetAllocator : public std::allocator<T> {
public:
    template <class U> struct rebind { using other = UnsetAllocator<U>; };

    UnsetAllocator() = default;
    template <class U> explicit UnsetAllocator(const UnsetAllocator<U>&) noexcept {}

    template <class U> void construct(U* place) noexcept { ::new (static_cast<void*>(place)) U; }
    template <class U, class... Args> void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

template <class T> using PlaySlots = std::vector<T, UnsetAllocator<T>>;

} // namespace quilbo
