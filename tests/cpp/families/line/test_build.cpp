// The line entry: variants, the render input's fields and their defaults, x
// labels from x, series names, down-sampling and the post-pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/line/line_probe.h"
#include "services/plot/html/page.h"
#include "services/plot/utils/style_defaults.h"

namespace line = tarn::line;
using Code = line::LineVariant::Code;
using Strings = std::vector<std::string>;
using tarn_test::line_spec;

namespace {

// Turns request texts into specs with line_spec and compares the fields, so a failure here points
// to parsing or filling and not to drawing. Tables of cases feed the tests, and the request text
// is streamed into the failure message where several cases share one loop. The grid test changes a
// default that lives outside the spec, so it has to put the old value back. Only the last test
// goes through line::build and page_text, and it compares whole pages with each other instead of
// with a fixed text.
struct VariantCase {
    std::string word;
    Code variant;
};

// The empty fixture only carries the parameter type; the word and its expected code come from
// GetParam.
class LineVariantOf : public ::testing::TestWithParam<VariantCase> {};

TEST_P(LineVariantOf, Word) {
    EXPECT_EQ(line_spec(R"({"variant":")" + GetParam().word + R"("})").variant, GetParam().variant) << GetParam().word;
}

// Matching is by case: "Spline" falls back to Basic, as an unknown word does. Tests are named by
// index because a word such as "lines+markers" holds characters that a GoogleTest name may not
// contain.
INSTANTIATE_TEST_SUITE_P(Words, LineVariantOf,
                         ::testing::Values(VariantCase{"basic", Code::Basic}, VariantCase{"multiple", Code::Multi},
                                           VariantCase{"multiline", Code::Multi}, VariantCase{"vhv", Code::Stepped},
                                           VariantCase{"hv", Code::Stepped}, VariantCase{"curved", Code::Spline},
                                           VariantCase{"fr_smooth", Code::Spline}, VariantCase{"Spline", Code::Basic},
                                           VariantCase{"area", Code::Filled}, VariantCase{"tiny", Code::Sparkline},
                                           VariantCase{"styled", Code::Dashed},
                                           VariantCase{"lines+markers", Code::ConnectedScatter},
                                           VariantCase{"missing", Code::Gapped}, VariantCase{"forecast", Code::Band},
                                           VariantCase{"nothing", Code::Basic}),
                         [](const testing::TestParamInfo<VariantCase>& info) { return std::to_string(info.index); });

TEST(LineBuild, Defaults) {
    const line::LineSpec s = line_spec("{}");
    EXPECT_EQ(s.variant, Code::Basic);
    EXPECT_EQ(s.sort_order, "none");
    EXPECT_EQ(s.legend_position, "none");
    EXPECT_EQ(s.step_shape, "hv");
    EXPECT_EQ(s.dash_pattern, "auto");
    EXPECT_EQ(s.spline_tension, 0.5);
    EXPECT_EQ(s.fill_opacity, 0.3);
    EXPECT_EQ(s.stroke_width, 2.0);
    // NaN stands for no threshold. It compares unequal to itself, so isnan is needed in place of
    // EXPECT_EQ.
    EXPECT_TRUE(std::isnan(s.gap_threshold));
    EXPECT_EQ(s.spark_cols, 3u);
    EXPECT_EQ(s.width, 900);
    EXPECT_EQ(s.height, 480);
    EXPECT_EQ(s.color_hex, 0u);
    EXPECT_EQ(s.marker_size, 4);
    EXPECT_EQ(s.spark_cell_w, 220);
    EXPECT_EQ(s.spark_cell_h, 60);
    EXPECT_FALSE(s.show_points);
    EXPECT_FALSE(s.stack_fill);
    // Only absence gives a text's default; a given empty text stays empty.
    const line::LineSpec empty = line_spec(R"({"sort_order":"","legend_position":"","dash_pattern":""})");
    EXPECT_EQ(empty.sort_order, "");
    EXPECT_EQ(empty.legend_position, "");
    EXPECT_EQ(empty.dash_pattern, "");
}

TEST(LineBuild, LabelsAndValues) {
    struct Case {
        std::string request;
        Strings labels;
        Strings x_labels;
        std::vector<double> values;
    };
    // Label lists fill in for each other: x_labels also gives labels, and x gives both unless
    // labels is present. Whole numbers are written bare, so -12.0 becomes "-12", while 2.5 and
    // 1e15 get two decimals. For values, presence decides and not content: an empty values list
    // still keeps y from being used.
    const Case cases[] = {
        {R"({"x_labels":["Jan","Feb","Mar"],"values":[1,2,3]})",
         {"Jan", "Feb", "Mar"},
         {"Jan", "Feb", "Mar"},
         {1, 2, 3}},
        {R"({"x":[1,2.5,1e15,-12.0]})",
         {"1", "2.50", "1000000000000000.00", "-12"},
         {"1", "2.50", "1000000000000000.00", "-12"},
         {}},
        {R"({"labels":["a"],"x":[3]})", {"a"}, {"3"}, {}},
        {R"({"values":[],"y":[1,2,3]})", {}, {}, {}},
        {R"({"y":[1,2,3]})", {}, {}, {1, 2, 3}},
        {R"({"y_values":[4,5]})", {}, {}, {4, 5}},
    };
    for (const Case& c : cases) {
        const line::LineSpec s = line_spec(c.request);
        EXPECT_EQ(s.labels, c.labels) << c.request;
        EXPECT_EQ(s.x_labels, c.x_labels) << c.request;
        EXPECT_EQ(s.values, c.values) << c.request;
    }
}

// Positions count from one, so the second series without a name becomes "S2". Names alone create
// no series.
TEST(LineBuild, SeriesNamesFallBackToTheirPosition) {
    const line::LineSpec s = line_spec(R"({"series":[[1],[2],[3]],"series_names":["A"]})");
    ASSERT_EQ(s.series.size(), 3u);
    EXPECT_EQ(s.series[0].name, "A");
    EXPECT_EQ(s.series[1].name, "S2");
    EXPECT_EQ(s.series[2].name, "S3");
    EXPECT_EQ(s.series[2].values, std::vector<double>{3});
    EXPECT_TRUE(line_spec(R"({"series_names":["A"]})").series.empty());
}

TEST(LineBuild, Scalars) {
    struct Case {
        std::string request;
        double fill_opacity;
        std::string step_shape;
    };
    // An opacity of 45 is read as a percentage, 0.45, while 0.5 is taken as it is. fill_opacity_f
    // wins over fill_opacity, and step_shape wins over its other spelling, line_shape.
    const Case cases[] = {
        {R"({"fill_opacity":45})", 0.45, "hv"},
        {R"({"fill_opacity_f":0.8,"fill_opacity":45})", 0.8, "hv"},
        {R"({"fill_opacity":0.5})", 0.5, "hv"},
        {R"({"line_shape":"vh"})", 0.3, "vh"},
        {R"({"step_shape":"hvh","line_shape":"vh"})", 0.3, "hvh"},
    };
    for (const Case& c : cases) {
        const line::LineSpec s = line_spec(c.request);
        EXPECT_DOUBLE_EQ(s.fill_opacity, c.fill_opacity) << c.request;
        EXPECT_EQ(s.step_shape, c.step_shape) << c.request;
    }
}

TEST(LineBuild, DownSamplingOnlyWhenAsked) {
    std::string values = "[";
    for (int i = 0; i < 10000; ++i) values += (i ? "," : "") + std::to_string(i % 97);
    values += "]";
    struct Case {
        std::string extra;
        std::size_t kept;
    };
    // Limits of 0 and 2 leave the data whole, and so does the largest 64-bit unsigned value, which
    // must not wrap to a small or negative limit.
    for (const Case& c : {Case{"", 10000}, Case{R"(,"max_points":500)", 500}, Case{R"(,"max_points":2)", 10000},
                          Case{R"(,"max_points":0)", 10000}, Case{R"(,"max_points":18446744073709551615)", 10000}}) {
        const line::LineSpec s = line_spec(R"({"values":)" + values + c.extra + "}");
        EXPECT_EQ(s.values.size(), c.kept) << c.extra;
        EXPECT_EQ(s.values.front(), 0.0);
        // The first and last points survive the reduction; the last is 9999 - 103 * 97 = 8.
        EXPECT_EQ(s.values.back(), 9999 % 97);
    }
}

// The first series and the x labels shrink from 10 to 4 together, so a point keeps its own label.
// The second series has 6 values and the labels list has 1; neither matches the length of 10, and
// both stay as they are.
TEST(LineBuild, DownSamplingSeriesKeepsLabelsAligned) {
    const line::LineSpec s = line_spec(
        R"({"series":[[1,9,1,9,1,9,1,9,1,9],[5,5,5,5,5,5]],"x_labels":["a","b","c","d","e","f","g","h","i","j"],)"
        R"("labels":["short"],"values":[1,2,3,4,5,6,7,8,9,10],"max_points":4})");
    ASSERT_EQ(s.series[0].values.size(), 4u);
    EXPECT_EQ(s.series[1].values.size(), 6u);
    ASSERT_EQ(s.x_labels.size(), 4u);
    EXPECT_EQ(s.x_labels.front(), "a");
    EXPECT_EQ(s.x_labels.back(), "j");
    EXPECT_EQ(s.labels, Strings{"short"});
    EXPECT_EQ(s.values.size(), 10u);  // values are not reduced beside series
}

// The request can switch the grid on but not off: false gives way to a default of true. The
// default outlives this test, so it is saved first and restored last; EXPECT lets a failed check
// run on to the restore, where ASSERT would return early.
TEST(LineBuild, RequestFalseKeepsTheThreadGridDefault) {
    const bool before = tarn::utils::GLOBAL_GRID;
    tarn::utils::GLOBAL_GRID = true;
    EXPECT_TRUE(line_spec(R"({"gridlines":false})").gridlines);
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_FALSE(line_spec(R"({"gridlines":false})").gridlines);
    EXPECT_TRUE(line_spec(R"({"gridlines":true})").gridlines);
    tarn::utils::GLOBAL_GRID = before;
}

TEST(LineBuild, UnreadableRequestRunsThePostPassOnTheEmptyText) {
    EXPECT_EQ(tarn::html::page_text(&line::build, "not json"), tarn::html::page_text(&line::build, "{}"));
    // A spline with values but no labels draws nothing, so its page equals that of the empty
    // request.
    EXPECT_EQ(tarn::html::page_text(&line::build, R"({"variant":"spline","values":[1,2,3]})"),
              tarn::html::page_text(&line::build, "{}"));
}

}  // namespace
