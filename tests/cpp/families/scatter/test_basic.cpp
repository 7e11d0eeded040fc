// The basic drawing and the plot frame every inline drawing shares.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "families/scatter/scatter_page_probe.h"
#include "services/plot/statistical/scatter/render_scatter_variant_html.h"

namespace scatter = tarn::scatter;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::point_groups;
using tarn_test::scatter_spec;

namespace {

TEST(ScatterBasic, OneGroupPerPointInOneColour) {
    scatter::ScatterSpec s = scatter_spec({1, 2, 3}, {2, 5, 3});
    const std::string page = scatter::render_scatter_variant_html(s);
    const auto groups = point_groups(page);
    EXPECT_EQ(column(groups, "data-idx"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(column(groups, "data-y"), (std::vector<std::string>{"2.00", "5.00", "3.00"}));
    const auto marks = elements(page, "circle", "fill-opacity=\"0.75\"");
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0]["fill"], "#636efa");
    EXPECT_EQ(marks[0]["r"], "5.00");
    // x from 1 to 3 padded by 0.12: the first point 6 % of the range right of the plot's left edge.
    EXPECT_EQ(marks[0]["cx"], std::to_string(56 + static_cast<int>(824 * ((1 - 0.88) / 2.24))));
    EXPECT_EQ(tarn_test::data_tw(page), "56,38,824,410");
    EXPECT_NE(page.find("[]"), std::string::npos);
}

TEST(ScatterBasic, NumberFormsLabelsAndColour) {
    scatter::ScatterSpec s = scatter_spec({-1.234, 0.125, 1.005}, {1, 2, 3});
    s.labels = {"<b>", ""};
    s.color_hex = 0x000000;
    const std::string page = scatter::render_scatter_variant_html(s);
    const auto groups = point_groups(page);
    EXPECT_EQ(column(groups, "data-x"), (std::vector<std::string>{"-1.23", "0.13", "1.00"}));
    EXPECT_EQ(groups[0]["data-lbl"], "&lt;b&gt;");
    EXPECT_TRUE(groups[1].has("data-lbl"));
    EXPECT_FALSE(groups[2].has("data-lbl"));
    EXPECT_EQ(elements(page, "circle", "fill-opacity")[0]["fill"], "#636efa");
}

TEST(ScatterBasic, UnequalListsAllEqualCoordinatesAndNonNumbers) {
    // Four x values and three y: three points, the range over the first three x.
    scatter::ScatterSpec s = scatter_spec({1, 1, 1, 100}, {1, NAN, INFINITY});
    const std::string page = scatter::render_scatter_variant_html(s);
    const auto marks = elements(page, "circle", "fill-opacity");
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0]["cx"], std::to_string(56 + 824 / 2));
    // The x levels of one value, a hair apart, read apart.
    const auto x_levels = tarn_test::texts(elements(page, "text", "tw-xt"));
    for (std::size_t i = 1; i < x_levels.size(); ++i) EXPECT_NE(x_levels[i], x_levels[i - 1]);
    // NaN lands on the bottom edge; the infinite range saturates.
    EXPECT_EQ(marks[1]["cy"], "448");
    EXPECT_TRUE(scatter::render_scatter_variant_html(scatter_spec({}, {1})).empty());
}

TEST(ScatterBasic, GridLinesAreWrittenEitherWayAndPagesNumberOnwards) {
    scatter::ScatterSpec s = scatter_spec({1, 2}, {1, 2});
    const std::string hidden = scatter::render_scatter_variant_html(s);
    EXPECT_EQ(elements(hidden, "line", "tw-gl").size(), 11u);
    EXPECT_EQ(elements(hidden, "line", "display:none").size(), 11u);
    s.gridlines = true;
    const std::string shown = scatter::render_scatter_variant_html(s);
    EXPECT_EQ(elements(shown, "line", "display:none").size(), 0u);
    const auto id = [](const std::string& page) { return std::stoull(page.substr(page.find("id=\"twp") + 7)); };
    EXPECT_EQ(id(shown), id(hidden) + 1);
}

}  // namespace
