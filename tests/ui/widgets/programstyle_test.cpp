#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include "ui/widgets/programstyle.h"

using namespace quilbo;

namespace {

QImage picture(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ProgramStyleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(new ProgramStyle); }

    // The default frame and the focus mark are each seen, alone and together: a dotted line
    // inside the button, in black on its light face, marks the focus.
    void aButtonShowsItsFocusApartFromItsDefaultFrame() {
        QWidget window;
        auto* button = new QPushButton(QString::fromUtf8(u8"開始"), &window);
        button->setGeometry(10, 10, 97, 23);
        auto* elsewhere = new QPushButton(QStringLiteral("x"), &window);
        elsewhere->setGeometry(10, 40, 60, 23);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto shown = [&](bool isDefault) {
            button->setDefault(isDefault);
            return picture(*button);
        };
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
        const QImage plain = shown(false);
        const QImage byDefault = shown(true);
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        const QImage focused = shown(false);
        const QImage both = shown(true);
        QVERIFY(byDefault != plain);
        QVERIFY(both != byDefault);
        QVERIFY(both != focused);

        QStyleOptionButton option;
        option.initFrom(button);
        const QRect mark =
            button->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button);
        for (const QImage* image : {&focused, &both}) {
            int dark = 0;
            for (int x = mark.left(); x <= mark.right(); ++x)
                dark += qGray(image->pixel(x, mark.top())) < 64 ? 1 : 0;
            // Every other pixel of the line.
            QVERIFY2(dark >= (mark.width() - 1) / 2, qPrintable(QString::number(dark)));
        }
        int darkUnfocused = 0;
        for (int x = mark.left(); x <= mark.right(); ++x)
            darkUnfocused += qGray(byDefault.pixel(x, mark.top())) < 64 ? 1 : 0;
        QCOMPARE(darkUnfocused, 0);
    }
};

QTEST_MAIN(ProgramStyleTest)
#include "programstyle_test.moc"
