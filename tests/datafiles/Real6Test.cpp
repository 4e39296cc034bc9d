#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "datafiles/Real6.h"

using datafiles::Real6;
using Bytes = std::array<uint8_t, 6>;

namespace {

Real6 r(double v) {
    return Real6::fromDouble(v);
}
double two(int e) {
    return std::ldexp(1.0, e);
}

}  // namespace

TEST(Real6, Layout) {
    struct Case {
        double value;
        Bytes bytes;
    } cases[] = {
        {1.0, {129, 0, 0, 0, 0, 0x00}},
        {-1.0, {129, 0, 0, 0, 0, 0x80}},  // the sign is the top bit of byte 5
        {0.5, {128, 0, 0, 0, 0, 0x00}},
        {3.0, {130, 0, 0, 0, 0, 0x40}},  // 1.5 x 2: the fraction's top bit
        {-10.0, {132, 0, 0, 0, 0, 0xA0}},
        {1.0 + two(-39), {129, 1, 0, 0, 0, 0x00}},  // the lowest fraction bit
        {0.0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r(c.value).bytes(), c.bytes) << c.value;
        EXPECT_EQ(Real6::fromBytes(c.bytes).toDouble(), c.value) << c.value;
    }
    EXPECT_EQ(Real6(1000).toDouble(), 1000.0);
    EXPECT_EQ(Real6(-32768).toDouble(), -32768.0);
}

TEST(Real6, ExponentZeroIsZeroWhateverFollows) {
    Real6 z = Real6::fromBytes({0, 0x12, 0x34, 0x56, 0x78, 0x9A});
    EXPECT_TRUE(z.isZero());
    EXPECT_FALSE(z.isNegative());
    EXPECT_EQ(z.toDouble(), 0.0);
    EXPECT_EQ(z, Real6());
    EXPECT_EQ((z + Real6(5)).toDouble(), 5.0);
    EXPECT_EQ((z * Real6(5)).toDouble(), 0.0);
    EXPECT_TRUE((-Real6()).isZero());  // no negative zero
    EXPECT_TRUE((Real6(3) - Real6(3)).isZero());
}

TEST(Real6, RoundsAtTheThirtyNinthBitHalvesAwayFromZero) {
    struct Case {
        double exact;    // a double that holds the exact result
        double rounded;  // what the 39-bit fraction keeps
    } cases[] = {
        {1.0 + two(-40), 1.0 + two(-39)},  // exactly half: away from zero
        {-(1.0 + two(-40)), -(1.0 + two(-39))},
        {1.0 + two(-40) - two(-52), 1.0},             // just below half
        {1.0 + two(-39) + two(-40), 1.0 + two(-38)},  // half, odd neighbour
        {2.0 - two(-41), 2.0},                        // carries into the exponent
        {1.0 + two(-41), 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r(c.exact).toDouble(), c.rounded) << std::hexfloat << c.exact;
    }
    // After every operation, not at the end: (1 + 2^-40) is already 1 + 2^-39.
    EXPECT_EQ((Real6(1) + r(two(-40))).toDouble(), 1.0 + two(-39));
    EXPECT_EQ((Real6(1) + r(two(-41)) + r(two(-41))).toDouble(), 1.0);
    // 1/3 + 1/3 + 1/3 in 6-byte reals
    Real6 third = Real6(1) / Real6(3);
    EXPECT_EQ((third * Real6(3)).toDouble(), 1.0);
    EXPECT_NE(third.toDouble(), 1.0 / 3.0);  // fewer bits than a double
    EXPECT_LT(std::fabs(third.toDouble() - 1.0 / 3.0), two(-40));
}

// Every operation is the exact result rounded once. A long double holds the
// exact sum, product and root of two 40-bit mantissas closely enough that a
// second rounding only matters for one result in millions; the seed is fixed.
TEST(Real6, OperationsAreCorrectlyRounded) {
    std::mt19937_64 rng(20240601);
    std::uniform_real_distribution<double> mant(-2.0, 2.0);
    std::uniform_int_distribution<int> exps(-30, 30);
    auto any = [&] { return r(std::ldexp(mant(rng), exps(rng))); };
    for (int i = 0; i < 20000; ++i) {
        Real6 a = any(), b = any();
        long double x = a.toLongDouble(), y = b.toLongDouble();
        ASSERT_EQ(a + b, Real6::fromLongDouble(x + y))
            << std::hexfloat << (double)x << " " << (double)y;
        ASSERT_EQ(a - b, Real6::fromLongDouble(x - y));
        ASSERT_EQ(a * b, Real6::fromLongDouble(x * y));
        if (!b.isZero()) {
            ASSERT_EQ(a / b, Real6::fromLongDouble(x / y));
        }
        Real6 m = datafiles::abs(a);
        ASSERT_EQ(datafiles::sqrt(m), Real6::fromLongDouble(std::sqrt(m.toLongDouble())));
    }
}

TEST(Real6, Functions) {
    using datafiles::arctan;
    using datafiles::cos;
    using datafiles::sqrt;
    EXPECT_EQ(sqrt(Real6(4)).toDouble(), 2.0);
    EXPECT_EQ(sqrt(Real6(0)).toDouble(), 0.0);
    EXPECT_EQ(sqrt(r(0.25)).toDouble(), 0.5);
    EXPECT_EQ(cos(Real6(0)).toDouble(), 1.0);
    EXPECT_NEAR((arctan(Real6(1)) * Real6(4)).toDouble(), M_PI, two(-37));
    EXPECT_NEAR(cos(r(M_PI / 3)).toDouble(), 0.5, two(-39));
    EXPECT_NEAR(arctan(Real6(-1000000)).toDouble(), -M_PI / 2 + 1e-6, two(-38));
    EXPECT_EQ(datafiles::abs(Real6(-3)).toDouble(), 3.0);
}

TEST(Real6, RoundTruncAndInt) {
    struct Case {
        double value;
        int64_t round, trunc;
    } cases[] = {{2.5, 3, 2},    {-2.5, -3, -2}, {2.4, 2, 2},
                 {-2.7, -3, -2}, {0.5, 1, 0},    {99.95, 100, 99}};
    for (const Case& c : cases) {
        EXPECT_EQ(r(c.value).round(), c.round) << c.value;
        EXPECT_EQ(r(c.value).trunc(), c.trunc) << c.value;
        EXPECT_EQ(r(c.value).integerPart().toDouble(), static_cast<double>(c.trunc)) << c.value;
    }
}

TEST(Real6, ComparesAndUnderflows) {
    EXPECT_LT(Real6(1), Real6(2));
    EXPECT_GT(Real6(-1), Real6(-2));
    EXPECT_LT(Real6(-1), Real6());
    EXPECT_TRUE((r(two(-120)) * r(two(-20))).isZero());  // below 2^-128: 0
}

TEST(Real6, ReadsDecimalText) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"12", true, 12},       {"  3.5", true, 3.5}, {"-0.25", true, -0.25}, {"1E3", true, 1000},
        {"2.5e-1", true, 0.25}, {".5", true, 0.5},    {"5.", true, 5},        {"", false, 0},
        {"3.5 ", false, 0},     {"1..2", false, 0},   {"e5", false, 0},       {"1e", false, 0},
        {"-", false, 0},        {"12a", false, 0},
    };
    for (const Case& c : cases) {
        bool ok = !c.ok;
        Real6 v = datafiles::textToReal6(c.text, &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(v.toDouble(), Real6::fromDouble(c.value).toDouble()) << c.text;
    }
    EXPECT_EQ(datafiles::textToReal6("57.2957795"), r(57.2957795));
}

using Real6DeathTest = ::testing::Test;

TEST(Real6DeathTest, RunTimeErrors) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Real6(1) / Real6(), ::testing::ExitedWithCode(200), "Runtime error 200");
    EXPECT_EXIT(r(two(126)) * Real6(4), ::testing::ExitedWithCode(205), "Runtime error 205");
    EXPECT_EXIT(datafiles::sqrt(Real6(-1)), ::testing::ExitedWithCode(207), "Runtime error 207");
}
