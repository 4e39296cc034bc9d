#pragma once
// How a place becomes a letter-file record. Every text is cut to its field.

#include <optional>
#include <string>
#include <string_view>

#include "datafiles/NavaidRecord.h"
#include "dbimport/Place.h"

namespace dbimport {

// The record's `navaidType` for a kind: "A" airport, "S" seaplane base,
// "H" heliport, "V" VOR, "D" VOR-DME, "T" VORTAC, "N" NDB.
char typeLetter(PlaceKind kind);

struct ChosenId {
    std::string id;
    bool derived = false;  // taken from a longer identifier by a rule
};

// The identifier pilots of the region use, in at most three characters:
// one the data gives in three or fewer; a local (FAA) code of three or fewer
// given besides; K + three letters (contiguous United States), P[AFOPH] +
// three letters (Alaska, Hawaii) and C + three letters (Canada) without
// their first letter. None for every other longer identifier.
std::optional<ChosenId> chooseId(const Place& place);

// The two letters of `state`: the state the data gives; Alaska or Hawaii from
// the ICAO prefix; the ISO country; the ICAO region; otherwise "--".
std::string chooseState(const Place& place);

// Whole degrees and minutes of an angle, rounded to the nearest minute with
// halves away from zero; the sign is dropped.
void degreesMinutes(double angle, long& degrees, long& minutes);

// A frequency as the record writes it: MHz with two decimals from 10 MHz up
// (a third decimal of a 25 or 8.33 kHz channel is dropped, as two-decimal
// radios show it), whole kHz below.
std::string frequencyText(long kHz);

// Printable ASCII in upper case: accented Latin letters lose their accent,
// other characters outside ASCII are dropped.
std::string plainUpper(std::string_view text);

// The record's name: upper case, cut to 20 characters; a navaid's ends with
// its kind ("KENNEDY VOR-DME"), cut before the kind when too long.
std::string recordName(const Place& place);

// Fills the record; `id` and `state` as chosen.
datafiles::NavaidRecord makeRecord(const Place& place, const std::string& id,
                                   const std::string& state, const std::string& sceneryNote);

}  // namespace dbimport
