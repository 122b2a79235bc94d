// The options the window opens with from the store, and what it stores when they change.

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>

#include "fakes/messageboxanswerer.h"
#include "fakes/unreadablestores.h"
#include "mainwindowrig.h"
#include "platform/store/qtsettingsstore.h"

using namespace quilbo;
using namespace quilbo::testing;
using namespace std::chrono_literals;

class MainWindowStoreTest : public MainWindowSuite {
    Q_OBJECT

private slots:
    void opensPausedOnAFreshPlay() {
        rig->store.set("Opt001", "50");
        rig->store.set("Opt101", "300");
        rig->create();
        QCOMPARE(rig->window->windowTitle(), QString());
        QVERIFY(rig->open());

        QCOMPARE(rig->window->objectName(), QStringLiteral("frmMain"));
        QCOMPARE(rig->window->windowTitle(), QStringLiteral("Quilbo"));
        verifyRunState(*rig, false);
        QCOMPARE(rig->spinInterval(), 50);
        QCOMPARE(QApplication::focusWidget(), rig->button("cmdPlay"));
        QVERIFY(rig->historyLines().isEmpty());

        const std::pair<const char*, const char*> texts[] = {
            {"lblKaiten", "[ 0 ]  0 / 0"},
            {"lblTime", u8"0 時間"},
            {"lblTousi", u8"0 円"},
            {"lblKankin", u8"0 円"},
            {"lblSyusi", u8"0 円"},
            {"lblTama", u8"0 個 ( 0 箱 )"},
            {"lblMode", u8"当たり率：1/300  通常"},
        };
        for (const auto& [name, text] : texts)
            QCOMPARE(rig->text(name), utf8(text));
        for (int row = 0; row < statisticsRows; ++row) {
            QCOMPARE(rig->text(labelName(lblNor(row))), QString());
            QCOMPARE(rig->text(labelName(lblKak(row))), QString());
        }
        QLabel* balance = rig->label("lblSyusi");
        QCOMPARE(balance->palette().color(balance->foregroundRole()), QColor(0, 0, 192));
        QCOMPARE(rig->label("lblMode")->backgroundRole(), QPalette::Base);
        QVERIFY(rig->store.writes.empty());
    }

    // The money options outside their ranges would overflow a long play; the rest stay.
    void startsAStoredSetThatCannotRunLongWithItsOutOfRangeMoneyOptionsAtTheirDefaults() {
        const std::pair<const char*, const char*> stored[] = {
            {"Opt001", "1"},     {"Opt101", "3.5"},    {"Opt102", "3.5"},
            {"Opt105", "32767"}, {"Opt107", "-32768"}, {"Opt202", "-1e9"},
        };
        for (const auto& [key, text] : stored)
            rig->store.set(key, text);
        rig->create();
        QCOMPARE(rig->settings.spinInterval, 1);
        QCOMPARE(rig->settings.normalOdds, 3.5f);
        QCOMPARE(rig->settings.kakuhenOdds, 3.5f);
        QCOMPARE(rig->settings.payoutBalls, 2100);
        QCOMPARE(rig->settings.kakuhenBallsPerSpin, 3);
        QCOMPARE(rig->settings.sellPrice, 2.3f);
        QVERIFY(rig->store.writes.empty());
    }

    void optionsOkResetsThisPlayAndKeepsItRunning() {
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        rig->window->startPlay();
        rig->playUntilDraws(10);

        int drawsAtOk = -1;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            dialog->findChild<QLineEdit*>("txtopt101")->setText("250");
            rig->time.advance(50ms);
            drawsAtOk = rig->random.draws;
            dialog->findChild<QPushButton*>("cmdOK")->click();
        });
        rig->action("mnuOption")->trigger();

        QVERIFY(drawsAtOk >= 10);
        QCOMPARE(rig->settings.normalOdds, 250.0f);
        QCOMPARE(rig->store.get("Opt101"), std::string("250"));
        verifyRunState(*rig, true);
        QCOMPARE(rig->spinInterval(), 1);
        rig->playUntilDraws(drawsAtOk + 1);
        rig->window->pausePlay();
        const int spins = rig->random.draws - drawsAtOk;
        QCOMPARE(rig->text("lblKaiten"), QStringLiteral(" [ 0 ]  %1 / %1").arg(spins));
        QCOMPARE(rig->text("lblMode"), utf8(u8"当たり率：1/250  通常"));
    }

    void tellsOnceOfAStoreThatCannotBeReadAndLeavesItAsItWas_data() {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind < static_cast<int>(std::size(unreadableStores)); ++kind)
            QTest::newRow(unreadableStores[kind].name) << kind;
    }
    void tellsOnceOfAStoreThatCannotBeReadAndLeavesItAsItWas() {
        QFETCH(int, kind);
        const UnreadableStore& unreadable = unreadableStores[kind];
        if (unreadable.needsUnprivilegedUser && runsAsSuperuser())
            QSKIP("the superuser reads through file permissions");
        const QTemporaryDir folder;
        const QString file = folder.filePath("Quilbo.conf");
        QVERIFY(unreadable.make(file.toStdString()));
        const std::vector<std::string> before = snapshotOf(folder.path().toStdString());

        QtSettingsStore store(file);
        MessageBoxAnswerer answerer;
        rig->create(store);
        QVERIFY(rig->open());
        QCoreApplication::processEvents();
        rig->window->hide();
        QVERIFY(rig->open());
        QCoreApplication::processEvents();

        QCOMPARE(answerer.seen.size(), std::size_t{1});
        QCOMPARE(answerer.seen[0].title, QStringLiteral("Quilbo"));
        QCOMPARE(answerer.seen[0].icon, QMessageBox::Warning);
        QCOMPARE(answerer.seen[0].text,
                 utf8(u8"設定ファイルを読めなかったため、初期値を使います。\n") + file +
                     utf8(u8"\nこのファイルは、オプションの「OK」で保存するまで書き換えません。"));
        QCOMPARE(rig->settings.spinInterval, 200);
        QCOMPARE(rig->settings.normalOdds, 315.5f);
        rig->window.reset();
        QCOMPARE(snapshotOf(folder.path().toStdString()), before);
    }
};

QTEST_MAIN(MainWindowStoreTest)
#include "mainwindow_store_test.moc"
