// The outline of one vertical violin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/violin/outline.h"
#include "support/page_probe.h"

namespace violin = tarn::violin;
using Values = std::vector<double>;

namespace {

// Checks the path element that write_violin_v appends to a page for one violin. The helper
// prepares a frame and a style with round numbers, calls the writer and returns the page, which
// then holds nothing but that element. The tests compare the whole element once and afterwards
// mostly the path data, for full violins, halves and degenerate densities.
const violin::HoverPairs PAIRS = {{{"Median", 2.5}, {"Q1", 1.75}, {"Q3", 3.25}, {"Mean", 2.5}, {"N", 4}}};

std::string outline(std::uint8_t side, const Values& densities, double dmax = 1.0, std::string_view label = "A",
                    std::int32_t idx = 0) {
    tarn::common::Frame f;
    f.top = 46;
    f.plot_height = 398;
    // With centre 100 and half-width 40, a density of 0.5 against a peak of 1 lies at 100 + 20 =
    // 120.
    const violin::OutlineStyle style{100, 40, side, dmax, 0.55, 1.4, 0x636efa, idx};
    violin::write_violin_v(f, style, densities, label, PAIRS);
    return f.page;
}

const Values CURVE = {0, 0.5, 1, 0.25};

TEST(ViolinOutline, WholeElement) {
    // The path climbs the right edge and returns down the left. Heights are cut before they are
    // taken from the bottom: 398 / 3 = 132.67 gives row 444 - 132 = 312.
    EXPECT_EQ(outline(violin::BOTH_SIDES, CURVE),
              "<path data-idx=\"0\" data-lbl=\"A\" data-kv-Median=\"2.50\" data-kv-Q1=\"1.75\" "
              "data-kv-Q3=\"3.25\" data-kv-Mean=\"2.50\" data-kv-N=\"4.00\" d=\"M 100 444 L 120 312 "
              "L 140 179 L 110 46 L 90 46 L 60 179 L 80 312 L 100 444 Z\" fill=\"#636efa\" "
              "fill-opacity=\"0.55\" stroke=\"#636efa\" stroke-width=\"1.40\"/>");
}

struct SideCase {
    std::uint8_t side;
    std::string d;
};

class ViolinHalves : public ::testing::TestWithParam<SideCase> {};

TEST_P(ViolinHalves, PathData) {
    const auto path = tarn_test::elements(outline(GetParam().side, CURVE), "path");
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0]["d"], GetParam().d);
}

// A half keeps all its points and moves one edge onto the centre: side 1 flattens the right edge,
// side 2 the left, and 7 behaves like 2.
INSTANTIATE_TEST_SUITE_P(
    Sides, ViolinHalves,
    ::testing::Values(SideCase{1, "M 100 444 L 100 312 L 100 179 L 100 46 L 90 46 L 60 179 L 80 312 L 100 444 Z"},
                      SideCase{2, "M 100 444 L 120 312 L 140 179 L 110 46 L 100 46 L 100 179 L 100 312 L 100 444 Z"},
                      SideCase{7, "M 100 444 L 120 312 L 140 179 L 110 46 L 100 46 L 100 179 L 100 312 L 100 444 Z"}));

TEST(ViolinOutline, EdgeCases) {
    // A single density has no height step to divide by, so both points stay on the bottom row.
    EXPECT_EQ(tarn_test::elements(outline(0, {0.3}, 0.3), "path")[0]["d"], "M 140 444 L 60 444 Z");
    EXPECT_EQ(outline(0, CURVE, 0.0), "");
    EXPECT_EQ(outline(0, {}, 1.0), "");
    // A tiny positive peak still draws an outline; only the zero peak above suppresses it.
    EXPECT_EQ(tarn_test::elements(outline(0, {0, 0, 0}, 1e-12), "path")[0]["d"],
              "M 100 444 L 100 245 L 100 46 L 100 46 L 100 245 L 100 444 Z");
    const auto marked = tarn_test::elements(outline(0, CURVE, 1.0, "a&<\"'", -3), "path")[0];
    EXPECT_EQ(marked["data-lbl"], "a&amp;&lt;&quot;&#39;");
    EXPECT_EQ(marked["data-idx"], "-3");
}

}  // namespace
