#include "ui/machines/numberfield.h"

#include <QLineEdit>
#include <QLocale>
#include <QTableWidgetItem>
#include <QVariant>
#include <cmath>

namespace quilbo {

namespace {

constexpr int valueRole = Qt::UserRole;
constexpr int filledTextRole = Qt::UserRole + 1;
constexpr const char* valueProperty = "filledValue";
constexpr const char* filledTextProperty = "filledText";

QString shortest(double value) {
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> finite(const QString& text) {
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    return number && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// The x of "1/x", or none for a text without the "1/".
std::optional<QString> denominator(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QStringLiteral("1/")))
        return std::nullopt;
    return trimmed.mid(2);
}

} // namespace

QString numberText(double value, NumberForm form) {
    switch (form) {
    case NumberForm::plain:
        return shortest(value);
    case NumberForm::odds:
        return QStringLiteral("1/") + shortest(value);
    case NumberForm::percent:
        return shortest(value * 100);
    case NumberForm::chance:
        // 1/350 rather than 0.002857142857142857, but 0.003 rather than 1/333.3333333333333.
        if (value > 0) {
            const QString oneIn = shortest(1 / value);
            if (const std::optional<double> x = finite(oneIn);
                x && 1 / *x == value && oneIn.size() <= shortest(value).size())
                return QStringLiteral("1/") + oneIn;
        }
        return shortest(value);
    }
    return {};
}

std::optional<double> numberValue(const QString& text, NumberForm form) {
    const std::optional<QString> oneIn = denominator(text);
    switch (form) {
    case NumberForm::plain:
        return finite(text);
    case NumberForm::odds:
        return finite(oneIn.value_or(text));
    case NumberForm::percent:
        if (const std::optional<double> value = finite(text))
            return *value / 100;
        return std::nullopt;
    case NumberForm::chance:
        if (!oneIn)
            return finite(text);
        if (const std::optional<double> x = finite(*oneIn); x && *x != 0)
            return 1 / *x;
        return std::nullopt;
    }
    return std::nullopt;
}

void fillNumber(QLineEdit& field, double value, NumberForm form) {
    const QString text = numberText(value, form);
    field.setProperty(valueProperty, value);
    field.setProperty(filledTextProperty, text);
    field.setText(text);
    field.setCursorPosition(0);
}

void fillNumber(QTableWidgetItem& cell, double value, NumberForm form) {
    const QString text = numberText(value, form);
    cell.setData(valueRole, value);
    cell.setData(filledTextRole, text);
    cell.setText(text);
}

std::optional<double> valueOf(const QLineEdit& field, NumberForm form) {
    if (const QVariant filled = field.property(filledTextProperty);
        filled.isValid() && field.text() == filled.toString())
        return field.property(valueProperty).toDouble();
    return numberValue(field.text(), form);
}

std::optional<double> valueOf(const QTableWidgetItem& cell, NumberForm form) {
    if (const QVariant filled = cell.data(filledTextRole);
        filled.isValid() && cell.text() == filled.toString())
        return cell.data(valueRole).toDouble();
    return numberValue(cell.text(), form);
}

std::optional<std::int64_t> wholeValue(const QString& text) {
    bool number = false;
    const qlonglong value = text.trimmed().toLongLong(&number);
    return number ? std::optional<std::int64_t>(value) : std::nullopt;
}

} // namespace quilbo
