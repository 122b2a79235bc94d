#include "ui/widgets/rangecheck.h"

#include "text/numbertext.h"
#include "ui/widgets/warningbox.h"

namespace quilbo {

bool checkRange(const QString& text, std::int64_t minimum, std::int64_t maximum, QWidget* parent) {
    const auto value = numberTextValue(text.toStdString());
    if (!value) {
        showWarning(parent, QString::fromUtf8(notANumberMessage));
        return false;
    }
    if (*value >= static_cast<double>(minimum) && *value <= static_cast<double>(maximum))
        return true;
    showWarning(parent,
                QString::fromStdString(formatNumber(minimum) + u8"以上" + formatNumber(maximum) +
                                       u8"以下の数値を入力して下さい"));
    return false;
}

} // namespace quilbo
