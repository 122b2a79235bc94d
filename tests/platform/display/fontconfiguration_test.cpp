#include <QByteArray>
#include <QtGlobal>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

#include "platform/display/fontconfiguration.h"

namespace quilbo {
namespace {

long threadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

// Qt takes the variable out of the environment while the application starts; a thread reading
// the environment beside that would race with it.
TEST(FontConfigurationReading, StartsNoThreadBesideAStartUpNotice) {
    qputenv("DESKTOP_STARTUP_ID", QByteArrayLiteral("quilbo-test_TIME0"));
    const long before = threadsOfThisProcess();
    FontConfigurationReading reading;
    EXPECT_EQ(threadsOfThisProcess(), before);
    reading.finish();
    qunsetenv("DESKTOP_STARTUP_ID");
}

} // namespace
} // namespace quilbo
