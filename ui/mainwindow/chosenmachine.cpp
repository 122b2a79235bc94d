#include "ui/mainwindow/chosenmachine.h"

#include <QFile>
#include <algorithm>
#include <cassert>

#include "text/qttext.h"
#include "ui/presets/presetmachines.h"

namespace quilbo {

std::variant<MachineDocument, QString> readChosenMachine(const MachineChoice& choice) {
    assert(choice.kind != MachineChoice::Kind::standard);
    const QString name = qText(choice.name);
    if (choice.kind == MachineChoice::Kind::preset) {
        const auto& presets = presetMachines();
        const auto found = std::find_if(presets.begin(), presets.end(), [&](const auto& preset) {
            return preset.fileName == choice.name;
        });
        if (found == presets.end())
            return name + QString::fromUtf8(u8": この台はもうありません");
        return found->document;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return name + QString::fromUtf8(u8": 読めません");
    const QByteArray text = file.readAll();
    StateMachineFileResult read =
        readStateMachineFile(std::string_view(text.constData(), text.size()));
    if (const auto* error = std::get_if<MachineFileError>(&read))
        return name + ": " + qText(error->message());
    return std::get<MachineDocument>(std::move(read));
}

} // namespace quilbo
