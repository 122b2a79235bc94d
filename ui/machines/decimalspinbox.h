#pragma once

#include <QDoubleSpinBox>

namespace quilbo {

// A spin box for a machine's figures: it keeps many decimals, so that a figure read from a
// file goes back unchanged, and shows only those the value needs (199.8, not 199.800).
class DecimalSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit DecimalSpinBox(QWidget* parent = nullptr);

    QString textFromValue(double value) const override;
    // Wide enough for the range's ends with a few decimals, however many the box keeps.
    QSize sizeHint() const override;
};

} // namespace quilbo
