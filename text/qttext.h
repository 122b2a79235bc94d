#pragma once

#include <QString>
#include <string_view>

namespace quilbo {

// The program keeps its texts as UTF-8; this is the one way they become Qt's.
inline QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace quilbo
