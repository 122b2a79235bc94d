#include <QFile>
#include <QTest>
#include <functional>
#include <variant>

#include "analysis/machinefile/machinefile.h"
#include "analysis/machinefile/statemachinefile.h"
#include "ui/machines/tablemachineofstates.h"

namespace {

QByteArray fileBytes(const char* name) {
    QFile file(QStringLiteral(QUILBO_MACHINES_DIR "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quilbo::MachineDocument statesOf(const QByteArray& text) {
    auto read = quilbo::readStateMachineFile(std::string_view(text.constData(), text.size()));
    return std::get<quilbo::MachineDocument>(std::move(read));
}

// A change to a machine of modes, read as states.
using Change = std::function<void(quilbo::MachineDocument&)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class TableMachineOfStatesTest : public QObject {
    Q_OBJECT

private slots:
    // A file of modes and hit tables, read as states, is the very table machine again, whatever
    // its states are called.
    void findsTheTableMachineOfEachFileOfModes_data() {
        QTest::addColumn<QString>("file");
        for (const char* file :
             {"loop-kakuhen.json", "st-with-jitan.json", "light-with-yutime.json"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void findsTheTableMachineOfEachFileOfModes() {
        QFETCH(QString, file);
        const QByteArray text = fileBytes(file.toLatin1().constData());
        QVERIFY(!text.isEmpty());
        const auto table = quilbo::readMachineFile(std::string_view(text.constData(), text.size()));
        quilbo::MachineDocument states = statesOf(text);
        for (quilbo::MachineState& state : states.machine.states)
            state.name += "'";
        const std::optional<quilbo::TableMachine> found = quilbo::tableMachineOf(states);
        QVERIFY(found);
        QCOMPARE(quilbo::machineFileText(*found),
                 quilbo::machineFileText(std::get<quilbo::TableMachine>(table)));
    }

    // What modes and hit tables cannot say leaves a machine of states without one.
    void findsNoneForWhatModesCannotSay_data() {
        QTest::addColumn<Change>("change");
        QTest::newRow("rounds' seconds") << Change([](quilbo::MachineDocument& document) {
            document.machine.states[1].hits[0].seconds = 30;
        });
        QTest::newRow("an event") << Change([](quilbo::MachineDocument& document) {
            document.machine.states[1].events.push_back({0.01, 10, 1});
        });
        QTest::newRow("an end after hits") << Change([](quilbo::MachineDocument& document) {
            document.machine.states[2].end = quilbo::StateEnd::afterHits;
            document.machine.states[2].endsAfter = 2;
        });
        QTest::newRow("a state's own spins an hour")
            << Change([](quilbo::MachineDocument& document) {
                   document.machine.states[1].spinsPerHour = 700;
               });
        QTest::newRow("two support odds") << Change([](quilbo::MachineDocument& document) {
            document.machine.states[1].odds = 80;
            document.machine.states[2].odds = 90;
        });
        QTest::newRow("a play that ends after its first chain")
            << Change([](quilbo::MachineDocument& document) {
                   document.shop.playEnd = quilbo::PlayEnd::afterFirstChain;
               });
    }
    void findsNoneForWhatModesCannotSay() {
        QFETCH(Change, change);
        quilbo::MachineDocument states = statesOf(fileBytes("st-with-jitan.json"));
        QVERIFY(quilbo::tableMachineOf(states));
        change(states);
        QVERIFY(!quilbo::tableMachineOf(states));
    }
};

QTEST_MAIN(TableMachineOfStatesTest)
#include "tablemachineofstates_test.moc"
