#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/programwindows.h"
#include "fakes/memorystore.h"
#include "fakes/recordingsound.h"
#include "fakes/scriptedrandom.h"
#include "ui/analysis/analysiswindow.h"
#include "ui/machines/machineswindow.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/slumpgraph/slumpgraphwindow.h"
#include "ui/widgets/fixeddialog.h"
#include "ui/widgets/framedplacement.h"
#include "ui/widgets/warningbox.h"

using namespace quilbo;

Q_DECLARE_METATYPE(QRect)

namespace {

// The room a 1280 × 720 screen at 150 % leaves a window's client area, a title bar and a
// border taken off.
constexpr QSize smallScreenRoom(853 - 16, 480 - 40);

// How long a dialog's placement may take to settle once it shows.
constexpr int settleMilliseconds = 2000;

QRect availableArea(const QWidget& window) {
    return window.screen()->availableGeometry();
}

// Runs open, which shows a modal dialog and returns when it has closed, and looks at the
// dialog while it is open.
void whileModal(const std::function<void()>& open, const std::function<void(QWidget&)>& look) {
    bool looked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || looked)
            return;
        looked = true;
        look(*modal);
        modal->close();
    });
    poll.start(5);
    open();
    QVERIFY(looked);
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window_ = std::make_unique<MainWindow>(settings_, store_, random_, sound_, windows_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void aFrameIsShrunkAndMovedIntoItsArea_data() {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("smallest");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QRect>("placed");
        const QRect area(0, 0, 1280, 984);
        QTest::newRow("centred") << QSize(400, 300) << QSize() << area.center()
                                 << QRect(440, 342, 400, 300);
        QTest::newRow("past the right and lower edges")
            << QSize(400, 300) << QSize() << QPoint(1200, 950) << QRect(880, 684, 400, 300);
        QTest::newRow("past the left and upper edges")
            << QSize(400, 300) << QSize() << QPoint(10, 10) << QRect(0, 0, 400, 300);
        QTest::newRow("larger than the area")
            << QSize(1504, 1049) << QSize(600, 400) << area.center() << area;
        QTest::newRow("never below its smallest size")
            << QSize(1504, 1049) << QSize(1300, 400) << area.center() << QRect(0, 0, 1300, 984);
    }
    void aFrameIsShrunkAndMovedIntoItsArea() {
        QFETCH(QSize, frame);
        QFETCH(QSize, smallest);
        QFETCH(QPoint, centre);
        QFETCH(QRect, placed);
        QCOMPARE(frameInside(frame, smallest, centre, QRect(0, 0, 1280, 984)), placed);
    }

    void theMainWindowOpensInTheMiddleOfTheScreen() {
        const QRect frame = window_->frameGeometry();
        QVERIFY(availableArea(*window_).contains(frame));
        QVERIFY((frame.center() - availableArea(*window_).center()).manhattanLength() <= 2);
    }

    // Each dialog opens centred over the main window, all of it on the screen. A box may still
    // take its final size just after it shows, and the placement follows it; on a loaded
    // machine the look may come first, so it waits for the placement to settle.
    void dialogsOpenCentredOverTheirOwner_data() {
        QTest::addColumn<QString>("opener");
        QTest::newRow("options") << QStringLiteral("mnuOption");
        QTest::newRow("about") << QStringLiteral("mnuAbout");
        QTest::newRow("warning") << QString();
    }
    void dialogsOpenCentredOverTheirOwner() {
        QFETCH(QString, opener);
        whileModal([&] { open(opener); },
                   [&](QWidget& dialog) {
                       QTRY_VERIFY_WITH_TIMEOUT(
                           availableArea(*window_).contains(dialog.frameGeometry()) &&
                               (dialog.frameGeometry().center() - window_->frameGeometry().center())
                                       .manhattanLength() <= 2,
                           settleMilliseconds);
                   });
    }

    // What a dialog asks of the window manager: a title bar with a close button only.
    void dialogsHaveOnlyACloseButton_data() { dialogsOpenCentredOverTheirOwner_data(); }
    void dialogsHaveOnlyACloseButton() {
        QFETCH(QString, opener);
        whileModal([&] { open(opener); },
                   [&](QWidget& dialog) {
                       Qt::WindowFlags titleBar =
                           Qt::WindowType_Mask | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint |
                           Qt::WindowFullscreenButtonHint;
#ifndef Q_OS_WIN
                       // Elsewhere Qt ties the system menu to the close button; only Windows
                       // shows it, as an icon in the title bar.
                       titleBar &= ~Qt::WindowSystemMenuHint;
#endif
                       QCOMPARE(dialog.windowFlags() & titleBar,
                                Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
                   });
    }

    // A window manager may minimize a dialog anyway, and the owner with it; both come back.
    void aMinimizedDialogAndItsOwnerComeBack_data() {
        dialogsOpenCentredOverTheirOwner_data();
    }
    void aMinimizedDialogAndItsOwnerComeBack() {
        QFETCH(QString, opener);
        whileModal([&] { open(opener); },
                   [&](QWidget& dialog) {
                       window_->setWindowState(Qt::WindowMinimized);
                       dialog.setWindowState(Qt::WindowMinimized);
                       QVERIFY(!dialog.isMinimized());
                       QVERIFY(!window_->isMinimized());
                       window_->setWindowState(Qt::WindowMinimized);
                       QVERIFY(!window_->isMinimized());
                   });
        // Once the dialog is closed the main window minimizes as ever.
        window_->setWindowState(Qt::WindowMinimized);
        QVERIFY(window_->isMinimized());
    }

    void toolWindowsOpenOnTheScreenAndCanShrinkToASmallOne() {
        for (QWidget* tool : openToolWindows()) {
            const char* name = tool->metaObject()->className();
            QVERIFY2(availableArea(*tool).contains(tool->frameGeometry()), name);
            const QSize smallest = tool->minimumSize();
            QVERIFY2(smallest.width() <= smallScreenRoom.width() &&
                         smallest.height() <= smallScreenRoom.height(),
                     name);
            QVERIFY2(availableArea(*tool).size().boundedTo(
                         smallest + (tool->frameGeometry().size() - tool->size())) ==
                         smallest + (tool->frameGeometry().size() - tool->size()),
                     name);
        }
    }

    // The tables of a machine of states take the room of the charts: the window stays whole
    // on the screen and can still shrink to a small one.
    void theAnalysisOfAMachineOfStatesStaysOnTheScreen() {
        store_.values[testing::MemoryStore::path("Quilbo", "MainWindow", "Machine")] =
            "preset:st-with-jitan.json";
        window_->findChild<QAction*>(QStringLiteral("mnuSimulation"))->trigger();
        auto* analysis = window_->findChild<AnalysisWindow*>();
        QVERIFY(QTest::qWaitForWindowExposed(analysis));
        analysis->findChild<QLineEdit*>(QStringLiteral("txtPlays"))->setText(QStringLiteral("50"));
        QSignalSpy finished(analysis, &AnalysisWindow::runFinished);
        analysis->findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
        QVERIFY(finished.wait(30'000));
        QVERIFY(analysis->machineReport().has_value());
        QVERIFY(analysis->findChild<QWidget*>(QStringLiteral("tblMachine"))->isVisible());
        QVERIFY(availableArea(*analysis).contains(analysis->frameGeometry()));
        const QSize smallest = analysis->minimumSize();
        QVERIFY(smallest.width() <= smallScreenRoom.width());
        QVERIFY(smallest.height() <= smallScreenRoom.height());
    }

    // An owner pushed against the screen's corner still has its windows open wholly on it.
    void windowsOverAnOwnerInTheCornerStayOnTheScreen() {
        const QRect area = availableArea(*window_);
        window_->move(area.right() - window_->frameGeometry().width() / 3,
                      area.bottom() - window_->frameGeometry().height() / 3);
        whileModal([&] { open(QStringLiteral("mnuAbout")); },
                   [&](QWidget& dialog) {
                       QTRY_VERIFY_WITH_TIMEOUT(area.contains(dialog.frameGeometry()),
                                                settleMilliseconds);
                   });
        for (QWidget* tool : openToolWindows())
            QVERIFY2(area.contains(tool->frameGeometry()), tool->metaObject()->className());
    }

private:
    void open(const QString& action) {
        if (action.isEmpty())
            showWarning(window_.get(), QStringLiteral("!"));
        else
            window_->findChild<QAction*>(action)->trigger();
    }

    // The slump graph, the analysis window and the machines window, open.
    QList<QWidget*> openToolWindows() {
        window_->findChild<QAction*>(QStringLiteral("mnuGraph"))->trigger();
        window_->findChild<QAction*>(QStringLiteral("mnuSimulation"))->trigger();
        auto* analysis = window_->findChild<AnalysisWindow*>();
        analysis->findChild<QPushButton*>(QStringLiteral("cmdMachines"))->click();
        QList<QWidget*> tools{window_->findChild<SlumpGraphWindow*>(), analysis,
                              analysis->findChild<MachinesWindow*>()};
        for (QWidget* tool : tools)
            if (!QTest::qWaitForWindowExposed(tool))
                return {};
        return tools;
    }

    SettingsRecord settings_;
    testing::MemoryStore store_;
    testing::ScriptedRandom random_;
    testing::RecordingSound sound_;
    ProgramWindows windows_{settings_, store_};
    std::unique_ptr<MainWindow> window_;
};

// --screen WIDTHxHEIGHT and --scale FACTOR give the offscreen screen the windows open on:
// 1280 × 1024 at 100 % unless told.
int main(int argc, char** argv) {
    QByteArray screen = "1280x1024";
    QByteArray scale = "1";
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QByteArray option = argv[i];
        if ((option == "--screen" || option == "--scale") && i + 1 < argc)
            (option == "--screen" ? screen : scale) = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    const QList<QByteArray> sides = screen.split('x');
    if (sides.size() != 2)
        return 2;
    QTemporaryDir folder;
    const QString configuration = folder.filePath(QStringLiteral("screen.json"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": )" + sides[0] +
               R"(, "height": )" + sides[1] +
               R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    // Qt splits the platform's arguments at every colon, a drive letter's too, so the file is
    // named from its own folder.
    QDir::setCurrent(folder.path());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screen.json");
    qputenv("QT_SCALE_FACTOR", scale);
    int count = static_cast<int>(rest.size());
    QApplication app(count, rest.data());
    WindowFitTest test;
    return QTest::qExec(&test, count, rest.data());
}

#include "windowfit_test.moc"
