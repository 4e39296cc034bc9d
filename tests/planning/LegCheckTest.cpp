// The leg check: positions from the records' texts, the verdict on a leg in
// 6-byte reals, and the rule by which the lookups call it.

#include <gtest/gtest.h>

#include "datafiles/NavaidRecord.h"
#include "planning/LegCheck.h"
#include "shell/ShellState.h"

namespace {

using datafiles::NavaidRecord;
using datafiles::Real6;
using planning::Position;

NavaidRecord at(const char* latDeg, const char* latMin, const char* lonDeg, const char* lonMin) {
    NavaidRecord r{};
    r.id = "PT";
    r.latDegrees = latDeg;
    r.latMinutes = latMin;
    r.lonDegrees = lonDeg;
    r.lonMinutes = lonMin;
    return r;
}

Position position(int latDeg, int latMin, int lonDeg, int lonMin) {
    return planning::positionOf(at(std::to_string(latDeg).c_str(), std::to_string(latMin).c_str(),
                                   std::to_string(lonDeg).c_str(), std::to_string(lonMin).c_str()));
}

TEST(PositionOf, DegreesAndMinutesOfTheTextsWithTheTextNumberRule) {
    struct Case {
        NavaidRecord record;
        double latitude, longitude;
    } cases[] = {
        {at("42", "30", "71", "0"), 42.5, 71.0},
        {at(" 40", "15", "074", "45"), 40.25, 74.75},
        // Minutes with a trailing blank do not convert: the whole degrees.
        {at("42", "3 ", "71", "1 "), 42.0, 71.0},
        // The longitude degrees lose their first blank, the latitude's not.
        {at("42 ", "0", "1 2", "0"), 0.0, 12.0},
        {at("", "", "X", "6"), 0.0, 0.1},
    };
    for (const Case& c : cases) {
        const Position p = planning::positionOf(c.record);
        EXPECT_NEAR(p.latitude.toDouble(), c.latitude, 1e-9) << c.record.latDegrees.str();
        EXPECT_NEAR(p.longitude.toDouble(), c.longitude, 1e-9) << c.record.lonDegrees.str();
    }
}

TEST(JudgeLeg, LongLegsAreRefusedOnlyWhenTheyAlsoSpanMoreThanThirtyDegrees) {
    struct Case {
        const char* what;
        Position from, to;
        double distance;  // -1: a quarter of the earth or more
        bool refused;
    } cases[] = {
        {"the same position", position(42, 22, 71, 0), position(42, 22, 71, 0), 0.0, false},
        {"1200 NM north", position(40, 0, 100, 0), position(60, 0, 100, 0), 1200.0, false},
        {"1200 NM south", position(60, 0, 100, 0), position(40, 0, 100, 0), 1200.0, false},
        {"1199 NM across 31 degrees", position(49, 30, 100, 0), position(49, 30, 131, 0), 1199.4,
         true},
        {"1197 NM across exactly 30 degrees", position(48, 0, 100, 0), position(48, 0, 130, 0),
         1196.8, false},
        {"999.96 NM rounds to 1000.0", position(56, 50, 100, 0), position(58, 0, 131, 9), 1000.0,
         false},
        {"1000.06 NM rounds to 1000.1", position(56, 53, 100, 0), position(58, 24, 131, 18), 1000.1,
         true},
        {"a quarter of the earth across", position(0, 0, 0, 0), position(0, 0, 95, 0), -1, true},
        {"a quarter of the earth along", position(0, 0, 10, 0), position(89, 0, 180, 0), -1, true},
        {"far, but within 30 degrees", position(80, 0, 0, 0), position(0, 0, 20, 0), 4836.5, false},
    };
    for (const Case& c : cases) {
        const planning::LegVerdict v = planning::judgeLeg(c.from, c.to);
        if (c.distance < 0) {
            EXPECT_FALSE(v.distanceNm.has_value()) << c.what;
        } else {
            ASSERT_TRUE(v.distanceNm.has_value()) << c.what;
            EXPECT_NEAR(v.distanceNm->toDouble(), c.distance, 0.05) << c.what;
        }
        EXPECT_EQ(v.tooLong, c.refused) << c.what;
    }
}

TEST(JudgeLeg, TwoPointsAtNearlyOnePlaceAreZeroApartWhateverTheRounding) {
    // Positions a fraction of a minute apart, where the cosine of the
    // central angle rounds to 1 or a little above it.
    const Real6 lat = Real6(42) + Real6(22) / Real6(60);
    for (int step = 0; step < 200; ++step) {
        const Real6 tiny = Real6::fromDouble(step * 1e-9);
        const planning::LegVerdict v =
            planning::judgeLeg({lat, Real6(71)}, {lat + tiny, Real6(71) - tiny});
        ASSERT_TRUE(v.distanceNm.has_value());
        EXPECT_LT(v.distanceNm->toDouble(), 0.05) << step;
        EXPECT_FALSE(v.tooLong);
    }
}

TEST(CallingRule, OnlyManualRoutesFromTheSecondPointAreCheckedAndARefusedPointIsNotKept) {
    shell::ShellState& s = shell::shellState();
    planning::LegCheckState& legs = planning::legCheckState();
    const NavaidRecord boston = at("42", "22", "71", "0");
    const NavaidRecord seattle = at("47", "27", "122", "18");  // 2160 NM, 51 degrees across
    const NavaidRecord albany = at("42", "45", "73", "48");

    // Manual route: the departure is taken unchecked.
    s.activity = shell::Activity::kNavigate;
    s.subMode = shell::PlanMode::kManual;
    s.step = shell::PlanStep::kDeparture;
    s.legTooLong = true;
    EXPECT_TRUE(planning::applyCallingRule(boston));
    EXPECT_FALSE(s.legTooLong);
    EXPECT_EQ(legs.previousPoint.longitude.toDouble(), 71.0);

    // The second point is measured from it and refused.
    s.step = shell::PlanStep::kDestination;
    EXPECT_FALSE(planning::applyCallingRule(seattle));
    EXPECT_TRUE(s.legTooLong);
    EXPECT_EQ(legs.previousPoint.longitude.toDouble(), 71.0) << "a refused point is not kept";

    // The next one is measured from Boston again.
    EXPECT_TRUE(planning::applyCallingRule(albany));
    EXPECT_FALSE(s.legTooLong);
    EXPECT_NEAR(legs.previousPoint.longitude.toDouble(), 73.8, 1e-9);

    // Automatic routes and the navaid menu are never checked.
    for (auto [activity, subMode] : {std::pair{1, 1}, std::pair{2, 2}}) {
        s.activity = static_cast<shell::Activity>(activity);
        s.subMode = static_cast<shell::PlanMode>(subMode);
        s.step = shell::PlanStep::kNavaid;
        EXPECT_TRUE(planning::applyCallingRule(seattle));
        EXPECT_FALSE(s.legTooLong);
        planning::acceptPoint(planning::positionOf(boston));
    }
}

}  // namespace
