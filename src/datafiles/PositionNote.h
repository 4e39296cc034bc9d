#pragma once
// The letter files hold degrees and minutes with no hemisphere, and the
// shell and DBMERGE read them so: a record that says nothing more lies north
// and west, as the database has always assumed. An import says more by
// starting `comments` (empty in imported records) with the position as
// pilots write it, "N51 28.7 W000 27.3": the hemispheres, and tenths of a
// minute besides. The editor and DBMERGE show it as the comment it is.

#include <optional>
#include <string>
#include <string_view>

#include "datafiles/NavaidRecord.h"

namespace datafiles {

// Latitude and longitude in signed degrees, north and east positive.
struct GeoPosition {
    double lat = 0;
    double lon = 0;
};

// "N51 28.7 W000 27.3": 18 characters, minutes to the nearest tenth.
std::string positionNoteText(double lat, double lon);

// The note at the start of a comment, or nothing when the comment does not
// begin with one (anything may follow it after a blank).
std::optional<GeoPosition> readPositionNote(std::string_view comments);

// Where a record lies. The degrees and minutes of its fields give the place;
// the note, when there is one, gives the hemispheres, and its tenths when
// it rounds to the same whole minutes (a position changed in the editor
// since the import keeps the fields' figures). Without a note: north and
// west.
GeoPosition recordPosition(const NavaidRecord& record);
// Whether the record carries the note.
bool hasPositionNote(const NavaidRecord& record);

}  // namespace datafiles
