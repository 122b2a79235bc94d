#include <QApplication>
#include <QImage>
#include <QPushButton>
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
