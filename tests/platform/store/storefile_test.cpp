#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/store/storefile.h"

namespace quilbo {
namespace {

namespace fs = std::filesystem;

class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("storefile_test_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(StoreFileTest, AMissingOrOrdinaryFileIsAStoreAndAnythingElseIsNot) {
    const fs::path file = folder / "Quilbo.conf";
    std::ofstream(file) << "[Option]\n";
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder / "folder");
    fs::create_symlink(file, folder / "link-to-file");
    fs::create_symlink(fifo, folder / "link-to-fifo");
    fs::create_symlink(folder / "nothing", folder / "dangling-link");

    const struct {
        fs::path path;
        bool usable;
    } cases[] = {
        {folder / "missing.conf", true},  {file, true},         {folder / "link-to-file", true},
        {folder / "dangling-link", true}, {fifo, false},        {folder / "link-to-fifo", false},
        {folder / "folder", false},       {"/dev/null", false},
    };
    for (const auto& [path, usable] : cases)
        EXPECT_EQ(isUsableStoreFile(path), usable) << path;
}

} // namespace
} // namespace quilbo
