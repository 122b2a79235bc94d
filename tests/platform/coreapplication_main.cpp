#include <QCoreApplication>
#include <gtest/gtest.h>

// The program's folder, and so its data folder, is known only to a running application.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
