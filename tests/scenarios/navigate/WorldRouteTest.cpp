// Routes over the world database imported from the shared X-Plane data, as
// a pilot would plan them: across the United States by VORs, with legs too
// short for the gaps of Wyoming, through a navaid to overfly, and across the
// Channel.

#include <gtest/gtest.h>

#include <filesystem>

#include "../../navigate/Fixture.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/UpperCase.h"
#include "navigate/core/Plan.h"

using namespace fixture;
using namespace navigate;

namespace {

class WorldRoute : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string apt = std::string(VELTARIS_SHARED_DIR) + "/data/xplane/apt.dat.gz";
        std::string nav = std::string(VELTARIS_SHARED_DIR) + "/data/xplane/nav.dat.gz";
        if (!std::filesystem::exists(apt) || !std::filesystem::exists(nav)) return;
        world_ = new TempDir;
        std::string cmd = std::string(DBIMPORT_PROGRAM) + " -q world " + apt + " " + nav;
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    static void TearDownTestSuite() {
        delete world_;
        world_ = nullptr;
    }
    void SetUp() override {
        if (!world_) GTEST_SKIP() << "the shared X-Plane data is not at " << VELTARIS_SHARED_DIR;
        std::filesystem::current_path(world_->path());
        writeSettings("world\\");
        if (!std::filesystem::exists("world/Aircraft.dat")) datafiles::addAircraft(cessna172());
        datafiles::eraseRecalledRoute();
    }

    static datafiles::NavaidRecord find(const std::string& ident, bool airport) {
        return findPlace(ident, airport);
    }

    static Plan plan(std::vector<datafiles::NavaidRecord> points, bool vorOnly, double legNm) {
        writeHandoff(datafiles::kAutomaticRoute, vorOnly, points);
        Plan p;
        std::string message;
        EXPECT_TRUE(loadPlan(p, message)) << message;
        p.legLengthNm = legNm;
        makeRoute(p, index(vorOnly));
        p.choices.year = 2026.5;
        computeLog(p);
        return p;
    }

    static std::optional<NavaidIndex>& index(bool vorOnly) {
        static std::optional<NavaidIndex> vors, all;
        return vorOnly ? vors : all;
    }

    static TempDir* world_;
};

TempDir* WorldRoute::world_ = nullptr;

double greatCircleNm(const Route& r) {
    return inverse(r.front().position, r.back().position).distanceNm;
}

}  // namespace

TEST_F(WorldRoute, BostonToSanFranciscoByVorsOf90Nm) {
    Plan p = plan({find("KBOS", true), find("KSFO", true)}, true, 90);
    ASSERT_FALSE(p.chainFailed) << p.routeMessage;
    ASSERT_GT(p.route.size(), 20u);
    EXPECT_EQ(p.route.front().ident, "KBOS");
    EXPECT_EQ(p.route.back().ident, "KSFO");
    for (const Leg& l : p.log.legs) EXPECT_LE(l.distanceNm, 90) << p.route[l.to].ident;
    for (size_t i = 1; i + 1 < p.route.size(); ++i) {
        const RoutePoint& v = p.route[i];
        EXPECT_TRUE(isVorKind(v.kind)) << v.ident;
        // Nothing of the eastern hemisphere (Baotou, Dengkou) on the way.
        EXPECT_TRUE(v.position.lon < -66 && v.position.lon > -125 && v.position.lat > 30 &&
                    v.position.lat < 50)
            << v.ident << " " << v.position.lat << " " << v.position.lon;
    }
    double total = p.log.legs.back().totalNm;
    EXPECT_LT(total, greatCircleNm(p.route) * 1.10);
    EXPECT_GT(total, greatCircleNm(p.route));
    std::printf("KBOS-KSFO: %zu legs, %.1f NM against %.1f NM great circle\n", p.log.legs.size(),
                total, greatCircleNm(p.route));
}

TEST_F(WorldRoute, SixtyNmLegsFindNoChainAcrossWyoming) {
    Plan p = plan({find("KBOS", true), find("KSFO", true)}, true, 60);
    EXPECT_TRUE(p.chainFailed);
    EXPECT_NE(
        p.routeMessage.find("No chain of navaids joins KBOS and KSFO with legs of at most 60 NM"),
        std::string::npos)
        << p.routeMessage;
    ASSERT_EQ(p.route.size(), 2u);  // the direct legs offered
    // Cherokee to Rock Springs is 65 NM: the gap.
    datafiles::NavaidRecord ckw = find("CKW", false), ocs = find("OCS", false);
    EXPECT_NEAR(inverse(makePoint(ckw).position, makePoint(ocs).position).distanceNm, 65, 1.5);
    // The program says so and flies the direct leg.
    ProgramRun run = runNavigate({"--leg-length", "60"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("No chain of navaids"), std::string::npos);
    EXPECT_NE(run.err.find("The direct legs are flown instead."), std::string::npos);
    EXPECT_NE(run.out.find("KBOS\tKSFO\tKSFO"), std::string::npos);
}

TEST_F(WorldRoute, TheNavaidToOverflyIsPassed) {
    // Albuquerque lies far south of the way across.
    Plan p = plan({find("KBOS", true), find("ABQ", false), find("KSFO", true)}, true, 90);
    ASSERT_FALSE(p.chainFailed) << p.routeMessage;
    size_t at = 0;
    for (size_t i = 0; i < p.route.size(); ++i)
        if (p.route[i].ident == "ABQ") at = i;
    ASSERT_GT(at, 0u);
    EXPECT_TRUE(p.route[at].overfly);
    for (const Leg& l : p.log.legs) EXPECT_LE(l.distanceNm, 90);
}

TEST_F(WorldRoute, LondonToParisFliesSouthEast) {
    Plan p = plan({find("EGLL", true), find("LFPG", true)}, false, 80);
    ASSERT_FALSE(p.chainFailed) << p.routeMessage;
    // 141 degrees true from Heathrow; read as north and west, the mirror, 219.
    EXPECT_NEAR(inverse(p.route.front().position, p.route.back().position).initialCourse, 141, 2);
    for (const Leg& l : p.log.legs) {
        EXPECT_NEAR(l.trueCourse, 145, 40) << p.route[l.to].ident;
        EXPECT_NEAR(l.variation, 1.5, 1.5);  // a degree or two east
        EXPECT_LE(l.distanceNm, 80);
    }
    for (const RoutePoint& pt : p.route) {
        EXPECT_GT(pt.position.lon, -1.5) << pt.ident;
        EXPECT_LT(pt.position.lon, 3.0) << pt.ident;
    }
    double total = p.log.legs.back().totalNm;
    EXPECT_NEAR(greatCircleNm(p.route), 188, 3);
    EXPECT_LT(total, greatCircleNm(p.route) * 1.15);
}
