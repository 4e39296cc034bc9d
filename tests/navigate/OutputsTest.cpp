// What the pilot reads and where it lands: legs that cannot be flown,
// altitudes too low or against the hemispheric rule, the kneeboard as
// pdftotext reads it, and the command line's outputs over every kind of
// file, with their statuses.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <future>
#include <regex>

#include "Fixture.h"
#include "navigate/core/NavLog.h"
#include "navigate/core/TextFormat.h"
#include "navigate/outputs/Kneeboard.h"
#include "navigate/outputs/LogText.h"

using namespace fixture;
using namespace navigate;
namespace fs = std::filesystem;

namespace {

// Heathrow direct to Charles de Gaulle (392 ft), a course of about 140.
Route heathrowToParis() {
    return {makePoint(place("GLL", "LONDON HEATHROW", "A", 51.4706, -0.4619, "83", "", "EGLL")),
            makePoint(place("FPG", "CHARLES DE GAULLE", "A", 49.0097, 2.5478, "392", "", "LFPG"))};
}

FlightChoices flight(Wind wind, std::optional<double> altitude = {}) {
    FlightChoices c;
    c.year = 2026.9;
    c.wind = wind;
    c.altitudeFt = altitude;
    return c;
}

std::vector<std::string> rowsOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The PDF's text as pdftotext lays it out, a string a page.
std::vector<std::string> pdfPages(const std::string& file) {
    std::string cmd = "pdftotext -layout " + quote(file) + " pdf.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::vector<std::string> pages;
    std::string all = slurp("pdf.txt");
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find('\f', at);
        if (end == std::string::npos) end = all.size();
        pages.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    while (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos)
        pages.pop_back();
    return pages;
}

// Runs of blanks and line ends as one space, to read a wrapped paragraph.
std::string oneLine(const std::string& s) {
    return std::regex_replace(s, std::regex("\\s+"), " ");
}

}  // namespace

TEST(NavLog, ALegWithNoGroundSpeedCannotBeFlownAndSaysSo) {
    TempDir dir;
    writeSettings();
    Route route = heathrowToParis();
    // Straight on the nose at 250 kt: a ground speed of about -135 kt.
    NavLog log = computeNavLog(route, cessna172(), flight({141, 250}));
    ASSERT_EQ(log.legs.size(), 1u);
    EXPECT_FALSE(log.legs[0].flyable);
    EXPECT_EQ(log.unflyable, "EGLL-LFPG");
    EXPECT_FALSE(log.fuelHolds);
    ASSERT_EQ(log.warnings.size(), 1u);  // not a reserve that seems to hold, nor one that fails
    EXPECT_EQ(log.warnings[0],
              "EGLL-LFPG cannot be flown: the wind 141/250 is stronger than the true airspeed of "
              "115 KT; the totals and the fuel at LFPG cannot be given.");
    std::vector<std::string> rows = rowsOf(logText(route, log));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(std::regex_search(rows[1], std::regex("\t-\t-\t-\t-$"))) << rows[1];
    EXPECT_EQ(rows[2], "# " + log.warnings[0]);
    // A crosswind stronger than the airspeed: no heading either.
    EXPECT_FALSE(computeNavLog(route, cessna172(), flight({231, 200})).legs[0].flyable);

    // A headwind that leaves 5 kt keeps its figures: a slow leg, flown.
    NavLog slow = computeNavLog(route, cessna172(), flight({141, 110}));
    const Leg& l = slow.legs[0];
    ASSERT_TRUE(l.flyable);
    EXPECT_GT(l.groundSpeedKt, 0);
    EXPECT_LT(l.groundSpeedKt, 10);
    EXPECT_GT(l.minutes, 1000);
    EXPECT_TRUE(slow.unflyable.empty());
    EXPECT_NE(slow.warnings.back().find("Plan a fuel stop."), std::string::npos);
}

TEST(NavLog, AltitudesTooLowOrAgainstTheRuleAreWarned) {
    TempDir dir;
    writeSettings();
    Route route = heathrowToParis();
    struct Case {
        std::optional<double> altitude;
        std::vector<std::string> warnings;  // the start of each, in order
    } cases[] = {
        {{},  // the proposed altitude: 1,000 ft above both ends, by the rule
         {}},
        {0.0,
         {"EGLL-LFPG: 0 ft is less than 1,000 ft above LFPG (392 ft).",
          "EGLL-LFPG: 0 ft is not a VFR cruising altitude; an east-bound magnetic course of 1"}},
        {1300.0,
         {"EGLL-LFPG: 1,300 ft is less than 1,000 ft above LFPG (392 ft).",
          "EGLL-LFPG: 1,300 ft is not a VFR cruising altitude"}},
        {8500.0,
         {"EGLL-LFPG: 8,500 ft is a west-bound altitude on an east-bound magnetic course "
          "of 1"}},
        {7500.0, {}},
    };
    for (const Case& c : cases) {
        NavLog log = computeNavLog(route, cessna172(), flight({}, c.altitude));
        std::vector<std::string> got;
        for (const std::string& w : log.warnings)
            if (w.find("cruise table") == std::string::npos) got.push_back(w);
        ASSERT_EQ(got.size(), c.warnings.size()) << (c.altitude ? *c.altitude : -1);
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].substr(0, c.warnings[i].size()), c.warnings[i]);
        // The TSV carries them under its rows.
        std::string text = logText(route, log);
        for (const std::string& w : log.warnings)
            EXPECT_NE(text.find("\n# " + w + "\n"), std::string::npos);
    }
    // The magnetic course is named as the log shows it.
    NavLog high = computeNavLog(route, cessna172(), flight({}, 8500.0));
    EXPECT_NE(high.warnings[0].find("course of " + wholeDegrees(high.legs[0].magneticCourse) + "."),
              std::string::npos);
}

TEST(Kneeboard, EveryPageHasItsHeadingsAndNothingIsCut) {
    TempDir dir;
    writeSettings("", 1, 2);  // Imperial gallons: the widest fuel heading
    // Forty legs of 30 NM eastward along 40 N, and a small tank: a long
    // warning at the end of three pages of log.
    Route route;
    for (int i = 0; i <= 40; ++i) {
        std::string id = i == 0 ? "DEP" : i == 40 ? "ARR" : "V" + std::to_string(i);
        route.push_back(makePoint(place(id.c_str(), i == 0 ? "DEPARTURE FIELD" : "A PLACE",
                                        i == 0 || i == 40 ? "A" : "V", 40, -100 + i * 0.65,
                                        i == 0 ? "1234" : "0", i == 0 || i == 40 ? "" : "113.10")));
    }
    datafiles::AircraftRecord small = cessna172();
    small.fuelCapacity = "12";
    NavLog log = computeNavLog(route, small, flight({}));
    KneeboardResult k = writeKneeboard("k.pdf", route, log, small, {1, 2, true});
    ASSERT_TRUE(k.ok) << k.message;
    std::vector<std::string> pages = pdfPages("k.pdf");
    ASSERT_EQ(static_cast<int>(pages.size()), k.pages);
    // The log's pages: those before the chart page and the radio card.
    size_t logPages = 0;
    while (logPages < pages.size() && pages[logPages].find("RADIO") == std::string::npos &&
           pages[logPages].find("CHART ") == std::string::npos)
        ++logPages;
    ASSERT_GE(logPages, 2u);
    std::regex heads("TO +FREQ +MC +ALT +MH +GS +NM +ETE +IMP GAL +ATA");
    for (size_t p = 0; p < logPages; ++p)
        EXPECT_TRUE(std::regex_search(pages[p], heads)) << "page " << p + 1 << "\n" << pages[p];
    EXPECT_NE(pages[1].find("DEP - ARR (continued)"), std::string::npos);
    // Every leg once, the departure first with its elevation, the fuel
    // before take-off and the time off to fill in.
    std::string logText;
    for (size_t p = 0; p < logPages; ++p) logText += pages[p];
    EXPECT_TRUE(
        std::regex_search(logText, std::regex("\nDEP +DEPARTURE FIELD +1234 FT +OFF +2\\.0 +____")))
        << pages[0];
    for (int i = 1; i < 40; ++i)
        EXPECT_TRUE(
            std::regex_search(logText, std::regex("\nV" + std::to_string(i) + " +113\\.10 ")))
            << i;
    // The reserve warning whole, wrapped over lines.
    ASSERT_FALSE(log.warnings.empty());
    EXPECT_NE(oneLine(logText).find(oneLine(log.warnings.back())), std::string::npos);
    EXPECT_NE(log.warnings.back().find("Plan a fuel stop."), std::string::npos);
    // The rows' rounded figures add to something else than the totals: said
    // under them, with what they add to.
    long dist = 0, minutes = 0, fuelTenths = 20;
    for (const Leg& l : log.legs) {
        dist += std::lround(l.distanceNm);
        minutes += std::lround(l.minutes);
        fuelTenths += std::lround(l.fuel * 10);
    }
    ASSERT_NE(dist, std::lround(log.legs.back().totalNm));
    EXPECT_NE(oneLine(logText).find(textf(
                  "The rows as printed add to %ld NM, %s and %.1f IMP GAL: the totals are of the "
                  "unrounded figures.",
                  dist, hoursMinutes(static_cast<double>(minutes)).c_str(), fuelTenths / 10.0)),
              std::string::npos);
    // The chart page, then the radio card, whose later pages say what they
    // go on with.
    ASSERT_LT(logPages + 1, pages.size());
    EXPECT_NE(pages[logPages].find("CHART "), std::string::npos);
    EXPECT_NE(pages[logPages + 1].find("RADIO"), std::string::npos);
    for (size_t p = logPages + 2; p < pages.size(); ++p)
        EXPECT_NE(pages[p].find("RADIO (continued)"), std::string::npos) << p;
}

TEST(Kneeboard, TotalsSayWhatTheyAreAndWhatCannotBeFlown) {
    TempDir dir;
    writeSettings();
    Route route = heathrowToParis();
    route.insert(route.begin() + 1,
                 makePoint(place("MAY", "MAYFIELD VOR", "V", 51.0172, 0.1164, "0", "117.90")));
    NavLog log = computeNavLog(route, cessna172(), flight({141, 250}));
    { KneeboardResult r = writeKneeboard("k.pdf", route, log, cessna172(), {}); ASSERT_TRUE(r.ok) << r.message; }
    std::string first = oneLine(pdfPages("k.pdf").at(0));
    EXPECT_NE(first.find("TOTAL 188 NM cannot be flown: EGLL-MAY, MAY-LFPG"), std::string::npos)
        << first;
    EXPECT_NE(first.find("AT LFPG cannot be flown: EGLL-MAY, MAY-LFPG"), std::string::npos);
    EXPECT_TRUE(std::regex_search(first, std::regex("MAY 117\\.90 \\d{3} 15 - - \\d+ - - ____")))
        << first;
    EXPECT_EQ(first.find("The rows as printed"), std::string::npos);
}

TEST(CommandLine, EachOutputOnItsOwnOverEveryKindOfFile) {
    TempDir dir;
    writeSettings();
    datafiles::addAircraft(cessna172());
    Route route = heathrowToParis();
    writeHandoff(datafiles::kManualRoute, false, {route[0].record, route[1].record});
    fs::create_directory("out");
    fs::create_directory("out/folder");
    fs::create_directory("out/folder.fms");
    fixture::ProgramRun first = runNavigate({"--log", "out/old.txt"});
    ASSERT_EQ(first.status, 0) << first.err;
    std::string oldLog = slurp("out/old.txt");
    fs::create_symlink("old.txt", "out/link.txt");
    ASSERT_EQ(::mkfifo("out/pipe", 0600), 0);
    auto reader = std::async(std::launch::async, [] { return slurp("out/pipe"); });

    // Failures in the middle: each told in a sentence that names it, the
    // outputs after them still written, status 1.
    ProgramRun run = runNavigate({"--log", "out/folder", "--log", "out/pipe", "--export",
                                  "nowhere/a.fms", "--log", "out/link.txt", "--export",
                                  "out/folder.fms", "--export", "out/a.gpx", "--wind", "270/20"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err,
              "navigate: out/folder is a folder, not a file: nothing was written.\n"
              "navigate: nowhere/a.fms: the folder nowhere does not exist.\n"
              "navigate: out/folder.fms is a folder, not a file: nothing was written.\n");
    // (Should the program never have opened the pipe, the reader ends here.)
    ::close(::open("out/pipe", O_WRONLY | O_NONBLOCK));
    std::string newLog = reader.get();
    EXPECT_NE(newLog, oldLog);  // the wind changed it
    EXPECT_EQ(newLog.substr(0, 5), "from\t");
    EXPECT_TRUE(fs::is_fifo("out/pipe"));
    EXPECT_TRUE(fs::is_symlink("out/link.txt"));
    EXPECT_EQ(slurp("out/old.txt"), newLog);  // through the link
    EXPECT_TRUE(fs::exists("out/a.gpx"));
    EXPECT_TRUE(fs::is_empty("out/folder"));
    EXPECT_TRUE(fs::is_empty("out/folder.fms"));

    // A PDF cut short by a file-size limit of 8 KB (ulimit -f 8) is no PDF:
    // status 1, the old file untouched, nothing left beside it.
    const std::string oldPdf = "an older kneeboard";
    std::ofstream("out/k.pdf") << oldPdf;
    pid_t child = ::fork();
    if (child == 0) {
        rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        _exit(runNavigate({"--log", "out/k.pdf", "--log", "out/after.txt"}).status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(slurp("run.err"),
              "navigate: out/k.pdf could not be written: it would pass the file-size limit; the "
              "old file is kept.\n");
    EXPECT_EQ(slurp("out/k.pdf"), oldPdf);
    EXPECT_TRUE(fs::exists("out/after.txt"));
    for (const auto& e : fs::directory_iterator("out"))
        EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
    // Without the limit it is written whole.
    EXPECT_EQ(runNavigate({"--log", "out/k.pdf"}).status, 0);
    EXPECT_EQ(slurp("out/k.pdf").substr(0, 5), "%PDF-");
    EXPECT_NE(slurp("out/k.pdf").find("%%EOF"), std::string::npos);

    // Legs that cannot be flown, on standard error too; the whole-feet rule.
    ProgramRun wind = runNavigate({"--wind", "141/250"});
    EXPECT_EQ(wind.status, 0);
    EXPECT_NE(wind.err.find("navigate: EGLL-LFPG cannot be flown: the wind 141/250"),
              std::string::npos);
    ProgramRun low = runNavigate({"--altitude", "500"});
    EXPECT_NE(
        low.err.find("navigate: EGLL-LFPG: 500 ft is less than 1,000 ft above LFPG (392 ft)."),
        std::string::npos);
    EXPECT_EQ(runNavigate({"--altitude", "4500.5"}).status, 2);
    EXPECT_EQ(runNavigate({"--altitude", "4500"}).status, 0);
}
