#include <gtest/gtest.h>

#include "datafiles/WholeIdentifier.h"

using namespace datafiles;

TEST(WholeIdentifier, TheDescriptionHoldsTheIdentifierTheIdWasCutFrom) {
    struct Case {
        const char* id;
        const char* description;
        const char* type;
        const char* anyCase;    // letters, digits and "-" in either case
        const char* upperOnly;  // upper-case letters and digits
    };
    for (const Case& c : {
             Case{"GLL", "EGLL", "A", "EGLL", "EGLL"},
             Case{" GLL ", " EGLL  ", "A", "EGLL", "EGLL"},  // blanks around either
             Case{"gll", "EGLL", "a", "EGLL", "EGLL"},       // the id in either case
             Case{"Y22", "NY22", "H", "NY22", "NY22"},
             Case{"FAI", "PAFA", "A", "PAFA", "PAFA"},  // an airport's ICAO code
             Case{"FAI", "PAFA", "*", "PAFA", "PAFA"},
             Case{"FAI", "PAFA", "V", "", ""},   // a navaid's is not
             Case{"FAI", "1AFA", "A", "", ""},   // nor four beginning with a digit
             Case{"FAI", "PAFAX", "A", "", ""},  // nor five
             Case{"042", "US-0042", "A", "US-0042", ""},
             Case{"gll", "egll", "A", "EGLL", ""},
             Case{"TAC", "VORTAC", "T", "", ""},  // a navaid's kind
             Case{"DME", "VOR-DME", "D", "", ""},
             Case{"DB", "NDB", "N", "", ""},
             Case{"BOS", "BOS", "V", "", ""},  // no longer than the id
             Case{"BOS", "", "V", "", ""},
             Case{"", "KBOS", "A", "", ""},
             Case{"BOS", "K BOS", "A", "", ""},
             Case{"BOS", "BOSTON", "V", "", ""},
         }) {
        NavaidRecord r{};
        r.id = c.id;
        r.description = c.description;
        r.navaidType = c.type;
        EXPECT_EQ(wholeIdentifier(r, IdentifierCharacters::LettersDigitsAndHyphen), c.anyCase)
            << c.id << " / " << c.description;
        EXPECT_EQ(wholeIdentifier(r, IdentifierCharacters::UpperCaseLettersAndDigits), c.upperOnly)
            << c.id << " / " << c.description;
    }
}
