#include <QLineEdit>
#include <QTableWidgetItem>
#include <QTest>
#include <cmath>
#include <optional>

#include "ui/machines/numberfield.h"

using quilbo::NumberForm;

Q_DECLARE_METATYPE(NumberForm)
Q_DECLARE_METATYPE(std::optional<double>)

class NumberFieldTest : public QObject {
    Q_OBJECT

private slots:
    void writesEachFormOfAFigure_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<NumberForm>("form");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1500.0 << NumberForm::plain << "1500";
        QTest::newRow("negative") << -0.3 << NumberForm::plain << "-0.3";
        QTest::newRow("small") << 0.0000001 << NumberForm::plain << "0.0000001";
        QTest::newRow("odds") << 319.7 << NumberForm::odds << "1/319.7";
        QTest::newRow("share") << 0.35 << NumberForm::percent << "35";
        QTest::newRow("chance of one in") << 1 / 350.0 << NumberForm::chance << "1/350";
        // No whole "one in" gives it exactly.
        QTest::newRow("chance as it is") << 0.003 << NumberForm::chance << "0.003";
    }
    void writesEachFormOfAFigure() {
        QFETCH(double, value);
        QFETCH(NumberForm, form);
        QFETCH(QString, text);
        QCOMPARE(quilbo::numberText(value, form), text);
    }

    void readsWhatIsTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<NumberForm>("form");
        QTest::addColumn<std::optional<double>>("value");
        QTest::newRow("spaces") << " 18 " << NumberForm::plain << std::optional(18.0);
        QTest::newRow("odds with 1/") << "1/99.9" << NumberForm::odds << std::optional(99.9);
        QTest::newRow("odds without") << "99.9" << NumberForm::odds << std::optional(99.9);
        QTest::newRow("percent") << "50" << NumberForm::percent << std::optional(0.5);
        QTest::newRow("one in") << "1/4" << NumberForm::chance << std::optional(0.25);
        QTest::newRow("one in none") << "1/0" << NumberForm::chance << std::optional<double>();
        QTest::newRow("chance") << "0.25" << NumberForm::chance << std::optional(0.25);
        QTest::newRow("words") << "half" << NumberForm::plain << std::optional<double>();
        QTest::newRow("empty") << "" << NumberForm::plain << std::optional<double>();
        QTest::newRow("infinite") << "inf" << NumberForm::plain << std::optional<double>();
        QTest::newRow("beyond a double") << "1e400" << NumberForm::plain << std::optional<double>();
        QTest::newRow("not a number") << "nan" << NumberForm::odds << std::optional<double>();
    }
    void readsWhatIsTyped() {
        QFETCH(QString, text);
        QFETCH(NumberForm, form);
        QFETCH(std::optional<double>, value);
        QCOMPARE(quilbo::numberValue(text, form), value);
    }

    // A figure shown in fewer digits than it has goes back as it was while its text is left
    // alone, and as typed once it is edited.
    void keepsTheFilledValueUntilTheTextChanges() {
        const double third = 1.0 / 3;
        QLineEdit field;
        quilbo::fillNumber(field, third, NumberForm::percent);
        QCOMPARE(quilbo::valueOf(field, NumberForm::percent), std::optional(third));
        field.setText(QStringLiteral("25"));
        QCOMPARE(quilbo::valueOf(field, NumberForm::percent), std::optional(0.25));
        QTableWidgetItem cell;
        const double share = 0.57;
        quilbo::fillNumber(cell, share, NumberForm::percent);
        QCOMPARE(cell.text(), QStringLiteral("56.99999999999999"));
        QCOMPARE(quilbo::valueOf(cell, NumberForm::percent), std::optional(share));
        // An empty field never filled is no number.
        QLineEdit empty;
        QCOMPARE(quilbo::valueOf(empty, NumberForm::plain), std::optional<double>());
    }

    void readsWholeNumbersOnly() {
        QCOMPARE(quilbo::wholeValue(QStringLiteral(" 230 ")), std::optional<std::int64_t>(230));
        for (const char* text : {"230.5", "", "1e3", "99999999999999999999"})
            QVERIFY2(!quilbo::wholeValue(QString::fromLatin1(text)), text);
    }
};

QTEST_MAIN(NumberFieldTest)
#include "numberfield_test.moc"
