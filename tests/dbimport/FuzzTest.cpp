// Randomised damage to the lines of every format: the readers report or skip
// what they cannot use, never crash, and every record they let through holds
// plain text within its fields.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ImportSupport.h"
#include "dbimport/Catalogue.h"
#include "dbimport/Csv.h"
#include "dbimport/Mapping.h"
#include "dbimport/OurAirports.h"
#include "dbimport/XPlaneApt.h"
#include "dbimport/XPlaneNav.h"

namespace {

std::vector<std::string> fixtureLines(const std::string& name) {
    std::ifstream in(fixture(name), std::ios::binary);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::string mutate(std::string line, std::mt19937& rng) {
    static const std::string kAlphabet = "0123456789.-+ \t,\"eE[]XAZaz\xc3\xa9\xff\x01";
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits; ++e) {
        switch (pick(6)) {
            case 0:  // drop a character
                if (!line.empty()) line.erase(pick(line.size()), 1);
                break;
            case 1:  // insert one
                line.insert(line.empty() ? 0 : pick(line.size() + 1), 1,
                            kAlphabet[pick(kAlphabet.size())]);
                break;
            case 2:  // cut the line
                if (!line.empty()) line.resize(pick(line.size()));
                break;
            case 3:  // repeat a stretch
                if (!line.empty()) {
                    size_t at = pick(line.size());
                    line.insert(at, line.substr(at, pick(40) + 1));
                }
                break;
            case 4:  // a huge number
                line.insert(line.empty() ? 0 : pick(line.size() + 1), "99999999999999999999");
                break;
            default:  // replace a character
                if (!line.empty()) line[pick(line.size())] = kAlphabet[pick(kAlphabet.size())];
                break;
        }
    }
    return line;
}

void expectPlain(const datafiles::NavaidRecord& r) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
    // Every counted text: its length within the capacity, its characters printable.
    auto check = [&](const auto& field) {
        ASSERT_LE(field.length, field.kCapacity);
        for (char c : field.view()) {
            ASSERT_GE(static_cast<unsigned char>(c), 0x20);
            ASSERT_LT(static_cast<unsigned char>(c), 0x7f);
        }
    };
    (void)bytes;
    check(r.id);
    check(r.name);
    check(r.navaidType);
    check(r.state);
    check(r.description);
    check(r.latDegrees);
    check(r.latMinutes);
    check(r.lonDegrees);
    check(r.lonMinutes);
    check(r.magVariation);
    check(r.elevation);
    for (const auto& f : r.runways) check(f);
    for (const auto& f : r.frequencies) check(f);
    for (const auto& f : r.ilsLines) check(f);
    EXPECT_FALSE(r.id.empty());
}

struct Harness {
    dbimport::Catalogue catalogue;
    std::vector<dbimport::Place> places;
    Harness() {
        catalogue.addPlace = [this](dbimport::Place&& p) { places.push_back(std::move(p)); };
    }
    void checkRecords() {
        for (auto& p : places) {
            auto id = dbimport::chooseId(p);
            if (!id) continue;
            if (auto it = catalogue.localizers.find(p.ident); it != catalogue.localizers.end())
                p.localizers = it->second;
            expectPlain(dbimport::makeRecord(p, id->id, dbimport::chooseState(p), "X"));
        }
    }
};

constexpr int kRounds = 3000;

}  // namespace

TEST(Fuzz, AptLines) {
    std::mt19937 rng(1000);
    std::vector<std::string> source;
    for (const char* f : {"apt1000.dat", "apt1100.dat", "apt1200.dat"})
        for (auto& l : fixtureLines(f)) source.push_back(l);
    Harness h;
    dbimport::LineReport report("apt", [](const std::string&) {});
    dbimport::AptReader reader(h.catalogue, report);
    for (int i = 0; i < kRounds; ++i) {
        const auto& base = source[3 + static_cast<size_t>(i) % (source.size() - 3)];
        reader.line(i % 5 == 0 ? base : mutate(base, rng), static_cast<uint64_t>(i));
    }
    reader.finish();
    EXPECT_GT(report.badLines(), 0u);
    h.checkRecords();
}

TEST(Fuzz, NavLines) {
    for (int version : {810, 1150}) {
        std::mt19937 rng(static_cast<unsigned>(version));
        auto source = fixtureLines(version == 810 ? "nav810.dat" : "nav1150.dat");
        Harness h;
        dbimport::LineReport report("nav", [](const std::string&) {});
        dbimport::NavReader reader(h.catalogue, report, version);
        for (int i = 0; i < kRounds; ++i) {
            const auto& base = source[3 + static_cast<size_t>(i) % (source.size() - 4)];
            reader.line(i % 5 == 0 ? base : mutate(base, rng), static_cast<uint64_t>(i));
        }
        EXPECT_GT(report.badLines(), 0u);
        h.checkRecords();
    }
}

TEST(Fuzz, CsvRecords) {
    std::mt19937 rng(4180);
    for (const char* file :
         {"airports.csv", "runways.csv", "airport-frequencies.csv", "navaids.csv"}) {
        auto source = fixtureLines(file);
        dbimport::CsvParser headerParser;
        ASSERT_TRUE(headerParser.feed(source[0]));
        auto kind = dbimport::CsvTableReader::recognise(headerParser.fields());
        ASSERT_TRUE(kind) << file;
        Harness h;
        dbimport::LineReport report(file, [](const std::string&) {});
        dbimport::CsvTableReader reader(h.catalogue, report, *kind, headerParser.fields());
        dbimport::CsvParser csv;
        for (int i = 0; i < kRounds; ++i) {
            const auto& base = source[1 + static_cast<size_t>(i) % (source.size() - 1)];
            if (!csv.feed(i % 5 == 0 ? base : mutate(base, rng))) {
                if (csv.linesInRecord() >= dbimport::CsvParser::kMaxLinesPerRecord) csv.reset();
                continue;
            }
            reader.record(csv.fields(), static_cast<uint64_t>(i));
        }
        h.checkRecords();
    }
}
