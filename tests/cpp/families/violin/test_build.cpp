// The violin entry: variant resolution, the orientation rule, defaults and
// the post-pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/violin/build.h"
#include "services/plot/utils/style_defaults.h"
#include "support/page_probe.h"

namespace violin = tarn::violin;
using Code = violin::ViolinVariant::Code;
using tarn_test::elements;

namespace {

// Takes the request through parsing and filling but draws nothing, so the tests see the resolved
// variant and the defaults directly.
violin::ViolinSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return violin::fill_spec(std::move(args), std::move(title), opts);
}

// The request is also printed when a case fails, since the test names show only an index.
struct VariantCase {
    std::string request;
    Code variant;
};

class ViolinVariantOf : public ::testing::TestWithParam<VariantCase> {};

TEST_P(ViolinVariantOf, Request) {
    EXPECT_EQ(spec_of(GetParam().request).variant, GetParam().variant) << GetParam().request;
}

// Variant words are case-sensitive and lose at most one known prefix, so "Half", "FR_half" and
// "fr_en_half" all fall back to Box. The orientation ignores case, as "bArH" shows. A horizontal
// orientation replaces the variant with Horizontal for the default, kde, iqr and average, while
// points and split keep their own code. The cases are named by index because a request holds
// characters that a test name may not.
INSTANTIATE_TEST_SUITE_P(
    Requests, ViolinVariantOf,
    ::testing::Values(
        VariantCase{R"({})", Code::Box}, VariantCase{R"({"variant":"fr_half"})", Code::Half},
        VariantCase{R"({"variant":"en-half"})", Code::Half}, VariantCase{R"({"variant":"FR_half"})", Code::Box},
        VariantCase{R"({"variant":"xx_half"})", Code::Box}, VariantCase{R"({"variant":"Half"})", Code::Box},
        VariantCase{R"({"variant":"fr_en_half"})", Code::Box}, VariantCase{R"({"variant":"fr_"})", Code::Box},
        VariantCase{R"({"variant":"h"})", Code::Horizontal}, VariantCase{R"({"variant":"horiz"})", Code::Horizontal},
        VariantCase{R"({"variant":"rotated"})", Code::Horizontal},
        VariantCase{R"({"variant":"vertical","orientation":"horizontal"})", Code::Horizontal},
        VariantCase{R"({"orientation":"bArH"})", Code::Horizontal},
        VariantCase{R"({"variant":"kde","orientation":"h"})", Code::Horizontal},
        VariantCase{R"({"variant":"iqr","orientation":"h"})", Code::Horizontal},
        VariantCase{R"({"variant":"average","orientation":"h"})", Code::Horizontal},
        VariantCase{R"({"variant":"points","orientation":"horizontal"})", Code::Points},
        VariantCase{R"({"variant":"split","orientation":"horizontal"})", Code::Split},
        VariantCase{R"({"variant":"jitter"})", Code::Strip}, VariantCase{R"({"variant":"raw"})", Code::Points},
        VariantCase{R"({"variant":"lines"})", Code::Quartile}, VariantCase{R"({"variant":"with_box"})", Code::Box},
        VariantCase{R"({"variant":"back_to_back"})", Code::Split}),
    [](const testing::TestParamInfo<VariantCase>& info) { return std::to_string(info.index); });

TEST(ViolinBuild, Defaults) {
    const auto s = spec_of(R"({"width":600,"bandwidth":0})");
    EXPECT_EQ(s.width, 600);
    // Width comes from the request, while height and the fields below, apart from the bandwidth,
    // show the defaults.
    EXPECT_EQ(s.height, 500);
    EXPECT_DOUBLE_EQ(s.bandwidth, 0.0);  // passed on; the bandwidth rule floors it
    EXPECT_DOUBLE_EQ(s.fill_opacity_real, 0.55);
    EXPECT_DOUBLE_EQ(s.box_stroke_width, 1.4);
    EXPECT_DOUBLE_EQ(s.jitter, 0.35);
    EXPECT_EQ(s.kde_steps, 32u);
    EXPECT_EQ(s.sort_order, "none");
    // The global flag wins over the request's own false. It is shared by the whole process, so the
    // result is kept in a local and the flag is cleared before the check; left on, it would change
    // the specs of later tests.
    tarn::utils::GLOBAL_GRID = true;
    const bool grid = spec_of(R"({"gridlines":false})").gridlines;
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_TRUE(grid);
}

TEST(ViolinBuild, OrientationTurnsTheLayoutOrThePage) {
    const std::string data = R"("labels":["a","a","b","b"],"values":[1,2,3,4])";
    const std::string lying = tarn::html::page_text(&violin::build, R"({"orientation":"h",)" + data + "}");
    // The default variant is laid out lying down by itself and needs no wrapper. The two lines
    // found next are one for each group, a and b.
    EXPECT_EQ(lying.find("tw-rot-wrap"), std::string::npos);
    EXPECT_EQ(elements(lying, "line", "stroke-linecap=").size(), 2u);
    const std::string turned =
        tarn::html::page_text(&violin::build, R"({"variant":"points","orientation":"horizontal",)" + data + "}");
    // Points have no lying layout of their own, so the finished page is turned inside a wrapper.
    // All four values still appear as circles.
    EXPECT_NE(turned.find("tw-rot-wrap"), std::string::npos);
    EXPECT_EQ(elements(turned, "circle", "r=\"1.80\"").size(), 4u);
}

TEST(ViolinBuild, DataOfTheRequest) {
    // Three labels and eighteen values: three groups of one value.
    std::string values = "[";
    // Writes the values 0 to 17, with a comma before each one but the first.
    for (int i = 0; i < 18; ++i) values += (i ? "," : "") + std::to_string(i);
    values += "]";
    const std::string page =
        tarn::html::page_text(&violin::build, R"({"labels":["a","b","c"],"values":)" + values + "}");
    EXPECT_EQ(elements(page, "path", "data-idx=").size(), 3u);
    // Bare NaN and infinity tokens arrive as 0 and are drawn as such.
    const std::string zeros = tarn::html::page_text(&violin::build, R"({"labels":["a","a"],"values":[NaN,Infinity]})");
    // A count of 2.00 shows that both tokens were kept as values and not dropped.
    EXPECT_EQ(elements(zeros, "path", "data-idx=")[0]["data-kv-N"], "2.00");
    EXPECT_EQ(elements(zeros, "path", "data-idx=")[0]["data-kv-Median"], "0.00");
}

TEST(ViolinBuild, StatisticsPastTwoDecimalsRangeReadAsThemselves) {
    // Two decimals saturate at 2^64 hundredths: every statistic of these
    // values read "184467440737095516.15".
    const std::string page =
        tarn::html::page_text(&violin::build, R"({"labels":["a","a","a","a","a"],"values":[1e18,2e18,3e18,4e18,5e18]})");
    const auto shape = elements(page, "path", "data-idx=");
    // Stops the test here if no shape was drawn, because the next check reads the first one.
    ASSERT_FALSE(shape.empty());
    EXPECT_EQ(shape[0]["data-kv-Median"], "3.00e18");
    // The whole page is searched, so a saturated number in any other statistic would fail as well.
    EXPECT_EQ(page.find("184467440737095516"), std::string::npos);
}

TEST(ViolinBuild, NothingToDrawTakesNoPageId) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    // One request is unreadable, one has no labels, and one has a single value beyond the largest
    // double (about 1.8e308). Unlike a bare Infinity token, which becomes 0, that value leaves
    // nothing to draw.
    for (std::string_view request : {"{", R"({"values":[1,2,3]})", R"({"labels":["a"],"values":[1e999]})"}) {
        EXPECT_EQ(tarn::html::page_text(&violin::build, request).find("<svg"), std::string::npos) << request;
    }
    // Checked once after the loop: a single id taken by any of the three requests would show here.
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

}  // namespace
