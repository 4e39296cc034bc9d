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

// How an identifier was put in three characters; a clash keeps the place
// whose rule comes first.
enum class IdRule {
    Given,      // one to three letters or digits, as the data gives it
    Shortened,  // a local (FAA) code given besides, or the local form of an ICAO code
    LastThree,  // any other identifier: its last three characters
};

// What becomes of identifiers that no rule but the last three characters
// puts in three characters (--long-ids).
enum class LongIds { Keep, Drop };

struct ChosenId {
    std::string id;
    IdRule rule = IdRule::Given;
};

// The identifier pilots of the region use, in at most three characters:
// one the data gives in three or fewer; a local (FAA) code of three or fewer
// given besides; K + three letters (contiguous United States), P[AFOPH] +
// three letters (Alaska, Hawaii) and C + three letters (Canada) without
// their first letter; with LongIds::Keep, any other identifier of four or
// more characters as its last three when those are letters or digits
// ("EGLL" -> "GLL"). None for the rest.
std::optional<ChosenId> chooseId(const Place& place, LongIds longIds = LongIds::Keep);

// The region that an airport's identifier names, or "" when it names none:
// of an ICAO code its first two letters, the ICAO region ("EGLL" -> "EG",
// "RJFK" -> "RJ"; "AK" and "HI" for Alaska and Hawaii; none for K and C,
// whose second letter belongs to the local identifier, nor for I, J, Q and X,
// which begin no ICAO code); of two letters and two digits in the forms of
// the FAA's local identifiers the two letters, the state in the United
// States and the ICAO region elsewhere ("NY22", "1NJ4", "00NY" -> "NY",
// "EG02" -> "EG").
std::string identifierRegion(const Place& place);

// The two letters of `state`: the state the data gives; Alaska or Hawaii from
// the ICAO prefix; the ISO country; the ICAO region the data gives; of an
// airport the region its identifier names; otherwise "--".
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

// Fills the record; `id` and `state` as chosen. `comments` starts with the
// position as pilots write it ("N51 28.7 W000 27.3"), which carries the
// hemispheres that the degree and minute fields cannot hold.
datafiles::NavaidRecord makeRecord(const Place& place, const std::string& id,
                                   const std::string& state, const std::string& sceneryNote);

}  // namespace dbimport
