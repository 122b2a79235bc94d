#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/translation/qttranslation.h"

namespace quilbo {

namespace {

QString yesButtonText() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quilbo"), QString(),
                    QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

QString fileNameLabelText() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    return label ? label->text() : QString();
}

} // namespace

class QtTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void aJapaneseLocaleGetsQtsDialogsInJapanese_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("ja_JP") << QStringLiteral("ja_JP");
        QTest::newRow("ja") << QStringLiteral("ja");
    }

    void aJapaneseLocaleGetsQtsDialogsInJapanese() {
        QFETCH(QString, locale);
        const auto translator = qtTranslation(QLocale(locale), qtTranslationsFolder());
        QVERIFY2(translator, "Qt's Japanese translation is not installed");
        QVERIFY(QCoreApplication::installTranslator(translator.get()));
        QCOMPARE(yesButtonText(), QString::fromUtf8(u8"はい(&Y)"));
        QCOMPARE(fileNameLabelText(), QString::fromUtf8(u8"ファイル名(&N):"));
    }

    // Destroying the translator takes its texts away again.
    void qtsOwnTextsComeBackWhenTheTranslatorGoes() {
        {
            const auto translator =
                qtTranslation(QLocale(QLocale::Japanese), qtTranslationsFolder());
            QVERIFY(translator);
            QCoreApplication::installTranslator(translator.get());
        }
        QCOMPARE(yesButtonText(), QStringLiteral("&Yes"));
    }

    void anotherLocaleKeepsQtsOwnTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en_US") << QStringLiteral("en_US");
        QTest::newRow("de_DE") << QStringLiteral("de_DE");
        QTest::newRow("zh_CN") << QStringLiteral("zh_CN");
        QTest::newRow("C") << QStringLiteral("C");
    }

    void anotherLocaleKeepsQtsOwnTexts() {
        QFETCH(QString, locale);
        QVERIFY(!qtTranslation(QLocale(locale), qtTranslationsFolder()));
        QCOMPARE(yesButtonText(), QStringLiteral("&Yes"));
    }

    void aMissingTranslationLeavesQtsOwnTexts() {
        const QTemporaryDir empty;
        QVERIFY(!qtTranslation(QLocale(QLocale::Japanese), empty.path()));
        QCOMPARE(yesButtonText(), QStringLiteral("&Yes"));
    }
};

} // namespace quilbo

QTEST_MAIN(quilbo::QtTranslationTest)
#include "qttranslation_test.moc"
