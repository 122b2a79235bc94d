#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QLineEdit;
class QTableWidgetItem;

namespace quilbo {

// How a figure of a machine is written in the editor: as it is (450), as odds 1/x (1/319.7),
// as a percentage of a share (50 for 0.5), or as a chance, 1/x where that gives it exactly
// and x is no longer than the chance.
enum class NumberForm { plain, odds, percent, chance };

QString numberText(double value, NumberForm form);
// None for a text that is no finite number.
std::optional<double> numberValue(const QString& text, NumberForm form);

// A field or cell keeps the very value it was filled with while its text is left alone, so
// that a figure shown in fewer digits, or as a percentage, goes back unchanged.
void fillNumber(QLineEdit& field, double value, NumberForm form);
void fillNumber(QTableWidgetItem& cell, double value, NumberForm form);
std::optional<double> valueOf(const QLineEdit& field, NumberForm form);
std::optional<double> valueOf(const QTableWidgetItem& cell, NumberForm form);

std::optional<std::int64_t> wholeValue(const QString& text);

} // namespace quilbo
