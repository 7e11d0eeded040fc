// The facet and wide-form drawings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "families/scatter/scatter_page_probe.h"
#include "services/plot/statistical/scatter/render_scatter_variant_html.h"

namespace scatter = tarn::scatter;
using Code = scatter::ScatterVariant::Code;
using Strings = std::vector<std::string>;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::scatter_spec;

namespace {

// x rises while y falls over six points. The categories may be fewer than the points, which the
// tests below use.
scatter::ScatterSpec facet_spec(std::vector<std::string> categories, std::string title) {
    scatter::ScatterSpec s = scatter_spec({1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1});
    s.variant = Code::Facet;
    s.categories = std::move(categories);
    s.title = std::move(title);
    return s;
}

TEST(ScatterFacet, GridOfPanelsOnSharedScales) {
    const std::string page = scatter::render_scatter_variant_html(facet_spec({"a", "b", "c", "a", "d", "e"}, "T"));
    const auto panels = elements(page, "rect", "stroke=\"#cbd5e1\"");
    // "a" occurs twice, so six points make five panels, laid out in three columns and two rows.
    ASSERT_EQ(panels.size(), 5u);
    // Panel 4 is the second in the second row: margin 16, one panel of 280 and a gap of 14 give
    // 310.
    EXPECT_EQ(panels[4]["x"], "310");
    EXPECT_EQ(panels[4]["y"], "272");
    EXPECT_EQ(panels[4]["width"], "280");
    EXPECT_EQ(panels[4]["height"], "212");
    EXPECT_EQ(tarn_test::texts(elements(page, "text", "font-size=\"11\" font-weight=\"700\"")),
              (Strings{"a", "b", "c", "d", "e"}));
    // The smallest x lies 6 % of the range right of its panel's left edge.
    const auto dots = elements(page, "circle", "data-idx");
    ASSERT_EQ(dots.size(), 6u);
    // The x range 1 to 6 is padded by 0.3 on each side, which gives the 5.6.
    EXPECT_EQ(dots[0]["cx"], "31.00");  // 16 + 280 * (0.3 / 5.6)
    EXPECT_EQ(dots[0]["fill"], "#636efa");
    const std::string untitled = scatter::render_scatter_variant_html(facet_spec({"a", "b", "c", "a", "d", "e"}, ""));
    // Without a title each of the two rows grows by 15, from 212 to 227.
    EXPECT_EQ(elements(untitled, "rect", "stroke=\"#cbd5e1\"")[0]["height"], "227");
    EXPECT_EQ(untitled.find("tw-ttl"), std::string::npos);
}

TEST(ScatterFacet, PointsWithoutAFacetValue) {
    // Two facets: the empty text and the point beyond the texts are in no panel.
    const std::string two = scatter::render_scatter_variant_html(facet_spec({"a", "", "b", "a"}, ""));
    // Dots are written panel by panel, so point 3 of "a" comes before point 2 of "b".
    EXPECT_EQ(column(elements(two, "circle", "data-idx"), "data-idx"), (Strings{"0", "3", "2"}));
    // One facet: points beyond the texts join it, the empty text does not.
    const std::string one = scatter::render_scatter_variant_html(facet_spec({"a", "", "a"}, ""));
    EXPECT_EQ(column(elements(one, "circle", "data-idx"), "data-idx"), (Strings{"0", "2", "3", "4", "5"}));
    // No categories: one panel without caption holding every point.
    scatter::ScatterSpec none = facet_spec({}, "");
    // A radius of 1 is raised to 3, but a stroke width of 0 is kept as given.
    none.point_size = 1;
    none.stroke_width = 0;
    const std::string all = scatter::render_scatter_variant_html(none);
    const auto dots = elements(all, "circle", "data-idx");
    EXPECT_EQ(dots.size(), 6u);
    EXPECT_EQ(dots[0]["r"], "3.00");
    EXPECT_EQ(dots[0]["stroke-width"], "0.00");
    EXPECT_TRUE(scatter::render_scatter_variant_html(scatter_spec({}, {})).empty());
}

TEST(ScatterFacet, TinyPicturesGiveNegativePanelsWithoutFailing) {
    scatter::ScatterSpec s = facet_spec({"a", "b", "c"}, "T");
    s.width = 10;
    // The smallest 32-bit value, written as a difference because 2147483648 itself does not fit an
    // int.
    s.height = -2147483647 - 1;
    const std::string page = scatter::render_scatter_variant_html(s);
    // Three facets make two columns, so the width is (10 - 2 * 16 - 14) / 2 = -18. It is written
    // as it comes, without clamping.
    EXPECT_EQ(elements(page, "rect", "stroke=\"#cbd5e1\"")[0]["width"], "-18");
}

// y stays empty because the wide form takes its values from the series. The second series is one
// value shorter than x, and its name needs escaping.
scatter::ScatterSpec wide_spec() {
    scatter::ScatterSpec s = scatter_spec({1, 2, 3}, {});
    s.variant = Code::WideForm;
    s.series = {{"A", {1, 2, 3}}, {"B&<", {4, 5}}};
    return s;
}

TEST(ScatterWideForm, SeriesOwnBlocksOfMarkNumbers) {
    const std::string page = scatter::render_scatter_variant_html(wide_spec());
    // Mark numbers run on across the series: 0 to 2 belong to A, 3 and 4 to the second. The x
    // value without a partner draws nothing.
    EXPECT_EQ(column(tarn_test::point_groups(page), "data-idx"), (Strings{"0", "1", "2", "3", "4"}));
    const auto names = elements(page, "text", "fill=\"#475569\"");
    EXPECT_EQ(tarn_test::texts(names), (Strings{"A", "B&amp;&lt;"}));
    EXPECT_EQ(column(names, "y"), (Strings{"52", "74"}));
    EXPECT_EQ(column(names, "x"), (Strings{"782", "782"}));
    // The legend marker stands 18 right of the plot's edge at 56 + 694 = 750, and its name starts
    // 14 further on.
    EXPECT_EQ(elements(page, "circle", "fill-opacity=\"0.85\"")[0]["cx"], "768");
    // The wide-form legend takes 130 from the width, 10 more than the categorical one.
    EXPECT_EQ(tarn_test::data_tw(page), "56,38,694,410");
}

TEST(ScatterWideForm, NothingToScaleGivesNoPage) {
    scatter::ScatterSpec s = wide_spec();
    s.series.clear();
    EXPECT_TRUE(scatter::render_scatter_variant_html(s).empty());
    s = wide_spec();
    s.x.clear();
    EXPECT_TRUE(scatter::render_scatter_variant_html(s).empty());
    s = wide_spec();
    // With NaN alone there is no smallest or largest value, hence no scale.
    s.series = {{"A", {NAN, NAN}}};
    EXPECT_TRUE(scatter::render_scatter_variant_html(s).empty());
    // One infinite value makes the range infinite and the page is refused, whereas the basic
    // drawing still draws with an infinite y.
    s.series = {{"A", {1, -INFINITY}}};
    EXPECT_TRUE(scatter::render_scatter_variant_html(s).empty());
    // The basic variant with series draws the wide form; y is not read.
    s = wide_spec();
    s.variant = Code::Basic;
    s.y = {100, 200};
    // Five marks are the three and two series values. Reading y would have given two.
    EXPECT_EQ(tarn_test::point_groups(scatter::render_scatter_variant_html(s)).size(), 5u);
}

TEST(ScatterWideForm, ElevenSeriesReuseThePalette) {
    scatter::ScatterSpec s = wide_spec();
    s.series.clear();
    // Each series has a single value, drawn at the first x, which is enough for a legend row.
    for (int k = 0; k < 11; ++k) s.series.push_back({"S" + std::to_string(k), {static_cast<double>(k)}});
    const auto legend = elements(scatter::render_scatter_variant_html(s), "circle", "fill-opacity=\"0.85\"");
    ASSERT_EQ(legend.size(), 11u);
    // The palette has ten colours, so the eleventh series starts again at the first.
    EXPECT_EQ(legend[10]["fill"], "#636efa");
}

}  // namespace
