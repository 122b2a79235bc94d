#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "analysis/machinefile/machinefileerror.h"
#include "analysis/machinefile/statemachinefile.h"

class QTableWidget;

namespace Ui {
class MachineEditor;
}

namespace quilbo {

// A machine of states and its shop in a form: the machine's fields, its states as a table, the
// chosen state's hits and events below it, the 遊タイム and the shop. Every edit is read and
// checked as a machine file is; a field at fault is marked where it is with the message.
class MachineEditor : public QWidget {
    Q_OBJECT
public:
    explicit MachineEditor(QWidget* parent = nullptr);
    ~MachineEditor() override;

    // Fills the form with the machine, its first state chosen.
    void showDocument(const MachineDocument& document);
    // Reads and checks every field of the form; true when the machine is right, and then it
    // is `document()`.
    bool apply();
    // The form's machine as it last was right.
    const MachineDocument& document() const { return good_; }
    const std::optional<MachineFileError>& fault() const { return fault_; }
    // The form's fields in the order Tab goes through them, those in the tables' cells too.
    QList<QWidget*> tabOrder() const;

signals:
    // An edit was made and applied.
    void edited();

private:
    void fillForm();
    void fillStates();
    void fillStateRow(int row, const MachineState& state);
    void fillChosenState();
    // Shows the state's hits and events; refused while a text of the shown state's is no
    // number, with a warning.
    void chooseState(int state);
    std::optional<QString> firstTextOfChosenState() const;
    void putStateChoice(QTableWidget& table, int row, int column, int state);
    void refreshStateChoices();
    void fillExchange();
    void showEnds();
    // Reads every field into `draft_`: the first text that is no number, if any.
    std::optional<MachineFileError> readForm();
    std::optional<MachineFileError> check() const;
    void markFault();
    void formEdited();
    void addState();
    void removeState();
    void addHit();
    void addEvent();
    void removeRow(QTableWidget& table);
    void exchangeUnitChanged();
    void orderTabs();

    std::unique_ptr<Ui::MachineEditor> ui_;
    MachineDocument draft_; // the form's machine, right or not
    MachineDocument good_;
    std::optional<MachineFileError> fault_;
    int shownState_ = 0;
    bool filling_ = false;
    int exchangeUnit_ = 0; // the unit the exchange's text is in
};

} // namespace quilbo
