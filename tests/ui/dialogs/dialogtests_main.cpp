#include <QApplication>

#include "dialogtests.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int optionFailures = runOptionDialogTests(argc, argv);
    const int aboutFailures = runAboutDialogTests(argc, argv);
    return optionFailures != 0 || aboutFailures != 0 ? 1 : 0;
}
