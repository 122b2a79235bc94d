#include <QApplication>
#include <QImage>
#include <QTest>
#include <functional>
#include <memory>

#include "ui/widgets/shapewidget.h"
#include "ui/widgets/valuelabel.h"

using namespace quilbo;

namespace {

// An outlined widget of each kind the windows draw, on an area of its own.
using MakeOutlined = std::function<QWidget*(QWidget& area)>;

QWidget* panel(QWidget& area) {
    return new ShapeWidget(ShapeWidget::Kind::Panel, &area);
}

QWidget* boxedLabel(QWidget& area) {
    auto* label = new ValueLabel(&area);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    return label;
}

} // namespace

Q_DECLARE_METATYPE(MakeOutlined)

class OutlinesTest : public QObject {
    Q_OBJECT

private slots:
    // At 125 %, 150 % or 175 % a widget may begin between two device pixels, as the main
    // window's client area does below a menu bar of 19 pixels. Every side of its outline still
    // shows: its outermost whole device row or column is ink from end to end, the inside the
    // widget's ground.
    void everySideIsDrawnAtEveryScale_data() {
        QTest::addColumn<MakeOutlined>("make");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPoint>("position");
        const struct {
            const char* name;
            MakeOutlined make;
        } kinds[] = {{"panel", panel}, {"boxed label", boxedLabel}};
        const struct {
            const char* name;
            qreal scale;
            QPoint position;
        } places[] = {
            {"100 %", 1.0, {3, 19}},       {"125 %", 1.25, {3, 139}}, {"150 %", 1.5, {3, 19}},
            {"150 %, even", 1.5, {4, 20}}, {"175 %", 1.75, {5, 19}},  {"200 %", 2.0, {3, 19}},
        };
        for (const auto& kind : kinds)
            for (const auto& place : places)
                QTest::addRow("%s at %s", kind.name, place.name)
                    << kind.make << place.scale << place.position;
    }

    void everySideIsDrawnAtEveryScale() {
        QFETCH(MakeOutlined, make);
        QFETCH(qreal, scale);
        QFETCH(QPoint, position);
        QWidget area;
        area.resize(80, 180);
        QPalette palette = area.palette();
        palette.setColor(QPalette::Window, Qt::gray);
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::WindowText, Qt::black);
        area.setPalette(palette);
        QWidget* outlined = make(area);
        outlined->setGeometry(QRect(position, QSize(41, 14)));

        QImage image(area.size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::gray);
        area.render(&image);

        // The device pixels whose centres lie within the widget.
        const QRectF device(QPointF(position) * scale, QSizeF(outlined->size()) * scale);
        const int left = qRound(device.left());
        const int top = qRound(device.top());
        const int right = qRound(device.right()) - 1;
        const int bottom = qRound(device.bottom()) - 1;
        const auto allOf = [&](QRgb colour, int x0, int y0, int x1, int y1) {
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (image.pixel(x, y) != colour)
                        return false;
            return true;
        };
        const QRgb ink = qRgb(0, 0, 0);
        const QRgb ground = qRgb(255, 255, 255);
        QVERIFY2(allOf(ink, left, top, right, top), "top side");
        QVERIFY2(allOf(ink, left, bottom, right, bottom), "bottom side");
        QVERIFY2(allOf(ink, left, top, left, bottom), "left side");
        QVERIFY2(allOf(ink, right, top, right, bottom), "right side");
        const int side = qRound(scale) + 1; // the most device pixels one logical pixel covers
        QVERIFY2(allOf(ground, left + side, top + side, right - side, bottom - side), "inside");
    }
};

QTEST_MAIN(OutlinesTest)
#include "outlines_test.moc"
