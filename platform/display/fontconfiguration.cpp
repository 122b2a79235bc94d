#include "platform/display/fontconfiguration.h"

#include <QtGlobal>

#if defined(QUILBO_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace quilbo {

FontConfigurationReading::FontConfigurationReading() {
#if defined(QUILBO_FONTCONFIG)
    // Qt takes the X11 start-up notice out of the environment as the application starts, and
    // fontconfig reads the environment as it goes: with a notice, Qt reads it in its turn.
    if (!qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"))
        thread_ = std::thread([] { FcInit(); });
#endif
}

FontConfigurationReading::~FontConfigurationReading() {
    finish();
}

void FontConfigurationReading::finish() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace quilbo
