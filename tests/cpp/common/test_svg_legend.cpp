#include <gtest/gtest.h>

#include <string>

#include "services/plot/statistical/common/svg_legend.h"

namespace common = tarn::common;

namespace {

TEST(SvgLegend, EmptyLabelWritesNothing) {
    std::string out;
    common::svg_legend_item(out, 0, "", 0x636efa, 10, 20, 14);
    EXPECT_EQ(out, "");
}

TEST(SvgLegend, EntryForm) {
    std::string out;
    common::svg_legend_item(out, 2, "A<B", 0x636efa, 764, 44, 14);
    EXPECT_EQ(out,
              "<g data-legend=\"1\" tabindex=\"0\" role=\"button\" aria-label=\"A&lt;B\" "
              "data-series=\"2\"><rect x=\"764\" y=\"44\" width=\"12\" height=\"12\" rx=\"2\" "
              "fill=\"#636efa\"/><text x=\"780\" y=\"54\" font-family=\"Arial,sans-serif\" "
              "font-size=\"10\" fill=\"#374151\">A&lt;B</text></g>");
}

TEST(SvgLegend, HighColourBitsIgnored) {
    std::string out;
    common::svg_legend_item(out, 0, "x", 0x1FF0000u, 0, 0, 14);
    EXPECT_NE(out.find("fill=\"#ff0000\""), std::string::npos);
}

struct CutCase {
    std::string label;
    std::string shown;
};

class LegendCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(LegendCut, CutOnCharacterBoundaryWithoutEllipsis) {
    std::string out;
    common::svg_legend_item(out, 0, GetParam().label, 0, 0, 0, 14);
    EXPECT_NE(out.find("aria-label=\"" + GetParam().shown + "\""), std::string::npos);
    EXPECT_NE(out.find(">" + GetParam().shown + "</text>"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, LegendCut,
                         ::testing::Values(
                             // 13 ASCII bytes, then a two-byte character over bytes 14 and 15.
                             CutCase{std::string(13, 'a') + "\xC3\xA9" + std::string(6, 'b'), std::string(13, 'a')},
                             CutCase{std::string(17, 'q'), std::string(14, 'q')},
                             CutCase{std::string(14, 'z'), std::string(14, 'z')}));

}  // namespace
