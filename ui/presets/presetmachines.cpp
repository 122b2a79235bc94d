#include "ui/presets/presetmachines.h"

#include <QDir>
#include <QFile>
#include <cassert>
#include <variant>

namespace quilbo {

const std::vector<PresetMachine>& presetMachines() {
    static const std::vector<PresetMachine> machines = [] {
        std::vector<PresetMachine> read;
        const QDir folder(QStringLiteral(":/presets"));
        for (const QString& name :
             folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            [[maybe_unused]] const bool opened = file.open(QIODevice::ReadOnly);
            assert(opened);
            const QByteArray text = file.readAll();
            StateMachineFileResult machine =
                readStateMachineFile(std::string_view(text.constData(), text.size()));
            assert(std::holds_alternative<MachineDocument>(machine));
            read.push_back({name.toStdString(), std::get<MachineDocument>(std::move(machine))});
        }
        return read;
    }();
    return machines;
}

} // namespace quilbo
