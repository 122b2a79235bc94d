// The form: its fixed size and frame, where every control sits, the captions, tool tips,
// fonts and menus.

#include <QMenu>
#include <tuple>

#include "mainwindowrig.h"
#include "platform/display/fonts.h"
#include "ui/mainwindow/historyview.h"

using namespace quilbo;
using namespace quilbo::testing;

class MainWindowLayoutTest : public MainWindowSuite {
    Q_OBJECT

private slots:
    void hasAFixedClientAreaAndNoMaximizeButton() {
        QVERIFY(rig->open());
        QCOMPARE(rig->window->centralWidget()->size(), QSize(546, 373));
        QCOMPARE(rig->window->minimumSize(), rig->window->maximumSize());
        const Qt::WindowFlags flags = rig->window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!rig->window->windowIcon().isNull());
    }

    void placesEveryControl_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("lblTime") << "lblTime" << QRect(149, 8, 76, 12);
        QTest::newRow("lblSyusi") << "lblSyusi" << QRect(149, 56, 76, 12);
        QTest::newRow("lblKaiten") << "lblKaiten" << QRect(112, 80, 113, 12);
        QTest::newRow("lblTama") << "lblTama" << QRect(112, 96, 113, 12);
        QTest::newRow("lblMode") << "lblMode" << QRect(8, 120, 233, 14);
        QTest::newRow("lblNor0") << "lblNor0" << QRect(352, 32, 76, 12);
        QTest::newRow("lblKak15") << "lblKak15" << QRect(448, 320, 76, 12);
        QTest::newRow("lstRireki") << "lstRireki" << QRect(8, 141, 233, 196);
        QTest::newRow("cmdEnd") << "cmdEnd" << QRect(8, 344, 97, 23);
        QTest::newRow("cmdReset") << "cmdReset" << QRect(144, 344, 97, 23);
        QTest::newRow("cmdPlay") << "cmdPlay" << QRect(440, 344, 97, 23);
        QTest::newRow("Shape3") << "Shape3" << QRect(8, 0, 233, 113);
        QTest::newRow("Shape1") << "Shape1" << QRect(248, 0, 289, 65);
        QTest::newRow("Shape2") << "Shape2" << QRect(248, 72, 289, 265);
        QTest::newRow("Line9") << "Line9" << QRect(8, 72, 232, 1);
        QTest::newRow("Line8") << "Line8" << QRect(104, 0, 1, 112);
        QTest::newRow("Line2") << "Line2" << QRect(248, 168, 288, 1);
        QTest::newRow("Line7") << "Line7" << QRect(440, 72, 1, 264);
    }
    void placesEveryControl() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QVERIFY(rig->open());
        QCOMPARE(rig->child<QWidget>(name)->geometry(), geometry);
    }

    void captionsStayOnTopOfThePanels() {
        QVERIFY(rig->open());
        QWidget* area = rig->window->centralWidget();
        const QPoint captionCentre = rig->label("Label27")->geometry().center();
        QCOMPARE(area->childAt(captionCentre), rig->label("Label27"));
        QCOMPARE(area->childAt(rig->label("lblKak15")->geometry().center()),
                 rig->label("lblKak15"));
    }

    void showsTheTextsAndToolTips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("Label3") << "Label3" << utf8(u8"遊戯時間") << QString();
        QTest::newRow("Label6") << "Label6" << utf8(u8"収\u3000支") << QString();
        QTest::newRow("Label4") << "Label4" << utf8(u8"当たり\uFF0C回転数") << QString();
        QTest::newRow("Label5") << "Label5" << utf8(u8"出\u3000玉") << QString();
        QTest::newRow("Label9") << "Label9" << utf8(u8"通常当たり") << QString();
        QTest::newRow("Label18") << "Label18" << utf8(u8"確変時") << QString();
        QTest::newRow("Label16") << "Label16" << utf8(u8"99回転以下") << QString();
        QTest::newRow("Label19") << "Label19" << utf8(u8"100回転\uFF5E") << QString();
        QTest::newRow("Label27") << "Label27" << utf8(u8"900回転以上") << QString();
        QTest::newRow("lblKaiten tip")
            << "lblKaiten" << utf8("[ 0 ]  0 / 0")
            << utf8(u8"[総当たり回数] 前回当たりからの回転数\uFF0Fトータル回転数");
        QTest::newRow("lblTama tip")
            << "lblTama" << utf8(u8"0 個 ( 0 箱 )") << utf8(u8"出玉数\uFF08ドル箱数\uFF09");
        QTest::newRow("lblTousi tip") << "lblTousi" << utf8(u8"0 円") << utf8(u8"初期投資金額");
        QTest::newRow("lblMode tip") << "lblMode" << utf8(u8"当たり率\uFF1A1/315.5  通常")
                                     << utf8(u8"台に設定されている当たり率");
        QTest::newRow("lblNor3 tip") << "lblNor3" << QString() << utf8(u8"通常時最大回転数");
        QTest::newRow("lblKak1 tip") << "lblKak1" << QString() << utf8(u8"通常時の確変当たり回数");
        QTest::newRow("lblNor4 no tip") << "lblNor4" << QString() << QString();
    }
    void showsTheTextsAndToolTips() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QVERIFY(rig->open());
        QCOMPARE(rig->text(name), text);
        QCOMPARE(rig->label(name)->toolTip(), toolTip);
    }

    void historyListIsAFixedPitchSingleSelectionList() {
        QVERIFY(rig->open());
        QAbstractItemView* list = rig->history();
        QCOMPARE(list->toolTip(), utf8(u8"当たり履歴"));
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(qobject_cast<HistoryView*>(list)); // every row at the first row's height
        QCOMPARE(list->font().families(), fixedPitchFont().families());
        QCOMPARE(rig->button("cmdPlay")->font().families(), proportionalFont().families());
        QCOMPARE(rig->button("cmdReset")->font().families(), proportionalFont().families());
        QCOMPARE(rig->window->font().families(), uiFont().families());
    }

    void menusHoldTheirEntries() {
        QVERIFY(rig->open());
        const std::tuple<const char*, const char*, const char*> entries[] = {
            {"mnuStart", u8"開始(&S)", "Ctrl+S"},     {"mnuStop", u8"休憩(&P)", "Ctrl+P"},
            {"mnuReset", u8"リセット(&R)", "Ctrl+R"}, {"mnuEnd", u8"終了(&X)", ""},
            {"mnuOption", u8"オプション(&O)...", ""}, {"mnuAbout", u8"バージョン情報(&A)...", ""},
        };
        for (const auto& [name, text, shortcut] : entries) {
            QCOMPARE(rig->action(name)->text(), utf8(text));
            QCOMPARE(rig->action(name)->shortcut(), QKeySequence(QString::fromLatin1(shortcut)));
        }
        QCOMPARE(rig->child<QMenu>("mnuRun")->title(), utf8(u8"実行(&R)"));
        QCOMPARE(rig->child<QMenu>("mnuTool")->title(), utf8(u8"ツール(&T)"));
        QCOMPARE(rig->child<QMenu>("mnuHelp")->title(), utf8(u8"ヘルプ(&H)"));
        QStringList runEntries;
        for (const QAction* action : rig->child<QMenu>("mnuRun")->actions())
            runEntries << action->objectName() + (action->isSeparator() ? "-" : "");
        QCOMPARE(runEntries,
                 QStringList({"mnuStart", "mnuStop", "sep1-", "mnuReset", "sep2-", "mnuEnd"}));
    }
};

QTEST_MAIN(MainWindowLayoutTest)
#include "mainwindow_layout_test.moc"
