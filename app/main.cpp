#include <QApplication>
#include <memory>

#include "app/programwindows.h"
#include "platform/clock/clockrandom.h"
#include "platform/display/firstpaint.h"
#include "platform/display/fontconfiguration.h"
#include "platform/display/fonts.h"
#include "platform/display/x11paints.h"
#include "platform/sound/deferredhitsound.h"
#include "platform/sound/qthitsound.h"
#include "platform/store/qtsettingsstore.h"
#include "platform/translation/qttranslation.h"
#include "settings/settings.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/widgets/programstyle.h"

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
    QApplication::setStyle(new quilbo::ProgramStyle);

    quilbo::SettingsRecord settings;
    quilbo::QtSettingsStore store;
    quilbo::ClockSeededRandom random;
    quilbo::DeferredHitSound sound([] { return std::make_unique<quilbo::QtHitSound>(); });
    quilbo::ProgramWindows windows(settings, store);
    quilbo::MainWindow window(settings, store, random, sound, windows);
    // The sounds are made ready once the window is on the screen, well before any hit; a
    // window already closed again, as the program quits, needs none.
    quilbo::afterFirstPaint(window, [&sound, &window] {
        if (window.isVisible())
            sound.open();
    });
    window.show();
    return QApplication::exec();
}
