#include <QApplication>
#include <memory>

#include "platform/clockrandom.h"
#include "platform/deferredhitsound.h"
#include "platform/firstpaint.h"
#include "platform/fontconfiguration.h"
#include "platform/fonts.h"
#include "platform/qthitsound.h"
#include "platform/qtsettingsstore.h"
#include "platform/qttranslation.h"
#include "platform/x11paints.h"
#include "settings/settings.h"
#include "ui/mainwindow/mainwindow.h"

int main(int argc, char* argv[]) {
    quilbo::sendPaintsInTheRequestStream();
    // Read while the application connects to the display, off the way to the first paint.
    quilbo::FontConfigurationReading fontConfiguration;
    QApplication application(argc, argv);
    fontConfiguration.finish();
    const auto qtTexts = quilbo::qtTranslation(QLocale(), quilbo::qtTranslationsFolder());
    if (qtTexts)
        QApplication::installTranslator(qtTexts.get());
    QApplication::setFont(quilbo::uiFont());

    quilbo::SettingsRecord settings;
    quilbo::QtSettingsStore store;
    quilbo::ClockSeededRandom random;
    quilbo::DeferredHitSound sound([] { return std::make_unique<quilbo::QtHitSound>(); });
    quilbo::MainWindow window(settings, store, random, sound);
    // The sounds are made ready once the window is on the screen, well before any hit; a
    // window already closed again, as the program quits, needs none.
    quilbo::afterFirstPaint(window, [&sound, &window] {
        if (window.isVisible())
            sound.open();
    });
    window.show();
    return QApplication::exec();
}
