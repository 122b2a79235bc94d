#include "platform/display/x11paints.h"

#include <QByteArray>
#include <QtGlobal>

namespace quilbo {

void sendPaintsInTheRequestStream() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

} // namespace quilbo
