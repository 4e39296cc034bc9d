#include <gtest/gtest.h>

#include <string>

#include "dbimport/Mapping.h"
#include "dbimport/Place.h"

using dbimport::Place;
using dbimport::PlaceKind;

TEST(Mapping, IdentifierRules) {
    using dbimport::IdRule;
    using dbimport::LongIds;
    constexpr auto Given = IdRule::Given, Shortened = IdRule::Shortened, Last3 = IdRule::LastThree;
    struct Case {
        const char* ident;
        const char* localCode;
        const char* country;
        const char* id;      // kept: nullptr means left out
        IdRule rule;         // kept
        const char* dropId;  // with --long-ids=drop
    } cases[] = {
        {"JFK", "", "", "JFK", Given, "JFK"},       // three characters as given
        {"1B9", "", "", "1B9", Given, "1B9"},       // FAA identifiers with digits
        {"OX", "", "", "OX", Given, "OX"},          // two-letter NDBs
        {"KJFK", "", "", "JFK", Shortened, "JFK"},  // contiguous United States
        {"PANC", "", "", "ANC", Shortened, "ANC"},  // Alaska
        {"PHNL", "", "", "HNL", Shortened, "HNL"},  // Hawaii
        {"CYYZ", "", "", "YYZ", Shortened, "YYZ"},  // Canada
        {"KLGA", "LGA", "US", "LGA", Shortened, "LGA"},
        {"PAFA", "FAI", "US", "FAI", Shortened, "FAI"},  // the local code beats the prefix rule
        {"kjfk", "", "", "JFK", Shortened, "JFK"},
        // No short form: the last three characters.
        {"EGLL", "", "", "GLL", Last3, nullptr},
        {"EGLL", "LHR", "GB", "GLL", Last3,
         nullptr},                                // local codes outside the US are no FAA codes
        {"PGUM", "", "", "GUM", Last3, nullptr},  // other P regions are no US local forms
        {"6MA8", "", "", "MA8", Last3, nullptr},  // four-character US local identifiers
        {"NY22", "", "", "Y22", Last3, nullptr},
        {"K00A", "", "", "00A", Last3, nullptr},  // K + digits is no ICAO form of a local code
        {"US-0001", "NK39", "US", "001", Last3, nullptr},
        {"ZPLJ1", "", "", "LJ1", Last3, nullptr},
        // Not letters and digits: left out whatever the option.
        {"US-12", "", "", nullptr, Given, nullptr},
        {"A-B", "", "", nullptr, Given, nullptr},
        {"\xc3\x80\xc3\x8e", "", "", nullptr, Given, nullptr},  // Cyrillic read as Latin-1 in UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ident);
        Place p;
        p.ident = c.ident;
        p.localCode = c.localCode;
        p.country = c.country;
        auto id = dbimport::chooseId(p);
        if (!c.id) {
            EXPECT_FALSE(id.has_value());
        } else {
            ASSERT_TRUE(id.has_value());
            EXPECT_EQ(id->id, c.id);
            EXPECT_EQ(id->rule, c.rule);
        }
        auto dropped = dbimport::chooseId(p, LongIds::Drop);
        if (!c.dropId) {
            EXPECT_FALSE(dropped.has_value());
        } else {
            ASSERT_TRUE(dropped.has_value());
            EXPECT_EQ(dropped->id, c.dropId);
        }
    }
}

TEST(Mapping, StateRules) {
    constexpr auto A = PlaceKind::Airport, V = PlaceKind::VorDme;
    struct Case {
        PlaceKind kind;
        const char* ident;
        const char* state;       // the data's
        const char* country;     // the data's
        const char* icaoRegion;  // the data's
        const char* written;
    } cases[] = {
        // What the data gives comes first: its state, its country, its region.
        {A, "KJFK", "NY", "US", "K6", "NY"},
        {A, "NY22", "NJ", "", "", "NJ"},
        {A, "KJFK", "", "US", "K6", "US"},
        {A, "EGLL", "", "GB", "EG", "GB"},
        {A, "KJFK", "", "", "K6", "K6"},
        {A, "PANC", "", "US", "", "AK"},  // Alaska and Hawaii from their codes
        {A, "PHNL", "", "", "", "HI"},
        // Else the ICAO region of an ICAO code,
        {A, "EGLL", "", "", "", "EG"},
        {A, "LFPG", "", "", "", "LF"},
        {A, "RJFK", "", "", "", "RJ"},
        {A, "YSSY", "", "", "", "YS"},
        {A, "PGUM", "", "", "", "PG"},
        {A, "egll", "", "", "", "EG"},
        // but not of the contiguous United States and Canada, whose second
        // letter is the local identifier's, nor of X-Plane's own codes;
        {A, "KJFK", "", "", "", "--"},
        {A, "CYYZ", "", "", "", "--"},
        {A, "XBAD", "", "", "", "--"},
        {A, "QLTO", "", "", "", "--"},
        // the letters of the FAA's local identifiers, and of the same form
        // elsewhere;
        {A, "NY22", "", "", "", "NY"},
        {A, "1NJ4", "", "", "", "NJ"},
        {A, "00NY", "", "", "", "NY"},
        {A, "PA81", "", "", "", "PA"},  // Pennsylvania, not Alaska
        {A, "EG02", "", "", "", "EG"},
        // else nothing.
        {A, "1B9", "", "", "", "--"},
        {A, "K00A", "", "", "", "--"},
        {A, "SFO1", "", "", "", "--"},
        {A, "NY-1", "", "", "", "--"},
        // A navaid's identifier names no region (ZPLJ is no airport's code).
        {V, "ZPLJ", "", "", "", "--"},
        {V, "JFK", "", "", "K6", "K6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ident) + " " + c.state + c.country + c.icaoRegion);
        Place p;
        p.kind = c.kind;
        p.ident = c.ident;
        p.state = c.state;
        p.country = c.country;
        p.icaoRegion = c.icaoRegion;
        EXPECT_EQ(dbimport::chooseState(p), c.written);
    }
}

TEST(Mapping, DegreesAndMinutesRoundToTheNearestMinute) {
    struct Case {
        double angle;
        long degrees, minutes;
    } cases[] = {
        {40.63983, 40, 38},          // 38.39'
        {-73.77932, 73, 47},         // the sign is not stored
        {40.99999, 41, 0},           // 59.9994' carries into the degrees
        {10.0 + 30.5 / 60, 10, 31},  // half a minute rounds away from zero
        {-0.0083333, 0, 0},         {179.9999, 180, 0},
    };
    for (const auto& c : cases) {
        long d, m;
        dbimport::degreesMinutes(c.angle, d, m);
        EXPECT_EQ(d, c.degrees) << c.angle;
        EXPECT_EQ(m, c.minutes) << c.angle;
    }
}

TEST(Mapping, FrequencyTexts) {
    EXPECT_EQ(dbimport::frequencyText(119100), "119.10");
    EXPECT_EQ(dbimport::frequencyText(118325), "118.32");  // as a two-decimal radio shows it
    EXPECT_EQ(dbimport::frequencyText(108000), "108.00");
    EXPECT_EQ(dbimport::frequencyText(34500), "34.50");
    EXPECT_EQ(dbimport::frequencyText(362), "362");
    EXPECT_EQ(dbimport::frequencyText(1710), "1710");
}

TEST(Mapping, NamesBecomePlainUpperCase) {
    EXPECT_EQ(dbimport::plainUpper("Zürich Hôpital"), "ZURICH HOPITAL");          // UTF-8
    EXPECT_EQ(dbimport::plainUpper("Z\xfcrich  H\xf4pital "), "ZURICH HOPITAL");  // Latin-1
    EXPECT_EQ(dbimport::plainUpper("Stra\xc3\x9f"
                                   "e \xe2\x80\x93 Nord"),
              "STRASSE NORD");
    EXPECT_EQ(dbimport::plainUpper("Tab\there"), "TAB HERE");
}

TEST(Mapping, RecordFields) {
    Place p;
    p.kind = PlaceKind::Airport;
    p.ident = "KXYZ";
    p.name = "A Very Long Airport Name Indeed";
    p.lat = 41.5;
    p.lon = -72.25;
    p.elevationFt = 123456;  // more than five digits: left empty
    for (int i = 1; i <= 8; ++i)
        p.runways.push_back({std::to_string(i), i * 1000L, i == 8 ? "CONC" : ""});
    p.frequencies = {{dbimport::Service::Tower, 118300}, {dbimport::Service::Tower, 119900},
                     {dbimport::Service::Atis, 127000},  {dbimport::Service::Atis, 127000},
                     {dbimport::Service::Atis, 128500},  {dbimport::Service::Atis, 129000},
                     {dbimport::Service::Unicom, 122800}};
    p.localizers = {{"33", 110300, "IXYZ", 327.4, false}, {"15", 109900, "IABC", 150, true}};
    auto r = dbimport::makeRecord(p, "XYZ", "CT", "NOTE");
    EXPECT_EQ(r.id.view(), "XYZ");
    EXPECT_EQ(r.name.view(), "A VERY LONG AIRPORT ");
    EXPECT_EQ(r.navaidType.view(), "A");
    EXPECT_EQ(r.description.view(), "KXYZ");
    EXPECT_EQ(r.latDegrees.view(), "41");
    EXPECT_EQ(r.latMinutes.view(), "30");
    EXPECT_EQ(r.lonDegrees.view(), "72");
    EXPECT_EQ(r.lonMinutes.view(), "15");
    EXPECT_TRUE(r.elevation.empty());
    // More than six runways: the six longest, longest first.
    EXPECT_EQ(r.runways[0].view(), "8 8000 CONC");
    EXPECT_EQ(r.runways[5].view(), "3 3000");
    // One tower slot takes the first; two ATIS slots the first two values.
    EXPECT_EQ(r.frequencies[datafiles::kTower].view(), "118.30");
    EXPECT_EQ(r.frequencies[datafiles::kAtis1].view(), "127.00");
    EXPECT_EQ(r.frequencies[datafiles::kAtis2].view(), "128.50");
    EXPECT_EQ(r.frequencies[datafiles::kUnicom].view(), "122.80");
    EXPECT_TRUE(r.frequencies[datafiles::kVor].empty());
    EXPECT_EQ(r.ilsLines[0].view(), "15 109.90 IABC 150");
    EXPECT_EQ(r.ilsLines[1].view(), "33 110.30 IXYZ 327T");
    EXPECT_EQ(r.scenery.view(), "NOTE");

    Place ndb;
    ndb.kind = PlaceKind::Ndb;
    ndb.ident = "PB";
    ndb.name = "Abidjan Felix Houphouet Boigny";
    ndb.navKHz = 294;
    auto n = dbimport::makeRecord(ndb, "PB", "--", "");
    EXPECT_EQ(n.name.view(), "ABIDJAN FELIX HO NDB");  // the kind survives the cut
    EXPECT_EQ(n.navaidType.view(), "N");
    EXPECT_EQ(n.frequencies[datafiles::kNdb].view(), "294");
    EXPECT_TRUE(n.scenery.empty());
    EXPECT_EQ(n.description.view(), "NDB");

    // A cut identifier: the whole one in the description, also of a navaid
    // (whose name and type give its kind).
    Place heathrow;
    heathrow.ident = "EGLL";
    heathrow.name = "London Heathrow";
    EXPECT_EQ(dbimport::makeRecord(heathrow, "GLL", "--", "").description.view(), "EGLL");
    Place zplj;
    zplj.kind = PlaceKind::VorDme;
    zplj.ident = "ZPLJ";
    zplj.name = "ZPLJ";
    auto v = dbimport::makeRecord(zplj, "PLJ", "--", "");
    EXPECT_EQ(v.description.view(), "ZPLJ");
    EXPECT_EQ(v.name.view(), "ZPLJ VOR-DME");
}
