// The ridgeline entry: variant words and the render input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ridgeline_page_probe.h"
#include "services/plot/html/page.h"
#include "services/plot/utils/style_defaults.h"

namespace ridgeline = tarn::ridgeline;
using Code = ridgeline::RidgelineVariant::Code;
using namespace tarn_test;

namespace {

// One row of the table below: a word from a request and the variant it must select.
struct WordCase {
    std::string word;
    Code variant;
};

class RidgelineVariantOf : public ::testing::TestWithParam<WordCase> {};

TEST_P(RidgelineVariantOf, Word) { EXPECT_EQ(ridgeline::RidgelineVariant::from_str(GetParam().word), GetParam().variant); }

// Each row runs as a test of its own, so one wrong word does not hide the others. Tests are named
// by their index because words such as "fr-separated" hold characters that a test name may not
// have. Unknown words and words in another case, such as "Mean", give Basic.
INSTANTIATE_TEST_SUITE_P(
    Table, RidgelineVariantOf,
    ::testing::Values(WordCase{"basic", Code::Basic}, WordCase{"filled", Code::Basic}, WordCase{"stroke", Code::Lines},
                      WordCase{"q", Code::Quartiles}, WordCase{"qrt", Code::Quartiles}, WordCase{"en_mean", Code::Mean},
                      WordCase{"avg", Code::Mean}, WordCase{"Mean", Code::Basic}, WordCase{"ticks", Code::Rug},
                      WordCase{"colored", Code::Heatmap}, WordCase{"no_overlap", Code::Spaced},
                      WordCase{"split", Code::Spaced}, WordCase{"fr-separated", Code::Spaced},
                      WordCase{"fr_", Code::Basic}, WordCase{"", Code::Basic}, WordCase{"joy", Code::Basic}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::to_string(info.index); });

TEST(RidgelineBuild, RenderInput) {
    const ridgeline::RidgelineSpec s = ridge_spec("{}");
    EXPECT_EQ(s.w, 900);
    EXPECT_EQ(s.h, 520);
    EXPECT_EQ(s.n_points, 60u);
    EXPECT_EQ(s.fill_opacity, 56);
    EXPECT_EQ(s.overlap, 0.5);
    EXPECT_EQ(s.bandwidth, 0.0);
    EXPECT_EQ(s.srt, "none");
    EXPECT_EQ(s.variant, Code::Basic);
    EXPECT_TRUE(s.priority.empty());
    // The request's fill_opacity is not this family's.
    EXPECT_EQ(ridge_spec(R"({"fill_opacity":90})").fill_opacity, 56);
    EXPECT_EQ(ridge_spec(R"({"width":1200})").w, 1200);
    EXPECT_EQ(ridge_spec(R"({"width":1200})").h, 520);
    // Labels stand in for absent categories, never beside present ones.
    EXPECT_EQ(ridge_spec(R"({"labels":["a","b"]})").categories, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ridge_spec(R"({"labels":["a"],"categories":["c"]})").categories, std::vector<std::string>{"c"});
    // A string is searched for runs of digits, whatever stands between them, and the largest
    // 64-bit number survives without rounding. In an array, negative and fractional entries are
    // dropped and the others keep their order.
    EXPECT_EQ(ridge_spec(R"({"priority":"2, 18446744073709551615 x 3"})").priority,
              (std::vector<std::uint64_t>{2, 18446744073709551615ULL, 3}));
    EXPECT_EQ(ridge_spec(R"({"priority":[1,-2,1.5,4]})").priority, (std::vector<std::uint64_t>{1, 4}));
    EXPECT_TRUE(ridge_spec(R"({"priority":-1})").priority.empty());
}

// A request can switch the grid on but not off: with the default on, "gridlines": false changes
// nothing. The default outlives this test, so it is saved first and put back at the end. EXPECT
// does not stop the test on a failure, so the last line is still reached.
TEST(RidgelineBuild, GridLinesFollowTheThreadDefaultUnlessSwitchedOn) {
    const bool saved = tarn::utils::GLOBAL_GRID;
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_FALSE(ridge_spec("{}").grid);
    EXPECT_TRUE(ridge_spec(R"({"gridlines":true})").grid);
    tarn::utils::GLOBAL_GRID = true;
    EXPECT_TRUE(ridge_spec(R"({"gridlines":false})").grid);
    tarn::utils::GLOBAL_GRID = saved;
}

TEST(RidgelineBuild, LabelsGroupLikeCategories) {
    EXPECT_EQ(ridges(ridge_page(R"({"values":[1,2,3,4],"labels":["x","y","x","y"]})")).size(), 2u);
    // Twenty values and ten categories: only the first ten values count.
    std::string values;
    // The first ten values are 0 to 9 and the rest are 1000. If the values without a category were
    // counted, the axis would run far past the 10.08 expected below.
    for (int i = 0; i < 20; ++i) values += (i ? "," : "") + std::to_string(i < 10 ? i : 1000);
    const std::string page = ridge_page(R"({"values":[)" + values +
                                        R"(],"categories":["a","a","a","a","a","b","b","b","b","b"]})");
    EXPECT_EQ(elements(page, "text", "class=\"tw-xt\"").back().text, "10.08");  // 9 + 0.12 x 9
}

// Goes through the family's entry function instead of the renderer. The variant shows up as the
// dashed mean line, and the title reaches the page's own title element.
TEST(RidgelineBuild, ThroughTheEntry) {
    const std::string page = tarn::html::page_text(&ridgeline::build, four(R"("variant":"en_mean","title":"T")"));
    EXPECT_NE(page.find("stroke-dasharray=\"4,3\""), std::string::npos);
    EXPECT_NE(page.find("<title>T</title>"), std::string::npos);
    // An empty request still goes through the post-pass.
    EXPECT_EQ(tarn::html::page_text(&ridgeline::build, "{}"), tarn::html::page_text(&ridgeline::build, "not json"));
}

}  // namespace
