#pragma once

#include <QIcon>
#include <QPixmap>

namespace quilbo {

// The program icon in its two sizes, 16 × 16 and 32 × 32.
QIcon programIcon();
QPixmap programPixmap(int size);

} // namespace quilbo
