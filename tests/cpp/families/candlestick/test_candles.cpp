// Candle marks, their tooltip attributes, the volume pane and the Heikin-Ashi
// series.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "candle_spec_of.h"
#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/heikin_ashi.h"
#include "services/plot/statistical/candlestick/volume_pane.h"
#include "support/page_probe.h"

namespace common = tarn::candlestick::common;
using tarn_test::candle_spec;
using tarn_test::elements;
using tarn_test::five_candles;

namespace {

// Checks the candle drawing code below the level of a whole page: tooltip attributes, wicks and
// bodies, the volume pane under the plot, and the Heikin-Ashi series. Specs come from candle_spec
// or five_candles, prepare turns them into the geometry, and the draw functions append SVG text
// that is searched for elements. For the pane the order matters: the plot height is split and
// stored back before the pane is drawn. NaN prices and volumes run through the tests, to fix what
// is drawn in their place.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Dereferences the prepared result without a test, so the spec must be one that prepare accepts,
// with at least one candle.
std::string candles_of(const tarn::candlestick::CandlestickSpec& spec, double opacity = 1.0) {
    std::string svg;
    common::draw_candles(svg, *common::prepare(spec), opacity);
    return svg;
}

TEST(CandlestickDataAttrs, PricesInTwoDecimalsAndLabelEscaped) {
    // The four prices cover a negative, a number above a thousand, NaN and a rounding tie. They
    // come out as -3.46, 1234.50 without a k suffix, 0.00 in place of NaN, and 0.13.
    auto spec = candle_spec({-3.456}, {1234.5}, {NOT_A_NUMBER}, {0.125});
    spec.labels = {"<a&b>"};
    std::string svg;
    common::data_attrs(svg, *common::prepare(spec), 0);
    EXPECT_EQ(svg, R"( data-idx="0" data-lbl="&lt;a&amp;b&gt;" data-kv-Open="-3.46" data-kv-High="1234.50")"
                   R"( data-kv-Low="0.00" data-kv-Close="0.13")");
}

TEST(CandlestickCandles, WickThenBodyInTheCandleColour) {
    // Rising, falling, flat, NaN close, NaN open.
    const std::string svg =
        candles_of(five_candles({100, 105, 100, 100, NOT_A_NUMBER}, {104, 101, 100, NOT_A_NUMBER, 1}));
    const auto wicks = elements(svg, "line");
    const auto bodies = elements(svg, "rect");
    ASSERT_EQ(wicks.size(), 5u);
    ASSERT_EQ(bodies.size(), 5u);
    // A close equal to the open counts as rising. A NaN on either side makes the comparison false,
    // so both NaN candles take the falling colour.
    EXPECT_EQ(tarn_test::column(bodies, "fill"),
              (std::vector<std::string>{"#22c55e", "#ef4444", "#22c55e", "#ef4444", "#ef4444"}));
    EXPECT_EQ(tarn_test::column(wicks, "stroke"), tarn_test::column(bodies, "fill"));
    // The plot runs from x 68 to 1080, so five slots are 202.4 wide and the first centre is 68 +
    // 101.2 = 169. The body, 20 wide, starts 10 to the left of it.
    EXPECT_EQ(wicks[0]["x1"], "169");
    EXPECT_EQ(wicks[0]["y1"], "66");   // high 110
    EXPECT_EQ(wicks[0]["y2"], "419");  // low 90
    EXPECT_EQ(wicks[0]["stroke-width"], "1.4");
    EXPECT_EQ(wicks[0]["stroke-opacity"], "1.00");
    EXPECT_EQ(bodies[0]["x"], "159");
    EXPECT_EQ(bodies[4]["x"], "968");
    EXPECT_EQ(bodies[0]["width"], "20");
    EXPECT_EQ(bodies[0]["rx"], "1");
    // Open 100 at y 243 and close 104 at y 172: the body between them.
    EXPECT_EQ(bodies[0]["y"], "172");
    // The 410-pixel plot starts at y 38 and covers 23.2 price units. 104 lies 7.6 under the top,
    // 38 + 7.6 / 23.2 x 410 = 172, and 100 lies at 243, which leaves 71.
    EXPECT_EQ(bodies[0]["height"], "71");
    EXPECT_EQ(bodies[2]["height"], "1");  // open equal to close
    EXPECT_EQ(bodies[3]["y"], "38");      // NaN close on the top edge
    EXPECT_EQ(wicks[1]["data-kv-Open"], "105.00");
    EXPECT_EQ(bodies[1]["data-idx"], "1");
    // SVG paints in document order, so the wick has to come first for the body to cover its
    // middle.
    EXPECT_LT(svg.find("<line"), svg.find("<rect"));
}

TEST(CandlestickCandles, FallingBodyRunsFromOpenDownToClose) {
    const auto p = *common::prepare(five_candles({12.5, 1, 1, 1, 1}, {11, 1, 1, 1, 1}));
    const auto body = common::body_rect(p, p.x_of(0), 12.5, 11);
    // y grows downwards, so the higher price, here the open, gives the top edge and the height
    // stays positive.
    EXPECT_EQ(body.y, p.y_of(12.5));
    EXPECT_EQ(body.height, p.y_of(11) - p.y_of(12.5));
    EXPECT_EQ(common::candle_color(p, 12.5, 11), p.down_color);
}

TEST(CandlestickCandles, OpacityHeldToZeroToOne) {
    struct Case {
        double opacity;
        const char* text;
    };
    // NaN compares false with both limits, so an ordinary clamp could pass it through; here it has
    // to come out as 0.00.
    const Case cases[] = {{0.28, "0.28"}, {1.5, "1.00"}, {-2, "0.00"}, {NOT_A_NUMBER, "0.00"}};
    for (const Case& c : cases) {
        const auto bodies = elements(candles_of(five_candles({1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}), c.opacity), "rect");
        EXPECT_EQ(bodies[0]["fill-opacity"], c.text) << c.opacity;
    }
}

std::string pane_of(const std::vector<double>& volumes, std::int32_t height = 500, double share = 0.22) {
    auto spec = five_candles({1, 2, 1, 2, 1}, {2, 1, 2, 1, 2});
    spec.height = height;
    spec.volume = volumes;
    auto p = *common::prepare(spec);
    // The split works on the full plot height from prepare. Its result has to be stored in p
    // before drawing, because the pane is placed below the plot as p describes it.
    const auto split = common::split_for_pane(p, volumes.size(), share);
    p.plot_h = split.plot_h;
    std::string svg;
    common::draw_volume_pane(svg, volumes, p, split.pane_h);
    return svg;
}

TEST(CandlestickVolumePane, DefaultLayout) {
    auto p = *common::prepare(five_candles({1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}));
    const auto split = common::split_for_pane(p, 5, 0.22);
    // The pane takes 410 x 0.22 = 90 pixels and a gap takes 10, which leaves 310 for the prices.
    // The pane then starts at 38 + 310 + 10 = 358, where the separator is drawn.
    EXPECT_EQ(split.pane_h, 90);
    EXPECT_EQ(split.plot_h, 310);
    EXPECT_EQ(common::split_for_pane(p, 4, 0.22).pane_h, 0);  // fewer volumes than candles
    EXPECT_EQ(common::split_for_pane(p, 4, 0.22).plot_h, 410);

    const std::string svg = pane_of({1200, 2400, 0, -5, NOT_A_NUMBER});
    const auto separator = elements(svg, "line");
    ASSERT_EQ(separator.size(), 1u);
    EXPECT_EQ(separator[0]["y1"], "358");
    EXPECT_EQ(separator[0]["x2"], "1080");
    const auto bars = elements(svg, "rect");
    // Heights are shares of the largest volume: 1200 / 2400 x 90 = 45. Zero, negative and NaN
    // volumes still get one pixel, and as bars stand on the base at 448, that pixel lies at 447.
    EXPECT_EQ(tarn_test::column(bars, "height"), (std::vector<std::string>{"45", "90", "1", "1", "1"}));
    EXPECT_EQ(tarn_test::column(bars, "y"), (std::vector<std::string>{"403", "358", "447", "447", "447"}));
    EXPECT_EQ(tarn_test::column(bars, "data-kv-Volume"),
              (std::vector<std::string>{"1200.00", "2400.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(tarn_test::column(bars, "fill"),
              (std::vector<std::string>{"#22c55e", "#ef4444", "#22c55e", "#ef4444", "#22c55e"}));
    EXPECT_EQ(bars[0]["fill-opacity"], "0.55");
    EXPECT_EQ(bars[0]["data-lbl"], "D0");
}

TEST(CandlestickVolumePane, NothingWithoutRoomOrVolumes) {
    for (const auto& volumes : {std::vector<double>{0, 0, 0, 0, 0}}) {
        const auto bars = elements(pane_of(volumes), "rect");
        EXPECT_EQ(tarn_test::column(bars, "height"), (std::vector<std::string>(5, "1")));  // vmax taken as 1
    }
    EXPECT_EQ(pane_of({1, 2, 3, 4}), "");         // fewer volumes than candles
    // A height of 60 leaves 60 - 90 = -30 for the plot, and 22 percent of that, cut towards zero,
    // is -6; the pane is then not drawn.
    EXPECT_EQ(pane_of({1, 2, 3, 4, 5}, 60), "");  // a pane of -6 pixels
    auto p = *common::prepare(five_candles({1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}));
    p.plot_h = -30;
    // The subtraction would give -30 + 6 - 10 = -34, so the plot height is held at its floor of
    // 10.
    EXPECT_EQ(common::split_for_pane(p, 5, 0.22).plot_h, 10);
    EXPECT_EQ(common::split_for_pane(p, 5, 0.22).pane_h, -6);
}

TEST(CandlestickHeikinAshi, WorkedExample) {
    const auto p = *common::prepare(candle_spec({100, 102, 105, 103, 108}, {105, 107, 109, 110, 114},
                                                {99, 101, 103, 102, 107}, {102, 105, 103, 108, 112}));
    const auto ha = common::heikin_ashi(p);
    // The first open is the mean of the candle's own open and close, (100 + 102) / 2 = 101. Each
    // later one is the mean of the previous averaged open and close: (101 + 101.5) / 2 = 101.25.
    // The results are multiples of a quarter, exact in binary, so plain equality holds.
    EXPECT_EQ(ha.open, (std::vector<double>{101, 101.25, 102.5, 103.75, 104.75}));
    // The close is the mean of the four prices: (100 + 105 + 99 + 102) / 4 = 101.5.
    EXPECT_EQ(ha.close, (std::vector<double>{101.5, 103.75, 105, 105.75, 110.25}));
    EXPECT_EQ(ha.high, (std::vector<double>{105, 107, 109, 110, 114}));
    // The averaged open and close take part in the extremes: in the third candle the open of 102.5
    // undercuts the low of 103.
    EXPECT_EQ(ha.low, (std::vector<double>{99, 101, 102.5, 102, 104.75}));
}

TEST(CandlestickHeikinAshi, NanPoisonsLaterOpensButNotExtremes) {
    const auto p = *common::prepare(candle_spec({1, NOT_A_NUMBER, 3}, {2, 5, 4}, {0.5, 1, 2}, {1.5, 2, 3}));
    const auto ha = common::heikin_ashi(p);
    EXPECT_TRUE(std::isnan(ha.close[1]));
    // The missing open spoils close[1], and open[2] is built from that close. close[2] uses only
    // its own candle's prices, (3 + 4 + 2 + 3) / 4 = 3, and so recovers.
    EXPECT_TRUE(std::isnan(ha.open[2]));
    EXPECT_FALSE(std::isnan(ha.close[2]));
    EXPECT_EQ(ha.high[1], 5);  // the NaN operands give way
    EXPECT_EQ(ha.low[1], 1);
    const auto one = common::heikin_ashi(*common::prepare(candle_spec({1}, {4}, {0}, {3})));
    EXPECT_EQ(one.open[0], 2);
    EXPECT_EQ(one.close[0], 2);
}

}  // namespace
