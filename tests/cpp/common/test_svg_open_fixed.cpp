// The root of a picture drawn at its own pixel size: no viewBox, the
// background first.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "services/plot/statistical/common/svg_document.h"

namespace {

// The sizes field holds the expected width and height attributes as text, so a case spells out its
// numbers exactly.
struct FixedRootCase {
    std::int32_t width;
    std::int32_t height;
    const char* sizes;
};

class SvgOpenFixed : public ::testing::TestWithParam<FixedRootCase> {};

TEST_P(SvgOpenFixed, WritesSizesWithoutViewBox) {
    // Starting from a string that is not empty shows that earlier content is kept in front of the
    // root.
    std::string out = "<x/>";  // appends
    tarn::common::svg_open_fixed(out, GetParam().width, GetParam().height);
    EXPECT_EQ(out, std::string("<x/><svg xmlns=\"http://www.w3.org/2000/svg\" role=\"group\" ") + GetParam().sizes +
                       " data-tw-layout=\"none\"><rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>");
}

// The last case covers both ends of the 32-bit range. The smallest value is written as a
// difference because the literal 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Table, SvgOpenFixed,
                         ::testing::Values(FixedRootCase{560, 520, R"(width="560" height="520")"},
                                           FixedRootCase{0, 0, R"(width="0" height="0")"},
                                           FixedRootCase{-2147483647 - 1, 2147483647,
                                                         R"(width="-2147483648" height="2147483647")"}));

}  // namespace
