#pragma once
// The whole identifier of a place whose id is a cut form of a longer one.
// An id holds three characters; a longer identifier (an ICAO code "EGLL",
// a US local identifier "NY22", a custom code "US-0042") is kept in the
// letter files under a cut form of it, with the whole one in the
// description, as dbimport writes it.

#include <string>

#include "datafiles/NavaidRecord.h"

namespace datafiles {

// Which descriptions can hold a whole identifier.
enum class IdentifierCharacters {
    // Letters, digits and "-", in either case ("US-0042", "egll").
    LettersDigitsAndHyphen,
    // Upper-case letters and digits only, as the flight-plan formats take
    // them: a description with "-" or a small letter holds none.
    UpperCaseLettersAndDigits,
};

// The whole identifier, in upper case, when the description holds one that
// differs from the id, else empty: a description of the allowed characters
// that is longer than the id and ends with it ("EGLL" of "GLL"), or, of an
// airport, one of four letters and digits beginning with a letter (the ICAO
// code "PAFA" of the FAA identifier "FAI"). A navaid's kind ("VORTAC" of
// the VORTAC "TAC") is no identifier.
std::string wholeIdentifier(const NavaidRecord& record, IdentifierCharacters allowed);

}  // namespace datafiles
