#include <QApplication>

#include "platform/clockrandom.h"
#include "platform/fonts.h"
#include "platform/qthitsound.h"
#include "platform/qtsettingsstore.h"
#include "settings/settings.h"
#include "ui/mainwindow/mainwindow.h"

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
