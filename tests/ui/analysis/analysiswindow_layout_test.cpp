// The window as it opens: its first fields, its smallest size, the keys that move through it
// and the names each control gives a screen reader.

#include <QAccessible>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>

#include "analysiswindowrig.h"
#include "ui/analysis/analysischart.h"

using namespace quilbo;
using namespace quilbo::testing;

namespace {

QString accessibleName(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

class AnalysisWindowLayoutTest : public QObject, AnalysisWindowRig {
    Q_OBJECT

private slots:
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void startsWithEightHoursAndTenThousandPlays();
    void atItsSmallestSizeEverythingFits();
    void tabLeavesTheTableAndEnterStartsTheRun();
    void everyControlHasANameOfItsOwn();
    void aWiderWindowWidensTheTablesColumns();

private:
    void checkLegendFits(AnalysisChart& chart);
};

void AnalysisWindowLayoutTest::startsWithEightHoursAndTenThousandPlays() {
    QCOMPARE(window_->objectName(), QStringLiteral("frmSimulation"));
    QCOMPARE(window_->windowTitle(), text(u8"収支シミュレーション"));
    QVERIFY(window_->windowFlags().testFlag(Qt::Window));
    QCOMPARE(field("txtHours")->text(), QStringLiteral("8"));
    QCOMPARE(field("txtPlays")->text(), QStringLiteral("10000"));
    QVERIFY(control("cmdStart")->isEnabled());
    for (const char* idle : {"cmdCancel", "cmdCopy", "cmdSaveHistogram", "cmdSaveSpread"})
        QVERIFY2(!control(idle)->isEnabled(), idle);
    QVERIFY(!window_->report());
}

void AnalysisWindowLayoutTest::atItsSmallestSizeEverythingFits() {
    const auto shrink = [this] {
        window_->resize(1, 1);
        QTRY_COMPARE(window_->size(), window_->minimumSize());
    };
    shrink();
    auto* progress = control<QProgressBar>("prgProgress");
    const QString longest = QStringLiteral("1,000,000 / 1,000,000 ") + text(u8"遊戯");
    QVERIFY(progress->width() > progress->fontMetrics().horizontalAdvance(longest));
    for (const char* name : {"lblHours", "lblPlays", "cmdStart", "cmdCancel", "cmdCopy",
                             "cmdSaveCsv", "cmdSaveHistogram", "cmdSaveSpread"})
        QVERIFY2(control(name)->width() >= control(name)->sizeHint().width(), name);

    fill("2.5", "300");
    runToTheEnd();
    shrink();
    auto* table = control<QTableWidget>("tblResults");
    QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    for (const char* name : {"lblStatus", "lblBorder"})
        QVERIFY2(control(name)->width() >= control(name)->sizeHint().width(), name);
    for (const char* name : {"picHistogram", "picSpread"}) {
        QVERIFY2(control(name)->width() >= control(name)->minimumWidth() &&
                     control(name)->height() >= control(name)->minimumHeight(),
                 name);
        checkLegendFits(*control<AnalysisChart>(name));
    }
}

// Every text of the legend stands whole in the room the chart gives it, clear of the others.
void AnalysisWindowLayoutTest::checkLegendFits(AnalysisChart& chart) {
    chart.grab();
    const QRectF room = chart.legendRoom();
    const std::vector<AnalysisChart::LegendText>& texts = chart.legendTexts();
    QCOMPARE(texts.size(), std::size_t{3});
    const QFontMetrics metrics(chart.font());
    for (std::size_t at = 0; at < texts.size(); ++at) {
        const auto& [shown, box] = texts[at];
        const QString name = chart.objectName() + QLatin1String(": ") + shown;
        QVERIFY2(!shown.endsWith(QChar(0x2026)), qPrintable(name));
        QVERIFY2(box.left() >= room.left() && box.top() >= room.top(), qPrintable(name));
        QVERIFY2(box.left() + metrics.horizontalAdvance(shown) <= room.right(), qPrintable(name));
        for (std::size_t other = 0; other < at; ++other)
            QVERIFY2(!box.intersects(texts[other].box), qPrintable(name));
    }
}

// Room the window gains beyond its smallest size goes to the charts and to the table, whose
// columns widen to fill it.
void AnalysisWindowLayoutTest::aWiderWindowWidensTheTablesColumns() {
    fill("2.5", "300");
    runToTheEnd();
    window_->resize(1, 1);
    QTRY_COMPARE(window_->size(), window_->minimumSize());
    auto* table = control<QTableWidget>("tblResults");
    std::vector<int> smallest;
    for (int column = 0; column < table->columnCount(); ++column)
        smallest.push_back(table->columnWidth(column));
    const int chartWidth = control("picHistogram")->width();

    window_->resize(window_->width() + 600, window_->height());
    QTRY_VERIFY(control("picHistogram")->width() > chartWidth);
    QTRY_COMPARE(table->horizontalHeader()->length(), table->viewport()->width());
    for (int column = 0; column < table->columnCount(); ++column)
        QVERIFY2(table->columnWidth(column) > smallest[static_cast<std::size_t>(column)],
                 qPrintable(QString::number(column)));
    QVERIFY(!table->horizontalScrollBar()->isVisible());
}

void AnalysisWindowLayoutTest::tabLeavesTheTableAndEnterStartsTheRun() {
    for (const QPushButton* button : window_->findChildren<QPushButton*>())
        QVERIFY2(button->text().contains(QLatin1Char('&')), qPrintable(button->objectName()));

    quilbo::NumberField* plays = field("txtPlays");
    field("txtHours")->setText(QStringLiteral("1"));
    selectAllOf(plays);
    QTest::keyClicks(plays, QStringLiteral("100"));
    QSignalSpy finished(window_.get(), &AnalysisWindow::runFinished);
    QTest::keyClick(plays, Qt::Key_Return);
    QVERIFY(finished.wait(30'000));
    QCOMPARE(window_->report()->setup.plays, 100);

    auto* table = control<QTableWidget>("tblResults");
    table->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), table);
    QTest::keyClick(table, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != table);
}

void AnalysisWindowLayoutTest::everyControlHasANameOfItsOwn() {
    QCOMPARE(accessibleName(field("txtHours")), text(u8"遊戯時間 (H)"));
    QCOMPARE(accessibleName(field("txtPlays")), text(u8"遊戯回数 (回)"));
    QStringList names;
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
        const bool takesFocus =
            widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(window_.get());
        if (!takesFocus && !qobject_cast<quilbo::AnalysisChart*>(widget) &&
            !qobject_cast<QProgressBar*>(widget))
            continue;
        if (qobject_cast<QScrollBar*>(widget) ||
            widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString name = accessibleName(widget);
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        names << name;
    }
    QCOMPARE(names.size(), QSet<QString>(names.begin(), names.end()).size());
}

QTEST_MAIN(AnalysisWindowLayoutTest)
#include "analysiswindow_layout_test.moc"
