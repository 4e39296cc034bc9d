#include "editors/NavaidEditor.h"

#include <algorithm>
#include <vector>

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
#include "widgets/PushButton.h"

namespace editors {

using datafiles::NavaidRecord;
using widgets::DialogEvent;

namespace {

constexpr size_t kCommentLine = 35;

// The strings and the record fields they are saved to, in one table so that
// loading and saving cannot disagree.
template <typename Strings, typename Record, typename Visit>
void forEachField(Strings& e, Record& r, Visit visit) {
    visit(e.id, r.id);
    visit(e.name, r.name);
    visit(e.navaidType, r.navaidType);
    visit(e.state, r.state);
    visit(e.description, r.description);
    visit(e.latDegrees, r.latDegrees);
    visit(e.latMinutes, r.latMinutes);
    visit(e.lonDegrees, r.lonDegrees);
    visit(e.lonMinutes, r.lonMinutes);
    visit(e.magVariation, r.magVariation);
    visit(e.elevation, r.elevation);
    for (size_t i = 0; i < datafiles::kRunwayLines; ++i) visit(e.runways[i], r.runways[i]);
    for (size_t i = 0; i < datafiles::kFrequencySlots; ++i)
        visit(e.frequencies[i], r.frequencies[i]);
    for (size_t i = 0; i < datafiles::kIlsLines; ++i) visit(e.ilsLines[i], r.ilsLines[i]);
    visit(e.scenery, r.scenery);
}

}  // namespace

NavaidEditingStrings& navaidEditingStrings() {
    static NavaidEditingStrings strings;
    return strings;
}

void fillForAdding(NavaidEditingStrings& e) {
    NavaidRecord unused{};
    forEachField(e, unused, [](auto& text, auto&) { text.assign(""); });
    e.comment1.assign("");
    e.comment2.assign("");
}

void fillFromRecord(NavaidEditingStrings& e, const NavaidRecord& r) {
    forEachField(e, r, [](auto& text, auto& field) { text = field.view(); });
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
    forEachField(e, r, [](auto& text, auto& field) { field = text.view(); });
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

using Text = NavaidEditingStrings::Text;

// Each dialog lays out its text fields by a function of the client width
// w: layout(w, place) calls place(x, y, label, text, length) for each.
//
// A field gives every character of its label and of its box the width of a
// "w" of the dialog font. The dialogs stand where their rows put them as a
// share of the width, which with the wide "w" of the large font leaves
// fields running into their neighbours: the width grows then until every
// field of a row ends before the next one starts, and the last one inside.
template <typename Layout>
int fittingClientWidth(int width, int maxWidth, Layout layout) {
    struct Extent {
        int x, y, right;
    };
    const int cell = kit::TextWidth("w");
    constexpr int kGap = 4;
    for (int w = width; w < maxWidth; ++w) {
        std::vector<Extent> extents;
        layout(w, [&](int x, int y, std::string_view label, Text&, uint8_t length) {
            const int n = static_cast<int>(label.size());
            extents.push_back({x, y, x + cell * n + 5 + cell * (length + 1)});
        });
        bool fits = true;
        for (const Extent& e : extents) {
            int limit = w - kGap;
            for (const Extent& other : extents)
                if (other.y == e.y && other.x > e.x) limit = std::min(limit, other.x - kGap);
            fits = fits && e.right <= limit;
        }
        if (fits) return w;
    }
    return maxWidth;
}

// Centres the dialog with the width and height given, widened where its
// fields need it (above), never beyond the screen.
template <typename Layout>
void centreFitted(widgets::Dialog& d, int width, int height, Layout layout) {
    d.CentreWindow(width, height);
    const int border = d.WindowWidth() - d.ClientWidth();
    const int client = fittingClientWidth(d.ClientWidth(), kit::ScreenMaxX() + 1 - border, layout);
    if (client > d.ClientWidth()) d.CentreWindow(client + border, height);
}

// "FREQUENCIES" and "RUNWAYS": they edit the editor's strings and close
// with "CONTINUE" or Esc, giving the pointer back to the editor.
class NavaidSubDialog : public widgets::Dialog {
  public:
    explicit NavaidSubDialog(const kit::Rect& editorRect)
        : Dialog(0, 0, 100, 100), editorRect_(editorRect) {
        applyEditorLook(*this);
    }

    void Show() override {
        Dialog::Show();
        kit::MoveMouse(kit::ScreenMaxX() / 2, kit::ScreenMaxY() / 2);
        confineTo(WindowRect());
    }

    void HandleEvent() override {
        const bool pressed = (Event() == DialogEvent::Click || Event() == DialogEvent::Enter) &&
                             ActivatedNumber() == continueNumber_;
        if (Event() != DialogEvent::Escape && !pressed) return;
        const kit::Rect editor = editorRect_;
        Close();
        confineTo(editor);
        kit::ShowMouse();
    }

  protected:
    // The fields of the layout, then "CONTINUE" centred two lines above the
    // bottom.
    template <typename Layout>
    void addFields(Layout layout) {
        layout(ClientWidth(), [this](int x, int y, std::string_view label, Text& text,
                                     uint8_t length) { AddTextField(x, y, label, text, length); });
        continueNumber_ =
            AddCentredButton(ClientHeight() - 2 * kit::FontHeight(), "CONTINUE").number;
    }

  private:
    kit::Rect editorRect_;
    int16_t continueNumber_ = 0;
};

class FrequencyDialog : public NavaidSubDialog {
  public:
    explicit FrequencyDialog(const kit::Rect& editorRect) : NavaidSubDialog(editorRect) {
        const int h = kit::FontHeight();
        auto layout = [h](int w, auto place) { fields(w, h, place); };
        centreFitted(*this, kit::ScreenMaxX() / 2, std::min(35 * h, kit::ScreenMaxY()), layout);
        AddCentredLabel(h / 2, "FREQUENCIES");
        AddCentredLabel(h / 2 + 16 * h, "ILS");
        addFields(layout);
    }

  private:
    // Seven rows of two frequencies two lines apart under the title, then
    // the six ILS lines from two lines under "ILS", a line and a half apart.
    template <typename Place>
    static void fields(int w, int h, Place place) {
        NavaidEditingStrings& e = navaidEditingStrings();
        struct Row {
            const char* left;
            const char* right;
        };
        static constexpr Row kRows[] = {{"     ATIS :", ""},     {"CLEARANCE :", ""},
                                        {"GROUND :", "TOWER :"}, {"UNICOM :", "  FSS :"},
                                        {"DEPARTURE :", ""},     {" APPROACH :", ""}};
        int y = h / 2;
        size_t slot = 0;
        for (const Row& row : kRows) {
            y += 2 * h;
            place(5, y, row.left, e.frequencies[slot++], 6);
            place(w / 2, y, row.right, e.frequencies[slot++], 6);
        }
        y += 2 * h;
        place(w / 8, y, "VOR :", e.frequencies[datafiles::kVor], 6);
        place(w / 8 + w / 2, y, "NDB :", e.frequencies[datafiles::kNdb], 6);
        y += 4 * h;  // "ILS" between
        for (Text& line : e.ilsLines) {
            place(w / 4, y, "", line, 20);
            y += h + h / 2;
        }
    }
};

class RunwayDialog : public NavaidSubDialog {
  public:
    explicit RunwayDialog(const kit::Rect& editorRect) : NavaidSubDialog(editorRect) {
        const int h = kit::FontHeight();
        const int W = kit::ScreenMaxX(), H = kit::ScreenMaxY();
        auto layout = [h](int w, auto place) { fields(w, h, place); };
        centreFitted(*this, W / 2 - W / 8, W / 8 + H / 2, layout);
        AddCentredLabel(h, "RUNWAYS");
        addFields(layout);
    }

  private:
    // Six runway lines two lines apart under the title.
    template <typename Place>
    static void fields(int w, int h, Place place) {
        int y = h;
        for (Text& line : navaidEditingStrings().runways) {
            y += 2 * h;
            place(w / 8, y, "", line, 20);
        }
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

    void HandleEvent() override {
        if (Event() == DialogEvent::Escape) {
            abandon();
            return;
        }
        if (Event() != DialogEvent::Click && Event() != DialogEvent::Enter) return;
        if (ActivatedNumber() == cancelNumber_) {
            abandon();
        } else if (ActivatedNumber() == okNumber_) {
            save();
        } else if (ActivatedNumber() == frequenciesNumber_) {
            (new FrequencyDialog(WindowRect()))->Show();
        } else if (ActivatedNumber() == runwaysNumber_) {
            (new RunwayDialog(WindowRect()))->Show();
        }
    }

    void OutsideClick() override { widgets::ShowDialogActiveNotice(); }

    void abandon() {
        if (target_) target_->file.close();
        close();
    }

  private:
    // Rows two lines apart from half a line below the top; the comment
    // lines under their centred heading.
    template <typename Place>
    static void fields(int w, int h, Place place) {
        NavaidEditingStrings& e = navaidEditingStrings();
        int y = h / 2;
        place(5, y, "ID :", e.id, 3);
        place(w / 3, y, "NAME :", e.name, 20);
        y += 2 * h;
        place(5, y, "STATE :", e.state, 2);
        place(w / 4, y, "ELEVATION :", e.elevation, 5);
        place(w - w / 3, y, "MAG. VAR. :", e.magVariation, 3);
        y += 2 * h;
        place(5, y, "TYPE OF NAVAID :", e.navaidType, 1);
        place(w / 2, y, "DESCRIPTION :", e.description, 10);
        y += 2 * h;
        place(5, y, "SCENERY:", e.scenery, 30);
        y += 2 * h;
        place(5, y, "LATITUDE DEG.  :", e.latDegrees, 3);
        place(w / 2, y, "MIN. :", e.latMinutes, 2);
        y += 2 * h;
        place(5, y, "LONGITUDE DEG. :", e.lonDegrees, 3);
        place(w / 2, y, "MIN. :", e.lonMinutes, 2);
        y += 4 * h;  // "COMMENTS" between
        place(w / 8, y, "", e.comment1, static_cast<uint8_t>(kCommentLine));
        y += 2 * h;
        place(w / 8, y, "", e.comment2, static_cast<uint8_t>(kCommentLine));
    }

    void addControls() {
        const int h = kit::FontHeight();
        const int W = kit::ScreenMaxX(), H = kit::ScreenMaxY();
        auto layout = [h](int w, auto place) { fields(w, h, place); };
        centreFitted(*this, W - W / 3, H - H / 6, layout);
        const int w = ClientWidth();
        layout(w, [this](int x, int y, std::string_view label, Text& text, uint8_t length) {
            AddTextField(x, y, label, text, length);
        });
        AddCentredLabel(h / 2 + 12 * h, "COMMENTS");
        const int row10 = h / 2 + 16 * h + 3 * h;
        frequenciesNumber_ = AddButton(w / 4, row10, "FREQUENCIES").number;
        runwaysNumber_ = AddButton(w - w / 3, row10, "RUNWAYS").number;
        const int buttons = ClientHeight() - 2 * h;
        okNumber_ = AddButton(w / 3, buttons, "OK").number;
        cancelNumber_ = AddButton(w - w / 3, buttons, "CANCEL").number;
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
    int16_t okNumber_ = 0, cancelNumber_ = 0, frequenciesNumber_ = 0, runwaysNumber_ = 0;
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
