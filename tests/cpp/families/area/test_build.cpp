// The area entry: variant words, the render input (labels, series, names,
// down-sampling, defaults), the canvas page for one long series and the
// post-pass over requests with nothing to draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/area/build.h"
#include "services/plot/utils/style_defaults.h"
#include "support/scaled_pages.h"
#include "support/page_probe.h"

namespace area = tarn::area;
using Code = area::AreaVariant::Code;
using Strings = std::vector<std::string>;
using tarn_test::elements;

namespace {

// The spec does not carry the variant, which the renderer takes as a separate argument, so both
// are kept side by side.
struct Parsed {
    area::AreaSpec spec;
    Code variant;
};

// Stops short of rendering, so a test can look at the filled spec. The variant comes from the
// options, which are not moved and can still be handed to fill_spec.
Parsed parse(const std::string& request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    const Code variant = area::variant_of(opts);
    return {area::fill_spec(std::move(args), std::move(title), opts), variant};
}

// Goes through the public entry and returns the finished page, so parsing, the choice between
// canvas and SVG, and drawing are tested together.
std::string page_of(const std::string& request) { return tarn::html::page_text(&area::build, request); }

// A JSON list of n numbers (i mod 7).
std::string numbers(std::size_t n) {
    std::string out = "[";
    // The comma goes before every item but the first, so n = 0 still gives a valid empty list.
    for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + std::to_string(i % 7);
    return out + "]";
}

// A JSON list of the texts "0" to "n-1".
std::string names(std::size_t n) {
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) out += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    return out + "]";
}

struct WordCase {
    std::string request;
    Code variant;
};

class AreaVariantOf : public ::testing::TestWithParam<WordCase> {};

TEST_P(AreaVariantOf, Request) { EXPECT_EQ(parse(GetParam().request).variant, GetParam().variant) << GetParam().request; }

// An explicit variant wins over the stacked flag, which counts when no variant is given. One
// prefix is taken off, not two: "fr_stack" is Stacked but "fr_en_stack" falls back to Basic.
// Similar words can part ways: "stackplot" means Wave, and "streamgraph" is unknown and gives
// Basic.
INSTANTIATE_TEST_SUITE_P(
    Table, AreaVariantOf,
    ::testing::Values(WordCase{R"({})", Code::Basic}, WordCase{R"({"stacked":true})", Code::Stacked},
                      WordCase{R"({"stacked":false})", Code::Basic},
                      WordCase{R"({"variant":"basic","stacked":true})", Code::Basic},
                      WordCase{R"({"variant":"fr_stack"})", Code::Stacked},
                      WordCase{R"({"variant":"en-glow"})", Code::Gradient},
                      WordCase{R"({"variant":"stackplot"})", Code::Wave},
                      WordCase{R"({"variant":"Basic"})", Code::Basic},
                      WordCase{R"({"variant":"fr_en_stack"})", Code::Basic},
                      WordCase{R"({"variant":"stream100"})", Code::Percent},
                      WordCase{R"({"variant":"curved"})", Code::Spline},
                      WordCase{R"({"variant":"stairs"})", Code::Step}, WordCase{R"({"variant":"fade"})", Code::Gradient},
                      WordCase{R"({"variant":"ggplot"})", Code::Ribbon},
                      WordCase{R"({"variant":"oscillating"})", Code::Wave},
                      WordCase{R"({"variant":"streamgraph"})", Code::Basic}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::to_string(info.index); });

TEST(AreaBuild, LabelsFromTheFirstListGiven) {
    struct Case {
        std::string request;
        Strings labels;
    };
    // The order is x_labels, labels, then x. A list that is present but empty still wins, so the
    // fourth row has no labels despite "labels". Numbers from x lose their decimals when they are
    // whole or nearly so (3.0000000001 gives "3") and otherwise show two; 0.125 lies exactly
    // halfway and comes out as "0.12".
    for (const Case& c : {Case{R"({"x":[1,2.5,3.0000000001,-2,0.125]})", {"1", "2.50", "3", "-2", "0.12"}},
                          Case{R"({"labels":["a","b"],"x":[1,2]})", {"a", "b"}},
                          Case{R"({"x_labels":["p","q"],"labels":["a","b"]})", {"p", "q"}},
                          Case{R"({"x_labels":[],"labels":["a","b"]})", {}}, Case{R"({"values":[1,2]})", {}}}) {
        EXPECT_EQ(parse(c.request).spec.labels, c.labels) << c.request;
    }
}

TEST(AreaBuild, SeriesAndNames) {
    struct Case {
        std::string request;
        Strings names;
        std::vector<std::vector<double>> values;
    };
    // The order is series, values, then y, and an empty series list still hides the values. Names
    // cut the series to the shorter of the two lists, so three series with one name leave one. An
    // empty name list counts as no names, and all three series stay, unnamed.
    for (const Case& c : {
             Case{R"({"values":[1,2],"y":[3,4]})", {""}, {{1, 2}}},
             Case{R"({"y":[3,4]})", {""}, {{3, 4}}},
             Case{R"({"series":[],"values":[1,2]})", {}, {}},
             Case{R"({"series":[[1],[2],[3]],"series_names":["A"]})", {"A"}, {{1}}},
             Case{R"({"series":[[1],[2],[3]],"series_names":[]})", {"", "", ""}, {{1}, {2}, {3}}},
             Case{R"({"series":[[1]],"series_names":["A","B"]})", {"A"}, {{1}}},
             Case{R"({"series":[[1,2],[3]],"values":[9]})", {"", ""}, {{1, 2}, {3}}},
         }) {
        const area::AreaSpec spec = parse(c.request).spec;
        Strings names;
        std::vector<std::vector<double>> values;
        // Names and values are split into plain lists so that a failure prints both in full.
        for (const auto& s : spec.series) {
            names.push_back(s.name);
            values.push_back(s.values);
        }
        EXPECT_EQ(names, c.names) << c.request;
        EXPECT_EQ(values, c.values) << c.request;
    }
}

TEST(AreaBuild, DefaultsAndDownSampling) {
    const area::AreaSpec plain = parse("{}").spec;
    EXPECT_EQ(plain.width, 1100);
    EXPECT_EQ(plain.height, 480);
    EXPECT_EQ(plain.sort_order, "none");
    // An empty sort order is kept as given; "none" stands in when the field is absent.
    EXPECT_EQ(parse(R"({"sort_order":""})").spec.sort_order, "");

    // Labels and values must be thinned to the same length, or points would stand under the wrong
    // labels. The first and the last point survive the cut.
    const area::AreaSpec cut =
        parse(R"({"x_labels":)" + names(5000) + R"(,"values":)" + numbers(5000) + R"(,"max_points":100})").spec;
    EXPECT_EQ(cut.labels.size(), 100u);
    ASSERT_EQ(cut.series.size(), 1u);
    EXPECT_EQ(cut.series[0].values.size(), 100u);
    EXPECT_EQ(cut.labels.front(), "0");
    EXPECT_EQ(cut.labels.back(), "4999");
    // Down-sampled below the canvas threshold: the SVG page.
    EXPECT_EQ(elements(area::render_area_html(cut, Code::Basic), "path", "data-series=").size(), 1u);
    // Limits under 3 do not cut at all, so even 2 leaves the three values alone. The last limit is
    // the largest 64-bit number and must not overflow on its way in.
    for (const char* max_points : {"0", "1", "2", "18446744073709551615"}) {
        const area::AreaSpec kept =
            parse(R"({"x_labels":["a","b","c"],"values":[1,2,3],"max_points":)" + std::string(max_points) + "}").spec;
        EXPECT_EQ(kept.series[0].values.size(), 3u) << max_points;
    }
}

TEST(AreaBuild, GridLinesFollowTheThreadDefault) {
    const std::string request = R"({"x_labels":["a","b"],"values":[1,2],"gridlines":false})";
    tarn::utils::GLOBAL_GRID = true;
    // The global default is read while the spec is filled, so this parse has to run between the
    // two assignments. It turns the grid on even though the request says false: either of the two
    // is enough.
    const bool with_default = parse(request).spec.gridlines;
    // Reset before the checks, since the flag outlives this test and would turn on grid lines in
    // later ones.
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_TRUE(with_default);
    EXPECT_FALSE(parse(request).spec.gridlines);
    EXPECT_TRUE(parse(R"({"gridlines":true})").spec.gridlines);
}

// One series above 3,000 values in the basic, spline and step variants is a
// canvas page; the other variants and several series stay SVG.
TEST(AreaBuild, CanvasPageForOneLongSeries) {
    struct Case {
        std::string request;
        bool canvas;
        bool drawn;
    };
    const std::string long_values = numbers(3001);
    // The limit lies between 3000 and 3001 values. The first three rows have no labels and still
    // draw, because the canvas page does without them. The row of 3000 falls to the SVG path,
    // which needs labels, and draws nothing. The last two rows take theirs from x.
    for (const Case& c : {
             Case{R"({"variant":"spline","values":)" + long_values + "}", true, true},
             Case{R"({"variant":"stepped","values":)" + long_values + "}", true, true},
             Case{R"({"values":)" + long_values + "}", true, true},
             Case{R"({"values":)" + numbers(3000) + "}", false, false},
             Case{R"({"variant":"stacked","x":)" + long_values + R"(,"values":)" + long_values + "}", false, true},
             Case{R"({"x":)" + long_values + R"(,"series":[)" + long_values + "," + long_values + "]}", false, true},
         }) {
        const std::string page = page_of(c.request);
        // Messages show the first 40 characters of the request, as the whole would print thousands
        // of numbers.
        EXPECT_EQ(page.find("<canvas") != std::string::npos, c.canvas) << c.request.substr(0, 40);
        // Canvas rows meet this through their flag; the count of series paths decides for the SVG
        // rows.
        EXPECT_EQ(elements(page, "path", "data-series=").size() > 0 || c.canvas, c.drawn) << c.request.substr(0, 40);
    }
    const std::string page = page_of(R"({"variant":"spline","values":)" + long_values + "}");
    EXPECT_NE(page.find("#636efa"), std::string::npos);
    // Palette entries are numbers holding red, green and blue, one byte each: 16711680 is
    // 0xFF0000, so the page must hold "#ff0000".
    const std::string red = page_of(R"({"values":)" + long_values + R"(,"palette":[16711680]})");
    EXPECT_NE(red.find("#ff0000"), std::string::npos);
}

TEST(AreaBuild, NothingToDrawStillRunsThePostPass) {
    // Causes differ but the outcome is the same: text that is not JSON, no data, values without
    // labels, a single label, an empty x_labels or series list hiding the usable one, and a
    // variant that is not a string. A lone point spans no area, so one label is not enough.
    for (const char* request :
         {"not json", R"({})", R"({"values":[1,2,3]})", R"({"x_labels":["a"],"values":[1]})",
          R"({"x_labels":[],"labels":["a","b"],"values":[1,2]})", R"({"series":[],"values":[1,2],"labels":["a","b"]})",
          R"({"series":[[1],[2]],"series_names":["A"],"labels":["a"]})", R"({"x_labels":["a","b"],"variant":7})"}) {
        const std::string page = page_of(request);
        EXPECT_EQ(elements(page, "path", "data-series=").size(), 0u) << request;
        EXPECT_EQ(page.find("<svg"), std::string::npos) << request;
    }
}

TEST(AreaBuild, EveryVariantThroughTheEntry) {
    const std::string data = R"("x_labels":["a","b","c"],"series":[[1,-2,3],[2,1,2]],"series_names":["A","B"])";
    struct Case {
        std::string word;
        std::string opacity;
        std::string stroke;  // of the first path (the last series)
        bool gradient;
    };
    // The last series comes first in the page, so the first path has the second palette colour,
    // "#ef553b". Ribbon differs with a dark outline. Gradient has full fill opacity and is the one
    // variant whose page holds the id "twAreaG0".
    for (const Case& c : {Case{"basic", "0.35", "#ef553b", false}, Case{"stacked", "0.35", "#ef553b", false},
                          Case{"percent", "0.35", "#ef553b", false}, Case{"spline", "0.35", "#ef553b", false},
                          Case{"step", "0.35", "#ef553b", false}, Case{"gradient", "1.00", "#ef553b", true},
                          Case{"ribbon", "0.88", "#1a1a1a", false}, Case{"wave", "0.70", "#ef553b", false}}) {
        const std::string page = page_of(R"({"variant":")" + c.word + "\"," + data + "}");
        const auto paths = elements(page, "path", "data-series=");
        // Stops here if a path is missing, because the next checks index into the list.
        ASSERT_EQ(paths.size(), 2u) << c.word;
        EXPECT_EQ(paths[0]["fill-opacity"], c.opacity) << c.word;
        EXPECT_EQ(paths[0]["stroke"], c.stroke) << c.word;
        EXPECT_EQ(page.find("twAreaG0") != std::string::npos, c.gradient) << c.word;
        EXPECT_NE(page.find("</html>"), std::string::npos) << c.word;
    }
}

}  // namespace

TEST(AreaBuild, StacksFarBelowAUnitFillThePlot) {
    // Stacks of values near 1e-9 on an axis of at least 0 to 1 lay flat on
    // its foot: the axis ends at their top instead, and they stand as the
    // same stacks a billion times larger do.
    const std::string labels = R"({"variant":"stacked","labels":["a","b","c","d"],)";
    const std::string large = labels + R"("series":[[4,6,5,8],[3,2,4,1]],"series_names":["s","t"]})";
    const std::string small = labels + R"("series":[[4e-9,6e-9,5e-9,8e-9],[3e-9,2e-9,4e-9,1e-9]],"series_names":["s","t"]})";
    // The two requests differ by a factor of 1e9 alone, so their marks must match; an empty string
    // means no difference was found.
    EXPECT_EQ(tarn_test::marks_differ(page_of(small), page_of(large)), "");
    // Tick texts must differ from one another: with a fixed number of decimals, values this small
    // would all read as zero.
    const Strings ticks = tarn_test::texts(elements(page_of(small), "text", "tw-yt"));
    EXPECT_TRUE(tarn_test::all_differ(ticks));
    // The stacks add up to 7, 8, 9 and 9 times 1e-9, so the top tick is 9e-9.
    EXPECT_EQ(ticks.back(), "9.00e-9");
}
