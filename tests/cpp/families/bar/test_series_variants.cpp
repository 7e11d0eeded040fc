// The multi-series and radial variants reached through the bar family's entry:
// variant words, the fields each renderer is handed, and the post-pass of
// each row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/bar/build.h"

namespace bar = tarn::bar;
using tarn_test::bars;
using tarn_test::column;
using tarn_test::data_tw;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// Callers pass the members of a JSON object without the outer braces, which lets a test append
// further members to a shared string. An appended piece must therefore begin with its own comma.
std::string build(const std::string& members) { return tarn::html::page_text(&bar::build, "{" + members + "}"); }

// There are two series but just one name, so the second has to fall back to a name made from its
// position, "S2".
const std::string SERIES = R"("labels":["a","b"],"series":[[1,2],[3,4]],"series_names":["P"])";

TEST(BarSeriesVariants, StackedWithLegendColumn) {
    const std::string page = build(SERIES + R"(,"variant":"stack","legend_position":"bottom")");
    const auto b = bars(page);
    // Two labels times two series. The bars come label by label, so the first two are both series
    // of "a" and share one x.
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0]["x"], b[1]["x"]);  // piled up
    EXPECT_EQ(column(b, "data-lbl"), (Strings{"P &#8212; a", "S2 &#8212; a", "P &#8212; b", "S2 &#8212; b"}));
    // The legend column stands right of the plot whatever the word.
    const auto swatches = elements(page, "rect", "rx=\"2\"");
    EXPECT_EQ(column(swatches, "x"), (Strings{"752", "752"}));
    // Without a legend position in the request, no legend group is written.
    EXPECT_TRUE(elements(build(SERIES + R"(,"variant":"stacked")"), "g", "data-legend=").empty());
}

TEST(BarSeriesVariants, GroupedTakesTheRequestSize) {
    const std::string page = build(SERIES + R"(,"variant":"group","width":600,"show_values":true)");
    EXPECT_EQ(data_tw(page), "56,42,384,386");
    EXPECT_EQ(elements(page, "text", "class=\"tw-val\"").size(), 4u);
}

TEST(BarSeriesVariants, GroupedAndStackedDrawTheirHorizontalFormThemselves) {
    const std::string page = build(SERIES + R"(,"variant":"grouped","orientation":"h")");
    // The renderer lays out the horizontal form itself, so the page must lack the wrapper that
    // turns a vertical one. Turning it as well would rotate the drawing twice.
    EXPECT_EQ(data_tw(page), "38,120,702,322");
    EXPECT_EQ(page.find("tw-rot-wrap"), std::string::npos);
}

struct RouteCase {
    const char* variant;
    const char* marker;  // a mark only that variant's page holds
};

class BarVariantRoutes : public ::testing::TestWithParam<RouteCase> {};

// One request carries the members for all the listed variants, and only the variant word changes,
// so the marker found depends on the route taken. For "relative" the marker is a share: label "a"
// holds 1 and 4, and 1 of 5 is 20%. For "multicategory" it is the heading of the second super
// category, "y".
TEST_P(BarVariantRoutes, EachWordDrawsItsOwnPage) {
    const std::string page =
        build(std::string(R"("labels":["a","b","c"],"values":[3,-1,2],)") +
              R"("series":[[1,2,3],[4,5,6]],"series_names":["P","Q"],)" +
              R"("offset_groups":["g","g"],"super_categories":["x","x","y"],"variant":")" + GetParam().variant + "\"");
    EXPECT_NE(page.find(GetParam().marker), std::string::npos) << GetParam().variant;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BarVariantRoutes,
    ::testing::Values(RouteCase{"relative", "data-v=\"20%\""}, RouteCase{"rel", "data-v=\"20%\""},
                      RouteCase{"marimekko", ">w=1.00</text>"}, RouteCase{"mosaic", ">w=1.00</text>"},
                      RouteCase{"grouped_stacked", "data-lbl=\"Q &#8212; c\""},
                      RouteCase{"groupstack", "data-lbl=\"Q &#8212; c\""},
                      RouteCase{"multicategory", "font-weight=\"600\" fill=\"#334155\">y</text>"},
                      RouteCase{"hierarchical", "font-weight=\"600\" fill=\"#334155\">y</text>"},
                      RouteCase{"circular", "stroke-linecap=\"butt\" opacity=\"0.92\""},
                      RouteCase{"polar_bar", "stroke-linecap=\"butt\" opacity=\"0.92\""},
                      RouteCase{"circular_grouped", "stroke-linecap=\"butt\" opacity=\"0.92\""},
                      RouteCase{"spiral", "LONGUEUR = VALEUR"}, RouteCase{"nautilus", "LONGUEUR = VALEUR"},
                      RouteCase{"hedgehog", ">origin</text>"}, RouteCase{"quill", ">origin</text>"},
                      RouteCase{"radial_flow", "isolation:isolate"}, RouteCase{"flow_arc", "isolation:isolate"}));

TEST(BarSeriesVariants, CircularShowsNamesAndRingsOnRequest) {
    const std::string plain = build(R"("labels":["a","b"],"values":[1,2],"variant":"circular")");
    // Rings and names are both off unless asked for. These checks keep the counts on the full page
    // below from passing because of marks that are there anyway.
    EXPECT_TRUE(elements(plain, "circle").empty());
    EXPECT_TRUE(elements(plain, "text", "fill=\"#475569\"").empty());
    const std::string full =
        build(R"("labels":["a","b"],"values":[1,2],"variant":"circular","show_text":true,"gridlines":true)");
    EXPECT_EQ(elements(full, "circle").size(), 4u);
    EXPECT_EQ(texts(elements(full, "text", "fill=\"#475569\"")), (Strings{"a", "b"}));
}

TEST(BarSeriesVariants, ProportionalPagesAreTurnedForAHorizontalRequest) {
    const std::string page = build(SERIES + R"(,"variant":"relative","orientation":"h")");
    // Unlike the grouped and stacked forms, this one is drawn upright and then turned, so the
    // wrapper must be present and the four bars must survive inside it.
    EXPECT_NE(page.find("tw-rot-wrap"), std::string::npos);
    EXPECT_EQ(bars(page).size(), 4u);
}

TEST(BarSeriesVariants, ChartThemesStillBypassTheVariants) {
    // The request holds both plain values and series. Two bars, one for each value, show that the
    // theme's page was drawn from the values; the series would have given four cells.
    const std::string page = build(SERIES + R"(,"values":[1,2],"variant":"spiral","theme":"prism")");
    EXPECT_EQ(page.find("LONGUEUR = VALEUR"), std::string::npos);
    EXPECT_EQ(bars(page).size(), 2u);
}

}  // namespace
