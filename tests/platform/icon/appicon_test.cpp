#include <QIcon>
#include <QImageReader>
#include <QSet>
#include <QTest>

#include "platform/icon/appicon.h"

namespace quilbo {

namespace {

// Where the thin transparent lines lie: between the reels, and between the bands.
struct Layout {
    int size;
    QList<int> lineColumns;
    QList<int> lineRows;
};

const QList<Layout> layouts{{32, {10, 21}, {8, 23}}, {16, {5, 10}, {3, 12}}};

const QRgb cyan = qRgb(0, 255, 255), yellow = qRgb(255, 255, 0), green = qRgb(0, 255, 0),
           red = qRgb(255, 0, 0), darkRed = qRgb(128, 0, 0), blue = qRgb(0, 0, 255);

QImage argb(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The colours found in one band of one reel.
QSet<QRgb> coloursIn(const QImage& image, int left, int right, int top, int bottom) {
    QSet<QRgb> colours;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

} // namespace

class AppIconTest : public QObject {
    Q_OBJECT

private slots:
    void theIconCarriesBothSizes() {
        const QList<QSize> sizes = programIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)));
        QVERIFY(sizes.contains(QSize(32, 32)));
        QCOMPARE(programPixmap(16).size(), QSize(16, 16));
        QCOMPARE(programPixmap(32).size(), QSize(32, 32));
    }

    void threeReelsOfRedSevensBetweenCyanAndGreen_data() {
        QTest::addColumn<int>("layout");
        QTest::newRow("32") << 0;
        QTest::newRow("16") << 1;
    }

    void threeReelsOfRedSevensBetweenCyanAndGreen() {
        QFETCH(int, layout);
        const Layout& expected = layouts.at(layout);
        const QImage image = argb(programPixmap(expected.size));
        QCOMPARE(image.width(), expected.size);

        QSet<QRgb> palette;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool onLine =
                    expected.lineColumns.contains(x) || expected.lineRows.contains(y);
                QCOMPARE(qAlpha(image.pixel(x, y)) == 0, onLine);
                palette.insert(onLine ? 0u : image.pixel(x, y));
            }
        QVERIFY(palette.size() <= 16);

        const QList<int> columnEdges{0, expected.lineColumns[0], expected.lineColumns[1],
                                     expected.size};
        const QList<int> rowEdges{0, expected.lineRows[0], expected.lineRows[1], expected.size};
        const QList<QSet<QRgb>> allowedInBand{{cyan, blue}, {yellow, red, darkRed}, {green, blue}};
        const QList<QRgb> symbolInBand{blue, red, blue};
        for (int reel = 0; reel < 3; ++reel) {
            const int left = columnEdges[reel] + (reel > 0 ? 1 : 0);
            for (int band = 0; band < 3; ++band) {
                const int top = rowEdges[band] + (band > 0 ? 1 : 0);
                const QSet<QRgb> colours =
                    coloursIn(image, left, columnEdges[reel + 1], top, rowEdges[band + 1]);
                QVERIFY(allowedInBand[band].contains(colours));
                QVERIFY2(colours.contains(symbolInBand[band]),
                         qPrintable(QStringLiteral("reel %1, band %2").arg(reel).arg(band)));
            }
        }
    }

    // The desktop's larger icons are the same pixel art enlarged by a whole factor: every
    // pixel a sharp square of one colour, transparency included.
    void theDesktopIconsAreThePixelArtEnlarged_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("art");
        for (const auto& [size, art] : {std::pair{16, 16}, std::pair{32, 32}, std::pair{48, 16},
                                        std::pair{64, 32}, std::pair{128, 32}, std::pair{256, 32}})
            QTest::addRow("%d", size) << size << art;
    }

    void theDesktopIconsAreThePixelArtEnlarged() {
        QFETCH(int, size);
        QFETCH(int, art);
        const QString path = QStringLiteral(QUILBO_DESKTOP_ICON_DIR "/quilbo-%1.png").arg(size);
        QImage icon(path);
        QVERIFY2(!icon.isNull(), qPrintable(path));
        icon = icon.convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(size, size));
        const QImage small = argb(programPixmap(art));
        const int factor = size / art;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (icon.pixel(x, y) != small.pixel(x / factor, y / factor))
                    QFAIL(qPrintable(
                        QStringLiteral("pixel %1, %2 of the %3 px icon").arg(x).arg(y).arg(size)));
    }

    // The Windows icon is a committed file, so it is checked against the pictures.
    void theWindowsIconHoldsTheSamePictures() {
        QImageReader reader(QStringLiteral(QUILBO_WINDOWS_ICON));
        QCOMPARE(reader.imageCount(), 2);
        for (const auto& [index, size] : {std::pair{0, 32}, std::pair{1, 16}}) {
            QVERIFY(reader.jumpToImage(index));
            const QImage fromIcon = reader.read().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(fromIcon.size(), QSize(size, size));
            QCOMPARE(fromIcon, argb(programPixmap(size)));
        }
    }
};

} // namespace quilbo

QTEST_MAIN(quilbo::AppIconTest)
#include "appicon_test.moc"
