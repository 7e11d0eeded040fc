// The categorical, symbols and labeled drawings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/scatter/scatter_page_probe.h"
#include "services/plot/statistical/scatter/render_scatter_variant_html.h"

namespace scatter = tarn::scatter;
using Code = scatter::ScatterVariant::Code;
using Strings = std::vector<std::string>;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::point_groups;
using tarn_test::scatter_spec;

namespace {

// Ten points on the diagonal, with the lists of categories, symbols and labels left for the caller
// to fill.
scatter::ScatterSpec ten_points(Code variant) {
    scatter::ScatterSpec s = scatter_spec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    s.variant = variant;
    return s;
}

TEST(ScatterCategorical, GroupsInOrderOfFirstAppearanceWithALegend) {
    scatter::ScatterSpec s = ten_points(Code::Categorical);
    s.categories = {"A", "B", "A", "B", "C", "A", "C", "B", "A", "C"};
    const std::string page = scatter::render_scatter_variant_html(s);
    const auto groups = point_groups(page);
    // Numbers follow first appearance: A is 0, B is 1, and C, first seen at the fifth point, is 2.
    EXPECT_EQ(column(groups, "data-series"), (Strings{"0", "1", "0", "1", "2", "0", "2", "1", "0", "2"}));
    // Index 4 is that first C point, so it carries the third palette colour.
    EXPECT_EQ(column(elements(page, "circle", "fill-opacity=\"0.75\""), "fill")[4], "#00cc96");
    const auto swatches = elements(page, "rect", "rx=\"2\"");
    // Legend rows are 20 apart.
    EXPECT_EQ(column(swatches, "y"), (Strings{"42", "62", "82"}));
    // The swatches stand 10 right of the plot, whose right edge is 56 + 704 = 760.
    EXPECT_EQ(column(swatches, "x"), (Strings{"770", "770", "770"}));
    EXPECT_EQ(column(swatches, "fill"), (Strings{"#636efa", "#ef553b", "#00cc96"}));
    // The legend takes 120 from the plot's width: 824 - 120 = 704.
    EXPECT_EQ(tarn_test::data_tw(page), "56,38,704,410");
}

TEST(ScatterCategorical, EmptyShortAndLongCategories) {
    scatter::ScatterSpec s = scatter_spec({1, 2, 3}, {1, 2, 3});
    s.variant = Code::Categorical;
    // Two texts for three points, the second empty, and a palette of a single colour.
    s.categories = {"b", ""};
    s.palette = {0x112233};
    const std::string page = scatter::render_scatter_variant_html(s);
    const auto groups = point_groups(page);
    // The empty category and the point beyond the list both fall into group 0, and neither adds a
    // legend row.
    EXPECT_EQ(column(groups, "data-series"), (Strings{"0", "0", "0"}));
    EXPECT_EQ(groups[1]["data-lbl"], "");
    // Only a point with an entry in the list carries a label attribute, even when that entry is
    // empty.
    EXPECT_FALSE(groups[2].has("data-lbl"));
    EXPECT_EQ(elements(page, "g", "data-legend").size(), 1u);
    s.categories = {"a-thirty-byte-long-category-x!", "z"};
    const std::string cut = scatter::render_scatter_variant_html(s);
    // The legend cuts a name to 20 bytes, while the point keeps all 30 for its label.
    EXPECT_EQ(elements(cut, "g", "data-legend")[0]["aria-label"], "a-thirty-byte-long-c");
    EXPECT_EQ(point_groups(cut)[0]["data-lbl"], "a-thirty-byte-long-category-x!");
    s.categories.clear();
    // With no categories there is no legend, so the plot gets its full width back.
    EXPECT_EQ(tarn_test::data_tw(scatter::render_scatter_variant_html(s)), "56,38,824,410");
}

TEST(ScatterSymbols, ShapesCycleByPointOrByCategory) {
    // The shapes repeat after eight, so among ten points only the first two shapes occur twice.
    scatter::ScatterSpec s = ten_points(Code::Symbols);
    const std::string plain = scatter::render_scatter_variant_html(s);
    EXPECT_EQ(elements(plain, "circle", "fill-opacity=\"0.78\"").size(), 2u);  // points 0 and 8
    EXPECT_EQ(elements(plain, "rect", "fill-opacity=\"0.78\"").size(), 2u);    // points 1 and 9
    EXPECT_EQ(elements(plain, "g", "stroke-linecap").size(), 2u);              // cross and plus

    scatter::ScatterSpec c = scatter_spec({1, 2, 3, 4}, {1, 2, 3, 4});
    c.variant = Code::Symbols;
    c.categories = {"L", "L", "D", "L"};
    const std::string page = scatter::render_scatter_variant_html(c);
    // Leaving the opacity value out of the filter catches both the point marks at 0.78 and the
    // legend marks at 0.85.
    const auto squares = elements(page, "rect", "fill-opacity");
    ASSERT_EQ(squares.size(), 2u);  // the D point and its legend row
    EXPECT_EQ(squares[0]["fill"], "#ef553b");
    // The second legend row is centred at 70, and a square's y is its top edge, 5 higher.
    EXPECT_EQ(squares[1]["y"], std::to_string(70 - 5));
    const auto names = elements(page, "text", "fill=\"#475569\"");
    // Rows are 22 apart, with the text baseline 4 below the row's centre: 48 + 4 and 70 + 4.
    EXPECT_EQ(column(names, "y"), (Strings{"52", "74"}));
    EXPECT_EQ(column(names, "x"), (Strings{"772", "772"}));
    EXPECT_EQ(elements(page, "circle", "fill-opacity=\"0.85\"")[0]["cx"], "758");
}

TEST(ScatterSymbols, OwnShapesAndStrokeWidths) {
    scatter::ScatterSpec s = scatter_spec({1, 2, 3}, {1, 2, 3});
    s.variant = Code::Symbols;
    // A known name, an empty one and an unknown one. The empty name gives the square that the
    // cycle has at position 1, and the unknown name gives a circle.
    s.symbols = {"star", "", "hexagon"};
    s.stroke_width = 0.5;
    const std::string page = scatter::render_scatter_variant_html(s);
    const auto groups = point_groups(page);
    EXPECT_NE(page.find("<g data-idx=\"0\" data-x=\"1.00\" data-y=\"1.00\"><polygon"), std::string::npos);
    EXPECT_NE(page.find("<g data-idx=\"1\" data-x=\"2.00\" data-y=\"2.00\"><rect"), std::string::npos);
    EXPECT_NE(page.find("<g data-idx=\"2\" data-x=\"3.00\" data-y=\"3.00\"><circle"), std::string::npos);
    EXPECT_FALSE(groups[0].has("data-series"));
    // A stroke of 0.5 is raised to 1.20, the least width this drawing uses.
    EXPECT_EQ(elements(page, "circle", "fill-opacity")[0]["stroke-width"], "1.20");
}

TEST(ScatterLabeled, MarkersFirstThenLabelsAbove) {
    scatter::ScatterSpec s = scatter_spec({1, 2, 3, 4, 5, 6}, {2, 5, 3, 8, 7, 9});
    s.variant = Code::Labeled;
    // The last two labels exceed the 20-byte limit. The first is cut after "t". In the other, 18
    // letters are followed by a three-byte character in bytes 19 to 21, which is dropped whole
    // because cutting inside it would leave invalid UTF-8.
    s.labels = {"A", "B", "C&D", "", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqr\xE2\x82\xAC"};
    const std::string page = scatter::render_scatter_variant_html(s);
    const auto groups = point_groups(page);
    ASSERT_EQ(groups.size(), 6u);
    EXPECT_FALSE(groups[0].has("data-x"));
    const auto marks = elements(page, "circle", "fill-opacity=\"0.70\"");
    ASSERT_EQ(marks.size(), 6u);
    const auto labels = elements(page, "text", "paint-order");
    // Five texts for six points, since the empty label writes none.
    ASSERT_EQ(labels.size(), 5u);
    // SVG paints in document order, so the last marker has to come before the first label or
    // markers would cover text.
    EXPECT_LT(page.rfind("<g data-idx"), page.find("paint-order"));
    // The label sits the point radius plus 5 above the centre, 5 + 5 = 10 at the default size.
    EXPECT_EQ(labels[0]["y"], std::to_string(std::stoi(marks[0]["cy"]) - 10));
    EXPECT_EQ(tarn_test::texts(labels), (Strings{"A", "B", "C&amp;D", "abcdefghijklmnopqrst", "abcdefghijklmnopqr"}));
}

TEST(ScatterLabeled, CategoriesColourWithoutALegend) {
    scatter::ScatterSpec s = scatter_spec({1, 2, 3}, {1, 2, 3});
    s.variant = Code::Labeled;
    s.categories = {"A", "B", "A"};
    s.point_size = 12;
    s.labels = {"x"};
    const std::string page = scatter::render_scatter_variant_html(s);
    EXPECT_EQ(column(elements(page, "circle", "fill-opacity"), "fill"), (Strings{"#636efa", "#ef553b", "#636efa"}));
    EXPECT_TRUE(elements(page, "g", "data-legend").empty());
    const auto marks = elements(page, "circle", "fill-opacity");
    // The same rule with a radius of 12: 12 + 5 = 17.
    EXPECT_EQ(elements(page, "text", "paint-order")[0]["y"], std::to_string(std::stoi(marks[0]["cy"]) - 17));
}

}  // namespace
