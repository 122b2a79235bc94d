// A machine of states played live in the main window: its states and what is left of them in
// the mode indicator, the totals, the statistics by odds and the brackets of its chains.

#include <QFile>
#include <QTemporaryDir>

#include "mainwindowrig.h"

using namespace quilbo;
using namespace quilbo::testing;

namespace {

// Normal play at 1/100 with a 遊タイム after 4 spins at those odds; a hit leads to an ST of 3
// spins at 1/10, which runs out into a 時短 of 2 spins at normal odds.
constexpr const char* smallMachine = R"({
  "schema": "quilbo-machine/2", "name": "小さな台", "englishName": "Small machine",
  "spinsPerHour": {"normal": 200, "support": 600},
  "states": [
    {"name": "通常", "englishName": "normal", "odds": 100, "support": false,
     "hits": [{"share": 1, "balls": 300, "next": "ST"}]},
    {"name": "ST", "englishName": "ST", "odds": 10, "support": true, "ballsPerSpin": 0,
     "end": {"afterSpins": 3, "endsIn": "時短"},
     "hits": [{"share": 1, "balls": 1000, "next": "ST"}]},
    {"name": "時短", "englishName": "jitan", "odds": 100, "support": true, "ballsPerSpin": 0,
     "end": {"afterSpins": 2, "endsIn": "通常"},
     "hits": [{"share": 1, "balls": 300, "next": "ST"}]},
    {"name": "遊タイム", "englishName": "yu-time", "odds": 100, "support": true,
     "ballsPerSpin": 0, "end": {"afterSpins": 2, "endsIn": "通常"},
     "hits": [{"share": 1, "balls": 300, "next": "ST"}]}
  ],
  "yuTime": {"after": 4, "state": "遊タイム"},
  "shop": {"buyPrice": 4, "sellPrice": 4, "spinsPer1000Yen": 25, "ownBallShare": 0}
})";

constexpr float miss = 0.5f;
constexpr float normalHit = 0.005f; // below 1/100
constexpr float stHit = 0.05f;      // below 1/10

struct Spin {
    float draw;
    const char* mode;
    const char* newLine; // at the top of the history, or nullptr for none
    bool green;
};

QString pathOf(const QTemporaryDir& folder) {
    QString path = folder.filePath(QStringLiteral("small.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(smallMachine) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class MainWindowStatePlayTest : public MainWindowSuite {
    Q_OBJECT

private:
    void playOneSpin() {
        const int draws = rig->random.draws;
        rig->playUntilDraws(draws + 1);
    }
    bool modeIsGreen() const {
        const QLabel* mode = rig->label("lblMode");
        return mode->palette().color(mode->backgroundRole()) == QColor(0, 255, 0);
    }

private slots:
    void showsTheStatesAndWhatIsLeftOfThemThroughAWholeChain() {
        const QTemporaryDir folder;
        const QString path = pathOf(folder);
        QVERIFY(rig->open());
        rig->window->chooseMachine({MachineChoice::Kind::file, path.toStdString()});
        QCOMPARE(rig->text("lblMode"), utf8(u8"遊タイムまで 4回"));
        QCOMPARE(rig->text("lblKaiten"), QStringLiteral("[ 0 ]  0 / 0"));
        QVERIFY(!modeIsGreen());

        const Spin spins[] = {
            {miss, u8"遊タイムまで 3回", nullptr, false},
            {normalHit, u8"ST 残り 3回", u8" └ 〇 通常時 ST当たり - 2", true},
            {miss, u8"ST 残り 2回", nullptr, true},
            {stHit, u8"ST 残り 3回", u8" │ 〇 ST時 ST当たり - 2", true},
            {miss, u8"ST 残り 2回", nullptr, true},
            {miss, u8"ST 残り 1回", nullptr, true},
            {miss, u8"時短 残り 2回", nullptr, true},
            {miss, u8"時短 残り 1回", nullptr, true},
            // The ST's spins count nothing towards the 遊タイム, the 時短's at normal odds do.
            {miss, u8"遊タイムまで 2回", u8"2┌ × 時短終了 - 5", false},
            {miss, u8"遊タイムまで 1回", nullptr, false},
            {miss, u8"遊タイム 残り 2回", nullptr, true},
            {miss, u8"遊タイム 残り 1回", nullptr, true},
            {miss, u8"通常", nullptr, false}, // once a hit: no 遊タイム again until the next
            {normalHit, u8"ST 残り 3回", u8" └ 〇 通常時 ST当たり - 10", true},
        };
        QStringList lines;
        rig->action("mnuStart")->trigger();
        for (const Spin& spin : spins) {
            rig->random.push(spin.draw);
            playOneSpin();
            if (spin.newLine)
                lines.prepend(utf8(spin.newLine));
            const QString at = QStringLiteral("spin %1").arg(rig->random.draws);
            QVERIFY2(rig->text("lblMode") == utf8(spin.mode),
                     qPrintable(at + ": " + rig->text("lblMode")));
            QVERIFY2(rig->historyLines() == lines, qPrintable(at));
            QVERIFY2(modeIsGreen() == spin.green, qPrintable(at));
        }
        rig->action("mnuStop")->trigger();

        QCOMPARE(rig->text("lblKaiten"), QStringLiteral(" [ 2 ]  10 / 14"));
        // Every hit led to the ST, at higher odds. The spins at normal odds (9, with 2 hits)
        // and those of the ST (2 by its hit) count apart.
        const std::pair<DisplayField, const char*> cells[] = {
            {lblNor(hitCountRow), "0 ( 0% )"},
            {lblKak(hitCountRow), "3 ( 100% )"},
            {lblNor(firstHitCountRow), "0 ( 0% )"},
            {lblKak(firstHitCountRow), "2 ( 100% )"},
            {lblNor(oddsRow), "1/4"},
            {lblKak(oddsRow), "1/2"},
            {lblNor(longestGapRow), "10"},
            {lblKak(longestGapRow), "2"},
            {lblNor(longestChainRow), ""},
            {lblKak(longestChainRow), "2"},
            {lblKak(averageChainRow), "2"},
            {lblNor(firstGapBucketRow), "2 ( 100% )"},
            {lblKak(firstGapBucketRow), "1 ( 100% )"},
            {lblKak(firstGapBucketRow + 1), "0 ( 0% )"},
        };
        for (const auto& [field, text] : cells)
            QVERIFY2(rig->text(labelName(field)) == utf8(text),
                     qPrintable(labelName(field) + ": " + rig->text(labelName(field))));
    }

    void countsBallsAndMoneyAtTheMachinesShopAndPaysAfterTheSpinIsShown() {
        const QTemporaryDir folder;
        QVERIFY(rig->open());
        rig->window->chooseMachine({MachineChoice::Kind::file, pathOf(folder).toStdString()});
        rig->random.push(miss);
        rig->random.push(normalHit);
        rig->random.push(miss);
        rig->action("mnuStart")->trigger();
        struct Totals {
            const char *balls, *investment, *exchange, *balance, *hours;
            QColor balanceColour;
        };
        // 1000 yen buys 250 balls; a spin without the support takes 250 / 25 of them.
        const Totals after[] = {
            {u8"240 個 ( 0.1 箱 )", u8"-1000 円", u8"960 円", u8"-40 円", u8"0 時間", Qt::red},
            {u8"230 個 ( 0.1 箱 )", u8"-1000 円", u8"920 円", u8"-80 円", u8"0 時間", Qt::red},
            {u8"530 個 ( 0.3 箱 )", u8"-1000 円", u8"2120 円", u8"1120 円", u8"0 時間",
             QColor(0, 0, 192)},
        };
        for (const Totals& totals : after) {
            playOneSpin();
            QCOMPARE(rig->text("lblTama"), utf8(totals.balls));
            QCOMPARE(rig->text("lblTousi"), utf8(totals.investment));
            QCOMPARE(rig->text("lblKankin"), utf8(totals.exchange));
            QCOMPARE(rig->text("lblSyusi"), utf8(totals.balance));
            QCOMPARE(rig->text("lblTime"), utf8(totals.hours));
            const QLabel* balance = rig->label("lblSyusi");
            QCOMPARE(balance->palette().color(balance->foregroundRole()), totals.balanceColour);
        }
        // 18 seconds a spin without the support, 6 with it: 40 more ST spins make 0.1 hours.
        for (int spin = 0; spin < 40; ++spin) {
            rig->random.push(stHit);
            playOneSpin();
        }
        QCOMPARE(rig->text("lblTime"), utf8(u8"0.1 時間"));
    }

    void theStandardMachineBringsBackTheOptionsPlay() {
        const QTemporaryDir folder;
        QVERIFY(rig->open());
        rig->window->chooseMachine({MachineChoice::Kind::file, pathOf(folder).toStdString()});
        rig->action("mnuStart")->trigger();
        rig->random.push(normalHit);
        playOneSpin();
        QCOMPARE(rig->historyLines().size(), 1);

        rig->action("mnuStandardMachine")->trigger();
        QVERIFY(rig->running());
        QCOMPARE(rig->text("lblMode"), utf8(u8"当たり率：1/315.5  通常"));
        QCOMPARE(rig->text("lblKaiten"), QStringLiteral("[ 0 ]  0 / 0"));
        QVERIFY(rig->historyLines().isEmpty());
        QVERIFY(!modeIsGreen());
        // The options' draw: 7 of 631 is a kakuhen hit.
        rig->random.push(ScriptedRandom::valueFor(7, 631));
        playOneSpin();
        QCOMPARE(rig->text("lblKaiten"), QStringLiteral(" [ 0 ]  1 / 1"));
        QCOMPARE(rig->text("lblTama"), utf8(u8"250 個 ( 0.1 箱 )"));
        QCOMPARE(rig->text("lblMode"), utf8(u8"当たり率：1/67.1  確率変動中"));
        QCOMPARE(rig->historyLines(), QStringList{utf8(u8" └ 〇 通常時 確変当たり - 1")});
    }

    void aMachineKeptFromBeforeIsPlayedFromTheStart() {
        const QTemporaryDir folder;
        QVERIFY(rig->open());
        rig->window->chooseMachine({MachineChoice::Kind::file, pathOf(folder).toStdString()});
        rig->window.reset();
        QVERIFY(rig->open());
        QCOMPARE(rig->text("lblMode"), utf8(u8"遊タイムまで 4回"));
        rig->action("mnuStart")->trigger();
        rig->random.push(miss);
        playOneSpin();
        QCOMPARE(rig->text("lblMode"), utf8(u8"遊タイムまで 3回"));
    }
};

QTEST_MAIN(MainWindowStatePlayTest)
#include "mainwindow_stateplay_test.moc"
