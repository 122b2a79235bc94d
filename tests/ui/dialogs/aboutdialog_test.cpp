#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "platform/display/fonts.h"
#include "platform/icon/appicon.h"
#include "ui/dialogs/aboutdialog.h"

using quilbo::AboutDialog;

class AboutDialogTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void windowIsAFixedDialogCentredOverItsOwner();
    void controlsSitWhereTheFormPutsThem_data();
    void controlsSitWhereTheFormPutsThem();
    void showsTitleVersionAndCredits();
    void labelsAreOpaqueInTheirColours();
    void iconShowsOnLightGrey();
    void okIsDefaultCancelAndFocused();
    void closes_data();
    void closes();
    void looksTheSameOpenedTwice();

private:
    void open();
    template <class T = QWidget> T* control(const char* name) const;

    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<AboutDialog> dialog_;
};

void AboutDialogTest::cleanup() {
    dialog_.reset();
    owner_.reset();
}

void AboutDialogTest::open() {
    dialog_ = std::make_unique<AboutDialog>(owner_.get());
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
}

template <class T> T* AboutDialogTest::control(const char* name) const {
    T* found = dialog_->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void AboutDialogTest::windowIsAFixedDialogCentredOverItsOwner() {
    owner_ = std::make_unique<QWidget>();
    owner_->setGeometry(300, 200, 546, 373);
    owner_->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner_.get()));
    open();
    QCOMPARE(dialog_->objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(dialog_->windowTitle(), QString::fromUtf8(u8"バージョン情報"));
    QCOMPARE(dialog_->size(), QSize(275, 133));
    QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());
    const Qt::WindowFlags flags = dialog_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(dialog_->font(), quilbo::uiFont());
    const QPoint offset = dialog_->frameGeometry().center() - owner_->frameGeometry().center();
    QVERIFY(offset.manhattanLength() <= 2);
}

void AboutDialogTest::controlsSitWhereTheFormPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("picIcon") << "picIcon" << QRect(8, 8, 32, 32);
    QTest::newRow("cmdOK") << "cmdOK" << QRect(88, 104, 98, 23);
    // Labels sized to their text: only the corner is given.
    QTest::newRow("lblTitle") << "lblTitle" << QRect(56, 16, 0, 0);
    QTest::newRow("lblVersion") << "lblVersion" << QRect(200, 16, 0, 0);
    QTest::newRow("Label1") << "Label1" << QRect(56, 40, 0, 0);
    QTest::newRow("Label2") << "Label2" << QRect(56, 56, 0, 0);
}

void AboutDialogTest::controlsSitWhereTheFormPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    open();
    QWidget* widget = control(qPrintable(name));
    QCOMPARE(widget->parentWidget(), dialog_.get());
    QCOMPARE(widget->font(), quilbo::uiFont());
    if (geometry.isEmpty()) {
        QCOMPARE(widget->pos(), geometry.topLeft());
        QCOMPARE(widget->size(), widget->sizeHint());
        QVERIFY(QRect(QPoint(), dialog_->size()).contains(widget->geometry()));
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
}

void AboutDialogTest::showsTitleVersionAndCredits() {
    open();
    QCOMPARE(control<QLabel>("lblTitle")->text(), QStringLiteral("Quilbo"));
    QCOMPARE(control<QLabel>("lblVersion")->text(), QStringLiteral("Ver 1.1"));
    QCOMPARE(control<QPushButton>("cmdOK")->text(), QStringLiteral("OK"));
    for (const char* credit : {"Label1", "Label2"}) {
        const QString text = control<QLabel>(credit)->text();
        QVERIFY2(!text.trimmed().isEmpty(), credit);
        QCOMPARE(control<QLabel>(credit)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }
    QVERIFY(control<QLabel>("Label1")->text().contains(QStringLiteral("Quilbo")));
}

void AboutDialogTest::labelsAreOpaqueInTheirColours() {
    open();
    const QPalette system = QApplication::palette(dialog_.get());
    const QColor face = system.color(QPalette::Button);
    QCOMPARE(dialog_->palette().color(QPalette::Window), face);
    const std::pair<const char*, QColor> labels[] = {
        {"lblTitle", Qt::black},
        {"lblVersion", system.color(QPalette::ButtonText)},
        {"Label1", Qt::black},
        {"Label2", Qt::black},
    };
    for (const auto& [name, text] : labels) {
        QLabel* label = control<QLabel>(name);
        QVERIFY2(label->autoFillBackground(), name);
        QCOMPARE(label->palette().color(QPalette::Window), face);
        QCOMPARE(label->palette().color(QPalette::WindowText), text);
    }
}

void AboutDialogTest::iconShowsOnLightGrey() {
    open();
    auto* icon = control<QLabel>("picIcon");
    QCOMPARE(icon->frameShape(), QFrame::NoFrame);
    QVERIFY(icon->autoFillBackground());
    const QColor grey(192, 192, 192);
    QCOMPARE(icon->palette().color(QPalette::Window), grey);
    const QImage shown = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected =
        quilbo::programPixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(32, 32));
    QCOMPARE(shown, expected);

    // Wherever the icon is transparent, the grey shows through.
    const QImage painted = icon->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int seen = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(expected.pixel(x, y)) == 0) {
                QCOMPARE(QColor(painted.pixel(x, y)), grey);
                ++seen;
            }
    QVERIFY(seen > 0);
}

void AboutDialogTest::okIsDefaultCancelAndFocused() {
    open();
    auto* ok = control<QPushButton>("cmdOK");
    QVERIFY(ok->isDefault());
    QCOMPARE(QApplication::focusWidget(), ok);
}

void AboutDialogTest::closes_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Return") << "return";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("click on OK") << "click";
    QTest::newRow("close button") << "close";
}

void AboutDialogTest::closes() {
    QFETCH(QString, how);
    owner_ = std::make_unique<QWidget>();
    owner_->show();
    QVERIFY(QTest::qWaitForWindowActive(owner_.get()));
    dialog_ = std::make_unique<AboutDialog>(owner_.get());
    bool closedByIt = false;
    // Runs inside exec(), as the About command opens the box.
    QTimer::singleShot(0, dialog_.get(), [&] {
        if (!QTest::qWaitFor([&] { return dialog_->isActiveWindow(); })) {
            dialog_->done(QDialog::Rejected);
            return;
        }
        QWidget* focus = QApplication::focusWidget();
        if (how == QLatin1String("enter"))
            QTest::keyClick(focus, Qt::Key_Enter);
        else if (how == QLatin1String("return"))
            QTest::keyClick(focus, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(focus, Qt::Key_Escape);
        else if (how == QLatin1String("click"))
            QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
        else
            dialog_->close();
        closedByIt = !dialog_->isVisible();
        if (!closedByIt)
            dialog_->done(QDialog::Rejected);
    });
    dialog_->exec();
    QVERIFY(closedByIt);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void AboutDialogTest::looksTheSameOpenedTwice() {
    open();
    const QImage first = dialog_->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    dialog_.reset();
    open();
    const QImage second = dialog_->grab().toImage();
    QCOMPARE(first.size(), QSize(275, 133) * first.devicePixelRatio());
    QCOMPARE(second, first);
}

QTEST_MAIN(AboutDialogTest)
#include "aboutdialog_test.moc"
