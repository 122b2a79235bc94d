#include "platform/appicon.h"

#include <cassert>

// The icons are compiled into a static library, whose resources register only when called.
static void registerIconResources() {
    Q_INIT_RESOURCE(quilbo_icons);
}

namespace quilbo {

QPixmap programPixmap(int size) {
    assert(size == 16 || size == 32);
    registerIconResources();
    return QPixmap(QStringLiteral(":/icons/quilbo-%1.png").arg(size));
}

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32})
        icon.addPixmap(programPixmap(size));
    return icon;
}

} // namespace quilbo
