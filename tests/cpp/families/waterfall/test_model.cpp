// The waterfall bar model, the request reading and the shared number forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/waterfall/build.h"
#include "services/plot/statistical/waterfall/common.h"
#include "services/plot/utils/style_defaults.h"

namespace waterfall = tarn::waterfall;
namespace common = tarn::waterfall::common;
using Code = waterfall::WaterfallVariant::Code;

namespace {

// Sends request text through parse_all and fill_spec, so the request tests cover variant words and
// defaults as a request sets them. The model tests skip this and fill a spec with bars().
waterfall::WaterfallSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return waterfall::fill_spec(std::move(args), std::move(title), opts);
}

// Fields other than labels and values keep the spec's own defaults. The two lists may differ in
// length, which some cases rely on.
waterfall::WaterfallSpec bars(std::vector<std::string> labels, std::vector<double> values) {
    waterfall::WaterfallSpec s;
    s.labels = std::move(labels);
    s.values = std::move(values);
    return s;
}

// One worked example: starts and ends hold the running total before and after each bar, except
// that a total's bar starts at 0 and ends at the running total.
struct ModelCase {
    const char* name;
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<double> starts;
    std::vector<double> ends;
    std::vector<bool> totals;
    double vmin;
    double vmax;
};

// The plain TESTs below share this name but not the fixture: the parameterised suite runs as
// Cases/WaterfallModel, which matters when filtering tests.
class WaterfallModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(WaterfallModel, RunningTotals) {
    const ModelCase& c = GetParam();
    const auto p = common::prepare(bars(c.labels, c.values));
    // A spec without bars gives an empty result, so the test must stop here before it reads
    // through p.
    ASSERT_TRUE(p);
    // Doubles are compared exactly, so a new case needs literals equal to the computed sums, as
    // 0.2 + 0.3 equals 0.5.
    EXPECT_EQ(p->starts, c.starts);
    EXPECT_EQ(p->ends, c.ends);
    EXPECT_EQ(p->is_total, c.totals);
    EXPECT_EQ(p->vmin, c.vmin);
    EXPECT_EQ(p->vmax, c.vmax);
    // The bar count follows the shorter list: extra_values has three labels and five values,
    // giving n = 3.
    EXPECT_EQ(p->n, c.starts.size());
}

// In demo, "End" is no total word, so its 155 is added to 155 and the bar ends at 310. In
// net_total, 500 - 200 leaves 300, and the Net bar spans 0 to 300. The axis takes in zero: falling
// runs from -50 to 0. below_one peaks at 0.5, yet its axis goes up to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaterfallModel,
    ::testing::Values(
        ModelCase{"demo", {"Start", "Q1", "Q2", "Q3", "End"}, {100, 30, -15, 40, 155},
                  {0, 100, 130, 115, 155}, {100, 130, 115, 155, 310}, {false, false, false, false, false}, 0, 310},
        // The total's own value stays out of the running total.
        ModelCase{"net_total", {"Revenue", "Costs", "Net"}, {500, -200, 999}, {0, 500, 0}, {500, 300, 300},
                  {false, false, true}, 0, 500},
        ModelCase{"falling", {"Loss", "Total"}, {-50, 0}, {0, 0}, {-50, -50}, {false, true}, -50, 0},
        ModelCase{"extra_values", {"a", "b", "c"}, {1, 2, 3, 4, 5}, {0, 1, 3}, {1, 3, 6}, {false, false, false}, 0, 6},
        ModelCase{"below_one", {"a", "b"}, {0.2, 0.3}, {0, 0.2}, {0.2, 0.5}, {false, false}, 0, 1},
        // Full lower-casing: capitals, a total word inside a longer word.
        ModelCase{"total_words", {"FINAL", "Internet", "Subtotal", "Planet", "x"}, {1, 1, 1, 1, 1},
                  {0, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, {true, true, true, true, false}, 0, 1}),
    [](const auto& info) { return info.param.name; });

TEST(WaterfallModel, NotANumberLeavesTheAxis) {
    const auto p = common::prepare(bars({"a", "b", "c"}, {4, std::numeric_limits<double>::quiet_NaN(), 5}));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->vmin, 0);
    EXPECT_EQ(p->vmax, 4);  // the running total is not a number from the second bar on
    // NaN equals nothing, itself included, so this needs isnan and not an equality check.
    EXPECT_TRUE(std::isnan(p->ends[2]));
}

// Either list being empty leaves no bars, even when the other has entries.
TEST(WaterfallModel, NoBars) {
    EXPECT_FALSE(common::prepare(bars({}, {1, 2})));
    EXPECT_FALSE(common::prepare(bars({"a"}, {})));
}

struct LayoutCase {
    std::int32_t width;
    std::int32_t height;
    std::size_t n;
    std::int32_t plot_w;
    std::int32_t slot_w;
    std::int32_t bar_w;
};

TEST(WaterfallModel, Layout) {
    // The plot is 80 narrower than the picture, and a bar takes 0.62 of its slot, cut to a whole
    // number: 900 - 80 = 820, 820 / 7 = 117, and 0.62 x 117 gives 72. A slot of 2 shows the
    // minimum bar width of 4. The lowest width stays at the 32-bit minimum instead of wrapping
    // round.
    for (const LayoutCase& c : {LayoutCase{900, 480, 7, 820, 117, 72}, LayoutCase{100, 480, 10, 20, 2, 4},
                                LayoutCase{-2147483647 - 1, 480, 3, -2147483647 - 1, -715827882, 4},
                                LayoutCase{2147483647, 2147483647, 1, 2147483567, 2147483567, 1331439811}}) {
        waterfall::WaterfallSpec s = bars(std::vector<std::string>(c.n, "a"), std::vector<double>(c.n, 1));
        s.width = c.width;
        s.height = c.height;
        const auto p = common::prepare(s);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->plot_w, c.plot_w) << c.width;
        EXPECT_EQ(p->slot_w, c.slot_w) << c.width;
        EXPECT_EQ(p->bar_w, c.bar_w) << c.width;
    }
    // The running totals are -100 and 300, so zero lies three quarters of the way down: 382 x 300
    // / 400 = 286, plus the top edge at 46, gives 332.
    waterfall::WaterfallSpec s = bars({"a", "b"}, {-100, 400});
    const auto p = common::prepare(s);
    EXPECT_EQ(p->plot_h, 382);
    EXPECT_EQ(p->zero_y, 332);
}

// desc and asc go by value, alpha_desc by label, and none keeps the request's order. With b = 3, c
// = 2 and a = 1, desc gives "bca".
TEST(WaterfallModel, SortOrder) {
    for (const auto& [order, expected] : std::vector<std::pair<std::string, std::string>>{
             {"desc", "bca"}, {"alpha_desc", "cba"}, {"none", "abc"}, {"asc", "acb"}}) {
        waterfall::WaterfallSpec s = bars({"a", "b", "c"}, {1, 3, 2});
        s.sort_order = order;
        const auto p = common::prepare(s);
        std::string got;
        for (const auto& l : p->labels) got += l;
        EXPECT_EQ(got, expected) << order;
    }
}

TEST(WaterfallRequest, VariantWords) {
    // A lower-case prefix such as "fr_" or "en-" is dropped before the word is matched. Matching
    // respects case, and a word that matches nothing falls back to Basic.
    for (const auto& [word, code] : std::vector<std::pair<std::string, Code>>{
             {"fr_stepped", Code::Stepped}, {"en-pct", Code::Delta}, {"h", Code::Horizontal},
             {"rows", Code::Horizontal}, {"FR_stepped", Code::Basic}, {"Stepped", Code::Basic}, {"fr_", Code::Basic},
             {"popsicle", Code::Lollipop}, {"tipped", Code::Arrowed}, {"with_trend", Code::Trend}, {"", Code::Basic}}) {
        // The word is pasted into the JSON unescaped, so a new case must not contain a quote or
        // backslash.
        EXPECT_EQ(spec_of(R"({"variant":")" + word + "\"}").variant, code) << word;
    }
}

TEST(WaterfallRequest, DefaultsAndGrid) {
    const auto d = spec_of("{}");
    EXPECT_EQ(d.width, 900);
    EXPECT_EQ(d.height, 480);
    EXPECT_TRUE(d.show_text);
    EXPECT_FALSE(d.gridlines);
    EXPECT_EQ(d.sort_order, "none");
    EXPECT_TRUE(spec_of(R"({"gridlines":true})").gridlines);
    // A request's false leaves a thread default that is on in force.
    tarn::utils::GLOBAL_GRID = true;
    EXPECT_TRUE(spec_of(R"({"gridlines":false})").gridlines);
    // The default outlives this test, so it must be switched off again or later specs would come
    // out with gridlines. The checks before it are EXPECTs, which let the test run on to this line
    // after a failure.
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_FALSE(spec_of(R"({"gridlines":false})").gridlines);
}

TEST(WaterfallNumbers, CompactForm) {
    struct Case {
        double v;
        const char* compact;
    };
    // The unit is chosen before rounding: 999.995 is below 1000, so it gets no k and rounds to
    // "1000.00", and 999999999 likewise stays in millions as "1000.00M". Small values switch to
    // exponent form, and NaN is written as "0.00".
    for (const Case& c : {Case{1234.9, "1.23k"}, Case{-2500.7, "-2.50k"}, Case{2500000, "2.50M"}, Case{51.6666, "51.67"},
                          Case{1500, "1.50k"}, Case{-15, "-15.00"}, Case{999.995, "1000.00"}, Case{-0.001, "-1.00e-3"}, Case{2.55e-8, "2.55e-8"},
                          Case{std::numeric_limits<double>::quiet_NaN(), "0.00"},
                          Case{-1.25e9, "-1.25B"}, Case{1.55e14, "155.00T"}, Case{999999999.0, "1000.00M"}}) {
        std::string compact;
        tarn::kit::put_compact(compact, c.v);
        EXPECT_EQ(compact, c.compact) << c.v;
    }
}

}  // namespace
