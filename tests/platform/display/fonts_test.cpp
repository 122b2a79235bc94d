#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include "engine/history.h"
#include "platform/display/fonts.h"

namespace quilbo {

namespace {

QStringList utf8List(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

bool anyInstalled(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(),
                       [&](const QString& family) { return installed.contains(family); });
}

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void eachFontNamesItsFamiliesInOrder_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QStringList>("families");
        QTest::newRow("ui") << uiFont()
                            << utf8List({u8"MS UI Gothic", u8"Meiryo UI", u8"Yu Gothic UI",
                                         u8"IPAPGothic", u8"Noto Sans CJK JP"});
        QTest::newRow("proportional")
            << proportionalFont()
            << utf8List({u8"ＭＳ Ｐゴシック", u8"MS PGothic", u8"Meiryo UI", u8"Yu Gothic UI",
                         u8"IPAPGothic", u8"Noto Sans CJK JP"});
        QTest::newRow("fixed pitch") << fixedPitchFont()
                                     << utf8List({u8"ＭＳ ゴシック", u8"MS Gothic", u8"IPAGothic",
                                                  u8"Noto Sans Mono CJK JP"});
    }

    void eachFontNamesItsFamiliesInOrder() {
        QFETCH(QFont, font);
        QFETCH(QStringList, families);
        QCOMPARE(font.families(), families);
        QCOMPARE(font.pointSize(), 9);
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic());
        if (!anyInstalled(families))
            QSKIP("none of these fonts is installed");
        QVERIFY2(families.contains(QFontInfo(font).family()), qPrintable(QFontInfo(font).family()));
    }

    // The bracket of a chain reads only if every form of the history line puts its mark, and
    // the rest of its fixed text, in the same columns.
    void historyLinesLineUpInTheFixedPitchFont() {
        const QFont font = fixedPitchFont();
        if (!anyInstalled(font.families()))
            QSKIP("none of the fixed-pitch fonts is installed");
        const QFontMetrics metrics(font);
        const QStringList lines{
            QString::fromStdString(historyLine(HitKind::Kakuhen, false, 0, 250)),
            QString::fromStdString(historyLine(HitKind::Kakuhen, true, 0, 12)),
            QString::fromStdString(historyLine(HitKind::Normal, true, 4, 75)),
            QString::fromStdString(historyLine(HitKind::Normal, false, 0, 300)),
        };
        QCOMPARE(lines.at(0), QString::fromUtf8(u8" └ 〇 通常時 確変当たり - 250"));
        QCOMPARE(lines.at(3), QString::fromUtf8(u8"  　× 通常時 通常当たり - 300"));

        const int column = metrics.horizontalAdvance(u' ');
        const auto advanceOf = [&](const QString& line, int characters) {
            return metrics.horizontalAdvance(line.left(characters));
        };
        for (const QString& line : lines) {
            // The bracket in columns 2 and 3, the mark in columns 5 and 6.
            QCOMPARE(advanceOf(line, 1), column);
            QCOMPARE(advanceOf(line, 3), 4 * column);
            QCOMPARE(advanceOf(line, 4), 6 * column);
            // Everything up to the spin count, which starts in column 28.
            QCOMPARE(advanceOf(line, line.indexOf(u'-') + 2), 27 * column);
        }
    }
};

} // namespace quilbo

QTEST_MAIN(quilbo::FontsTest)
#include "fonts_test.moc"
