#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/cli/wholefile.h"

namespace quilbo {
namespace {

namespace fs = std::filesystem;

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("quilbo-wholefile-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "plays.csv";
        std::ofstream(file_, std::ios::binary) << "the old file\n";
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Everything in the folder but the file itself: a temporary file left behind.
    std::vector<fs::path> leftBehind() const {
        std::vector<fs::path> others;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path() != file_)
                others.push_back(entry.path());
        return others;
    }

    fs::path folder_;
    fs::path file_;
};

TEST_F(WholeFileTest, ReplacesTheFileOnceAllIsWritten) {
    const auto failure = writeWholeFile(file_.string(), [](std::ostream& out) { out << "new\n"; });
    EXPECT_FALSE(failure.has_value()) << *failure;
    EXPECT_EQ(contents(file_), "new\n");
    EXPECT_TRUE(leftBehind().empty());

    const fs::path fresh = folder_ / "fresh.csv";
    EXPECT_FALSE(
        writeWholeFile(fresh.string(), [](std::ostream& out) { out << "first\n"; }).has_value());
    EXPECT_EQ(contents(fresh), "first\n");
}

// As a full disk fails a write half-way: the old file stays whole, the part written goes.
TEST_F(WholeFileTest, AFailedWriteKeepsTheOldFileAndLeavesNothing) {
    const auto failure = writeWholeFile(file_.string(), [](std::ostream& out) {
        out << "half of the new";
        out.setstate(std::ios::badbit);
    });
    EXPECT_TRUE(failure.has_value());
    EXPECT_EQ(contents(file_), "the old file\n");
    EXPECT_TRUE(leftBehind().empty());
}

TEST_F(WholeFileTest, WhatCannotHoldTheFileIsRefusedWithAReason) {
    const auto intoFolder = writeWholeFile(folder_.string(), [](std::ostream& out) { out << "x"; });
    EXPECT_EQ(intoFolder, "is a folder");
    const fs::path missing = folder_ / "no such folder" / "a.csv";
    EXPECT_TRUE(writeWholeFile(missing.string(), [](std::ostream& out) { out << "x"; }));
    EXPECT_FALSE(fs::exists(missing.parent_path()));
    EXPECT_EQ(contents(file_), "the old file\n");
}

#ifndef _WIN32
TEST_F(WholeFileTest, KeepsTheFilesModeAndWritesThroughALink) {
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = folder_ / "link.csv";
    fs::create_symlink(file_, link);
    const auto failure = writeWholeFile(link.string(), [](std::ostream& out) { out << "new\n"; });
    EXPECT_FALSE(failure.has_value()) << *failure;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(file_), "new\n");
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}
#endif

} // namespace
} // namespace quilbo
