#include "ui/slumpgraph/slumpgraphwindow.h"

#include <QPainter>
#include <utility>

#include "platform/display/fonts.h"
#include "session/slumpseries.h"
#include "ui/slumpgraph/slumpgraphpicture.h"

namespace quilbo {

namespace {

// About 30 pictures a second at most, and none while the play stands still.
constexpr std::chrono::milliseconds refreshInterval(33);
constexpr QSize startingSize(720, 440);
constexpr QSize smallestSize(360, 240);

} // namespace

SlumpGraphWindow::SlumpGraphWindow(std::shared_ptr<const SlumpSeries> series, QWidget* owner,
                                   TimeSource& time)
    : QWidget(owner, Qt::Window)
    , series_(std::move(series))
    , refresh_(time.makeTimer(*this, {.name = "tmrSlumpGraph"}, [this] { followSeries(); })) {
    setObjectName(QStringLiteral("frmSlumpGraph"));
    setWindowTitle(QString::fromUtf8(slumpGraphTitle));
    setFont(uiFont());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The window itself takes the focus, so that its keys reach it.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    setMinimumSize(smallestSize);
    resize(startingSize);
    refresh_->setInterval(refreshInterval);
}

std::uint64_t SlumpGraphWindow::drawnVersion() const {
    return drawnVersion_;
}

void SlumpGraphWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh_->start();
}

void SlumpGraphWindow::hideEvent(QHideEvent* event) {
    refresh_->stop();
    QWidget::hideEvent(event);
}

void SlumpGraphWindow::followSeries() {
    if (series_->version() != drawnVersion_)
        update();
}

void SlumpGraphWindow::paintEvent(QPaintEvent*) {
    drawnVersion_ = series_->version();
    QPainter painter(this);
    SlumpGraphPicture(*series_, rect(), font()).paint(painter);
}

} // namespace quilbo
