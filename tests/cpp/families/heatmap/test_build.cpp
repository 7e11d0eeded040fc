// The heatmap entry: matrix assembly, variant resolution, defaults, thinning,
// the dispatch's per-variant settings and the post-pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heatmap_probe.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/heatmap/build.h"
#include "services/plot/statistical/heatmap/core.h"

namespace heatmap = tarn::heatmap;
using Code = heatmap::HeatmapVariant::Code;
using heatmap::HeatmapSpec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::Matrix;

namespace {

// Runs the entry's first two stages, parsing and filling, without drawing. The result owns the
// lists, so a test that keeps a reference to the spec also has to keep the returned pointer.
std::unique_ptr<heatmap::HeatmapInput> input_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return heatmap::fill_input(std::move(args), std::move(title), opts);
}

// json_names(2, "r") gives ["r0","r1"]. The comma belongs to the element after it, so the list has
// no trailing comma and n = 0 gives [].
std::string json_names(std::size_t n, const std::string& stem) {
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) out += (i ? ",\"" : "\"") + stem + std::to_string(i) + "\"";
    return out + "]";
}

// Counts from 0, unlike tarn_test::counting, so in a row-by-row matrix the value at row r, column
// c is r * cols + c. The thinning test relies on this to tell which cells were kept.
std::string json_counting(std::size_t n) {
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + std::to_string(i);
    return out + "]";
}

TEST(HeatmapEntry, ResolvesTheVariant) {
    // A lower-case language prefix ending in "_" or "-" is dropped before the lookup, and the
    // lookup heeds case. An unknown word, or nothing left after the prefix, falls back to Basic.
    const std::vector<std::pair<std::string, Code>> cases = {
        {R"({})", Code::Basic},
        {R"({"variant":"fr_log"})", Code::Log},
        {R"({"variant":"en-cluster"})", Code::Cluster},
        {R"({"variant":"FR_log"})", Code::Basic},
        {R"({"variant":"Log"})", Code::Basic},
        {R"({"variant":"fr_"})", Code::Basic},
        {R"({"variant":"heatmap"})", Code::Basic},
        {R"({"variant":"punchcard"})", Code::Bubble},
        {R"({"variant":"sentiment_grid"})", Code::Moods},
        {R"({"variant":"hex_matrix"})", Code::HexGrid},
        {R"({"variant":"cm"})", Code::Confusion},
    };
    for (const auto& [request, variant] : cases) EXPECT_EQ(input_of(request)->spec.variant, variant) << request;
}

TEST(HeatmapEntry, FillsDefaultsAndCopiesKeys) {
    const auto in = input_of(R"({"labels":["a"],"values":[1]})");
    const HeatmapSpec& s = in->spec;
    EXPECT_EQ(s.colorbar_position, "right");
    EXPECT_EQ(s.colorscale, "");
    EXPECT_EQ(s.width, 720);
    EXPECT_EQ(s.height, 440);
    EXPECT_EQ(s.color_low, 0x636efau);
    EXPECT_EQ(s.color_mid, 0xfafbfcu);
    EXPECT_EQ(s.color_high, 0xf43f5eu);
    EXPECT_EQ(s.contour_levels, 5u);
    EXPECT_EQ(s.value_min_cell, 26);
    EXPECT_EQ(s.label_rotation, 40);
    EXPECT_FALSE(s.show_values);
    // An empty string that was given is kept. Only a missing key takes the default "right".
    EXPECT_EQ(input_of(R"({"colorbar_position":""})")->spec.colorbar_position, "");
    // Negative bins become 0, so the value never wraps into a huge unsigned count.
    for (auto [bins, want] : std::vector<std::pair<int, std::size_t>>{{-3, 0}, {0, 0}, {7, 7}}) {
        EXPECT_EQ(input_of(R"({"bins":)" + std::to_string(bins) + "}")->spec.bins, want);
    }
}

TEST(HeatmapEntry, JoinsMatrixRowsAsTheyAre) {
    const auto in = input_of(R"({"labels":["a","b"],"col_labels":["x","y"],"matrix":[[1,2],[3],[4,5,6]],)"
                             R"("values":[9,9,9,9]})");
    // Rows are joined end to end with no padding, and the matrix wins over "values". The 2 by 2
    // grid then reads the first four numbers, so the 3 and the 4 share a row although they came
    // from different ones.
    EXPECT_EQ(in->values, (std::vector<double>{1, 2, 3, 4, 5, 6}));
    const auto rects = elements(heatmap::render_heatmap_html(in->spec), "rect", "data-idx=");
    EXPECT_EQ(column(rects, "data-v"), (std::vector<std::string>{"1.00", "2.00", "3.00", "4.00"}));
}

TEST(HeatmapEntry, ThinsLargeMatrices) {
    struct Case {
        std::size_t rows;
        std::size_t cols;  // 0: no column labels
        std::size_t values;
        std::size_t widths;
        std::size_t kept_rows;
        std::size_t kept_cols;
        std::size_t kept_widths;
    };
    // Both axes are thinned with one step, taken from the longer side so that it ends at 200 or
    // fewer: 300 columns need a step of 2, which also halves the 200 rows. Sizes round up, so 301
    // rows leave 151. Widths are thinned only when there is one for each column; the list of 5 is
    // dropped.
    const std::vector<Case> cases = {
        {250, 200, 50'000, 0, 125, 100, 0},
        {1000, 1000, 1'000'000, 0, 200, 200, 0},
        {200, 200, 40'000, 0, 200, 200, 0},
        {201, 200, 40'000, 0, 201, 200, 0},  // too few values: left alone
        {301, 0, 301 * 301, 0, 151, 0, 0},
        {200, 300, 60'000, 5, 100, 150, 0},
        {200, 300, 60'000, 300, 100, 150, 150},
    };
    for (const Case& c : cases) {
        std::string request = R"({"labels":)" + json_names(c.rows, "r") + R"(,"values":)" + json_counting(c.values);
        if (c.cols) request += R"(,"col_labels":)" + json_names(c.cols, "c");
        if (c.widths) request += R"(,"widths":)" + json_counting(c.widths);
        const auto in = input_of(request + "}");
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
        EXPECT_EQ(in->labels.size(), c.kept_rows);
        EXPECT_EQ(in->col_labels.size(), c.kept_cols);
        EXPECT_EQ(in->widths.size(), c.kept_widths);
        if (c.kept_rows != c.rows) {
            const std::size_t cols = c.cols ? c.cols : c.rows;
            // Recovers the step from the sizes, rounding up: (1000 + 199) / 200 = 5.
            const std::size_t b = (c.rows + c.kept_rows - 1) / c.kept_rows;
            EXPECT_EQ(in->labels[1], "r" + std::to_string(b));
            // Thinning picks every b-th cell and does not average. In the 250 by 200 case this
            // value is 2, where the mean of a 2 by 2 block would be 102.5.
            EXPECT_EQ(in->values[1], static_cast<double>(b));                 // row 0, column b
            EXPECT_EQ(in->values[in->spec.cols()], static_cast<double>(b * cols));  // row b, column 0
            if (c.kept_widths) {
                EXPECT_EQ(in->widths[1], static_cast<double>(b));
            }
        }
    }
}

// What each grid variant's copy turns on, read from its page.
TEST(HeatmapDispatch, SetsTheSwitchesOfEachGridVariant) {
    Matrix m{tarn_test::names(3), tarn_test::names(3, "c"), {1, 2, 3, 4, 5, 6, 7, 8, 9}};
    // Runs edit after the variant is set, so a case can change any field before the dispatch sees
    // the spec. The spec views m, which has to outlive the call.
    auto page_of = [&](Code v, auto&& edit) {
        HeatmapSpec s = m.spec();
        s.variant = v;
        edit(s);
        return heatmap::render_heatmap_html(s);
    };
    auto plain = [](HeatmapSpec&) {};
    auto value_labels = [](const std::string& p) { return elements(p, "text", "class=\"tw-val\"").size(); };
    auto borderless = [](const std::string& p) { return elements(p, "rect", "data-idx=\"0\"")[0]["stroke"] == "none"; };

    EXPECT_EQ(value_labels(page_of(Code::Basic, plain)), 0u);
    EXPECT_EQ(value_labels(page_of(Code::Annotated, plain)), 9u);
    EXPECT_EQ(value_labels(page_of(Code::Correlation, plain)), 9u);
    const std::string confusion = page_of(Code::Confusion, plain);
    EXPECT_EQ(value_labels(confusion), 9u);
    EXPECT_TRUE(borderless(confusion));
    for (Code v : {Code::Density, Code::Contour, Code::Temporal}) {
        // The request for value labels is made on purpose: three columns leave cells far wider
        // than the 26-pixel minimum, so only the variant's own setting can keep the labels away.
        const std::string p = page_of(v, [](HeatmapSpec& s) { s.show_values = true; });
        EXPECT_EQ(value_labels(p), 0u) << int(v);
        EXPECT_TRUE(borderless(p)) << int(v);
    }
    EXPECT_EQ(elements(page_of(Code::Density, plain), "rect", "data-idx=\"0\"")[0]["fill"], "#440154");
    // Temporal turns the column names by 70 degrees in place of the default 40.
    EXPECT_NE(page_of(Code::Temporal, plain).find("rotate(70,"), std::string::npos);
    EXPECT_NE(page_of(Code::Log, plain).find(">log<"), std::string::npos);
    // Levels: 5 unless given.
    EXPECT_EQ(elements(page_of(Code::Discrete, plain), "rect", "width=\"16\" height=").size(), 5u + 1);
    // The selector matches the colour steps and also the bar's outline, hence the 1 added to each
    // count.
    EXPECT_EQ(elements(page_of(Code::Discrete, [](HeatmapSpec& s) { s.bins = 3; }), "rect", "width=\"16\" height=")
                  .size(),
              3u + 1);
    // Categorical without a palette: the default colours.
    const std::string cat = page_of(Code::Categorical, plain);
    EXPECT_EQ(elements(cat, "rect", "data-idx=\"0\"")[0]["fill"], "#636efa");
    // Categories have no scale to explain, so no colour bar is drawn.
    EXPECT_EQ(elements(cat, "rect", "width=\"16\"").size(), 0u);
    // Confusion: "blues" unless a scale is named.
    const std::string blue = page_of(Code::Confusion, plain);
    const std::string viridis = page_of(Code::Confusion, [](HeatmapSpec& s) { s.colorscale = "viridis"; });
    EXPECT_EQ(elements(viridis, "rect", "data-idx=\"0\"")[0]["fill"], "#440154");
    EXPECT_NE(elements(blue, "rect", "data-idx=\"0\"")[0]["fill"], "#440154");
    // The wheels and the mood matrix draw marks of their own, none of the grid.
    EXPECT_EQ(elements(page_of(Code::Polar, plain), "path", "data-idx=").size(), 9u);
    EXPECT_EQ(elements(page_of(Code::RadialCluster, plain), "path", "data-idx=").size(), 9u);
    EXPECT_EQ(elements(page_of(Code::Moods, plain), "circle", "data-idx=").size(), 9u);
    for (Code v : {Code::Polar, Code::RadialCluster, Code::Moods}) {
        EXPECT_EQ(elements(page_of(v, plain), "rect", "data-idx=").size(), 0u) << int(v);
    }
}

TEST(HeatmapDispatch, UnequalMakesUpMissingSizes) {
    Matrix m{tarn_test::names(4), {}, tarn_test::counting(16)};
    HeatmapSpec s = m.spec();
    s.variant = Code::Unequal;
    s.height = 0;
    const auto rects = elements(heatmap::render_heatmap_html(s), "rect", "data-idx=");
    // Widths 1 : 2.5459 : 1.7972 : 2.1348 over AW 530.
    EXPECT_EQ(column(std::vector(rects.begin(), rects.begin() + 4), "width"),
              (std::vector<std::string>{"71", "180", "128", "151"}));
    // Two sizes for four columns cannot be used, so the columns become uniform. The vector has a
    // name because the spec only views it.
    const std::vector<double> wrong = {1, 2};
    s.widths = wrong;
    const auto uniform = elements(heatmap::render_heatmap_html(s), "rect", "data-idx=");
    EXPECT_EQ(uniform[0]["width"], uniform[1]["width"]);
    // Index 4 is the first cell of the second row, as the matrix has four columns.
    EXPECT_NE(uniform[0]["height"], uniform[4]["height"]);  // heights still made up
}

TEST(HeatmapEntry, PageHasOneColourBarAndNoLabelsNoPage) {
    const std::string page = tarn::html::page_text(
        &heatmap::build, R"({"labels":["a","b"],"values":[1,2,3,4],"colorbar_position":"right"})");
    EXPECT_EQ(elements(page, "rect", "width=\"16\" height=\"300\" fill=\"none\"").size(), 1u);
    const std::string empty = tarn::html::page_text(&heatmap::build, R"({"values":[1,2,3,4]})");
    // A request without labels or one that cannot be parsed still returns from page_text, with no
    // cells in the text.
    EXPECT_EQ(elements(empty, "rect", "data-idx=").size(), 0u);
    const std::string unreadable = tarn::html::page_text(&heatmap::build, "{not json");
    EXPECT_EQ(elements(unreadable, "rect", "data-idx=").size(), 0u);
}

}  // namespace
