#include <QApplication>

#include "clockrandom.h"
#include "fonts.h"
#include "mainwindow.h"
#include "qthitsound.h"
#include "qtsettingsstore.h"
#include "settings.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setFont(quilbo::uiFont());

    quilbo::SettingsRecord settings;
    quilbo::QtSettingsStore store;
    quilbo::ClockSeededRandom random;
    quilbo::QtHitSound sound;
    quilbo::MainWindow window(settings, store, random, sound);
    window.show();
    return QApplication::exec();
}
