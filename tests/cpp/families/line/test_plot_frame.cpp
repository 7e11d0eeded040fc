// The frame of the inline line variants and the dispatch's routing: point
// count, plot width, value range, x tick labels, legend, canvas hand-off.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "families/line/line_probe.h"
#include "support/scaled_pages.h"

using tarn_test::column;
using tarn_test::data_tw;
using tarn_test::elements;
using tarn_test::line_page;
using tarn_test::MONTHS;
using tarn_test::SALES;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// Builds a JSON array of n whole numbers that cycle from 0 to 49, so 52 values end in 49,0,1. From
// 50 values up the range is the same for every length, and a test can vary the point count alone.
// An n of 0 gives an empty array.
std::string numbers(std::size_t n) {
    std::string s = "[";
    for (std::size_t i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(i % 50);
    return s + "]";
}

// The quotes belong to each item because labels travel as JSON strings: labels(3) gives the three
// strings "0", "1" and "2". Used with the same n as numbers, it leaves no value without a label,
// so the label count never limits the points.
std::string labels(std::size_t n) {
    std::string s = "[";
    for (std::size_t i = 0; i < n; ++i) s += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    return s + "]";
}

// Looks for the opening of the tag without its closing bracket, so attributes on the canvas
// element do not matter.
bool is_canvas(const std::string& page) { return page.find("<canvas") != std::string::npos; }

// The limit is exclusive: spline stays off the canvas at 3000 points and moves to it at 3001. The
// filled, sparkline, stepped and band variants stay off it even at 5000. Two options also hold a
// long line back: show_points for connected_scatter, and a series list for spline, even one with a
// single short series.
TEST(LinePlotFrame, LongSingleSeriesGoesToTheCanvas) {
    struct Case {
        std::string variant;
        std::size_t n;
        std::string extra;
        bool canvas;
    };
    const Case cases[] = {
        {"spline", 3001, "", true},
        {"dashed", 3001, "", true},
        {"gapped", 3001, "", true},
        {"spline", 3000, "", false},
        {"connected_scatter", 3001, "", true},
        {"connected_scatter", 3001, R"(,"show_points":true)", false},
        {"filled", 5000, "", false},
        {"sparkline", 5000, "", false},
        {"stepped", 5000, "", false},
        {"band", 5000, "", false},
        {"spline", 3001, R"(,"series":[[1,2]])", false},
    };
    for (const Case& c : cases) {
        // The extra text is spliced in after the labels, so it has to start with a comma or be
        // empty to keep the request valid JSON.
        const std::string request = R"({"variant":")" + c.variant + R"(","values":)" + numbers(c.n) + R"(,"labels":)" +
                                    labels(c.n) + c.extra + "}";
        const std::string page = line_page(request);
        EXPECT_EQ(is_canvas(page), c.canvas) << c.variant << " " << c.n << c.extra;
    }
    // The canvas needs no labels.
    EXPECT_TRUE(is_canvas(line_page(R"({"variant":"spline","values":)" + numbers(3001) + "}")));
    // The same request with 30 values gives nothing: below the canvas limit a point needs a label,
    // and here there are none.
    EXPECT_EQ(line_page(R"({"variant":"spline","values":)" + numbers(30) + "}"), "");
}

// A point needs both a value and a label, so the shorter list decides: two values with one label
// count as one point. Series take their labels from x_labels, which is why three values beside
// three plain labels still give the empty text.
TEST(LinePlotFrame, FewerThanTwoPointsGiveTheEmptyText) {
    for (const std::string request :
         {R"({"variant":"dashed","values":[1],"labels":["a"]})",
          R"({"variant":"dashed","values":[1,2],"labels":["a"]})",
          R"({"variant":"filled","series":[[1,2,3]],"labels":["a","b","c"]})",
          R"({"variant":"gapped","series":[[1,2,3]],"x_labels":["a"]})", R"({"variant":"connected_scatter"})"}) {
        EXPECT_EQ(line_page(request), "") << request;
    }
}

// The four numbers of data_tw are left, top, width and height of the plot. Without series the
// width is 844, which ends at 56 + 844 = 900; with series it is 160 less. The range takes in zero,
// and its top does not drop below 1 for values such as 0.2 and 0.4 or -5 and -2. The value 100 has
// no label in the second case, yet it still sets the top tick.
TEST(LinePlotFrame, PlotWidthAndRange) {
    struct Case {
        std::string request;
        std::string data_tw;
        Strings ticks;  // bottom and top y tick labels
    };
    const Case cases[] = {
        {R"({"variant":"dashed","labels":["A","B","C"],"values":[5,7]})", "56,42,844,386", {"0.00", "7.00"}},
        {R"({"variant":"dashed","labels":["A","B"],"values":[5,7,100]})", "56,42,844,386", {"0.00", "100.00"}},
        {R"({"variant":"dashed","labels":["A","B"],"values":[-5,-2]})", "56,42,844,386", {"-5.00", "1.00"}},
        {R"({"variant":"dashed","labels":["A","B"],"values":[0.2,0.4]})", "56,42,844,386", {"0.00", "1.00"}},
        {R"({"variant":"dashed","x_labels":["A","B"],"series":[[1,2]]})", "56,42,684,386", {"0.00", "2.00"}},
        {R"({"variant":"dashed","labels":["A","B"],"values":[1e308,-1e308]})",
         "56,42,844,386",
         {"NaN", "inf"}},  // the range overflows: the levels read NaN and inf, not a saturated number
    };
    for (const Case& c : cases) {
        const std::string page = line_page(c.request);
        EXPECT_EQ(data_tw(page), c.data_tw) << c.request;
        const Strings ticks = texts(elements(page, "text", "class=\"tw-yt\""));
        // Seven ticks mean six equal steps. The check has to stop the test here, because front and
        // back on an empty list are undefined.
        ASSERT_EQ(ticks.size(), 7u) << c.request;
        // The outer parentheses keep the preprocessor from reading the comma inside the braces as
        // a separator of macro arguments.
        EXPECT_EQ((Strings{ticks.front(), ticks.back()}), c.ticks) << c.request;
    }
    // Without series the last point reaches the right edge of the picture.
    const auto line = elements(line_page(R"({"variant":"dashed","labels":["A","B"],"values":[1,2]})"), "polyline");
    // With a range of 0 to 2, the value 1 lies half of 386 above the bottom at 428, so at 235, and
    // the value 2 lies on the top edge at 42.
    EXPECT_EQ(line[0]["points"], "56,235 900,42");
}

// Up to 12 labels are all shown. The counts above that fit a whole step: 13 labels at every second
// one leave 7, and 30 at every third leave 10.
TEST(LinePlotFrame, XTickLabelsAreThinnedAndCut) {
    struct Case {
        std::size_t n;
        Strings xs;  // first and last label x
        std::size_t count;
    };
    for (const Case& c : {Case{12, {}, 12}, Case{13, {}, 7}, Case{30, {}, 10}}) {
        const std::string page =
            line_page(R"({"variant":"dashed","values":)" + numbers(c.n) + R"(,"labels":)" + labels(c.n) + "}");
        EXPECT_EQ(elements(page, "text", "class=\"tw-xt\"").size(), c.count) << c.n;
    }
    // The cut is at 10 bytes, not 10 characters, and never splits a character. Each é takes two
    // bytes in UTF-8, so ten of them shrink to five, and the é after nine plain letters is dropped
    // whole because it would end at byte 11. Escaping comes after the cut: the last label is 3
    // bytes when measured, though its escaped form has 13.
    const std::string page = line_page(
        R"({"variant":"dashed","values":[1,2,3,4],"labels":["Septembre 2024","éééééééééé","abcdefghié","<&>"]})");
    const auto ticks = elements(page, "text", "class=\"tw-xt\"");
    EXPECT_EQ(texts(ticks), (Strings{"Septembre ", "ééééé", "abcdefghi", "&lt;&amp;&gt;"}));
    EXPECT_EQ(column(ticks, "y"), (Strings{"442", "442", "442", "442"}));
}

// A legend needs legend_position as well as series. The request has no series_names, so the
// entries read S1 and S2. A spline request that carries values beside its series gets no legend
// even with a position.
TEST(LinePlotFrame, LegendOnlyWithSeriesAndAPosition) {
    const std::string base = R"({"variant":"filled","x_labels":["a","b","c"],"series":[[1,2,3],[3,2,1]])";
    EXPECT_TRUE(elements(line_page(base + "}"), "g", "data-legend").empty());
    const auto legend = elements(line_page(base + R"(,"legend_position":"right"})"), "g", "data-legend");
    EXPECT_EQ(column(legend, "aria-label"), (Strings{"S1", "S2"}));
    EXPECT_TRUE(elements(line_page(R"({"variant":"spline","values":[1,2],"labels":["a","b"],)"
                                   R"("series":[[1,2]],"legend_position":"right"})"),
                         "g", "data-legend")
                    .empty());
}

// The hover_json value is itself a JSON text inside a string, hence the escaped quotes. Its title
// is a phrase found nowhere else in the request, so finding it in the page would show that the
// slot had been embedded.
TEST(LinePlotFrame, InlineVariantsEmbedNoHoverSlots) {
    for (const char* variant : {"spline", "filled", "dashed", "connected_scatter", "gapped", "stepped", "sparkline"}) {
        const std::string page =
            line_page(std::string(R"({"variant":")") + variant + R"(","labels":)" + std::string(MONTHS) +
                      R"(,"values":)" + std::string(SALES) + R"(,"hover_json":"[{\"title\":\"slot zero\"}]"})");
        EXPECT_EQ(page.find("slot zero"), std::string::npos) << variant;
    }
}

}  // namespace

namespace {

// Non-finite values given directly (a request cannot carry them), the ends of
// every number's range and absurd sizes: every variant answers a whole page
// or the empty text.
TEST(LinePlotFrame, ExtremeInputsGiveAPageOrNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Besides NaN and the infinities, the list holds both signs of zero, two values whose
    // difference overflows, and 5e-324, the smallest positive double.
    const std::vector<double> wild{nan, inf, -inf, 1e308, -1e308, 0.0, -0.0, 5e-324};
    for (std::int32_t size :
         {std::numeric_limits<std::int32_t>::min(), -1, 0, 1, 57, std::numeric_limits<std::int32_t>::max()}) {
        // The cast below relies on the variant codes running from 0 to COUNT - 1 without gaps, so
        // a variant added before COUNT is covered without a change here.
        for (std::size_t v = 0; v < tarn::line::LineVariant::COUNT; ++v) {
            tarn::line::LineSpec spec;
            spec.variant = static_cast<tarn::line::LineVariant::Code>(v);
            spec.values = wild;
            spec.labels = Strings(wild.size(), "é<");
            spec.x_labels = spec.labels;
            // The series differ in length on purpose, with 8, 2, 0 and 8 values against 8 labels,
            // and one has an empty name.
            spec.series = {{"a low", wild}, {"a high", {inf, nan}}, {"", {}}, {"b", wild}};
            spec.width = size;
            spec.height = size;
            spec.spark_cell_w = size;
            spec.spark_cell_h = size;
            spec.spark_cols = std::numeric_limits<std::uint64_t>::max();
            spec.marker_size = size;
            spec.stroke_width = nan;
            spec.spline_tension = inf;
            spec.fill_opacity = nan;
            spec.gap_threshold = -inf;
            spec.stack_fill = true;
            spec.show_points = true;
            spec.legend_position = "bottom";
            spec.sort_order = "desc";
            const std::string page = tarn::line::render_line_html(spec);
            // The closing tag shows that the page was written to its end. An empty page is equally
            // valid, since some sizes or variants may have nothing to draw.
            EXPECT_TRUE(page.empty() || page.ends_with("</html>")) << v << " " << size;
            // With the series gone the same extreme numbers have to be drawn from values, so both
            // sources of data are tried for each variant and size.
            spec.series.clear();
            const std::string single = tarn::line::render_line_html(spec);
            EXPECT_TRUE(single.empty() || single.ends_with("</html>")) << v << " " << size;
        }
    }
}

TEST(LinePlotFrame, ValuesFarBelowTheFloorFillThePlot) {
    // Lines of values near 1e-9 run as the same lines a billion times
    // larger, over an axis that ends at their top, not flat along a unit's
    // axis; a line of one series and of two, of every frame.
    const std::string one_large = std::string(",\"labels\":") + std::string(MONTHS) + ",\"values\":[12,19,15,22,28,24]}";
    const std::string one_small =
        std::string(",\"labels\":") + std::string(MONTHS) + ",\"values\":[12e-9,19e-9,15e-9,22e-9,28e-9,24e-9]}";
    const std::string two_large = std::string(",\"x_labels\":") + std::string(MONTHS) + ",\"series\":[[12,19,15,22,28,24],[8,14,18,16,22,20]]}";
    const std::string two_small = std::string(",\"x_labels\":") + std::string(MONTHS) +
                                  ",\"series\":[[12e-9,19e-9,15e-9,22e-9,28e-9,24e-9],[8e-9,14e-9,18e-9,16e-9,22e-9,20e-9]]}";
    // The multi variant is the one that gets two series with x_labels; the others get plain values
    // with labels. The head opens the JSON object and the chosen tail closes it.
    for (const char* variant : {"basic", "stepped", "filled", "spline", "dashed", "multi"}) {
        const bool two = std::string(variant) == "multi";
        const std::string head = std::string("{\"variant\":\"") + variant + "\"";
        const std::string small = line_page(head + (two ? two_small : one_small));
        const std::vector<std::string> drawn = tarn_test::mark_geometry(small);
        // Guards the comparison that follows: two pages without marks would have no geometry to
        // tell them apart.
        EXPECT_FALSE(drawn.empty()) << variant;
        EXPECT_EQ(tarn_test::marks_differ(small, line_page(head + (two ? two_large : one_large))), "") << variant;
        const Strings ticks = texts(elements(small, "text", "tw-yt"));
        // Tick texts with a fixed two decimals would all read 0.00 at this scale, so distinct
        // texts show that the format follows the values.
        EXPECT_TRUE(tarn_test::all_differ(ticks)) << variant;
    }
    // All zero keeps the unit's axis.
    const Strings ticks = texts(elements(line_page(R"({"labels":["a","b"],"values":[0,0]})"), "text", "tw-yt"));
    EXPECT_EQ(ticks.back(), "1.00");
}

}  // namespace
