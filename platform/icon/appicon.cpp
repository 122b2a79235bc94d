#include "platform/icon/appicon.h"

#include <cassert>

#include "resources/quilbo-16.xpm"
#include "resources/quilbo-32.xpm"

namespace quilbo {

QPixmap programPixmap(int size) {
    assert(size == 16 || size == 32);
    return QPixmap(size == 16 ? quilbo_16 : quilbo_32);
}

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32})
        icon.addPixmap(programPixmap(size));
    return icon;
}

} // namespace quilbo
