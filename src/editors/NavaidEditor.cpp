#include "editors/NavaidEditor.h"

#include <algorithm>

#include "datafiles/DatabaseLock.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"
#include "datafiles/UpperCase.h"
#include "dos/File.h"
#include "dos/HostPath.h"
#include "kit/Font.h"
#include "kit/Kit.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellState.h"
#include "widgets/Dialog.h"
#include "widgets/DialogActiveNotice.h"
#include "widgets/FieldLayout.h"
#include "widgets/PushButton.h"

namespace editors {

using datafiles::NavaidRecord;

namespace {

constexpr size_t kCommentLine = 35;

using widgets::element;

// The fields of the editor and of its two sub-dialogs, each as its dialog
// lays it out by its client width w and the font height h, with the record
// member it loads from and saves to. The comment lines are one member,
// split and joined by hand.
//
// Rows two lines apart from half a line below the top; the comment lines
// under their centred heading.
template <class Walk, class Strings>
void editorFields(Walk& f, int w, int h, Strings& e) {
    int y = h / 2;
    f.text(5, y, "ID :", 3, e.id, &NavaidRecord::id);
    f.text(w / 3, y, "NAME :", 20, e.name, &NavaidRecord::name);
    y += 2 * h;
    f.text(5, y, "STATE :", 2, e.state, &NavaidRecord::state);
    f.text(w / 4, y, "ELEVATION :", 5, e.elevation, &NavaidRecord::elevation);
    f.text(w - w / 3, y, "MAG. VAR. :", 3, e.magVariation, &NavaidRecord::magVariation);
    y += 2 * h;
    f.text(5, y, "TYPE OF NAVAID :", 1, e.navaidType, &NavaidRecord::navaidType);
    f.text(w / 2, y, "DESCRIPTION :", 10, e.description, &NavaidRecord::description);
    y += 2 * h;
    f.text(5, y, "SCENERY:", 30, e.scenery, &NavaidRecord::scenery);
    y += 2 * h;
    f.text(5, y, "LATITUDE DEG.  :", 3, e.latDegrees, &NavaidRecord::latDegrees);
    f.text(w / 2, y, "MIN. :", 2, e.latMinutes, &NavaidRecord::latMinutes);
    y += 2 * h;
    f.text(5, y, "LONGITUDE DEG. :", 3, e.lonDegrees, &NavaidRecord::lonDegrees);
    f.text(w / 2, y, "MIN. :", 2, e.lonMinutes, &NavaidRecord::lonMinutes);
    y += 4 * h;  // "COMMENTS" between
    f.text(w / 8, y, "", kCommentLine, e.comment1, widgets::unbound);
    y += 2 * h;
    f.text(w / 8, y, "", kCommentLine, e.comment2, widgets::unbound);
}

// "FREQUENCIES": seven rows of two frequencies two lines apart under the
// title, then the six ILS lines from two lines under "ILS", a line and a
// half apart.
template <class Walk, class Strings>
void frequencyFields(Walk& f, int w, int h, Strings& e) {
    struct Row {
        const char* left;
        const char* right;
    };
    static constexpr Row kRows[] = {{"     ATIS :", ""},     {"CLEARANCE :", ""},
                                    {"GROUND :", "TOWER :"}, {"UNICOM :", "  FSS :"},
                                    {"DEPARTURE :", ""},     {" APPROACH :", ""}};
    constexpr auto frequency = &NavaidRecord::frequencies;
    int y = h / 2;
    size_t slot = 0;
    for (const Row& row : kRows) {
        y += 2 * h;
        f.text(5, y, row.left, 6, e.frequencies[slot], element(frequency, slot));
        ++slot;
        f.text(w / 2, y, row.right, 6, e.frequencies[slot], element(frequency, slot));
        ++slot;
    }
    y += 2 * h;
    f.text(w / 8, y, "VOR :", 6, e.frequencies[datafiles::kVor],
           element(frequency, datafiles::kVor));
    f.text(w / 8 + w / 2, y, "NDB :", 6, e.frequencies[datafiles::kNdb],
           element(frequency, datafiles::kNdb));
    y += 4 * h;  // "ILS" between
    for (size_t i = 0; i < datafiles::kIlsLines; ++i) {
        f.text(w / 4, y, "", 20, e.ilsLines[i], element(&NavaidRecord::ilsLines, i));
        y += h + h / 2;
    }
}

// "RUNWAYS": six runway lines two lines apart under the title.
template <class Walk, class Strings>
void runwayFields(Walk& f, int w, int h, Strings& e) {
    int y = h;
    for (size_t i = 0; i < datafiles::kRunwayLines; ++i) {
        y += 2 * h;
        f.text(w / 8, y, "", 20, e.runways[i], element(&NavaidRecord::runways, i));
    }
}

// Every field of the record, wherever it is edited.
template <class Walk, class Strings>
void recordFields(Walk&& f, Strings& e) {
    editorFields(f, 0, 0, e);
    frequencyFields(f, 0, 0, e);
    runwayFields(f, 0, 0, e);
}

}  // namespace

NavaidEditingStrings& navaidEditingStrings() {
    static NavaidEditingStrings strings;
    return strings;
}

void fillForAdding(NavaidEditingStrings& e) {
    recordFields(widgets::FieldEmptier{}, e);
}

void fillFromRecord(NavaidEditingStrings& e, const NavaidRecord& r) {
    recordFields(widgets::FieldLoader{r}, e);
    const std::string_view comments = r.comments.view();
    // Line 1 is shown without the blanks that pad it: saving pads it again,
    // so nothing is lost, and the field has room to type in.
    std::string_view line1 = comments.substr(0, kCommentLine);
    while (!line1.empty() && line1.back() == ' ') line1.remove_suffix(1);
    e.comment1 = line1;
    e.comment2 = comments.size() > kCommentLine ? comments.substr(kCommentLine) : "";
}

NavaidRecord recordFromStrings(const NavaidEditingStrings& e, const NavaidRecord& base) {
    NavaidRecord r = base;
    recordFields(widgets::FieldSaver{r}, e);
    std::string comments(e.comment1.view().substr(0, kCommentLine));
    comments.resize(kCommentLine, ' ');
    comments += e.comment2.view().substr(0, kCommentLine);
    r.comments = comments;
    return r;
}

namespace {

class NavaidEditor;
NavaidEditor* openEditor = nullptr;

void applyEditorLook(widgets::Dialog& d) {
    d.KitWindow::SetFont(kit::FontForScreen());
    d.SetFont(kit::FontForScreen());
    d.SetBackgroundColour(kit::kLightGrey);
    d.SetPaintProc(kit::StandardPaint);
    d.SetFocusColour(7);
    d.SetLabelTextColour(1);
    d.SetInputTextColour(0);
    d.SetLineColour(0);
    kit::SelectFont(d.DialogFont());
}

void confineTo(const kit::Rect& r) {
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
}

// Centres the dialog with the width and height given, widened where its
// fields need it, never beyond the screen; layout(w, walk) walks its fields
// at the client width w. A field gives every character of its label and of
// its box the width of a "w" of the dialog font. The dialogs stand where
// their rows put them as a share of the width, which with the wide "w" of
// the large font leaves fields running into their neighbours: the width
// grows then until every field of a row ends before the next one starts,
// and the last one inside.
template <typename Layout>
void centreFitted(widgets::Dialog& d, int width, int height, Layout layout) {
    d.CentreWindow(width, height);
    const int border = d.WindowWidth() - d.ClientWidth();
    const int client =
        widgets::fittingClientWidth(d.ClientWidth(), kit::ScreenMaxX() + 1 - border, layout);
    if (client > d.ClientWidth()) d.CentreWindow(client + border, height);
}

// "FREQUENCIES" and "RUNWAYS": they edit the editor's strings and close
// with "CONTINUE" or Esc, giving the pointer back to the editor.
class NavaidSubDialog : public widgets::Dialog {
  public:
    explicit NavaidSubDialog(const kit::Rect& editorRect)
        : Dialog(0, 0, 100, 100), editorRect_(editorRect) {
        applyEditorLook(*this);
        onEscape([this] { finish(); });
    }

    void Show() override {
        Dialog::Show();
        kit::MoveMouse(kit::ScreenMaxX() / 2, kit::ScreenMaxY() / 2);
        confineTo(WindowRect());
    }

  protected:
    // The fields of the layout, then "CONTINUE" centred two lines above the
    // bottom.
    template <typename Layout>
    void addFields(Layout layout) {
        widgets::FieldBuilder build(*this);
        layout(ClientWidth(), build);
        AddCentredButton(ClientHeight() - 2 * kit::FontHeight(), "CONTINUE").onActivate([this] {
            finish();
        });
    }

  private:
    void finish() {
        const kit::Rect editor = editorRect_;
        Close();
        confineTo(editor);
        kit::ShowMouse();
    }

    kit::Rect editorRect_;
};

class FrequencyDialog : public NavaidSubDialog {
  public:
    explicit FrequencyDialog(const kit::Rect& editorRect) : NavaidSubDialog(editorRect) {
        const int h = kit::FontHeight();
        auto layout = [h](int w, auto& walk) {
            frequencyFields(walk, w, h, navaidEditingStrings());
        };
        centreFitted(*this, kit::ScreenMaxX() / 2, std::min(35 * h, kit::ScreenMaxY()), layout);
        AddCentredLabel(h / 2, "FREQUENCIES");
        AddCentredLabel(h / 2 + 16 * h, "ILS");
        addFields(layout);
    }
};

class RunwayDialog : public NavaidSubDialog {
  public:
    explicit RunwayDialog(const kit::Rect& editorRect) : NavaidSubDialog(editorRect) {
        const int h = kit::FontHeight();
        const int W = kit::ScreenMaxX(), H = kit::ScreenMaxY();
        auto layout = [h](int w, auto& walk) { runwayFields(walk, w, h, navaidEditingStrings()); };
        centreFitted(*this, W / 2 - W / 8, W / 8 + H / 2, layout);
        AddCentredLabel(h, "RUNWAYS");
        addFields(layout);
    }
};

// Where an edited record lies: its letter file, kept open while the editor
// is, and its position there.
struct EditTarget {
    dos::File file;
    uint32_t position = 0;
    NavaidRecord record{};
};

std::optional<EditTarget> findEditTarget(std::string_view key,
                                         std::optional<shell::RecordPlace> place) {
    std::optional<char> letter =
        place ? std::optional<char>(place->letter) : datafiles::letterOfId(key);
    if (!letter || !datafiles::isLetterFileCharacter(*letter) ||
        !dos::fileExists(datafiles::letterFilePath(*letter)))
        return std::nullopt;
    EditTarget t{datafiles::openForEdit(*letter)};
    const std::string wanted = datafiles::upperCase(key);
    if (place && place->position < datafiles::recordCount(t.file)) {
        t.record = datafiles::readRecord(t.file, place->position);
        if (datafiles::upperCase(datafiles::idAndName(t.record)) == wanted) {
            t.position = place->position;
            return t;
        }
    }
    const std::optional<uint32_t> found = datafiles::findForEdit(t.file, key, &t.record);
    if (!found) return std::nullopt;
    t.position = *found;
    return t;
}

// Why a record cannot be saved, or nothing when it can: an id that names no
// letter file would put the record where no lookup reads it.
std::optional<std::string> unsavableId(std::string_view id) {
    if (id.empty()) return "Please enter an ID.";
    if (!datafiles::letterOfId(id)) return "An ID cannot begin with / or \\.";
    return std::nullopt;
}

class NavaidEditor : public widgets::Dialog {
  public:
    explicit NavaidEditor(std::optional<EditTarget> target) : Dialog(0, 0, 100, 100) {
        NavaidEditingStrings& e = navaidEditingStrings();
        if (target) {
            target_ = std::move(target);
            fillFromRecord(e, target_->record);
        } else {
            fillForAdding(e);
        }
        applyEditorLook(*this);
        addControls();
    }

    ~NavaidEditor() override {
        if (openEditor == this) openEditor = nullptr;
    }

    void Show() override {
        Dialog::Show();
        confineTo(WindowRect());
        kit::SetFrameMovable(GetFrame(), false);
        kit::ShowMouse();
    }

    void OutsideClick() override { widgets::ShowDialogActiveNotice(); }

    void abandon() {
        if (target_) target_->file.close();
        close();
    }

  private:
    void addControls() {
        const int h = kit::FontHeight();
        const int W = kit::ScreenMaxX(), H = kit::ScreenMaxY();
        auto layout = [h](int w, auto& walk) { editorFields(walk, w, h, navaidEditingStrings()); };
        centreFitted(*this, W - W / 3, H - H / 6, layout);
        const int w = ClientWidth();
        widgets::FieldBuilder build(*this);
        layout(w, build);
        AddCentredLabel(h / 2 + 12 * h, "COMMENTS");
        const int row10 = h / 2 + 16 * h + 3 * h;
        AddButton(w / 4, row10, "FREQUENCIES").onActivate([this] {
            (new FrequencyDialog(WindowRect()))->Show();
        });
        AddButton(w - w / 3, row10, "RUNWAYS").onActivate([this] {
            (new RunwayDialog(WindowRect()))->Show();
        });
        const int buttons = ClientHeight() - 2 * h;
        AddButton(w / 3, buttons, "OK").onActivate([this] { save(); });
        AddButton(w - w / 3, buttons, "CANCEL").onActivate([this] { abandon(); });
        onEscape([this] { abandon(); });
    }

    void save() {
        NavaidEditingStrings& e = navaidEditingStrings();
        const NavaidRecord record =
            recordFromStrings(e, target_ ? target_->record : NavaidRecord{});
        if (std::optional<std::string> why = unsavableId(record.id.view())) {
            shell::ResultBox box;
            box.lines[0] = *why;
            box.lines[1] = "Nothing was saved.";
            box.displayMs = 3000;
            shell::showResultBox(box);
            return;
        }
        BeginClientDrawing();
        kit::FillSolidRect(0, 0, ClientWidth() - 1, ClientHeight() - 1, BackgroundColour());
        EndClientDrawing();
        if (target_) {
            datafiles::DatabaseLock lock(datafiles::dataPath(), datafiles::LockKind::Exclusive);
            // A re-sort, an import or a delete may have replaced the letter
            // file since the editor opened it: the record is then found again
            // in the file that stands now (or added, when it is gone).
            std::optional<EditTarget> again;
            if (!target_->file.isStillAt(target_->file.name())) {
                target_->file.close();
                again = findEditTarget(datafiles::idAndName(target_->record), std::nullopt);
            }
            EditTarget* at = target_->file.isOpen() ? &*target_ : again ? &*again : nullptr;
            if (at) {
                datafiles::replaceRecord(at->file, at->position, record);
                at->file.close();
            } else {
                datafiles::appendRecord(record);
            }
        } else {
            datafiles::appendRecord(record);
        }
        close();
    }

    void close() {
        const bool editing = target_.has_value();
        Close();
        shell::ShellState& s = shell::shellState();
        if (editing && s.menuDepth > 0) --s.menuDepth;
        shell::confinePointerToMainButton(2);
    }

    std::optional<EditTarget> target_;
};

void openNavaidEditor(std::optional<EditTarget> target) {
    auto* editor = new NavaidEditor(std::move(target));
    openEditor = editor;
    editor->Show();
}

}  // namespace

void openNavaidEditorForAdding() {
    openNavaidEditor(std::nullopt);
}

void openNavaidEditorForEditing(std::string_view idAndNameKey,
                                std::optional<shell::RecordPlace> place) {
    std::optional<EditTarget> target = findEditTarget(idAndNameKey, place);
    if (!target) {
        shell::ResultBox box;
        box.lines[0] = "Navaid not found!";
        box.lines[1] = "Please try again...";
        box.displayMs = 2000;
        shell::showResultBox(box);
        shell::ShellState& s = shell::shellState();
        if (s.menuDepth > 0) --s.menuDepth;
        shell::confinePointerToMainButton(2);
        return;
    }
    openNavaidEditor(std::move(target));
}

bool navaidEditorOpen() {
    return openEditor != nullptr;
}

void abandonNavaidEditor() {
    if (openEditor != nullptr) openEditor->abandon();
}

}  // namespace editors
