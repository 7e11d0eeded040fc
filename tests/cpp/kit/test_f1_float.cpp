// The one-decimal form of 32-bit floats: the same text as put_f1 of the value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "kit/numfmt.h"
#include "kit/splitmix.h"

namespace kit = tarn::kit;

namespace {

std::string f1_float(float v) {
    char buf[kit::F1_FLOAT_BYTES];
    return std::string(buf, kit::write_f1_float(buf, v));
}

TEST(OneDecimalFloat, WorkedExamples) {
    struct Case {
        float v;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {0.25f, "0.2"},
        {0.75f, "0.8"},
        {-0.04f, "-0.0"},
        {1.05f, "1.0"},  // the float is 1.04999995...: below the half
        {1200.0f, "1200.0"},
        {503.45f, "503.5"},
        {-2.5f, "-2.5"},
        {2.45f, "2.5"},  // 2.45000005...
        {16777216.0f, "16777216.0"},
        {3.0e38f, "300000000549775575777803994281145270272.0"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) {
        std::string expected;
        kit::put_f1(expected, c.v);
        EXPECT_EQ(f1_float(c.v), expected) << c.v;
    }
    EXPECT_EQ(f1_float(0.25f), "0.2");  // an exact half: to the even digit
    EXPECT_EQ(f1_float(0.75f), "0.8");
}

TEST(OneDecimalFloat, SameTextAsTheFixedFormOverManyFloats) {
    for (std::uint64_t i = 0; i < 200000; ++i) {
        const auto bits = static_cast<std::uint32_t>(kit::splitmix64_mix(i));
        float v;
        std::memcpy(&v, &bits, sizeof v);
        // Map-sized values, halves included, and arbitrary bit patterns.
        if (i % 2 == 0) v = static_cast<float>(static_cast<std::int32_t>(bits % 400000) - 200000) / 20.0f;
        std::string expected;
        kit::put_f1(expected, v);
        ASSERT_EQ(f1_float(v), expected) << v;
    }
}

}  // namespace
