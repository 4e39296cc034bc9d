// DBMERGE: brings a newly supplied navaid database into the current one
// without losing the pilot's own changes. Takes no arguments; ends with
// status 0 however it ends (a run-time error ends with its own number).

#include "dbmerge/Database.h"
#include "dbmerge/Merge.h"
#include "dbmerge/Screens.h"
#include "textkit/Form.h"
#include "textkit/Kit.h"

int main() {
    using namespace dbmerge;
    textkit::Kit& kit = textkit::Kit::start();
    textkit::Form form(kit);

    std::optional<TypedDirectories> typed = runStartScreen(kit, form);
    if (!typed) kit.end(0);

    MergeDirectories directories{databaseDirectory(typed->current),
                                 databaseDirectory(typed->incoming)};
    if (!holdsLetterFile(directories.current))
        endWithMessage(kit, "Current Airport Database (*.IDX) not found!");
    if (!holdsLetterFile(directories.incoming))
        endWithMessage(kit, "New Airport Database (*.IDX) not found!");

    ChangedLetters changed = detectChangedLetters(directories.current, directories.incoming);
    TextMergeScreens screens(kit, form);
    mergeDatabases(directories, changed, screens);
    kit.screen().clear();
    kit.end(0);
}
