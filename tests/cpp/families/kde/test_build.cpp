// The density entry: grouping into series, variant words, the render input's
// defaults and the page through the function-table entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kde_page_probe.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/utils/style_defaults.h"

namespace kde = tarn::kde;
using Code = kde::KdeVariant::Code;
using tarn_test::kde_spec;

namespace {

// Keeps the order of the series, so the tests can check grouping and order in one comparison.
std::vector<std::string> names_of(const kde::KdeSpec& s) {
    std::vector<std::string> out;
    for (const kde::Series& series : s.series) out.push_back(series.name);
    return out;
}

TEST(KdeBuild, GroupsValuesBySeries) {
    // No categories: one series of every value.
    const kde::KdeSpec plain = kde_spec(R"({"values":[1,2,3]})");
    // A missing categories key gives one series named "Series". An empty list is a different case
    // and gives none, as checked at the end of this test.
    EXPECT_EQ(names_of(plain), std::vector<std::string>{"Series"});
    EXPECT_EQ(plain.series[0].values, (std::vector<double>{1, 2, 3}));
    // A present x wins over values, even an empty one.
    EXPECT_TRUE(kde_spec(R"({"x":[],"values":[1,2,3]})").series[0].values.empty());
    // x_values takes precedence over values just as x does.
    EXPECT_EQ(kde_spec(R"({"x_values":[4],"values":[1,2,3]})").series[0].values, std::vector<double>{4});
    // First appearance decides the order, whatever the hashing.
    const kde::KdeSpec grouped = kde_spec(R"({"values":[1,2,3],"categories":["b","a","b"]})");
    EXPECT_EQ(names_of(grouped), (std::vector<std::string>{"b", "a"}));
    // Values of one name gather in the series opened by its first appearance, even when another
    // name stands between them: 1 and 3 go to b.
    EXPECT_EQ(grouped.series[0].values, (std::vector<double>{1, 3}));
    EXPECT_EQ(grouped.series[1].values, std::vector<double>{2});
    // Surplus categories make no series; surplus values are dropped.
    EXPECT_EQ(names_of(kde_spec(R"({"values":[1,2,3],"categories":["p","q","r","s"]})")),
              (std::vector<std::string>{"p", "q", "r"}));
    // Values pair with categories by position, so the third value has no name and is dropped.
    EXPECT_EQ(kde_spec(R"({"values":[1,2,3],"categories":["p","p"]})").series[0].values,
              (std::vector<double>{1, 2}));
    // Empty categories, or categories without values: no series at all.
    EXPECT_TRUE(kde_spec(R"({"values":[1,2],"categories":[]})").series.empty());
    // The name alone does not open a series: it takes a value at the same position.
    EXPECT_TRUE(kde_spec(R"({"categories":["a"]})").series.empty());
}

TEST(KdeBuild, GroupsYOnlyWhenItPairsWithTheData) {
    const kde::KdeSpec paired = kde_spec(R"({"x":[1,2,3],"y":[7,8,9],"categories":["b","a","b"]})");
    // y is split by the same categories as x, and in the same series order: 7 and 9 go with b, 8
    // with a.
    EXPECT_EQ(paired.y_series, (std::vector<std::vector<double>>{{7, 9}, {8}}));
    // Two y values cannot pair with three x values, so nothing is grouped. The flat list is still
    // kept in y as given.
    const kde::KdeSpec short_y = kde_spec(R"({"x":[1,2,3],"y":[7,8],"categories":["b","a","b"]})");
    EXPECT_TRUE(short_y.y_series.empty());
    EXPECT_EQ(short_y.y, (std::vector<double>{7, 8}));
    // Equal lengths are not enough: without categories y stays ungrouped.
    EXPECT_TRUE(kde_spec(R"({"x":[1,2],"y":[7,8]})").y_series.empty());
}

struct WordCase {
    std::string word;
    Code variant;
};

// One test per word, so a failure names a single row of the table and the others still run.
class KdeVariantOf : public ::testing::TestWithParam<WordCase> {};

TEST_P(KdeVariantOf, Word) { EXPECT_EQ(kde::KdeVariant::from_str(GetParam().word), GetParam().variant); }

// Case counts: "PDF" falls back to Basic, while "fr_pdf" is Normalized. A leading "en_" or "fr_"
// is passed over, and a prefix with nothing after it counts as no word. Tests are named by index,
// since gtest allows neither an empty name nor a hyphen in one.
INSTANTIATE_TEST_SUITE_P(
    Table, KdeVariantOf,
    ::testing::Values(WordCase{"basic", Code::Basic}, WordCase{"multi", Code::Basic}, WordCase{"line", Code::Outline},
                      WordCase{"no_fill", Code::Outline}, WordCase{"stairs", Code::Stepped},
                      WordCase{"rugplot", Code::Rug}, WordCase{"distplot", Code::Histogram},
                      WordCase{"density", Code::Normalized}, WordCase{"fr_pdf", Code::Normalized},
                      WordCase{"PDF", Code::Basic}, WordCase{"en-", Code::Basic}, WordCase{"fr_", Code::Basic},
                      WordCase{"cum", Code::Cumulative}, WordCase{"en_cdf", Code::Cumulative},
                      WordCase{"joint_density", Code::Contour}, WordCase{"smooth", Code::Contour},
                      WordCase{"ring_contour", Code::Levels}, WordCase{"layered_stack", Code::Stack},
                      WordCase{"stack100", Code::Fill}, WordCase{"fr-filled_stack", Code::Fill},
                      WordCase{"nonsense", Code::Basic}, WordCase{"", Code::Basic}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::to_string(info.index); });

TEST(KdeBuild, RenderInputDefaults) {
    // An empty object, so each value below is a default and not something the request set.
    const kde::KdeSpec s = kde_spec("{}");
    EXPECT_EQ(s.width, 900);
    EXPECT_EQ(s.height, 420);
    EXPECT_EQ(s.fill_opacity, 50);
    EXPECT_EQ(s.grid_points, 80u);
    EXPECT_EQ(s.bins, 0);
    EXPECT_EQ(s.sort_order, "none");
    EXPECT_TRUE(s.filled);
    EXPECT_EQ(s.variant, Code::Basic);
    // Without data there is still one series, but it holds no values.
    EXPECT_EQ(names_of(s), std::vector<std::string>{"Series"});
    // The y title: "Density" for the one-dimensional variants, none for the
    // others, the request's own (even empty) always.
    EXPECT_EQ(kde_spec(R"({"variant":"cdf"})").y_label, "Density");
    // Levels and fill start with an empty y title, which lets the page put in its own fallback.
    EXPECT_EQ(kde_spec(R"({"variant":"levels"})").y_label, "");
    EXPECT_EQ(kde_spec(R"({"variant":"fill"})").y_label, "");
    // An empty title that was sent is kept as empty and is not replaced by "Density".
    EXPECT_EQ(kde_spec(R"({"variant":"cdf","y_label":""})").y_label, "");
    EXPECT_EQ(kde_spec(R"({"variant":"levels","y_label":"Height"})").y_label, "Height");
    // fill_opacity keeps its low 8 bits; bins keeps its sign.
    EXPECT_EQ(kde_spec(R"({"fill_opacity":300})").fill_opacity, 44);
    // The low 8 bits of -1 are all set, which gives 255. For 300 above, 300 - 256 = 44.
    EXPECT_EQ(kde_spec(R"({"fill_opacity":-1})").fill_opacity, 255);
    EXPECT_EQ(kde_spec(R"({"bins":-3})").bins, -3);
    EXPECT_EQ(kde_spec(R"({"filled":false})").filled, false);
}

TEST(KdeBuild, GridLinesFollowTheThreadDefaultUnlessSwitchedOn) {
    // The setting outlives this test, so it is saved here and put back at the end. The checks
    // between are EXPECTs, which do not return early, so a failed one does not skip the restore.
    const bool saved = tarn::utils::GLOBAL_GRID;
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_FALSE(kde_spec("{}").gridlines);
    EXPECT_TRUE(kde_spec(R"({"gridlines":true})").gridlines);
    tarn::utils::GLOBAL_GRID = true;
    // The request can switch the lines on but not off: with the default on, a false has no effect.
    EXPECT_TRUE(kde_spec(R"({"gridlines":false})").gridlines);
    tarn::utils::GLOBAL_GRID = saved;
}

TEST(KdeBuild, NothingToDrawTakesNoPageId) {
    // Each request lacks something to draw: no values, no series, an empty y for levels, or no y
    // at all for contour.
    for (const char* request : {R"({})", R"({"values":[]})", R"({"values":[1,2],"categories":[]})",
R"({"x":[1],"y":[],"variant":"levels"})",
                                R"({"values":[1],"variant":"contour"})"}) {
        // Read anew in each round, so one request that takes an id does not fail the rounds after
        // it.
        const std::uint64_t before = tarn::hover::CHART_ID.load();
        EXPECT_EQ(tarn_test::kde_page(request), "") << request;
        // The check for an empty drawing has to come before an id is taken, or blank requests
        // would use up numbers.
        EXPECT_EQ(tarn::hover::CHART_ID.load(), before) << request;
    }
}

TEST(KdeBuild, EveryVariantThroughTheEntry) {
    // An empty y title shows each variant's own fallback title.
    const std::string data =
        R"("x":[1,2,2,3,5,6],"y":[3,1,2,2,5,4],"categories":["a","a","a","b","b","b"],"y_label":"")";
    // Each marker is a piece of markup or a title expected from one style of drawing. If such a
    // fragment turns up in another variant's page, the comparison below fails.
    const std::vector<std::pair<std::string, std::string>> markers{
        {"area", "fill-opacity=\"0.20\"/><polyline"}, {"pdf", ">Density (PDF)<"},
        {"outline", "stroke-linecap=\"round\""},      {"stepped", "stroke-linejoin=\"miter\""},
        {"rug", "stroke-opacity=\"0.55\">"},           {"histogram", "rx=\"1\"/>"},
        {"cumulative", "stroke=\"#0b0b18\""},         {"contour", "fill-opacity=\"0.55\"/>"},
        {"levels", "fill-opacity=\"0.6\"/>"},          {"stack", ">Density (stacked)<"},
        {"fill", ">Share (%)<"},
    };
    // The words here are mostly aliases, so the route from word to variant to drawing is tested as
    // a whole. "norm" shows two markers, because it draws the filled area of the basic variant
    // under its own title.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"basic", {"area"}},         {"outline", {"outline"}},       {"step", {"stepped"}},
        {"carpet", {"rug"}},         {"hist", {"histogram"}},        {"norm", {"area", "pdf"}},
        {"cdf", {"cumulative"}},     {"bivariate", {"contour"}},     {"bands", {"levels"}},
        {"stacked", {"stack"}},      {"percent_stack", {"fill"}},
    };
    for (const auto& [word, expected] : cases) {
        // data is a bare list of members without braces, so the variant can be added per case
        // before the object is closed.
        const std::string page = tarn::html::page_text(&kde::build, "{" + data + R"(,"variant":")" + word + "\"}");
        // All markers are tried on each page and the whole list is compared, so a stray marker
        // from another variant fails as well as a missing one. The order follows markers, which is
        // why "area" comes before "pdf" in the expected list.
        std::vector<std::string> present;
        for (const auto& [name, marker] : markers)
            if (page.find(marker) != std::string::npos) present.push_back(name);
        EXPECT_EQ(present, expected) << word;
    }
}

}  // namespace
