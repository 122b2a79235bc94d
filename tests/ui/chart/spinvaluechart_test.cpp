#include <QImage>
#include <QTest>
#include <cmath>

#include "ui/chart/chartcolours.h"
#include "ui/chart/spinvaluechart.h"

using namespace quilbo;

Q_DECLARE_METATYPE(quilbo::SpinValueFigure)

namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

SpinValueFigure figureOf(std::vector<SpinValueSeries> series) {
    return {QString(), QStringList(), std::move(series)};
}

// Rises through zero at 100 spins, as a machine with 遊タイム at 200 may.
SpinValueSeries rising() {
    return {text(u8"甲"), {{0, -1500}, {100, 0}, {200, 12345.6}}, 100};
}

bool inside(const QRectF& plot, const QPointF& point) {
    return point.x() >= plot.left() - 0.5 && point.x() <= plot.right() + 0.5 &&
           point.y() >= plot.top() - 0.5 && point.y() <= plot.bottom() + 0.5;
}

// Blue enough to be the first machine's colour, whole or blended with the white card.
bool firstColour(QRgb pixel) {
    return qBlue(pixel) - qRed(pixel) > 40;
}

} // namespace

class SpinValueChartTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        chart_ = std::make_unique<SpinValueChart>();
        chart_->resize(480, 320);
        chart_->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart_.get()));
    }
    void cleanup() { chart_.reset(); }

    void theMouseShowsTheNearestSpinAndItsValues_data();
    void theMouseShowsTheNearestSpinAndItsValues();
    void nothingIsPickedAwayFromThePlot();
    void theKeysStepThroughTheSpins();
    void breakEvenIsMarkedWhereTheLineCrossesZero();
    void oddFiguresStayInsideThePlot_data();
    void oddFiguresStayInsideThePlot();

private:
    void moveTo(double spin) {
        const QPointF at = chart_->pixelOf(spin, 0);
        QTest::mouseMove(chart_.get(), at.toPoint());
    }

    std::unique_ptr<SpinValueChart> chart_;
};

void SpinValueChartTest::theMouseShowsTheNearestSpinAndItsValues_data() {
    QTest::addColumn<double>("spin");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a spin of the table") << 100.0 << text(u8"100回転\n甲：0円\n乙：-500円");
    QTest::newRow("nearer the lower spin") << 140.0 << text(u8"100回転\n甲：0円\n乙：-500円");
    QTest::newRow("nearer the higher spin")
        << 160.0 << text(u8"200回転\n甲：12,346円\n乙：-1,000円");
    // The second machine has no spin of its own here; its value is read off its line.
    QTest::newRow("a spin of one machine only") << 0.0 << text(u8"0回転\n甲：-1,500円\n乙：0円");
    QTest::newRow("beyond one machine's spins") << 1000.0 << text(u8"1,000回転\n乙：-5,000円");
}

void SpinValueChartTest::theMouseShowsTheNearestSpinAndItsValues() {
    QFETCH(double, spin);
    QFETCH(QString, shown);
    chart_->showFigure(figureOf({rising(), {text(u8"乙"), {{0, 0}, {1000, -5000}}, 0}}));
    moveTo(spin);
    QCOMPARE(chart_->pickedText(), shown);
    QVERIFY(chart_->pickedSpin());
    QVERIFY(
        inside(chart_->plotArea(), chart_->pixelOf(static_cast<double>(*chart_->pickedSpin()), 0)));
}

void SpinValueChartTest::nothingIsPickedAwayFromThePlot() {
    chart_->showFigure({text(u8"期待値"), {}, {rising()}});
    moveTo(100);
    QVERIFY(chart_->pickedSpin());
    const QRectF plot = chart_->plotArea();
    QTest::mouseMove(chart_.get(), QPoint(static_cast<int>(plot.center().x()), 2));
    QVERIFY(!chart_->pickedSpin());
    QVERIFY(chart_->pickedText().isEmpty());

    moveTo(200);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(chart_.get(), &leave);
    QVERIFY(!chart_->pickedSpin());

    // A new figure forgets a spin picked on the old one.
    moveTo(200);
    chart_->showFigure(figureOf({rising()}));
    QVERIFY(!chart_->pickedSpin());
}

void SpinValueChartTest::theKeysStepThroughTheSpins() {
    chart_->showFigure(figureOf({rising()}));
    const auto press = [this](Qt::Key key) {
        QTest::keyClick(chart_.get(), key);
        return chart_->pickedSpin().value_or(-1);
    };
    QCOMPARE(press(Qt::Key_Right), 0);
    QCOMPARE(press(Qt::Key_Right), 100);
    QCOMPARE(press(Qt::Key_End), 200);
    QCOMPARE(press(Qt::Key_Right), 200);
    QCOMPARE(press(Qt::Key_Left), 100);
    QCOMPARE(press(Qt::Key_Home), 0);
    QCOMPARE(press(Qt::Key_Left), 0);
    QCOMPARE(chart_->pickedText(), text(u8"0回転\n甲：-1,500円"));
}

void SpinValueChartTest::breakEvenIsMarkedWhereTheLineCrossesZero() {
    SpinValueSeries thousands{text(u8"甲"), {{0, -30000}, {1000, -10000}, {2000, 10000}}, 1500};
    chart_->showFigure(figureOf({thousands}));
    const QImage image = chart_->grab().toImage();
    QCOMPARE(chart_->breakEvenMarks().size(), std::size_t{1});
    const SpinValueChart::BreakEvenMark& mark = chart_->breakEvenMarks().front();
    QCOMPARE(mark.text, text(u8"損益分岐 1,500回転"));
    const QPointF crossing = chart_->pixelOf(1500, 0);
    QVERIFY(std::abs(mark.x - crossing.x()) < 0.01);
    QVERIFY(chart_->plotArea().contains(mark.box));

    // Above the zero line, where the line itself is not, the mark's dashes are drawn.
    const double ratio = image.devicePixelRatio();
    const int top = static_cast<int>((mark.box.bottom() + 2) * ratio);
    const int bottom = static_cast<int>((crossing.y() - 10) * ratio);
    QVERIFY(bottom - top > 20);
    int marked = 0;
    for (int row = top; row < bottom; ++row) {
        bool found = false;
        for (int column = static_cast<int>(std::floor(mark.x * ratio)) - 1;
             column <= static_cast<int>(std::ceil(mark.x * ratio)) + 1; ++column)
            found = found || firstColour(image.pixel(column, row));
        marked += found ? 1 : 0;
    }
    QVERIFY2(marked * 3 >= bottom - top, qPrintable(QString::number(marked)));
}

void SpinValueChartTest::oddFiguresStayInsideThePlot_data() {
    QTest::addColumn<SpinValueFigure>("figure");
    QTest::addColumn<int>("marks");
    QTest::newRow("one point") << figureOf({{text(u8"甲"), {{300, -1200}}, {}}}) << 0;
    QTest::newRow("one point at zero spins, worth playing")
        << figureOf({{text(u8"甲"), {{0, 800}}, 0}}) << 1;
    QTest::newRow("all negative")
        << figureOf({{text(u8"甲"), {{0, -9000}, {250, -4000}, {500, -1}}, {}}}) << 0;
    QTest::newRow("flat, without 遊タイム")
        << figureOf({{text(u8"甲"), {{0, -2500}, {50, -2500}, {100, -2500}}, {}}}) << 0;
    QTest::newRow("worth nothing anywhere")
        << figureOf({{text(u8"甲"), {{0, 0}, {100, 0}}, 0}}) << 1;
    QTest::newRow("no machine") << SpinValueFigure() << 0;
}

void SpinValueChartTest::oddFiguresStayInsideThePlot() {
    QFETCH(SpinValueFigure, figure);
    QFETCH(int, marks);
    chart_->showFigure(figure);
    const QImage image = chart_->grab().toImage();
    QCOMPARE(static_cast<int>(chart_->breakEvenMarks().size()), marks);
    const QRectF plot = chart_->plotArea();
    QVERIFY(plot.width() > 100 && plot.height() > 50);
    // The zero line is always in view.
    QVERIFY(inside(plot, QPointF(plot.center().x(), chart_->pixelOf(0, 0).y())));
    for (const SpinValueSeries& series : figure.series)
        for (const SpinValuePoint& point : series.points) {
            const QPointF at = chart_->pixelOf(static_cast<double>(point.spin), point.yen);
            QVERIFY(inside(plot, at));
            // A lone point is drawn as a dot, a line of two or more through each point.
            const double ratio = image.devicePixelRatio();
            QVERIFY(firstColour(image.pixel((at * ratio).toPoint())));
        }
    if (figure.series.empty())
        return;
    moveTo(static_cast<double>(figure.series.front().points.front().spin));
    QCOMPARE(chart_->pickedSpin(), figure.series.front().points.front().spin);
}

QTEST_MAIN(SpinValueChartTest)
#include "spinvaluechart_test.moc"
