#pragma once

#include <QRgb>
#include <array>

namespace quilbo {

// Every colour the charts paint, named for what it paints: the slump graph's first, then the
// analysis charts', then the lines of charts that overlay machines.
struct SlumpGraphColours {
    static constexpr QRgb window = qRgb(0xf4, 0xf4, 0xf2);
    static constexpr QRgb plot = qRgb(0xff, 0xff, 0xff);
    static constexpr QRgb grid = qRgb(0xe2, 0xe2, 0xe2);
    static constexpr QRgb frame = qRgb(0x9a, 0x9a, 0x9a);
    static constexpr QRgb zeroLine = qRgb(0x40, 0x40, 0x40);
    static constexpr QRgb text = qRgb(0x20, 0x20, 0x20);
    static constexpr QRgb balanceLine = qRgb(0x1f, 0x2f, 0x6a);
    static constexpr QRgb kakuhenStretch = qRgb(0xcc, 0xf0, 0xcc);
    static constexpr QRgb kakuhenHit = qRgb(0xe5, 0x39, 0x35);
    static constexpr QRgb normalHit = qRgb(0x1e, 0x88, 0xe5);
};

struct AnalysisChartColours {
    static constexpr QRgb background = qRgb(0xff, 0xff, 0xff);
    static constexpr QRgb border = qRgb(0xa0, 0xa0, 0xa0);
    static constexpr QRgb title = qRgb(0x00, 0x00, 0x00);
    static constexpr QRgb text = qRgb(0x40, 0x40, 0x40);
    static constexpr QRgb grid = qRgb(0xe4, 0xe4, 0xe4);
    static constexpr QRgb axis = qRgb(0x80, 0x80, 0x80);
    static constexpr QRgb zeroLine = qRgb(0x60, 0x60, 0x60);
    static constexpr QRgb loss = qRgb(0xd8, 0x60, 0x60);
    static constexpr QRgb gain = qRgb(0x40, 0x70, 0xc8);
    static constexpr QRgb outerPercentile = qRgb(0xe0, 0x80, 0x00);
    static constexpr QRgb median = qRgb(0x10, 0x10, 0x10);
    static constexpr QRgb outerBand = qRgb(0xc8, 0xd8, 0xf0);
    static constexpr QRgb innerBand = qRgb(0x88, 0xa8, 0xe0);
    static constexpr QRgb medianLine = qRgb(0x10, 0x30, 0x90);
};

// One colour per machine, in this order; told apart in print and by most colour-blind eyes.
struct SeriesColours {
    static constexpr std::array<QRgb, 6> lines{qRgb(0x00, 0x72, 0xb2), qRgb(0xd5, 0x5e, 0x00),
                                               qRgb(0x00, 0x9e, 0x73), qRgb(0xcc, 0x79, 0xa7),
                                               qRgb(0xe6, 0x9f, 0x00), qRgb(0x56, 0xb4, 0xe9)};
};

} // namespace quilbo
