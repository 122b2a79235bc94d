#include "platform/console/utf8console.h"

#ifdef _WIN32
#include <algorithm>
#include <array>
#include <iostream>
#include <streambuf>
#include <string>

#include <windows.h>
#endif

namespace quilbo {

#ifdef _WIN32

namespace {

bool isConsole(HANDLE output) {
    DWORD mode = 0;
    return output != nullptr && output != INVALID_HANDLE_VALUE && GetConsoleMode(output, &mode);
}

// The bytes at the end of `text` that begin a UTF-8 character still to be completed.
std::size_t unfinishedTail(const char* text, std::size_t size) {
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead is further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// A stream's bytes to a console as UTF-16, whole characters at a time.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console)
        : console_(console) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    ~ConsoleBuffer() override { sync(); }
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

protected:
    int_type overflow(int_type c) override {
        if (!writeOut())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return writeOut() ? 0 : -1; }

private:
    // Writes every whole character and keeps the start of an unfinished one.
    bool writeOut() {
        const auto size = static_cast<std::size_t>(pptr() - pbase());
        const std::size_t tail = unfinishedTail(pbase(), size);
        const auto whole = static_cast<int>(size - tail);
        bool written = true;
        if (whole > 0) {
            std::wstring wide(static_cast<std::size_t>(whole), L'\0');
            const int units = MultiByteToWideChar(CP_UTF8, 0, pbase(), whole, wide.data(), whole);
            for (int done = 0; written && done < units;) {
                DWORD now = 0;
                written = WriteConsoleW(console_, wide.data() + done,
                                        static_cast<DWORD>(units - done), &now, nullptr) &&
                          now > 0;
                done += static_cast<int>(now);
            }
        }
        std::copy(pbase() + whole, pptr(), buffer_.data());
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        pbump(static_cast<int>(tail));
        return written;
    }

    HANDLE console_;
    std::array<char, 4096> buffer_{};
};

// A stream led to a console for the lifetime of this, and back to its own buffer after.
class ConsoleStream {
public:
    ConsoleStream(std::ostream& stream, HANDLE console)
        : stream_(stream)
        , buffer_(console) {
        stream_.flush();
        previous_ = stream_.rdbuf(&buffer_);
    }
    ~ConsoleStream() {
        stream_.flush();
        stream_.rdbuf(previous_);
    }
    ConsoleStream(const ConsoleStream&) = delete;
    ConsoleStream& operator=(const ConsoleStream&) = delete;

private:
    std::ostream& stream_;
    ConsoleBuffer buffer_;
    std::streambuf* previous_ = nullptr;
};

} // namespace

struct Utf8Console::Streams {
    std::unique_ptr<ConsoleStream> output;
    std::unique_ptr<ConsoleStream> error;
};

unsigned useUtf8OnConsole(void* output) {
    if (!isConsole(output))
        return 0;
    const UINT previous = GetConsoleOutputCP();
    if (previous == 0 || (previous != CP_UTF8 && !SetConsoleOutputCP(CP_UTF8)))
        return 0;
    return previous;
}

// The code page is the console's, shared by the output and the error stream.
Utf8Console::Utf8Console()
    : streams_(std::make_unique<Streams>()) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    previousCodePage_ = useUtf8OnConsole(output);
    if (previousCodePage_ == 0)
        previousCodePage_ = useUtf8OnConsole(error);
    if (isConsole(output))
        streams_->output = std::make_unique<ConsoleStream>(std::cout, output);
    if (isConsole(error))
        streams_->error = std::make_unique<ConsoleStream>(std::cerr, error);
}

Utf8Console::~Utf8Console() {
    streams_.reset();
    if (previousCodePage_ != 0 && previousCodePage_ != CP_UTF8)
        SetConsoleOutputCP(previousCodePage_);
}

#else

struct Utf8Console::Streams {};

unsigned useUtf8OnConsole(void*) {
    return 0;
}

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

#endif

} // namespace quilbo
