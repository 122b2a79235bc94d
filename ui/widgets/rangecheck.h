#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

namespace quilbo {

inline constexpr const char* notANumberMessage = u8"数値を入力して下さい";

// Whether the text is a number from `minimum` to `maximum`; shows the warning box if not.
bool checkRange(const QString& text, std::int64_t minimum, std::int64_t maximum, QWidget* parent);

} // namespace quilbo
