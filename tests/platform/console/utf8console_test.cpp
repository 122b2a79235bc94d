#include "platform/console/utf8console.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <windows.h>

namespace quilbo {
namespace {

constexpr UINT shiftJis = 932;

// The console the suite runs on, set to the Japanese code page, and a pipe beside it.
class ConsoleTest : public testing::Test {
protected:
    void SetUp() override {
        savedOutput_ = GetStdHandle(STD_OUTPUT_HANDLE);
        savedError_ = GetStdHandle(STD_ERROR_HANDLE);
        console_ =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD mode = 0;
        ASSERT_TRUE(console_ != INVALID_HANDLE_VALUE && GetConsoleMode(console_, &mode))
            << "the suite needs a console: run it on a terminal (onterminal.py)";
        savedCodePage_ = GetConsoleOutputCP();
        ASSERT_TRUE(SetConsoleOutputCP(shiftJis));
        ASSERT_TRUE(CreatePipe(&pipeRead_, &pipeWrite_, nullptr, 0));
    }
    void TearDown() override {
        SetStdHandle(STD_OUTPUT_HANDLE, savedOutput_);
        SetStdHandle(STD_ERROR_HANDLE, savedError_);
        if (savedCodePage_ != 0)
            SetConsoleOutputCP(savedCodePage_);
        CloseHandle(pipeRead_);
        CloseHandle(pipeWrite_);
        CloseHandle(console_);
    }

    // The characters the console shows on the cursor's line from its start.
    std::wstring cursorLine(int length) const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (!GetConsoleScreenBufferInfo(console_, &info))
            return {};
        std::wstring shown(static_cast<std::size_t>(length), L'\0');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console_, shown.data(), static_cast<DWORD>(length),
                                    {0, info.dwCursorPosition.Y}, &read);
        shown.resize(read);
        return shown;
    }

    HANDLE savedOutput_ = nullptr;
    HANDLE savedError_ = nullptr;
    UINT savedCodePage_ = 0;
    HANDLE console_ = INVALID_HANDLE_VALUE;
    HANDLE pipeRead_ = nullptr;
    HANDLE pipeWrite_ = nullptr;
};

TEST_F(ConsoleTest, AConsoleIsSwitchedToUtf8AndAPipeOrNoHandleIsLeftAlone) {
    EXPECT_EQ(useUtf8OnConsole(pipeWrite_), 0U);
    EXPECT_EQ(useUtf8OnConsole(nullptr), 0U);
    EXPECT_EQ(useUtf8OnConsole(INVALID_HANDLE_VALUE), 0U);
    EXPECT_EQ(GetConsoleOutputCP(), shiftJis);
    EXPECT_EQ(useUtf8OnConsole(console_), shiftJis);
    EXPECT_EQ(GetConsoleOutputCP(), static_cast<UINT>(CP_UTF8));
}

// The program's output and error streams in each arrangement a shell gives them.
TEST_F(ConsoleTest, UsesUtf8WhileEitherStreamIsAConsoleAndPutsTheCodePageBack) {
    struct Case {
        const char* name;
        bool outputOnConsole;
        bool errorOnConsole;
    };
    const Case cases[] = {
        {"both on the console", true, true},
        {"output redirected", false, true},
        {"errors redirected", true, false},
        {"both redirected", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStdHandle(STD_OUTPUT_HANDLE, c.outputOnConsole ? console_ : pipeWrite_);
        SetStdHandle(STD_ERROR_HANDLE, c.errorOnConsole ? console_ : pipeWrite_);
        {
            const Utf8Console utf8;
            EXPECT_EQ(GetConsoleOutputCP(), c.outputOnConsole || c.errorOnConsole
                                                ? static_cast<UINT>(CP_UTF8)
                                                : shiftJis);
        }
        EXPECT_EQ(GetConsoleOutputCP(), shiftJis);
    }
}

// Japanese written in pieces that split its characters, as a stream's buffer may, shows whole.
TEST_F(ConsoleTest, TheConsoleShowsTheUtf8OfTheStreamsAsItsCharacters) {
    const std::string text = "\xE7\xA2\xBA\xE5\xA4\x89 1/99.5 \xF0\xA0\xAE\xB7"; // 確変 1/99.5 𠮷
    const std::wstring shown = L"\u78BA\u5909 1/99.5 \U00020BB7";
    for (std::ostream* stream : {&std::cout, &std::cerr}) {
        SetStdHandle(STD_OUTPUT_HANDLE, console_);
        SetStdHandle(STD_ERROR_HANDLE, console_);
        const Utf8Console utf8;
        *stream << "\n";
        for (const char byte : text)
            *stream << byte << std::flush;
        EXPECT_EQ(cursorLine(static_cast<int>(shown.size())), shown);
    }
}

} // namespace
} // namespace quilbo
