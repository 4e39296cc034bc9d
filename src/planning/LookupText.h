#pragma once
// What the lookups read in the texts a pilot types and in the records: the
// whole identifier of a place whose id is a cut form of a longer one, the
// cut that dbimport makes, and the words of a name.

#include <string>
#include <string_view>
#include <vector>

#include "datafiles/NavaidRecord.h"

namespace planning {

// The whole identifier of a place kept under a cut form of it
// (datafiles/WholeIdentifier.h), a custom code with "-" ("US-0042")
// included; empty when the description holds none.
std::string wholeIdentifier(const datafiles::NavaidRecord& record);

// The id under which dbimport keeps a longer identifier: its last three
// characters ("KBOS" -> "BOS", "EGLL" -> "GLL", "US-0042" -> "042"). A
// four-letter code of the United States or Canada loses its first letter,
// which is the same.
std::string_view cutIdentifier(std::string_view identifier);

// The text a list shows for a record: its list text, and the whole
// identifier after it where it differs from the id
// ("GLL  LONDON HEATHROW, EG (EGLL)").
std::string shownText(const datafiles::NavaidRecord& record);
// The list text inside a shown text (the text itself when it shows no whole
// identifier).
std::string_view listTextOfShown(std::string_view shown);

// The words of a typed name: runs of letters and digits, in upper case;
// blanks and other signs between them only part them.
class NameWords {
  public:
    explicit NameWords(std::string_view typed);
    bool empty() const { return words_.empty(); }
    // Whether every word stands as a word of the name, in any order, upper
    // and lower case alike ("BURLINGTON" in "BURLINGTON INTL", not in
    // "BURLINGTONVILLE").
    bool heldBy(std::string_view name) const;

  private:
    std::vector<std::string> words_;
};

}  // namespace planning
