#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "dialogtests.h"
#include "fakes/memorystore.h"
#include "fakes/messageboxanswerer.h"
#include "platform/display/fonts.h"
#include "ui/dialogs/optiondialog.h"

using quilbo::OptionDialog;
using quilbo::SettingsRecord;
using quilbo::testing::MemoryStore;
using quilbo::testing::MessageBoxAnswerer;

namespace {

const QString notANumber = QString::fromUtf8(u8"数値を入力して下さい");
const QString notSaved = QString::fromUtf8(u8"オプションを保存できませんでした。");
const QString unfitMachine = QString::fromUtf8(
    u8"この組み合わせでは、長く遊戯すると金額が扱える範囲を超えます。範囲外の値を直して下さい。");

QString rangeMessage(const char* minimum, const char* maximum) {
    return QString::fromUtf8(minimum) + QString::fromUtf8(u8"以上") + QString::fromUtf8(maximum) +
           QString::fromUtf8(u8"以下の数値を入力して下さい");
}

// The ways in which the focus can try to leave a text field.
enum class Move { Tab, Backtab, ClickField, ClickScrollBar, ClickCheckBox, ClickOk };

const QStringList tabOrder{"txtopt201", "txtopt202",  "txtopt203", "txtopt101", "txtopt102",
                           "txtopt103", "txtopt104",  "txtopt105", "txtopt107", "scrSpeed",
                           "chkSound",  "cmdDefault", "cmdOK",     "cmdCancel"};

QString nextInTabOrder(const QString& name) {
    return tabOrder.at((tabOrder.indexOf(name) + 1) % tabOrder.size());
}

} // namespace

Q_DECLARE_METATYPE(Move)

class OptionDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowIsAFixedDialogCentredOverItsOwner();
    void controlsSitWhereTheFormPutsThem_data();
    void controlsSitWhereTheFormPutsThem();
    void captionsAndToolTips();
    void fontsFollowTheFrames();
    void framesCarryTheirCaptionOnTheBorderLine_data();
    void framesCarryTheirCaptionOnTheBorderLine();
    void eachFieldIsNamedByItsLabel();
    void noButtonIsTheDefault();
    void loadShowsTheRecord();
    void scrollBarShowsAnIntervalOutOfItsRangeAtTheNearerEnd_data();
    void scrollBarShowsAnIntervalOutOfItsRangeAtTheNearerEnd();
    void scrollBarSteps();
    void focusStartsInNormalOddsWithItsTextSelected();
    void opensModallyAsTheMainWindowOpensIt();
    void takingTheFocusSelectsTheWholeText_data();
    void takingTheFocusSelectsTheWholeText();
    void typingIsLimited_data();
    void typingIsLimited();
    void textsTheDialogSetsAreNotCut();
    void tabOrderWrapsAround();
    void checkOnLeaving_data();
    void checkOnLeaving();
    void failedCheckRefusesEveryMove_data();
    void failedCheckRefusesEveryMove();
    void refusedClickDoesNotStickOnceTheTextIsFixed();
    void noCheckOnTheWayToDefaultOrCancel_data();
    void noCheckOnTheWayToDefaultOrCancel();
    void closingDiscardsEditsWithoutAMessage_data();
    void closingDiscardsEditsWithoutAMessage();
    void restoreThenCancelSavesNothing();
    void restoreThenOkSavesTheRestoreValues();
    void okSavesTheWholeNumberShownAfterTheCheck();
    void okStoresSavesThenResetsThePlay();
    void okWhileTheFocusedFieldFails_data();
    void okWhileTheFocusedFieldFails();
    void okRefusesATextThatReachedItUnchecked_data();
    void okRefusesATextThatReachedItUnchecked();
    void okSavesUnvisitedOutOfRangeValuesUnchanged();
    void okRefusesAMachineWhoseLongPlayCannotBeCounted();
    void enterPressesNothing_data();
    void enterPressesNothing();
    void refusingStoreIsReported_data();
    void refusingStoreIsReported();

private:
    void open();
    template <class T = QWidget> T* control(const char* name) const;
    QLineEdit* field(const char* name) const { return control<QLineEdit>(name); }
    void focusField(QLineEdit* target);
    void tryToLeave(QLineEdit* from, Move move);

    std::unique_ptr<QWidget> owner_;
    MemoryStore store_;
    SettingsRecord settings_;
    int resets_ = 0;
    std::function<void()> onReset_;
    std::unique_ptr<MessageBoxAnswerer> boxes_;
    std::unique_ptr<OptionDialog> dialog_;
};

void OptionDialogTest::init() {
    store_ = MemoryStore();
    settings_ = SettingsRecord();
    resets_ = 0;
    onReset_ = [] {};
    boxes_ = std::make_unique<MessageBoxAnswerer>();
}

void OptionDialogTest::cleanup() {
    dialog_.reset();
    owner_.reset();
    boxes_.reset();
}

void OptionDialogTest::open() {
    dialog_ = std::make_unique<OptionDialog>(
        settings_, store_,
        [this] {
            ++resets_;
            onReset_();
        },
        owner_.get());
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
}

template <class T> T* OptionDialogTest::control(const char* name) const {
    T* found = dialog_->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Goes by mouse, which the defaults of every field let pass.
void OptionDialogTest::focusField(QLineEdit* target) {
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), target);
}

void OptionDialogTest::tryToLeave(QLineEdit* from, Move move) {
    switch (move) {
    case Move::Tab:
        QTest::keyClick(from, Qt::Key_Tab);
        break;
    case Move::Backtab:
        QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Move::ClickField:
        QTest::mouseClick(field(from == field("txtopt105") ? "txtopt104" : "txtopt105"),
                          Qt::LeftButton);
        break;
    case Move::ClickScrollBar:
        QTest::mouseClick(control("scrSpeed"), Qt::LeftButton);
        break;
    case Move::ClickCheckBox:
        QTest::mouseClick(control("chkSound"), Qt::LeftButton, {}, QPoint(6, 8));
        break;
    case Move::ClickOk:
        QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
        break;
    }
}

void OptionDialogTest::windowIsAFixedDialogCentredOverItsOwner() {
    owner_ = std::make_unique<QWidget>();
    owner_->setGeometry(200, 150, 546, 373);
    owner_->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner_.get()));
    open();

    QCOMPARE(dialog_->objectName(), QStringLiteral("frmOption"));
    QCOMPARE(dialog_->windowTitle(), QString::fromUtf8(u8"オプション"));
    QCOMPARE(dialog_->size(), QSize(449, 356));
    QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());
    const Qt::WindowFlags flags = dialog_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(dialog_->parentWidget(), owner_.get());
    const QPoint offset = dialog_->frameGeometry().center() - owner_->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y())));
}

void OptionDialogTest::controlsSitWhereTheFormPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    // Twips divided by 15, relative to the frame or dialog that holds the control.
    const auto row = [](const char* name, const char* parent, int left, int top, int width,
                        int height) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent)
                            << QRect(left / 15, top / 15, width / 15, height / 15);
    };
    row("frameOpt1", "frmOption", 120, 120, 2775, 3015);
    row("Frame4", "frameOpt1", 120, 360, 2535, 975);
    row("txtopt201", "Frame4", 1560, 240, 855, 270);
    row("txtopt202", "Frame4", 1560, 600, 855, 270);
    row("Frame5", "frameOpt1", 120, 1440, 2535, 615);
    row("txtopt203", "Frame5", 1560, 240, 855, 270);
    row("Label15", "frameOpt1", 120, 2160, 2535, 735);
    row("frameOpt2", "frmOption", 120, 3240, 2775, 1575);
    row("scrSpeed", "frameOpt2", 240, 600, 2295, 195);
    row("chkSound", "frameOpt2", 240, 1200, 2415, 255);
    row("frameOpt0", "frmOption", 3120, 120, 3495, 4695);
    row("Frame1", "frameOpt0", 120, 360, 3255, 975);
    row("txtopt101", "Frame1", 2280, 240, 855, 270);
    row("txtopt102", "Frame1", 2280, 600, 855, 270);
    row("Frame2", "frameOpt0", 120, 1440, 3255, 975);
    row("txtopt103", "Frame2", 2280, 240, 855, 270);
    row("txtopt104", "Frame2", 2280, 600, 855, 270);
    row("Frame3", "frameOpt0", 120, 2520, 3255, 975);
    row("txtopt105", "Frame3", 2280, 240, 855, 270);
    row("txtopt107", "Frame3", 2280, 600, 855, 270);
    row("Label14", "frameOpt0", 120, 3600, 3255, 855);
    row("cmdDefault", "frmOption", 120, 4920, 1335, 345);
    row("cmdOK", "frmOption", 3600, 4920, 1455, 345);
    row("cmdCancel", "frmOption", 5160, 4920, 1455, 345);
    // Labels sized to their text: only the corner is given.
    row("Label2", "Frame4", 120, 285, 0, 0);
    row("Label7", "Frame4", 120, 645, 0, 0);
    row("Label8", "Frame5", 120, 285, 0, 0);
    row("Label5", "frameOpt2", 240, 360, 0, 0);
    row("Label3", "frameOpt2", 240, 840, 0, 0);
    row("Label6", "frameOpt2", 2280, 840, 0, 0);
    row("Label1", "Frame1", 120, 285, 0, 0);
    row("Label4", "Frame1", 120, 645, 0, 0);
    row("Label9", "Frame2", 120, 285, 0, 0);
    row("Label10", "Frame2", 120, 645, 0, 0);
    row("Label11", "Frame3", 120, 285, 0, 0);
    row("Label13", "Frame3", 120, 645, 0, 0);
}

void OptionDialogTest::controlsSitWhereTheFormPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    open();
    QWidget* widget = control(qPrintable(name));
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    if (geometry.isEmpty()) {
        auto* label = qobject_cast<QLabel*>(widget);
        QVERIFY(label);
        QCOMPARE(label->pos(), geometry.topLeft());
        QCOMPARE(label->size(), label->sizeHint());
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
}

void OptionDialogTest::captionsAndToolTips() {
    open();
    const std::pair<const char*, const char*> frames[] = {
        {"frameOpt1", u8"パチンコ店情報"},
        {"Frame4", u8"玉単価 （円／個）"},
        {"Frame5", u8"その他"},
        {"frameOpt2", u8"シミュレーション方法"},
        {"frameOpt0", u8"遊戯台基本スペック"},
        {"Frame1", u8"当たり率 （１／ｎ）"},
        {"Frame2", u8"回転数 （回）"},
        {"Frame3", u8"玉数 （個）"},
    };
    for (const auto& [name, title] : frames)
        QCOMPARE(control<QGroupBox>(name)->title(), QString::fromUtf8(title));
    QCOMPARE(control<QGroupBox>("Frame1")->title(),
             QStringLiteral(u"\u5f53\u305f\u308a\u7387 \uff08\uff11\uff0f\uff4e\uff09"));

    const std::pair<const char*, const char*> labels[] = {
        {"Label2", u8"買取単価"},
        {"Label7", u8"売却単価"},
        {"Label8", u8"ドル箱あたり玉数"},
        {"Label15", u8"店に共通の情報を設定します。自分の行く店の内容にしておくとよいでしょう。"},
        {"Label5", u8"回転速度 (ms/回転)"},
        {"Label3", u8"速い"},
        {"Label6", u8"遅い"},
        {"Label1", u8"通常時当たり確率"},
        {"Label4", u8"確変時当たり確率"},
        {"Label9", u8"千円あたり回転数"},
        {"Label10", u8"1Hあたり回転数"},
        {"Label11", u8"当たり時出玉数"},
        {"Label13", u8"確変時1回転に要する玉数"},
        {"Label14", u8"遊戯台に関する基本スペックを設定します。当たり率等は攻略本等の値を参考"
                    u8"にして下さい。回転数や玉数を調整すれば、甘い台やきつい台のシミュレーシ"
                    u8"ョンが可能です。"},
    };
    for (const auto& [name, text] : labels)
        QCOMPARE(control<QLabel>(name)->text(), QString::fromUtf8(text));
    QVERIFY(control<QLabel>("Label14")->wordWrap());
    QVERIFY(control<QLabel>("Label15")->wordWrap());

    QCOMPARE(control<QCheckBox>("chkSound")->text(),
             QString::fromUtf8(u8"当たり時に効果音を鳴らす"));
    QCOMPARE(control<QPushButton>("cmdDefault")->text(), QString::fromUtf8(u8"初期値に戻す"));
    QCOMPARE(control<QPushButton>("cmdOK")->text(), QStringLiteral("OK"));
    QCOMPARE(control<QPushButton>("cmdCancel")->text(), QString::fromUtf8(u8"キャンセル"));

    const std::pair<const char*, const char*> tips[] = {
        {"txtopt101", u8"通常時の当たり率"},
        {"txtopt102", u8"確変時の当たり率"},
        {"txtopt103", u8"千円で何回回せるか"},
        {"txtopt104", u8"１時間で何回回せるか"},
        {"txtopt105", u8"当たり時に出玉に加算"},
        {"txtopt107", u8"確変時１回転ごとに出玉から減算（増える場合はマイナス値）"},
        {"txtopt201", u8"遊戯時の玉１個の買値"},
        {"txtopt202", u8"両替時の玉１個の売値"},
        {"txtopt203", u8"ドル箱に入る玉の数"},
    };
    for (const auto& [name, tip] : tips) {
        QCOMPARE(field(name)->toolTip(), QString::fromUtf8(tip));
        QCOMPARE(field(name)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
}

void OptionDialogTest::framesCarryTheirCaptionOnTheBorderLine_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"frameOpt0", "frameOpt1", "frameOpt2", "Frame1", "Frame2", "Frame3", "Frame4", "Frame5"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Read from the pixels: the top border is the first line drawn down the frame's right side,
// and the caption is the near-black ink above the frame's first control.
void OptionDialogTest::framesCarryTheirCaptionOnTheBorderLine() {
    QFETCH(QString, name);
    open();
    auto* frame = control<QGroupBox>(qPrintable(name));
    const QImage picture = frame->grab().toImage();
    const int background = qGray(frame->palette().color(QPalette::Window).rgb());

    int border = -1;
    for (int y = 0; y < picture.height() && border < 0; ++y)
        if (qGray(picture.pixel(picture.width() - 4, y)) < background - 12)
            border = y;
    QVERIFY(border >= 0);

    int firstControl = picture.height();
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        firstControl = std::min(firstControl, child->y());
    int inkTop = -1;
    int inkBottom = -1;
    for (int y = 0; y < firstControl; ++y)
        for (int x = 0; x < picture.width() - 8; ++x)
            if (qGray(picture.pixel(x, y)) < 80) {
                inkTop = inkTop < 0 ? y : inkTop;
                inkBottom = y;
            }
    QVERIFY2(inkTop < border && border < inkBottom,
             qPrintable(QStringLiteral("caption rows %1 to %2, border at %3")
                            .arg(inkTop)
                            .arg(inkBottom)
                            .arg(border)));
    QVERIFY2(
        firstControl > border + 1,
        qPrintable(
            QStringLiteral("a control at %1 on the border at %2").arg(firstControl).arg(border)));
}

void OptionDialogTest::eachFieldIsNamedByItsLabel() {
    open();
    const std::pair<const char*, const char*> labels[] = {
        {"txtopt201", "Label2"},  {"txtopt202", "Label7"},  {"txtopt203", "Label8"},
        {"txtopt101", "Label1"},  {"txtopt102", "Label4"},  {"txtopt103", "Label9"},
        {"txtopt104", "Label10"}, {"txtopt105", "Label11"}, {"txtopt107", "Label13"},
        {"scrSpeed", "Label5"},
    };
    QSet<QString> names;
    for (const auto& [fieldName, labelName] : labels) {
        QWidget* target = control(fieldName);
        auto* label = control<QLabel>(labelName);
        QCOMPARE(label->buddy(), target);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), label->text());
        names.insert(accessible->text(QAccessible::Name));
    }
    QCOMPARE(names.size(), int(std::size(labels)));
}

void OptionDialogTest::fontsFollowTheFrames() {
    open();
    const QFont ui = quilbo::uiFont();
    const QFont proportional = quilbo::proportionalFont();
    QCOMPARE(dialog_->font(), ui);
    for (QWidget* widget : dialog_->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const bool outerFrame = name.startsWith(QLatin1String("frameOpt"));
        const bool textField = qobject_cast<QLineEdit*>(widget) != nullptr;
        QVERIFY2(widget->font() == (outerFrame || textField ? proportional : ui), qPrintable(name));
    }
}

void OptionDialogTest::noButtonIsTheDefault() {
    open();
    for (const char* name : {"cmdDefault", "cmdOK", "cmdCancel"}) {
        QVERIFY(!control<QPushButton>(name)->isDefault());
        QVERIFY(!control<QPushButton>(name)->autoDefault());
    }
}

void OptionDialogTest::loadShowsTheRecord() {
    settings_ = {777, false, 400.25f, 67.1f, 31, 222, 4321, -7, 3.75f, 2.3f, 2500};
    open();
    const std::pair<const char*, const char*> texts[] = {
        {"txtopt101", "400.25"}, {"txtopt102", "67.1"}, {"txtopt103", "31"},
        {"txtopt104", "222"},    {"txtopt105", "4321"}, {"txtopt107", "-7"},
        {"txtopt201", "3.75"},   {"txtopt202", "2.3"},  {"txtopt203", "2500"},
    };
    for (const auto& [name, text] : texts)
        QCOMPARE(field(name)->text(), QString::fromLatin1(text));
    QCOMPARE(control<QScrollBar>("scrSpeed")->value(), 777);
    QVERIFY(!control<QCheckBox>("chkSound")->isChecked());
    dialog_.reset();

    settings_.soundOn = true;
    open();
    QVERIFY(control<QCheckBox>("chkSound")->isChecked());
}

void OptionDialogTest::scrollBarShowsAnIntervalOutOfItsRangeAtTheNearerEnd_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("lowest") << 1 << 1;
    QTest::newRow("highest") << 1000 << 1000;
    QTest::newRow("above") << 5000 << 1000;
    QTest::newRow("below") << -3 << 1;
}

void OptionDialogTest::scrollBarShowsAnIntervalOutOfItsRangeAtTheNearerEnd() {
    QFETCH(int, stored);
    QFETCH(int, shown);
    settings_.spinInterval = static_cast<std::int16_t>(stored);
    open();
    QCOMPARE(control<QScrollBar>("scrSpeed")->value(), shown);
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
    QCOMPARE(store_.get("Opt001"), std::to_string(shown));
    QCOMPARE(settings_.spinInterval, shown);
}

void OptionDialogTest::scrollBarSteps() {
    open();
    auto* bar = control<QScrollBar>("scrSpeed");
    QCOMPARE(bar->orientation(), Qt::Horizontal);
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 1000);
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), 100);
    focusField(field("txtopt107"));
    QTest::keyClick(field("txtopt107"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar);
    QCOMPARE(bar->value(), 200);
    const std::pair<Qt::Key, int> steps[] = {
        {Qt::Key_Right, 201}, {Qt::Key_Left, 200},     {Qt::Key_Down, 201},
        {Qt::Key_Up, 200},    {Qt::Key_PageDown, 300}, {Qt::Key_PageUp, 200},
    };
    for (const auto& [key, value] : steps) {
        QTest::keyClick(bar, key);
        QCOMPARE(bar->value(), value);
    }
    QTest::keyClick(bar, Qt::Key_End);
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->value(), 1000);
    QTest::keyClick(bar, Qt::Key_Home);
    QTest::keyClick(bar, Qt::Key_PageUp);
    QCOMPARE(bar->value(), 1);

    // The mouse: the right arrow steps by 1, the groove beside the thumb by 100.
    const int middle = bar->height() / 2;
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, middle));
    QCOMPARE(bar->value(), 2);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() * 3 / 4, middle));
    QCOMPARE(bar->value(), 102);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(3, middle));
    QCOMPARE(bar->value(), 101);
}

void OptionDialogTest::focusStartsInNormalOddsWithItsTextSelected() {
    open();
    QCOMPARE(QApplication::focusWidget(), field("txtopt101"));
    QCOMPARE(field("txtopt101")->selectedText(), QStringLiteral("315.5"));
    QTest::keyClicks(field("txtopt101"), QStringLiteral("250"));
    QCOMPARE(field("txtopt101")->text(), QStringLiteral("250"));
}

void OptionDialogTest::opensModallyAsTheMainWindowOpensIt() {
    owner_ = std::make_unique<QWidget>();
    owner_->show();
    QVERIFY(QTest::qWaitForWindowActive(owner_.get()));
    OptionDialog dialog(
        settings_, store_, [this] { ++resets_; }, owner_.get());
    QString focusSeen;
    QString selectionSeen;
    QWidget* modal = nullptr;
    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitFor([&] { return dialog.isActiveWindow(); })) {
            modal = QApplication::activeModalWidget();
            QWidget* focus = QApplication::focusWidget();
            focusSeen = focus ? focus->objectName() : QString();
            selectionSeen = dialog.findChild<QLineEdit*>("txtopt101")->selectedText();
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(modal, &dialog);
    QCOMPARE(focusSeen, QStringLiteral("txtopt101"));
    QCOMPARE(selectionSeen, QStringLiteral("315.5"));
    QCOMPARE(resets_, 0);
}

void OptionDialogTest::takingTheFocusSelectsTheWholeText_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("how");
    QTest::newRow("tab") << "txtopt101"
                         << "txtopt102"
                         << "tab";
    QTest::newRow("backtab") << "txtopt105"
                             << "txtopt104"
                             << "backtab";
    QTest::newRow("click") << "txtopt101"
                           << "txtopt203"
                           << "click";
    QTest::newRow("click from a button") << "cmdDefault"
                                         << "txtopt202"
                                         << "click";
}

void OptionDialogTest::takingTheFocusSelectsTheWholeText() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, how);
    open();
    QWidget* start = control(qPrintable(from));
    start->setFocus();
    QLineEdit* target = field(qPrintable(to));
    target->setText(QStringLiteral("12.75"));
    if (how == QLatin1String("tab"))
        QTest::keyClick(start, Qt::Key_Tab);
    else if (how == QLatin1String("backtab"))
        QTest::keyClick(start, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(target->selectedText(), QStringLiteral("12.75"));
    QCOMPARE(target->selectionStart(), 0);
}

void OptionDialogTest::typingIsLimited_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("limit");
    QTest::newRow("txtopt101") << "txtopt101" << 6;
    QTest::newRow("txtopt102") << "txtopt102" << 6;
    QTest::newRow("txtopt103") << "txtopt103" << 3;
    QTest::newRow("txtopt104") << "txtopt104" << 4;
    QTest::newRow("txtopt105") << "txtopt105" << 5;
    QTest::newRow("txtopt107") << "txtopt107" << 3;
    QTest::newRow("txtopt201") << "txtopt201" << 0;
    QTest::newRow("txtopt202") << "txtopt202" << 0;
    QTest::newRow("txtopt203") << "txtopt203" << 0;
}

void OptionDialogTest::typingIsLimited() {
    QFETCH(QString, name);
    QFETCH(int, limit);
    open();
    QLineEdit* target = field(qPrintable(name));
    if (QApplication::focusWidget() != target)
        focusField(target);
    target->selectAll();
    const QString typed = QStringLiteral("1234567890123");
    QTest::keyClicks(target, typed);
    QCOMPARE(target->text(), limit == 0 ? typed : typed.left(limit));
}

void OptionDialogTest::textsTheDialogSetsAreNotCut() {
    settings_.normalOdds = 123.4567f;
    settings_.spinsPer1000Yen = -1234;
    settings_.kakuhenBallsPerSpin = -12;
    open();
    QCOMPARE(field("txtopt101")->text(), QStringLiteral("123.4567"));
    QCOMPARE(field("txtopt103")->text(), QStringLiteral("-1234"));
    QCOMPARE(field("txtopt107")->text(), QStringLiteral("-12"));
    // Typing over the selected long text still works.
    focusField(field("txtopt103"));
    QTest::keyClicks(field("txtopt103"), QStringLiteral("35"));
    QCOMPARE(field("txtopt103")->text(), QStringLiteral("35"));
}

void OptionDialogTest::tabOrderWrapsAround() {
    open();
    focusField(field("txtopt201"));
    QStringList seen;
    for (int i = 0; i < tabOrder.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, tabOrder.mid(1) << tabOrder.front());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdCancel"));
    QVERIFY(boxes_->seen.empty());
}

void OptionDialogTest::checkOnLeaving_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty when the check passes
    QTest::addColumn<QString>("after");

    const QString odds = rangeMessage("100", "500");
    QTest::newRow("lower bound") << "txtopt101"
                                 << "100" << QString() << "100";
    QTest::newRow("upper bound") << "txtopt101"
                                 << "500" << QString() << "500";
    QTest::newRow("just below") << "txtopt101"
                                << "99.5" << odds << "99.5";
    QTest::newRow("just above") << "txtopt101"
                                << "501" << odds << "501";
    QTest::newRow("empty") << "txtopt101"
                           << "" << notANumber << "";
    QTest::newRow("blanks") << "txtopt101"
                            << "   " << notANumber << "   ";
    QTest::newRow("letters") << "txtopt101"
                             << "abc" << notANumber << "abc";
    QTest::newRow("two points") << "txtopt102"
                                << "1.2.3" << notANumber << "1.2.3";
    QTest::newRow("negative lower bound") << "txtopt107"
                                          << "-20" << QString() << "-20";
    QTest::newRow("positive upper bound") << "txtopt107"
                                          << "20" << QString() << "20";
    QTest::newRow("negative range") << "txtopt107"
                                    << "-21" << rangeMessage("-20", "20") << "-21";
    QTest::newRow("fraction cut") << "txtopt103"
                                  << "24.7" << QString() << "24";
    QTest::newRow("towards minus infinity") << "txtopt107"
                                            << "-2.5" << QString() << "-3";
    QTest::newRow("leading zero") << "txtopt103"
                                  << "024" << QString() << "24";
    QTest::newRow("leading blank") << "txtopt104"
                                   << " 350" << QString() << "350";
    QTest::newRow("box fraction") << "txtopt203"
                                  << "2000.9" << QString() << "2000";
    QTest::newRow("payout range") << "txtopt105"
                                  << "999" << rangeMessage("1000", "5000") << "999";
    QTest::newRow("kakuhen odds kept") << "txtopt102"
                                       << "12.5" << QString() << "12.5";
    QTest::newRow("sell price kept") << "txtopt202"
                                     << "2.35" << QString() << "2.35";
    QTest::newRow("buy price blank kept") << "txtopt201"
                                          << " 04" << QString() << " 04";
    QTest::newRow("price range") << "txtopt201"
                                 << "10.5" << rangeMessage("1", "10") << "10.5";
}

void OptionDialogTest::checkOnLeaving() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, after);
    open();
    QLineEdit* target = field(qPrintable(name));
    focusField(target);
    target->setText(text);
    QTest::keyClick(target, Qt::Key_Tab);

    QCOMPARE(target->text(), after);
    if (message.isEmpty()) {
        QVERIFY(boxes_->seen.empty());
        QCOMPARE(QApplication::focusWidget()->objectName(), nextInTabOrder(name));
    } else {
        QCOMPARE(boxes_->seen.size(), std::size_t{1});
        const auto& box = boxes_->seen.front();
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QStringLiteral("Quilbo"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(box.okButtonOnly);
        QCOMPARE(QApplication::focusWidget(), target);
    }
}

void OptionDialogTest::failedCheckRefusesEveryMove_data() {
    QTest::addColumn<Move>("move");
    QTest::newRow("tab") << Move::Tab;
    QTest::newRow("backtab") << Move::Backtab;
    QTest::newRow("click on a text field") << Move::ClickField;
    QTest::newRow("click on the scroll bar") << Move::ClickScrollBar;
    QTest::newRow("click on the check box") << Move::ClickCheckBox;
    QTest::newRow("click on OK") << Move::ClickOk;
}

void OptionDialogTest::failedCheckRefusesEveryMove() {
    QFETCH(Move, move);
    open();
    QLineEdit* failing = field("txtopt102");
    focusField(failing);
    failing->setText(QStringLiteral("abc"));
    tryToLeave(failing, move);

    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, notANumber);
    QCOMPARE(boxes_->seen.front().focusBehind, failing->objectName());
    QCOMPARE(QApplication::focusWidget(), failing);
    QCOMPARE(failing->text(), QStringLiteral("abc"));
    QCOMPARE(failing->selectedText(), QStringLiteral("abc"));
    // What the click aimed at did not happen either.
    QCOMPARE(control<QScrollBar>("scrSpeed")->value(), 200);
    QVERIFY(control<QCheckBox>("chkSound")->isChecked());
    QVERIFY(dialog_->isVisible());
    QCOMPARE(resets_, 0);
    QVERIFY(store_.writes.empty());
}

void OptionDialogTest::refusedClickDoesNotStickOnceTheTextIsFixed() {
    open();
    QLineEdit* failing = field("txtopt104");
    focusField(failing);
    failing->setText(QStringLiteral("99"));
    auto* sound = control<QCheckBox>("chkSound");
    QTest::mouseClick(sound, Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(sound->isChecked());
    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, rangeMessage("100", "500"));

    failing->setText(QStringLiteral("400.9"));
    QTest::mouseClick(sound, Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(!sound->isChecked());
    QCOMPARE(QApplication::focusWidget(), sound);
    QCOMPARE(failing->text(), QStringLiteral("400"));
    QCOMPARE(boxes_->seen.size(), std::size_t{1});
}

void OptionDialogTest::noCheckOnTheWayToDefaultOrCancel_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("press on cmdDefault") << "cmdDefault" << false;
    QTest::newRow("press on cmdCancel") << "cmdCancel" << false;
    QTest::newRow("backtab to cmdCancel") << "cmdCancel" << true;
}

void OptionDialogTest::noCheckOnTheWayToDefaultOrCancel() {
    QFETCH(QString, button);
    QFETCH(bool, byKey);
    open();
    QLineEdit* failing = field("txtopt201");
    focusField(failing);
    failing->setText(QStringLiteral("abc"));
    QWidget* target = control(qPrintable(button));
    if (byKey) {
        QTest::keyClick(failing, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        // Released outside, the press moves the focus without clicking.
        QTest::mousePress(target, Qt::LeftButton);
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(-20, -20));
    }
    QCOMPARE(QApplication::focusWidget(), target);
    QVERIFY(boxes_->seen.empty());
    QCOMPARE(failing->text(), QStringLiteral("abc"));
    QVERIFY(dialog_->isVisible());
}

void OptionDialogTest::closingDiscardsEditsWithoutAMessage_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("escape") << "escape";
    QTest::newRow("cmdCancel") << "cancel";
    QTest::newRow("close box") << "close";
}

void OptionDialogTest::closingDiscardsEditsWithoutAMessage() {
    QFETCH(QString, how);
    open();
    field("txtopt104")->setText(QStringLiteral("400"));
    QTest::mouseClick(control<QCheckBox>("chkSound"), Qt::LeftButton, {}, QPoint(6, 8));
    QLineEdit* failing = field("txtopt103");
    focusField(failing);
    failing->setText(QStringLiteral("abc"));
    if (how == QLatin1String("escape"))
        QTest::keyClick(failing, Qt::Key_Escape);
    else if (how == QLatin1String("cancel"))
        QTest::mouseClick(control("cmdCancel"), Qt::LeftButton);
    else
        dialog_->close();

    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QVERIFY(boxes_->seen.empty());
    QVERIFY(store_.writes.empty());
    QCOMPARE(resets_, 0);
    QCOMPARE(settings_.spinsPerHour, 350);
    QVERIFY(settings_.soundOn);
}

void OptionDialogTest::restoreThenCancelSavesNothing() {
    settings_ = {500, false, 200, 50, 40, 450, 3000, -5, 2, 1.5f, 4000};
    open();
    QTest::mouseClick(control("cmdDefault"), Qt::LeftButton);
    const std::pair<const char*, const char*> restored[] = {
        {"txtopt101", "315.5"}, {"txtopt102", "67.1"}, {"txtopt103", "24"},
        {"txtopt104", "350"},   {"txtopt105", "2100"}, {"txtopt107", "1"},
        {"txtopt201", "4"},     {"txtopt202", "2.5"},  {"txtopt203", "2000"},
    };
    for (const auto& [name, text] : restored)
        QCOMPARE(field(name)->text(), QString::fromLatin1(text));
    QCOMPARE(control<QScrollBar>("scrSpeed")->value(), 200);
    QVERIFY(control<QCheckBox>("chkSound")->isChecked());

    QTest::mouseClick(control("cmdCancel"), Qt::LeftButton);
    QVERIFY(!dialog_->isVisible());
    QVERIFY(store_.writes.empty());
    QCOMPARE(settings_.spinsPer1000Yen, 40);
    QCOMPARE(settings_.spinInterval, 500);
    QVERIFY(!settings_.soundOn);
    QCOMPARE(resets_, 0);
    QVERIFY(boxes_->seen.empty());
}

void OptionDialogTest::restoreThenOkSavesTheRestoreValues() {
    settings_ = {500, false, 200, 50, 40, 450, 3000, -5, 2, 1.5f, 4000};
    open();
    QTest::mouseClick(control("cmdDefault"), Qt::LeftButton);
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);

    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QVERIFY(boxes_->seen.empty());
    const std::pair<const char*, const char*> saved[] = {
        {"Opt001", "200"}, {"Opt002", "True"}, {"Opt101", "315.5"}, {"Opt102", "67.1"},
        {"Opt103", "24"},  {"Opt104", "350"},  {"Opt105", "2100"},  {"Opt107", "1"},
        {"Opt201", "4"},   {"Opt202", "2.5"},  {"Opt203", "2000"},
    };
    for (const auto& [key, text] : saved)
        QCOMPARE(store_.get(key), std::string(text));
    QCOMPARE(store_.writes.size(), std::size_t{11});
    QCOMPARE(settings_.spinsPer1000Yen, 24);
    QCOMPARE(settings_.kakuhenBallsPerSpin, 1);
    QCOMPARE(settings_.sellPrice, 2.5f);
    QCOMPARE(resets_, 1);
}

void OptionDialogTest::okSavesTheWholeNumberShownAfterTheCheck() {
    open();
    QLineEdit* spins = field("txtopt103");
    focusField(spins);
    spins->setText(QStringLiteral("24.7"));
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
    QVERIFY(boxes_->seen.empty());
    QCOMPARE(spins->text(), QStringLiteral("24"));
    QCOMPARE(store_.get("Opt103"), std::string("24"));
    QCOMPARE(settings_.spinsPer1000Yen, 24);
    QVERIFY(!dialog_->isVisible());
}

void OptionDialogTest::okStoresSavesThenResetsThePlay() {
    open();
    const std::pair<const char*, const char*> edits[] = {
        {"txtopt101", "250"}, {"txtopt102", "40.5"}, {"txtopt103", "30"},
        {"txtopt104", "400"}, {"txtopt105", "1500"}, {"txtopt107", "-4"},
        {"txtopt201", "2.5"}, {"txtopt202", "2.2"},  {"txtopt203", "3000"},
    };
    for (const auto& [name, text] : edits)
        field(name)->setText(QString::fromLatin1(text));
    control<QScrollBar>("scrSpeed")->setValue(50);
    control<QCheckBox>("chkSound")->setChecked(false);
    std::string savedWhenReset;
    onReset_ = [&] { savedWhenReset = store_.get("Opt104") + " " + store_.get("Opt001"); };
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);

    const SettingsRecord expected{50, false, 250, 40.5f, 30, 400, 1500, -4, 2.5f, 2.2f, 3000};
    QCOMPARE(settings_.spinInterval, expected.spinInterval);
    QCOMPARE(settings_.soundOn, expected.soundOn);
    QCOMPARE(settings_.normalOdds, expected.normalOdds);
    QCOMPARE(settings_.kakuhenOdds, expected.kakuhenOdds);
    QCOMPARE(settings_.spinsPer1000Yen, expected.spinsPer1000Yen);
    QCOMPARE(settings_.spinsPerHour, expected.spinsPerHour);
    QCOMPARE(settings_.payoutBalls, expected.payoutBalls);
    QCOMPARE(settings_.kakuhenBallsPerSpin, expected.kakuhenBallsPerSpin);
    QCOMPARE(settings_.buyPrice, expected.buyPrice);
    QCOMPARE(settings_.sellPrice, expected.sellPrice);
    QCOMPARE(settings_.ballsPerBox, expected.ballsPerBox);
    QCOMPARE(resets_, 1);
    QCOMPARE(savedWhenReset, std::string("400 50"));
    QCOMPARE(store_.get("Opt002"), std::string("False"));
    QCOMPARE(store_.get("Opt202"), std::string("2.2"));
    QVERIFY(!dialog_->isVisible());
}

void OptionDialogTest::okWhileTheFocusedFieldFails_data() {
    QTest::addColumn<QString>("press");
    QTest::newRow("mouse click") << "mouse";
    QTest::newRow("click from code") << "code";
    QTest::newRow("space sent to the button") << "space";
}

void OptionDialogTest::okWhileTheFocusedFieldFails() {
    QFETCH(QString, press);
    open();
    QLineEdit* failing = field("txtopt101");
    failing->setText(QStringLiteral("501"));
    auto* ok = control<QPushButton>("cmdOK");
    if (press == QLatin1String("mouse"))
        QTest::mouseClick(ok, Qt::LeftButton);
    else if (press == QLatin1String("code"))
        ok->click();
    else
        QTest::keyClick(ok, Qt::Key_Space);

    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, rangeMessage("100", "500"));
    QVERIFY(dialog_->isVisible());
    QCOMPARE(QApplication::focusWidget(), failing);
    QVERIFY(store_.writes.empty());
    QCOMPARE(resets_, 0);
    QCOMPARE(settings_.normalOdds, 315.5f);
}

void OptionDialogTest::okRefusesATextThatReachedItUnchecked_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("no number") << "abc";
    QTest::newRow("beyond 16 bits") << "40000";
    QTest::newRow("no play can run with it") << "0";
}

void OptionDialogTest::okRefusesATextThatReachedItUnchecked() {
    QFETCH(QString, text);
    open();
    field("txtopt104")->setText(QStringLiteral("400"));
    QLineEdit* unchecked = field("txtopt203");
    focusField(unchecked);
    unchecked->setText(text);
    QTest::keyClick(unchecked, Qt::Key_Tab); // 203 -> 101 checks and fails
    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    boxes_->seen.clear();

    auto* restore = control("cmdDefault");
    QTest::mousePress(restore, Qt::LeftButton);
    QTest::mouseRelease(restore, Qt::LeftButton, {}, QPoint(-20, -20));
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);

    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, notANumber);
    QCOMPARE(boxes_->seen.front().title, QStringLiteral("Quilbo"));
    QCOMPARE(QApplication::focusWidget(), unchecked);
    QCOMPARE(unchecked->text(), text);
    QVERIFY(dialog_->isVisible());
    QVERIFY(store_.writes.empty());
    QCOMPARE(settings_.spinsPerHour, 350); // nothing assigned, not even the fields before it
    QCOMPARE(resets_, 0);
}

void OptionDialogTest::okSavesUnvisitedOutOfRangeValuesUnchanged() {
    store_.set("Opt102", "150");
    store_.set("Opt203", "9000");
    quilbo::loadSettings(settings_, store_);
    open();
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
    QVERIFY(boxes_->seen.empty());
    QCOMPARE(store_.get("Opt102"), std::string("150"));
    QCOMPARE(store_.get("Opt203"), std::string("9000"));
}

// A stored sell price of 150 yen fits the first-run payout over the longest live play, but
// not the largest payout the field takes.
void OptionDialogTest::okRefusesAMachineWhoseLongPlayCannotBeCounted() {
    store_.set("Opt202", "150");
    quilbo::loadSettings(settings_, store_);
    const SettingsRecord before = settings_;
    open();
    QLineEdit* payout = field("txtopt105");
    focusField(payout);
    payout->setText(QStringLiteral("5000"));
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);

    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, unfitMachine);
    QCOMPARE(boxes_->seen.front().title, QStringLiteral("Quilbo"));
    QCOMPARE(boxes_->seen.front().focusBehind, QStringLiteral("txtopt202"));
    QVERIFY(dialog_->isVisible());
    QVERIFY(store_.writes.empty());
    QCOMPARE(settings_.payoutBalls, before.payoutBalls);
    QCOMPARE(resets_, 0);

    boxes_->seen.clear();
    QTest::keyClick(field("txtopt202"), Qt::Key_Tab);
    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, rangeMessage("1", "10"));
}

void OptionDialogTest::enterPressesNothing_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("Return in a text field") << "txtopt101" << int(Qt::Key_Return);
    QTest::newRow("Enter in a text field") << "txtopt105" << int(Qt::Key_Enter);
    QTest::newRow("Return on cmdOK") << "cmdOK" << int(Qt::Key_Return);
    QTest::newRow("Return on cmdDefault") << "cmdDefault" << int(Qt::Key_Return);
    QTest::newRow("Return on the check box") << "chkSound" << int(Qt::Key_Return);
}

void OptionDialogTest::enterPressesNothing() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    settings_.spinsPer1000Yen = 30;
    open();
    QWidget* target = control(qPrintable(focus));
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(dialog_->isVisible());
    QVERIFY(store_.writes.empty());
    QCOMPARE(resets_, 0);
    QCOMPARE(field("txtopt103")->text(), QStringLiteral("30"));
    QVERIFY(boxes_->seen.empty());
}

void OptionDialogTest::refusingStoreIsReported_data() {
    QTest::addColumn<bool>("refuseWrites");
    QTest::newRow("writes refused") << true;
    QTest::newRow("commit refused") << false;
}

void OptionDialogTest::refusingStoreIsReported() {
    QFETCH(bool, refuseWrites);
    store_.refuseWrites = refuseWrites;
    store_.refuseCommit = !refuseWrites;
    open();
    field("txtopt101")->setText(QStringLiteral("300"));
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);

    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, notSaved);
    QCOMPARE(boxes_->seen.front().title, QStringLiteral("Quilbo"));
    QCOMPARE(boxes_->seen.front().icon, QMessageBox::Warning);
    QVERIFY(boxes_->seen.front().okButtonOnly);
    QCOMPARE(settings_.normalOdds, 300.0f);
    QCOMPARE(resets_, 1);
    QVERIFY(!dialog_->isVisible());
    QVERIFY(store_.values.empty());
}

int runOptionDialogTests(int argc, char** argv) {
    OptionDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "optiondialog_test.moc"
