// Imports of the small fixtures, one test a format and version.

#include <gtest/gtest.h>

#include <fstream>

#include "../dos/TempDir.h"
#include "ImportSupport.h"

using datafiles::kApproach1;
using datafiles::kApproach2;
using datafiles::kAtis1;
using datafiles::kGround;
using datafiles::kTower;
using datafiles::kUnicom;

TEST(AptDat, Version1000) {
    auto db = importFiles({fixture("apt1000.dat")});
    ASSERT_TRUE(db.ok);
    const auto* jfk = db.find("JFK", 'A');
    ASSERT_TRUE(jfk);
    EXPECT_EQ(jfk->name.view(), "JOHN F KENNEDY INTL");
    EXPECT_EQ(jfk->state.view(), "--");  // this version carries no state
    EXPECT_EQ(jfk->latDegrees.view(), "40");
    EXPECT_EQ(jfk->latMinutes.view(), "38");
    EXPECT_EQ(jfk->lonDegrees.view(), "73");
    EXPECT_EQ(jfk->lonMinutes.view(), "47");
    EXPECT_EQ(jfk->elevation.view(), "13");
    // The length is the distance between the two ends.
    EXPECT_EQ(jfk->runways[0].view(), "13R/31L 14549 ASPH");
    EXPECT_EQ(jfk->runways[4].view(), "H1 59 ASPH");
    // Rows 50-56 are tens of kHz; two values of one kind where there are slots.
    EXPECT_EQ(jfk->frequencies[kAtis1].view(), "128.72");
    EXPECT_EQ(jfk->frequencies[kTower].view(), "119.10");
    EXPECT_EQ(jfk->frequencies[kGround].view(), "121.65");
    EXPECT_EQ(jfk->frequencies[kApproach1].view(), "123.70");
    EXPECT_EQ(jfk->frequencies[kApproach2].view(), "126.80");
    EXPECT_EQ(jfk->scenery.view(), "X-PLANE APT1000 CYCLE 2013.10");

    const auto* sev = db.find("SEV", 'A');
    ASSERT_TRUE(sev);
    EXPECT_EQ(
        lines(*sev, sev->runways),
        (std::vector<std::string>{"07/25 25537 SNOW", "06/24 21889 LAKE", "05/23 18241 GRVL",
                                  "04/22 14593 DIRT", "03/21 10944 TURF", "02/20 7296 CONC"}));

    ASSERT_TRUE(db.find("B22", 'S'));
    ASSERT_TRUE(db.find("NY3", 'H'));
    EXPECT_EQ(db.find("NY3", 'H')->name.view(), "PORT AUTHORITY DOWNT");
    ASSERT_TRUE(db.find("1B9", 'A'));
    // Closed.
    EXPECT_FALSE(db.find("HXX", 'A'));
    EXPECT_EQ(db.summary.closed, 1u);
    // No short form: the last three characters, the whole identifier in the
    // description.
    const auto* egll = db.find("GLL", 'A');
    ASSERT_TRUE(egll);
    EXPECT_EQ(egll->name.view(), "LONDON HEATHROW");
    EXPECT_EQ(egll->description.view(), "EGLL");
    EXPECT_EQ(egll->latDegrees.view(), "51");
    EXPECT_EQ(egll->latMinutes.view(), "28");
    ASSERT_TRUE(db.find("MA8", 'S'));
    EXPECT_EQ(db.find("MA8", 'S')->description.view(), "6MA8");
    EXPECT_EQ(db.summary.lastThree, 2u);
    // The broken runway row is named by file and line, and skipped.
    EXPECT_TRUE(db.said("apt1000.dat:41: land runway row without both ends"));
    EXPECT_EQ(db.summary.badLines, 1u);
}

TEST(AptDat, Version1100MetadataAndKhzRows) {
    auto db = importFiles({fixture("apt1100.dat")});
    ASSERT_TRUE(db.ok);
    const auto* lga = db.find("LGA", 'A');
    ASSERT_TRUE(lga);
    EXPECT_EQ(lga->state.view(), "NY");       // "New York" in the metadata
    EXPECT_EQ(lga->latMinutes.view(), "47");  // the datum, not the runways' middle
    EXPECT_EQ(lga->lonMinutes.view(), "52");
    // Rows 1050-1056 are kHz and replace the legacy rows of the airport.
    EXPECT_EQ(lga->frequencies[kTower].view(), "118.70");
    EXPECT_EQ(lga->frequencies[kAtis1].view(), "127.05");
    EXPECT_EQ(lga->frequencies[kGround].view(), "121.85");
    EXPECT_EQ(lga->runways[1].view(), "13/31 6988 CONC");

    const auto* anc = db.find("ANC", 'A');
    ASSERT_TRUE(anc);
    EXPECT_EQ(anc->state.view(), "AK");
    EXPECT_EQ(anc->lonDegrees.view(), "150");
    EXPECT_EQ(anc->lonMinutes.view(), "0");

    const auto* x07 = db.find("X07", 'A');
    ASSERT_TRUE(x07);
    EXPECT_EQ(x07->state.view(), "FL");
    EXPECT_EQ(x07->frequencies[kUnicom].view(), "122.90");
}

TEST(AptDat, Version1200SurfacesAndNames) {
    auto db = importFiles({fixture("apt1200.dat")});
    ASSERT_TRUE(db.ok);
    const auto* yyz = db.find("YYZ", 'A');
    ASSERT_TRUE(yyz);
    EXPECT_EQ(yyz->state.view(), "ON");
    EXPECT_EQ(yyz->runways[0].view(), "05/23 13713 ASPH");    // surface 21: light asphalt
    EXPECT_EQ(yyz->runways[1].view(), "06L/24R 12833 CONC");  // surface 55
    EXPECT_EQ(yyz->frequencies[kAtis1].view(), "120.82");
    EXPECT_EQ(yyz->scenery.view(), "X-PLANE APT1200 CYCLE 2208");
    const auto* zzh = db.find("ZZH", 'H');
    ASSERT_TRUE(zzh);
    EXPECT_EQ(zzh->name.view(), "ZURICH HOPITAL");
}

TEST(NavDat, Version810) {
    auto db = importFiles({fixture("apt1000.dat"), fixture("nav810.dat")});
    ASSERT_TRUE(db.ok);
    const auto* vor = db.find("JFK", 'D');
    ASSERT_TRUE(vor);
    EXPECT_EQ(vor->name.view(), "KENNEDY VOR-DME");
    EXPECT_EQ(vor->frequencies[datafiles::kVor].view(), "115.90");
    EXPECT_EQ(vor->magVariation.view(), "-12");
    EXPECT_EQ(vor->latMinutes.view(), "38");
    EXPECT_EQ(vor->scenery.view(), "X-PLANE NAV810 CYCLE 2013.10");
    ASSERT_TRUE(db.find("CCC", 'T'));
    const auto* ndb = db.find("OX", 'N');
    ASSERT_TRUE(ndb);
    EXPECT_EQ(ndb->frequencies[datafiles::kNdb].view(), "362");
    EXPECT_FALSE(db.find("XYZ", 'V'));
    // An airport and a VOR of one name are told apart by the kind in the name.
    ASSERT_TRUE(db.find("LGA", 'D'));
    EXPECT_EQ(db.find("LGA", 'D')->name.view(), "LA GUARDIA VOR-DME");
    // Localizers become the airport's ILS lines, by runway; 810 gives true courses.
    const auto* jfk = db.find("JFK", 'A');
    ASSERT_TRUE(jfk);
    EXPECT_EQ(lines(*jfk, jfk->ilsLines),
              (std::vector<std::string>{"04L 110.90 IHIQ 031T", "04R 109.50 IJFK 031T",
                                        "13L 111.50 ITLK 121T"}));
    EXPECT_TRUE(db.said("nav810.dat:17:"));
}

TEST(NavDat, Versions1100To1200) {
    for (const char* file : {"nav1100.dat", "nav1150.dat", "nav1200.dat"}) {
        SCOPED_TRACE(file);
        auto db = importFiles({fixture("apt1000.dat"), fixture(file)});
        ASSERT_TRUE(db.ok);
        const auto* vor = db.find("JFK", 'D');
        ASSERT_TRUE(vor);
        EXPECT_EQ(vor->name.view(), "KENNEDY VOR-DME");  // "VOR/DME" in these versions
        EXPECT_EQ(vor->state.view(), "K6");              // the ICAO region
        EXPECT_EQ(vor->magVariation.view(), "-13");
        const auto* ndb = db.find("OX", 'N');
        ASSERT_TRUE(ndb);
        EXPECT_EQ(ndb->name.view(), "CLERA NDB");
        const auto* jfk = db.find("JFK", 'A');
        ASSERT_TRUE(jfk);
        // From 1150 on the magnetic course comes with the true one.
        EXPECT_EQ(jfk->ilsLines[0].view(), std::string(file) == "nav1100.dat"
                                               ? "04R 109.50 IJFK 031T"
                                               : "04R 109.50 IJFK 044");
    }
}

TEST(OurAirports, TablesJoinedWhateverTheirOrder) {
    auto db = importFiles({fixture("runways.csv"), fixture("navaids.csv"),
                           fixture("airport-frequencies.csv"), fixture("airports.csv")});
    ASSERT_TRUE(db.ok);
    const auto* jfk = db.find("JFK", 'A');
    ASSERT_TRUE(jfk);
    EXPECT_EQ(jfk->name.view(), "JOHN F KENNEDY INTER");
    EXPECT_EQ(jfk->state.view(), "NY");
    EXPECT_EQ(jfk->elevation.view(), "13");
    EXPECT_TRUE(jfk->scenery.empty());  // not simulator data
    // Lengths as the table gives them; a closed runway is left out.
    EXPECT_EQ(lines(*jfk, jfk->runways),
              (std::vector<std::string>{"13R/31L 14511 ASPH", "04L/22R 12079 ASPH",
                                        "04R/22L 8400 ASPH"}));
    // MHz; the second tower value has no slot, a third approach neither.
    EXPECT_EQ(jfk->frequencies[kTower].view(), "119.10");
    EXPECT_EQ(jfk->frequencies[kAtis1].view(), "128.72");
    EXPECT_EQ(jfk->frequencies[datafiles::kAtis2].view(), "115.40");
    EXPECT_EQ(jfk->frequencies[kApproach2].view(), "126.80");
    EXPECT_EQ(jfk->frequencies[datafiles::kDeparture1].view(), "135.90");

    // Quoted names with commas, doubled quotes and a line break in a field.
    const auto* x01 = db.find("X01", 'A');
    ASSERT_TRUE(x01);
    EXPECT_EQ(x01->name.view(), "SMITH'S \"BEST\" FIELD");
    EXPECT_EQ(x01->state.view(), "MA");
    EXPECT_TRUE(x01->elevation.empty());

    const auto* heli = db.find("00A", 'H');
    ASSERT_TRUE(heli);
    EXPECT_EQ(heli->state.view(), "PA");
    EXPECT_EQ(heli->runways[0].view(), "H1 100 TURF");

    // Navaids: kHz; the state of the associated airport, else the country.
    const auto* vor = db.find("JFK", 'D');
    ASSERT_TRUE(vor);
    EXPECT_EQ(vor->frequencies[datafiles::kVor].view(), "115.90");
    EXPECT_EQ(vor->state.view(), "NY");
    EXPECT_EQ(vor->magVariation.view(), "-13");
    const auto* ndb = db.find("OX", 'N');
    ASSERT_TRUE(ndb);
    EXPECT_EQ(ndb->state.view(), "US");
    EXPECT_EQ(ndb->name.view(), "CLERA, \"THE\" BEA NDB");
    EXPECT_EQ(db.count(), 6u);  // the closed field and the DME are not kept
    const auto* egll = db.find("GLL", 'A');
    ASSERT_TRUE(egll);
    EXPECT_EQ(egll->description.view(), "EGLL");
    EXPECT_EQ(egll->state.view(), "GB");
    EXPECT_TRUE(db.said("airports.csv:8: record of 2 fields"));
}

TEST(Import, NavaidsTakeTheStateOfANearbyAirport) {
    // Airports and VORs around Bellingham and Vancouver, London, and between
    // Pennsylvania and New Jersey; positions in signed degrees.
    TempDir dir;
    auto airport = [](const char* ident, double lat, double lon, const char* state = nullptr) {
        std::string row = std::string("1 10 0 0 ") + ident + " Field " + ident + "\n";
        row += "100 30 1 0 0.25 0 0 0 09 " + std::to_string(lat) + " " + std::to_string(lon) +
               " 0 0 1 0 0 0 27 " + std::to_string(lat) + " " + std::to_string(lon + 0.01) +
               " 0 0 1 0 0 0\n";
        if (state) row += std::string("1302 state ") + state + "\n";
        return row;
    };
    std::ofstream("apt.dat") << "I\n1000 Version - metadata AptXP1000.\n\n"
                             << airport("KBLI", 48.7927, -122.5375)
                             << airport("CYVR", 49.1939, -123.1844)
                             << airport("WA10", 48.99, -122.80)  // Washington by its letters
                             << airport("EGLL", 51.4775, -0.4614) << airport("PA01", 40.02, -75.0)
                             << airport("KAAA", 40.15, -75.0, "NJ") << "99\n";
    std::ofstream("nav.dat") << "I\n810 Version - metadata NavXP810.\n\n"
                             << "3 48.80 -122.54 0 11390 130 19.0 BLI BELLINGHAM VORTAC\n"
                             << "3 49.0778 -123.1494 0 11500 130 19.0 YVR VANCOUVER VOR-DME\n"
                             << "3 51.4872 -0.4672 0 11330 130 -2.0 LON LONDON VOR-DME\n"
                             << "3 40.0 -75.0 0 11000 130 -12.0 ZZZ BORDER VOR\n"
                             << "3 10.0 10.0 0 11000 130 0.0 FAR FARAWAY VOR\n"
                             << "99\n";
    auto db = importFiles({"apt.dat", "nav.dat"});
    ASSERT_TRUE(db.ok);
    struct Case {
        const char* id;
        char type;
        const char* state;
    } cases[] = {
        {"BLI", 'A', "--"},  // a US code names no state
        {"YVR", 'A', "--"},
        {"A10", 'A', "WA"},
        {"GLL", 'A', "EG"},
        {"AAA", 'A', "NJ"},
        // KBLI is nearest and has none: a US state within 30 NM,
        {"BLI", 'T', "WA"},
        // but not across the border, nearer to CYVR.
        {"YVR", 'D', "--"},
        {"LON", 'D', "EG"},
        // A state the data gives wins over a nearer identifier's region.
        {"ZZZ", 'V', "NJ"},
        {"FAR", 'V', "--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.type);
        const auto* r = db.find(c.id, c.type);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->state.view(), c.state);
    }
}

TEST(Import, RegionBoxAndKinds) {
    std::vector<std::string> files = {fixture("apt1000.dat"), fixture("apt1100.dat"),
                                      fixture("nav810.dat")};
    dbimport::ImportOptions box;
    box.box = dbimport::Box{40.5, -74.5, 41.0, -73.0};  // New York City
    auto nyc = importFiles(files, box);
    ASSERT_TRUE(nyc.ok);
    EXPECT_TRUE(nyc.find("JFK", 'A') && nyc.find("LGA", 'A') && nyc.find("NY3", 'H'));
    EXPECT_FALSE(nyc.find("BOS", 'D'));
    EXPECT_FALSE(nyc.find("ANC", 'A'));

    dbimport::ImportOptions region;
    region.regions = {"NY", "PA"};  // a state, and the ICAO prefix of Alaska
    auto r = importFiles(files, region);
    EXPECT_TRUE(r.find("LGA", 'A') && r.find("ANC", 'A'));
    // Navaids by the state they are written with, that of La Guardia, whose
    // metadata gives New York; JFK has none in version 1000.
    EXPECT_TRUE(r.find("LGA", 'D') && r.find("JFK", 'D'));
    EXPECT_FALSE(r.find("JFK", 'A'));
    EXPECT_EQ(r.count(), 4u);
    // Airports that are not kept still give the navaids near them their state.
    dbimport::ImportOptions vors;
    vors.kinds.fill(false);
    vors.kinds[size_t(dbimport::PlaceKind::VorDme)] = true;
    auto v = importFiles(files, vors);
    ASSERT_TRUE(v.find("LGA", 'D'));
    EXPECT_EQ(v.find("LGA", 'D')->state.view(), "NY");
    EXPECT_FALSE(v.find("LGA", 'A'));

    dbimport::ImportOptions kinds;
    kinds.kinds.fill(false);
    kinds.kinds[size_t(dbimport::PlaceKind::Ndb)] = true;
    auto k = importFiles(files, kinds);
    EXPECT_TRUE(k.find("OX", 'N'));
    EXPECT_FALSE(k.find("JFK", 'A'));
    EXPECT_FALSE(k.find("JFK", 'D'));

    dbimport::Box pacific{-20, 170, 20, -170};  // across the 180th meridian
    EXPECT_TRUE(pacific.contains(0, 179.5));
    EXPECT_TRUE(pacific.contains(0, -179.5));
    EXPECT_FALSE(pacific.contains(0, 0));
}

TEST(Import, LongIdentifiersAndClashes) {
    // Of places that share id and name one is kept: the id as given before
    // one cut from a longer identifier, else the first read.
    auto keep = importFiles({fixture("long-ids.dat")});
    ASSERT_TRUE(keep.ok);
    std::vector<const datafiles::NavaidRecord*> gll;
    for (const auto& [letter, records] : keep.files.files)
        for (const auto& r : records)
            if (r.id.view() == "GLL") gll.push_back(&r);
    ASSERT_EQ(gll.size(), 2u);  // YGLL has a name of its own
    EXPECT_EQ(gll[0]->name.view(), "OTHER FIELD");
    EXPECT_EQ(gll[0]->description.view(), "YGLL");
    EXPECT_EQ(gll[1]->name.view(), "TEST FIELD");
    EXPECT_TRUE(gll[1]->description.empty());  // GLL, not XGLL read before it
    EXPECT_EQ(gll[1]->elevation.view(), "20");
    ASSERT_TRUE(keep.find("4NJ", 'S'));
    EXPECT_EQ(keep.find("4NJ", 'S')->description.view(), "54NJ");  // the first read
    auto left = [](const Imported& db, dbimport::PlaceKind k, dbimport::LeftOut why) {
        return db.summary.leftOut[size_t(k)][size_t(why)];
    };
    using dbimport::LeftOut;
    using dbimport::PlaceKind;
    EXPECT_EQ(left(keep, PlaceKind::Airport, LeftOut::Clash), 1u);   // XGLL
    EXPECT_EQ(left(keep, PlaceKind::Seaplane, LeftOut::Clash), 1u);  // 44NJ
    EXPECT_EQ(left(keep, PlaceKind::Heliport, LeftOut::BadId), 1u);  // NY-1
    EXPECT_EQ(left(keep, PlaceKind::Airport, LeftOut::LongId), 0u);
    EXPECT_EQ(keep.summary.lastThree, 2u);  // YGLL, 54NJ
    EXPECT_EQ(keep.count(), 4u);

    // The former rule: such places are left out, and so clash with nothing.
    dbimport::ImportOptions drop;
    drop.longIds = dbimport::LongIds::Drop;
    auto dropped = importFiles({fixture("long-ids.dat")}, drop);
    ASSERT_TRUE(dropped.ok);
    EXPECT_EQ(dropped.count(), 2u);  // GLL and 1B9
    EXPECT_EQ(left(dropped, PlaceKind::Airport, LeftOut::LongId), 2u);
    EXPECT_EQ(left(dropped, PlaceKind::Seaplane, LeftOut::LongId), 2u);
    EXPECT_EQ(left(dropped, PlaceKind::Heliport, LeftOut::LongId), 1u);
    EXPECT_EQ(left(dropped, PlaceKind::Airport, LeftOut::Clash), 0u);
    EXPECT_EQ(dropped.summary.lastThree, 0u);
    std::string summary = dbimport::summaryText(dropped.summary);
    EXPECT_NE(summary.find("long id"), std::string::npos);
    EXPECT_EQ(summary.find("last three"), std::string::npos);
}

TEST(Import, ClashesAndOrderOverManyPlaces) {
    // Enough places that the mapping and the records are shared out between
    // threads and the letters made in several batches: for each of 9,000
    // ids an airport cut from a longer identifier read first, the same field
    // under its id read later, and for every third id two seaplane bases
    // whose names agree in their first eight characters, the second first.
    TempDir dir;
    constexpr int kIds = 9000;
    auto id = [](int i) {
        return std::string{char('A' + i / 676), char('A' + i / 26 % 26), char('A' + i % 26)};
    };
    auto place = [](int code, int elevation, const std::string& ident, const std::string& name,
                    int i) {
        std::string lat = std::to_string(-60 + i % 120), lon = std::to_string(-170 + i / 120);
        return std::to_string(code) + " " + std::to_string(elevation) + " 0 0 " + ident + " " +
               name + "\n100 30 1 0 0.25 0 0 0 09 " + lat + " " + lon + " 0 0 1 0 0 0 27 " +
               lat + " " + lon + ".01 0 0 1 0 0 0\n";
    };
    {
        std::ofstream apt("apt.dat");
        apt << "I\n1000 Version - metadata AptXP1000.\n\n";
        for (int i = 0; i < kIds; ++i) apt << place(1, 10, "X" + id(i), "Field " + id(i), i);
        for (int i = kIds - 1; i >= 0; --i) {
            apt << place(1, 20, id(i), "Field " + id(i), i);
            if (i % 3 == 0) {
                apt << place(16, 0, id(i), "Field " + id(i) + " South", i);
                apt << place(16, 0, id(i), "Field " + id(i) + " North", i);
            }
        }
        apt << "99\n";
    }
    auto db = importFiles({"apt.dat"});
    ASSERT_TRUE(db.ok);
    using dbimport::LeftOut;
    using dbimport::PlaceKind;
    EXPECT_EQ(db.summary.leftOut[size_t(PlaceKind::Airport)][size_t(LeftOut::Clash)],
              size_t(kIds));
    EXPECT_EQ(db.summary.leftOut[size_t(PlaceKind::Seaplane)][size_t(LeftOut::Clash)], 0u);
    EXPECT_EQ(db.summary.lastThree, 0u);
    ASSERT_EQ(db.count(), size_t(kIds + 2 * (kIds / 3)));
    EXPECT_EQ(db.summary.records, db.count());

    // Each id in turn: the airport as given, then its seaplane bases by name.
    int i = 0;
    for (const auto& [letter, records] : db.files.files) {
        for (size_t r = 0; r < records.size(); ++i) {
            SCOPED_TRACE(id(i));
            ASSERT_EQ(records[r].id.view(), id(i));
            EXPECT_EQ(records[r].navaidType.view(), "A");
            EXPECT_EQ(records[r].elevation.view(), "20");
            EXPECT_TRUE(records[r].description.empty());
            ++r;
            if (i % 3 != 0) continue;
            ASSERT_LE(r + 2, records.size());
            EXPECT_EQ(records[r].name.view(), "FIELD " + id(i) + " NORTH");
            EXPECT_EQ(records[r + 1].name.view(), "FIELD " + id(i) + " SOUTH");
            r += 2;
        }
    }
    EXPECT_EQ(i, kIds);

    // And the same bytes again, whatever the threads did.
    auto again = importFiles({"apt.dat"});
    ASSERT_EQ(again.files.files.size(), db.files.files.size());
    for (size_t f = 0; f < db.files.files.size(); ++f) {
        const auto& a = db.files.files[f].second;
        const auto& b = again.files.files[f].second;
        ASSERT_EQ(a.size(), b.size());
        EXPECT_TRUE(a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    }
}

TEST(Import, RecordsInAStableOrder) {
    auto a = importFiles({fixture("apt1000.dat"), fixture("nav810.dat")});
    auto b = importFiles({fixture("apt1000.dat"), fixture("nav810.dat")});
    ASSERT_EQ(a.files.files.size(), b.files.files.size());
    for (size_t i = 0; i < a.files.files.size(); ++i) {
        const auto& fa = a.files.files[i].second;
        const auto& fb = b.files.files[i].second;
        ASSERT_EQ(fa.size(), fb.size());
        if (!fa.empty()) {
            EXPECT_EQ(0, std::memcmp(fa.data(), fb.data(), fa.size() * sizeof(fa[0])));
        }
    }
    // Within a file: by identifier, the airport before the navaid.
    for (const auto& [letter, records] : a.files.files) {
        for (size_t i = 1; i < records.size(); ++i)
            EXPECT_LE(records[i - 1].id.view(), records[i].id.view());
        for (const auto& r : records) EXPECT_EQ(r.id.view()[0], letter);
    }
    const std::vector<datafiles::NavaidRecord>* jp = nullptr;
    for (const auto& f : a.files.files)
        if (f.first == 'J') jp = &f.second;
    ASSERT_TRUE(jp);
    const auto& j = *jp;
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[0].navaidType.view(), "A");
    EXPECT_EQ(j[1].navaidType.view(), "D");
}

TEST(Import, WrongFormatsAndTooManyBadLines) {
    auto fix = importFiles({fixture("../CsvTest.cpp")});
    EXPECT_FALSE(fix.ok);
    EXPECT_TRUE(fix.said("not a recognised format"));

    auto missing = importFiles({fixture("nothing-here.dat")});
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.said("no such file"));
}
