#pragma once
// The lookups behind the selection list: a record found by identifier, by
// name (optionally ", ST"), in the list of a state or of the whole
// database, or picked among several ("Which one?"). Every search re-reads
// the letter files behind a "Searching Database" box, applies the filters
// of the task (flight-simulator data only; airports only for the departure
// and destination of an automatic route) and the leg check, and reports its
// outcome in a timed result box. An accepted record goes to the selection
// list's client with `step` moved on; a failed choice sets the retry flag
// and leaves `step` alone.

#include <string>
#include <string_view>
#include <vector>

#include "datafiles/NavaidRecord.h"
#include "shell/SelectionList.h"

namespace planning {

// One match of an identifier or name search, in scan order.
struct Candidate {
    shell::RecordPlace place;
    std::string listText;
    // What "Which one?" shows: the list text, and the whole identifier
    // where it differs from the id.
    std::string shownText;
};

struct LookupState {
    // Every scan reads into the buffer; after a successful choice it holds
    // the chosen record, and the chosen copy too.
    datafiles::NavaidRecord recordBuffer{};
    datafiles::NavaidRecord chosenRecord{};
    shell::RecordPlace place;  // where the buffer's record lies
    std::string currentPointText;
    // The last choice failed: the planner asks the same question again.
    bool retry = false;
    // Every match of the last identifier or name search: the table has no
    // fixed room, so no match is ever left out.
    std::vector<Candidate> candidates;
};
LookupState& lookupState();

// The airport-only rule applies to the departure and the destination of an
// automatic route; a record passes it when its type is "A" (either case) or
// "*".
bool airportOnlyRuleApplies();
bool isAirport(const datafiles::NavaidRecord& record);
// With "Flight Simulator(tm) Data Only" set, places without scenery are
// never found.
bool skippedBySimulatorFilter(const datafiles::NavaidRecord& record);

// The identifier search. Of up to three characters: the letter file of the
// identifier's first character. Longer (an ICAO code, a US local or custom
// identifier, up to the prompt's seven characters), the blanks around it
// dropped, and what is left of three characters or fewer is an id; else
// the places of every file whose whole identifier it is (wholeIdentifier)
// and, failing that, the places kept under its cut form (cutIdentifier)
// that name no other whole identifier. Two or more matches open "Which
// one?"; one goes through the choice step. Returns the number of matches.
int findById(std::string_view id);
// The name search over the letter files A to Z and the digit files;
// "NAME, ST" wants that state too (the state is the last two characters,
// the name everything before the first comma, no blanks trimmed). The
// places of that very name come first; after them the places whose names
// hold every word typed (NameWords), which only "Which one?" offers, even
// when there is one. Returns the number of matches of both kinds.
int findByName(std::string_view text);
// The state list and the whole-database list, of A to Z and the digit
// files.
void listState(std::string_view state);
void listDatabase();
// "Which one?" with the candidates of the last search.
void showCandidates();
// A list entry picked: the record at its place is taken.
void takeListEntry(const std::string& listText, shell::RecordPlace place);
// The result box of a search with `found` 0 or 1 matches (the first case
// that holds: not an airport, a refused leg, found, not found).
void reportResult(int found);
// reportResult, then the client's continuation when the record is taken.
void reportAndContinue(int found);

// Connects the lookups to the selection list.
void connectLookups();

}  // namespace planning
