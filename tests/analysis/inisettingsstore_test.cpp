#include <gtest/gtest.h>

#include <fstream>

#include "analysis/cli/inisettingsstore.h"

namespace quilbo {
namespace {

class IniSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() /
            ("quilbo-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path write(const std::string& text) {
        const auto file = folder_ / "Quilbo.conf";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::filesystem::path folder_;
};

std::string read(IniSettingsStore& store, std::string_view key) {
    return store.readSetting("Quilbo", "Option", key, "<default>");
}

TEST_F(IniSettingsStoreTest, ReadsTheTextsOfTheOptionSection) {
    IniSettingsStore store(write("[General]\n"
                                 "Opt101=1\n"
                                 "\n"
                                 "[Option]\n"
                                 "; a comment\n"
                                 "Opt101=319.7\n"
                                 "Opt103 = 18 \r\n"
                                 "Opt107=\"-5\"\n"
                                 "Opt002=False\n"
                                 "Opt201=\"a\\\\b\\\"c\"\n"));
    EXPECT_EQ(read(store, "Opt101"), "319.7");
    EXPECT_EQ(read(store, "Opt103"), "18");
    EXPECT_EQ(read(store, "Opt107"), "-5");
    EXPECT_EQ(read(store, "Opt002"), "False");
    EXPECT_EQ(read(store, "Opt201"), "a\\b\"c");
    EXPECT_EQ(read(store, "Opt102"), "<default>");
    EXPECT_EQ(store.readSetting("Quilbo", "General", "Opt101", "<default>"), "1");
}

TEST_F(IniSettingsStoreTest, ListsAndSerialisedValuesAreNoTexts) {
    IniSettingsStore store(write("[Option]\n"
                                 "Opt101=1, 2\n"
                                 "Opt102=@Variant(\\0\\0\\0\\x87)\n"
                                 "Opt103=\"1, 2\"\n"
                                 "Opt104=@@350\n"));
    EXPECT_EQ(read(store, "Opt101"), "<default>");
    EXPECT_EQ(read(store, "Opt102"), "<default>");
    EXPECT_EQ(read(store, "Opt103"), "1, 2");
    EXPECT_EQ(read(store, "Opt104"), "@350");
}

TEST_F(IniSettingsStoreTest, AMissingFileHoldsNoKeyAndIsNeverWritten) {
    IniSettingsStore store(folder_ / "missing.conf");
    EXPECT_EQ(read(store, "Opt101"), "<default>");
    EXPECT_FALSE(store.writeSetting("Quilbo", "Option", "Opt101", "1"));
    EXPECT_EQ(read(store, "Opt101"), "<default>");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing.conf"));
}

TEST(IniSettingsStoreFile, FollowsXdgConfigHomeThenHome) {
    EXPECT_EQ(IniSettingsStore::userFile("/x/config", "/home/u"),
              std::filesystem::path("/x/config/Quilbo/Quilbo.conf"));
    EXPECT_EQ(IniSettingsStore::userFile("", "/home/u"),
              std::filesystem::path("/home/u/.config/Quilbo/Quilbo.conf"));
    EXPECT_EQ(IniSettingsStore::userFile(nullptr, "/home/u"),
              std::filesystem::path("/home/u/.config/Quilbo/Quilbo.conf"));
}

} // namespace
} // namespace quilbo
