#include "ui/machines/decimalspinbox.h"

#include <QLocale>

namespace quilbo {

DecimalSpinBox::DecimalSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent) {
    setDecimals(10);
}

QSize DecimalSpinBox::sizeHint() const {
    const QSize ends = QDoubleSpinBox::sizeHint();
    return {ends.width() + fontMetrics().horizontalAdvance(QStringLiteral(".0000")), ends.height()};
}

QString DecimalSpinBox::textFromValue(double value) const {
    QLocale plain = locale();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = plain.toString(value == 0 ? 0.0 : value, 'f', decimals());
    if (text.contains(plain.decimalPoint())) {
        while (text.endsWith(plain.zeroDigit()))
            text.chop(1);
        if (text.endsWith(plain.decimalPoint()))
            text.chop(plain.decimalPoint().size());
    }
    return text;
}

} // namespace quilbo
