// The area page: stacking modes and their value ranges, the exact paths,
// markers, labels and legend, sorting, cutting and escaping of texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <cmath>
#include <string>
#include <vector>

#include "services/plot/statistical/area/render_area_html.h"
#include "support/hover_slots.h"
#include "support/page_probe.h"

namespace area = tarn::area;
using area::AreaSpec;
using area::AreaStyle;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

constexpr AreaStyle OVERLAY{};
// The fields are, in order, the stacking mode, the edge curve, the gradient fill, the dark outline
// and the fill opacity. Empty braces in the last place leave the opacity to the renderer.
constexpr AreaStyle STACKED{AreaStyle::Stacked, AreaStyle::Straight, false, false, {}};
constexpr AreaStyle PERCENT{AreaStyle::Percent, AreaStyle::Straight, false, false, {}};
constexpr AreaStyle SIGNED{AreaStyle::Signed, AreaStyle::Straight, false, false, {}};

// Gives n distinct labels, L0 up to L(n-1), for the tests where only the number of labels matters.
Strings labels_of(std::size_t n) {
    Strings labels;
    for (std::size_t i = 0; i < n; ++i) labels.push_back("L" + std::to_string(i));
    return labels;
}

// Builds a request with one series per row of values. A series past the end of names is called S
// plus its index, while an empty string given in names stays empty. Rows may be shorter or longer
// than the label list, which several tests rely on.
AreaSpec spec_of(Strings labels, std::vector<std::vector<double>> values, Strings names = {}) {
    AreaSpec s;
    s.labels = std::move(labels);
    for (std::size_t k = 0; k < values.size(); ++k)
        s.series.push_back({k < names.size() ? names[k] : "S" + std::to_string(k), std::move(values[k])});
    return s;
}

std::string draw(const AreaSpec& spec, const AreaStyle& style = OVERLAY) { return area::render_with_style(spec, style); }

// The value axis texts in page order, which runs from the lowest tick to the highest, so front()
// and back() are the ends of the range.
Strings tick_labels(const std::string& page) { return texts(elements(page, "text", "class=\"tw-yt\"")); }

// d of each area in page order.
Strings paths(const std::string& page) { return column(elements(page, "path", "data-series="), "d"); }

// An area needs at least two labels and one series. With less, the renderer returns an empty
// string instead of an empty page.
TEST(AreaRender, NothingToDraw) {
    EXPECT_EQ(draw(spec_of({"a"}, {{1}})), "");
    EXPECT_EQ(draw(spec_of({"a", "b"}, {})), "");
    EXPECT_EQ(draw(spec_of({}, {{1, 2, 3}}), STACKED), "");
}

// Worked examples at the default size (plot box 56, 42, 884 by 386): each
// area from its stack down to the stack below, the first to the zero line.
TEST(AreaRender, ExactPaths) {
    struct Case {
        const char* name;
        AreaStyle style;
        std::vector<std::vector<double>> values;
        Strings paths;  // last series first
    };
    // Heights follow from y = 428 - 386 * (value - lowest) / (highest - lowest). In the first case
    // the range is 0 to 5, so 3 lands at 428 - 231.6 = 196.40. Each path moves to its first point
    // and then draws a line to the same point, because the curve writer repeats it. The upper edge
    // runs left to right and the lower edge comes back right to left. In the signed case the
    // running sums span -2 to 3, which puts the zero line at 428 - 386 * 2 / 5 = 273.60.
    const Case cases[] = {
        {"overlay_two_labels", OVERLAY, {{3, 5}},
         {"M56.00,196.40 L56.00,196.40 L940.00,42.00 L940.00,428.00 L56.00,428.00 Z"}},
        {"stacked", STACKED, {{1, 2}, {1, 2}},
         {"M56.00,235.00 L56.00,235.00 L940.00,42.00 L940.00,235.00 L940.00,235.00 L56.00,331.50 Z",
          "M56.00,331.50 L56.00,331.50 L940.00,235.00 L940.00,428.00 L56.00,428.00 Z"}},
        // Shares of 100: the top series reaches 100 wherever the total is positive.
        {"percent", PERCENT, {{1, 0}, {3, 0}},
         {"M56.00,42.00 L56.00,42.00 L940.00,428.00 L940.00,428.00 L940.00,428.00 L56.00,331.50 Z",
          "M56.00,331.50 L56.00,331.50 L940.00,428.00 L940.00,428.00 L56.00,428.00 Z"}},
        // Zero line one third above the bottom: the range is -5 to 10.
        {"overlay_negative", OVERLAY, {{-5, 10}},
         {"M56.00,428.00 L56.00,428.00 L940.00,42.00 L940.00,299.33 L56.00,299.33 Z"}},
        // A negative series pulls the stack above it below the zero line.
        {"signed", SIGNED, {{-2, 2}, {1, 1}},
         {"M56.00,350.80 L56.00,350.80 L940.00,42.00 L940.00,119.20 L940.00,119.20 L56.00,428.00 Z",
          "M56.00,428.00 L56.00,428.00 L940.00,119.20 L940.00,273.60 L56.00,273.60 Z"}},
    };
    for (const Case& c : cases) {
        const std::string page = draw(spec_of({"a", "b"}, c.values), c.style);
        EXPECT_EQ(paths(page), c.paths) << c.name;
    }
}

// Reads the range off the first and last tick. Each case has three labels, so rows with two values
// also cover a missing third one.
TEST(AreaRender, ValueRanges) {
    struct Case {
        const char* name;
        AreaStyle style;
        std::vector<std::vector<double>> values;
        std::string lowest;
        std::string highest;
    };
    // The range always takes in zero, and all-zero data gets a top of 1 so that the scale never
    // divides by zero. Signed stacks are measured on their running sums: -4 then +1 at the first
    // label and 1 then +1 at the second give -4 to 2. Plain stacks count a negative or NaN value
    // as 0, so -4 under 3 tops out at 3.
    const Case cases[] = {
        {"overlay_zeros", OVERLAY, {{0, 0}}, "0.00", "1.00"},
        {"overlay_negative", OVERLAY, {{-5, 10}}, "-5.00", "10.00"},
        // Values past the last label are never drawn but widen the range.
        {"overlay_past_labels", OVERLAY, {{1, 2, 3, 40}}, "0.00", "40.00"},
        {"overlay_not_finite", OVERLAY, {{NAN, std::numeric_limits<double>::infinity(), 2}}, "0.00", "2.00"},
        {"stacked_below_one", STACKED, {{0.2, 0.3}, {0.1, 0.4}}, "0.00", "1.00"},
        {"stacked_counts_negative_and_nan_as_zero", STACKED, {{-4, NAN}, {3, 2}}, "0.00", "3.00"},
        {"percent", PERCENT, {{5, 7}}, "0.00", "100.00"},
        {"signed", SIGNED, {{-4, 1}, {1, 1}}, "-4.00", "2.00"},
        {"signed_nan_counts_zero", SIGNED, {{NAN, 1}, {1, 1}}, "0.00", "2.00"},
        {"signed_zeros", SIGNED, {{0, 0}}, "0.00", "1.00"},
    };
    for (const Case& c : cases) {
        const Strings ticks = tick_labels(draw(spec_of({"a", "b", "c"}, c.values), c.style));
        // Six equal steps make seven ticks with both ends included. The size is asserted first
        // because front() and back() on an empty list are undefined.
        ASSERT_EQ(ticks.size(), 7u) << c.name;
        EXPECT_EQ(ticks.front(), c.lowest) << c.name;
        EXPECT_EQ(ticks.back(), c.highest) << c.name;
    }
    EXPECT_EQ(tick_labels(draw(spec_of({"a", "b"}, {{1, 2}}), PERCENT)),
              (Strings{"0.00", "16.67", "33.33", "50.00", "66.67", "83.33", "100.00"}));
}

// Stacks overflowing to infinity: every coordinate is still a number, the
// areas held at the plot's bottom edge.
TEST(AreaRender, OverflowingStacksStayOnThePicture) {
    // At the first label 1e308 + 1e308 exceeds the largest double and becomes infinity, while the
    // second label's 1e308 + 1 stays finite. One page therefore mixes both kinds of total.
    for (const AreaStyle& style : {STACKED, PERCENT, SIGNED}) {
        const std::string page = draw(spec_of({"a", "b"}, {{1e308, 1e308}, {1e308, 1}}), style);
        ASSERT_FALSE(page.empty());
        for (const std::string& d : paths(page)) {
            EXPECT_EQ(d.find("nan"), std::string::npos) << d;
            EXPECT_EQ(d.find("inf"), std::string::npos) << d;
        }
        for (const auto& marker : elements(page, "circle", "data-idx=")) {
            // stod would accept the text "nan", but NaN fails both comparisons below, so the
            // bounds check catches that too. 42 and 428 are the top and bottom of the plot box.
            const double y = std::stod(marker["cy"]);
            EXPECT_TRUE(y >= 42 && y <= 428) << marker["cy"];
        }
    }
}

TEST(AreaRender, StyleArguments) {
    const AreaSpec spec = spec_of({"a", "b", "c"}, {{1, 2, 3}, {2, 1, 2}});
    // The fourth field asks for the dark, wider outline, and the last sets the fill opacity, which
    // would otherwise be 0.35 as on the plain page further down.
    const std::string ribbon = draw(spec, {AreaStyle::Percent, AreaStyle::Straight, false, true, 0.88});
    for (const auto& p : elements(ribbon, "path", "data-series=")) {
        EXPECT_EQ(p["fill-opacity"], "0.88");
        EXPECT_EQ(p["stroke"], "#1a1a1a");
        EXPECT_EQ(p["stroke-width"], "2.00");
    }
    const std::string gradient = draw(spec, {AreaStyle::Overlay, AreaStyle::Smooth, true, false, {}});
    ASSERT_NE(gradient.find("<defs>"), std::string::npos);
    EXPECT_LT(gradient.find("<defs>"), gradient.find("<path data-series"));
    const auto stops = elements(gradient, "stop");
    // Two stops for each of the two series, in series order: stops 0 and 1 belong to series 0,
    // stops 2 and 3 to series 1.
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_EQ(stops[0]["stop-color"], "#636efa");
    EXPECT_EQ(stops[0]["stop-opacity"], "0.65");
    EXPECT_EQ(stops[3]["stop-color"], "#ef553b");
    EXPECT_EQ(stops[3]["stop-opacity"], "0.02");
    const auto areas = elements(gradient, "path", "data-series=");
    // Areas are painted last series first, so the gradient of series 1 comes up before that of
    // series 0. The fade sits in the stops, which is why the fill opacity itself is 1.00.
    EXPECT_EQ(column(areas, "fill"), (Strings{"url(#twAreaG1)", "url(#twAreaG0)"}));
    EXPECT_EQ(column(areas, "fill-opacity"), (Strings{"1.00", "1.00"}));
    const std::string plain = draw(spec);
    EXPECT_EQ(column(elements(plain, "path", "data-series="), "fill-opacity"), (Strings{"0.35", "0.35"}));
    EXPECT_EQ(column(elements(plain, "path", "data-series="), "stroke-width"), (Strings{"1.50", "1.50"}));
    EXPECT_EQ(plain.find("<defs>"), std::string::npos);
}

TEST(AreaRender, PaintOrderMarkersLabelsAndLegend) {
    // Areas go down in reverse order, so lower series are painted over higher ones. Markers and
    // legend rows keep the series order.
    const std::string five = draw(spec_of({"a", "b"}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}), STACKED);
    EXPECT_EQ(column(elements(five, "path", "data-series="), "data-series"), (Strings{"4", "3", "2", "1", "0"}));
    EXPECT_EQ(elements(five, "circle", "data-idx=")[0]["data-series"], "0");
    EXPECT_EQ(elements(five, "g", "data-legend=")[0]["data-series"], "0");

    // Expected counts for a given number of labels. The figures fit a step of labels / 30 rounded
    // up for markers and labels / 12 rounded up for category labels. With 100 labels the steps are
    // 4 and 9, leaving 25 markers and 12 texts; 30 labels still show every marker, 31 only every
    // second.
    struct Thinning {
        std::size_t labels;
        std::size_t markers_per_series;
        std::string second_marker_idx;  // of series 1
        std::size_t category_labels;
    };
    for (const Thinning& t : {Thinning{100, 25, "104", 12}, Thinning{31, 16, "33", 11}, Thinning{13, 13, "14", 7},
                              Thinning{30, 30, "31", 10}, Thinning{12, 12, "13", 12}}) {
        // One value per series is enough, since labels without a value still get their marker.
        const std::string page = draw(spec_of(labels_of(t.labels), {{1}, {2}}));
        const auto markers = elements(page, "circle", "data-idx=");
        ASSERT_EQ(markers.size(), 2 * t.markers_per_series) << t.labels;
        // Markers come series by series, so this picks the second one of series 1. Its data-idx is
        // series * labels + label index, counted before thinning: 1 * 100 + 4 = 104.
        EXPECT_EQ(markers[t.markers_per_series + 1]["data-idx"], t.second_marker_idx) << t.labels;
        EXPECT_EQ(elements(page, "text", "class=\"tw-xt\"").size(), t.category_labels) << t.labels;
    }
}

TEST(AreaRender, MarkersCarryTheSeriesOwnValues) {
    // Three values on five labels: the missing ones count 0.
    const std::string page = draw(spec_of({"a", "b", "c", "d", "e"}, {{2, 4, 6}, {1, 1, 1, 1, 1}}, {"A", "B"}), STACKED);
    const auto markers = elements(page, "circle", "data-idx=");
    ASSERT_EQ(markers.size(), 10u);
    // data-y holds the series' own value, not the height of the stack. The tooltip data and the
    // position cy therefore differ for each series above the first.
    EXPECT_EQ(column(markers, "data-y"), (Strings{"2.00", "4.00", "6.00", "0.00", "0.00", "1.00", "1.00", "1.00",
                                                   "1.00", "1.00"}));
    const auto& m = markers[5];  // series 1 at label 0: drawn on its stack (3 of 7)
    EXPECT_EQ(m["data-series"], "1");
    EXPECT_EQ(m["data-lbl"], "B");
    EXPECT_EQ(m["cx"], "56.00");
    // The tallest stack is 6 + 1 = 7 at the third label, and this marker sits on 2 + 1 = 3, so y
    // is 428 - 386 * 3 / 7 = 262.57.
    EXPECT_EQ(m["cy"], "262.57");
    EXPECT_EQ(m["r"], "2.5");
    EXPECT_EQ(m["fill"], "#ef553b");
    EXPECT_EQ(m["opacity"], "0");
    // Category labels sit on each label's x in two decimals, 14 px under the plot.
    const auto labels = elements(page, "text", "class=\"tw-xt\"");
    EXPECT_EQ(column(labels, "x"), (Strings{"56.00", "277.00", "498.00", "719.00", "940.00"}));
    EXPECT_EQ(labels[0]["y"], "442");
}

TEST(AreaRender, SortOrder) {
    // The totals are 1, 3 and 2. Sorting goes by total and not by largest value: "three" and "two"
    // both peak at 2, yet they keep opposite places in the two directions.
    const AreaSpec base = spec_of({"a", "b"}, {{1}, {1, 2}, {2}}, {"one", "three", "two"});
    struct Case {
        std::string keyword;
        Strings legend;
    };
    // An empty or unknown keyword leaves the series in the order given.
    for (const Case& c : {Case{"desc", {"three", "two", "one"}}, Case{"asc", {"one", "two", "three"}},
                          Case{"alpha", {"one", "three", "two"}}, Case{"none", {"one", "three", "two"}},
                          Case{"", {"one", "three", "two"}}, Case{"sideways", {"one", "three", "two"}}}) {
        // A fresh copy for each keyword, so that no case starts from the settings of the one
        // before.
        AreaSpec s = base;
        s.sort_order = c.keyword;
        const std::string page = draw(s);
        EXPECT_EQ(texts(elements(page, "text", "fill=\"#374151\"")), c.legend) << c.keyword;
        // Colours follow the page order.
        EXPECT_EQ(elements(page, "rect", "fill-opacity=\".5\"")[0]["fill"], "#636efa") << c.keyword;
    }
}

TEST(AreaRender, TextsAreCutOnCharactersAndEscaped) {
    std::string wide;
    for (int i = 0; i < 10; ++i) wide += "\xc3\xa9";  // 20 bytes of two-byte characters
    const std::string page = draw(spec_of({wide, "<b>&"}, {{1, 2}, {2, 1}}, {"R&D <x>", wide + wide}));
    const Strings labels = texts(elements(page, "text", "class=\"tw-xt\""));
    // substr counts bytes, so 12 bytes are six whole two-byte characters and 18 bytes in the
    // legend are nine. Escaped texts come out longer than the limit, because the entities are not
    // counted against it.
    EXPECT_EQ(labels, (Strings{wide.substr(0, 12), "&lt;b&gt;&amp;"}));
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#374151\"")), (Strings{"R&amp;D &lt;x&gt;", wide.substr(0, 18)}));
    EXPECT_EQ(elements(page, "circle", "data-idx=")[0]["data-lbl"], "R&amp;D &lt;x&gt;");
    // The markers' names are written whole.
    EXPECT_EQ(elements(page, "circle", "data-idx=")[2]["data-lbl"], wide + wide);
}

TEST(AreaRender, PaletteLegendAndHover) {
    // One series more than the default palette has colours, so the eleventh starts again with the
    // first colour.
    std::vector<std::vector<double>> eleven(11, std::vector<double>{1, 2});
    AreaSpec spec = spec_of({"a", "b"}, eleven);
    std::string page = draw(spec);
    const auto swatches = elements(page, "rect", "fill-opacity=\".5\"");
    ASSERT_EQ(swatches.size(), 11u);
    EXPECT_EQ(swatches[9]["fill"], "#fecb52");
    EXPECT_EQ(swatches[10]["fill"], "#636efa");
    // Swatches stand 14 px right of the plot box: 56 + 884 + 14 = 954.
    EXPECT_EQ(swatches[10]["x"], "954");
    EXPECT_EQ(swatches[10]["y"], "228");
    EXPECT_EQ(elements(page, "text", "fill=\"#374151\"")[10]["y"], "238");
    // Without hover slots the page still declares its data array, only empty.
    EXPECT_NE(page.find("var data=[];"), std::string::npos);

    // An unnamed series still has its (empty) legend row.
    spec = spec_of({"a", "b"}, {{1, 2}}, {""});
    // A palette entry is a number in 0xRRGGBB form and is written as six hex digits after a hash
    // sign.
    spec.palette = {0x123456};
    spec.hover = {tarn_test::titled_slot("First")};
    page = draw(spec);
    EXPECT_EQ(elements(page, "g", "data-legend=").size(), 1u);
    EXPECT_EQ(elements(page, "path", "data-series=")[0]["fill"], "#123456");
    EXPECT_NE(page.find("\"title\":\"First\""), std::string::npos);
}

// Sizes far outside the ordinary: positions are worked out in 64 bits and held
// to the 32-bit range, so the page is written without overflow.
TEST(AreaRender, ExtremeSizes) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
        std::string data_tw;
        std::string swatch_x;
    };
    // The plot box is the size less 216 across and 94 down, and the swatch stands at width - 146.
    // Size 0 therefore gives -216, -94 and -146, and the largest width gives 2147483647 - 146 =
    // 2147483501. For the smallest size the swatch is held to the limit from the full 64-bit
    // result; working from the already limited box width would give -2147483578 instead. That size
    // is spelled as a subtraction because 2147483648 does not fit an int.
    for (const Case& c : {Case{1100, 480, "56,42,884,386", "954"}, Case{0, 0, "56,42,-216,-94", "-146"},
                          Case{-2147483647 - 1, -2147483647 - 1, "56,42,-2147483648,-2147483648", "-2147483648"},
                          Case{2147483647, 2147483647, "56,42,2147483431,2147483553", "2147483501"}}) {
        AreaSpec spec = spec_of({"a", "b"}, {{1, 2}});
        spec.width = c.width;
        spec.height = c.height;
        const std::string page = draw(spec);
        EXPECT_EQ(tarn_test::data_tw(page), c.data_tw) << c.width;
        EXPECT_EQ(elements(page, "rect", "fill-opacity=\".5\"")[0]["x"], c.swatch_x) << c.width;
    }
}

}  // namespace
