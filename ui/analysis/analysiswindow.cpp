#include "ui/analysis/analysiswindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QShowEvent>
#include <algorithm>
#include <array>
#include <cassert>
#include <numeric>
#include <random>
#include <thread>
#include <variant>

#include "analysis/batch/runlimits.h"
#include "analysis/exact/exactfigures.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/model/statemachineof.h"
#include "analysis/model/tablemachine.h"
#include "analysis/report/analysisjob.h"
#include "analysis/report/csvtables.h"
#include "analysis/report/reportcsv.h"
#include "analysis/report/reportlines.h"
#include "analysis/report/reporttables.h"
#include "analysis/report/reporttext.h"
#include "analysis/report/reportwords.h"
#include "analysis/report/textreport.h"
#include "platform/display/fonts.h"
#include "platform/store/filesaving.h"
#include "text/numbertext.h"
#include "ui/analysis/analysistexts.h"
#include "ui/analysis/machinejob.h"
#include "ui/analysis/startspinfigure.h"
#include "ui/widgets/leavecheck.h"
#include "ui/widgets/numberfield.h"
#include "ui/widgets/rangecheck.h"
#include "ui/widgets/savewarning.h"
#include "ui/widgets/toolwindow.h"
#include "ui/widgets/warningbox.h"
#include "ui_analysiswindow.h"

namespace quilbo {

namespace {

struct RunField {
    NumberField* Ui::AnalysisWindow::*control;
    std::int64_t minimum;
    std::int64_t maximum;
    bool whole; // cut down to a whole number once checked
    int typingLimit;
};

constexpr std::array<RunField, 2> runFields{{
    {&Ui::AnalysisWindow::txtHours, 1, AnalysisWindow::maxHours, false, 8},
    {&Ui::AnalysisWindow::txtPlays, 1, AnalysisWindow::maxPlaysInWindow, true, 7},
}};

// Old results stay readable, but faint.
constexpr double oldResultsOpacity = 0.4;

// The window groups the digits of money and counts.
constexpr ReportStyle windowStyle{.groupDigits = true};

// The window's words, as its report's by default.
constexpr ReportLanguage windowLanguage = AnalysisSetup{}.language;

// Often enough for a smooth bar, rarely enough to cost the play nothing.
constexpr std::chrono::milliseconds pollInterval(50);

// The report's sections in the order of the table: the outcome first, the machine last.
constexpr std::array<ReportSection, 4> tableSections{ReportSection::balance, ReportSection::figures,
                                                     ReportSection::model, ReportSection::machine};

std::uint64_t freshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

int everyCore() {
    return static_cast<int>(
        std::clamp(std::thread::hardware_concurrency(), 1U, static_cast<unsigned>(maxThreads)));
}

double fieldValue(const NumberField& field) {
    return numberTextValue(field.text().toStdString()).value_or(0);
}

QTableWidgetItem* cell(const std::string& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(qText(text));
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// The machine and the shop, which the results depend on; the speed and the sound do not count.
bool sameMachineAndShop(const SettingsRecord& one, const SettingsRecord& other) {
    return std::all_of(settingDefinitions.begin(), settingDefinitions.end(),
                       [&](const SettingDefinition& definition) {
                           return definition.key.starts_with("Opt0") ||
                                  settingText(one, definition) == settingText(other, definition);
                       });
}

// Qt's own "%v / %m" would not group the digits.
QString progressText(std::int64_t done, std::int64_t plays) {
    return qText(fillIn(analysisTexts.progress,
                        {groupDigits(formatNumber(done)), groupDigits(formatNumber(plays))}));
}

// Where the main window keeps the machine it plays: a preset by its file name, or a file.
constexpr std::string_view keptMachineSection = "MainWindow";
constexpr std::string_view keptMachineKey = "Machine";
constexpr std::string_view keptPreset = "preset:";
constexpr std::string_view keptFile = "file:";

// The machine of a file, or why there is none.
std::variant<MachineDocument, QString> machineOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return qText(fillIn(analysisTexts.machineNotRead, {path.toStdString()}));
    const QByteArray text = file.readAll();
    StateMachineFileResult read =
        readStateMachineFile(std::string_view(text.constData(), text.size()));
    if (const auto* error = std::get_if<MachineFileError>(&read))
        return path + QStringLiteral(": ") + qText(error->message());
    return std::get<MachineDocument>(std::move(read));
}

void fillRow(QTableWidget& table, int row, const std::vector<std::string>& cells,
             Qt::Alignment alignment) {
    for (int column = 0; column < table.columnCount(); ++column) {
        const auto at = static_cast<std::size_t>(column);
        table.setItem(row, column,
                      at < cells.size() ? cell(cells[at], column == 0 ? Qt::AlignLeft : alignment)
                                        : nullptr);
    }
}

QString joined(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines)
        texts.append(qText(line));
    return texts.join(QLatin1Char('\n'));
}

} // namespace

AnalysisWindow::AnalysisWindow(const SettingsRecord& settings, QWidget* owner, TimeSource& time)
    : QWidget(owner, Qt::Window)
    , ui_(std::make_unique<Ui::AnalysisWindow>())
    , settings_(settings)
    , pollTimer_(time.makeTimer(*this, {.name = "pollTimer"}, [this] { pollRun(); })) {
    ui_->setupUi(this);
    contents_ = &scrollWhenCramped(*this);
    setFont(uiFont());
    QList<QWidget*> fields;
    for (const RunField& run : runFields) {
        NumberField* field = ui_.get()->*run.control;
        field->setFont(proportionalFont());
        field->setTypingLimit(run.typingLimit);
        fields.append(field);
    }
    const AnalysisSetup defaults;
    ui_->txtHours->setText(qText(formatNumber(defaults.hours)));
    ui_->txtPlays->setText(qText(formatNumber(defaults.plays)));
    // A white panel, as the main window shows its figures.
    ui_->lblBorder->setBackgroundRole(QPalette::Base);
    // Room for the longest count of plays the bar shows.
    ui_->prgProgress->setMinimumWidth(ui_->prgProgress->fontMetrics().horizontalAdvance(
                                          progressText(maxPlaysInWindow, maxPlaysInWindow)) +
                                      ui_->prgProgress->fontMetrics().averageCharWidth() * 6);
    // A wider window widens the table and the charts in proportion to their widths.
    ui_->splitResults->setStretchFactor(0, 1);
    ui_->splitResults->setStretchFactor(1, 1);
    ui_->tblResults->viewport()->installEventFilter(this);
    ui_->lblGuide->setText(QString::fromUtf8(analysisTexts.emptyState));
    ui_->stackResults->setCurrentWidget(ui_->lblGuide);
    auto* faint = new QGraphicsOpacityEffect(ui_->stackResults);
    faint->setOpacity(oldResultsOpacity);
    faint->setEnabled(false);
    ui_->stackResults->setGraphicsEffect(faint);

    const ReportWording& words = reportWording(defaults.language);
    ui_->tblResults->setHorizontalHeaderLabels({qText(words.itemHead),
                                                QString::fromUtf8(analysisTexts.simulatedHead),
                                                qText(words.exact)});
    ui_->tblResults->verticalHeader()->hide();
    ui_->tblResults->verticalHeader()->setDefaultSectionSize(
        ui_->tblResults->fontMetrics().height() + 6);

    leaveCheck_ = new LeaveCheck(this, fields, {}, [this](QWidget* field) {
        return checkOnLeaving(static_cast<NumberField*>(field));
    });
    pollTimer_->setInterval(pollInterval);
    connect(ui_->cmdStart, &QPushButton::clicked, this, &AnalysisWindow::startRun);
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &AnalysisWindow::cancelRun);
    connect(ui_->cmdCopy, &QPushButton::clicked, this, &AnalysisWindow::copyResults);
    connect(ui_->cmdSaveCsv, &QPushButton::clicked, this, &AnalysisWindow::saveTable);
    for (const RunField& run : runFields)
        connect(ui_.get()->*run.control, &QLineEdit::returnPressed, this,
                &AnalysisWindow::startRun);
    connect(ui_->cmdMachines, &QPushButton::clicked, this, &AnalysisWindow::machinesRequested);
    connect(ui_->cmdSaveHistogram, &QPushButton::clicked, this, [this] {
        savePicture(*ui_->picHistogram, analysisTexts.saveHistogramTitle,
                    analysisTexts.histogramFile);
    });
    connect(ui_->cmdSaveSpread, &QPushButton::clicked, this, [this] {
        savePicture(*ui_->picSpread, analysisTexts.saveSpreadTitle, analysisTexts.spreadFile);
    });
    choices_.push_back({QString::fromUtf8(analysisTexts.standardMachine), std::nullopt, {}});
    ui_->cboMachine->addItem(choices_.front().name);
    // Long machine names are cut rather than widening the window.
    ui_->cboMachine->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui_->cboMachine->setMinimumContentsLength(24);
    connect(ui_->cboMachine, &QComboBox::activated, this, [this](int index) {
        userChose_ = true;
        machineChosen(index);
    });
    connect(ui_->cmdMachineFile, &QPushButton::clicked, this, [this] {
        const QStringList paths =
            askOpenPaths(this, QString::fromUtf8(analysisTexts.openMachineTitle),
                         QString::fromUtf8(analysisTexts.machineFilter));
        if (!paths.isEmpty())
            chooseMachineFile(paths.front());
    });
    ui_->tblMachine->hide();
    ui_->tblMachine->horizontalHeader()->hide();
    ui_->tblMachine->verticalHeader()->hide();
    ui_->tblMachine->verticalHeader()->setDefaultSectionSize(
        ui_->tblResults->verticalHeader()->defaultSectionSize());
    ui_->tblMachine->setWordWrap(false);
    nameForScreenReaders();
    fitMinimumSize();
    ui_->txtHours->setFocus();
    ui_->txtHours->selectAll();
}

AnalysisWindow::AnalysisWindow(const SettingsRecord& settings, SettingsStore& store,
                               const std::vector<OfferedMachine>& presets, QWidget* owner,
                               TimeSource& time)
    : AnalysisWindow(settings, owner, time) {
    for (const OfferedMachine& preset : presets) {
        choices_.push_back(
            {qText(preset.document.machine.name), preset.document, qText(preset.fileName)});
        ui_->cboMachine->addItem(choices_.back().name);
    }
    presets_ = presets.size();
    store_ = &store;
    chooseKeptMachine(store);
}

AnalysisWindow::~AnalysisWindow() = default;

// A kept machine that is gone or no longer reads leaves the options' machine chosen: the
// main window says why when it plays it.
void AnalysisWindow::chooseKeptMachine(SettingsStore& store) {
    const std::string kept =
        store.readSetting(settingsApplication, keptMachineSection, keptMachineKey, "");
    if (kept.starts_with(keptFile)) {
        const QString path = qText(kept.substr(keptFile.size()));
        if (auto read = machineOfFile(path); std::holds_alternative<MachineDocument>(read)) {
            addMachineFile(path, std::get<MachineDocument>(std::move(read)));
            return;
        }
    }
    int index = 0;
    if (kept.starts_with(keptPreset)) {
        const QString name = qText(kept.substr(keptPreset.size()));
        for (std::size_t i = 1; i <= presets_; ++i)
            if (choices_[i].source == name)
                index = static_cast<int>(i);
    }
    machineChosen(index);
}

bool AnalysisWindow::chooseMachineFile(const QString& path) {
    userChose_ = true;
    auto read = machineOfFile(path);
    if (const auto* fault = std::get_if<QString>(&read)) {
        showWarning(this, *fault);
        return false;
    }
    addMachineFile(path, std::get<MachineDocument>(std::move(read)));
    return true;
}

// A file chosen again is read again: it may have been edited since.
void AnalysisWindow::addMachineFile(const QString& path, MachineDocument document) {
    const auto same =
        std::find_if(choices_.begin() + 1 + static_cast<std::ptrdiff_t>(presets_), choices_.end(),
                     [&](const MachineChoice& choice) { return choice.source == path; });
    int index = static_cast<int>(same - choices_.begin());
    if (same == choices_.end()) {
        choices_.push_back({qText(document.machine.name), std::move(document), path});
        ui_->cboMachine->addItem(choices_.back().name);
        ui_->cboMachine->setItemData(index, path, Qt::ToolTipRole);
    } else {
        same->document = std::move(document);
    }
    machineChosen(index);
}

void AnalysisWindow::machineChosen(int index) {
    ui_->cboMachine->setCurrentIndex(index);
    if (index == chosen_)
        return;
    chosen_ = index;
    if ((report_ || machineReport_) && !resultsOld_)
        markResultsOld(analysisTexts.oldAfterMachine);
}

void AnalysisWindow::nameForScreenReaders() {
    // A field takes the text of the label tied to it, without its access key.
    for (const QLabel* label : findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy())
            buddy->setAccessibleName(label->text().remove(QLatin1Char('&')));
    const std::array<std::pair<QWidget*, const char*>, 8> named{{
        {ui_->tblResults, analysisTexts.tableName},
        {ui_->prgProgress, analysisTexts.progressName},
        {ui_->lblStatus, analysisTexts.statusName},
        {ui_->lblBorder, analysisTexts.borderName},
        {ui_->picHistogram, analysisTexts.histogramName},
        {ui_->picSpread, analysisTexts.spreadName},
        {ui_->picStartSpin, analysisTexts.startSpinName},
        {ui_->tblMachine, analysisTexts.machineTablesName},
    }};
    for (const auto& [widget, name] : named)
        widget->setAccessibleName(QString::fromUtf8(name));
}

// Wide enough for the run's row, the status line, and the table beside the charts.
void AnalysisWindow::fitMinimumSize() {
    QLayout* laid = contents_->layout();
    const QMargins margins = laid->contentsMargins();
    const int sides = margins.left() + margins.right();
    const QSize least = laid->minimumSize();
    const int charts = ui_->panelCharts->minimumSizeHint().width();
    const int width = std::max({least.width(), ui_->lblStatus->sizeHint().width() + sides,
                                tableWidth_ + ui_->splitResults->handleWidth() + charts + sides});
    contents_->setMinimumSize(width, least.height());
    fitSmallestSize(*this, contents_->minimumSize());
}

void AnalysisWindow::settingsChanged() {
    if (report_ && !resultsOld_ && !sameMachineAndShop(report_->setup.settings, settings_))
        markResultsOld(analysisTexts.oldAfterOptions);
}

void AnalysisWindow::markResultsOld(const char* why) {
    resultsOld_ = true;
    if (!report_ && !machineReport_) {
        ui_->lblGuide->setText(QString::fromUtf8(why));
        return;
    }
    std::vector<std::string> lines{why};
    for (std::string& line : report_ ? runLines(*report_, windowStyle) : machineRunLines())
        lines.push_back(std::move(line));
    ui_->lblStatus->setText(joined(lines));
    ui_->stackResults->graphicsEffect()->setEnabled(true);
    fitMinimumSize();
}

bool AnalysisWindow::checkOnLeaving(NumberField* field) {
    const auto found = std::find_if(runFields.begin(), runFields.end(), [&](const RunField& run) {
        return ui_.get()->*run.control == field;
    });
    assert(found != runFields.end());
    if (!checkRange(field->text(), found->minimum, found->maximum, this))
        return false;
    if (found->whole)
        field->setText(qText(formatNumber(floorInt(fieldValue(*field)))));
    return true;
}

// The setup of a run from the fields and the options as they are now, or nothing after a
// warning.
std::optional<AnalysisSetup> AnalysisWindow::setupFromFields() {
    if (!fieldsChecked())
        return std::nullopt;
    AnalysisSetup setup;
    setup.settings = settings_;
    setup.hours = fieldValue(*ui_->txtHours);
    setup.plays = floorInt(fieldValue(*ui_->txtPlays));
    setup.spinsPerPlay = floorInt(setup.hours * static_cast<double>(settings_.spinsPerHour));
    if (setup.spinsPerPlay < 1 || setup.spinsPerPlay > maxSpinsPerPlay ||
        !balanceFits(machineFor(settings_), setup.spinsPerPlay)) {
        showWarning(this, QString::fromUtf8(analysisTexts.playTooLong));
        ui_->txtHours->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    return setup;
}

bool AnalysisWindow::fieldsChecked() {
    if (!leaveCheck_->leaveFocusedField())
        return false;
    // A field can hold an unchecked text only while it has the focus; this is the guard for
    // any other way.
    for (const RunField& run : runFields) {
        NumberField* field = ui_.get()->*run.control;
        if (!checkOnLeaving(field)) {
            field->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// The window is made ready first, while every core is still free for it.
void AnalysisWindow::prepareRun(std::int64_t plays) {
    ui_->prgProgress->setRange(0, static_cast<int>(plays));
    ui_->prgProgress->setValue(0);
    ui_->prgProgress->setFormat(progressText(0, plays));
    ui_->prgProgress->setTextVisible(true);
    markResultsOld(report_ || machineReport_ ? analysisTexts.oldWhileRunning
                                             : analysisTexts.firstRunUnderWay);
    setRunning(true);
}

void AnalysisWindow::startRun() {
    if (isRunning())
        return;
    if (const std::optional<MachineDocument>& document =
            choices_.at(static_cast<std::size_t>(chosen_)).document) {
        startMachineRun(*document);
        return;
    }
    const std::optional<AnalysisSetup> setup = setupFromFields();
    if (!setup)
        return;
    RunRequest request = runRequest(*setup, fixedSeed_.value_or(freshSeed()), everyCore());
    prepareRun(setup->plays);
    // The end is taken at once; the timer only moves the bar.
    job_ = std::make_unique<AnalysisJob>(*setup, std::move(request), [this] {
        QMetaObject::invokeMethod(this, &AnalysisWindow::pollRun, Qt::QueuedConnection);
    });
    pollTimer_->start();
}

void AnalysisWindow::startMachineRun(const MachineDocument& document) {
    if (!fieldsChecked())
        return;
    const ReportRun run{floorInt(fieldValue(*ui_->txtPlays)), fieldValue(*ui_->txtHours),
                        fixedSeed_.value_or(freshSeed()), everyCore(), 0};
    prepareRun(run.plays);
    machineJob_ = std::make_unique<MachineJob>(document, run, [this] {
        QMetaObject::invokeMethod(this, &AnalysisWindow::pollRun, Qt::QueuedConnection);
    });
    pollTimer_->start();
}

void AnalysisWindow::cancelRun() {
    if (!isRunning())
        return;
    if (job_)
        job_->requestStop();
    else
        machineJob_->requestStop();
    ui_->cmdCancel->setEnabled(false);
}

void AnalysisWindow::pollRun() {
    if (!isRunning())
        return; // the timer and the job's call both came
    const std::int64_t done = job_ ? job_->playsDone() : machineJob_->playsDone();
    ui_->prgProgress->setValue(static_cast<int>(done));
    ui_->prgProgress->setFormat(progressText(done, job_ ? job_->plays() : machineJob_->plays()));
    if (!(job_ ? job_->finished() : machineJob_->finished()))
        return;
    pollTimer_->stop();
    if (job_) {
        report_ = job_->takeReport();
        machineReport_.reset();
        job_.reset(); // its threads have ended
        setRunning(false);
        showReport();
    } else {
        machineRun_ = machineJob_->run();
        machineReport_ = machineJob_->takeReport();
        report_.reset();
        machineJob_.reset();
        setRunning(false);
        showMachineReport();
    }
    emit runFinished();
}

void AnalysisWindow::setRunning(bool running) {
    for (QWidget* idleOnly :
         {static_cast<QWidget*>(ui_->txtHours), static_cast<QWidget*>(ui_->txtPlays),
          static_cast<QWidget*>(ui_->cmdStart), static_cast<QWidget*>(ui_->cboMachine),
          static_cast<QWidget*>(ui_->cmdMachineFile)})
        idleOnly->setEnabled(!running);
    ui_->cmdCancel->setEnabled(running);
    const bool results = !running && (report_ || machineReport_);
    for (QPushButton* command : {ui_->cmdCopy, ui_->cmdSaveCsv})
        command->setEnabled(results);
    // A machine of states has no charts of the balance.
    for (QPushButton* command : {ui_->cmdSaveHistogram, ui_->cmdSaveSpread})
        command->setEnabled(results && report_);
    (running ? ui_->cmdCancel : ui_->cmdStart)->setFocus(Qt::OtherFocusReason);
}

void AnalysisWindow::showReport() {
    const AnalysisReport& report = *report_;
    const ReportWording& words = reportWording(report.setup.language);
    showMachineTables(false);
    ui_->lblStatus->setText(joined(runLines(report, windowStyle)));
    ui_->lblBorder->setText(joined({
        std::string(words.ballBreakEven) + analysisTexts.labelSeparator +
            breakEvenText(report, report.exact.ballBreakEven),
        std::string(words.cashBreakEven) + analysisTexts.labelSeparator +
            breakEvenText(report, report.exact.cashBreakEven),
        std::string(words.spinsPer1000Yen) + analysisTexts.labelSeparator +
            fillIn(analysisTexts.spinsValue, {formatNumber(report.setup.settings.spinsPer1000Yen)}),
    }));
    fillTable(report);
    ui_->picHistogram->showReport(report);
    ui_->picSpread->showReport(report);
    const TableMachine machine = tableMachineFor(report.setup.settings);
    const ShopTerms shop = shopTermsOf(machine);
    ui_->picStartSpin->showFigure(startSpinFigure(
        exactFigures(stateMachineOf(machine), shop), shop, analysisTexts.optionsMachine,
        machineReportWords(report.setup.language).startSpinChartTitle, report.setup.language));
    resultsOld_ = false;
    ui_->stackResults->graphicsEffect()->setEnabled(false);
    ui_->stackResults->setCurrentWidget(ui_->splitResults);
    fitMinimumSize();
    // The options may have changed while the run went on.
    settingsChanged();
}

void AnalysisWindow::fillTable(const AnalysisReport& report) {
    std::vector<ReportLine> lines;
    for (const ReportSection section : tableSections)
        for (ReportLine& line : reportLines(report, section, windowStyle))
            if (line.kind != ReportLine::Kind::columns) // the table's own heads
                lines.push_back(std::move(line));
    QTableWidget& table = *ui_->tblResults;
    table.clearSpans();
    table.setRowCount(static_cast<int>(lines.size()));
    QFont bold = table.font();
    bold.setBold(true);
    for (int row = 0; row < table.rowCount(); ++row) {
        const ReportLine& line = lines[static_cast<std::size_t>(row)];
        if (line.kind == ReportLine::Kind::row) {
            table.setItem(row, 0, cell(line.label, Qt::AlignLeft));
            table.setItem(row, 1, cell(line.value, Qt::AlignRight));
            table.setItem(row, 2, cell(line.exact, Qt::AlignRight));
            continue;
        }
        if (line.kind == ReportLine::Kind::setting) {
            // A setting is neither simulated nor exact: it spans both columns.
            table.setItem(row, 0, cell(line.label, Qt::AlignLeft));
            table.setItem(
                row, 1,
                cell(line.note.empty() ? line.value : line.value + " " + line.note, Qt::AlignLeft));
            table.setItem(row, 2, nullptr);
            table.setSpan(row, 1, 1, 2);
            continue;
        }
        QTableWidgetItem* heading = cell(line.label, Qt::AlignLeft);
        heading->setFont(bold);
        heading->setBackground(line.kind == ReportLine::Kind::heading
                                   ? palette().color(QPalette::Midlight)
                                   : palette().color(QPalette::AlternateBase));
        table.setItem(row, 0, heading);
        table.setItem(row, 1, nullptr);
        table.setItem(row, 2, nullptr);
        table.setSpan(row, 0, 1, table.columnCount());
    }
    fitTable();
}

// The whole table in view, the charts in the rest.
void AnalysisWindow::fitTable() {
    QTableWidget& table = *ui_->tblResults;
    table.resizeColumnsToContents();
    columnWidths_.clear();
    for (int column = 0; column < table.columnCount(); ++column)
        columnWidths_.push_back(table.columnWidth(column));
    tableWidth_ = table.horizontalHeader()->length() + 2 * table.frameWidth() +
                  table.verticalScrollBar()->sizeHint().width();
    fitMinimumSize();
    QSplitter& split = *ui_->splitResults;
    const int total = split.width() - split.handleWidth();
    split.setSizes({tableWidth_, std::max(total - tableWidth_, ui_->picHistogram->minimumWidth())});
    widenColumns();
}

std::vector<std::string> AnalysisWindow::machineRunLines() const {
    const MachineReportWords& words = machineReportWords(windowLanguage);
    const MachineReport& report = *machineReport_;
    const ReportRun& run = machineRun_;
    std::vector<std::string> lines{
        nameIn(report.document.machine, windowLanguage) + analysisTexts.labelSeparator +
        fillIn(words.run, {groupDigits(formatNumber(run.plays)), formatNumber(run.hours),
                           std::to_string(run.seed), formatNumber(run.threads),
                           formatNumber(roundHalfEven(run.seconds, 3))})};
    if (report.simulated.plays < run.plays)
        lines.push_back(
            fillIn(words.interrupted, {groupDigits(formatNumber(report.simulated.plays)),
                                       groupDigits(formatNumber(run.plays))}));
    return lines;
}

void AnalysisWindow::showMachineTables(bool shown) {
    ui_->tblMachine->setVisible(shown);
    ui_->picHistogram->setVisible(!shown);
    ui_->picSpread->setVisible(!shown);
}

void AnalysisWindow::showMachineReport() {
    const MachineReport& report = *machineReport_;
    const MachineReportWords& words = machineReportWords(windowLanguage);
    const ReportWording& wording = reportWording(windowLanguage);
    const BreakEvens& breakEven = report.exact.breakEven;
    const auto spins = [&](const std::optional<double>& value) {
        return value ? fillIn(analysisTexts.spinsValue, {formatNumber(roundHalfEven(*value, 2))})
                     : std::string(words.none);
    };
    const std::string separator = analysisTexts.labelSeparator;
    ui_->lblStatus->setText(joined(machineRunLines()));
    ui_->lblBorder->setText(joined({
        std::string(words.breakEvenHeading),
        std::string(words.inCash) + separator + spins(breakEven.cash),
        fillIn(words.mixed, {formatNumber(report.document.shop.ownBallShare * 100) + "%"}) +
            separator + spins(breakEven.mixed),
        std::string(words.onOwnBalls) + separator + spins(breakEven.ownBalls),
        std::string(wording.spinsPer1000Yen) + separator +
            fillIn(analysisTexts.spinsValue, {formatNumber(report.document.shop.spinsPer1000Yen)}),
        std::string(words.startSpinBreakEven) + separator +
            startSpinBreakEven(report, windowLanguage),
    }));
    fillMachineTables(report);
    showMachineTables(true);
    ui_->picStartSpin->showFigure(startSpinFigure(report, windowLanguage));
    resultsOld_ = false;
    ui_->stackResults->graphicsEffect()->setEnabled(false);
    ui_->stackResults->setCurrentWidget(ui_->splitResults);
    fitMinimumSize();
}

// The figures beside today's, the machine's own tables beside the charts.
void AnalysisWindow::fillMachineTables(const MachineReport& report) {
    const MachineReportWords& words = machineReportWords(windowLanguage);
    QFont bold = font();
    bold.setBold(true);
    const auto heading = [&](QTableWidget& table, int row, std::string_view text) {
        QTableWidgetItem* item = cell(std::string(text), Qt::AlignLeft);
        item->setFont(bold);
        item->setBackground(palette().color(QPalette::Midlight));
        table.setItem(row, 0, item);
        table.setSpan(row, 0, 1, table.columnCount());
    };
    QTableWidget& figures = *ui_->tblResults;
    const std::vector<FigureRow> rows = figureRows(report, windowLanguage);
    const std::vector<ValueRow> values = playValueRows(report, windowLanguage);
    figures.clearContents();
    figures.clearSpans();
    figures.setRowCount(static_cast<int>(rows.size() + values.size()) + 2);
    int line = 0;
    heading(figures, line++, words.figuresHeading);
    for (const FigureRow& row : rows)
        fillRow(figures, line++, {row.label, row.simulated, row.exact}, Qt::AlignRight);
    // Only the plays tell what a play of some hours is worth.
    heading(figures, line++, words.playValueHeading);
    for (const ValueRow& row : values)
        fillRow(figures, line++, {row.label, row.value}, Qt::AlignRight);
    fitTable();

    const std::array<std::pair<std::string_view, ReportTable>, 3> tables{{
        {words.statesHeading, statesTable(report, windowLanguage)},
        {words.borderHeading, borderTable(report, windowLanguage)},
        {words.startSpinHeading, startSpinTable(report, windowLanguage)},
    }};
    QTableWidget& machine = *ui_->tblMachine;
    machine.clearContents();
    machine.clearSpans();
    std::size_t columns = 0;
    int count = 0;
    for (const auto& [title, table] : tables) {
        columns = std::max(columns, table.heads.size());
        count += 2 + static_cast<int>(table.rows.size());
    }
    machine.setColumnCount(static_cast<int>(columns));
    machine.setRowCount(count);
    int row = 0;
    for (const auto& [title, table] : tables) {
        heading(machine, row++, title);
        fillRow(machine, row, table.heads, Qt::AlignRight);
        for (int column = 0; column < machine.columnCount(); ++column)
            if (QTableWidgetItem* head = machine.item(row, column))
                head->setFont(bold);
        ++row;
        for (const std::vector<std::string>& cells : table.rows)
            fillRow(machine, row++, cells, Qt::AlignRight);
    }
    machine.resizeColumnsToContents();
}

// The columns share the room the table has beyond their contents alike.
void AnalysisWindow::widenColumns() {
    QTableWidget& table = *ui_->tblResults;
    if (columnWidths_.size() != static_cast<std::size_t>(table.columnCount()))
        return;
    const int contents = std::accumulate(columnWidths_.begin(), columnWidths_.end(), 0);
    const int room = std::max(0, table.viewport()->width() - contents);
    const int columns = table.columnCount();
    for (int column = 0; column < columns; ++column)
        table.setColumnWidth(column, columnWidths_[static_cast<std::size_t>(column)] +
                                         room / columns + (column < room % columns ? 1 : 0));
}

bool AnalysisWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->tblResults->viewport() && event->type() == QEvent::Resize)
        widenColumns();
    return QWidget::eventFilter(watched, event);
}

void AnalysisWindow::copyResults() {
    if (report_)
        QGuiApplication::clipboard()->setText(qText(textReport(*report_)));
    else if (machineReport_)
        QGuiApplication::clipboard()->setText(
            qText(machineReportText({*machineReport_}, machineRun_, windowLanguage)));
}

void AnalysisWindow::saveTable() {
    if (!report_ && !machineReport_)
        return;
    const QString path = askSavePath(this, QString::fromUtf8(analysisTexts.saveTableTitle),
                                     QString::fromUtf8(analysisTexts.tableFile),
                                     QString::fromUtf8(analysisTexts.tableFilter));
    if (path.isEmpty())
        return;
    const std::string text = report_ ? tableCsv(*report_, tableSections)
                                     : machineReportCsv({*machineReport_}, windowLanguage);
    const SaveOutcome outcome = saveWhole(path, [&text](QIODevice& file) {
        return file.write(text.data(), static_cast<qint64>(text.size())) ==
               static_cast<qint64>(text.size());
    });
    if (!outcome.saved())
        showNotSaved(this, analysisTexts.tableNotSaved, path, outcome);
}

void AnalysisWindow::savePicture(const AnalysisChart& chart, const char* title, const char* file) {
    const QString path = askSavePath(this, QString::fromUtf8(title), QString::fromUtf8(file),
                                     QString::fromUtf8(analysisTexts.pictureFilter));
    if (path.isEmpty())
        return;
    if (const SaveOutcome outcome = chart.savePicture(path); !outcome.saved())
        showNotSaved(this, analysisTexts.pictureNotSaved, path, outcome);
}

// Shown again, the window follows the main window's machine until one is chosen here.
void AnalysisWindow::showEvent(QShowEvent* event) {
    if (store_ && !userChose_ && !isRunning() && !event->spontaneous())
        chooseKeptMachine(*store_);
    QWidget::showEvent(event);
}

void AnalysisWindow::closeEvent(QCloseEvent* event) {
    // A hidden window need not keep every core busy; reopened, it shows the plays done.
    cancelRun();
    QWidget::closeEvent(event);
}

} // namespace quilbo
