// The keyboard: Enter and the default button, the focus ring and the tab order.

#include <QImage>
#include <QSignalSpy>

#include "mainwindowrig.h"

using namespace quilbo;
using namespace quilbo::testing;

class MainWindowKeysTest : public MainWindowSuite {
    Q_OBJECT

private slots:
    void enterPressesTheFocusedButtonOrPlay_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("toggles");
        QTest::addColumn<bool>("resets");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Return on lstRireki")
            << "lstRireki" << int(Qt::Key_Return) << true << false << false;
        QTest::newRow("keypad Enter on lstRireki")
            << "lstRireki" << int(Qt::Key_Enter) << true << false << false;
        QTest::newRow("Return on cmdPlay")
            << "cmdPlay" << int(Qt::Key_Return) << true << false << false;
        QTest::newRow("Return on cmdReset")
            << "cmdReset" << int(Qt::Key_Return) << false << true << false;
        QTest::newRow("keypad Enter on cmdReset")
            << "cmdReset" << int(Qt::Key_Enter) << false << true << false;
        QTest::newRow("Return on cmdEnd")
            << "cmdEnd" << int(Qt::Key_Return) << false << false << true;
        QTest::newRow("Escape on cmdPlay")
            << "cmdPlay" << int(Qt::Key_Escape) << false << false << false;
        QTest::newRow("Escape on lstRireki")
            << "lstRireki" << int(Qt::Key_Escape) << false << false << false;
    }
    void enterPressesTheFocusedButtonOrPlay() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, toggles);
        QFETCH(bool, resets);
        QFETCH(bool, ends);
        QVERIFY(rig->open());
        rig->window->addHistoryLineAtTop("line");
        QWidget* target = rig->child<QWidget>(focus);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        QSignalSpy resetClicks(rig->button("cmdReset"), &QPushButton::clicked);

        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        pressKey(target, Qt::Key(key), modifiers);

        verifyRunState(*rig, toggles);
        QCOMPARE(resetClicks.count(), resets ? 1 : 0);
        QCOMPARE(rig->historyLines().isEmpty(), resets);
        QCOMPARE(rig->endCalls, ends ? 1 : 0);
        QVERIFY(rig->window->isVisible());
    }

    void tabVisitsTheControlsInOrder() {
        QVERIFY(rig->open());
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int step = 0; step < 4; ++step) {
            pressKey(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, QStringList({"cmdPlay", "cmdReset", "lstRireki", "cmdEnd", "cmdPlay"}));
    }

    // Enter presses cmdPlay unless another button has the focus, and its ring says so.
    void playButtonIsMarkedDefaultUnlessAnotherButtonHasTheFocus() {
        QVERIFY(rig->open());
        QPushButton* play = rig->button("cmdPlay");
        QVERIFY(play->isDefault());
        rig->history()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(rig->history()->hasFocus());
        QVERIFY(play->isDefault());
        const QImage ringed = play->grab().toImage();

        for (const char* other : {"cmdReset", "cmdEnd"}) {
            rig->button(other)->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(rig->button(other)->hasFocus());
            QVERIFY(!play->isDefault());
            QVERIFY(play->grab().toImage() != ringed);
        }
        play->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(play->hasFocus());
        QVERIFY(play->isDefault());
        QVERIFY(!rig->button("cmdEnd")->isDefault());
    }

    // Even with no line to mark, the focused history list shows that it has the focus.
    void emptyHistoryListShowsTheFocus() {
        QVERIFY(rig->open());
        QAbstractItemView* list = rig->history();
        const QImage unfocused = list->viewport()->grab().toImage();
        pressKey(rig->button("cmdPlay"), Qt::Key_Tab);
        pressKey(rig->button("cmdReset"), Qt::Key_Tab);
        QTRY_VERIFY(list->hasFocus());
        const QImage focused = list->viewport()->grab().toImage();
        int lowest = -1;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (focused.pixel(x, y) != unfocused.pixel(x, y))
                    lowest = y;
        QVERIFY(lowest >= 0);
        QVERIFY(lowest < 2 * list->fontMetrics().height()); // on the first line's place
    }
};

QTEST_MAIN(MainWindowKeysTest)
#include "mainwindow_keys_test.moc"
