/*
 * Checks how the grouped and stacked bar builders turn a JSON request into a page, and that both
 * can be reached through the registries. The drawing tests wrap request members in braces, render
 * them through page_text and read attributes back from the SVG, so they depend on the written
 * markup and not on internal structures. Tables of requests cover how flat values are divided
 * among series and which options take effect. The grid test changes a global default that the
 * builders read, and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bindings/fn_registry.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/chart_registry.h"
#include "services/plot/statistical/grouped_bar/build.h"
#include "services/plot/utils/style_defaults.h"
#include "support/page_probe.h"

namespace gb = tarn::grouped_bar;
using tarn_test::column;
using tarn_test::data_tw;
using tarn_test::elements;
using Strings = std::vector<std::string>;

namespace {

// The filter on data-idx keeps rectangles that do not stand for a value out of the counts.
std::vector<tarn_test::Element> bars(const std::string& page) { return elements(page, "rect", "data-idx="); }

// Takes the members without the outer braces, so an empty string becomes the valid request {}.
std::string grouped(const std::string& members) {
    return tarn::html::page_text(&gb::build_grouped_bar, "{" + members + "}");
}
std::string stacked(const std::string& members) {
    return tarn::html::page_text(&gb::build_stacked_bar, "{" + members + "}");
}

struct SeriesCase {
    const char* request;
    Strings values;  // data-v of the bars in drawing order
    const char* first_label;
};

class GroupedBarBuilderSeries : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(GroupedBarBuilderSeries, FlatValuesCutIntoRuns) {
    const auto b = bars(grouped(GetParam().request));
    EXPECT_EQ(column(b, "data-v"), GetParam().values);
    // Several rows expect no bars, and b[0] would then be out of range.
    if (!b.empty()) EXPECT_EQ(b[0]["data-lbl"], GetParam().first_label);
}

// Without names the number of series is the value count over the label count, rounded up: 5 / 3
// gives 2, and the missing sixth value becomes 0. Bars are drawn label by label with the series in
// turn, so A shows 1 and 4, B 2 and 5, C 3 and 0. An empty list of names counts as no names.
INSTANTIATE_TEST_SUITE_P(Table, GroupedBarBuilderSeries,
                         ::testing::Values(
                             // Two unnamed series: [1, 2, 3] and [4, 5, 0].
                             SeriesCase{R"("labels":["A","B","C"],"values":[1,2,3,4,5])",
                                        {"1.00", "4.00", "2.00", "5.00", "3.00", "0.00"},
                                        " &#8212; A"},
                             // One name fixes one series; 4 and 5 are not drawn.
                             SeriesCase{R"("labels":["A","B","C"],"values":[1,2,3,4,5],"series_names":["X"])",
                                        {"1.00", "2.00", "3.00"},
                                        "X &#8212; A"},
                             SeriesCase{R"("labels":["A","B","C"],"values":[1,2],"series_names":["X","Y","Z"])",
                                        {"1.00", "0.00", "0.00", "2.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
                                        "X &#8212; A"},
                             // Rows of `series` are not read by the builders: names alone give bars at zero.
                             SeriesCase{R"("labels":["A","B"],"series":[[5,6],[7,8]],"series_names":["P","Q"])",
                                        {"0.00", "0.00", "0.00", "0.00"},
                                        "P &#8212; A"},
                             SeriesCase{R"("labels":["A","B"],"series":[[5,6],[7,8]])", {}, ""},
                             SeriesCase{R"("labels":["A","B"])", {}, ""}, SeriesCase{R"("values":[1,2])", {}, ""},
                             SeriesCase{R"("labels":["A"],"values":[1],"series_names":[])", {"1.00"}, " &#8212; A"}));

TEST(GroupedBarBuilder, NothingToDrawStillPassesThePostPass) {
    // Covers an empty request and labels of the wrong type: each gives a page without an svg
    // element, not an error.
    for (const char* request : {R"("labels":["A","B"])", R"("title":"t")", "", R"("labels":5)"}) {
        const std::string page = grouped(request);
        EXPECT_TRUE(bars(page).empty()) << request;
        EXPECT_EQ(page.find("<svg"), std::string::npos) << request;
    }
}

TEST(GroupedBarBuilder, AlwaysElevenHundredByFourEightyWithoutLegend) {
    const std::string page = grouped(
        R"("labels":["A"],"values":[1,2],"series_names":["a","b"],"width":600,"height":100,"legend_position":"right")");
    // The request asks for 600 by 100 and a legend on the right, yet data-tw equals that of the
    // plain vertical charts in the options table below.
    EXPECT_EQ(data_tw(page), "56,42,884,386");
    EXPECT_TRUE(elements(page, "g", "data-legend=").empty());
}

TEST(GroupedBarBuilder, StackedBuilderStacks) {
    const auto b = bars(stacked(R"("labels":["A"],"values":[1,3],"series_names":["a","b"])"));
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]["x"], b[1]["x"]);
    // The values add up to 1 + 3 = 4, which fills the scale, so the upper bar ends at 42, the
    // second number in data-tw. The equal x shows that both stand in one column and not side by
    // side.
    EXPECT_EQ(b[1]["y"], "42.00");
}

struct OptionCase {
    // Begins with a comma because it is appended to a fixed list of members; an empty string
    // leaves that request as it is.
    const char* options;
    const char* data_tw;
    std::size_t value_labels;
};

class GroupedBarBuilderOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(GroupedBarBuilderOptions, OrientationAndValueLabels) {
    const std::string page =
        grouped(std::string(R"("labels":["A","B"],"values":[10,20],"series_names":["s"])") + GetParam().options);
    EXPECT_EQ(data_tw(page), GetParam().data_tw);
    EXPECT_EQ(elements(page, "text", "class=\"tw-val\"").size(), GetParam().value_labels);
    EXPECT_EQ(page.find("tw-rot-wrap"), std::string::npos);  // drawn horizontal, never turned
}

// Orientation ignores case, and barh means the same as horizontal. show_values writes one label
// per bar, here two, while show_text adds none.
INSTANTIATE_TEST_SUITE_P(Table, GroupedBarBuilderOptions,
                         ::testing::Values(OptionCase{"", "56,42,884,386", 0},
                                           OptionCase{R"(,"orientation":"barh")", "38,120,902,322", 0},
                                           OptionCase{R"(,"orientation":"HORIZONTAL")", "38,120,902,322", 0},
                                           OptionCase{R"(,"orientation":"vertical")", "56,42,884,386", 0},
                                           OptionCase{R"(,"show_values":true)", "56,42,884,386", 2},
                                           OptionCase{R"(,"show_text":true)", "56,42,884,386", 0}));

TEST(GroupedBarBuilder, GridLinesFromRequestOrThreadDefault) {
    const std::string request = R"("labels":["A"],"values":[1],"series_names":["s"])";
    // A hidden grid line is still written but carries a style attribute, so the tests count those
    // lines and do not look for missing ones.
    const auto hidden = [](const std::string& page) {
        std::size_t n = 0;
        for (const auto& line : elements(page, "line", "class=\"tw-gl\"")) n += line.has("style") ? 1 : 0;
        return n;
    };
    // The default outlives this test and would affect later ones, so it is saved here. The checks
    // use EXPECT, which carries on after a failure, so the line that restores it is still reached.
    const bool saved = tarn::utils::GLOBAL_GRID;
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_EQ(hidden(grouped(request)), 6u);
    EXPECT_EQ(hidden(grouped(request + R"(,"gridlines":true)")), 0u);
    tarn::utils::GLOBAL_GRID = true;
    // Either source can switch the grid on: false in the request does not override a default of
    // true.
    EXPECT_EQ(hidden(grouped(request + R"(,"gridlines":false)")), 0u);
    tarn::utils::GLOBAL_GRID = saved;
}

TEST(GroupedBarBuilder, ReachedByNameAndFamilyWord) {
    for (const char* name : {"build_grouped_bar", "build_stacked_bar"}) {
        const tarn::records::FnEntry* entry = tarn::fn_registry::find(name);
        // Ends the test before a null entry is dereferenced.
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_TRUE(entry->has_body()) << name;
    }
    // Comparing the function pointers catches two swapped builders, which has_body alone would
    // not. The chart registry is asked with the family word, without the build_ prefix.
    EXPECT_EQ(tarn::fn_registry::find("build_grouped_bar")->build, &gb::build_grouped_bar);
    EXPECT_EQ(tarn::fn_registry::find("build_stacked_bar")->build, &gb::build_stacked_bar);
    EXPECT_EQ(tarn::chart_registry::dispatch("grouped_bar"), &gb::build_grouped_bar);
    EXPECT_EQ(tarn::chart_registry::dispatch("stacked_bar"), &gb::build_stacked_bar);
}

}  // namespace
