#include "analysis/model/portablemath.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace quilbo {

namespace {

// hi + lo, with lo at most half a unit in the last place of hi: hi is the sum rounded.
struct Wide {
    double hi;
    double lo;
};

Wide twoSum(double a, double b) {
    const double sum = a + b;
    const double b2 = sum - a;
    return {sum, (a - (sum - b2)) + (b - b2)};
}

// For |a| >= |b|.
Wide quickTwoSum(double a, double b) {
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

// Dekker's split of a double into two halves of 26 bits.
Wide split(double a) {
    const double scaled = 134217729.0 * a; // 2^27 + 1
    const double high = scaled - (scaled - a);
    return {high, a - high};
}

Wide twoProduct(double a, double b) {
    const double product = a * b;
    const Wide x = split(a);
    const Wide y = split(b);
    return {product, ((x.hi * y.hi - product) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Wide wide(double a) {
    return {a, 0.0};
}

Wide operator-(Wide a) {
    return {-a.hi, -a.lo};
}

Wide operator+(Wide a, Wide b) {
    Wide sum = twoSum(a.hi, b.hi);
    const Wide lows = twoSum(a.lo, b.lo);
    sum = quickTwoSum(sum.hi, sum.lo + lows.hi);
    return quickTwoSum(sum.hi, sum.lo + lows.lo);
}

Wide operator-(Wide a, Wide b) {
    return a + -b;
}

Wide operator*(Wide a, Wide b) {
    const Wide product = twoProduct(a.hi, b.hi);
    return quickTwoSum(product.hi, product.lo + (a.hi * b.lo + a.lo * b.hi));
}

Wide operator/(Wide a, Wide b) {
    const double first = a.hi / b.hi;
    Wide rest = a - b * wide(first);
    const double second = rest.hi / b.hi;
    rest = rest - b * wide(second);
    return quickTwoSum(first, second) + wide(rest.hi / b.hi);
}

// Times 2^exponent, exact while nothing leaves the range of normal doubles.
Wide scaled(Wide a, int exponent) {
    return {std::ldexp(a.hi, exponent), std::ldexp(a.lo, exponent)};
}

constexpr Wide ln2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};

// 1 / (2k + 1) for the terms of the series of atanh.
struct OddReciprocals {
    static constexpr int count = 40;
    Wide of[count];
    OddReciprocals() {
        for (int k = 0; k < count; ++k)
            of[k] = wide(1.0) / wide(2.0 * k + 1.0);
    }
};

const OddReciprocals& oddReciprocals() {
    static const OddReciprocals reciprocals;
    return reciprocals;
}

// s = (m - c) / (m + c) for m within a factor 2 of c, which makes m.hi - c exact.
Wide atanhArgument(Wide m, double c) {
    return twoSum(m.hi - c, m.lo) / (twoSum(m.hi, c) + wide(m.lo));
}

// log(m / c) = 2 atanh(s) by the series' first `terms` terms.
Wide seriesLog(Wide m, double c, int terms) {
    const Wide s = atanhArgument(m, c);
    const Wide square = s * s;
    const OddReciprocals& odd = oddReciprocals();
    Wide series = odd.of[terms - 1];
    for (int k = terms - 2; k >= 0; --k)
        series = series * square + odd.of[k];
    return s * series * wide(2.0);
}

// The mantissas from sqrt(1/2) to sqrt(2) fall in cells 2^-9 wide above 1 and 2^-10 wide below,
// each with the logarithm of its centre c. Around 1 the centre is 1 itself, lest log(m) be the
// small difference of two larger logarithms.
constexpr int mantissaCells = 512;
constexpr double aroundOne = 0x1.0p-9;

// log(m / c) within a cell, where |s| < 2^-10: six terms of the series leave less than 2^-120
// of it, and those beyond s^5 / 5, below 2^-50 of it, need no more than a double.
Wide cellLog(Wide m, double c) {
    const Wide s = atanhArgument(m, c);
    const Wide q = s * s;
    const double tail = q.hi * (1.0 / 7 + q.hi * (1.0 / 9 + q.hi * (1.0 / 11)));
    const OddReciprocals& odd = oddReciprocals();
    const Wide series = (((odd.of[2] + wide(tail)) * q) + odd.of[1]) * q + odd.of[0];
    return s * series * wide(2.0);
}

// The logarithms of the centres of the cells of [1, 2) and of [1/2, 1), each from 40 terms of
// the series over the whole width, |s| <= 1/3: less than 2^-120 left.
struct CentreLogs {
    Wide above[mantissaCells];
    Wide below[mantissaCells];
    CentreLogs() {
        for (int cell = 0; cell < mantissaCells; ++cell) {
            above[cell] =
                seriesLog(wide(1.0 + (cell + 0.5) / mantissaCells), 1.0, OddReciprocals::count);
            below[cell] = seriesLog(wide(0.5 + (cell + 0.5) / (2 * mantissaCells)), 1.0,
                                    OddReciprocals::count);
        }
    }
};

const CentreLogs& centreLogs() {
    static const CentreLogs logs;
    return logs;
}

// For a > 0: a = 2^e m with m in [sqrt(1/2), sqrt(2)), log(a) = e log 2 + log(c) + log(m / c).
Wide wideLog(Wide a) {
    int exponent = 0;
    if (std::frexp(a.hi, &exponent) < std::numbers::sqrt2 / 2)
        --exponent;
    const Wide m = scaled(a, -exponent);
    if (std::abs(m.hi - 1.0) < aroundOne)
        return ln2 * wide(exponent) + cellLog(m, 1.0);
    const bool above = m.hi >= 1;
    const double base = above ? 1.0 : 0.5;
    const double width = above ? 1.0 / mantissaCells : 0.5 / mantissaCells;
    const auto cell = static_cast<int>((m.hi - base) / width);
    const Wide& logOfCentre = (above ? centreLogs().above : centreLogs().below)[cell];
    return ln2 * wide(exponent) + (logOfCentre + cellLog(m, base + (cell + 0.5) * width));
}

// e^x = 2^k (1 + t): with r = x - k log 2, |r| <= 0.35, t = expm1(r) comes from the series of
// expm1(r / 1024) to its tenth power, doubled ten times by expm1(2y) = expm1(y) (expm1(y) + 2).
struct Exponential {
    int twos;
    Wide lessOne;
};

Exponential wideExp(Wide x) {
    const double twos = std::floor(x.hi / ln2.hi + 0.5);
    const Wide r = scaled(x - ln2 * wide(twos), -10);
    Wide series = wide(1.0);
    for (int power = 10; power >= 2; --power)
        series = wide(1.0) + r / wide(power) * series;
    Wide lessOne = r * series;
    for (int doubling = 0; doubling < 10; ++doubling)
        lessOne = lessOne * (lessOne + wide(2.0));
    return {static_cast<int>(twos), lessOne};
}

// Beyond these e^x is no longer a finite double, or rounds to 0.
constexpr double expOverflow = 709.79;
constexpr double expUnderflow = -745.2;

double rounded(const Exponential& e) {
    return std::ldexp((wide(1.0) + e.lessOne).hi, e.twos);
}

} // namespace

double portableLog(double x) {
    if (std::isnan(x) || x < 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0)
        return -std::numeric_limits<double>::infinity();
    if (std::isinf(x))
        return x;
    return wideLog(wide(x)).hi;
}

// 1 + x is exactly the pair of its rounded sum and that sum's error.
double portableLog1p(double x) {
    if (std::isnan(x) || x < -1)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == -1)
        return -std::numeric_limits<double>::infinity();
    if (x == 0 || std::isinf(x))
        return x; // a zero keeps its sign
    return wideLog(twoSum(1.0, x)).hi;
}

double portableExp(double x) {
    if (std::isnan(x))
        return x;
    if (x > expOverflow)
        return std::numeric_limits<double>::infinity();
    if (x < expUnderflow)
        return 0.0;
    return rounded(wideExp(wide(x)));
}

// Below -40, e^x is less than half a unit in the last place of 1.
double portableExpm1(double x) {
    if (x == 0 || std::isnan(x))
        return x;
    if (x > expOverflow)
        return std::numeric_limits<double>::infinity();
    if (x < -40)
        return -1.0;
    const Exponential e = wideExp(wide(x));
    if (e.twos == 0)
        return e.lessOne.hi;
    return (scaled(wide(1.0) + e.lessOne, e.twos) - wide(1.0)).hi;
}

double portablePow(double base, double exponent) {
    if (exponent == 0 || base == 1)
        return 1.0;
    if (std::isnan(base) || std::isnan(exponent) || base < 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (base == 0 || std::isinf(base))
        return (base == 0) == (exponent > 0) ? 0.0 : std::numeric_limits<double>::infinity();
    const Wide power = wideLog(wide(base)) * wide(exponent);
    if (power.hi > expOverflow)
        return std::numeric_limits<double>::infinity();
    if (power.hi < expUnderflow)
        return 0.0;
    return rounded(wideExp(power));
}

} // namespace quilbo
