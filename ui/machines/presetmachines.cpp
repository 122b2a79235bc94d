#include "ui/machines/presetmachines.h"

#include <QDir>
#include <QFile>
#include <cassert>
#include <variant>

#include "analysis/machinefile/machinefile.h"

namespace quilbo {

const std::vector<TableMachine>& presetMachines() {
    static const std::vector<TableMachine> machines = [] {
        std::vector<TableMachine> read;
        const QDir folder(QStringLiteral(":/machines"));
        for (const QString& name :
             folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            [[maybe_unused]] const bool opened = file.open(QIODevice::ReadOnly);
            assert(opened);
            const QByteArray text = file.readAll();
            MachineFileResult machine =
                readMachineFile(std::string_view(text.constData(), text.size()));
            assert(std::holds_alternative<TableMachine>(machine));
            read.push_back(std::get<TableMachine>(std::move(machine)));
        }
        return read;
    }();
    return machines;
}

} // namespace quilbo
