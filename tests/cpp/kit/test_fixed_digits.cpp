// The fixed form with few decimals agrees with exact digit generation on
// every value, above all next to half-way points, where the quick path must
// hand over to the exact one.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "kit/numfmt.h"

namespace {

std::string exact(double v, int decimals) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return {buf, res.ptr};
}

std::string fixed(double v, int decimals) {
    std::string out;
    tarn::kit::put_fixed(out, v, decimals);
    return out;
}

TEST(FixedDigits, AgreeWithExactDigitsAroundHalfWayPoints) {
    for (long k = -3000; k < 3000; ++k) {
        for (int d = 0; d <= 4; ++d) {
            const double tie = (static_cast<double>(k) + 0.5) / std::pow(10.0, d);
            for (const double v : {tie, std::nextafter(tie, 1e300), std::nextafter(tie, -1e300),
                                   static_cast<double>(k) / std::pow(10.0, d)})
                ASSERT_EQ(fixed(v, d), exact(v, d)) << v << " with " << d;
        }
    }
}

TEST(FixedDigits, AgreeWithExactDigitsOnAnyScale) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(-2000, 2000);
    std::uniform_int_distribution<int> exponent(-40, 50);
    for (int i = 0; i < 100000; ++i) {
        const double v = std::ldexp(mantissa(random), exponent(random));
        ASSERT_EQ(fixed(v, i % 6), exact(v, i % 6)) << v;
    }
    for (const double v : {0.0, -0.0, -0.001, 0.125, 2.5, -2.5, 1099511627775.5, 1e15})
        for (int d = 0; d <= 4; ++d) EXPECT_EQ(fixed(v, d), exact(v, d)) << v;
}

}  // namespace
