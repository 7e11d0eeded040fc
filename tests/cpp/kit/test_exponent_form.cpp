// The exponent form and the decade labels of logarithmic axes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "kit/numfmt.h"

namespace kit = tarn::kit;

namespace {

TEST(ExponentForm, Cases) {
    struct Case {
        double v;
        int decimals;
        const char* want;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {
             Case{0.00015, 2, "1.50e-4"},
             Case{0.000123, 2, "1.23e-4"},
             Case{0.00099, 2, "9.90e-4"},
             Case{-0.0001, 2, "-1.00e-4"},
             Case{0.0009996, 2, "1.00e-3"},  // rounding carries into the exponent
             Case{2.675e-4, 2, "2.67e-4"},   // the binary value lies below the half
             Case{1.005e-4, 2, "1.01e-4"},   // and this one above it
             Case{0.0, 2, "0.00e0"},
             Case{-0.0, 2, "0.00e0"},
             Case{1234.5, 2, "1.23e3"},
             Case{2.5, 0, "2e0"},  // an exact half goes to the even digit
             Case{3.5, 0, "4e0"},
             Case{1e308, 2, "1.00e308"},
             Case{-4.9e-324, 1, "-4.9e-324"},
             Case{0.01, 0, "1e-2"},
             Case{0.0, 0, "0e0"},
             Case{std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
             Case{inf, 2, "inf"},
             Case{-inf, 2, "-inf"},
         }) {
        EXPECT_EQ(kit::fmt_exp(c.v, c.decimals), c.want) << c.v << " " << c.decimals;
    }
}

TEST(ExponentForm, DecadeLabels) {
    struct Case {
        std::int64_t k;
        const char* want;
    };
    for (const Case& c : {Case{6, "1000k"}, Case{5, "100k"}, Case{3, "1k"}, Case{2, "100"}, Case{1, "10"}, Case{0, "1"},
                          Case{-1, "0.1"}, Case{-2, "1e-2"}, Case{-9, "1e-9"}}) {
        std::string out;
        kit::put_decade_label(out, c.k);
        EXPECT_EQ(out, c.want) << c.k;
    }
}

}  // namespace
