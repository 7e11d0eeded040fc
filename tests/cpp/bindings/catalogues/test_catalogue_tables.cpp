// The static tables behind the demo and parameter catalogues.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "bindings/catalogues/demo_table.h"
#include "bindings/catalogues/required_params.h"
#include "bindings/catalogues/scenes.h"
#include "services/plot/statistical/bar/variant.h"

namespace {

using tarn::records::DemoRow;
using tarn::records::ParamRow;
namespace required_params = tarn::required_params;
namespace demos = tarn::demos;

// Each neighbouring pair must be strictly ascending by chart and then by variant. Strictness also
// proves uniqueness: bar/basic followed by bar/basic fails because neither part is smaller, and in
// an ascending table equal pairs could only be neighbours. It works for any row type with a chart
// and a variant.
template <class Row>
void expect_sorted_unique(std::span<const Row> rows, const char* table) {
    // Starting at 1 and looking back avoids computing size() - 1, which would wrap around for an
    // empty table. Tables of zero or one row pass.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& a = rows[i - 1];
        const Row& b = rows[i];
        // A non-fatal check, so one run reports every misplaced pair of rows and not just the
        // first.
        EXPECT_TRUE(a.chart < b.chart || (a.chart == b.chart && a.variant < b.variant))
            << table << ": " << a.chart << "/" << a.variant << " then " << b.chart << "/" << b.variant;
    }
}

// The rule differs from that of a programming language: a leading digit is accepted and an
// upper-case letter is refused. Bytes of a multi-byte character fall outside all the ranges, so
// any non-ASCII name fails, as does an empty one.
bool is_identifier(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Repeats are kept on purpose, because a parameter list may name the same parameter twice. Only
// views are copied, so the table must outlive the result.
std::multiset<std::string_view> as_multiset(std::span<const std::string_view> names) {
    return {names.begin(), names.end()};
}

TEST(TrueRequiredParams, IsCompleteAndOrdered) {
    const auto rows = required_params::TRUE_REQUIRED_PARAMS();
    EXPECT_EQ(rows.size(), 331u);
    expect_sorted_unique(rows, "true-required");
    // The set removes repeated charts for the count and keeps them ordered, so its first and last
    // elements are the alphabetical ends of the table.
    std::set<std::string_view> charts;
    for (const ParamRow& r : rows) {
        charts.insert(r.chart);
        // A row must name at least one parameter; a pair with nothing to require is expected to
        // have no row at all.
        EXPECT_GE(r.params.size(), 1u) << r.chart << "/" << r.variant;
        EXPECT_LE(r.params.size(), 7u) << r.chart << "/" << r.variant;
    }
    EXPECT_EQ(charts.size(), 45u);
    EXPECT_EQ(*charts.begin(), "arc_diagram");
    EXPECT_EQ(*charts.rbegin(), "wordcloud");
}

TEST(TrueRequiredParams, RowsLeftOut) {
    const auto rows = required_params::TRUE_REQUIRED_PARAMS();
    // A plain scan for the exact pair, without the fallback to the basic row that params_json()
    // applies, so it tells whether the row itself exists.
    auto has = [&](std::string_view chart, std::string_view variant) {
        for (const ParamRow& r : rows)
            if (r.chart == chart && r.variant == variant) return true;
        return false;
    };
    // Absence decides what a lookup answers. With no bar/circular row the answer comes from
    // bar/basic, while gauge/glow gets an empty list because gauge/basic is left out too.
    for (auto [chart, variant] : std::vector<std::pair<std::string_view, std::string_view>>{{"bar", "circular"},
                                                                                            {"bar", "circular_grouped"},
                                                                                            {"bar", "spiral"},
                                                                                            {"boxplot", "notched"},
                                                                                            {"boxplot", "outliers"},
                                                                                            {"boxplot", "points"},
                                                                                            {"gauge", "basic"},
                                                                                            {"gauge", "glow"},
                                                                                            {"bar_3d", "basic"},
                                                                                            {"facet", "basic"},
                                                                                            {"joint", "basic"},
                                                                                            {"sankey", "sorted"}})
        EXPECT_FALSE(has(chart, variant)) << chart << "/" << variant;
    // The counterpart: gauge has a row for sparkline although its basic and glow variants have
    // none, so a chart can be present without a basic row.
    for (auto [chart, variant] : std::vector<std::pair<std::string_view, std::string_view>>{
             {"gauge", "sparkline"}, {"wordcloud", "shape"}, {"bar", "hedgehog"}, {"chord", "bipartite"}})
        EXPECT_TRUE(has(chart, variant)) << chart << "/" << variant;
}

TEST(InstalledTables, SortedWithOnePairEach) {
    expect_sorted_unique(demos::DEMO_TABLE(), "demos");
    expect_sorted_unique(required_params::REQUIRED_PARAMS(), "required");
    // These three sizes have to be changed together with the tables whenever a row or a chart is
    // added or removed.
    EXPECT_EQ(demos::DEMO_TABLE().size(), 377u);
    EXPECT_EQ(demos::chart_names().size(), 67u);
    EXPECT_EQ(required_params::REQUIRED_PARAMS().size(), 366u);
}

TEST(InstalledTables, NamesAreAsciiIdentifiers) {
    // The snippet title upper-cases the first letter of a variant or scene
    // name byte-wise, which is only the full case mapping for ASCII.
    for (const DemoRow& r : demos::DEMO_TABLE()) {
        EXPECT_TRUE(is_identifier(r.chart)) << r.chart;
        EXPECT_TRUE(is_identifier(r.variant)) << r.variant;
        // kwargs is one piece of text, so this is a minimum length in characters and not a number
        // of arguments.
        EXPECT_GE(r.kwargs.size(), 31u) << r.chart << "/" << r.variant;
    }
    // Scene names are held to the same rule as variants because demo() builds a title from them
    // too, as in "Terrain demo".
    for (const tarn::records::VariantRow& row : tarn::scenes::scene_names()) {
        EXPECT_TRUE(is_identifier(row.key));
        for (std::string_view a : row.aliases) EXPECT_TRUE(is_identifier(a)) << a;
    }
}

TEST(InstalledTables, RequiredListsHoldTheTrulyRequiredNames) {
    const auto truly = required_params::TRUE_REQUIRED_PARAMS();
    for (const ParamRow& r : required_params::REQUIRED_PARAMS()) {
        EXPECT_GE(r.params.size(), 2u) << r.chart << "/" << r.variant;
        EXPECT_LE(r.params.size(), 45u) << r.chart << "/" << r.variant;
        // Not every pair has a row in the shorter table; bar/circular, for one, does not. Such a
        // row matches nothing in this loop and is checked only for its size and its demo.
        for (const ParamRow& t : truly) {
            if (t.chart != r.chart || t.variant != r.variant) continue;
            // Names are compared by how often they occur. If the shorter list named a parameter
            // twice, the longer one would have to name it at least twice as well.
            const auto all = as_multiset(r.params);
            for (std::string_view name : t.params)
                EXPECT_GE(all.count(name), as_multiset(t.params).count(name))
                    << r.chart << "/" << r.variant << ": " << name;
        }
        // Every parameter row has its demo, but the word cloud in a mask
        // shape, which is the basic variant.
        if (r.chart == "wordcloud" && r.variant == "shape") continue;
        EXPECT_NE(demos::find(r.chart, r.variant), nullptr) << r.chart << "/" << r.variant;
    }
}

// Set equality works both ways: a variant without a demo fails, and so does a demo for a variant
// that does not exist. Aliases are left out, so a demo filed under an alias would fail too.
TEST(InstalledTables, BarFamilyHasADemoForEveryVariant) {
    std::set<std::string_view> with_demo;
    for (const DemoRow& r : demos::DEMO_TABLE())
        if (r.chart == "bar") with_demo.insert(r.variant);
    std::set<std::string_view> keys;
    for (const tarn::records::VariantRow& row : tarn::bar::BarVariant::keys_and_aliases()) keys.insert(row.key);
    EXPECT_EQ(with_demo, keys);
}

TEST(InstalledTables, QuotedRowsOfTheBarFamily) {
    const DemoRow* basic = demos::find("bar", "basic");
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->kwargs, R"(labels=["Alpha","Beta","Gamma","Delta","Epsilon"], values=[24,38,17,42,29])");
    const DemoRow* stacked = demos::find("bar", "stacked");
    ASSERT_NE(stacked, nullptr);
    // This row already passes its own variant, which the snippet builder must notice so as not to
    // add the argument a second time.
    EXPECT_TRUE(stacked->kwargs.ends_with(R"(variant="stacked")"));

    // Finds the exact row and does not fall back to basic. An empty result means that there is no
    // row, since every row of this table is checked above to hold at least two names.
    auto required = [](std::string_view variant) {
        for (const ParamRow& r : required_params::REQUIRED_PARAMS())
            if (r.chart == "bar" && r.variant == variant)
                return std::vector<std::string_view>(r.params.begin(), r.params.end());
        return std::vector<std::string_view>{};
    };
    using V = std::vector<std::string_view>;
    EXPECT_EQ(required("basic"), (V{"values", "labels", "title", "w", "h", "hj", "color_groups", "show_text", "xl",
                                    "yl", "pal", "color_hex", "grid", "srt", "lp"}));
    EXPECT_EQ(required("circular"), (V{"show_text", "grid"}));
    EXPECT_EQ(required("circular_grouped"), (V{"show_text", "grid"}));
    // "labels" stands twice in this row, and the comparison expects both in their places.
    EXPECT_EQ(required("diverging"), (V{"series",
                                        "values",
                                        "labels",
                                        "labels",
                                        "srt",
                                        "title",
                                        "w",
                                        "h",
                                        "grid",
                                        "color_hex",
                                        "color_high",
                                        "color_low",
                                        "bar_gap",
                                        "pal",
                                        "error_low",
                                        "error_high",
                                        "show_text",
                                        "overlay_line",
                                        "overlay_line_label",
                                        "yl",
                                        "hj"}));
    EXPECT_EQ(required("spiral"), V{});  // no row of its own
}

// ---- the parameter-list answers ---------------------------------------------

constexpr std::string_view BASIC_NAMES[] = {"values", "labels"};
// One name contains double quotes, to show that they are escaped, and another is repeated, to show
// that lists are written without removing duplicates.
constexpr std::string_view QUOTED[] = {"say \"hi\"", "labels", "labels"};
constexpr std::string_view SPARK[] = {"history"};
// A small table in the same chart and variant order as the installed ones. Only bar has a basic
// row; correlogram and gauge lack one so that a failed fallback can be tested.
constexpr ParamRow SAMPLE[] = {
    {"bar", "basic", BASIC_NAMES},
    {"bar", "diverging", QUOTED},
    {"correlogram", "circle", BASIC_NAMES},
    {"gauge", "sparkline", SPARK},
};

// An absent optional is an omitted argument and not an unknown name. The two give different
// shapes: gauge without a variant answers with an object, gauge with the unknown variant "glow"
// with an empty array.
struct ParamsCase {
    std::optional<std::string_view> chart;
    std::optional<std::string_view> variant;
    std::string_view json;
};

class ParamsAnswer : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(ParamsAnswer, FollowsTheLookupRules) {
    const ParamsCase& c = GetParam();
    // The table is an argument of params_json(), which lets the same lookup run on the sample here
    // and on the installed tables below.
    EXPECT_EQ(required_params::params_json(SAMPLE, c.chart, c.variant), c.json);
}

// The arguments choose the shape. Chart and variant give an array, from the pair or else from the
// basic row: bar/circular is not in the sample, so it returns the list of bar/basic. A chart alone
// gives an object keyed by variant, empty for an unknown chart. Without a chart the whole table is
// returned and the variant is ignored, which is why "basic" still yields diverging.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamsAnswer,
    ::testing::Values(ParamsCase{"bar", "basic", R"(["values","labels"])"},
                      ParamsCase{"bar", "circular", R"(["values","labels"])"},  // falls back to basic
                      ParamsCase{"bar", "diverging", R"(["say \"hi\"","labels","labels"])"},
                      ParamsCase{"gauge", "glow", "[]"},           // neither the pair nor basic
                      ParamsCase{"correlogram", "nothing", "[]"},  // no basic row
                      ParamsCase{"Bar", "basic", "[]"},            // case-sensitive
                      ParamsCase{"gauge", std::nullopt, R"({"sparkline":["history"]})"},
                      ParamsCase{"nothing", std::nullopt, "{}"},
                      ParamsCase{
                          std::nullopt, "basic",
                          R"({"bar":{"basic":["values","labels"],"diverging":["say \"hi\"","labels","labels"]},)"
                          R"("correlogram":{"circle":["values","labels"]},"gauge":{"sparkline":["history"]}})"}));

// The parameterised cases run under the prefixed suite name Cases/ParamsAnswer, so this plain test
// can use the same name without sharing their fixture.
TEST(ParamsAnswer, WholeTables) {
    const std::string truly = required_params::params_json(required_params::TRUE_REQUIRED_PARAMS(), "bar", "circular");
    EXPECT_EQ(truly, R"(["values","labels"])");
    EXPECT_EQ(required_params::params_json(required_params::TRUE_REQUIRED_PARAMS(), "gauge", std::nullopt),
              R"({"sparkline":["history"]})");
    EXPECT_EQ(required_params::params_json(required_params::TRUE_REQUIRED_PARAMS(), "gauge", "glow"), "[]");
}

}  // namespace
