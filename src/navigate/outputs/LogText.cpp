/*
 * Builds each row in two pieces, because the last four columns depend on whether the leg is
 * flyable. Legs name their ends by index into the route, so the log must belong to this same
 * route.
 */
#include "navigate/outputs/LogText.h"

#include <cmath>
#include <cstdio>

#include "navigate/core/TextFormat.h"

namespace navigate {

std::string logText(const Route& route, const NavLog& log) {
    std::string t = "from\tto\tident\tfreq\ttc\tmc\tdist\talt\ttas\thdg\tgs\tete\tfuel\n";
    // Reused for both pieces of a row; snprintf cuts a piece at 255 characters rather than writing
    // past the end.
    char row[256];
    for (const Leg& l : log.legs) {
        const RoutePoint& a = route[l.from];
        const RoutePoint& b = route[l.to];
        // Ends in a tab, not a newline, as the second piece completes the row. An altitude of
        // 5499.6 prints as 5500.
        std::snprintf(row, sizeof row, "%s\t%s\t%s\t%s\t%s\t%s\t%.1f\t%ld\t%ld\t", a.ident.c_str(),
                      b.ident.c_str(), b.ident.c_str(), navFrequency(b).c_str(),
                      wholeDegrees(l.trueCourse).c_str(), wholeDegrees(l.magneticCourse).c_str(),
                      l.distanceNm, std::lround(l.altitudeFt), std::lround(l.tasKt));
        t += row;
        // A leg the wind allows no ground speed has no heading, time or fuel.
        if (l.flyable)
            std::snprintf(row, sizeof row, "%s\t%ld\t%ld\t%.1f\n",
                          wholeDegrees(l.magneticHeading).c_str(), std::lround(l.groundSpeedKt),
                          std::lround(l.minutes), l.fuel);
        else
            std::snprintf(row, sizeof row, "-\t-\t-\t-\n");
        t += row;
    }
    for (const std::string& w : log.warnings) t += "# " + w + "\n";
    return t;
}

}  // namespace navigate
