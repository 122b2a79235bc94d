#include "analysis/model/portablemath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "analysis/simulate/playrandom.h"

namespace quilbo {
namespace {

double portable(const std::string& name, double x, double y) {
    if (name == "log")
        return portableLog(x);
    if (name == "log1p")
        return portableLog1p(x);
    if (name == "exp")
        return portableExp(x);
    if (name == "expm1")
        return portableExpm1(x);
    return portablePow(x, y);
}

struct Case {
    const char* name;
    double x;
    double y; // the exponent of pow
    double expected;
};

// The doubles nearest the true values, worked out to 120 decimal digits elsewhere: the
// uniforms and miss chances of the plays, their powers over long dry spells, both ends of the
// range of doubles and arguments near 0 where a careless formula loses its digits.
const Case correctlyRounded[] = {
    {"log", 0x1p-1, 0, -0x1.62e42fefa39efp-1},                    // 0.5
    {"log", 0x1p-53, 0, -0x1.25e4f7b2737fap+5},                   // 1.1102230246251565e-16
    {"log", 0x1.ffffde7210be9p-1, 0, -0x1.0c6f82d74d230p-20},     // 0.999999
    {"log", 0x1.8000000000000p+0, 0, 0x1.9f323ecbf984cp-2},       // 1.5
    {"log", 0x1.56e1fc2f8f359p-997, 0, -0x1.5963447f87fb5p+9},    // 1e-300
    {"log", 0x0.0000000000001p-1022, 0, -0x1.74385446d71c3p+9},   // 5e-324
    {"log", 0x1.999999999999ap-4, 0, -0x1.26bb1bbb55515p+1},      // 0.1
    {"log", 0x1.7e43c8800759cp+996, 0, 0x1.5963447f87fb5p+9},     // 1e+300
    {"log", 0x1.8000000000000p+1, 0, 0x1.193ea7aad030bp+0},       // 3.0
    {"log1p", -0x1.9a3db2474fb98p-9, 0, -0x1.9ae264b27d0bfp-9},   // -0.003129890453834116
    {"log1p", -0x1.70ef54646d497p-57, 0, -0x1.70ef54646d497p-57}, // -1e-17
    {"log1p", -0x1p-1, 0, -0x1.62e42fefa39efp-1},                 // -0.5
    {"log1p", 0x1.b7cdfd9d7bdbbp-34, 0, 0x1.b7cdfd9d1d693p-34},   // 1e-10
    {"log1p", -0x1.49539e3b2d067p-7, 0, -0x1.4afe227538a43p-7},   // -0.010050251256281407
    {"log1p", 0x1.4000000000000p+1, 0, 0x1.40b512eb53d60p+0},     // 2.5
    {"log1p", -0x1.ffffffff24190p-1, 0, -0x1.7069e293f4c5cp+4},   // -0.9999999999
    {"exp", -0x1p-1, 0, 0x1.368b2fc6f960ap-1},                    // -0.5
    {"exp", 0x1p+0, 0, 0x1.5bf0a8b145769p+1},                     // 1.0
    {"exp", 0x1.5e00000000000p+9, 0, 0x1.d945df4f8ec8ep+1009},    // 700.0
    {"exp", -0x1.5e00000000000p+9, 0, 0x1.14f2b0fb9307fp-1010},   // -700.0
    {"exp", -0x1.2a00000000000p+5, 0, 0x1.3278bcd70e981p-54},     // -37.25
    {"expm1", -0x1.19799812dea11p-40, 0, -0x1.19799812de065p-40}, // -1e-12
    {"expm1", -0x1.c000000000000p+1, 0, -0x1.f089f7f38d805p-1},   // -3.5
    {"expm1", 0x1.3333333333333p-2, 0, 0x1.6641632306a56p-2},     // 0.3
    {"expm1", 0x1.4484bfeebc2a0p-100, 0, 0x1.4484bfeebc2a0p-100}, // 1e-30
    {"expm1", 0x1.4000000000000p+2, 0, 0x1.26d389970338fp+7},     // 5.0
    {"expm1", -0x1.7700000000000p+3, 0, -0x1.fffeeee000edap-1},   // -11.71875
    {"pow", 0x1.fe65c24db8b04p-1, 0x1.7700000000000p+10,
     0x1.29612eb248426p-7}, // 0.9968701095461658^1500.0
    {"pow", 0x1.999999999999ap-1, 0x1.e000000000000p+4, 0x1.4484bfeebc2a9p-10}, // 0.8^30.0
    {"pow", 0x1.fadab187134bep-1, 0x1.3880000000000p+13,
     0x1.351cda06b1453p-146}, // 0.9899497487437185^10000.0
    {"pow", 0x1.000001ad7f29bp+0, 0x1.312d000000000p+23,
     0x1.5bf0a790ce6f2p+1},                                      // 1.0000001^10000000.0
    {"pow", 0x1.4000000000000p+3, 0x1p-1, 0x1.94c583ada5b53p+1}, // 10.0^0.5
};

TEST(PortableMath, GivesTheDoubleNearestTheTrueValue) {
    for (const Case& c : correctlyRounded)
        EXPECT_EQ(portable(c.name, c.x, c.y), c.expected)
            << c.name << "(" << std::hexfloat << c.x << ", " << c.y << ")";
}

TEST(PortableMath, TakesTheEdgesOfItsDomainsAsTheStandardFunctionsDo) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const Case edges[] = {
        {"log", 1.0, 0, 0.0},           {"log", 0.0, 0, -infinity},
        {"log", infinity, 0, infinity}, {"log1p", -1.0, 0, -infinity},
        {"log1p", 0.0, 0, 0.0},         {"log1p", infinity, 0, infinity},
        {"exp", 0.0, 0, 1.0},           {"exp", 710.0, 0, infinity},
        {"exp", -746.0, 0, 0.0},        {"exp", -infinity, 0, 0.0},
        {"expm1", 0.0, 0, 0.0},         {"expm1", -50.0, 0, -1.0},
        {"expm1", 710.0, 0, infinity},  {"pow", 0.0, 0.0, 1.0},
        {"pow", 0.0, 3.0, 0.0},         {"pow", 0.0, -1.0, infinity},
        {"pow", 1.0, 1e300, 1.0},       {"pow", 0.5, 1100.0, 0.0},
        {"pow", 2.0, 1100.0, infinity}, {"pow", 0.25, 0.5, 0.5},
    };
    for (const Case& c : edges)
        EXPECT_EQ(portable(c.name, c.x, c.y), c.expected)
            << c.name << "(" << c.x << ", " << c.y << ")";
    EXPECT_TRUE(std::signbit(portableLog1p(-0.0)));
    EXPECT_TRUE(std::signbit(portableExpm1(-0.0)));
    for (const double outside : {-0.5, -infinity, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(std::isnan(portableLog(outside))) << outside;
    EXPECT_TRUE(std::isnan(portableLog1p(-1.5)));
    EXPECT_TRUE(std::isnan(portablePow(-2.0, 2.0)));
}

// A maths library rounds to the nearest double all but now and then, so the two may differ
// by a unit in the last place, never by more; and each function undoes the other.
TEST(PortableMath, StaysWithinAUnitInTheLastPlaceOfTheLibraryAndInvertsItself) {
    PlayRandom random(2027, 0);
    for (int i = 0; i < 100'000; ++i) {
        const double unit = std::ldexp(random.nextOpenUnit(), -(i % 60));
        const double log = portableLog(unit);
        ASSERT_LE(std::abs(log - std::log(unit)), std::abs(std::nextafter(log, 0.0) - log))
            << std::hexfloat << unit;
        const double spread = 2 * std::abs(std::nextafter(unit, 0.0) - unit);
        ASSERT_LE(std::abs(portableExp(log) - unit), spread * std::max(1.0, std::abs(log)))
            << std::hexfloat << unit;
        const double small = unit * 0x1.0p-8 - 0x1.0p-9;
        ASSERT_DOUBLE_EQ(portableExpm1(portableLog1p(small)), small) << std::hexfloat << small;
    }
}

} // namespace
} // namespace quilbo
