/*
 * Checks how the words and fields of a bar request become a filled spec. Variant and theme words
 * are tried alone against tables, and the variant table is read back row by row. Whole requests go
 * through the parser and then the spec filler, the same two steps in the same order for each, so
 * those tests cover defaults, precedence between fields and the building of named series together.
 * The last test calls the series builder directly, because it needs a label count too large to
 * write out in a request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/bar/chart_theme_code.h"
#include "services/plot/statistical/bar/common.h"
#include "services/plot/statistical/bar/variant.h"
#include "services/plot/utils/style_defaults.h"

namespace bar = tarn::bar;
using Variant = bar::BarVariant;

namespace {

struct WordCase {
    const char* word;
    Variant::Code code;
};

class VariantWord : public ::testing::TestWithParam<WordCase> {};

// Matching is case-sensitive, and one "fr" or "en" prefix, joined by an underscore or a hyphen, is
// dropped first. So "fr_hbar" is found, while "fr_fr_hbar" still has a prefix left after the first
// is gone. Words that match nothing give Basic and raise no error.
TEST_P(VariantWord, FromStr) { EXPECT_EQ(Variant::from_str(GetParam().word), GetParam().code); }

INSTANTIATE_TEST_SUITE_P(
    Table, VariantWord,
    ::testing::Values(WordCase{"basic", Variant::Basic}, WordCase{"fr_basic", Variant::Basic},
                      WordCase{"en-basic", Variant::Basic}, WordCase{"nothing", Variant::Basic},
                      WordCase{"Horizontal", Variant::Basic}, WordCase{"hbar", Variant::Horizontal},
                      WordCase{"fr_hbar", Variant::Horizontal}, WordCase{"h", Variant::Horizontal},
                      WordCase{"fr", Variant::Basic}, WordCase{"fr_", Variant::Basic},
                      WordCase{"fr_fr_hbar", Variant::Basic}, WordCase{"grouped-stacked", Variant::GroupedStacked},
                      WordCase{"mosaic", Variant::Marimekko}, WordCase{"icon", Variant::Pictogram},
                      WordCase{"polar_bar", Variant::Circular}, WordCase{"circular_groups", Variant::CircularGrouped},
                      WordCase{"age_pyramid", Variant::PopulationPyramid},
                      WordCase{"bidirectional", Variant::Diverging}, WordCase{"bar_boxplot", Variant::Distribution},
                      WordCase{"growth_spiral", Variant::Spiral}, WordCase{"relocation_fan", Variant::Hedgehog},
                      WordCase{"flow_arc", Variant::RadialFlow}, WordCase{"en_radial_flow", Variant::RadialFlow}));

TEST(VariantTable, RowsInNumberOrder) {
    // A row's position is also its variant number, so the table must keep the order of the codes.
    // Inserting or moving a row alone would make words read back as the wrong variant.
    const auto rows = Variant::keys_and_aliases();
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0].key, "basic");
    EXPECT_TRUE(rows[0].aliases.empty());
    EXPECT_EQ(rows[16].key, "radial_flow");
    EXPECT_EQ(Variant::default_key(), "basic");
    // Every key and alias reads back as its own row.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(Variant::from_str(rows[row].key), row);
        for (std::string_view alias : rows[row].aliases) EXPECT_EQ(Variant::from_str(alias), row);
    }
}

struct ThemeCase {
    const char* name;
    std::uint8_t code;
};

class ThemeWord : public ::testing::TestWithParam<ThemeCase> {};

// Prefixes are dropped as for variant words, but nothing is trimmed or lowercased: " prism" and
// "DELUXE" give no theme, as does an unknown name.
TEST_P(ThemeWord, Code) { EXPECT_EQ(bar::chart_theme_code(GetParam().name), GetParam().code); }

INSTANTIATE_TEST_SUITE_P(Table, ThemeWord,
                         ::testing::Values(ThemeCase{"dark", bar::THEME_DELUXE},
                                           ThemeCase{"fr_retro", bar::THEME_DELUXE},
                                           ThemeCase{"DELUXE", bar::THEME_NONE}, ThemeCase{" prism", bar::THEME_NONE},
                                           ThemeCase{"rainbow", bar::THEME_PRISM},
                                           ThemeCase{"en-crystal", bar::THEME_PRISM},
                                           ThemeCase{"neon", bar::THEME_NONE}, ThemeCase{"none", bar::THEME_NONE}));

// Takes the same path as a real request, so a case may fail in the parser as well as in the
// filler. The title is moved out of the parse result and must not be read after that.
bar::BarSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return bar::fill_spec(args, std::move(title), opts);
}

using Series = std::vector<bar::NamedSeries>;

struct SeriesCase {
    const char* request;
    Series expected;
};

class BuildSeries : public ::testing::TestWithParam<SeriesCase> {};

// Given series win, and missing names are filled in by position, such as "S2". An empty series
// list yields none even when names are present. Without a series list, the flat values are cut
// into runs as long as the label list: with three labels, 1 to 4 become {1, 2, 3} for "A" and {4,
// 0, 0} for "B". No labels means no run length, hence no series, and absent values count as zeros.
TEST_P(BuildSeries, NamedSeries) { EXPECT_EQ(spec_of(GetParam().request).series, GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Table, BuildSeries,
    ::testing::Values(SeriesCase{R"({"series":[[1,2],[3]],"series_names":["A"]})", {{"A", {1, 2}}, {"S2", {3}}}},
                      SeriesCase{R"({"series":[],"series_names":["A"]})", {}},
                      SeriesCase{R"({"series_names":["A","B"],"labels":["x","y","z"],"values":[1,2,3,4]})",
                                 {{"A", {1, 2, 3}}, {"B", {4, 0, 0}}}},
                      SeriesCase{R"({"series_names":["A","B"],"values":[1,2]})", {}},
                      SeriesCase{R"({"series_names":["A"],"labels":["x","y"]})", {{"A", {0, 0}}}},
                      SeriesCase{R"({"labels":["x"],"values":[1]})", {}}));

TEST(FillSpec, DefaultsOfAnEmptyRequest) {
    // An empty object sets no field, so each value checked here is the filler's own default.
    // Changing one alters the charts of callers that leave that field out.
    const bar::BarSpec s = spec_of("{}");
    EXPECT_EQ(s.variant, Variant::Basic);
    EXPECT_EQ(s.width, 900);
    EXPECT_EQ(s.height, 480);
    EXPECT_EQ(s.sort_order, "none");
    EXPECT_EQ(s.legend_position, "none");
    EXPECT_EQ(s.color_hex, 0u);
    EXPECT_EQ(s.color_low, 0x636efau);
    EXPECT_EQ(s.color_high, 0xf43f5eu);
    EXPECT_EQ(s.icon_size, 24);
    EXPECT_EQ(s.max_icons_per_column, 10);
    EXPECT_EQ(s.units_per_icon, 1.0);
    EXPECT_EQ(s.bar_gap, 0.2);
    EXPECT_EQ(s.bargroup_gap, 0.1);
    EXPECT_EQ(s.orientation, 'v');
    EXPECT_FALSE(s.show_values);
    EXPECT_EQ(s.theme, bar::THEME_NONE);
}

TEST(FillSpec, UnreadableRequestCountsAsEmpty) {
    // Broken JSON does not throw; it yields the same defaults as an empty object.
    const bar::BarSpec s = spec_of("{not json");
    EXPECT_TRUE(s.labels.empty());
    EXPECT_EQ(s.width, 900);
}

struct ShowValuesCase {
    const char* request;
    bool show;
};

class ShowValues : public ::testing::TestWithParam<ShowValuesCase> {};

// An explicit show_values decides first, even when it is false. Next comes show_text, and only
// without either does the variant choose, with diverging showing its values.
TEST_P(ShowValues, Choice) { EXPECT_EQ(spec_of(GetParam().request).show_values, GetParam().show); }

INSTANTIATE_TEST_SUITE_P(Table, ShowValues,
                         ::testing::Values(ShowValuesCase{R"({})", false},
                                           ShowValuesCase{R"({"variant":"diverging"})", true},
                                           ShowValuesCase{R"({"variant":"diverging","show_values":false})", false},
                                           ShowValuesCase{R"({"show_text":true})", true},
                                           ShowValuesCase{R"({"show_values":false,"show_text":true})", false}));

TEST(FillSpec, GridlinesFollowTheThreadDefaultUnlessAskedFor) {
    // The default outlives this test, so it is saved here and put back at the end. The checks in
    // between are EXPECT, not ASSERT, because a failing ASSERT would return before the restore and
    // leak the setting into later tests.
    const bool saved = tarn::utils::GLOBAL_GRID;
    tarn::utils::GLOBAL_GRID = true;
    // The two settings combine as an "or": a request can turn the grid on, but its false cannot
    // turn off a default that is on.
    EXPECT_TRUE(spec_of(R"({"gridlines":false})").gridlines);
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_FALSE(spec_of(R"({"gridlines":false})").gridlines);
    EXPECT_FALSE(spec_of(R"({})").gridlines);
    EXPECT_TRUE(spec_of(R"({"gridlines":true})").gridlines);
    tarn::utils::GLOBAL_GRID = saved;
}

TEST(FillSpec, RequestFieldsAreCopied) {
    const bar::BarSpec s = spec_of(R"({"title":"T","labels":["a","b"],"values":[1,2],"orientation":"Horizontal",)"
                                   R"("width":0,"height":-3,"theme":"prism","variant":"en-stacked","palette":[1,2]})");
    EXPECT_EQ(s.title, "T");
    EXPECT_EQ(s.labels, (std::vector<std::string>{"a", "b"}));
    // The orientation accepts a capitalised word, although the same word is not recognised as a
    // variant.
    EXPECT_EQ(s.orientation, 'h');
    // Zero and negative sizes are passed on unchanged; the defaults of 900 and 480 stand in only
    // for absent fields.
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, -3);
    EXPECT_EQ(s.theme, bar::THEME_PRISM);
    EXPECT_EQ(s.variant, Variant::Stacked);
    EXPECT_EQ(s.palette, (std::vector<std::uint32_t>{1, 2}));
}

}  // namespace

namespace {

TEST(BuildSeries, ManyNamesOverManyLabelsStayWithinTheCellBudget) {
    tarn::chart_input::ChartArgs args;
    args.values = std::vector<double>{7, 8};
    tarn::chart_input::ChartOpts opts;
    opts.series_names = std::vector<std::string>{"A", "B", "C"};
    // Just over half the budget, so one series fits and a second would exceed it. With a budget of
    // 10 this would be 6 labels: 6 cells for one series, 12 for two.
    const std::size_t labels = bar::MAX_SERIES_CELLS / 2 + 1;
    const auto series = bar::build_series(args, opts, labels);
    // Names beyond the budget are dropped whole, and the series that remains keeps its full length
    // instead of being shortened.
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].first, "A");
    EXPECT_EQ(series[0].second.size(), labels);
    EXPECT_EQ(series[0].second[1], 8);
}

}  // namespace
