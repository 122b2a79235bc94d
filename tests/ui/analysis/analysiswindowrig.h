#pragma once

#include <QApplication>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <memory>

#include "fakes/manualtime.h"
#include "fakes/messageboxanswerer.h"
#include "ui/analysis/analysiswindow.h"
#include "ui/widgets/numberfield.h"

namespace quilbo::testing {

inline constexpr std::uint64_t seed = 4242;

inline QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The play analysis window on time the test moves on, with a fixed seed and its message boxes
// answered; a suite derives from it and calls startCase and endCase around each case.
struct AnalysisWindowRig {
    void startCase() {
        settings_ = SettingsRecord();
        boxes_ = std::make_unique<MessageBoxAnswerer>();
        open();
    }
    void endCase() {
        window_.reset();
        boxes_.reset();
    }

    template <class T = QWidget> T* control(const char* name) const {
        T* found = window_->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    NumberField* field(const char* name) const { return control<NumberField>(name); }

    void open() {
        window_ = std::make_unique<AnalysisWindow>(settings_, nullptr, time_);
        window_->setFixedSeed(seed);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // A click into a field that already has the focus puts the cursor where it lands.
    void selectAllOf(NumberField* target) {
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    }

    void fill(const char* hours, const char* plays) {
        field("txtHours")->setText(QString::fromLatin1(hours));
        field("txtPlays")->setText(QString::fromLatin1(plays));
    }

    void runToTheEnd() {
        QSignalSpy finished(window_.get(), &AnalysisWindow::runFinished);
        QTest::mouseClick(control("cmdStart"), Qt::LeftButton);
        QVERIFY(window_->isRunning());
        QVERIFY(finished.wait(30'000));
        QVERIFY(!window_->isRunning());
        QVERIFY(window_->report().has_value());
    }

    // A run far too long to end during a test, once its workers have played.
    void startLongRun() {
        fill("10000", "1000000");
        QTest::mouseClick(control("cmdStart"), Qt::LeftButton);
        QVERIFY(window_->isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(pollOnce() > 0, 30'000);
    }

    ManualTimer* pollTimer() const {
        ManualTimer* timer = time_.timer("pollTimer");
        if (!timer)
            qFatal("no poll timer");
        return timer;
    }

    // The plays done that the bar shows after the window's next look at the run.
    int pollOnce() {
        time_.advance(pollTimer()->interval());
        return control<QProgressBar>("prgProgress")->value();
    }

    QString tableValue(const QString& label) const {
        const auto* table = control<QTableWidget>("tblResults");
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0) && table->item(row, 0)->text() == label && table->item(row, 1))
                return table->item(row, 1)->text();
        return QStringLiteral("<no row %1>").arg(label);
    }

    int tableRow(const QString& label) const {
        const auto* table = control<QTableWidget>("tblResults");
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0) && table->item(row, 0)->text() == label)
                return row;
        return -1;
    }

    ManualTime time_;
    SettingsRecord settings_;
    std::unique_ptr<MessageBoxAnswerer> boxes_;
    std::unique_ptr<AnalysisWindow> window_;
};

} // namespace quilbo::testing
