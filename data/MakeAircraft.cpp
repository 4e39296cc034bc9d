// Turns the aircraft text of the demo (data/aircraft/Aircraft.txt) into
// "Aircraft.dat": one 346-byte record per block, in the order of the text.
// Usage: makeaircraft SOURCE.txt TARGET/Aircraft.dat

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/AircraftRecord.h"
#include "dos/File.h"

namespace {

[[noreturn]] void fail(const std::string& why, int line) {
    std::fprintf(stderr, "makeaircraft: line %d: %s\n", line, why.c_str());
    std::exit(1);
}

template <size_t N>
void put(datafiles::CountedString<N>& field, const std::string& value, int line) {
    if (value.size() > N) fail("'" + value + "' is longer than its field", line);
    field = value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: makeaircraft SOURCE.txt TARGET/Aircraft.dat\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) fail(std::string("cannot read ") + argv[1], 0);
    std::vector<datafiles::AircraftRecord> records;
    std::string text;
    int lineNo = 0;
    bool open = false;
    while (std::getline(in, text)) {
        ++lineNo;
        std::istringstream words(text);
        std::string key;
        if (!(words >> key)) {
            open = false;  // a blank line ends a block
            continue;
        }
        if (key[0] == '#') continue;
        if (!open) {
            records.push_back(datafiles::AircraftRecord{});
            records.back().speedsInKnots = 1;
            records.back().armUnits[0] = 1;
            open = true;
        }
        auto& r = records.back();
        std::vector<std::string> values;
        for (std::string v; words >> v;) values.push_back(v == "-" ? "" : v);
        std::string rest = text.substr(text.find(key) + key.size());
        rest.erase(0, rest.find_first_not_of(' '));
        auto one = [&]() -> const std::string& {
            if (values.size() != 1) fail(key + " takes one value", lineNo);
            return values[0];
        };
        if (key == "nNumber")
            put(r.nNumber, one(), lineNo);
        else if (key == "typeName")
            put(r.typeName, rest, lineNo);
        else if (key == "takeoffRate")
            put(r.takeoffRate, one(), lineNo);
        else if (key == "climbRate")
            put(r.climbRate, one(), lineNo);
        else if (key == "takeoffIas")
            put(r.takeoffIas, one(), lineNo);
        else if (key == "cruiseIas") {
            if (values.size() > datafiles::kCruiseAltitudes) fail("too many altitudes", lineNo);
            for (size_t i = 0; i < values.size(); ++i) put(r.cruiseIas[i], values[i], lineNo);
        } else if (key == "descentIas")
            put(r.descentIas, one(), lineNo);
        else if (key == "fuelStartup")
            put(r.fuelStartup, one(), lineNo);
        else if (key == "fuelTakeoff")
            put(r.fuelTakeoff, one(), lineNo);
        else if (key == "fuelCruise")
            put(r.fuelCruise, one(), lineNo);
        else if (key == "fuelCapacity")
            put(r.fuelCapacity, one(), lineNo);
        else if (key == "forwardLimit")
            put(r.forwardLimit, one(), lineNo);
        else if (key == "aftLimit")
            put(r.aftLimit, one(), lineNo);
        else if (key == "takeoffWeight")
            put(r.takeoffWeight, one(), lineNo);
        else if (key == "emptyWeight")
            put(r.emptyWeight, one(), lineNo);
        else if (key == "aircraftMoment")
            put(r.aircraftMoment, one(), lineNo);
        else if (key == "arms") {
            if (values.size() != datafiles::kLoadingArms) fail("arms takes seven values", lineNo);
            for (size_t i = 0; i < values.size(); ++i) put(r.arms[i], values[i], lineNo);
        } else if (key == "speeds") {
            if (one() != "KTS" && one() != "MPH") fail("speeds are KTS or MPH", lineNo);
            r.speedsInKnots = one() == "KTS" ? 1 : 0;
        } else if (key == "armUnits") {
            if (one() != "INCHES" && one() != "MILLIMETERS") fail("INCHES or MILLIMETERS", lineNo);
            r.armUnits[0] = one() == "INCHES" ? 1 : 2;
            r.armUnits[1] = 0;
        } else {
            fail("unknown field " + key, lineNo);
        }
    }
    dos::ReplacementFile out(argv[2]);
    out.file().write(records.data(), records.size() * sizeof(records[0]));
    out.commit();
    return 0;
}
