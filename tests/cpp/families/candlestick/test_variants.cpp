// The variant pages: what each one draws over the shared frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "candle_spec_of.h"
#include "services/plot/statistical/candlestick/render_candlestick_html.h"
#include "services/plot/statistical/candlestick/variant.h"
#include "support/page_probe.h"
#include "support/scaled_pages.h"

namespace candlestick = tarn::candlestick;
using Code = candlestick::CandlestickVariant::Code;
using tarn_test::candle_spec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::five_candles;
using tarn_test::flat_candles;
using Strings = std::vector<std::string>;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Takes the spec by value, so setting the variant leaves the caller's spec as it was and a test
// can render one spec several times.
std::string page_of(candlestick::CandlestickSpec spec, Code variant) {
    spec.variant = variant;
    return candlestick::render_candlestick_html(spec);
}

// The marks of a page: its elements carrying data-idx.
std::vector<tarn_test::Element> marks(const std::string& page, const char* tag) {
    // The tag narrows the search, since a variant may put the index on its wicks, on its bodies or
    // on both.
    return elements(page, tag, "data-idx=");
}

TEST(CandlestickVariants, NoCandleGivesTheEmptyText) {
    // Runs over the whole variant table, so a variant added before COUNT is covered without a
    // change here.
    for (std::uint8_t v = 0; v < candlestick::CandlestickVariant::COUNT; ++v) {
        EXPECT_EQ(page_of(candle_spec({}, {}, {}, {}), static_cast<Code>(v)), "") << int(v);
        auto no_labels = flat_candles(3, 1);
        no_labels.labels.clear();
        EXPECT_EQ(page_of(no_labels, static_cast<Code>(v)), "") << int(v);
    }
    // A number past the table draws basic.
    EXPECT_EQ(marks(page_of(flat_candles(2, 1), static_cast<Code>(200)), "rect").size(), 2u);
}

TEST(CandlestickVariants, EveryCandleMarkCarriesItsIndex) {
    struct Case {
        Code variant;
        const char* tag;
        std::size_t per_candle;  // marks with data-idx per candle
    };
    // Hollow has two rows because its wick and its body both carry the index. The row with 0 for
    // Outlined holds the opposite rule: its wicks must not carry one.
    const Case cases[] = {
        {Code::Basic, "rect", 1},      {Code::Hollow, "line", 1}, {Code::Hollow, "rect", 1},
        {Code::Ohlc, "line", 1},       {Code::Heikin, "rect", 1}, {Code::Outlined, "line", 0},
        {Code::Outlined, "rect", 1},   {Code::Line, "circle", 1}, {Code::Mountain, "circle", 1},
        {Code::Range, "rect", 1},      {Code::Volume, "rect", 1}, {Code::Milestone, "rect", 1},
        {Code::Indicators, "line", 1},
    };
    for (const Case& c : cases) {
        const auto found =
            marks(page_of(five_candles({100, 105, 100, 95, 99}, {104, 101, 100, 96, 92}), c.variant), c.tag);
        // The count is checked first; the column check after it then shows that the marks come in
        // candle order, with no index skipped or repeated.
        ASSERT_EQ(found.size(), 5 * c.per_candle) << int(c.variant) << c.tag;
        if (c.per_candle == 1) EXPECT_EQ(column(found, "data-idx"), (Strings{"0", "1", "2", "3", "4"}));
    }
}

TEST(CandlestickHollow, RisingOutlinedFallingSolid) {
    const std::string page =
        page_of(five_candles({100, 105, 100, 100, 100}, {104, 101, 100, NOT_A_NUMBER, 99}), Code::Hollow);
    const auto bodies = marks(page, "rect");
    EXPECT_EQ(column(bodies, "fill"), (Strings{"#ffffff", "#ef4444", "#ffffff", "#ef4444", "#ef4444"}));
    // A falling body has no stroke attribute at all, which the column helper reports as missing.
    EXPECT_EQ(column(bodies, "stroke"), (Strings{"#22c55e", "<missing>", "#22c55e", "<missing>", "<missing>"}));
    EXPECT_EQ(bodies[0]["stroke-width"], "1.5");
    // Open equals close here, so the body would have no height; it is held at 1 pixel to stay
    // visible.
    EXPECT_EQ(bodies[2]["height"], "1");
    EXPECT_EQ(bodies[3]["y"], "38");  // the NaN close on the top edge
    const auto wicks = marks(page, "line");
    EXPECT_EQ(wicks[0]["x1"], "169");
    // The body of 20 starts half its width left of the wick at 169.
    EXPECT_EQ(bodies[0]["x"], "159");
    EXPECT_FALSE(wicks[0].has("stroke-opacity"));
}

TEST(CandlestickOhlc, BarAndTwoTicks) {
    const std::string page = page_of(five_candles({100, 105, 100, 100, 100}, {104, 101, 100, 102, 99}), Code::Ohlc);
    const auto lines = elements(page, "line", "stroke-width=\"1.6\"");
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_TRUE(lines[0].has("data-idx"));
    // Only the bar carries the index, so a candle is found once and not three times.
    EXPECT_FALSE(lines[1].has("data-idx"));
    // The open tick reaches 10 pixels left of the centre at 169 and the close tick 10 pixels right
    // of it.
    EXPECT_EQ(Strings({lines[1]["x1"], lines[1]["x2"], lines[2]["x1"], lines[2]["x2"]}),
              (Strings{"159", "169", "169", "179"}));
    EXPECT_EQ(lines[1]["y1"], lines[1]["y2"]);
    EXPECT_EQ(lines[7]["y1"], lines[8]["y1"]);  // open equal to close
    EXPECT_EQ(lines[7]["stroke"], "#22c55e");
    EXPECT_EQ(lines[3]["stroke"], "#ef4444");
    // Narrow bodies: a tick of 2 below a half-width of 3.
    const auto narrow = elements(page_of(flat_candles(300, 1), Code::Ohlc), "line", "stroke-width=\"1.6\"");
    // With 300 candles the slot is about 3.37 and the body is held at 3, whose whole-number half
    // is 1; the tick is still 2 long, so it can be seen beside the bar.
    EXPECT_EQ(std::stoi(narrow[0]["x1"]) - std::stoi(narrow[1]["x1"]), 2);
}

TEST(CandlestickHeikin, SmoothedCandlesKeepTheirOwnPricesInTooltips) {
    // Candle 2 falls in its own prices, from 105 to 103. It is there to tell the smoothed colour
    // from the raw one.
    auto spec = candle_spec({100, 102, 105, 103, 108}, {105, 107, 109, 110, 114}, {99, 101, 103, 102, 107},
                            {102, 105, 103, 108, 112});
    const std::string page = page_of(spec, Code::Heikin);
    const auto bodies = marks(page, "rect");
    // By the usual Heikin-Ashi rule the smoothed close of candle 2 is (105 + 109 + 103 + 103) / 4
    // = 105, which lies above its smoothed open, so even this candle is drawn as rising.
    EXPECT_EQ(column(bodies, "fill"), Strings(5, "#22c55e"));
    // The tooltip keeps the close that was passed in, 103, not the smoothed 105.
    EXPECT_EQ(bodies[2]["data-kv-Close"], "103.00");
    EXPECT_EQ(bodies[0]["rx"], "2");
    EXPECT_EQ(bodies[0]["stroke-width"], "1");
    EXPECT_EQ(marks(page, "line")[0]["stroke-width"], "1.2");
    // A NaN price: every later candle falls, with its body's top on the top edge.
    spec.high[1] = NOT_A_NUMBER;
    const auto poisoned = marks(page_of(spec, Code::Heikin), "rect");
    // A smoothed open is built from the candle before it, so one NaN carries on to the end of the
    // series. Candle 0 comes before it and keeps its colour.
    EXPECT_EQ(column(poisoned, "fill"), (Strings{"#22c55e", "#ef4444", "#ef4444", "#ef4444", "#ef4444"}));
    // The body's top is a NaN price, which the frame places on the top edge at 38.
    EXPECT_EQ(poisoned[3]["y"], "38");
}

TEST(CandlestickOutlined, FaintBodiesOutlinedInTheirColour) {
    const std::string page = page_of(five_candles({100, 105, 100, 100, 100}, {104, 101, 100, 102, 99}), Code::Outlined);
    const auto bodies = marks(page, "rect");
    EXPECT_EQ(column(bodies, "fill-opacity"), Strings(5, "0.18"));
    // Both attributes take the candle's own colour; only the fill is made faint, so the outline
    // still tells rising from falling.
    EXPECT_EQ(column(bodies, "stroke"), column(bodies, "fill"));
    EXPECT_EQ(bodies[1]["fill"], "#ef4444");
    EXPECT_EQ(bodies[2]["height"], "1");
    // The wick of an outlined candle has no index, so each index stands on the page once.
    EXPECT_EQ(tarn_test::count(page, "data-idx=\"3\""), 1u);
}

TEST(CandlestickLine, PolylineThenMarkers) {
    const std::string page = page_of(five_candles({100, 105, 100, 100, 100}, {104, 101, 100, 102, 99}), Code::Line);
    const auto line = elements(page, "polyline");
    ASSERT_EQ(line.size(), 1u);
    // The y values come from the closes over the padded range of 88.4 to 111.6. For 104 that is 38
    // + (111.6 - 104) / 23.2 * 410 = 172.3, drawn at 172; for 100 it is the middle of the plot,
    // 243.
    EXPECT_EQ(line[0]["points"], "169,172 371,225 574,243 776,207 978,260");
    EXPECT_EQ(line[0]["stroke"], "#22c55e");
    const auto dots = marks(page, "circle");
    EXPECT_EQ(column(dots, "r"), Strings(5, "10"));
    // The markers keep the rising colour even where the close is below the open, as the line is
    // one series.
    EXPECT_EQ(column(dots, "stroke"), Strings(5, "#22c55e"));
    // SVG paints in document order, so the markers must come after the line to lie on top of it.
    EXPECT_LT(page.find("<polyline"), page.find("<circle"));
    const auto one = elements(page_of(flat_candles(1, 4), Code::Line), "polyline");
    // A space separates the points, so none means a single point.
    EXPECT_EQ(std::count(one[0]["points"].begin(), one[0]["points"].end(), ' '), 0);
}

TEST(CandlestickMountain, AreaDownToTheBottomEdge) {
    auto spec = five_candles({100, 105, 100, 100, 100}, {104, 101, 100, 102, 99});
    // A palette of its own shows that the area, line and markers all take the first colour and
    // leave the second unused.
    spec.palette = {0x123abc, 0xffffff};
    const std::string page = page_of(spec, Code::Mountain);
    const auto area = elements(page, "polygon");
    ASSERT_EQ(area.size(), 1u);
    // The outline starts on the bottom edge under the first candle, follows the closes and drops
    // to the bottom edge under the last one. Without these two corners the shape would close
    // straight from the last close to the first.
    EXPECT_EQ(area[0]["points"], "169,448 169,172 371,225 574,243 776,207 978,260 978,448");
    // The reference must match the id of the gradient defined in the same page, or the area has no
    // fill to draw with.
    EXPECT_EQ(area[0]["fill"], "url(#tw-cm-grad)");
    EXPECT_NE(page.find(R"(<defs><linearGradient id="tw-cm-grad" x1="0" y1="0" x2="0" y2="1"><stop offset="0%" )"
                        R"(stop-color="#123abc" stop-opacity="0.55"/><stop offset="100%" stop-color="#123abc" )"
                        R"(stop-opacity="0.05"/></linearGradient></defs>)"),
              std::string::npos);
    EXPECT_EQ(column(marks(page, "circle"), "cx"), (Strings{"169", "371", "574", "776", "978"}));
    EXPECT_EQ(column(marks(page, "circle"), "fill"), Strings(5, "#123abc"));
    EXPECT_EQ(elements(page, "polyline")[0]["stroke"], "#123abc");
    // One candle: three points at its centre.
    EXPECT_EQ(elements(page_of(flat_candles(1, 3), Code::Mountain), "polygon")[0]["points"], "574,448 574,448 574,448");
}

TEST(CandlestickRange, HighToLowBarsOfOneColour) {
    auto spec = five_candles({100, 105, 100, 100, 100}, {104, 101, 100, 102, 99});
    spec.high = {110, 110, 100, 95, 110};
    spec.low = {90, 90, 100, 105, 90};  // a flat range, then an inverted one
    const auto bars = marks(page_of(spec, Code::Range), "rect");
    EXPECT_EQ(column(bars, "x"), (Strings{"159", "361", "564", "766", "968"}));
    // The colour does not follow open and close: the second and fifth candles fall and still have
    // the rising colour.
    EXPECT_EQ(column(bars, "fill"), Strings(5, "#22c55e"));
    // Equal high and low would give a height of 0, and the inverted pair after it a negative one,
    // which SVG does not allow. Both are held at 2.
    EXPECT_EQ(bars[2]["height"], "2");
    EXPECT_EQ(bars[3]["height"], "2");
    EXPECT_EQ(bars[0]["rx"], "3");
    EXPECT_EQ(bars[0]["fill-opacity"], "0.65");
    // A body of 7 starts 3 pixels left of the centre.
    const auto narrow = marks(page_of(flat_candles(84, 1), Code::Range), "rect");
    EXPECT_EQ(narrow[0]["width"], "7");
    // The centre is 68 + 6.02, drawn at 74, and half of 7 in whole numbers is 3.
    EXPECT_EQ(narrow[0]["x"], "71");  // centre 74
}

// The milestone labels of a page, in order.
Strings milestone_labels(const std::vector<double>& closes) {
    // All four prices are the close, so the lists are always equal in length and the highs and
    // lows add no range of their own.
    auto spec = candle_spec(closes, closes, closes, closes);
    return tarn_test::texts(elements(page_of(spec, Code::Milestone), "text", "font-size=\"11\""));
}

TEST(CandlestickMilestone, PeaksOfTheShortAverage) {
    // The label gives the price of the marked candle, 101. An average that took in any of the
    // zeros around it would be lower.
    EXPECT_EQ(milestone_labels({0, 0, 101, 0, 0}), (Strings{"101"}));
    // Whole prices are written without decimals, others with two.
    EXPECT_EQ(milestone_labels({0, 0, 101.456, 0, 0}), (Strings{"101.46"}));
    EXPECT_EQ(milestone_labels({-10, -10, -3, -10, -10}), (Strings{"-3"}));
    EXPECT_EQ(milestone_labels({0, 0, 0.5, 0, 0}), (Strings{"0.50"}));
    // A peak two decimals would write "0.00" reads as its value.
    EXPECT_EQ(milestone_labels({1e-9, 1e-9, 3.25e-9, 1e-9, 1e-9}), (Strings{"3.25e-9"}));
    // Two decimals would round this to a zero as well, so the sign alone would be left of the
    // value.
    EXPECT_EQ(milestone_labels({-0.01, -0.01, -0.004, -0.01, -0.01}), (Strings{"-4.00e-3"}));
    EXPECT_EQ(milestone_labels({1, 2, 3, 4, 5, 6, 7, 8}), Strings{});  // rising: no interior peak
    // Two candles have no interior one, and a peak needs a neighbour on both sides.
    EXPECT_EQ(milestone_labels({5, 9}), Strings{});
    // One NaN close leaves no peak, not even on the level stretch after it, although the next test
    // shows that a level average does get marks.
    EXPECT_EQ(milestone_labels({1, NOT_A_NUMBER, 1, 1, 1}), Strings{});
}

TEST(CandlestickMilestone, ConstantSeriesSpacedByAnEighth) {
    auto spec = flat_candles(40, 100);
    const std::string page = page_of(spec, Code::Milestone);
    const auto rings = elements(page, "circle", "r=\"5\"");
    Strings xs;
    // An eighth of 40 candles is a spacing of 5. The first interior candle is 1, so the marks fall
    // on 1, 6, 11 and 16. Candles 21 and later would qualify as well, so the marks stop at four.
    for (std::size_t i : {1u, 6u, 11u, 16u})
        xs.push_back(std::to_string(68 + static_cast<int>((i + 0.5) * 1012.0 / 40)));
    // Repeats the frame's centre formula with its truncation: candle 1 lies at 68 + 37.95 and is
    // drawn at 105.
    EXPECT_EQ(column(rings, "cx"), xs);
    const auto stems = elements(page, "line", "stroke=\"#60a5fa\" stroke-width=\"1.4\"");
    // SVG y grows downwards, so the positive difference means the stem rises 34 pixels from its
    // candle; the label sits 8 pixels above the stem's end.
    EXPECT_EQ(std::stoi(stems[0]["y1"]) - std::stoi(stems[0]["y2"]), 34);
    const auto labels = elements(page, "text", "font-size=\"11\"");
    EXPECT_EQ(std::stoi(stems[0]["y1"]) - std::stoi(labels[0]["y"]), 42);
    // Every candle is still drawn, but faintly, so that the averages and marks stand out.
    EXPECT_EQ(column(marks(page, "rect"), "fill-opacity"), Strings(40, "0.28"));
    const auto paths = elements(page, "path");
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0]["stroke"], "#1e3a8a");
    EXPECT_EQ(paths[1]["stroke"], "#60a5fa");
    // One candle gives no line to draw, yet the path element stays on the page with empty data.
    EXPECT_EQ(elements(page_of(flat_candles(1, 3), Code::Milestone), "path")[0]["d"], "");
}

TEST(CandlestickMilestone, TwoPeaksTooCloseKeepTheHigher) {
    // 40 candles: spacing 5. The short average peaks at candle 13 (the spike
    // of 60) and, lower, at candles 10 to 11 (the spike of 40), too close to
    // be marked; the flat stretches of 0 fill the other places.
    std::vector<double> closes(40, 0.0);
    closes[10] = 40;
    closes[13] = 60;
    // The labels come in candle order, so two marks of 0 lie before candle 13 and one after it.
    // Candles 10 and 13 are 3 apart, below the spacing of 5, so 40 must not appear.
    EXPECT_EQ(milestone_labels(closes), (Strings{"0", "0", "60", "0"}));
}

TEST(CandlestickIndicators, AveragesLegendAndPane) {
    auto spec = flat_candles(30, 50);
    const std::string page = page_of(spec, Code::Indicators);
    const auto legend = elements(page, "text", "font-size=\"8\" fill=\"#334155\"");
    // With 30 candles the averages over 40 and 70 are longer than the series, but the legend lists
    // them all the same.
    EXPECT_EQ(tarn_test::texts(legend), (Strings{"MA5", "MA10", "MA20", "MA40", "MA70"}));
    EXPECT_EQ(column(legend, "x"), Strings(5, "1010"));
    // Rows are 13 pixels apart, and each swatch lies 3 above its text's baseline, level with the
    // middle of the small letters.
    EXPECT_EQ(column(legend, "y"), (Strings{"49", "62", "75", "88", "101"}));
    const auto swatches = elements(page, "line", "stroke-width=\"2.4\"");
    EXPECT_EQ(column(swatches, "y1"), (Strings{"46", "59", "72", "85", "98"}));
    // A swatch is 16 long and ends 4 pixels before its text at 1010.
    EXPECT_EQ(swatches[0]["x1"], "990");
    EXPECT_EQ(swatches[0]["x2"], "1006");
    EXPECT_EQ(column(elements(page, "path"), "stroke"),
              (Strings{"#64748b", "#3b82f6", "#06b6d4", "#22c55e", "#f97316"}));
    // Without volumes no pane is drawn, and the variant still renders the rest of its page.
    EXPECT_EQ(page.find("data-kv-Volume"), std::string::npos);
    EXPECT_NE(page.find(R"(<g class="tw-legend">)"), std::string::npos);

    // With volumes the price plot is 65 + 10 pixels shorter; the legend stays.
    spec.volume = std::vector<double>(30, 7);
    const std::string with_pane = page_of(spec, Code::Indicators);
    EXPECT_EQ(elements(with_pane, "line", "tw-ax-x")[0]["y1"], "373");
    EXPECT_EQ(elements(page, "line", "tw-ax-x")[0]["y1"], "448");
    // The legend is placed from the top of the picture, so a shorter plot must not move it.
    EXPECT_EQ(column(elements(with_pane, "line", "stroke-width=\"2.4\""), "y1"), column(swatches, "y1"));
    // Both kinds of bar carry an index: 30 candles and 30 volume bars.
    EXPECT_EQ(marks(with_pane, "rect").size(), 60u);  // candles and volume bars

    // One candle: every path without data, the legend in full.
    const std::string one = page_of(flat_candles(1, 3), Code::Indicators);
    // All five path elements are present even with nothing to draw.
    EXPECT_EQ(column(elements(one, "path"), "d"), Strings(5, ""));
    EXPECT_EQ(elements(one, "text", "font-size=\"8\" fill=\"#334155\"").size(), 5u);
}

// Every variant with a volume pane keeps its candle labels (8 high) and the
// axis title below the pane's tallest bar, whatever the picture's height.
TEST(CandlestickVolume, TextsClearOfThePane) {
    for (const Code code : {Code::Volume, Code::Indicators}) {
        for (const std::int32_t height : {500, 300, 180}) {
            auto spec = flat_candles(7, 10);
            spec.volume = {900, 4000, 1200, 3000, 4000, 100, 2500};
            spec.height = height;
            spec.x_label = "day";
            const std::string page = page_of(spec, code);
            const auto bars = elements(page, "rect", "data-kv-Volume");
            // Also keeps the checks below from passing on nothing: with no bars, floor would stay
            // 0 and every label would clear it.
            ASSERT_EQ(bars.size(), 7u) << height;
            // The start values lose to the first bar. As y grows downwards, top ends as the
            // smallest y and floor as the largest bottom edge.
            int top = 1 << 30, floor = 0;
            for (const auto& bar : bars) {
                top = std::min(top, std::stoi(bar["y"]));
                floor = std::max(floor, std::stoi(bar["y"]) + std::stoi(bar["height"]));
            }
            const auto axis = elements(page, "line", "tw-ax-x");
            // The price axis must end above the tallest bar, so the candles and the volumes never
            // share a pixel row.
            EXPECT_LT(std::stoi(axis[0]["y1"]), top) << height;
            const auto labels = elements(page, "text", "tw-xt");
            ASSERT_EQ(labels.size(), 7u);
            // A text's y is its baseline, so the top of a label 8 high is at y - 8, and that may
            // touch the pane's floor but not cross it.
            for (const auto& label : labels) EXPECT_GE(std::stoi(label["y"]) - 8, floor) << height;
            const auto title = elements(page, "text", "tw-xl");
            ASSERT_EQ(title.size(), 1u);
            // The axis title is taken as 10 high, so its top must lie below the baseline of the
            // candle labels.
            EXPECT_GT(std::stoi(title[0]["y"]) - 10, std::stoi(labels[0]["y"])) << height;
        }
    }
}

TEST(CandlestickVolume, PaneUnderAShorterPlot) {
    auto spec = flat_candles(5, 10);
    spec.volume = {1200, 2400, 0, 600, 1800};
    // Sorting by label reverses the candles, which shows whether the volumes move with them.
    spec.sort_order = "alpha_desc";
    const std::string page = page_of(spec, Code::Volume);
    const auto bars = elements(page, "rect", "data-kv-Volume");
    EXPECT_EQ(column(bars, "data-lbl"), (Strings{"D4", "D3", "D2", "D1", "D0"}));
    // The input order read backwards. A volume of 0 keeps its bar, so the bars still match the
    // candles one to one.
    EXPECT_EQ(column(bars, "data-kv-Volume"), (Strings{"1800.00", "600.00", "0.00", "2400.00", "1200.00"}));
    // The pane takes 100 pixels from the plot, whose bottom edge would otherwise be at 448.
    EXPECT_EQ(elements(page, "line", "tw-ax-x")[0]["y1"], "348");
    // The candle labels and the axis title sit under the pane, where a bar
    // never reaches, as on a page without one.
    EXPECT_EQ(elements(page, "text", "tw-xt")[0]["y"], "462");
    // Fewer volumes than candles: the basic page.
    spec.volume.pop_back();
    spec.sort_order = "none";
    auto basic = spec;
    EXPECT_EQ(tarn_test::count(page_of(spec, Code::Volume), "<rect"),
              tarn_test::count(page_of(basic, Code::Basic), "<rect"));
    // The frame needs 38 pixels above and 52 below, so a height of 60 leaves no room for a plot.
    // The volumes are complete again here, so only the height can be what drops the pane.
    spec.height = 60;
    spec.volume.push_back(1);
    EXPECT_EQ(page_of(spec, Code::Volume).find("data-kv-Volume"), std::string::npos);
}

TEST(CandlestickVariants, PricesFarBelowAUnitFillThePlot) {
    // Prices near 1e-7 that move by 1e-8: a unit's axis would draw every
    // candle within a pixel; the axis spans their own range, and the candles
    // (and the volume bars under them) stand as the same prices a billion
    // times larger do.
    auto large = candle_spec({100, 104, 108, 105}, {106, 110, 111, 109}, {98, 101, 104, 100}, {104, 108, 105, 107});
    large.volume = {30, 50, 20, 40};
    // Scaling all prices by one factor scales the padded range with them, so the factor cancels
    // when a price is placed. This holds only while the span is not replaced by 1, which is why
    // these prices must move.
    auto small = candle_spec(tarn_test::scaled(large.open, 1e-9), tarn_test::scaled(large.high, 1e-9),
                             tarn_test::scaled(large.low, 1e-9), tarn_test::scaled(large.close, 1e-9));
    small.volume = tarn_test::scaled(large.volume, 1e-9);
    for (Code variant : {Code::Basic, Code::Ohlc, Code::Volume}) {
        const std::string page = page_of(small, variant);
        // The helper returns a description of the first difference, so an empty text means that
        // the marks agree.
        EXPECT_EQ(tarn_test::marks_differ(page, page_of(large, variant)), "");
        const Strings ticks = tarn_test::texts(elements(page, "text", "tw-yt"));
        // Written with two decimals, levels near 1e-7 would all read 0.00, so the form of the
        // texts has to follow the range.
        EXPECT_TRUE(tarn_test::all_differ(ticks)) << tarn_test::texts(elements(page, "text", "tw-yt")).size();
    }
    // Prices that do not move keep the unit about them.
    EXPECT_EQ(tarn_test::marks_differ(page_of(flat_candles(3, 2e-9), Code::Basic), page_of(flat_candles(3, 2.0), Code::Basic)), "");
}

}  // namespace
