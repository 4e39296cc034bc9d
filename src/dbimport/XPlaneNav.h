#pragma once
// The navaids of an X-Plane nav.dat (versions 810, 1100, 1150, 1200): NDBs
// (row 2) and VORs (row 3) become places; localizers (rows 4 and 5) become
// ILS lines of their airport. Markers, glide slopes and DMEs are skipped.

#include <string_view>

#include "dbimport/Catalogue.h"

namespace dbimport {

class NavReader {
  public:
    NavReader(Catalogue& catalogue, LineReport& report, int version)
        : catalogue_(catalogue), report_(report), regionFields_(version >= 1100) {}

    void line(std::string_view text, uint64_t lineNumber);
    bool ended() const { return ended_; }

    // "KENNEDY VOR-DME" -> kind VOR-DME, name "KENNEDY".
    static void splitVorName(std::string_view full, PlaceKind& kind, std::string_view& name);
    static std::string_view ndbName(std::string_view full);

  private:
    Catalogue& catalogue_;
    LineReport& report_;
    // From version 1100 on, the airport (or "ENRT") and the ICAO region come
    // between the identifier and the name.
    bool regionFields_;
    bool ended_ = false;
};

}  // namespace dbimport
