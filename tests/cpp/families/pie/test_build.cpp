// The three pie entries: variant resolution, the filled render input and the
// page around an empty picture.
#include <gtest/gtest.h>

#include <string>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/pie/build.h"
#include "services/plot/utils/style_defaults.h"
#include "support/page_probe.h"

namespace pie = tarn::pie;
using Code = pie::PieVariant::Code;

namespace {

using Fill = pie::PieSpec (*)(tarn::chart_input::ChartArgs, std::string, const tarn::chart_input::ChartOpts&);

// Parses the request and hands the parts to the chosen entry's fill function, so the same JSON can
// be compared across the three entries. Without a second argument the general fill_spec is used.
pie::PieSpec spec_of(std::string_view request, Fill fill = &pie::fill_spec) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return fill(std::move(args), std::move(title), opts);
}

struct VariantCase {
    const char* name;
    Code variant;
};

class PieVariantOf : public ::testing::TestWithParam<VariantCase> {};

TEST_P(PieVariantOf, Name) {
    // The name is pasted into the JSON unescaped, so a case must not contain a quote or a
    // backslash.
    const std::string request = std::string(R"({"variant":")") + GetParam().name + "\"}";
    EXPECT_EQ(spec_of(request).variant, GetParam().variant) << GetParam().name;
}

// "fr_donut" and "en-ring" resolve once the language prefix is gone, while "fr_" leaves nothing
// and falls back to Basic, as "Donut" does for its capital. The whole word decides: "grid" is
// Subplots but "grid_pie" is Waffle.
INSTANTIATE_TEST_SUITE_P(Names, PieVariantOf,
                         ::testing::Values(VariantCase{"fr_donut", Code::Donut}, VariantCase{"en-ring", Code::Donut},
                                           VariantCase{"hole", Code::Donut}, VariantCase{"Donut", Code::Basic},
                                           VariantCase{"fr_", Code::Basic}, VariantCase{"", Code::Basic},
                                           VariantCase{"grid", Code::Subplots}, VariantCase{"grid_pie", Code::Waffle},
                                           VariantCase{"center", Code::Kpi}, VariantCase{"rose", Code::Nightingale},
                                           VariantCase{"half_pie", Code::Semi},
                                           VariantCase{"area_proportional", Code::Proportional},
                                           VariantCase{"hatched", Code::Pattern},
                                           VariantCase{"double_ring", Code::Nested},
                                           VariantCase{"explode", Code::Exploded}));

struct HoleCase {
    const char* request;
    Fill fill;
    double hole;
};

class PieHole : public ::testing::TestWithParam<HoleCase> {};

// The ratio is held between 0 and 0.9: 1.5 becomes 0.9 and -0.2 becomes 0.
TEST_P(PieHole, ClampedIntoRange) {
    EXPECT_DOUBLE_EQ(spec_of(GetParam().request, GetParam().fill).inner_radius_ratio, GetParam().hole)
        << GetParam().request;
}

// The same empty request gives 0 through fill_spec but 0.55 through fill_donut_spec, where an
// explicit 0.3 still wins. fill_chart_spec ignores both the ratio and the variant, so its hole
// stays 0.
INSTANTIATE_TEST_SUITE_P(Entries, PieHole,
                         ::testing::Values(HoleCase{R"({"inner_radius_ratio":1.5})", &pie::fill_spec, 0.9},
                                           HoleCase{R"({"inner_radius_ratio":-0.2})", &pie::fill_spec, 0.0},
                                           HoleCase{R"({})", &pie::fill_spec, 0.0},
                                           HoleCase{R"({})", &pie::fill_donut_spec, 0.55},
                                           HoleCase{R"({"inner_radius_ratio":0.3})", &pie::fill_donut_spec, 0.3},
                                           HoleCase{R"({"inner_radius_ratio":0.5,"variant":"donut"})",
                                                    &pie::fill_chart_spec, 0.0}));

TEST(PieBuild, DefaultsAndTheEntriesOwnVariants) {
    // Width and show_pct are common options and take effect; variant and labeled are sent too, but
    // this entry leaves them at their defaults.
    const auto s = spec_of(R"({"width":600,"show_pct":false,"variant":"donut","labeled":true})", &pie::fill_chart_spec);
    EXPECT_EQ(s.variant, Code::Basic);
    EXPECT_EQ(s.width, 600);
    EXPECT_EQ(s.height, 440);
    EXPECT_FALSE(s.show_pct);
    EXPECT_FALSE(s.labeled);  // the plain entry reads only the common options
    // The donut entry fixes its own variant, so "semi" in the request has no effect.
    EXPECT_EQ(spec_of(R"({"variant":"semi"})", &pie::fill_donut_spec).variant, Code::Donut);
    const auto d = spec_of("{}");
    EXPECT_TRUE(d.show_pct);
    EXPECT_DOUBLE_EQ(d.min_label_frac, 0.04);
    EXPECT_EQ(d.sort_order, "none");
    EXPECT_EQ(d.width, 720);
}

TEST(PieBuild, ThreadGridDefaultWinsOverAnExplicitFalse) {
    tarn::utils::GLOBAL_GRID = true;
    const bool with_default = spec_of(R"({"gridlines":false})").gridlines;
    // The result was stored first so that the flag is false again before the checks; left true, it
    // would turn the grid on in the next two calls and in later tests of the same process.
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_TRUE(with_default);
    EXPECT_FALSE(spec_of(R"({"gridlines":false})").gridlines);
    EXPECT_TRUE(spec_of(R"({"gridlines":true})").gridlines);
}

// These inputs run through the whole build entry, including text that does not parse. Values of
// [-1,1] and [5,-5] add up to zero, as [0,0] does, and give no picture even for the kpi and waffle
// variants.
TEST(PieBuild, NothingToDrawGivesAPageWithoutPicture) {
    for (const char* request :
         {"{}", "not json", R"({"labels":["A"]})", R"({"labels":["A","B"],"values":[0,0]})",
          R"({"labels":["A","B"],"values":[-1,1],"variant":"kpi"})",
          R"({"labels":["A","B"],"values":[5,-5],"variant":"waffle"})"}) {
        const std::string page = tarn::html::page_text(&pie::build, request);
        EXPECT_NE(page.find("</html>"), std::string::npos) << request;
        EXPECT_EQ(page.find("<svg"), std::string::npos) << request;
    }
    // A values list shorter than the labels is still drawable: the single 3 gives a slice with
    // index 0.
    EXPECT_NE(tarn::html::page_text(&pie::build, R"({"labels":["A","B"],"values":[3]})").find("<path data-idx=\"0\""),
              std::string::npos);
}

}  // namespace
