#pragma once

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <memory>

#include "app/programwindows.h"
#include "fakes/manualtime.h"
#include "fakes/memorystore.h"
#include "fakes/recordingsound.h"
#include "fakes/scriptedrandom.h"
#include "ui/mainwindow/mainwindow.h"

namespace quilbo::testing {

inline QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

inline constexpr const char* startCaption = u8"開始";
inline constexpr const char* pauseCaption = u8"休憩";

// The objectName of a field's label: "lblNor(3)" is "lblNor3".
inline QString labelName(DisplayField field) {
    return QString::fromStdString(fieldName(field))
        .remove(QLatin1Char('('))
        .remove(QLatin1Char(')'));
}

// One main window over fakes, with the program's dialogs and tool windows, on time that the
// test moves on; the test fills the store and the script before opening it.
struct MainWindowRig {
    ManualTime time;
    SettingsRecord settings;
    MemoryStore store;
    ScriptedRandom random;
    RecordingSound sound;
    ProgramWindows windows{settings, store, time};
    std::unique_ptr<MainWindow> window;
    int endCalls = 0;
    int drawsAtEnd = -1;

    void create() { create(store); }
    void create(SettingsStore& usedStore) {
        window = std::make_unique<MainWindow>(settings, usedStore, random, sound, windows, time);
        window->setProgramEnd([this] {
            ++endCalls;
            drawsAtEnd = random.draws;
        });
    }
    bool open() {
        if (!window)
            create();
        window->show();
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }

    template <typename T> T* child(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    QLabel* label(const QString& name) const { return child<QLabel>(name); }
    QString text(const QString& name) const { return label(name)->text(); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QAction* action(const char* name) const { return child<QAction>(name); }
    ManualTimer* timer1() const {
        ManualTimer* timer = time.timer("Timer1");
        if (!timer)
            qFatal("no timer Timer1");
        return timer;
    }
    int spinInterval() const { return static_cast<int>(timer1()->interval().count()); }
    QAbstractItemView* history() const { return child<QAbstractItemView>("lstRireki"); }
    QStringList historyLines() const {
        QStringList lines;
        const QAbstractItemModel* model = history()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString();
        return lines;
    }
    bool running() const { return timer1()->isActive(); }
    // Moves the time on a millisecond at a time until `done`, for ten seconds at most.
    template <class Done> bool advanceUntil(Done done) {
        for (int ms = 0; ms < 10'000 && !done(); ++ms)
            time.advance(std::chrono::milliseconds(1));
        return done();
    }
    void playUntilDraws(int draws) {
        QVERIFY(advanceUntil([&] { return random.draws >= draws; }));
    }
};

inline void verifyRunState(const MainWindowRig& rig, bool running) {
    QCOMPARE(rig.timer1()->isActive(), running);
    QCOMPARE(rig.action("mnuStart")->isEnabled(), !running);
    QCOMPARE(rig.action("mnuStop")->isEnabled(), running);
    QCOMPARE(rig.button("cmdPlay")->text(), utf8(running ? pauseCaption : startCaption));
}

inline void pressKey(QWidget* target, Qt::Key key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
}

// A suite whose every test starts on a fresh rig.
class MainWindowSuite : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<MainWindowRig> rig;

private slots:
    void init() { rig = std::make_unique<MainWindowRig>(); }
    void cleanup() { rig.reset(); }
};

} // namespace quilbo::testing
