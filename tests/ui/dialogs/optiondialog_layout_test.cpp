// The form: its fixed size over its owner, where every control sits, the captions, tool tips,
// fonts and the labels that name the fields.

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include "optiondialogrig.h"
#include "platform/display/fonts.h"

using namespace quilbo;
using namespace quilbo::testing;

class OptionDialogLayoutTest : public QObject, OptionDialogRig {
    Q_OBJECT

private slots:
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void windowIsAFixedDialogCentredOverItsOwner();
    void controlsSitWhereTheFormPutsThem_data();
    void controlsSitWhereTheFormPutsThem();
    void captionsAndToolTips();
    void fontsFollowTheFrames();
    void framesCarryTheirCaptionOnTheBorderLine_data();
    void framesCarryTheirCaptionOnTheBorderLine();
    void eachFieldIsNamedByItsLabel();
    void noButtonIsTheDefault();
};

void OptionDialogLayoutTest::windowIsAFixedDialogCentredOverItsOwner() {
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

void OptionDialogLayoutTest::controlsSitWhereTheFormPutsThem_data() {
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

void OptionDialogLayoutTest::controlsSitWhereTheFormPutsThem() {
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

void OptionDialogLayoutTest::captionsAndToolTips() {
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

void OptionDialogLayoutTest::fontsFollowTheFrames() {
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

void OptionDialogLayoutTest::framesCarryTheirCaptionOnTheBorderLine_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"frameOpt0", "frameOpt1", "frameOpt2", "Frame1", "Frame2", "Frame3", "Frame4", "Frame5"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Read from the pixels: the top border is the first line drawn down the frame's right side,
// and the caption is the near-black ink above the frame's first control.
void OptionDialogLayoutTest::framesCarryTheirCaptionOnTheBorderLine() {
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

void OptionDialogLayoutTest::eachFieldIsNamedByItsLabel() {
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

void OptionDialogLayoutTest::noButtonIsTheDefault() {
    open();
    for (const char* name : {"cmdDefault", "cmdOK", "cmdCancel"}) {
        QVERIFY(!control<QPushButton>(name)->isDefault());
        QVERIFY(!control<QPushButton>(name)->autoDefault());
    }
}

QTEST_MAIN(OptionDialogLayoutTest)
#include "optiondialog_layout_test.moc"
