#include "planning/Lookup.h"

#include <cstring>
#include <optional>

#include "datafiles/DigitFiles.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"
#include "datafiles/UpperCase.h"
#include "kit/Kit.h"
#include "planning/LegCheck.h"
#include "planning/LookupText.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellState.h"

namespace planning {

using datafiles::NavaidRecord;

namespace {

// Whether the field, in upper case, is the wanted text (already in upper
// case): whole texts, ASCII letters only, without making a copy for each of
// the records that a scan compares.
bool upperEquals(std::string_view field, std::string_view wanted) {
    if (field.size() != wanted.size()) return false;
    for (size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != wanted[i]) return false;
    }
    return true;
}

// "Searching Database" / "Please Wait..." while a scan runs.
class SearchingBox {
  public:
    SearchingBox()
        : frame_(shell::openMessageBox("SSSearching DatabaseSS", "Searching Database",
                                       "Please Wait...")) {
        kit::FlushScreen();
    }
    ~SearchingBox() {
        if (kit::FrameIsOpen(frame_)) kit::DropFrame(frame_);
    }
    SearchingBox(const SearchingBox&) = delete;
    SearchingBox& operator=(const SearchingBox&) = delete;

  private:
    kit::Frame* frame_;
};

// The list text of a record, written into one reused buffer: the state and
// whole-database lists make one for every record listed.
std::string_view listTextOf(const NavaidRecord& r) {
    static char text[sizeof r.id.chars + sizeof r.name.chars + sizeof r.state.chars + 4];
    char* end = text;
    auto put = [&end](std::string_view part) {
        std::memcpy(end, part.data(), part.size());
        end += part.size();
    };
    put(r.id.view());
    put("  ");
    put(r.name.view());
    put(", ");
    put(r.state.view());
    return {text, static_cast<size_t>(end - text)};
}

// A search starts with an empty table and clean verdicts. A leg refused by
// an earlier choice is not this search's outcome.
void startSearch() {
    shell::ShellState& s = shell::shellState();
    lookupState().candidates.clear();
    s.notAnAirport = false;
    s.legTooLong = false;
}

void addCandidate(const NavaidRecord& r, shell::RecordPlace place) {
    LookupState& l = lookupState();
    if (l.candidates.empty()) {
        // A single match is the one read into the buffer.
        l.recordBuffer = r;
        l.place = place;
    }
    l.candidates.push_back({place, std::string(listTextOf(r)), shownText(r)});
}

// The choice of a single match: the leg check where it applies; a taken
// point is copied.
void choiceStep() {
    LookupState& l = lookupState();
    if (applyCallingRule(l.recordBuffer)) l.chosenRecord = l.recordBuffer;
}

// The end of a search with its candidates gathered. A single match is
// taken unasked only when it is a whole match (`taken`).
int finishSearch(bool taken = true) {
    const int n = static_cast<int>(lookupState().candidates.size());
    if (n >= 2 || (n == 1 && !taken)) {
        showCandidates();
    } else if (n == 1) {
        choiceStep();
    }
    return n;
}

bool readAt(shell::RecordPlace place, NavaidRecord& out) {
    if (!datafiles::isLetterFileCharacter(place.letter)) return false;
    dos::File file = datafiles::openForScan(place.letter);
    if (place.position >= datafiles::recordCount(file)) return false;
    out = datafiles::readRecord(file, place.position);
    return true;
}

void showDistanceMessage() {
    shell::ResultBox box;
    box.lines[0] = "Distance is greater than 1000 miles.";
    box.lines[1] = "Please Select a different waypoint.";
    box.displayMs = 3000;
    shell::showResultBox(box);
}

void continueWithChoice() {
    const LookupState& l = lookupState();
    const shell::SelectionClient& client = shell::selectionClient();
    if (client.recordChosen == nullptr) return;
    client.recordChosen({l.recordBuffer, l.place, l.currentPointText});
}

// The state and whole-database lists: every record of A to Z and of the
// digit files that passes the filters and `wanted`.
template <typename Wanted>
void listRecords(shell::PlaceListKind kind, Wanted wanted) {
    const bool airportsOnly = airportOnlyRuleApplies();
    shell::openPlaceList(kind);
    {
        SearchingBox box;
        datafiles::scanAllWithDigits([&](char letter, uint32_t position, const NavaidRecord& r) {
            if (skippedBySimulatorFilter(r) || (airportsOnly && !isAirport(r)) || !wanted(r))
                return;
            shell::addPlaceListEntry(listTextOf(r), {letter, position});
        });
    }
    shell::showPlaceList();
}

// A longer identifier than an id holds: the places whose whole identifier
// it is, in every file; failing that, the places kept under its cut form
// that name no other whole identifier.
int findByWholeId(const std::string& wanted) {
    shell::ShellState& s = shell::shellState();
    const bool airportsOnly = airportOnlyRuleApplies();
    auto take = [&](char letter, uint32_t position, const NavaidRecord& r) {
        s.notAnAirport = airportsOnly && !isAirport(r);
        addCandidate(r, {letter, position});
    };
    {
        SearchingBox box;
        datafiles::scanAllWithDigits([&](char letter, uint32_t position, const NavaidRecord& r) {
            if (!skippedBySimulatorFilter(r) && wholeIdentifier(r) == wanted)
                take(letter, position, r);
        });
        const std::string_view cut = cutIdentifier(wanted);
        if (lookupState().candidates.empty() && datafiles::letterOfId(cut)) {
            datafiles::scanLetter(
                cut[0], [&](char letter, uint32_t position, const NavaidRecord& r) {
                    if (skippedBySimulatorFilter(r) || !upperEquals(r.id.view(), cut)) return;
                    // A place cut from another whole identifier is not this one.
                    if (wholeIdentifier(r).empty()) take(letter, position, r);
                });
        }
    }
    return finishSearch();
}

}  // namespace

LookupState& lookupState() {
    static LookupState state;
    return state;
}

bool airportOnlyRuleApplies() {
    const shell::ShellState& s = shell::shellState();
    return s.activity == shell::Activity::kNavigate && s.subMode == shell::PlanMode::kAutomatic &&
           s.step < shell::PlanStep::kNavaid;
}

bool isAirport(const NavaidRecord& r) {
    const std::string_view type = r.navaidType.view();
    return type == "A" || type == "a" || type == "*";
}

bool skippedBySimulatorFilter(const NavaidRecord& r) {
    return datafiles::liveSettings().simulatorDataOnly != 0 && r.scenery.empty();
}

int findById(std::string_view id) {
    startSearch();
    shell::ShellState& s = shell::shellState();
    std::string wanted = datafiles::upperCase(id);
    if (wanted.size() > 3) {
        // The blanks around a longer text are none of it: "BOS " is BOS.
        const size_t first = wanted.find_first_not_of(' ');
        wanted = first == std::string::npos
                     ? std::string()
                     : wanted.substr(first, wanted.find_last_not_of(' ') - first + 1);
        if (wanted.size() > 3) return findByWholeId(wanted);
    }
    const std::optional<char> letter = datafiles::letterOfId(wanted);
    if (!letter) return 0;  // an empty identifier opens no file
    const bool airportsOnly = airportOnlyRuleApplies();
    dos::File file = datafiles::openForScan(*letter);
    {
        SearchingBox box;
        datafiles::NavaidReader reader(file);
        while (const NavaidRecord* r = reader.next()) {
            if (skippedBySimulatorFilter(*r) || !upperEquals(r->id.view(), wanted)) continue;
            // Every match is offered; the verdict is the last one's.
            s.notAnAirport = airportsOnly && !isAirport(*r);
            addCandidate(*r, {*letter, reader.position()});
        }
    }
    return finishSearch();
}

int findByName(std::string_view text) {
    startSearch();
    shell::ShellState& s = shell::shellState();
    const std::string typed = datafiles::upperCase(text);
    std::string name = typed;
    std::optional<std::string> state;
    if (const size_t comma = typed.find(','); comma != std::string::npos) {
        name = typed.substr(0, comma);
        // The last two characters, as "NAME, ST" gives them; of a state of
        // one letter ("NAME, Q") the blank after the comma is no part.
        std::string tail = typed.substr(comma + 1);
        if (tail.size() > 2) tail.erase(0, tail.size() - 2);
        if (tail.size() == 2 && tail[0] == ' ') tail.erase(0, 1);
        state = tail;
    }
    const bool airportsOnly = airportOnlyRuleApplies();
    bool acceptedOne = false;
    // Beside the names that are the typed one, those that hold each of its
    // words are offered after them, and never taken without a pick.
    const NameWords words(name);
    std::vector<Candidate> partial;
    {
        SearchingBox box;
        datafiles::scanAllWithDigits([&](char letter, uint32_t position, const NavaidRecord& r) {
            if (state && !upperEquals(r.state.view(), *state)) return;
            if (skippedBySimulatorFilter(r)) return;
            if (!upperEquals(r.name.view(), name)) {
                if (words.heldBy(r.name.view()) && (!airportsOnly || isAirport(r)))
                    partial.push_back(
                        {{letter, position}, std::string(listTextOf(r)), shownText(r)});
                return;
            }
            // Places that are not airports are passed over until one is
            // taken; after that every match is.
            if (airportsOnly && !acceptedOne && !isAirport(r)) {
                s.notAnAirport = true;
                return;
            }
            s.notAnAirport = false;
            acceptedOne = true;
            addCandidate(r, {letter, position});
        });
    }
    std::vector<Candidate>& candidates = lookupState().candidates;
    if (!partial.empty()) {
        s.notAnAirport = false;
        candidates.insert(candidates.end(), partial.begin(), partial.end());
    }
    return finishSearch(partial.empty());
}

void listState(std::string_view state) {
    const std::string wanted = datafiles::upperCase(state);
    listRecords(shell::PlaceListKind::State,
                [&](const NavaidRecord& r) { return upperEquals(r.state.view(), wanted); });
}

void listDatabase() {
    listRecords(shell::PlaceListKind::WholeDatabase, [](const NavaidRecord&) { return true; });
}

void showCandidates() {
    shell::openPlaceList(shell::PlaceListKind::WhichOne);
    for (const Candidate& c : lookupState().candidates)
        shell::addPlaceListEntry(c.shownText, c.place);
    shell::showPlaceList();
}

void takeListEntry(const std::string& listText, shell::RecordPlace place) {
    shell::ShellState& s = shell::shellState();
    LookupState& l = lookupState();
    s.legTooLong = false;
    l.retry = false;
    // The entry's own record; should its place hold another by now, the
    // first of that list text.
    NavaidRecord r;
    const std::string_view plain = listTextOfShown(listText);
    if (!readAt(place, r) || (datafiles::listText(r) != listText && shownText(r) != listText)) {
        const std::optional<char> letter = datafiles::letterOfId(plain);
        const std::optional<uint32_t> found = datafiles::findByListText(plain, &r);
        if (!letter || !found) return;  // the list stays open
        place = {*letter, *found};
    }
    l.recordBuffer = r;
    l.chosenRecord = r;
    l.place = place;
    const bool taken = applyCallingRule(r);
    l.currentPointText = std::string(r.id.view()) + "   " + r.name.str() + ", " + r.state.str();
    shell::removePlaceList();
    shell::pointerToSelectionList(true);
    if (!taken) {
        l.retry = true;
        showDistanceMessage();
        return;
    }
    ++s.step;
    continueWithChoice();
}

void reportResult(int found) {
    shell::ShellState& s = shell::shellState();
    LookupState& l = lookupState();
    shell::ResultBox box;
    box.displayMs = 2000;
    l.retry = true;
    if (s.notAnAirport) {
        box.lines[0] = "Not an Airport.";
    } else if (s.legTooLong && s.activity == shell::Activity::kNavigate) {
        box.lines[0] = "Distance is greater than 1000 miles.";
        box.lines[1] = "Please Select a different waypoint.";
        box.displayMs = 3000;
    } else if (found == 1) {
        box.lines[0] = shownText(l.recordBuffer);
        box.lines[1] = "FOUND";
        l.retry = false;
        ++s.step;
    } else {
        box.lines[0] =
            s.activity == shell::Activity::kNavigate ? "Waypoint not found!" : "Navaid not found!";
        box.lines[1] = "Please try again...";
    }
    l.currentPointText = datafiles::listText(l.recordBuffer);
    shell::showResultBox(box);
}

void reportAndContinue(int found) {
    reportResult(found);
    if (!lookupState().retry) continueWithChoice();
}

void connectLookups() {
    shell::SelectionLookups l;
    l.findById = findById;
    l.findByName = findByName;
    l.listState = listState;
    l.listDatabase = listDatabase;
    l.reportResult = reportAndContinue;
    l.takeListEntry = takeListEntry;
    shell::connectSelectionLookups(l);
}

}  // namespace planning
