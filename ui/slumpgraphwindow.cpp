#include "slumpgraphwindow.h"

#include <QPainter>

#include "slumpseries.h"

namespace quilbo {

namespace {

constexpr int refreshMilliseconds = 33;
const char* const graphTitle = u8"スランプグラフ";

} // namespace

SlumpGraphWindow::SlumpGraphWindow(const SlumpSeries& series, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , series_(series)
    , refresh_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmSlumpGraph"));
    setWindowTitle(QString::fromUtf8(graphTitle));
    resize(640, 400);
    refresh_->setInterval(refreshMilliseconds);
    connect(refresh_, &QTimer::timeout, this, &SlumpGraphWindow::followSeries);
}

void SlumpGraphWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh_->start();
    followSeries();
}

void SlumpGraphWindow::hideEvent(QHideEvent* event) {
    refresh_->stop();
    QWidget::hideEvent(event);
}

void SlumpGraphWindow::followSeries() {
    if (series_.version() != drawnVersion_) {
        update();
    }
}

void SlumpGraphWindow::paintEvent(QPaintEvent*) {
    drawnVersion_ = series_.version();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (series_.empty()) {
        return;
    }
    const double low = static_cast<double>(std::min<std::int64_t>(series_.minBalance(), 0));
    const double high = static_cast<double>(std::max<std::int64_t>(series_.maxBalance(), 0));
    const double span = std::max(high - low, 1.0);
    const auto yOf = [&](std::int64_t balance) {
        return height() - 1 - (static_cast<double>(balance) - low) / span * (height() - 1);
    };
    painter.setPen(Qt::gray);
    painter.drawLine(QPointF(0, yOf(0)), QPointF(width(), yOf(0)));
    painter.setPen(Qt::black);
    const double columnWidth = static_cast<double>(width()) / SlumpSeries::columnCapacity;
    for (std::size_t index = 0; index < series_.columnCount(); ++index) {
        const auto& column = series_.column(index);
        const double x = index * columnWidth;
        painter.drawLine(QPointF(x, yOf(column.minBalance)), QPointF(x, yOf(column.maxBalance)));
    }
}

} // namespace quilbo
