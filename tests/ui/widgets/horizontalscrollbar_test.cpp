#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "ui/widgets/horizontalscrollbar.h"

using namespace quilbo;

class HorizontalScrollBarTest : public QObject {
    Q_OBJECT

private slots:
    void arrowKeysMoveTheThumbTheWayTheyPoint() {
        HorizontalScrollBar bar;
        bar.setRange(1, 100);
        bar.setValue(50);
        QTest::keyClick(&bar, Qt::Key_Right);
        QCOMPARE(bar.value(), 51);
        QTest::keyClick(&bar, Qt::Key_Left);
        QTest::keyClick(&bar, Qt::Key_Left);
        QCOMPARE(bar.value(), 49);
    }

    // The thumb stands out from the groove on either side of it, its edge most of all.
    void theThumbIsDarkerThanItsGroove() {
        HorizontalScrollBar bar;
        bar.setGeometry(10, 10, 153, 13);
        bar.setRange(1, 1000);
        bar.setPageStep(100);
        bar.setValue(500);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.value();
        option.sliderValue = bar.value();
        option.pageStep = bar.pageStep();
        option.singleStep = bar.singleStep();
        const auto area = [&](QStyle::SubControl part) {
            return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
        };
        const QRect thumb = area(QStyle::SC_ScrollBarSlider);
        const int middle = thumb.center().y();
        const auto grey = [&](int x) { return qGray(image.pixel(x, middle)); };
        for (const QRect& groove :
             {area(QStyle::SC_ScrollBarSubPage), area(QStyle::SC_ScrollBarAddPage)}) {
            QVERIFY(groove.width() > 4);
            const int ground = grey(groove.center().x());
            QVERIFY2(
                ground - grey(thumb.center().x()) >= 40,
                qPrintable(
                    QStringLiteral("%1 against %2").arg(grey(thumb.center().x())).arg(ground)));
            for (const int edge : {thumb.left(), thumb.right()})
                QVERIFY2(ground - grey(edge) >= 80,
                         qPrintable(QStringLiteral("%1 against %2").arg(grey(edge)).arg(ground)));
        }
    }

    // The style draws no focus on a scroll bar; the bar marks its thumb itself once the
    // keyboard has moved the focus, as the style does for every other control.
    void theFocusedBarMarksItsThumb() {
        QWidget window;
        auto* bar = new HorizontalScrollBar(&window);
        bar->setGeometry(10, 10, 200, 17);
        bar->setRange(1, 1000);
        bar->setValue(500);
        bar->setFocusPolicy(Qt::StrongFocus);
        auto* other = new QPushButton(QStringLiteral("x"), &window);
        other->setGeometry(10, 40, 60, 23);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        const QImage plain = bar->grab().toImage();

        QTest::keyClick(other, Qt::Key_Tab);
        QTRY_VERIFY(bar->hasFocus());
        const QImage marked = bar->grab().toImage();
        QCOMPARE(marked.size(), plain.size());
        int changed = 0;
        int left = marked.width();
        int right = -1;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x)
                if (marked.pixel(x, y) != plain.pixel(x, y)) {
                    ++changed;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(changed > 10);
        // On the thumb in the middle, not on the arrows at the ends.
        QVERIFY(left > 20 && right < marked.width() - 20);
    }
};

QTEST_MAIN(HorizontalScrollBarTest)
#include "horizontalscrollbar_test.moc"
