// The navigation arithmetic against figures that come from elsewhere: the
// model makers' reference declinations, GeographicLib's documented
// geodesics, the ICAO standard atmosphere table, and wind triangles worked
// by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "navigate/core/Atmosphere.h"
#include "navigate/core/Geodesy.h"
#include "navigate/core/MagneticModel.h"
#include "navigate/core/NavLog.h"
#include "navigate/core/WindTriangle.h"

using namespace navigate;

TEST(MagneticModel, ReferenceDeclinationsOfTheModel) {
    ASSERT_TRUE(magneticModelReady());
    // data/wmm/README.md: sea level, degrees east.
    struct Case {
        const char* place;
        double lat, lon, at2025, at2027;
    } cases[] = {
        {"Boston Logan", 42.3656, -71.0096, -14.07, -13.93},
        {"San Francisco", 37.6188, -122.3750, 12.95, 12.77},
        {"London Heathrow", 51.4700, -0.4543, 0.80, 1.14},
        {"Sydney", -33.9461, 151.1772, 12.81, 12.85},
        {"Santiago", -33.3930, -70.7858, 0.51, 0.15},
        {"Anchorage", 61.1743, -149.9983, 14.45, 13.88},
        {"0 N, 0 E", 0, 0, -4.02, -3.77},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(magneticVariation({c.lat, c.lon}, 2025.0), c.at2025, 0.1) << c.place;
        EXPECT_NEAR(magneticVariation({c.lat, c.lon}, 2027.0), c.at2027, 0.1) << c.place;
    }
}

TEST(MagneticModel, YearsOutsideTheModelAreHeldToItsEnds) {
    GeoPosition bos{42.3656, -71.0096};
    EXPECT_DOUBLE_EQ(magneticVariation(bos, 2019.0), magneticVariation(bos, 2025.0));
    EXPECT_DOUBLE_EQ(magneticVariation(bos, 2041.0), magneticVariation(bos, 2030.0));
}

TEST(Geodesy, GeographicLibsDocumentedGeodesics) {
    // JFK to LHR as GeographicLib's examples give it: 5551.76 km.
    GeodesicLeg jfkLhr = inverse({40.6, -73.8}, {51.6, -0.5});
    EXPECT_NEAR(jfkLhr.distanceNm, 5551759.24 / 1852, 0.1);
    // GeodSolve's example, JFK to Singapore: 003:18:29.9 177:29:09.2 15347628.
    GeodesicLeg jfkSin = inverse({40 + 38 / 60.0 + 23 / 3600.0, -(73 + 46 / 60.0 + 44 / 3600.0)},
                                 {1 + 21 / 60.0 + 33 / 3600.0, 103 + 59 / 60.0 + 22 / 3600.0});
    EXPECT_NEAR(jfkSin.initialCourse, 3 + 18 / 60.0 + 29.9 / 3600, 0.1);
    EXPECT_NEAR(jfkSin.finalCourse, 177 + 29 / 60.0 + 9.2 / 3600, 0.1);
    EXPECT_NEAR(jfkSin.distanceNm, 15347628 / 1852.0, 0.1);
    // Travelling about north-east from JFK: 5,500 km on 51 degrees.
    GeoPosition p = direct({40.6, -73.8}, 51, 5.5e6 / 1852);
    EXPECT_NEAR(p.lat, 51.884565, 1e-4);
    EXPECT_NEAR(p.lon, -1.141173, 1e-4);
    // Courses come out in 0 to 360: due west along the equator is 270.
    EXPECT_NEAR(inverse({0, 10}, {0, 9}).initialCourse, 270, 1e-9);
    EXPECT_NEAR(inverse({0, 10}, {0, 9}).distanceNm, 60.1, 0.05);  // a degree of the equator
}

TEST(Atmosphere, TheIcaoStandardAtmosphereTable) {
    // Altitude ft, temperature C, pressure hPa, density ratio.
    struct Row {
        double ft, celsius, hpa, sigma;
    } rows[] = {
        {0, 15.0, 1013.25, 1.0},       {5000, 5.1, 843.1, 0.8617},    {10000, -4.8, 696.8, 0.7385},
        {20000, -24.6, 465.6, 0.5328}, {30000, -44.4, 300.9, 0.3741}, {40000, -56.5, 187.5, 0.2462},
    };
    for (const Row& r : rows) {
        AtmosphereState s = standardAtmosphere(r.ft);
        EXPECT_NEAR(s.temperatureK - 273.15, r.celsius, 0.06) << r.ft;
        EXPECT_NEAR(s.pressureHpa, r.hpa, 0.1) << r.ft;
        EXPECT_NEAR(s.densityRatio, r.sigma, 0.0006) << r.ft;
    }
}

TEST(Atmosphere, TrueAirspeed) {
    // 100 kt indicated at 15,000 ft in the standard atmosphere is 126 kt
    // true (the textbook example); at sea level the two are one.
    EXPECT_NEAR(trueAirspeed(100, 15000), 126, 0.5);
    EXPECT_NEAR(trueAirspeed(120, 0), 120, 1e-9);
    // At low speed TAS is CAS over the root of the density ratio of the
    // table: 0.7385 at 10,000 ft.
    EXPECT_NEAR(trueAirspeed(110, 10000), 110 / std::sqrt(0.7385), 0.3);
    // Compressibility: 250 kt at FL350 is Mach 0.74 there (576 kt for
    // Mach 1 at -54.3 C), 427 kt, not the 515 of the density rule.
    EXPECT_NEAR(trueAirspeed(250, 35000), 427, 1.5);
    EXPECT_EQ(trueAirspeed(0, 5000), 0);
}

TEST(WindTriangle, CasesWorkedByHand) {
    struct Case {
        const char* what;
        double course, tas, windFrom, windKt, heading, groundSpeed;
    } cases[] = {
        // Straight ahead and behind: no correction, the wind off or on.
        {"head wind", 90, 100, 90, 20, 90, 80},
        {"tail wind", 90, 100, 270, 20, 90, 120},
        // A wind at right angles: correction asin(20/100) = 11.54 degrees
        // into it, ground speed 100 cos 11.54 = 97.98.
        {"from the left", 360, 100, 270, 20, 348.46, 97.98},
        {"from the right", 0, 100, 90, 20, 11.54, 97.98},
        // Quartering head wind from the right, 30 kt at 45 degrees on 120 kt:
        // asin(30 sin45 / 120) = 10.18; 120 cos10.18 - 30 cos45 = 96.89.
        {"quartering", 200, 120, 245, 30, 210.18, 96.89},
        {"calm", 123, 110, 0, 0, 123, 110},
    };
    for (const Case& c : cases) {
        WindSolution w = solveWindTriangle(c.course, c.tas, {c.windFrom, c.windKt});
        EXPECT_TRUE(w.flyable) << c.what;
        EXPECT_NEAR(w.headingDegrees, c.heading, 0.01) << c.what;
        EXPECT_NEAR(w.groundSpeedKt, c.groundSpeed, 0.01) << c.what;
    }
    EXPECT_FALSE(solveWindTriangle(0, 50, {90, 60}).flyable);  // crosswind over the airspeed
    EXPECT_FALSE(solveWindTriangle(0, 50, {0, 60}).flyable);   // head wind over it
}

TEST(HemisphericRule, OddThousandsEastboundEvenWestbound) {
    struct Case {
        double course, elevationA, elevationB, altitude;
    } cases[] = {
        {0, 0, 0, 1500},         {90, 20, 13, 1500},     {179, 0, 0, 1500},    {179.6, 0, 0, 2500},
        {180, 0, 0, 2500},       {359, 0, 0, 2500},      {90, 500, 0, 1500},   {90, 501, 0, 3500},
        {270, 5000, 6600, 8500}, {45, 6400, 5000, 7500}, {200, 1500, 0, 2500}, {200, 1501, 0, 4500},
    };
    for (const Case& c : cases) {
        double a = hemisphericAltitude(c.course, c.elevationA, c.elevationB);
        EXPECT_EQ(a, c.altitude) << c.course << " " << c.elevationA << " " << c.elevationB;
        EXPECT_TRUE(fitsHemisphericRule(a, c.course));
        EXPECT_GE(a, std::max(c.elevationA, c.elevationB) + 1000);
    }
    EXPECT_FALSE(fitsHemisphericRule(4500, 90));
    EXPECT_FALSE(fitsHemisphericRule(5000, 90));
}
