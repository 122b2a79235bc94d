// The window as the engine's display: the fields' texts legible however long, their colours,
// what a screen reader hears, and the hit history.

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QSet>
#include <QToolTip>
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "mainwindowrig.h"
#include "ui/widgets/valuelabel.h"

using namespace quilbo;
using namespace quilbo::testing;

namespace {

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

enum class Shown { inTheWindowsFont, smaller, cut };

// The tool tip the label shows when the pointer rests on it.
QString toolTipShown(QLabel& label) {
    QHelpEvent help(QEvent::ToolTip, label.rect().center(),
                    label.mapToGlobal(label.rect().center()));
    QCoreApplication::sendEvent(&label, &help);
    QString shown = QToolTip::isVisible() ? QToolTip::text() : label.toolTip();
    QToolTip::hideText();
    return shown;
}

// The label draws its text no smaller than legible, whole or ending in "…" where it is cut,
// and within its width.
void checkShownLegibly(ValueLabel& label) {
    const QString name = label.objectName();
    const QFont shown = label.shownFont();
    QVERIFY2(QFontInfo(shown).pixelSize() >= ValueLabel::smallestPixelSize, qPrintable(name));
    const int stretch = shown.stretch() == QFont::AnyStretch ? QFont::Unstretched : shown.stretch();
    QVERIFY2(stretch >= ValueLabel::smallestStretch, qPrintable(name));
    const QString text = label.shownText();
    if (text != label.text()) {
        QVERIFY2(text.endsWith(QChar(0x2026)), qPrintable(name));
        QVERIFY2(label.text().startsWith(text.chopped(1)), qPrintable(name));
    }
    QVERIFY2(QFontMetrics(shown).horizontalAdvance(text) < label.contentsRect().width(),
             qPrintable(name));
    const auto [first, last] = inkColumns(label);
    QVERIFY2(first >= 1, qPrintable(name));
    if (label.alignment() & Qt::AlignHCenter)
        QVERIFY2(last <= label.width() - 2, qPrintable(name));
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

Q_DECLARE_METATYPE(quilbo::DisplayField)
Q_DECLARE_METATYPE(Shown)

class MainWindowDisplayTest : public MainWindowSuite {
    Q_OBJECT

private slots:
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
        rig->playUntilDraws(spins);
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

    // A figure too wide for its label is drawn narrower and smaller, down to a legible size;
    // past it, the label shows where it is cut and its tool tip holds the whole figure.
    void longFiguresShrinkToALegibleSizeThenEndInAnEllipsis_data() {
        QTest::addColumn<DisplayField>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Shown>("shown");
        const auto row = [](const char* name, DisplayField field, const char* text, Shown shown) {
            QTest::newRow(name) << field << utf8(text) << shown;
        };
        row("a short balance", lblSyusi, u8"0 円", Shown::inTheWindowsFont);
        row("balls of a long play", lblTama, u8"44330240 個 ( 44330.2 箱 )", Shown::smaller);
        row("spins of a long play", lblKaiten, "[ 3563 ] 295 / 1075100", Shown::smaller);
        row("a long balance", lblSyusi, u8"-12345678 円", Shown::smaller);
        row("hits of a long play", lblNor(hitCountRow), "123456 ( 45% )", Shown::smaller);
        row("the most spins", lblKaiten, " [ 86400000 ]  86399999 / 86400000", Shown::cut);
        row("the most balls", lblTama, u8"431999999999 個 ( 431999999.9 箱 )", Shown::cut);
        row("more digits than any play", lblKankin, "9999999999999999999999999999999999999999 円",
            Shown::cut);
    }
    void longFiguresShrinkToALegibleSizeThenEndInAnEllipsis() {
        QFETCH(DisplayField, field);
        QFETCH(QString, text);
        QFETCH(Shown, shown);
        QVERIFY(rig->open());
        static_cast<DisplaySurface&>(*rig->window).setFieldText(field, text.toStdString());
        auto* label = qobject_cast<ValueLabel*>(rig->label(labelName(field)));
        QCOMPARE(label->text(), text);
        checkShownLegibly(*label);
        const QString tip = label->toolTip();
        QCOMPARE(toolTipShown(*label), shown == Shown::cut ? tip + '\n' + text : tip);
        QCOMPARE(label->toolTip(), tip);
        switch (shown) {
        case Shown::inTheWindowsFont:
            QCOMPARE(label->shownFont(), label->font());
            QCOMPARE(label->shownText(), text);
            break;
        case Shown::smaller:
            QVERIFY(label->shownFont() != label->font());
            QCOMPARE(label->shownText(), text);
            break;
        case Shown::cut:
            QCOMPARE(QFontInfo(label->shownFont()).pixelSize(), ValueLabel::smallestPixelSize);
            QCOMPARE(label->shownFont().stretch(), int(ValueLabel::smallestStretch));
            break;
        }
    }

    // The longest texts of every field keep to the same rules.
    void noFieldShowsAPartOfItsTextUnmarked() {
        QVERIFY(rig->open());
        DisplaySurface& display = *rig->window;
        for (const auto& [field, text] : longestTexts()) {
            display.setFieldText(field, text);
            auto* label = qobject_cast<ValueLabel*>(rig->label(labelName(field)));
            QVERIFY(label);
            QCOMPARE(label->text(), utf8(text.c_str()));
            checkShownLegibly(*label);
        }
        QCOMPARE(rig->label("lblTousi")->toolTip(), utf8(u8"初期投資金額"));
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
};

QTEST_MAIN(MainWindowDisplayTest)
#include "mainwindow_display_test.moc"
