#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/display/fonts.h"
#include "ui/mainwindow/historymodel.h"
#include "ui/mainwindow/historyview.h"

using namespace quilbo;

namespace {

// Counts how often a view asks for rows, so a test can see that adding one row does not
// make the view visit them all.
class CountingModel : public HistoryModel {
public:
    // The default arguments are repeated because C++ takes them from the static type of the call,
    // and the tests call index() on a CountingModel directly.
    QModelIndex index(int row, int column = 0,
                      const QModelIndex& parent = QModelIndex()) const override {
        ++indexCalls;
        return HistoryModel::index(row, column, parent);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        ++dataCalls;
        return HistoryModel::data(index, role);
    }
    // Mutable because index() and data() are const in the model interface but still have to count.
    mutable long indexCalls = 0;
    mutable long dataCalls = 0;
};

// Gives each line a distinct text, so a row can be traced back to the line it came from: 7 becomes
// "│ 〇 7".
std::string numbered(int number) {
    return u8"│ 〇 " + std::to_string(number);
}

// Anti-aliased edges may blend a level apart where they were painted at another height.
int largestChannelDifference(const QImage& a, const QImage& b) {
    // Both images must have the same size, since b is read at a's coordinates. The result is the
    // largest gap in any one colour channel: (10, 20, 30) against (12, 20, 25) gives 5. Alpha is
    // ignored.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// A row past the end and an empty line both come out as an empty string, so tests check rowCount()
// as well.
QString rowText(const QAbstractItemModel& model, int row) {
    return model.index(row, 0).data().toString();
}

} // namespace

class HistoryViewTest : public QObject {
    Q_OBJECT

private:
    // A view of the history list's size over `lines` numbered lines, the newest on top.
    struct Shown {
        // Declared before the view so that it is destroyed after it; the view holds only a pointer
        // to the model.
        CountingModel model;
        HistoryView view;
        explicit Shown(int lines) {
            for (int line = 0; line < lines; ++line)
                model.addLineAtTop(numbered(line));
            view.setModel(&model);
            view.setGeometry(100, 100, 233, 196);
            view.show();
        }
        // Needs at least one row, as the height is measured on row 0.
        int rowHeight() const { return view.visualRect(model.index(0, 0)).height(); }
        // Counts whole rows only: a viewport of 190 pixels with rows of 18 gives 10, and the
        // cut-off row at the bottom is left out.
        int shownRows() const { return view.viewport()->height() / rowHeight(); }
    };

private slots:
    void newestLineIsTheFirstRow() {
        HistoryModel model;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.addLineAtTop(u8" └ 〇 通常時 確変当たり - 250");
        model.addLineAtTop("");
        model.addLineAtTop("third");
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(rowText(model, 0), QStringLiteral("third"));
        QCOMPARE(rowText(model, 1), QString());
        QCOMPARE(rowText(model, 2), QString::fromUtf8(u8" └ 〇 通常時 確変当たり - 250"));
        QCOMPARE(inserted.count(), 3);
        for (const QList<QVariant>& arguments : inserted) {
            // Arguments 1 and 2 of rowsInserted are the first and last new row; both are 0, so
            // each line is announced by itself at the top.
            QCOMPARE(arguments.at(1).toInt(), 0);
            QCOMPARE(arguments.at(2).toInt(), 0);
        }
        QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole), QVariant());
    }

    void clearEmptiesTheModel() {
        HistoryModel model;
        for (int line = 0; line < 10; ++line)
            model.addLineAtTop(numbered(line));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        // Clearing is announced as a single reset, not as ten removals.
        QCOMPARE(reset.count(), 1);
        model.addLineAtTop("again");
        QCOMPARE(rowText(model, 0), QStringLiteral("again"));
    }

    void linesSurviveAcrossStorageChunks() {
        HistoryModel model;
        const int lines = 100000; // several megabytes of text
        for (int line = 0; line < lines; ++line)
            model.addLineAtTop(numbered(line));
        // One line of 3,145,728 bytes. It is plain ASCII, so its size in bytes equals the length
        // of the QString compared below.
        const std::string longLine(3 << 20, 'x');
        model.addLineAtTop(longLine);
        model.addLineAtTop("after");
        QCOMPARE(model.rowCount(), lines + 2);
        QCOMPARE(rowText(model, 0), QStringLiteral("after"));
        QCOMPARE(rowText(model, 1).size(), qsizetype(longLine.size()));
        for (const int line : {0, 1, 29999, 30000, 77777, lines - 1})
            QCOMPARE(rowText(model, lines + 1 - line), QString::fromStdString(numbered(line)));
        // Row lines + 2 is one past the end and must give an empty value.
        QCOMPARE(model.index(lines + 2, 0).data(), QVariant());
    }

    void rowsStandAtUniformHeights() {
        Shown shown(1000);
        const int height = shown.rowHeight();
        QVERIFY(height > 0);
        for (const int row : {0, 1, 5}) {
            // The view is still at the top, so row 5 starts exactly five heights down and spans
            // the viewport's width.
            QCOMPARE(shown.view.visualRect(shown.model.index(row, 0)),
                     QRect(0, row * height, shown.view.viewport()->width(), height));
            QCOMPARE(shown.view.indexAt(QPoint(10, row * height + height / 2)).row(), row);
        }
        // The scroll bar counts rows, not pixels: with 10 whole rows shown its maximum is 990,
        // which leaves the last row fully in view.
        QCOMPARE(shown.view.verticalScrollBar()->maximum(), 1000 - shown.shownRows());
    }

    void scrollsToARowAndBack() {
        Shown shown(1000);
        const QModelIndex target = shown.model.index(500, 0);
        shown.view.scrollTo(target);
        QVERIFY(shown.view.viewport()->rect().contains(shown.view.visualRect(target)));
        QCOMPARE(shown.view.indexAt(shown.view.visualRect(target).center()), target);
        shown.view.scrollTo(shown.model.index(0, 0), QAbstractItemView::PositionAtTop);
        QCOMPARE(shown.view.indexAt(QPoint(1, 1)).row(), 0);
    }

    void keysAndClicksMoveTheSelection() {
        Shown shown(100);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
        const int height = shown.rowHeight();
        // One pixel below the top edge of row 2, so the click also checks where the border between
        // rows 1 and 2 lies.
        QTest::mouseClick(shown.view.viewport(), Qt::LeftButton, {}, QPoint(20, 2 * height + 1));
        QCOMPARE(shown.view.currentIndex().row(), 2);
        QCOMPARE(shown.view.selectionModel()->selectedRows().value(0).row(), 2);
        QTest::keyClick(&shown.view, Qt::Key_Down);
        QCOMPARE(shown.view.currentIndex().row(), 3);
        // Moving by key replaces the selection instead of extending it.
        QCOMPARE(shown.view.selectionModel()->selectedRows().size(), 1);
        QTest::keyClick(&shown.view, Qt::Key_End);
        QCOMPARE(shown.view.currentIndex().row(), 99);
        QVERIFY(shown.view.viewport()->rect().contains(
            shown.view.visualRect(shown.view.currentIndex())));
        QTest::keyClick(&shown.view, Qt::Key_PageUp);
        // A page is the number of whole rows shown: with 10 of them, Page Up goes from row 99 to
        // row 89.
        QCOMPARE(shown.view.currentIndex().row(), 99 - shown.shownRows());
        QTest::keyClick(&shown.view, Qt::Key_Home);
        QCOMPARE(shown.view.currentIndex().row(), 0);
        // On the first row the Up key has nowhere to go and must neither wrap round nor clear the
        // current row.
        QTest::keyClick(&shown.view, Qt::Key_Up);
        QCOMPARE(shown.view.currentIndex().row(), 0);
    }

    void clickBelowTheLastRowSelectsNothing() {
        Shown shown(2);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
        // Relies on two rows taking up less than 150 pixels, so that the point falls on empty
        // space inside the viewport.
        QTest::mouseClick(shown.view.viewport(), Qt::LeftButton, {}, QPoint(20, 150));
        QVERIFY(shown.view.selectionModel()->selectedRows().isEmpty());
    }

    // With the focus, a solid line in the text's colour goes round the current line, or the
    // first line shown when there is none; without the focus nothing of it is seen.
    void theFocusMarkIsPlainToSee_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("selected");
        QTest::newRow("an empty list") << 0 << -1 << false;
        QTest::newRow("no current line") << 10 << -1 << false;
        QTest::newRow("a current line") << 10 << 2 << false;
        QTest::newRow("a selected line") << 10 << 2 << true;
    }
    void theFocusMarkIsPlainToSee() {
        QFETCH(int, lines);
        QFETCH(int, current);
        QFETCH(bool, selected);
        QWidget window;
        HistoryModel model;
        // No bracket, whose stroke runs the full height of a row.
        for (int line = 0; line < lines; ++line)
            model.addLineAtTop(u8"〇 通常時 確変当たり - " + std::to_string(line));
        auto* view = new HistoryView(&window);
        view->setFont(fixedPitchFont());
        view->setModel(&model);
        view->setGeometry(0, 0, 233, 196);
        auto* elsewhere = new QPushButton(QStringLiteral("elsewhere"), &window);
        elsewhere->setGeometry(0, 200, 100, 30);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (current >= 0)
            view->selectionModel()->setCurrentIndex(model.index(current, 0),
                                                    selected ? QItemSelectionModel::ClearAndSelect
                                                             : QItemSelectionModel::NoUpdate);
        const auto painted = [&] {
            return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
        const QImage unfocused = painted();
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        const QImage focused = painted();
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
        QCOMPARE(painted(), unfocused);

        // An empty list keeps a row of its font's height for the mark.
        const int rowHeight =
            lines > 0 ? view->visualRect(model.index(0, 0)).height() : view->fontMetrics().height();
        const QRect mark = current >= 0 ? view->visualRect(model.index(current, 0))
                                        : QRect(0, 0, view->viewport()->width(), rowHeight);
        QVERIFY(mark.height() > 0);
        const QColor colour = view->palette().color(QPalette::Text);
        QList<QPoint> edge;
        for (int x = mark.left(); x <= mark.right(); ++x)
            edge << QPoint(x, mark.top()) << QPoint(x, mark.bottom());
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            edge << QPoint(mark.left(), y) << QPoint(mark.right(), y);
        for (const QPoint& at : edge) {
            const QString where = QStringLiteral("at %1, %2").arg(at.x()).arg(at.y());
            QVERIFY2(QColor(focused.pixel(at)) == colour, qPrintable(where));
            QVERIFY2(std::abs(qGray(unfocused.pixel(at)) - qGray(colour.rgb())) >= 100,
                     qPrintable(where));
        }
    }

    // Built on QAbstractItemView, the view still reads to a screen reader as a list of lines.
    void screenReadersSeeAListOfLines() {
        Shown shown(3);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&shown.view);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 3);
        QAccessibleInterface* first = list->child(0);
        QCOMPARE(first->role(), QAccessible::ListItem);
        QCOMPARE(first->text(QAccessible::Name), QString::fromStdString(numbered(2)));
        QCOMPARE(first->parent(), list);
        QCOMPARE(list->indexOfChild(list->child(2)), 2);
        // childAt() takes screen coordinates, the same ones rect() reports, so the centre needs no
        // mapping.
        QCOMPARE(list->childAt(first->rect().center().x(), first->rect().center().y()), first);
        QVERIFY(!list->child(3));

        shown.view.setFocus();
        shown.view.setCurrentIndex(shown.model.index(1, 0));
        QCOMPARE(list->focusChild(), list->child(1));
        QVERIFY(list->child(1)->state().focused);
        shown.model.addLineAtTop("newest");
        QCOMPARE(list->childCount(), 4);
        // An interface stands for a row, not for the line it first showed: the one fetched for row
        // 0 now reads the new top line.
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("newest"));
    }

    // The rows are taller than the bracket's glyphs; the bracket still runs unbroken from the
    // chain's first line to its last.
    void aChainsBracketJoinsFromLineToLine() {
        HistoryModel model;
        // Lines go in at the top, so the chain's first line, with └, ends up at row 3 and its
        // last, with ┌, at row 0.
        for (const char* line :
             {u8" └ 〇 通常時 確変当たり - 250", u8" │ 〇 確変時 確変当たり - 12",
              u8" │ 〇 確変時 確変当たり - 40", u8"4┌ × 確変時 通常当たり - 75"})
            model.addLineAtTop(line);
        HistoryView view;
        // With a fixed pitch the bracket glyphs share one column, whether a space or the digit 4
        // stands before them.
        view.setFont(fixedPitchFont());
        view.setModel(&model);
        view.setGeometry(100, 100, 233, 196);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage image = view.viewport()->grab().toImage();
        const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        const QRect side = view.visualRect(model.index(1, 0));
        QVERIFY(side.height() > QFontMetrics(view.font()).ascent());

        // Finds the bracket's pixel column: the one among the leftmost 40 with the most dark
        // pixels in row 1, whose │ runs the full height. On a tie the leftmost wins, and -1
        // remains if nothing is dark.
        int stroke = -1;
        int mostInk = 0;
        for (int x = 0; x < 40; ++x) {
            int ink = 0;
            for (int y = side.top(); y <= side.bottom(); ++y)
                ink += dark(x, y) ? 1 : 0;
            if (ink > mostInk) {
                mostInk = ink;
                stroke = x;
            }
        }
        QVERIFY(stroke >= 0);
        // The check runs from the middle of row 0 to the middle of row 3, because ┌ has a stroke
        // only below its centre and └ only above.
        const int from = view.visualRect(model.index(0, 0)).center().y();
        const int to = view.visualRect(model.index(3, 0)).center().y();
        for (int y = from + 1; y < to; ++y)
            QVERIFY2(dark(stroke, y),
                     qPrintable(QStringLiteral("gap at %1, %2").arg(stroke).arg(y)));
    }

    // What the screen holds after new lines came in, the older lines moved rather than painted
    // again, is what a fresh paint of the whole list gives, at the top of the list and scrolled
    // down into it; and each new line paints only a few rows.
    void newLinesMoveTheShownOnesDownAsTheyAre() {
        for (const int scrolledDown : {0, 5}) {
            Shown shown(30);
            QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
            shown.view.verticalScrollBar()->setValue(scrolledDown);
            // Lets the scrolling finish its painting first, so that it isn't counted against the
            // first new line.
            QCoreApplication::processEvents();
            for (int line = 30; line < 34; ++line) {
                shown.model.dataCalls = 0;
                shown.model.addLineAtTop(numbered(line));
                // Paints at once instead of on a later event, so the count checked next includes
                // this line's painting.
                shown.view.repaint();
                // The limit grows with the rows on screen, not with the list: with 10 whole rows
                // shown, a new line must stay under 40 data calls.
                QVERIFY2(shown.model.dataCalls < 4 * shown.shownRows(),
                         qPrintable(QString::number(shown.model.dataCalls)));
            }
            QWidget* viewport = shown.view.viewport();
            // The viewport's place inside the view, needed because grabWindow() measures from the
            // corner of the view's window, frame included.
            const QRect onScreen(viewport->mapTo(&shown.view, QPoint(0, 0)), viewport->size());
            const QImage screen = shown.view.screen()
                                      ->grabWindow(shown.view.winId(), onScreen.x(), onScreen.y(),
                                                   onScreen.width(), onScreen.height())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
            // grab() renders the viewport anew, while the image above holds the pixels already on
            // screen. Both are converted to one format so that only colours can differ.
            const QImage painted = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Equal sizes are a precondition of largestChannelDifference(), so this check has to
            // come first.
            QCOMPARE(screen.size(), painted.size());
            QVERIFY2(largestChannelDifference(screen, painted) <= 2,
                     qPrintable(QString::number(largestChannelDifference(screen, painted))));
        }
    }

    void newLineAppearsOnTopWithoutVisitingEveryRow() {
        Shown shown(200000);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
        // The first paint of the list must be over before the counters are zeroed, or its calls
        // would be charged to the new line.
        QCoreApplication::processEvents();
        shown.model.indexCalls = 0;
        shown.model.dataCalls = 0;

        shown.model.addLineAtTop("newest");
        QCoreApplication::processEvents();
        shown.view.repaint();

        // This look-up adds to the counters as well; the limits below leave room for it.
        QCOMPARE(shown.view.indexAt(QPoint(1, 1)).data().toString(), QStringLiteral("newest"));
        // One more than the whole rows, for the row cut off at the bottom edge. With 11 rows the
        // limits are 220 index calls and 440 data calls, far below one call for each of the
        // 200,000 lines.
        const long rowsOnScreen = shown.shownRows() + 1;
        QVERIFY2(shown.model.indexCalls < 20 * rowsOnScreen,
                 qPrintable(QString::number(shown.model.indexCalls)));
        QVERIFY2(shown.model.dataCalls < 40 * rowsOnScreen,
                 qPrintable(QString::number(shown.model.dataCalls)));
    }
};

QTEST_MAIN(HistoryViewTest)
#include "historyview_test.moc"
