#pragma once

#include <memory>

namespace quilbo {

// While it lives, what std::cout and std::cerr write to a Windows console shows as the UTF-8 it
// is, whatever code page the user's console had: the console's output code page is UTF-8 (for
// the C runtime's own writes), and the two streams reach the console as UTF-16, past the C
// runtime's translation by its locale. At the end the console gets its code page back. Output
// to a file or pipe is left alone: the same UTF-8 bytes as on Linux. Elsewhere it does nothing.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
    [[maybe_unused]] unsigned previousCodePage_ = 0; // only Windows' consoles have code pages
};

// The output code page of the console that `output` (a HANDLE) writes to becomes UTF-8; returns
// the code page it had, or 0 when `output` is no console. On Linux always 0.
unsigned useUtf8OnConsole(void* output);

} // namespace quilbo
