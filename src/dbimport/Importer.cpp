#include "dbimport/Importer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <exception>
#include <thread>
#include <unordered_map>

#include "dbimport/Catalogue.h"
#include "dbimport/Csv.h"
#include "dbimport/Fields.h"
#include "dbimport/InputStream.h"
#include "dbimport/Mapping.h"
#include "dbimport/NearestAirports.h"
#include "dbimport/OurAirports.h"
#include "dbimport/Regions.h"
#include "dbimport/XPlaneApt.h"
#include "dbimport/XPlaneNav.h"
#include "dos/HostPath.h"

namespace dbimport {

bool Box::contains(double lat, double lon) const {
    if (lat < south || lat > north) return false;
    if (west <= east) return lon >= west && lon <= east;
    return lon >= west || lon <= east;  // across the 180th meridian
}

using Country = NearestAirports::Country;

struct Importer::State {
    Catalogue catalogue;
    std::deque<Place> places;        // grows without copying, in blocks
    std::vector<std::string> notes;  // scenery note by source file
    int currentSource = -1;
    // Every airport read that has a position, whether the options keep it or
    // not, so that a navaid's state does not depend on them.
    NearestAirports airports;
    // The states the data gives the CSV airports, for their navaids.
    std::unordered_map<std::string, std::string> csvAirportStates;

    void noteAirport(const Place& p);
};

void Importer::State::noteAirport(const Place& p) {
    std::string state = chooseState(p);
    Country country = Country::Other;
    if (state == "--") {
        // The codes of the contiguous United States and of Canada name no
        // state, but their country.
        std::string ident = upper(p.ident);
        if (ident.size() == 4 && ident[0] == 'K') country = Country::UnitedStates;
        if (ident.size() == 4 && ident[0] == 'C') country = Country::Canada;
    } else if (isUsStateCode(state)) {
        country = Country::UnitedStates;
    } else if (isCanadianProvinceCode(state)) {
        country = Country::Canada;
    }
    airports.add({p.lat, p.lon, {state[0], state[1]}, p.state.size() == 2, country});
    if (!p.fromSimulator && p.state.size() == 2) csvAirportStates.emplace(p.ident, p.state);
}

namespace {

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "1000 Version - data cycle 2013.10, build ..." -> "2013.10".
std::string dataCycle(std::string_view header) {
    size_t at = header.find("data cycle ");
    if (at == std::string_view::npos) return {};
    std::string_view rest = header.substr(at + 11);
    size_t end = 0;
    while (end < rest.size() && rest[end] != ',' && rest[end] != ' ') ++end;
    return std::string(rest.substr(0, end));
}

bool regionMatches(const Place& p, const std::string& state,
                   const std::vector<std::string>& regions) {
    if (regions.empty()) return true;
    std::string ident = upper(p.ident);
    for (const auto& code : regions) {
        if (code == state || code == p.country || code == p.isoRegion ||
            code == upper(p.icaoRegion))
            return true;
        // The ICAO nationality letters of a four-letter identifier ("K", "EG").
        if (code.size() <= 2 && ident.size() == 4 && ident.compare(0, code.size(), code) == 0)
            return true;
    }
    return false;
}

// Runs work(begin, end) over [0, n) in slices of `slice` indexes that a few
// threads take in turn, as each is done with the last (the places differ in
// the work they need); the work of each index must touch only what belongs
// to that index. An exception on any thread is raised again here once all
// have ended.
template <typename Work>
void inSlices(size_t n, size_t slice, const Work& work) {
    size_t slices = (n + slice - 1) / slice;
    size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), 8);
    threads = std::min(threads, slices);
    if (threads <= 1) {
        if (n > 0) work(size_t{0}, n);
        return;
    }
    std::atomic<size_t> next{0};
    std::vector<std::exception_ptr> failed(threads);
    auto run = [&](size_t t) {
        try {
            for (size_t i; (i = next.fetch_add(1)) < slices;)
                work(i * slice, std::min(n, (i + 1) * slice));
        } catch (...) {
            failed[t] = std::current_exception();
            next = slices;
        }
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(run, t);
    run(0);
    for (auto& thread : pool) thread.join();
    for (auto& e : failed)
        if (e) std::rethrow_exception(e);
}

enum class Format { Apt, Nav, Csv };

struct Detected {
    Format format = Format::Csv;
    int version = 0;
    std::string versionLine;
    CsvKind csvKind = CsvKind::Airports;
    std::vector<std::string> csvHeader;
    uint64_t headerLines = 0;  // lines before the data
};

// The format, from the first lines: X-Plane files start with "I" or "A" and a
// "NNNN Version" line; the OurAirports files with a header row. Returns why
// the file cannot be read, or "".
std::string detect(const std::string& path, Detected& d) {
    InputStream in(path);
    std::string_view line;
    std::vector<std::string> head;
    std::vector<uint64_t> at;
    while (head.size() < 3 && in.nextLine(line)) {
        if (trim(line).empty()) continue;
        head.emplace_back(line);
        at.push_back(in.lineNumber());
    }
    // A byte-order mark before the first line is not part of it.
    if (!head.empty() && head[0].rfind("\xEF\xBB\xBF", 0) == 0) head[0].erase(0, 3);
    if (head.empty())
        return in.damaged() ? "damaged compressed data (" + in.damage() + ")" : "empty file";
    std::string first(trim(head[0]));
    auto versionLine = [](std::string_view text) {
        Fields f(text);
        return toLong(f[0]).has_value() && f[1] == "Version";
    };
    // Some copies lose the "I" line; the version line alone is enough.
    size_t v = first == "I" || first == "A" ? 1 : 0;
    if (v < head.size() && versionLine(head[v])) {
        d.version = static_cast<int>(*toLong(Fields(head[v])[0]));
        d.versionLine = head[v];
        d.headerLines = at[v];
        bool apt = head[v].find("AptXP") != std::string::npos;
        bool nav = head[v].find("NavXP") != std::string::npos;
        if (!apt && !nav && v + 1 < head.size()) {
            // Told apart by the first row: airport headers (1, 16, 17) carry
            // an integer elevation, navaid rows a latitude.
            Fields row(head[v + 1]);
            int code = leadingCode(head[v + 1]);
            apt = (code == 1 || code == 16 || code == 17) && toLong(row[1]).has_value();
            nav = code >= 2 && code <= 15 && row[1].find('.') != std::string_view::npos;
        }
        if (apt) {
            if (d.version < 1000 || d.version >= 1300)
                return "apt.dat version " + std::to_string(d.version) +
                       " is not read (1000 to 1200 are)";
            d.format = Format::Apt;
        } else if (nav) {
            if (d.version != 810 && d.version != 1100 && d.version != 1150 && d.version != 1200)
                return "nav.dat version " + std::to_string(d.version) +
                       " is not read (810, 1100, 1150 and 1200 are)";
            d.format = Format::Nav;
        } else {
            return "an X-Plane file that is neither apt.dat nor nav.dat";
        }
        return {};
    }
    if (v == 1) return "an X-Plane file without a version line";
    CsvParser csv;
    if (!csv.feed(head[0])) return "not a recognised format (no header row)";
    d.csvHeader = csv.fields();
    for (auto& h : d.csvHeader) h = std::string(trim(h));
    auto kind = CsvTableReader::recognise(d.csvHeader);
    if (!kind)
        return "not a recognised format (neither an X-Plane apt.dat or nav.dat, nor an "
               "OurAirports airports, runways, airport-frequencies or navaids table)";
    d.csvKind = *kind;
    d.format = Format::Csv;
    d.headerLines = at[0];
    return {};
}

class Progress {
  public:
    Progress(bool on, std::string name) : on_(on), name_(std::move(name)) {}
    ~Progress() {
        if (on_ && shown_ >= 0) std::fprintf(stderr, "\r%-60s\r", "");
    }
    void update(uint64_t done, uint64_t total) {
        if (!on_ || total == 0) return;
        int pct = static_cast<int>(done * 100 / total);
        if (pct == shown_) return;
        shown_ = pct;
        int bar = pct * 30 / 100;
        std::fprintf(stderr, "\r%-20.20s [%.*s%*s] %3d%%", name_.c_str(), bar,
                     "##############################", 30 - bar, "", pct);
        std::fflush(stderr);
    }

  private:
    bool on_;
    std::string name_;
    int shown_ = -1;
};

}  // namespace

Importer::Importer(ImportOptions options, std::function<void(const std::string&)> message)
    : state_(std::make_shared<State>()),
      options_(std::move(options)),
      message_(std::move(message)) {
    state_->catalogue.addPlace = [this](Place&& p) {
        auto kindIndex = static_cast<size_t>(p.kind);
        auto leave = [&](LeftOut why) { ++summary_.leftOut[kindIndex][static_cast<size_t>(why)]; };
        if (isAirportKind(p.kind) && p.hasPosition) state_->noteAirport(p);
        if (!options_.kinds[kindIndex]) return leave(LeftOut::Kind);
        if (!p.hasPosition) return leave(LeftOut::NoPosition);
        if (options_.box && !options_.box->contains(p.lat, p.lon)) return leave(LeftOut::Region);
        if (!regionMatches(p, chooseState(p), options_.regions)) {
            // A navaid may yet take the state of an airport near it.
            if (isAirportKind(p.kind) || !p.state.empty()) return leave(LeftOut::Region);
            p.regionPending = true;
        }
        if (!chooseId(p, options_.longIds))
            return leave(options_.longIds == LongIds::Drop && p.ident.size() > 3 ? LeftOut::LongId
                                                                                 : LeftOut::BadId);
        p.source = state_->currentSource;
        state_->places.push_back(std::move(p));
    };
}

bool Importer::readFile(const std::string& path) {
    std::string name = baseName(path);
    if (!dos::fileExists(path)) {
        message_(path + ": no such file");
        return false;
    }
    if (dos::directoryExists(path)) {
        message_(path + ": is a directory, not a data file");
        return false;
    }
    auto fail = [&](const std::string& why) {
        message_(path + ": " + why);
        return false;
    };
    Detected d;
    if (std::string why = detect(path, d); !why.empty()) return fail(why);
    Format format = d.format;
    int version = d.version;
    const std::vector<std::string>& header = d.csvHeader;

    InputStream in(path);
    LineReport report(name, message_);
    Progress progress(options_.progress, name);
    std::string_view line;
    while (in.lineNumber() < d.headerLines && in.nextLine(line)) {
    }

    int source = -1;
    if (format != Format::Csv) {
        std::string cycle = dataCycle(d.versionLine);
        std::string note = std::string("X-PLANE ") + (format == Format::Apt ? "APT" : "NAV") +
                           std::to_string(version) + (cycle.empty() ? "" : " CYCLE " + cycle);
        state_->notes.push_back(note);
        source = static_cast<int>(state_->notes.size()) - 1;
    }
    state_->currentSource = source;

    constexpr uint64_t kProgressEvery = 1 << 16;
    if (format == Format::Apt) {
        AptReader reader(state_->catalogue, report);
        while (in.nextLine(line)) {
            reader.line(line, in.lineNumber());
            if ((in.lineNumber() & (kProgressEvery - 1)) == 0)
                progress.update(in.fileBytesRead(), in.fileSize());
        }
        reader.finish();
    } else if (format == Format::Nav) {
        NavReader reader(state_->catalogue, report, version);
        while (in.nextLine(line)) {
            reader.line(line, in.lineNumber());
            if ((in.lineNumber() & (kProgressEvery - 1)) == 0)
                progress.update(in.fileBytesRead(), in.fileSize());
        }
    } else {
        CsvTableReader reader(state_->catalogue, report, d.csvKind, header);
        CsvParser csv;
        uint64_t recordLine = 0;
        while (in.nextLine(line)) {
            if (csv.linesInRecord() == 0 || !csv.pending()) recordLine = in.lineNumber();
            if (!csv.feed(line)) {
                if (csv.linesInRecord() >= CsvParser::kMaxLinesPerRecord) {
                    report.dataLine();
                    report.bad(recordLine, "a quoted field that does not end");
                    csv.reset();
                }
                continue;
            }
            if (csv.fields().size() == 1 && trim(csv.fields()[0]).empty()) continue;
            if (csv.malformed()) {
                report.dataLine();
                report.bad(recordLine, "text after a closing quote");
                continue;
            }
            reader.record(csv.fields(), recordLine);
            if ((in.lineNumber() & (kProgressEvery - 1)) == 0)
                progress.update(in.fileBytesRead(), in.fileSize());
        }
        if (csv.pending()) {
            report.dataLine();
            report.bad(recordLine, "a quoted field that does not end");
        }
    }
    if (in.damaged()) return fail("damaged compressed data (" + in.damage() + ")");
    summary_.badLines += report.badLines();
    if (report.badLines() > 10 &&
        static_cast<double>(report.badLines()) >
            options_.maxBadShare * static_cast<double>(report.dataLines())) {
        return fail(std::to_string(report.badLines()) + " of " +
                    std::to_string(report.dataLines()) +
                    " data lines are malformed, more than the share allowed; nothing written");
    }
    return true;
}

void Importer::finish(const LetterSink& sink) {
    State& st = *state_;
    Catalogue& cat = st.catalogue;
    summary_.closed = cat.closedAirports;

    // A navaid that the data gives no state takes the state of its
    // associated airport (OurAirports), else of the nearest airport that the
    // data gives one, within 30 NM; else its own country or ICAO region;
    // else the state of the nearest airport within 30 NM, or, where that
    // airport has none, of the nearest within 30 NM that has one (the region
    // its identifier names) -- of the same country, when the nearest is one
    // of the contiguous United States or of Canada, whose codes (KJFK, CYVR)
    // name no state: so the VOR-DME of Vancouver does not take the state of
    // the private fields of Washington across the border.
    constexpr double kStateReachMetres = 30 * 1852.0;
    using Airport = NearestAirports::Airport;
    auto nearest = [&](const Place& p, auto&& wanted) {
        return st.airports.nearest(p.lat, p.lon, kStateReachMetres, wanted);
    };
    auto stateOf = [](const Airport* a) { return a ? std::string(a->state, 2) : std::string(); };
    auto dataState = [&](const Place& p) {
        return stateOf(nearest(p, [](const Airport& a) { return a.fromData; }));
    };
    auto anyState = [&](const Place& p) -> std::string {
        const Airport* closest = nearest(p, [](const Airport&) { return true; });
        if (!closest || closest->hasState()) return stateOf(closest);
        Country country = closest->country;
        return stateOf(nearest(p, [&](const Airport& a) {
            return a.hasState() && (country == Country::Other || a.country == country);
        }));
    };

    // Records are made only for the places kept, in the written order.
    struct Entry {
        size_t place;
        std::string id;
        IdRule rule;
        std::string name;
        std::string state;
        PlaceKind kind;
        uint32_t order;
    };
    // Each place is mapped on its own (the tables it looks into are only
    // read), so the places are shared out between threads; what is counted
    // and kept is then taken in reading order.
    struct Mapped {
        std::string state, name;
        std::optional<ChosenId> chosen;
        bool leftOut = false;
    };
    std::vector<Mapped> mapped(st.places.size());
    inSlices(st.places.size(), 512, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            Place& p = st.places[i];
            Mapped& m = mapped[i];
            if (isAirportKind(p.kind)) {
                if (!p.fromSimulator) {
                    if (auto it = cat.runways.find(p.ident); it != cat.runways.end())
                        p.runways = it->second;
                    if (auto it = cat.frequencies.find(p.ident); it != cat.frequencies.end())
                        p.frequencies = it->second;
                }
                if (auto it = cat.localizers.find(p.ident); it != cat.localizers.end())
                    p.localizers = it->second;
            } else if (p.state.empty()) {
                if (auto it = st.csvAirportStates.find(p.associatedAirport);
                    it != st.csvAirportStates.end())
                    p.state = it->second;
                else
                    p.state = dataState(p);
            }
            m.state = chooseState(p);
            if (m.state == "--" && !isAirportKind(p.kind)) {
                if (std::string near = anyState(p); !near.empty()) m.state = near;
            }
            if (p.regionPending && !regionMatches(p, m.state, options_.regions)) {
                m.leftOut = true;
                continue;
            }
            m.chosen = chooseId(p, options_.longIds);
            m.name = recordName(p);
        }
    });
    std::vector<Entry> entries;
    entries.reserve(st.places.size());
    for (size_t i = 0; i < st.places.size(); ++i) {
        Place& p = st.places[i];
        Mapped& m = mapped[i];
        if (m.leftOut) {
            ++summary_.leftOut[static_cast<size_t>(p.kind)][static_cast<size_t>(LeftOut::Region)];
            p = Place{};
            continue;
        }
        entries.push_back({i, std::move(m.chosen->id), m.chosen->rule, std::move(m.name),
                           std::move(m.state), p.kind, p.order});
    }
    mapped = {};

    // Identifier clashes: the shell tells records apart by id and name, so of
    // places that share both only one is kept: one whose identifier was taken
    // as given before one that was shortened by a local code or an ICAO form,
    // before one cut to its last three characters; then the first read.
    //
    // Both sorts work on small keys side by side in memory: the identifier
    // (one to three letters or digits, never a NUL) packed into an integer
    // orders as its text does, and so do the first eight bytes of the name;
    // the whole name and the rest are looked at only on a tie.
    struct Key {
        uint64_t head;
        uint64_t namePrefix;
        uint32_t entry;
    };
    auto packed = [](const std::string& text, size_t bytes) {
        uint64_t v = 0;
        for (size_t i = 0; i < bytes; ++i)
            v = v << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
        return v;
    };
    std::vector<Key> keys(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        keys[i] = {packed(entries[i].id, 3), packed(entries[i].name, 8), static_cast<uint32_t>(i)};
    // By identifier and name, the one to keep first.
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.head != b.head) return a.head < b.head;
        if (a.namePrefix != b.namePrefix) return a.namePrefix < b.namePrefix;
        const Entry &x = entries[a.entry], &y = entries[b.entry];
        if (int c = x.name.compare(y.name); c != 0) return c < 0;
        if (x.rule != y.rule) return x.rule < y.rule;
        return x.order < y.order;
    });
    std::vector<Key> kept;
    kept.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const Entry& e = entries[keys[i].entry];
        if (i > 0 && keys[i].head == keys[i - 1].head &&
            keys[i].namePrefix == keys[i - 1].namePrefix &&
            e.name == entries[keys[i - 1].entry].name) {
            ++summary_.leftOut[static_cast<size_t>(e.kind)][static_cast<size_t>(LeftOut::Clash)];
            continue;
        }
        kept.push_back(keys[i]);
        kept.back().head = kept.back().head << 8 | static_cast<uint64_t>(e.kind);
    }
    keys = {};

    // The written order: by identifier, then airports before navaids, then
    // name and state, then reading order; so the same data gives the same
    // files.
    std::sort(kept.begin(), kept.end(), [&](const Key& a, const Key& b) {
        if (a.head != b.head) return a.head < b.head;
        if (a.namePrefix != b.namePrefix) return a.namePrefix < b.namePrefix;
        const Entry &x = entries[a.entry], &y = entries[b.entry];
        if (int c = x.name.compare(y.name); c != 0) return c < 0;
        if (x.state != y.state) return x.state < y.state;
        return x.order < y.order;
    });

    // One letter file at a time, in the order of their names ('0'..'9' sort
    // before 'A'..'Z'), so that only one file's records are held; the 26
    // letters always, the digits when they hold records.
    char nextLetter = 'A';  // the first of A..Z not yet handed over
    auto emitEmptyLettersBefore = [&](char next) {
        for (; nextLetter <= 'Z' && nextLetter < next; ++nextLetter) sink(nextLetter, {});
    };
    // The records of a few letters are made at a time, shared out between
    // threads, and handed over letter by letter.
    constexpr size_t kBatchRecords = 8192;
    for (size_t k = 0; k < kept.size();) {
        std::vector<std::pair<size_t, size_t>> letters;  // [begin, end) in kept
        for (size_t end = k; end < kept.size() && end - k < kBatchRecords;) {
            size_t begin = end;
            char c = entries[kept[begin].entry].id[0];
            while (end < kept.size() && entries[kept[end].entry].id[0] == c) ++end;
            letters.emplace_back(begin, end);
        }
        size_t batchEnd = letters.back().second;
        std::vector<std::vector<datafiles::NavaidRecord>> made(letters.size());
        std::vector<datafiles::NavaidRecord*> slot(batchEnd - k);
        for (size_t l = 0; l < letters.size(); ++l) {
            made[l].resize(letters[l].second - letters[l].first);
            for (size_t j = letters[l].first; j < letters[l].second; ++j)
                slot[j - k] = &made[l][j - letters[l].first];
        }
        inSlices(slot.size(), 512, [&](size_t begin, size_t end) {
            for (size_t j = begin; j < end; ++j) {
                const Entry& e = entries[kept[k + j].entry];
                Place& p = st.places[e.place];
                *slot[j] = makeRecord(p, e.id, e.state,
                                      p.source >= 0 ? st.notes[static_cast<size_t>(p.source)] : "");
                p = Place{};  // its memory is no longer needed
            }
        });
        for (size_t l = 0; l < letters.size(); ++l) {
            auto [begin, end] = letters[l];
            char c = entries[kept[begin].entry].id[0];
            emitEmptyLettersBefore(c);
            for (size_t j = begin; j < end; ++j) {
                const Entry& e = entries[kept[j].entry];
                ++summary_.kept[static_cast<size_t>(e.kind)];
                for (const auto& line : made[l][j - begin].ilsLines)
                    if (!line.empty()) ++summary_.localizers;
                if (c >= '0' && c <= '9') ++summary_.digitFiles;
                if (e.rule == IdRule::LastThree) ++summary_.lastThree;
                ++summary_.records;
            }
            sink(c, std::move(made[l]));
            made[l] = {};
            if (c >= 'A' && c <= 'Z') nextLetter = static_cast<char>(c + 1);
        }
        k = batchEnd;
    }
    emitEmptyLettersBefore('Z' + 1);
    st.places.clear();
    st.places.shrink_to_fit();
    st.airports.clear();
}

LetterFiles Importer::finish() {
    LetterFiles out;
    finish([&](char letter, std::vector<datafiles::NavaidRecord>&& records) {
        out.files.emplace_back(letter, std::move(records));
    });
    return out;
}

}  // namespace dbimport
