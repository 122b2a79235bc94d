#include "ui/mainwindow/clientlayout.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/widgets/labelcolour.h"
#include "ui/widgets/shapewidget.h"
#include "ui/widgets/valuelabel.h"

namespace quilbo {

namespace {

// The layout is measured in twips, 15 to a pixel at 96 dots per inch.
constexpr int pixels(int twips) {
    return (twips + 7) / 15;
}

QRect twipRect(int left, int top, int width, int height) {
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

constexpr int fieldHeight = 180;

struct PanelGeometry {
    const char* name;
    int left, top, width, height;
};

// Behind every label and line.
constexpr PanelGeometry panels[] = {
    {"Shape3", 120, 0, 3495, 1695},
    {"Shape1", 3720, 0, 4335, 975},
    {"Shape2", 3720, 1080, 4335, 3975},
};

struct LineGeometry {
    const char* name;
    int x1, y1, x2, y2;
};

constexpr LineGeometry lines[] = {
    {"Line9", 3600, 1080, 120, 1080},  {"Line8", 1560, 0, 1560, 1680},
    {"Line1", 3720, 360, 8040, 360},   {"Line5", 5160, 0, 5160, 960},
    {"Line6", 6600, 0, 6600, 960},     {"Line3", 3720, 1440, 8040, 1440},
    {"Line4", 5160, 1080, 5160, 5040}, {"Line7", 6600, 1080, 6600, 5040},
    {"Line2", 8040, 2520, 3720, 2520},
};

struct CaptionPlacement {
    const char* name;
    const char* text;
    int left, top;
};

constexpr CaptionPlacement captions[] = {
    {"Label3", u8"遊戯時間", 240, 120},        {"Label7", u8"投資額", 240, 360},
    {"Label2", u8"換金額", 240, 600},          {"Label6", u8"収　支", 240, 840},
    {"Label4", u8"当たり，回転数", 240, 1200}, {"Label5", u8"出　玉", 240, 1440},
    {"Label9", u8"通常当たり", 5520, 120},     {"Label10", u8"確変当たり", 6960, 120},
    {"Label17", u8"通常時", 5640, 1200},       {"Label18", u8"確変時", 7080, 1200},
};

struct SummaryFieldLayout {
    DisplayField field;
    const char* name;
    const char* captionName;
    int left, top, width;
    Colour text;
    const char* toolTip;
};

constexpr SummaryFieldLayout summaryFields[] = {
    {lblTime, "lblTime", "Label3", 2235, 120, 1140, darkBlue, u8"実際の遊戯時間"},
    {lblTousi, "lblTousi", "Label7", 2235, 360, 1140, red, u8"初期投資金額"},
    {lblKankin, "lblKankin", "Label2", 2235, 600, 1140, darkBlue, u8"出玉の換金額"},
    {lblSyusi, "lblSyusi", "Label6", 2235, 840, 1140, darkBlue, u8"トータルの収支"},
    {lblKaiten, "lblKaiten", "Label4", 1680, 1200, 1695, darkBlue,
     u8"[総当たり回数] 前回当たりからの回転数／トータル回転数"},
    {lblTama, "lblTama", "Label5", 1680, 1440, 1695, darkBlue, u8"出玉数（ドル箱数）"},
};

struct StatisticsRowLayout {
    int row;
    const char* captionName;
    const char* caption;
    int top;
    const char* normalToolTip;
    const char* kakuhenToolTip;
};

constexpr StatisticsRowLayout statisticsRowLayouts[statisticsRows] = {
    {hitCountRow, "Label8", u8"当たり回数", 480, u8"通常当たり回数", u8"確変当たり回数"},
    {firstHitCountRow, "Label11", u8"初当たり回数", 720, u8"通常時の通常当たり回数",
     u8"通常時の確変当たり回数"},
    {oddsRow, "Label12", u8"当たり率", 1560, u8"通常時当たり確率", u8"確変時当たり確率"},
    {longestGapRow, "Label13", u8"最大回転数", 1800, u8"通常時最大回転数", u8"確変時最大回転数"},
    {longestChainRow, "Label14", u8"最大連チャン数", 2040, nullptr, nullptr},
    {averageChainRow, "Label15", u8"平均連チャン数", 2280, nullptr, nullptr},
    {firstGapBucketRow, "Label16", u8"99回転以下", 2640, nullptr, nullptr},
    {firstGapBucketRow + 1, "Label19", u8"100回転～", 2880, nullptr, nullptr},
    {firstGapBucketRow + 2, "Label20", u8"200回転～", 3120, nullptr, nullptr},
    {firstGapBucketRow + 3, "Label21", u8"300回転～", 3360, nullptr, nullptr},
    {firstGapBucketRow + 4, "Label22", u8"400回転～", 3600, nullptr, nullptr},
    {firstGapBucketRow + 5, "Label23", u8"500回転～", 3840, nullptr, nullptr},
    {firstGapBucketRow + 6, "Label24", u8"600回転～", 4080, nullptr, nullptr},
    {firstGapBucketRow + 7, "Label25", u8"700回転～", 4320, nullptr, nullptr},
    {firstGapBucketRow + 8, "Label26", u8"800回転～", 4560, nullptr, nullptr},
    {firstGapBucketRow + 9, "Label27", u8"900回転以上", 4800, nullptr, nullptr},
};

constexpr bool rowsInTableOrder() {
    for (int row = 0; row < statisticsRows; ++row)
        if (statisticsRowLayouts[row].row != row)
            return false;
    return true;
}
static_assert(rowsInTableOrder(), "each row's entry stands at its row's place");

constexpr int statisticsCaptionLeft = 3840;
constexpr int normalColumnLeft = 5280;
constexpr int kakuhenColumnLeft = 6720;
constexpr int statisticsCellWidth = 1140;

QLabel* named(QLabel* label, const std::string& name) {
    label->setObjectName(QString::fromStdString(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* addLabel(QWidget& area, const std::string& name) {
    return named(new QLabel(&area), name);
}

// The display fields show long figures whole, in a smaller size where they must.
QLabel* addValueLabel(QWidget& area, const std::string& name) {
    return named(new ValueLabel(&area), name);
}

void addCaption(QWidget& area, const char* name, const char* text, int left, int top) {
    QLabel* label = addLabel(area, name);
    label->setText(QString::fromUtf8(text));
    label->setForegroundRole(QPalette::ButtonText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->move(pixels(left), pixels(top));
    label->adjustSize();
}

QLabel* caption(const QWidget& area, const char* name) {
    return area.findChild<QLabel*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
}

QLabel* addValueField(QWidget& area, const SummaryFieldLayout& entry) {
    QLabel* label = addValueLabel(area, entry.name);
    // A screen reader names a figure by the caption that the eye finds beside it.
    QLabel* rowCaption = caption(area, entry.captionName);
    rowCaption->setBuddy(label);
    label->setAccessibleName(rowCaption->text());
    label->setGeometry(twipRect(entry.left, entry.top, entry.width, fieldHeight));
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    showTextColour(*label, entry.text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setToolTip(QString::fromUtf8(entry.toolTip));
    return label;
}

QLabel* addModeLine(QWidget& area) {
    QLabel* label = addValueLabel(area, "lblMode");
    label->setGeometry(twipRect(120, 1800, 3495, 210));
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    label->setForegroundRole(QPalette::Text);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(QString::fromUtf8(u8"台に設定されている当たり率"));
    label->setAccessibleName(label->toolTip());
    return label;
}

QLabel* addStatisticsCell(QWidget& area, const std::string& name, int left, int top,
                          const char* toolTip, const QString& accessibleName) {
    QLabel* label = addValueLabel(area, name);
    label->setAccessibleName(accessibleName);
    label->setGeometry(twipRect(left, top, statisticsCellWidth, fieldHeight));
    showTextColour(*label, darkBlue);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (toolTip)
        label->setToolTip(QString::fromUtf8(toolTip));
    return label;
}

// Puts the decorations below everything else on the area, panels lowest.
void addDecorations(QWidget& area) {
    std::vector<QWidget*> shapes;
    for (const PanelGeometry& entry : panels) {
        auto* panel = new ShapeWidget(ShapeWidget::Kind::Panel, &area);
        panel->setObjectName(entry.name);
        panel->setGeometry(twipRect(entry.left, entry.top, entry.width, entry.height));
        shapes.push_back(panel);
    }
    for (const LineGeometry& entry : lines) {
        auto* line = new ShapeWidget(ShapeWidget::Kind::Line, &area);
        line->setObjectName(entry.name);
        const int left = pixels(std::min(entry.x1, entry.x2));
        const int top = pixels(std::min(entry.y1, entry.y2));
        line->setGeometry(left, top, std::max(1, pixels(std::abs(entry.x2 - entry.x1))),
                          std::max(1, pixels(std::abs(entry.y2 - entry.y1))));
        shapes.push_back(line);
    }
    std::for_each(shapes.rbegin(), shapes.rend(), [](QWidget* shape) { shape->lower(); });
}

} // namespace

std::array<QLabel*, displayFieldCount> buildClientLayout(QWidget& area) {
    addDecorations(area);
    std::array<QLabel*, displayFieldCount> fields{};
    for (const CaptionPlacement& caption : captions)
        addCaption(area, caption.name, caption.text, caption.left, caption.top);
    for (const SummaryFieldLayout& entry : summaryFields)
        fields[fieldIndex(entry.field)] = addValueField(area, entry);
    fields[fieldIndex(lblMode)] = addModeLine(area);
    for (int row = 0; row < statisticsRows; ++row) {
        const StatisticsRowLayout& entry = statisticsRowLayouts[row];
        addCaption(area, entry.captionName, entry.caption, statisticsCaptionLeft, entry.top);
        const std::string number = std::to_string(row);
        // Named by row and column, as the eye reads the table.
        const bool upperTable = row < oddsRow;
        const QString rowName = QString::fromUtf8(entry.caption) + QLatin1Char(' ');
        fields[fieldIndex(lblNor(row))] = addStatisticsCell(
            area, "lblNor" + number, normalColumnLeft, entry.top, entry.normalToolTip,
            rowName + caption(area, upperTable ? "Label9" : "Label17")->text());
        fields[fieldIndex(lblKak(row))] = addStatisticsCell(
            area, "lblKak" + number, kakuhenColumnLeft, entry.top, entry.kakuhenToolTip,
            rowName + caption(area, upperTable ? "Label10" : "Label18")->text());
    }
    return fields;
}

} // namespace quilbo
