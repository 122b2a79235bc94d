#include "rangecheck.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "numbertext.h"

namespace quilbo {

void showWarning(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quilbo"), message, QMessageBox::Ok,
                    parent);
    box.exec();
    // Not every window system hands the input back to the window below by itself; the focus
    // must be there before the check that showed the box decides where it goes.
    if (parent && parent->isVisible()) {
        parent->activateWindow();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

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
