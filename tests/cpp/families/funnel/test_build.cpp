// The funnel entry: variant resolution, named series and defaults.
#include <gtest/gtest.h>

#include <string>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/funnel/build.h"
#include "support/page_probe.h"

namespace funnel = tarn::funnel;
using Code = funnel::FunnelVariant::Code;

namespace {

// Runs the shared parser and the funnel's own filling step without drawing. The bindings hold
// values of their own, so arguments and title can be moved on.
funnel::FunnelSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return funnel::fill_spec(std::move(args), std::move(title), opts);
}

struct VariantCase {
    const char* name;
    Code variant;
};

class FunnelVariantOf : public ::testing::TestWithParam<VariantCase> {};

TEST_P(FunnelVariantOf, Name) {
    EXPECT_EQ(spec_of(std::string(R"({"variant":")") + GetParam().name + "\"}").variant, GetParam().variant)
        << GetParam().name;
}

// The whole word decides after a prefix such as "fr_" or "en-" is dropped: "point" and "pointer"
// are different variants, and "steps" is not "stepped". Case matters, and what is not recognised
// becomes Basic.
INSTANTIATE_TEST_SUITE_P(
    Names, FunnelVariantOf,
    ::testing::Values(VariantCase{"fr_stepped", Code::Stepped}, VariantCase{"en-rect", Code::Stepped},
                      VariantCase{"bar", Code::Stepped}, VariantCase{"Stepped", Code::Basic},
                      VariantCase{"fr_", Code::Basic}, VariantCase{"steps", Code::Conversion},
                      VariantCase{"point", Code::Pyramid}, VariantCase{"pointer", Code::Chevron},
                      VariantCase{"multi", Code::Compare}, VariantCase{"by_color", Code::Grouped},
                      VariantCase{"pill", Code::Rounded}, VariantCase{"upside_down", Code::Inverted}));

TEST(FunnelBuild, SeriesNames) {
    auto s = spec_of(R"({"series":[[1],[2],[3]],"series_names":["Q1"]})");
    ASSERT_EQ(s.series.size(), 3u);
    // A series without a name is called S and its position counted from 1, so the second is S2
    // even though the first has a name.
    EXPECT_EQ(s.series[0].name + "|" + s.series[1].name + "|" + s.series[2].name, "Q1|S2|S3");
    EXPECT_EQ(s.series[2].values, std::vector<double>{3});
    // An empty name counts as given and is kept. The surplus name C is ignored, and names alone do
    // not create a series.
    s = spec_of(R"({"series":[[1],[2]],"series_names":["","B","C"]})");
    EXPECT_EQ(s.series[0].name + "|" + s.series[1].name, "|B");
    EXPECT_TRUE(spec_of(R"({"series_names":["A"]})").series.empty());
}

TEST(FunnelBuild, Defaults) {
    const auto d = spec_of("{}");
    EXPECT_EQ(d.text_info, "value+percent_initial");
    EXPECT_EQ(d.width, 800);
    EXPECT_EQ(d.height, 480);
    EXPECT_TRUE(d.show_text);
    EXPECT_EQ(d.sort_order, "none");
    // An empty text_info is a choice of its own and is not replaced by the default. Setting the
    // width leaves the height at its default.
    const auto s = spec_of(R"({"text_info":"","width":600,"show_text":false})");
    EXPECT_EQ(s.text_info, "");
    EXPECT_EQ(s.width, 600);
    EXPECT_EQ(s.height, 480);
    EXPECT_FALSE(s.show_text);
}

// The check is for the absence of an svg element, so it holds whether the page is empty or has
// other content. Values without labels, and the series variants without their series or stage
// labels, count as nothing to draw.
TEST(FunnelBuild, NothingToDrawIsNoPicture) {
    for (const char* request : {"{}", "not json", R"({"labels":["a"]})", R"({"values":[1,2]})",
                                R"({"variant":"compare"})", R"({"variant":"grouped","series":[[1]]})"}) {
        EXPECT_EQ(tarn::html::page_text(&funnel::build, request).find("<svg"), std::string::npos) << request;
    }
    // A basic request with two series and no labels goes to the grouped funnel,
    // which needs stage labels; with category names it is the comparison.
    EXPECT_NE(tarn::html::page_text(&funnel::build, R"({"series":[[1],[2]],"category_series":[["a"]]})").find("<svg"),
              std::string::npos);
}

}  // namespace
