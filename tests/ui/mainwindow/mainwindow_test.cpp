#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <chrono>
#include <memory>

#include "fakes/manualtime.h"
#include "fakes/memorystore.h"
#include "fakes/paintcounter.h"
#include "fakes/recordingsound.h"
#include "fakes/scriptedrandom.h"
#include "platform/display/fonts.h"
#include "platform/display/timerslack.h"
#include "ui/analysis/analysiswindow.h"
#include "ui/mainwindow/historyview.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/slumpgraph/slumpgraphwindow.h"
#include "ui/widgets/valuelabel.h"

using namespace quilbo;
using namespace std::chrono_literals;
using quilbo::testing::ManualTime;
using quilbo::testing::ManualTimer;
using quilbo::testing::MemoryStore;
using quilbo::testing::PaintCounter;
using quilbo::testing::RecordingSound;
using quilbo::testing::ScriptedRandom;

namespace {

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

const char* const startCaption = u8"開始";
const char* const pauseCaption = u8"休憩";

// The objectName of a field's label: "lblNor(3)" is "lblNor3".
QString labelName(DisplayField field) {
    return QString::fromStdString(fieldName(field))
        .remove(QLatin1Char('('))
        .remove(QLatin1Char(')'));
}

// One main window over fakes, on time that the test moves on; the test fills the store and the
// script before opening it.
struct Rig {
    ManualTime time;
    SettingsRecord settings;
    MemoryStore store;
    ScriptedRandom random;
    RecordingSound sound;
    std::unique_ptr<MainWindow> window;
    int endCalls = 0;
    int drawsAtEnd = -1;

    void create() {
        window = std::make_unique<MainWindow>(settings, store, random, sound, time);
        window->setProgramEnd([this] {
            ++endCalls;
            drawsAtEnd = random.draws;
        });
    }
    bool open() {
        if (!window)
            create();
        window->show();
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }

    template <typename T> T* child(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    QLabel* label(const QString& name) const { return child<QLabel>(name); }
    QString text(const QString& name) const { return label(name)->text(); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QAction* action(const char* name) const { return child<QAction>(name); }
    ManualTimer* timer1() const {
        ManualTimer* timer = time.timer("Timer1");
        if (!timer)
            qFatal("no timer Timer1");
        return timer;
    }
    int spinInterval() const { return static_cast<int>(timer1()->interval().count()); }
    QAbstractItemView* history() const { return child<QAbstractItemView>("lstRireki"); }
    QStringList historyLines() const {
        QStringList lines;
        const QAbstractItemModel* model = history()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString();
        return lines;
    }
    bool running() const { return timer1()->isActive(); }
    // Moves the time on a millisecond at a time until `done`, for ten seconds at most.
    template <class Done> bool advanceUntil(Done done) {
        for (int ms = 0; ms < 10'000 && !done(); ++ms)
            time.advance(1ms);
        return done();
    }
};

void verifyRunState(const Rig& rig, bool running) {
    QCOMPARE(rig.timer1()->isActive(), running);
    QCOMPARE(rig.action("mnuStart")->isEnabled(), !running);
    QCOMPARE(rig.action("mnuStop")->isEnabled(), running);
    QCOMPARE(rig.button("cmdPlay")->text(), utf8(running ? pauseCaption : startCaption));
}

void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
}

// The columns where the label's text leaves ink: the label drawn with and without it.
std::pair<int, int> inkColumns(QLabel& label) {
    const QString text = label.text();
    const QImage inked = label.grab().toImage();
    label.setText(QString());
    const QImage bare = label.grab().toImage();
    label.setText(text);
    int first = inked.width();
    int last = -1;
    for (int x = 0; x < inked.width(); ++x)
        for (int y = 0; y < inked.height(); ++y)
            if (inked.pixel(x, y) != bare.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// The longest text of every display field in a 24-hour play at 1 ms (86,400,000 spins) with
// options at the ends of their ranges: every count up to the spins, 5000 balls a hit at
// 10 yen a ball, 100 spins an hour, 1000 balls a box, a purchase every 10 spins.
std::vector<std::pair<DisplayField, std::string>> longestTexts() {
    std::vector<std::pair<DisplayField, std::string>> texts = {
        {lblKaiten, " [ 86400000 ]  86399999 / 86400000"},
        {lblTime, u8"863999.9 時間"},
        {lblTousi, u8"-8640000000 円"},
        {lblKankin, u8"4320000000000 円"},
        {lblSyusi, u8"-4320000000000 円"},
        {lblTama, u8"431999999999 個 ( 431999999.9 箱 )"},
        {lblMode, u8"当たり率：1/12.34567  確率変動中"},
    };
    for (DisplayField (*column)(int) : {lblNor, lblKak}) {
        texts.emplace_back(column(hitCountRow), "86400000 ( 100% )");
        texts.emplace_back(column(firstHitCountRow), "86400000 ( 100% )");
        texts.emplace_back(column(oddsRow), "1/86400000");
        texts.emplace_back(column(longestGapRow), "86400000");
        texts.emplace_back(column(longestChainRow), "86400000");
        texts.emplace_back(column(averageChainRow), "43199999.5");
        for (int bucket = 0; bucket < gapBucketCount; ++bucket)
            texts.emplace_back(column(firstGapBucketRow + bucket), "86400000 ( 100% )");
    }
    return texts;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Rig> rig;

    void playUntilDraws(int draws) {
        QVERIFY(rig->advanceUntil([&] { return rig->random.draws >= draws; }));
    }

private slots:
    void init() { rig = std::make_unique<Rig>(); }
    void cleanup() { rig.reset(); }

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

    void playButtonTogglesByItsCaption() {
        QVERIFY(rig->open());
        QTest::mouseClick(rig->button("cmdPlay"), Qt::LeftButton);
        verifyRunState(*rig, true);
        QTest::mouseClick(rig->button("cmdPlay"), Qt::LeftButton);
        verifyRunState(*rig, false);
    }

    void shortcutsOfDisabledEntriesDoNothing_data() {
        QTest::addColumn<bool>("runningBefore");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("runningAfter");
        QTest::newRow("Ctrl+S while paused") << false << int(Qt::Key_S) << true;
        QTest::newRow("Ctrl+S while running") << true << int(Qt::Key_S) << true;
        QTest::newRow("Ctrl+P while running") << true << int(Qt::Key_P) << false;
        QTest::newRow("Ctrl+P while paused") << false << int(Qt::Key_P) << false;
    }
    void shortcutsOfDisabledEntriesDoNothing() {
        QFETCH(bool, runningBefore);
        QFETCH(int, key);
        QFETCH(bool, runningAfter);
        QVERIFY(rig->open());
        if (runningBefore)
            rig->window->startPlay();
        QSignalSpy starts(rig->action("mnuStart"), &QAction::triggered);
        QSignalSpy stops(rig->action("mnuStop"), &QAction::triggered);
        pressKey(rig->window.get(), Qt::Key(key), Qt::ControlModifier);
        verifyRunState(*rig, runningAfter);
        QCOMPARE(starts.count() + stops.count(), runningBefore == runningAfter ? 0 : 1);
    }

    void resetKeepsTheRunState_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("trigger");
        for (const bool running : {false, true}) {
            for (const char* trigger : {"Ctrl+R", "mnuReset", "cmdReset"}) {
                const QString row =
                    QString::fromLatin1(trigger) + (running ? " running" : " paused");
                QTest::newRow(qPrintable(row)) << running << QString::fromLatin1(trigger);
            }
        }
    }
    void resetKeepsTheRunState() {
        QFETCH(bool, running);
        QFETCH(QString, trigger);
        rig->store.set("Opt001", "20");
        QVERIFY(rig->open());
        rig->window->startPlay();
        playUntilDraws(3);
        if (!running)
            rig->window->pausePlay();
        QVERIFY(rig->text("lblKaiten") != utf8("[ 0 ]  0 / 0"));

        if (trigger == "Ctrl+R")
            pressKey(rig->window.get(), Qt::Key_R, Qt::ControlModifier);
        else if (trigger == "mnuReset")
            rig->action("mnuReset")->trigger();
        else
            QTest::mouseClick(rig->button("cmdReset"), Qt::LeftButton);

        QCOMPARE(rig->text("lblKaiten"), utf8("[ 0 ]  0 / 0"));
        QCOMPARE(rig->text("lblTousi"), utf8(u8"0 円"));
        verifyRunState(*rig, running);
        const int drawsAtReset = rig->random.draws;
        if (!running) {
            rig->time.advance(60ms);
            QCOMPARE(rig->random.draws, drawsAtReset);
            return;
        }
        // The play goes on from a cleared record: its first spin buys balls again.
        playUntilDraws(drawsAtReset + 1);
        rig->window->pausePlay();
        const int spins = rig->random.draws - drawsAtReset;
        QCOMPARE(rig->text("lblKaiten"), QStringLiteral(" [ 0 ]  %1 / %1").arg(spins));
        QCOMPARE(rig->text("lblTousi"), utf8(u8"-1000 円"));
    }

    void firstSpinComesAfterOneInterval() {
        rig->store.set("Opt001", "200");
        QVERIFY(rig->open());
        rig->window->startPlay();
        rig->time.advance(150ms);
        QCOMPARE(rig->random.draws, 0);
        rig->time.advance(49ms);
        QCOMPARE(rig->random.draws, 0);
        rig->time.advance(1ms);
        QCOMPARE(rig->random.draws, 1);
        rig->window->pausePlay();
        QCOMPARE(rig->text("lblKaiten"), utf8(" [ 0 ]  1 / 1"));
    }

    // Slower than the frames, nothing waits for one: a spin's texts are there once its tick ran.
    void aSlowSpinShowsItsTextsWhenItsTickHasRun() {
        rig->store.set("Opt001", "50");
        QVERIFY(rig->open());
        const int ticksBefore = rig->timer1()->ticks();
        rig->window->startPlay();
        for (int spin = 1; spin <= 3; ++spin) {
            rig->time.advance(50ms);
            QCOMPARE(rig->timer1()->ticks(), ticksBefore + spin);
            QCOMPARE(rig->random.draws, spin);
            QCOMPARE(rig->text("lblKaiten"), QStringLiteral(" [ 0 ]  %1 / %1").arg(spin));
        }
        rig->window->pausePlay();
    }

    void spinsGoOnBehindAModalDialog_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("About") << "mnuAbout"
                               << "frmAbout";
        QTest::newRow("Options") << "mnuOption"
                                 << "frmOption";
    }
    void spinsGoOnBehindAModalDialog() {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        rig->window->startPlay();

        QString openedName;
        QWidget* openedOwner = nullptr;
        int drawsAtOpen = -1;
        int drawsAtClose = -1;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            openedName = modal->objectName();
            openedOwner = modal->parentWidget();
            drawsAtOpen = rig->random.draws;
            rig->time.advance(200ms);
            drawsAtClose = rig->random.draws;
            modal->close();
        });
        rig->action(qPrintable(command))->trigger();

        QCOMPARE(openedName, dialog);
        QCOMPARE(openedOwner, rig->window.get());
        QVERIFY2(drawsAtClose == drawsAtOpen + 200,
                 qPrintable(QStringLiteral("%1 -> %2").arg(drawsAtOpen).arg(drawsAtClose)));
        verifyRunState(*rig, true);
    }

    void optionsOkResetsThisPlayAndKeepsItRunning() {
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        rig->window->startPlay();
        playUntilDraws(10);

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
        playUntilDraws(drawsAtOk + 1);
        rig->window->pausePlay();
        const int spins = rig->random.draws - drawsAtOk;
        QCOMPARE(rig->text("lblKaiten"), QStringLiteral(" [ 0 ]  %1 / %1").arg(spins));
        QCOMPARE(rig->text("lblMode"), utf8(u8"当たり率：1/250  通常"));
    }

    // At 1 ms every spin writes the window, which passes on only the latest, once a frame.
    void theScreenHearsOfTheSpinsOnceAFrame_data() {
        QTest::addColumn<bool>("minimized");
        QTest::newRow("visible") << false;
        QTest::newRow("minimized") << true;
    }
    void theScreenHearsOfTheSpinsOnceAFrame() {
        QFETCH(bool, minimized);
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        MainWindow& window = *rig->window;
        if (minimized) {
            window.setWindowState(Qt::WindowMinimized);
            QVERIFY(window.isMinimized());
        }
        PaintCounter paints;
        rig->label("lblKaiten")->installEventFilter(&paints);
        QSignalSpy titles(&window, &QWidget::windowTitleChanged);

        constexpr std::chrono::milliseconds played = 400ms;
        window.startPlay();
        rig->time.advance(played);
        window.pausePlay();
        const qint64 elapsed = played.count();

        const int frames = static_cast<int>(elapsed * window.screen()->refreshRate() / 1000) + 2;
        QCOMPARE(rig->random.draws, 400);
        QVERIFY2(rig->random.draws > 2 * frames, qPrintable(QString::number(rig->random.draws)));
        QVERIFY2(paints.paints <= frames, qPrintable(QString::number(paints.paints)));
        // The caption ten times a second at most, and once more for the pause, which shows the
        // last spin at once.
        QVERIFY2(titles.count() <= static_cast<int>(elapsed / 100) + 2,
                 qPrintable(QString::number(titles.count())));
        const QString spinText = QStringLiteral(" [ 0 ]  %1 / %1").arg(rig->random.draws);
        QCOMPARE(rig->text("lblKaiten"), spinText);
        QCOMPARE(window.windowTitle(), minimized ? spinText : QStringLiteral("Quilbo"));
    }

    // Spins faster than the screen's frames may wake the window late and play together.
    void timersMayComeLateOnlyWhileSpinningFasterThanTheFrames() {
#if !defined(__linux__)
        QSKIP("only Linux lets a thread's timers come late");
#endif
        const auto usual = TimerSlack::current();
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        const auto frame = std::chrono::nanoseconds(
            static_cast<std::int64_t>(1e9 / rig->window->screen()->refreshRate()));
        QCOMPARE(TimerSlack::current(), usual);
        rig->window->startPlay();
        QVERIFY(TimerSlack::current() >= frame / 3 && TimerSlack::current() <= frame);
        rig->window->setSpinInterval(200);
        QCOMPARE(TimerSlack::current(), usual);
        rig->window->setSpinInterval(1);
        QVERIFY(TimerSlack::current() > usual);
        rig->window->pausePlay();
        QCOMPARE(TimerSlack::current(), usual);
    }

    void minimizedCaptionShowsTheCounter() {
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        MainWindow& window = *rig->window;

        window.setWindowState(Qt::WindowMinimized);
        QVERIFY(window.isMinimized());
        rig->time.advance(30ms);
        QCOMPARE(window.windowTitle(), QStringLiteral("Quilbo"));

        window.startPlay();
        QCOMPARE(window.windowTitle(), QStringLiteral("Quilbo"));
        QVERIFY(rig->advanceUntil(
            [&] { return window.windowTitle().startsWith(QStringLiteral(" [ 0 ]  ")); }));
        const QString first = window.windowTitle();
        const auto firstShown = rig->time.now();
        QVERIFY(rig->advanceUntil([&] { return window.windowTitle() != first; }));
        // A tenth of a second apart at the least, within the millisecond steps of the test.
        QVERIFY(rig->time.now() - firstShown >= 99ms);
        window.pausePlay();
        QCOMPARE(window.windowTitle(), rig->text("lblKaiten"));

        window.startPlay();
        window.setWindowState(Qt::WindowNoState);
        QCOMPARE(window.windowTitle(), QStringLiteral("Quilbo"));
        const int draws = rig->random.draws;
        playUntilDraws(draws + 10);
        QCOMPARE(window.windowTitle(), QStringLiteral("Quilbo"));
    }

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

    void historyShowsAChainAsABracket() {
        // A kakuhen hit at 250 spins, kakuhen hits in kakuhen mode at 12 and 40, a normal
        // hit ending the chain at 75, then a normal hit in normal mode at 300.
        rig->store.set("Opt001", "1");
        const int normalRange = drawRange(rig->settings.normalOdds);
        const int kakuhenRange = drawRange(rig->settings.kakuhenOdds);
        const std::tuple<int, int, int> hits[] = {
            {250, kakuhenNumber, normalRange},
            {12, kakuhenNumber, kakuhenRange},
            {40, kakuhenNumber, kakuhenRange},
            {75, kakuhenRange - kakuhenNumber, kakuhenRange},
            {300, normalRange - kakuhenNumber, normalRange},
        };
        int spins = 0;
        for (const auto& [gap, number, range] : hits) {
            for (int miss = 1; miss < gap; ++miss)
                rig->random.push(0.5f);
            rig->random.push(ScriptedRandom::valueFor(number, range));
            spins += gap;
        }
        QVERIFY(rig->open());
        rig->window->startPlay();
        playUntilDraws(spins);
        rig->window->pausePlay();

        QCOMPARE(rig->historyLines(), QStringList({
                                          utf8(u8"  \u3000× 通常時 通常当たり - 300"),
                                          utf8(u8"4┌ × 確変時 通常当たり - 75"),
                                          utf8(u8" │ 〇 確変時 確変当たり - 40"),
                                          utf8(u8" │ 〇 確変時 確変当たり - 12"),
                                          utf8(u8" └ 〇 通常時 確変当たり - 250"),
                                      }));
        QCOMPARE(rig->sound.played,
                 std::vector<std::string>(
                     {"kakuhen.wav", "kakuhen.wav", "kakuhen.wav", "normal.wav", "normal.wav"}));
        QCOMPARE(rig->text("lblMode"), utf8(u8"当たり率：1/315.5  通常"));
        QCOMPARE(rig->label("lblMode")->backgroundRole(), QPalette::Base);
    }

    void endButtonEndsBeforeAnotherSpin() {
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        rig->window->startPlay();
        playUntilDraws(5);
        QTest::mouseClick(rig->button("cmdEnd"), Qt::LeftButton);
        QCOMPARE(rig->endCalls, 1);
        QCOMPARE(rig->drawsAtEnd, rig->random.draws);
        rig->time.advance(50ms);
        QCOMPARE(rig->random.draws, rig->drawsAtEnd);
        QVERIFY(rig->window->isVisible());
    }

    void endEntryClosesTheWindowAndSavesNothing() {
        QVERIFY(rig->open());
        rig->window->startPlay();
        rig->action("mnuEnd")->trigger();
        QVERIFY(!rig->window->isVisible());
        QCOMPARE(rig->endCalls, 0);
        QVERIFY(rig->store.writes.empty());
    }

    void displaySurfaceWritesEveryFieldsLabel() {
        QVERIFY(rig->open());
        DisplaySurface& display = *rig->window;
        std::vector<DisplayField> fields = {lblKaiten, lblTime, lblTousi, lblKankin,
                                            lblSyusi,  lblTama, lblMode};
        for (int row = 0; row < statisticsRows; ++row) {
            fields.push_back(lblNor(row));
            fields.push_back(lblKak(row));
        }
        for (const DisplayField field : fields)
            display.setFieldText(field, "#" + std::to_string(fieldIndex(field)) + u8" 円");
        for (const DisplayField field : fields)
            QCOMPARE(rig->text(labelName(field)),
                     QStringLiteral("#%1").arg(fieldIndex(field)) + utf8(u8" 円"));
    }

    // A figure is shown whole, narrower and smaller if need be; never with its first digits
    // silently lost.
    void displayFieldsNeverShowAPartOfTheirText() {
        QVERIFY(rig->open());
        DisplaySurface& display = *rig->window;
        for (const auto& [field, text] : longestTexts()) {
            display.setFieldText(field, text);
            auto* label = qobject_cast<ValueLabel*>(rig->label(labelName(field)));
            QVERIFY(label);
            const QString name = QString::fromStdString(fieldName(field));
            QCOMPARE(label->text(), utf8(text.c_str()));
            const auto [first, last] = inkColumns(*label);
            QVERIFY2(first >= 1, qPrintable(name));
            if (label->alignment() & Qt::AlignHCenter)
                QVERIFY2(last <= label->width() - 2, qPrintable(name));
            const QFont shown = label->shownFont();
            QVERIFY(shown.pointSizeF() >= ValueLabel::smallestPointSize);
            const int stretch =
                shown.stretch() == QFont::AnyStretch ? QFont::Unstretched : shown.stretch();
            QVERIFY(stretch >= ValueLabel::smallestStretch);
            QVERIFY2(label->shownText() == label->text(), qPrintable(label->shownText()));
            qInfo("%s at %.1f pt, %d%%", qPrintable(name), shown.pointSizeF(), stretch);
        }
        QCOMPARE(rig->label("lblTousi")->toolTip(), utf8(u8"初期投資金額"));
    }

    // Past every length a play can reach, the text is cut where it shows, not silently.
    void aTextTooLongEvenSmallEndsInAnEllipsisAndTheToolTipHoldsIt() {
        QVERIFY(rig->open());
        const std::string text = std::string(40, '9') + u8" 円";
        static_cast<DisplaySurface&>(*rig->window).setFieldText(lblKankin, text);
        auto* label = qobject_cast<ValueLabel*>(rig->label("lblKankin"));
        QCOMPARE(label->text(), utf8(text.c_str()));
        QVERIFY(label->shownText().endsWith(QChar(0x2026)));
        QVERIFY(inkColumns(*label).first >= 1);
        QHelpEvent help(QEvent::ToolTip, label->rect().center(),
                        label->mapToGlobal(label->rect().center()));
        QCoreApplication::sendEvent(label, &help);
        QCOMPARE(QToolTip::text(), utf8(u8"出玉の換金額") + '\n' + label->text());
        QToolTip::hideText();
        QCOMPARE(label->toolTip(), utf8(u8"出玉の換金額"));
    }

    // Texts a long play really shows fit whole; short ones keep the window's font.
    void longPlayTextsFitWholeAndShortOnesKeepTheFont() {
        QVERIFY(rig->open());
        DisplaySurface& display = *rig->window;
        const std::pair<DisplayField, const char*> texts[] = {
            {lblKaiten, " [ 400000 ]  4999 / 86400000"},
            {lblTama, u8"3164500 個 ( 1582.2 箱 )"},
            {lblSyusi, u8"-12345678 円"},
            {lblNor(hitCountRow), "123456 ( 45% )"},
        };
        for (const auto& [field, text] : texts) {
            display.setFieldText(field, text);
            auto* label = qobject_cast<ValueLabel*>(rig->label(labelName(field)));
            QCOMPARE(label->shownText(), label->text());
            QVERIFY(inkColumns(*label).first >= 1);
        }
        display.setFieldText(lblSyusi, u8"0 円");
        auto* balance = qobject_cast<ValueLabel*>(rig->label("lblSyusi"));
        QCOMPARE(balance->shownFont(), balance->font());
    }

    // A screen reader tells what each figure is, then the figure; no two fields share a name.
    void valueLabelsReadAsCaptionAndFigure() {
        QVERIFY(rig->open());
        const std::pair<const char*, const char*> named[] = {
            {"lblTime", u8"遊戯時間"},
            {"lblSyusi", u8"収　支"},
            {"lblKaiten", u8"当たり，回転数"},
            {"lblMode", u8"台に設定されている当たり率"},
            {"lblNor0", u8"当たり回数 通常当たり"},
            {"lblKak1", u8"初当たり回数 確変当たり"},
            {"lblNor2", u8"当たり率 通常時"},
            {"lblKak15", u8"900回転以上 確変時"},
        };
        for (const auto& [name, caption] : named) {
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(rig->label(name));
            QCOMPARE(field->role(), QAccessible::StaticText);
            QCOMPARE(field->text(QAccessible::Name),
                     utf8(caption) + ' ' + rig->label(name)->text());
            QCOMPARE(field->text(QAccessible::Value), rig->label(name)->text());
        }
        QCOMPARE(rig->label("Label3")->buddy(), rig->label("lblTime"));
        QCOMPARE(QAccessible::queryAccessibleInterface(rig->label("lblTousi"))
                     ->text(QAccessible::Description),
                 utf8(u8"初期投資金額"));

        QSet<QString> names;
        const QList<ValueLabel*> fields = rig->window->findChildren<ValueLabel*>();
        QCOMPARE(fields.size(), displayFieldCount);
        for (const ValueLabel* field : fields)
            names.insert(field->accessibleName());
        QCOMPARE(names.size(), displayFieldCount);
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

    void colouredFieldsFollowTheColourScheme() {
        QVERIFY(rig->open());
        DisplaySurface& display = *rig->window;
        QLabel* mode = rig->label("lblMode");
        QLabel* balance = rig->label("lblSyusi");
        const auto shownBackground = [mode] {
            return mode->palette().color(mode->backgroundRole());
        };

        display.setFieldBackColor(lblMode, green);
        QCOMPARE(shownBackground(), QColor(0, 255, 0));
        display.setFieldForeColor(lblSyusi, red);
        QCOMPARE(balance->palette().color(balance->foregroundRole()), QColor(255, 0, 0));
        display.setFieldBackColor(lblMode, systemWindowBackground);

        const QPalette original = QApplication::palette();
        QPalette scheme = original;
        scheme.setColor(QPalette::Base, QColor(10, 20, 30));
        scheme.setColor(QPalette::ButtonText, QColor(40, 50, 60));
        scheme.setColor(QPalette::Button, QColor(70, 80, 90));
        QApplication::setPalette(scheme);
        QCoreApplication::processEvents();
        QCOMPARE(shownBackground(), QColor(10, 20, 30));
        QLabel* caption = rig->label("Label3");
        QCOMPARE(caption->palette().color(caption->foregroundRole()), QColor(40, 50, 60));
        QWidget* area = rig->window->centralWidget();
        QCOMPARE(area->palette().color(area->backgroundRole()), QColor(70, 80, 90));
        QCOMPARE(balance->palette().color(balance->foregroundRole()), QColor(255, 0, 0));
        QApplication::setPalette(original);
    }

    void historyTakesLinesAtTheTop() {
        QVERIFY(rig->open());
        DisplaySurface& display = *rig->window;
        display.addHistoryLineAtTop(u8" └ 〇 通常時 確変当たり - 9");
        display.addHistoryLineAtTop("second");
        QCOMPARE(rig->historyLines(),
                 QStringList({"second", utf8(u8" └ 〇 通常時 確変当たり - 9")}));
        display.clearHistory();
        QVERIFY(rig->historyLines().isEmpty());
    }

    void spinIntervalLeavesTheTimerAsItWas() {
        QVERIFY(rig->open());
        DisplaySurface& display = *rig->window;
        display.setSpinInterval(30);
        QCOMPARE(rig->spinInterval(), 30);
        QVERIFY(!rig->running());
        rig->window->startPlay();
        display.setSpinInterval(40);
        QCOMPARE(rig->spinInterval(), 40);
        QVERIFY(rig->running());
    }

    void toolWindowsOpenBesideARunningPlay() {
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        const QList<QAction*> tools = rig->child<QMenu>("mnuTool")->actions();
        QStringList entries;
        for (const QAction* entry : tools)
            entries << entry->objectName() + " " + entry->text();
        QCOMPARE(entries, (QStringList{utf8(u8"mnuOption オプション(&O)..."),
                                       utf8(u8"mnuGraph スランプグラフ(&G)..."),
                                       utf8(u8"mnuSimulation 収支シミュレーション(&M)...")}));

        rig->action("mnuStart")->trigger();
        rig->action("mnuGraph")->trigger();
        rig->action("mnuSimulation")->trigger();
        auto* graph = rig->window->findChild<SlumpGraphWindow*>();
        auto* analysis = rig->window->findChild<AnalysisWindow*>();
        QVERIFY(graph && graph->isVisible() && graph->isWindow());
        QVERIFY(analysis && analysis->isVisible() && analysis->isWindow());
        QVERIFY(!QApplication::activeModalWidget());
        verifyRunState(*rig, true);

        const int draws = rig->random.draws;
        playUntilDraws(draws + 20);
        rig->action("mnuGraph")->trigger();
        QCOMPARE(rig->window->findChildren<SlumpGraphWindow*>().size(), 1);
        rig->action("mnuStop")->trigger();
        verifyRunState(*rig, false);
    }

    void optionsOkMarksTheAnalysisOfAnotherMachineOld() {
        QVERIFY(rig->open());
        rig->action("mnuSimulation")->trigger();
        auto* analysis = rig->window->findChild<AnalysisWindow*>();
        QVERIFY(analysis);
        analysis->findChild<QLineEdit*>("txtHours")->setText("1");
        analysis->findChild<QLineEdit*>("txtPlays")->setText("50");
        QSignalSpy finished(analysis, &AnalysisWindow::runFinished);
        analysis->startRun();
        QVERIFY(finished.wait(30'000));
        QVERIFY(!analysis->showsOldResults());

        QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            dialog->findChild<QLineEdit*>("txtopt101")->setText("250");
            dialog->findChild<QPushButton*>("cmdOK")->click();
        });
        rig->action("mnuOption")->trigger();
        QCOMPARE(rig->settings.normalOdds, 250.0f);
        QVERIFY(analysis->showsOldResults());
    }

    void escAndCtrlWCloseTheToolWindows() {
        QVERIFY(rig->open());
        for (const QKeySequence& key :
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            rig->action("mnuGraph")->trigger();
            auto* graph = rig->window->findChild<SlumpGraphWindow*>();
            QVERIFY(QTest::qWaitForWindowActive(graph));
            // The graph has no control of its own: the window takes the keys.
            QTRY_COMPARE(QApplication::focusWidget(), graph);
            QTest::keySequence(graph, key);
            QTRY_VERIFY(!graph->isVisible());

            rig->action("mnuSimulation")->trigger();
            auto* analysis = rig->window->findChild<AnalysisWindow*>();
            QVERIFY(QTest::qWaitForWindowActive(analysis));
            QTest::keySequence(QApplication::focusWidget(), key);
            QTRY_VERIFY(!analysis->isVisible());
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
