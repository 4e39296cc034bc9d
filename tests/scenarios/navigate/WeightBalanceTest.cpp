// Weight and balance along a route on the demo database: the load as the
// command line gives it, the three points of --wb checked by hand, the
// warnings for a load over the maximum take-off weight, the kneeboard's
// rows, the W/B view and the LOAD question on the screens.
//
// The route: Hanscom Field (KBED) to Burlington (KBTV), legs of up to 40
// NM, wind 300/18, the demo Cessna 172S N172DM: empty 1,663 lb and 65,855
// lb-in; arms row 1 37 in, row 2 73, forward baggage 95, fuel 48; limits 35
// and 47 in, 2,550 lb at most; 53 US gallons, 1 gal start-up and 1 take-off.
// The log's legs burn 2.2 + 2.1 + 3.5 + 2.5 + 3.4 = 13.7 gal.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "../../navigate/Fixture.h"
#include "DemoRoute.h"
#include "navigate/outputs/LoadOption.h"

using namespace fixture;

namespace {

class WeightBalance : public ::testing::Test {
  protected:
    void SetUp() override { handOverDemoRoute(); }

    ProgramRun batch(std::vector<std::string> args) {
        for (const char* a : {"--leg-length", "40", "--wind", "300/18"}) args.push_back(a);
        return runNavigate(args);
    }

    // Runs the screens with the script; the dump the script wrote last.
    std::string screens(const std::string& script, const std::string& mode = "vga") {
        std::ofstream("script.txt") << "key G\nkey Ctrl+Del\ntype \"40\"\nkey Enter\n"
                                    << "key W\nkey Ctrl+Del\ntype \"300/18\"\nkey Enter\n"
                                    << script << "dump dump.txt\n";
        ProgramRun r = runNavigate({}, "VELTARIS_SCRIPT=script.txt VELTARIS_MODE=" + mode);
        EXPECT_EQ(r.status, 0) << r.err;
        return slurp("dump.txt");
    }

    TempDir dir;
};

}  // namespace

TEST_F(WeightBalance, TheThreePointsOfTheRouteCheckedByHand) {
    // 180 + 170 lb in front, 150 in row 2, 30 forward, 53 gal (318 lb):
    //   ramp     1,663 + 350 + 150 + 30 + 318 = 2,511 lb;
    //            65,855 + 350 x 37 + 150 x 73 + 30 x 95 + 318 x 48
    //            = 65,855 + 12,950 + 10,950 + 2,850 + 15,264 = 107,869 lb-in;
    //            107,869 / 2,511 = 42.958 in.
    //   take-off 51 gal (306 lb): 2,499 lb, 107,869 - 12 x 48 = 107,293 lb-in,
    //            42.934 in.
    //   landing  51 - 13.7 = 37.3 gal, 37 gal weighed (222 lb): 2,415 lb,
    //            107,869 - 96 x 48 = 103,261 lb-in, 42.758 in.
    // All within: the forward limit at 2,511 lb is 35 + 6 x (2,511 -
    // 2,106.5) / 443.5 = 40.47 in; the aft one 47 in; 2,511 <= 2,550 lb.
    // The copilot in kilograms: 77 kg = 169.8, 170 lb.
    ProgramRun r = batch({"--load", "pilot=180,copilot=77kg,row2=150,fwd=30", "--wb", "wb.tsv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");  // --wb is an output: no log on standard output
    EXPECT_EQ(slurp("wb.tsv"),
              "point\tweight\tcg\tmoment\twithin\n"
              "ramp\t2511\t42.96\t107869\tyes\n"
              "takeoff\t2499\t42.93\t107293\tyes\n"
              "landing\t2415\t42.76\t103261\tyes\n");

    // 30 gal at the ramp in place of full tanks (180 lb, 138 lb less and
    // 6,624 lb-in less): 2,373 lb, 101,245 lb-in, 42.666 in; 28 gal at
    // take-off: 2,361 lb, 100,669, 42.638; 14.3 gal, 14 weighed, at landing:
    // 2,277 lb, 96,637, 42.441.
    r = batch({"--load", "pilot=180,copilot=170,row2=150,fwd=30", "--fuel", "30", "--wb", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "point\tweight\tcg\tmoment\twithin\n"
              "ramp\t2373\t42.67\t101245\tyes\n"
              "takeoff\t2361\t42.64\t100669\tyes\n"
              "landing\t2277\t42.44\t96637\tyes\n");
}

TEST_F(WeightBalance, AnOverweightLoadIsWarnedAboutAndThePlanIsStillMade) {
    // 100 lb forward in place of 30: 2,581 lb at the ramp, 2,569 at
    // take-off, both over 2,550; at landing 2,485 lb, within.
    ProgramRun r = batch(
        {"--load", "pilot=180,copilot=170,row2=150,fwd=100", "--wb", "-", "--log", "log.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "navigate: At the ramp the aircraft weighs 2581 lb, over the maximum take-off "
              "weight of 2550 lb.\n"
              "navigate: At take-off the aircraft weighs 2569 lb, over the maximum take-off "
              "weight of 2550 lb.\n");
    EXPECT_NE(r.out.find("takeoff\t2569\t44.35\t113943\tno\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("landing\t2485\t"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\tyes\n", r.out.find("landing")), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists("log.txt"));

    // 250 lb aft of the seats: aft of the aft limit at every point.
    r = batch({"--load", "pilot=170,aft=250", "--wb", "wb.tsv"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("navigate: At landing the centre of gravity, "), std::string::npos);
    EXPECT_NE(r.err.find(", is aft of the aft limit, 47.00 in.\n"), std::string::npos) << r.err;
}

TEST_F(WeightBalance, NoLandingWhereALegCannotBeFlown) {
    // A wind stronger than the airspeed leaves no trip fuel: the ramp and
    // the take-off are weighed (180 lb at 37 in: 2,161 lb, 87,779 lb-in),
    // the landing is not.
    ProgramRun r = runNavigate(
        {"--leg-length", "40", "--wind", "340/200", "--load", "pilot=180", "--wb", "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "point\tweight\tcg\tmoment\twithin\n"
              "ramp\t2161\t40.62\t87779\tyes\n"
              "takeoff\t2149\t40.58\t87203\tyes\n"
              "landing\t-\t-\t-\t-\n");
}

TEST_F(WeightBalance, TheKneeboardGetsTheRowsAndTheVerdict) {
    ProgramRun r = batch({"--load", "pilot=180,copilot=170,row2=150,fwd=100", "--log", "kb.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(std::system("pdftotext -layout kb.pdf kb.txt"), 0);
    const std::string text = slurp("kb.txt");
    EXPECT_NE(text.find("WEIGHT AND BALANCE"), std::string::npos) << text;
    for (const char* row : {"RAMP", "TAKE-OFF", "LANDING", "2581", "2569", "OUTSIDE", "WITHIN",
                            "At take-off the aircraft weighs 2569 lb, over the maximum"})
        EXPECT_NE(text.find(row), std::string::npos) << row;
    // No load given: the kneeboard has no such rows.
    r = batch({"--log", "plain.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(std::system("pdftotext -layout plain.pdf plain.txt"), 0);
    EXPECT_EQ(slurp("plain.txt").find("WEIGHT AND BALANCE"), std::string::npos);
}

TEST_F(WeightBalance, ABadLoadIsAUsageError) {
    const std::pair<std::string, const char*> bad[] = {
        {"--load=", "--load: no station is given"},
        {"--load=pilot", "--load: 'pilot' is not STATION=WEIGHT"},
        {"--load=seat=100", "--load: 'seat' is no station"},
        {"--load=fuel=20", "--fuel gives the fuel"},
        {"--load=pilot=1000", "--load: pilot takes a whole number of pounds from 0 to 999"},
        {"--load=pilot=-5", "not '-5'"},
        {"--load=pilot=80.5", "not '80.5'"},
        {"--load=pilot=80st", "not '80st'"},
        {"--load=pilot=80,pilot=90", "--load: pilot is given twice"},
        {"--load=pilot=80,,aft=5", "--load: a part between the commas is empty"},
        {"--fuel=lots", "--fuel takes the fuel at the ramp from 0 to 9999"},
        {"--wb=", "--wb needs a file name"},
    };
    for (const auto& [arg, message] : bad) {
        ProgramRun r = runNavigate({arg});
        EXPECT_EQ(r.status, 2) << arg;
        EXPECT_NE(r.err.find(message), std::string::npos) << arg << ": " << r.err;
        EXPECT_NE(r.err.find("usage: navigate"), std::string::npos) << arg;
    }
    // More fuel than the tanks hold is known once the aircraft is read.
    ProgramRun r = batch({"--fuel", "60", "--wb", "-"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "navigate: --fuel: 60 GAL of fuel is more than the tanks hold (53.0 GAL).\n");
    EXPECT_EQ(r.out, "");
}

TEST(LoadText, AnswersAsTheQuestionReadsThem) {
    navigate::LoadAnswer a;
    std::string message;
    ASSERT_TRUE(
        navigate::parseLoad(" Pilot = 170 LB , row4=45 kg,AFT=9,fuel=30.5", true, a, message))
        << message;
    EXPECT_EQ(a.load.pilot, 170);
    EXPECT_EQ(a.load.row4, 99);  // 45 kg = 99.2 lb
    EXPECT_EQ(a.load.aftBaggage, 9);
    EXPECT_EQ(a.fuel, 30.5);
    navigate::LoadAnswer again;
    EXPECT_FALSE(navigate::parseLoad("fuel=10001", true, again, message));
}

TEST_F(WeightBalance, TheViewAndTheLoadQuestionByKeysAndByMouse) {
    // The keyboard: B shows the view (no load yet: the empty aircraft with
    // full tanks), O asks the load, Tab goes from field to field.
    std::string d = screens(
        "key B\ndump empty.txt\nkey O\ntype \"180\"\nkey Tab\ntype \"77kg\"\n"
        "key Tab\ntype \"150\"\nkey Tab\nkey Tab\nkey Tab\ntype \"30\"\n"
        "key Enter\n");
    const std::string empty = slurp("empty.txt");
    EXPECT_TRUE(shows(empty, "NO LOAD GIVEN"));
    EXPECT_TRUE(shows(empty, "FUEL, FULL"));
    EXPECT_TRUE(shows(empty, "1981"));  // 1,663 + 318 lb at the ramp
    for (const char* t : {"WEIGHT AND BALANCE",
                          "PILOT",
                          "180 LB",
                          "COPILOT",
                          "170 LB",
                          "ROW 2",
                          "FWD BAG.",
                          "30 LB",
                          "53.0 GAL",
                          "RAMP",
                          "TAKE-OFF",
                          "LANDING",
                          "2511",
                          "42.96",
                          "107869",
                          "2499",
                          "42.93",
                          "2415",
                          "42.76",
                          "103261",
                          "WITHIN THE ENVELOPE",
                          "AIRPLANE C.G. LOCATION-INCHES AFT OF DATUM",
                          "Within the envelope at the ramp, take-off and landing (2499 lb at "
                          "take-off)."})
        EXPECT_TRUE(shows(d, t)) << t;
    EXPECT_NE(d.find("\"LOAD\""), std::string::npos);  // the view's button

    // The mouse: the W/B tab, the LOAD button, a field clicked, OK; 100 lb
    // forward is over the maximum at the ramp and at take-off. Another
    // view takes the LOAD button away.
    d = screens("click \"W/B\"\nclick \"LOAD\"\ndump question.txt\n");
    const std::string question = slurp("question.txt");
    std::smatch fwd;
    ASSERT_TRUE(std::regex_search(question, fwd, std::regex("field (\\d+) (\\d+) \\d+ \\d+ \"\"")));
    std::vector<std::pair<int, int>> fields;
    std::regex field("field (\\d+) (\\d+) \\d+ \\d+");
    for (auto it = std::sregex_iterator(question.begin(), question.end(), field);
         it != std::sregex_iterator(); ++it)
        fields.emplace_back(std::stoi((*it)[1]) + 3, std::stoi((*it)[2]) + 3);
    ASSERT_EQ(fields.size(), 8u);
    auto at = [&](int i) {
        return "click " + std::to_string(fields[i].first) + " " + std::to_string(fields[i].second) +
               "\n";
    };
    d = screens("click \"W/B\"\nclick \"LOAD\"\n" + at(0) + "type \"180\"\n" + at(1) +
                "type \"170\"\n" + at(2) + "type \"150\"\n" + at(5) + "type \"100\"\n" +
                "click \"OK\"\ndump over.txt\nkey L\n");
    const std::string over = slurp("over.txt");
    EXPECT_TRUE(shows(over, "2581"));
    // In red, each point and its limit (a long one on two lines).
    for (const char* verdict :
         {"OUTSIDE THE ENVELOPE", "RAMP: MAXIMUM TAKE-OFF WEIGHT", "TAKE-OFF: MAXIMUM"})
        EXPECT_TRUE(std::regex_search(
            over, std::regex(std::string("text \\d+ \\d+ 4 \"") + verdict + "( TAKE-OFF)?\"")))
            << verdict;
    EXPECT_TRUE(shows(over,
                      "At the ramp the aircraft weighs 2581 lb, over the maximum take-off "
                      "weight of 2550 lb."));
    EXPECT_FALSE(shows(d, "LOAD"));
    EXPECT_FALSE(shows(d, "WEIGHT AND BALANCE"));
}

TEST_F(WeightBalance, TheLoadQuestionCancelledOrWrong) {
    // Esc keeps the load as it was; a figure that is no weight is told and
    // changes nothing.
    std::string d = screens("key O\ntype \"180\"\nkey Esc\nkey B\n");
    EXPECT_TRUE(shows(d, "NO LOAD GIVEN"));
    d = screens("key O\ntype \"18O\"\nkey Enter\n");
    EXPECT_TRUE(shows(d,
                      "LOAD: pilot takes a whole number of pounds from 0 to 999 (kg after it "
                      "for kilograms), not '18O'."));
    d = screens(
        "key O\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\n"
        "type \"60\"\nkey Enter\nkey B\n");
    EXPECT_TRUE(shows(d, "FUEL, FULL"));
    d = screens(
        "key O\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\n"
        "type \"60\"\nkey Enter\n");
    EXPECT_TRUE(shows(d, "60 GAL of fuel is more than the tanks hold (53.0 GAL)."));
}

TEST_F(WeightBalance, TheViewFitsEveryMode) {
    for (const char* mode : {"vga", "ega", "cga", "hercules"}) {
        SCOPED_TRACE(mode);
        std::string d = screens("key O\ntype \"180\"\nkey Enter\n", mode);
        std::smatch size;
        ASSERT_TRUE(std::regex_search(d, size, std::regex("screen (\\d+) (\\d+)")));
        const int width = std::stoi(size[1]), height = std::stoi(size[2]);
        EXPECT_TRUE(shows(d, "WITHIN THE ENVELOPE"));
        EXPECT_TRUE(shows(d, "LANDING"));
        // Every text of the view starts on the screen, the LOAD button too.
        std::regex text("text (-?\\d+) (-?\\d+) \\d+ \"");
        for (auto it = std::sregex_iterator(d.begin(), d.end(), text); it != std::sregex_iterator();
             ++it) {
            EXPECT_GE(std::stoi((*it)[1]), 0);
            EXPECT_LT(std::stoi((*it)[2]), height);
            EXPECT_LT(std::stoi((*it)[1]), width);
        }
        std::smatch button;
        ASSERT_TRUE(std::regex_search(d, button,
                                      std::regex("button (\\d+) (\\d+) (\\d+) (\\d+) \"LOAD\"")));
        EXPECT_LT(std::stoi(button[4]), height);
    }
}

TEST(BalancePoints, AForwardLoadAndEmptyTanksAreToldAsSuch) {
    // A 172 whose front seats stand at 20 in: 800 lb there with 10 gal
    // (60 lb) at the ramp; 8 gal at take-off; the trip burns 12, so none is
    // left at landing (never less): 1,663 + 800 = 2,463 lb, 65,855 +
    // 16,000 = 81,855 lb-in, 33.23 in, forward of 35 in.
    datafiles::AircraftRecord a = fixture::cessna172();
    a.forwardLimit = "35", a.aftLimit = "47", a.takeoffWeight = "2550";
    a.emptyWeight = "1663", a.aircraftMoment = "65855";
    const char* arms[] = {"20", "73", "", "", "95", "123", "48"};
    for (size_t i = 0; i < datafiles::kLoadingArms; ++i) a.arms[i] = arms[i];
    navigate::NavLog log;
    log.capacity = 53, log.startupFuel = 1, log.takeoffFuel = 1, log.tripFuel = 12;
    navigate::LoadChoice choice;
    choice.load.pilot = 400, choice.load.copilot = 400;
    choice.rampFuel = 10;
    const navigate::Balance b = navigate::computeBalance(a, choice, log, 1);
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.points[0].totals.weight, 2463 + 60);
    EXPECT_EQ(b.points[1].totals.weight, 2463 + 48);
    EXPECT_EQ(b.points[2].fuel, 0);
    EXPECT_EQ(b.points[2].totals.weight, 2463);
    ASSERT_EQ(b.warnings.size(), 3u);
    EXPECT_EQ(b.warnings[2],
              "At landing the centre of gravity, 33.23 in, is forward of the forward limit, "
              "39.82 in at 2463 lb.");
    // A record without the load sheet's figures gets a sentence, no points.
    const navigate::Balance none = navigate::computeBalance(fixture::cessna172(), choice, log, 1);
    EXPECT_EQ(none.problem,
              "The Forward Limit was not found for the aircraft: no weight and balance.");
}
