// The lookups on small databases, on the headless screen: what each search
// offers, the filters, the result boxes with their times, the retry flag and
// the step, and what reaches the selection list's client.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "TempDir.h"
#include "datafiles/Settings.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "planning/LegCheck.h"
#include "planning/Lookup.h"
#include "shell/MainScreen.h"
#include "shell/SelectionList.h"
#include "shell/ShellState.h"

namespace {

namespace fs = std::filesystem;
using datafiles::NavaidRecord;

// A text of the dump: where it stands and what it says.
struct ShownText {
    int x, y;
    std::string text;
};

// The texts on the top frame of a dump.
std::vector<ShownText> topFrameTexts(const std::string& dump) {
    std::vector<ShownText> texts;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("frame ", 0) == 0) texts.clear();
        if (line.rfind("  text ", 0) != 0) continue;
        ShownText t{};
        std::istringstream w(line.substr(7));
        w >> t.x >> t.y;
        const size_t open = line.find('"');
        t.text = line.substr(open + 1, line.rfind('"') - open - 1);
        texts.push_back(t);
    }
    return texts;
}

std::vector<std::string> textsOf(const std::vector<ShownText>& shown) {
    std::vector<std::string> out;
    for (const ShownText& t : shown) out.push_back(t.text);
    return out;
}

// A result box as it was seen: its lines (the title left out) and its time.
struct SeenBox {
    std::vector<std::string> lines;
    uint32_t ms;
};
std::vector<SeenBox> boxes;

void seen(uint32_t ms) {
    std::vector<std::string> lines = textsOf(topFrameTexts(kit::testing::Dump()));
    std::erase(lines, "MESSAGE");
    boxes.push_back({lines, ms});
}

std::vector<shell::ChosenRecord> chosen;
void recordChosen(const shell::ChosenRecord& c) {
    chosen.push_back(c);
}

NavaidRecord place(std::string_view id, std::string_view name, std::string_view state,
                   std::string_view type, std::string_view scenery = "SCENERY") {
    NavaidRecord r = makeNavaid(id, name, state);
    r.navaidType = type;
    r.scenery = scenery;
    r.latDegrees = "42";
    r.lonDegrees = "71";
    return r;
}

class Lookups : public ::testing::Test {
  protected:
    void SetUp() override {
        datafiles::liveSettings() = datafiles::LiveSettings{};
        kit::testing::StartHeadless(640, 480);
        shell::drawMainButtons();
        planning::connectLookups();
        kit::testing::OnDelay(seen);
        boxes.clear();
        chosen.clear();
        shell::shellState().menuDepth = 0;
    }
    void TearDown() override {
        kit::testing::OnDelay(nullptr);
        datafiles::liveSettings() = datafiles::LiveSettings{};
    }

    // The selection list opened for that task, at that step.
    void open(int activity, int subMode, int step) {
        shell::ShellState& s = shell::shellState();
        s.activity = static_cast<shell::Activity>(activity);
        s.subMode = static_cast<shell::PlanMode>(subMode);
        shell::SelectionClient client;
        client.recordChosen = recordChosen;
        shell::openSelectionList(client);
        s.step = static_cast<shell::PlanStep>(step);
    }
    void departureOfAutomaticRoute() { open(1, 1, 1); }
    void manualRoute() { open(1, 2, 1); }
    void navaidMenu() { open(2, 2, 1); }

    // The entries the open list window shows (its first rows).
    std::vector<std::string> listed() {
        std::vector<std::string> texts = textsOf(topFrameTexts(kit::testing::Dump()));
        std::erase_if(texts,
                      [](const std::string& t) { return t == "CANCEL" || t == "Which one?"; });
        return texts;
    }
    // Picks the shown entry with that text, as a click on its row.
    void pick(const std::string& text) {
        for (const ShownText& t : topFrameTexts(kit::testing::Dump())) {
            if (t.text != text) continue;
            kit::testing::QueueClick(t.x + 5, t.y + 3);
            kit::testing::RunQueued();
            return;
        }
        ADD_FAILURE() << "not listed: " << text;
    }
    int16_t step() const { return static_cast<int16_t>(shell::shellState().step); }
    bool retry() const { return planning::lookupState().retry; }

    TempDir dir;
};

const NavaidRecord kLogan = place("BOS", "BOSTON LOGAN INTL", "MA", "A");
const NavaidRecord kBostonVor = place("BOS", "BOSTON", "MA", "D");

TEST_F(Lookups, TwoRecordsOfOneIdentifierAreBothOfferedAndEitherCanBeTaken) {
    writeLetterFile("B.IDX", {kLogan, place("BOX", "BOX", "MA", "A"), kBostonVor});
    // In the departure step of an automatic route too, though one of them
    // is no airport.
    departureOfAutomaticRoute();
    EXPECT_EQ(planning::findById("bos"), 2);
    EXPECT_NE(kit::testing::Dump().find("\"Which one?\""), std::string::npos);
    EXPECT_EQ(listed(),
              (std::vector<std::string>{"BOS  BOSTON LOGAN INTL, MA", "BOS  BOSTON, MA"}));
    EXPECT_TRUE(boxes.empty()) << "a list, not a result box";
    pick("BOS  BOSTON, MA");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].record.name.str(), "BOSTON");
    EXPECT_EQ(chosen[0].place, (shell::RecordPlace{'B', 2}));
    EXPECT_EQ(chosen[0].pointText, "BOS   BOSTON, MA") << "three blanks from a list";
    EXPECT_EQ(step(), 2);
    EXPECT_FALSE(shell::placeListOpen());
    EXPECT_TRUE(boxes.empty()) << "no FOUND box after a pick";
}

TEST_F(Lookups, ResultBoxesSayWhatTheSearchFoundForTheirTimes) {
    writeLetterFile("B.IDX", {kBostonVor, kLogan});
    writeLetterFile("V.IDX", {place("VOR", "ONLY A VOR", "NY", "V")});
    struct Case {
        const char* what;
        int activity, subMode;
        const char* id;
        std::vector<std::string> lines;
        uint32_t ms;
        bool taken;
    } cases[] = {
        {"only a VOR for the departure", 1, 1, "VOR", {"Not an Airport."}, 2000, false},
        {"a VOR in a manual route", 1, 2, "vor", {"VOR  ONLY A VOR, NY", "FOUND"}, 2000, true},
        {"nothing in route planning",
         1,
         2,
         "XYZ",
         {"Waypoint not found!", "Please try again..."},
         2000,
         false},
        {"nothing for the navaid menu",
         2,
         2,
         "XYZ",
         {"Navaid not found!", "Please try again..."},
         2000,
         false},
        {"an empty identifier",
         2,
         3,
         "",
         {"Navaid not found!", "Please try again..."},
         2000,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell::removeSelectionList();
        shell::shellState().menuDepth = 0;
        boxes.clear();
        chosen.clear();
        open(c.activity, c.subMode, 1);
        const int n = planning::findById(c.id);
        planning::reportAndContinue(n);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].lines, c.lines);
        EXPECT_EQ(boxes[0].ms, c.ms);
        EXPECT_EQ(retry(), !c.taken);
        EXPECT_EQ(step(), c.taken ? 2 : 1);
        EXPECT_EQ(chosen.size(), c.taken ? 1u : 0u);
        if (c.taken) {
            EXPECT_EQ(chosen[0].pointText, "VOR  ONLY A VOR, NY") << "two blanks from a prompt";
        }
    }
    // The empty identifier opened no file; the searches made X.IDX.
    std::vector<std::string> files;
    for (const auto& f : fs::directory_iterator(".")) files.push_back(f.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"B.IDX", "V.IDX", "X.IDX"}));
    // A search in a missing letter file leaves it there, empty.
    EXPECT_EQ(planning::findById("QQQ"), 0);
    EXPECT_EQ(fs::file_size("Q.IDX"), 0u);
}

TEST_F(Lookups, ANameOfAVorAndAnAirportGivesTheAirportWhenTheVorComesFirstAndBothOtherwise) {
    const NavaidRecord vor = place("ALB", "ALBANY", "NY", "T");
    departureOfAutomaticRoute();

    // The VOR first in scan order (A before X): only the airport is taken.
    writeLetterFile("A.IDX", {vor});
    writeLetterFile("X.IDX", {place("XAL", "ALBANY", "GA", "a")});
    EXPECT_EQ(planning::findByName("Albany"), 1);
    planning::reportAndContinue(1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].lines, (std::vector<std::string>{"XAL  ALBANY, GA", "FOUND"}));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].place, (shell::RecordPlace{'X', 0}));

    // The airport first: from then on every match is taken.
    writeLetterFile("A.IDX", {place("AAL", "ALBANY", "NY", "*"), vor});
    writeLetterFile("X.IDX", {});
    EXPECT_EQ(planning::findByName("ALBANY"), 2);
    EXPECT_EQ(listed(), (std::vector<std::string>{"AAL  ALBANY, NY", "ALB  ALBANY, NY"}));
    shell::removePlaceList();

    // Only VORs of that name: not an airport.
    writeLetterFile("A.IDX", {vor});
    EXPECT_EQ(planning::findByName("ALBANY"), 0);
    boxes.clear();
    planning::reportAndContinue(0);
    EXPECT_EQ(boxes.at(0).lines, (std::vector<std::string>{"Not an Airport."}));
}

TEST_F(Lookups, ANameFindsItsOwnPlacesFirstThenThoseHoldingItsWordsWhichOnlyAPickTakes) {
    writeLetterFile("B.IDX", {place("BOS", "BOSTON", "MA", "A"), place("BXX", "BOSTON", "GA", "A"),
                              place("BED", "BOSTON LOGAN INTL", "MA", "A"),
                              place("BTA", "BOSTONIA", "CA", "A")});
    writeLetterFile("Q.IDX", {place("Q", "BOSTON", "Q", "A")});
    writeLetterFile("S.IDX", {place("SBO", "SOUTH BOSTON/HALIFAX", "VA", "A")});
    // The digit files come after Z.
    writeLetterFile("1.IDX", {place("1B1", "BOSTON LOGAN HELI", "MA", "H")});
    navaidMenu();
    struct Case {
        const char* typed;
        std::vector<std::string> found;
        bool listShown;  // else the single one was taken
    } cases[] = {
        {"BOSTON",
         {"BOS  BOSTON, MA", "BXX  BOSTON, GA", "Q  BOSTON, Q", "BED  BOSTON LOGAN INTL, MA",
          "SBO  SOUTH BOSTON/HALIFAX, VA", "1B1  BOSTON LOGAN HELI, MA"},
         true},
        {"boston, ma",
         {"BOS  BOSTON, MA", "BED  BOSTON LOGAN INTL, MA", "1B1  BOSTON LOGAN HELI, MA"},
         true},
        {"BOSTON,GA", {"BXX  BOSTON, GA"}, false},
        {"BOSTON, Q", {"Q  BOSTON, Q"}, false},
        {"BOSTONIA", {"BTA  BOSTONIA, CA"}, false},
        // Words in any order, each whole: a partial match alone is offered,
        // not taken.
        {"intl logan", {"BED  BOSTON LOGAN INTL, MA"}, true},
        {"HALIFAX SOUTH", {"SBO  SOUTH BOSTON/HALIFAX, VA"}, true},
        {"LOGAN HELI", {"1B1  BOSTON LOGAN HELI, MA"}, true},
        // A blank before the comma is part of the name: no place is called
        // "BOSTON ", and those holding its word are offered.
        {"BOSTON , MA",
         {"BOS  BOSTON, MA", "BED  BOSTON LOGAN INTL, MA", "1B1  BOSTON LOGAN HELI, MA"},
         true},
        {"BOST", {}, false},
        {"LOGAN BOST", {}, false},
        {"", {}, false},
        {" - ", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int n = planning::findByName(c.typed);
        std::vector<std::string> found;
        for (const planning::Candidate& k : planning::lookupState().candidates)
            found.push_back(k.listText);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(n, static_cast<int>(c.found.size()));
        EXPECT_EQ(shell::placeListOpen(), c.listShown);
        if (c.listShown) {
            EXPECT_EQ(listed().front(), c.found.front()) << "in scan order, exact first";
        }
        shell::removePlaceList();
    }
}

TEST_F(Lookups, ALongIdentifierFindsThePlacesWholeByItOrByItsCutForm) {
    auto described = [](NavaidRecord r, std::string_view description) {
        r.description = description;
        return r;
    };
    writeLetterFile("G.IDX", {described(place("GLL", "LONDON HEATHROW", "EG", "A"), "EGLL")});
    // An FAA identifier that differs from its ICAO code lies in its own file.
    writeLetterFile("F.IDX", {described(place("FAI", "FAIRBANKS INTL", "AK", "A"), "PAFA")});
    writeLetterFile("B.IDX", {place("BOS", "BOSTON LOGAN", "MA", "A"),
                              described(place("BOS", "BOSTON", "MA", "D"), "VOR-DME"),
                              described(place("BOS", "XBOS FIELD", "XX", "A"), "XBOS")});
    writeLetterFile("0.IDX", {described(place("042", "CUSTOM STRIP", "US", "A"), "US-0042")});
    navaidMenu();
    struct Case {
        const char* typed;
        std::vector<std::string> found;
    } cases[] = {
        {"EGLL", {"GLL  LONDON HEATHROW, EG (EGLL)"}},
        {"egll", {"GLL  LONDON HEATHROW, EG (EGLL)"}},
        {"PAFA", {"FAI  FAIRBANKS INTL, AK (PAFA)"}},
        {"US-0042", {"042  CUSTOM STRIP, US (US-0042)"}},
        {"XBOS", {"BOS  XBOS FIELD, XX (XBOS)"}},
        // No place has it whole: those kept under its last three characters
        // that name no other whole identifier (a navaid's kind is none).
        {"KBOS", {"BOS  BOSTON LOGAN, MA", "BOS  BOSTON, MA"}},
        {"EGZZ", {}},
        {"GLLX", {}},
        // Blanks around a longer text are dropped; what is left may be an id.
        {" EGLL  ", {"GLL  LONDON HEATHROW, EG (EGLL)"}},
        {"GLL    ", {"GLL  LONDON HEATHROW, EG (EGLL)"}},
        {"       ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int n = planning::findById(c.typed);
        std::vector<std::string> found;
        for (const planning::Candidate& k : planning::lookupState().candidates)
            found.push_back(k.shownText);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(n, static_cast<int>(c.found.size()));
        shell::removePlaceList();
    }
    // One found whole: FOUND with the whole identifier, and taken.
    ASSERT_EQ(planning::findById("PAFA"), 1);
    planning::reportAndContinue(1);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].place, (shell::RecordPlace{'F', 0}));
    EXPECT_EQ(boxes.back().lines,
              (std::vector<std::string>{"FAI  FAIRBANKS INTL, AK (PAFA)", "FOUND"}));
    // A pick from "Which one?" takes the record at its place.
    ASSERT_EQ(planning::findById("KBOS"), 2);
    pick("BOS  BOSTON, MA");
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[1].place, (shell::RecordPlace{'B', 1}));
}

TEST_F(Lookups, EveryMatchIsOfferedHoweverMany) {
    std::vector<NavaidRecord> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(
            place("M" + std::to_string(i % 10), "MEMORIAL", "T" + std::to_string(i % 9), "A"));
    writeLetterFile("M.IDX", many);
    navaidMenu();
    EXPECT_EQ(planning::findByName("MEMORIAL"), 40);
    EXPECT_EQ(shell::placeListSize(), 40u);
    shell::removePlaceList();
    EXPECT_EQ(planning::findById("M3"), 4);
    EXPECT_EQ(shell::placeListSize(), 4u);
}

TEST_F(Lookups, ShortIdentifiersAndStatesAreFoundByEverySearchAndPick) {
    const NavaidRecord ndb = place("W", "WHISKEY NDB", "Q", "N");
    const NavaidRecord two = place("WX", "WX FIELD", "Q", "A");
    writeLetterFile("W.IDX", {place("WWW", "OTHER", "NY", "A"), ndb, two});
    navaidMenu();
    EXPECT_EQ(planning::findById("w"), 1);
    EXPECT_EQ(planning::lookupState().recordBuffer.name.str(), "WHISKEY NDB");

    // A single name match is read again where it was found.
    EXPECT_EQ(planning::findByName("WX FIELD"), 1);
    planning::reportAndContinue(1);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(recordBytes(chosen[0].record), recordBytes(two));

    // The state list of "Q", and a pick from it.
    planning::listState("q");
    EXPECT_EQ(listed(), (std::vector<std::string>{"W  WHISKEY NDB, Q", "WX  WX FIELD, Q"}));
    pick("W  WHISKEY NDB, Q");
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(recordBytes(chosen[1].record), recordBytes(ndb));
    EXPECT_EQ(chosen[1].place, (shell::RecordPlace{'W', 1}));
}

TEST_F(Lookups, TheSimulatorFilterHidesPlacesWithoutSceneryFromEverySearch) {
    const NavaidRecord plain = place("SIM", "SAME NAME", "NY", "A", "");
    const NavaidRecord scenic = place("SIM", "SAME NAME", "NY", "A", "X-PLANE");
    writeLetterFile("S.IDX", {plain, scenic});
    navaidMenu();
    for (uint8_t only : {0, 1}) {
        SCOPED_TRACE(only);
        datafiles::liveSettings().simulatorDataOnly = only;
        const size_t expected = only ? 1 : 2;
        EXPECT_EQ(planning::findById("SIM"), static_cast<int>(expected));
        shell::removePlaceList();
        EXPECT_EQ(planning::findByName("SAME NAME"), static_cast<int>(expected));
        shell::removePlaceList();
        planning::listState("NY");
        EXPECT_EQ(shell::placeListSize(), expected);
        shell::removePlaceList();
        planning::listDatabase();
        EXPECT_EQ(shell::placeListSize(), expected);
        shell::removePlaceList();
    }
    // The one record left is the one with scenery.
    EXPECT_EQ(planning::findById("SIM"), 1);
    EXPECT_EQ(recordBytes(planning::lookupState().recordBuffer), recordBytes(scenic));
}

TEST_F(Lookups, StateAndDatabaseListsKeepToAirportsOnlyForTheAutomaticRoutesEndsAndTakeDigitFiles) {
    writeLetterFile("A.IDX",
                    {place("ALB", "ALBANY", "NY", "A"), place("ALB", "ALBANY", "NY", "T")});
    writeLetterFile("J.IDX", {place("JFK", "KENNEDY", "NY", "A"), place("JOT", "JOT", "IL", "A")});
    writeLetterFile("1.IDX", {place("1N2", "DIGIT FIELD", "NY", "A")});
    struct Case {
        const char* what;
        int activity, subMode, step;
        bool wholeDatabase;
        std::vector<std::string> listed;
    } cases[] = {
        {"departure, state",
         1,
         1,
         1,
         false,
         {"ALB  ALBANY, NY", "JFK  KENNEDY, NY", "1N2  DIGIT FIELD, NY"}},
        {"manual, state",
         1,
         2,
         1,
         false,
         {"ALB  ALBANY, NY", "ALB  ALBANY, NY", "JFK  KENNEDY, NY", "1N2  DIGIT FIELD, NY"}},
        {"navaid to overfly, whole database",
         1,
         1,
         3,
         true,
         {"ALB  ALBANY, NY", "ALB  ALBANY, NY", "JFK  KENNEDY, NY", "JOT  JOT, IL",
          "1N2  DIGIT FIELD, NY"}},
        {"destination, whole database",
         1,
         1,
         2,
         true,
         {"ALB  ALBANY, NY", "JFK  KENNEDY, NY", "JOT  JOT, IL", "1N2  DIGIT FIELD, NY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell::removeSelectionList();
        shell::shellState().menuDepth = 0;
        open(c.activity, c.subMode, c.step);
        if (c.wholeDatabase) {
            planning::listDatabase();
        } else {
            planning::listState("ny");
        }
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(shell::placeListSize(), c.listed.size());
        shell::removePlaceList();
    }
    // A state that nothing has: an empty list, left by its CANCEL.
    planning::listState("ZZ");
    EXPECT_TRUE(shell::placeListOpen());
    EXPECT_EQ(listed(), std::vector<std::string>{});
    std::string dump = kit::testing::Dump();
    const size_t at = dump.rfind("button ");
    int x1, y1, x2, y2;
    ASSERT_EQ(std::sscanf(dump.c_str() + at, "button %d %d %d %d", &x1, &y1, &x2, &y2), 4);
    kit::testing::QueueClick((x1 + x2) / 2, (y1 + y2) / 2);
    kit::testing::RunQueued();
    EXPECT_FALSE(shell::placeListOpen());
    const kit::Rect& menu = shell::shellState().menuRect[shell::selectionListLevel()];
    EXPECT_EQ(kit::MouseX(), menu.x1 + 5);
    EXPECT_EQ(kit::MouseY(), menu.y1 + 5);
    EXPECT_EQ(kit::MouseLimits(), (kit::Rect{menu.x1, menu.y1, menu.x2, menu.y2}));
}

TEST_F(Lookups, ARefusedLegShowsTheDistanceMessageOnceAndKeepsStepAndPreviousPoint) {
    NavaidRecord boston = place("BOS", "BOSTON LOGAN INTL", "MA", "A");
    NavaidRecord far1 = place("SEA", "SEATTLE", "WA", "A");
    far1.latDegrees = "47";
    far1.lonDegrees = "122";
    NavaidRecord far2 = far1;
    far2.name = "SEATTLE TOO";
    writeLetterFile("B.IDX", {boston});
    writeLetterFile("S.IDX", {far1, far2});
    manualRoute();
    planning::reportAndContinue(planning::findById("BOS"));
    ASSERT_EQ(step(), 2);
    ASSERT_EQ(chosen.size(), 1u);
    const double previous = planning::legCheckState().previousPoint.longitude.toDouble();

    // From a list: the message once, nothing taken.
    boxes.clear();
    EXPECT_EQ(planning::findById("SEA"), 2);
    pick("SEA  SEATTLE TOO, WA");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].lines, (std::vector<std::string>{"Distance is greater than 1000 miles.",
                                                        "Please Select a different waypoint."}));
    EXPECT_EQ(boxes[0].ms, 3000u);
    EXPECT_EQ(step(), 2);
    EXPECT_TRUE(retry());
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_EQ(planning::legCheckState().previousPoint.longitude.toDouble(), previous);

    // Through a prompt with one match: the same.
    writeLetterFile("S.IDX", {far1});
    boxes.clear();
    planning::reportAndContinue(planning::findById("SEA"));
    EXPECT_EQ(boxes.at(0).lines[0], "Distance is greater than 1000 miles.");
    EXPECT_EQ(step(), 2);

    // The refusal is that search's: a later search that finds nothing says so.
    boxes.clear();
    planning::reportAndContinue(planning::findById("XYZ"));
    EXPECT_EQ(boxes.at(0).lines[0], "Waypoint not found!");
}

}  // namespace
