#include "planning/LegCheck.h"

#include "datafiles/TextNumber.h"
#include "shell/ShellState.h"

namespace planning {

using datafiles::Real6;

namespace {

Real6 degreesPerRadian() {
    static const Real6 value = datafiles::textToReal6("57.2957795");
    return value;
}

Real6 degreesOf(std::string_view degrees, std::string_view minutes) {
    return Real6(datafiles::textToInt16(degrees)) +
           Real6(datafiles::textToInt16(minutes)) / Real6(60);
}

}  // namespace

Position positionOf(const datafiles::NavaidRecord& r) {
    return {degreesOf(r.latDegrees.view(), r.latMinutes.view()),
            degreesOf(datafiles::withoutFirstBlank(r.lonDegrees.view()), r.lonMinutes.view())};
}

LegVerdict judgeLeg(const Position& previous, const Position& next) {
    const Real6 k = degreesPerRadian();
    const Real6 dLon = previous.longitude - next.longitude;
    const Real6 dLat = previous.latitude - next.latitude;
    const Real6 p = datafiles::cos(next.latitude / k) * datafiles::cos(previous.latitude / k);
    // The cosine of the leg's central angle.
    const Real6 x = datafiles::cos(abs(dLat) / k) + p * datafiles::cos(abs(dLon) / k) - p;
    const bool wide = abs(dLon) > Real6(30);
    LegVerdict verdict;
    if (!(x > Real6(0))) {
        verdict.tooLong = wide;
        return verdict;
    }
    // Two points at (nearly) one place can put x a rounding error above 1:
    // the leg is then 0 long, not a square root of a negative number.
    const Real6 sine2 = Real6(1) - x * x;
    const Real6 c = sine2 > Real6(0) ? datafiles::arctan(datafiles::sqrt(sine2) / x) : Real6(0);
    Real6 d = c * k * Real6(60);
    d = (d * Real6(10) + Real6::fromDouble(0.5)).integerPart() / Real6(10);
    verdict.distanceNm = d;
    verdict.tooLong = d > Real6(1000) && wide;
    return verdict;
}

LegCheckState& legCheckState() {
    static LegCheckState state;
    return state;
}

void checkLeg() {
    const LegCheckState& s = legCheckState();
    shell::shellState().legTooLong = judgeLeg(s.previousPoint, s.newPoint).tooLong;
}

void acceptPoint(const Position& position) {
    legCheckState().previousPoint = position;
}

bool applyCallingRule(const datafiles::NavaidRecord& record) {
    shell::ShellState& s = shell::shellState();
    const Position position = positionOf(record);
    if (s.activity == shell::Activity::kNavigate && s.subMode == shell::PlanMode::kManual &&
        s.step > shell::PlanStep::kDeparture) {
        legCheckState().newPoint = position;
        checkLeg();
    } else {
        s.legTooLong = false;
    }
    if (s.legTooLong) return false;
    acceptPoint(position);
    return true;
}

}  // namespace planning
