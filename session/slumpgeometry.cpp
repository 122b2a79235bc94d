#include "session/slumpgeometry.h"

#include <algorithm>

#include "session/slumpseries.h"

namespace quilbo {

namespace {

// The columns of the series that end in one pixel column, gathered.
struct PixelGather {
    std::int64_t firstSpin = 0; // the total spins before its first spin
    std::int64_t lastSpin = 0;
    SlumpSeries::Column column;
};

class GeometryBuilder {
public:
    GeometryBuilder(std::int64_t axisEnd, int width)
        : axisEnd_(axisEnd)
        , width_(width) {
        geometry_.pixels.reserve(static_cast<std::size_t>(width));
    }

    void add(const SlumpSeries::Column& column, std::int64_t firstSpin) {
        const std::int64_t lastSpin = firstSpin + column.spins;
        const std::int64_t pixel = pixelOf(lastSpin);
        if (gathering_ && pixel != pixel_)
            flush();
        if (!gathering_) {
            gathering_ = true;
            pixel_ = pixel;
            gather_ = {firstSpin, lastSpin, column};
            return;
        }
        gather_.column.extend(column);
        gather_.lastSpin = lastSpin;
    }

    SlumpGeometry finish() {
        if (gathering_)
            flush();
        return std::move(geometry_);
    }

private:
    // The pixel column that holds the spin: spin s lies at s * width / axisEnd.
    std::int64_t pixelOf(std::int64_t spin) const {
        const std::int64_t pixel = (spin * width_ + axisEnd_ - 1) / axisEnd_ - 1;
        return std::clamp<std::int64_t>(pixel, 0, width_ - 1);
    }
    double xOf(std::int64_t spin) const {
        return static_cast<double>(spin) * width_ / static_cast<double>(axisEnd_);
    }

    void flush() {
        const SlumpSeries::Column& column = gather_.column;
        const double x = xOf(gather_.lastSpin);
        geometry_.pixels.push_back(
            {x, column.firstBalance, column.minBalance, column.maxBalance, column.lastBalance});
        if (column.spinsInKakuhen > 0)
            addBand(xOf(gather_.firstSpin), x,
                    static_cast<double>(column.spinsInKakuhen) / static_cast<double>(column.spins));
        if (column.normalHits > 0)
            geometry_.hits.push_back({x, column.normalHitBalance, HitKind::Normal});
        if (column.kakuhenHits > 0)
            geometry_.hits.push_back({x, column.kakuhenHitBalance, HitKind::Kakuhen});
        gathering_ = false;
    }

    void addBand(double left, double right, double share) {
        auto& bands = geometry_.kakuhenBands;
        if (!bands.empty() && bands.back().right == left && bands.back().kakuhenShare == share) {
            bands.back().right = right;
            return;
        }
        bands.push_back({left, right, share});
    }

    std::int64_t axisEnd_;
    int width_;
    bool gathering_ = false;
    std::int64_t pixel_ = 0;
    PixelGather gather_;
    SlumpGeometry geometry_;
};

} // namespace

SlumpGeometry layOutSlump(const SlumpSeries& series, std::int64_t axisEnd, int width) {
    if (width <= 0 || axisEnd <= 0)
        return {};
    GeometryBuilder builder(axisEnd, width);
    std::int64_t firstSpin = series.firstSpinOffset();
    for (std::size_t index = 0; index < series.columnCount(); ++index) {
        const SlumpSeries::Column& column = series.column(index);
        builder.add(column, firstSpin);
        firstSpin += column.spins;
    }
    return builder.finish();
}

} // namespace quilbo
