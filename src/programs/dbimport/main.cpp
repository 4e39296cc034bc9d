// dbimport: turns public airport and navaid data into the letter files of a
// VELTARIS database. In the order it starts things: the exit status of a
// failure, the command line into the import's options, the check of the
// target, the importer over each file, the writer with its commit, the
// summary.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dbimport/Fields.h"
#include "dbimport/Importer.h"
#include "dbimport/Regions.h"
#include "dos/RuntimeError.h"
#include "dos/Version.h"

namespace {

constexpr const char* kUsage = "usage: dbimport [OPTIONS] TARGET_DIR FILE...\n";

constexpr const char* kHelp =
    "Turns airport and navaid data into the letter files A.IDX to Z.IDX of a\n"
    "VELTARIS database in TARGET_DIR. Each FILE is recognised from its content:\n"
    "  X-Plane apt.dat (versions 1000 to 1200) and nav.dat (810, 1100, 1150, 1200),\n"
    "  plain or gzip-compressed;\n"
    "  OurAirports airports.csv, runways.csv, airport-frequencies.csv, navaids.csv.\n"
    "The files are replaced only when the whole import succeeds, and only with\n"
    "--replace when TARGET_DIR already holds a database.\n"
    "\n"
    "Options:\n"
    "  --box SOUTH,WEST,NORTH,EAST  keep places inside this box (signed degrees,\n"
    "                               north and east positive)\n"
    "  --region CODE[,CODE...]      keep places of these regions: a state (NY), an\n"
    "                               ISO country (US) or region (US-NY), an ICAO\n"
    "                               region (K6) or ICAO prefix (K, EG)\n"
    "  --kinds KIND[,KIND...]       kinds of place to keep: airport, seaplane,\n"
    "                               heliport, vor (with VOR-DME and VORTAC), ndb;\n"
    "                               default all\n"
    "  --long-ids=keep|drop         an identifier longer than three characters that\n"
    "                               has no local or ICAO short form (EGLL, NY22):\n"
    "                               keep its last three characters as the id (GLL,\n"
    "                               the whole one in the description), or leave the\n"
    "                               place out (default keep)\n"
    "  --max-bad PERCENT            share of malformed data lines a file may have\n"
    "                               before the import stops (default 1)\n"
    "  --replace                    replace the database that TARGET_DIR holds\n"
    "  --no-progress                no progress bar\n"
    "  -q, --quiet                  no progress bar and no summary\n"
    "  -h, --help                   this text\n"
    "  --version                    the program's version\n"
    "\n"
    "Exit status: 0 on success, 1 when the import failed (the target is left as it\n"
    "was), 2 on a usage error or a target that holds a database without --replace.\n";

int usageError(const std::string& why) {
    std::fprintf(stderr, "dbimport: %s\n%sTry 'dbimport --help'.\n", why.c_str(), kUsage);
    return 2;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string item(dbimport::trim(std::string_view(text).substr(start, comma - start)));
        if (!item.empty()) out.push_back(item);
        start = comma + 1;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever fails (an unreadable input, a full disk, a file-size limit),
    // the status is the 1 of a failed import; the report names the error.
    dos::ignoreFileSizeLimitSignal();
    dos::setRuntimeErrorExitStatus(1);
    dbimport::ImportOptions options;
    bool replace = false;
    options.progress = ::isatty(2) != 0;
    std::vector<std::string> positional;
    bool kindsGiven = false;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--") {
            for (++i; i < argc; ++i) positional.emplace_back(argv[i]);
            break;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        std::string value;
        bool hasValue = false;
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--version") {
            dos::printVersion("dbimport");
            return 0;
        } else if (arg == "-q" || arg == "--quiet") {
            options.quiet = true;
            options.progress = false;
        } else if (arg == "--replace") {
            replace = true;
        } else if (arg == "--no-progress") {
            options.progress = false;
        } else if (arg == "--box") {
            if (!takeValue()) return usageError("--box needs SOUTH,WEST,NORTH,EAST");
            auto parts = splitList(value);
            std::vector<double> v;
            for (const auto& p : parts)
                if (auto d = dbimport::toDouble(p)) v.push_back(*d);
            if (parts.size() != 4 || v.size() != 4 || v[0] > v[2] || v[0] < -90 || v[2] > 90 ||
                v[1] < -180 || v[1] > 180 || v[3] < -180 || v[3] > 180)
                return usageError("--box needs SOUTH,WEST,NORTH,EAST in degrees, south <= north");
            options.box = dbimport::Box{v[0], v[1], v[2], v[3]};
        } else if (arg == "--region") {
            if (!takeValue()) return usageError("--region needs a code");
            auto codes = splitList(value);
            if (codes.empty()) return usageError("--region needs a code");
            for (const auto& c : codes) options.regions.push_back(dbimport::upper(c));
        } else if (arg == "--kinds") {
            if (!takeValue()) return usageError("--kinds needs a list of kinds");
            if (!kindsGiven) options.kinds.fill(false);
            kindsGiven = true;
            auto set = [&](dbimport::PlaceKind k) { options.kinds[static_cast<size_t>(k)] = true; };
            for (const auto& k : splitList(value)) {
                std::string u = dbimport::upper(k);
                if (u == "AIRPORT" || u == "AIRPORTS")
                    set(dbimport::PlaceKind::Airport);
                else if (u == "SEAPLANE" || u == "SEAPLANES")
                    set(dbimport::PlaceKind::Seaplane);
                else if (u == "HELIPORT" || u == "HELIPORTS")
                    set(dbimport::PlaceKind::Heliport);
                else if (u == "VOR" || u == "VORS") {
                    set(dbimport::PlaceKind::Vor);
                    set(dbimport::PlaceKind::VorDme);
                    set(dbimport::PlaceKind::Vortac);
                } else if (u == "NDB" || u == "NDBS")
                    set(dbimport::PlaceKind::Ndb);
                else
                    return usageError("unknown kind '" + k + "'");
            }
        } else if (arg == "--long-ids") {
            if (!takeValue()) return usageError("--long-ids needs keep or drop");
            std::string u = dbimport::upper(value);
            if (u == "KEEP")
                options.longIds = dbimport::LongIds::Keep;
            else if (u == "DROP")
                options.longIds = dbimport::LongIds::Drop;
            else
                return usageError("--long-ids needs keep or drop, not '" + value + "'");
        } else if (arg == "--max-bad") {
            auto pct = takeValue() ? dbimport::toDouble(value) : std::nullopt;
            if (!pct || *pct < 0 || *pct > 100) return usageError("--max-bad needs a percentage");
            options.maxBadShare = *pct / 100.0;
        } else {
            return usageError("unknown option '" + arg + "'");
        }
    }
    if (positional.size() < 2) return usageError("a target directory and at least one file");

    auto message = [](const std::string& text) {
        std::fprintf(stderr, "dbimport: %s\n", text.c_str());
    };
    std::string target = positional[0];
    dos::setRuntimeErrorNote("dbimport: import stopped; " + target + " is unchanged");
    if (!replace && dbimport::DatabaseWriter::holdsDatabase(target)) {
        message(target + " already holds a database; give --replace to replace its letter files");
        return 2;
    }
    dbimport::Importer importer(options, message);
    for (size_t i = 1; i < positional.size(); ++i) {
        if (!importer.readFile(positional[i])) {
            message("import stopped; " + target + " is unchanged");
            return 1;
        }
    }
    // Each letter file is written as soon as it is made, so that only one is
    // held at a time.
    dbimport::DatabaseWriter writer(target, message);
    if (!writer.open()) {
        message("import stopped; " + target + " is unchanged");
        return 1;
    }
    importer.finish([&](char letter, std::vector<datafiles::NavaidRecord>&& records) {
        writer.write(letter, records);
    });
    writer.commit();
    if (!options.quiet) {
        std::printf("dbimport: wrote the letter files of %s\n%s", target.c_str(),
                    dbimport::summaryText(importer.summary()).c_str());
    }
    return 0;
}
