#include "editors/NavaidChoice.h"

#include "datafiles/LetterFiles.h"
#include "dos/HostPath.h"
#include "editors/NavaidEditor.h"
#include "kit/Kit.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellState.h"

namespace editors {

void openNavaidSelectionList() {
    shell::SelectionClient client;
    client.recordChosen = navaidChosen;
    shell::openSelectionList(client);
}

bool deleteChosenNavaid(const shell::ChosenRecord& chosen) {
    const shell::RecordPlace& place = chosen.place;
    if (datafiles::isLetterFileCharacter(place.letter) &&
        dos::fileExists(datafiles::letterFilePath(place.letter))) {
        dos::File file = datafiles::openForScan(place.letter);
        if (place.position < datafiles::recordCount(file) &&
            datafiles::idAndName(datafiles::readRecord(file, place.position)) ==
                datafiles::idAndName(chosen.record)) {
            file.close();
            return datafiles::deleteRecordAt(place.letter, place.position);
        }
    }
    return datafiles::deleteRecord(chosen.record);
}

void navaidChosen(const shell::ChosenRecord& chosen) {
    shell::removeSelectionList();
    kit::FreeMouse();
    shell::ShellState& s = shell::shellState();
    if (s.subMode == shell::PlanMode::kEdit) {
        s.addFlag = false;
        openNavaidEditorForEditing(datafiles::idAndName(chosen.record), chosen.place);
        return;
    }
    if (s.subMode != shell::PlanMode::kDelete) return;
    if (shell::askQuestion("Delete " + datafiles::listText(chosen.record)))
        deleteChosenNavaid(chosen);
    if (s.menuDepth > 0) --s.menuDepth;
    shell::confinePointerToMainButton(2);
}

}  // namespace editors
