// The hexbin entry: variant words and the render input read from a request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/hexbin/build.h"
#include "services/plot/utils/style_defaults.h"

namespace hexbin = tarn::hexbin;
using Code = hexbin::HexbinVariant::Code;

namespace {

struct WordCase {
    std::string word;
    Code variant;
};

class HexbinVariantOf : public ::testing::TestWithParam<WordCase> {};

// An unknown word never fails the lookup: it comes back as Basic. The match is case-sensitive, so
// "Outlined" falls to Basic, and a language prefix with nothing after it ("fr_", "en-") does too.
// With a word after it the prefix is skipped, so "fr_mesh" gives Neural.
TEST_P(HexbinVariantOf, Word) {
    EXPECT_EQ(hexbin::HexbinVariant::from_str(GetParam().word), GetParam().variant) << GetParam().word;
}

// Tests are named by row index because gtest names may not hold characters such as the "-" in
// "en-mesh". A row inserted in the middle therefore renames every test after it.
INSTANTIATE_TEST_SUITE_P(Table, HexbinVariantOf,
                         ::testing::Values(WordCase{"basic", Code::Basic}, WordCase{"nonsense", Code::Basic},
                                           WordCase{"Outlined", Code::Basic}, WordCase{"fr_", Code::Basic},
                                           WordCase{"en-", Code::Basic}, WordCase{"fr_mesh", Code::Neural},
                                           WordCase{"en-mesh", Code::Neural}, WordCase{"neural_mesh", Code::Neural},
                                           WordCase{"turbidity", Code::Neural}, WordCase{"magma", Code::Dotted},
                                           WordCase{"labeled", Code::Outlined}, WordCase{"confetti", Code::Spaced},
                                           WordCase{"peak", Code::Highlight}, WordCase{"sparse", Code::Mincnt},
                                           WordCase{"rings", Code::Nested}, WordCase{"logarithmic", Code::LogCounts},
                                           WordCase{"reduce_mean", Code::Weighted},
                                           WordCase{"with_histograms", Code::Marginals},
                                           WordCase{"cells", Code::Voronoi}, WordCase{"organic_contour", Code::Bloom},
                                           WordCase{"contour", Code::Bloom}),
                         [](const testing::TestParamInfo<WordCase>& info) { return std::to_string(info.index); });

// Takes raw request text through both steps, parse_all and then fill_spec, so the tests below
// cover the two together. Text that is not JSON still yields a spec.
hexbin::HexbinSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return hexbin::fill_spec(std::move(args), std::move(title), opts);
}

struct NumberCase {
    std::string request;
    std::size_t gridsize;
    std::uint32_t min_count;
};

// A missing "bins" gives 20, while a given one is raised to at least 2, so 0 and -7 both end at 2
// and not at the default. A negative "min_count" becomes 0.
TEST(HexbinBuild, GridSizeAndMinimumCount) {
    const std::vector<NumberCase> cases = {
        {R"({})", 20, 0},
        {R"({"bins":1})", 2, 0},
        {R"({"bins":0})", 2, 0},
        {R"({"bins":-7})", 2, 0},
        {R"({"bins":35})", 35, 0},
        {R"({"gridsize":50})", 20, 0},  // no key of its own: the grid size comes from bins
        {R"({"min_count":-3})", 20, 0},
        {R"({"min_count":0})", 20, 0},
        {R"({"min_count":4})", 20, 4},
    };
    for (const NumberCase& c : cases) {
        const hexbin::HexbinSpec s = spec_of(c.request);
        EXPECT_EQ(s.gridsize, c.gridsize) << c.request;
        EXPECT_EQ(s.min_count, c.min_count) << c.request;
    }
}

// The lists keep their own lengths, three x and two y; only point_count takes the shorter one.
TEST(HexbinBuild, RenderInput) {
    const hexbin::HexbinSpec s =
        spec_of(R"({"x_values":[1,2,3],"y_values":[4,5],"variant":"magma","colorscale":"plasma"})");
    EXPECT_EQ(s.x, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(s.y, (std::vector<double>{4, 5}));
    EXPECT_EQ(s.point_count(), 2u);
    // The alias names a variant, not a colour scale.
    EXPECT_EQ(s.variant, Code::Dotted);
    EXPECT_EQ(s.colorscale, "plasma");
    const hexbin::HexbinSpec plain = spec_of("{}");
    EXPECT_EQ(plain.width, 900);
    EXPECT_EQ(plain.height, 520);
    // The spec leaves an unset colour scale empty, and each renderer then picks its own default.
    EXPECT_TRUE(plain.colorscale.empty());
    EXPECT_EQ(plain.variant, Code::Basic);
    // An unreadable request draws with the defaults.
    EXPECT_EQ(spec_of("{not json").variant, Code::Basic);
}

// The two switches combine as an OR: a request can turn the lines on, but its false cannot turn
// off a default of true.
TEST(HexbinBuild, GridLinesFollowTheThreadDefaultUnlessSwitchedOn) {
    // The default outlives this test, so it is put back at the end. EXPECT checks, unlike ASSERT,
    // go on after a failure and let the restoring line run.
    const bool saved = tarn::utils::GLOBAL_GRID;
    tarn::utils::GLOBAL_GRID = true;
    EXPECT_TRUE(spec_of(R"({"gridlines":false})").gridlines);
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_FALSE(spec_of(R"({"gridlines":false})").gridlines);
    EXPECT_TRUE(spec_of(R"({"gridlines":true})").gridlines);
    tarn::utils::GLOBAL_GRID = saved;
}

}  // namespace
