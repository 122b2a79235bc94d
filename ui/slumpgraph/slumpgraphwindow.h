#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "ui/widgets/timesource.h"

namespace quilbo {

class SlumpSeries;

// スランプグラフ: the balance of the current play over its spins, drawn live. Modeless.
class SlumpGraphWindow : public QWidget {
    Q_OBJECT
public:
    // The window shares the series, so that it may outlive the play that fills it.
    SlumpGraphWindow(std::shared_ptr<const SlumpSeries> series, QWidget* owner,
                     TimeSource& time = eventLoopTime());

    const SlumpSeries& series() const { return *series_; }
    // The version of the series that the last picture showed.
    std::uint64_t drawnVersion() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void followSeries();

    std::shared_ptr<const SlumpSeries> series_;
    std::unique_ptr<WindowTimer> refresh_;
    std::uint64_t drawnVersion_ = 0;
};

} // namespace quilbo
