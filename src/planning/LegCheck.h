#pragma once
// The leg check of manual routes: a leg longer than 1000 nautical miles that
// also spans more than 30 degrees of longitude is refused. Positions are
// taken from the records as plain unsigned angles (the letter files keep no
// hemisphere), and all arithmetic is in Real6, rounded as the 6-byte reals
// round, so that the decisions agree with them.

#include <optional>

#include "datafiles/NavaidRecord.h"
#include "datafiles/Real6.h"

namespace planning {

struct Position {
    datafiles::Real6 latitude;
    datafiles::Real6 longitude;
};

// Degrees + minutes / 60 of the record's text numbers (text that does not
// convert reads 0); the longitude degrees lose their first blank first.
Position positionOf(const datafiles::NavaidRecord& record);

// The verdict on one leg: the distance rounded to a tenth of a nautical mile
// (none when the central angle is 90 degrees or more, which is more than
// 1000 NM in any case) and whether the leg is refused.
struct LegVerdict {
    std::optional<datafiles::Real6> distanceNm;
    bool tooLong = false;
};
LegVerdict judgeLeg(const Position& previous, const Position& next);

// The route being built: the last accepted point and the one being checked.
struct LegCheckState {
    Position previousPoint;
    Position newPoint;
};
LegCheckState& legCheckState();

// Judges the leg from previousPoint to newPoint and sets legTooLong.
void checkLeg();
// previousPoint := the position.
void acceptPoint(const Position& position);

// The rule every way of choosing a point follows: in a manual route from
// the second point on the leg is checked, elsewhere legTooLong is cleared;
// the point becomes previousPoint unless it was refused. True when the
// point is taken.
bool applyCallingRule(const datafiles::NavaidRecord& record);

}  // namespace planning
