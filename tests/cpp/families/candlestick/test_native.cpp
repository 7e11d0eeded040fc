// The native candlestick page of the fast call path: candles placed
// horizontally, prices packed for the page script to paint.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/candlestick/native.h"
#include "support/canvas_page_probe.h"
#include "support/page_probe.h"

namespace candlestick = tarn::candlestick;
using tarn_test::elements;
using Doubles = std::vector<double>;

namespace {

// Stands for a missing price. NaN compares false with every number, so it cannot widen a price
// range, and the tests below expect it to pack as 0.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

std::string native_page(const Doubles& open, const Doubles& high, const Doubles& low, const Doubles& close,
                        std::int32_t width = 1100, std::int32_t height = 500, std::string_view title = "") {
    tarn::records::NativeChartOpts opts;
    opts.width = width;
    opts.height = height;
    return candlestick::render_candlestick_family_native(title, {}, open, high, low, close, opts);
}

// Uses one list for all four prices, so the page has one candle per price and each candle is flat.
std::string native_page(const Doubles& prices, std::int32_t width = 1100, std::int32_t height = 500) {
    return native_page(prices, prices, prices, prices, width, height);
}

// The packed prices of a page, four per candle.
std::vector<int> packed(const std::string& page) {
    // The script holds the prices as one base64 literal. Base64 has no quote character, so the
    // next quote after the marker ends the data.
    const std::string marker = "var V=b64('";
    const std::size_t from = page.find(marker) + marker.size();
    return tarn_test::decode_i16(page.substr(from, page.find('\'', from) - from));
}

// Prices cycle from 100 to 136, so two or more candles give a range above zero.
Doubles ramp(std::size_t n) {
    Doubles out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = 100 + static_cast<double>(i % 37);
    return out;
}

TEST(CandlestickNative, DefaultsWithAThousandCandles) {
    const std::string page = native_page(ramp(1000));
    const auto wicks = elements(page, "line", "class=\"wick\"");
    const auto bodies = elements(page, "rect", "class=\"body\"");
    // Stops the test here if the counts are off, because the lines below index the first element
    // of each list.
    ASSERT_EQ(wicks.size(), 1000u);
    ASSERT_EQ(bodies.size(), 1000u);
    // The plot runs from x 56 to 1080, so 1000 candles get slots of 1.024 and the first centre is
    // 56 + 0.512, written as 56.51.
    EXPECT_EQ(wicks[0]["x1"], "56.51");
    EXPECT_EQ(wicks[0]["x2"], "56.51");
    // The body starts 0.36 left of the wick, not 0.50, so its x is not worked out from the printed
    // width of 1.00.
    EXPECT_EQ(bodies[0]["x"], "56.15");
    EXPECT_EQ(bodies[0]["width"], "1.00");
    // The elements leave the server with y and height 0 and a grey colour. Only the horizontal
    // placement is final; the rest waits for the page script and its packed prices.
    EXPECT_NE(page.find(R"(<line class="wick" x1="56.51" x2="56.51" y1="0" y2="0" stroke="#999"/>)"
                        R"(<rect class="body" x="56.15" y="0" width="1.00" height="0" fill="#999"/>)"),
              std::string::npos);
    EXPECT_NE(page.find(R"(<line x1="56" x2="1080" y1="452" y2="452" stroke="#64748b"/><g>)"), std::string::npos);
    // The script's height must agree with the axis line above: 452 - 36 = 416.
    EXPECT_NE(page.find("var padT=36,axisPx=416;"), std::string::npos);
    EXPECT_NE(page.find(R"( width="1100" height="500" data-tw-layout="canvas" style="display:block">)"), std::string::npos);
    EXPECT_EQ(page.find("data-idx=\""), std::string::npos);  // no hover data
    EXPECT_EQ(packed(page).size(), 4000u);
}

TEST(CandlestickNative, ThreeNamesShareThePageNumber) {
    const std::string first = native_page(ramp(3));
    const std::string second = native_page(ramp(3));
    auto number = [](const std::string& page) {
        // The prefix searched for is 13 characters long, so the number starts right after it and
        // runs to the closing quote.
        const std::size_t at = page.find("id=\"twohlcsvg") + 13;
        return page.substr(at, page.find('"', at) - at);
    };
    const std::string n = number(first);
    EXPECT_NE(first.find("id=\"twp" + n + "\""), std::string::npos);
    EXPECT_NE(first.find("window['tw_apply_" + n + "']"), std::string::npos);
    EXPECT_NE(first.find("getElementById('twohlcsvg" + n + "')"), std::string::npos);
    // Each render takes a new number, so the element ids and the global function of two pages do
    // not collide.
    EXPECT_NE(number(second), n);
}

TEST(CandlestickNative, PlotSidesAndTitle) {
    struct Case {
        std::int32_t width, height;
        const char* axis;
        const char* axis_px;
    };
    // The right edge is the width less 20 and the bottom the height less 48, with the plot held to
    // at least 10 pixels each way. Width 86 gives 66, which is 56 + 10, and width 87 is the first
    // to give more. Height 94 gives 46, which is 36 + 10. Negative, zero and largest sizes must
    // keep to this without overflow.
    const Case cases[] = {
        {80, 500, R"(x2="66" y1="452")", "axisPx=416;"},
        {86, 94, R"(x2="66" y1="46")", "axisPx=10;"},
        {87, 95, R"(x2="67" y1="47")", "axisPx=11;"},
        {-5, 0, R"(x2="66" y1="46")", "axisPx=10;"},
        {2147483647, 2147483647, R"(x2="2147483627" y1="2147483599")", "axisPx=2147483563;"},
    };
    for (const Case& c : cases) {
        const std::string page = native_page(ramp(600), c.width, c.height);
        EXPECT_NE(page.find(c.axis), std::string::npos) << c.width;
        EXPECT_NE(page.find(c.axis_px), std::string::npos) << c.height;
    }
    EXPECT_EQ(elements(native_page(ramp(2)), "text").size(), 0u);
    const std::string titled = native_page(ramp(2), ramp(2), ramp(2), ramp(2), 1100, 500, "A&B <\"q\"> 'x'");
    const auto heading = elements(titled, "text");
    ASSERT_EQ(heading.size(), 1u);
    // The heading is centred on the whole picture, 1100 / 2, not on the plot.
    EXPECT_EQ(heading[0]["x"], "550");
    EXPECT_EQ(heading[0].text, "A&amp;B &lt;&quot;q&quot;&gt; &#39;x&#39;");
}

TEST(CandlestickNative, PackedValues) {
    // Range 10 to 20 over the plot height 416: open, high, low, close per candle.
    const std::string page = native_page({10, 15, NOT_A_NUMBER}, {20, 16, 12}, {10, 14, 11}, {12.5, 15, 19.99});
    // A value packs as (price - 10) * 416 / 10 with the fraction dropped: 16 gives 249.6 and packs
    // as 249, 19.99 gives 415.58 and packs as 415. The NaN open of the third candle packs as 0.
    EXPECT_EQ(packed(page), (std::vector<int>{0, 416, 0, 104, 208, 249, 166, 208, 0, 83, 41, 415}));
}

TEST(CandlestickNative, RangeCoversEveryElementButDrawsTheShortestCount) {
    // Only two candles are drawn; the third close still sets the range.
    const std::string page = native_page({0, 1}, {0, 1}, {0, 1, 2}, {0, 1, 4});
    EXPECT_EQ(elements(page, "line", "class=\"wick\"").size(), 2u);
    // With a range of 0 to 4, a price of 1 packs as 416 / 4 = 104. Had the range come from the
    // drawn candles alone, it would pack as 416.
    EXPECT_EQ(packed(page), (std::vector<int>{0, 0, 0, 0, 104, 104, 104, 104}));
}

// Packing must end in a defined 16-bit value for any double. In the last case the span is
// infinite: the low gives 0 / infinity = 0, while the high gives infinity / infinity, a NaN, which
// also packs as 0.
TEST(CandlestickNative, DegenerateRanges) {
    // Equal values: every candle on the bottom edge.
    EXPECT_EQ(packed(native_page({7, 7}, {7, 7}, {7, 7}, {7, 7})), std::vector<int>(8, 0));
    // An infinite value anywhere: the range 0 to 0, prices at the limits.
    EXPECT_EQ(packed(native_page({1, -1}, {INF, 2}, {0, -2}, {1, NOT_A_NUMBER})),
              (std::vector<int>{32767, 32767, 0, 32767, -32768, 32767, -32768, 0}));
    // No number at all.
    EXPECT_EQ(packed(native_page({NOT_A_NUMBER}, {NOT_A_NUMBER}, {NOT_A_NUMBER}, {NOT_A_NUMBER})),
              std::vector<int>(4, 0));
    // Prices of both signs near the largest double: the span overflows to
    // infinity and every value packs to 0, without a fault.
    EXPECT_EQ(packed(native_page({-1e308}, {1e308}, {-1e308}, {0})), std::vector<int>(4, 0));
}

// With no candles this path still returns a whole page with an empty group, empty data and its
// script, whereas render_candlestick_html returns an empty text.
TEST(CandlestickNative, EmptyInput) {
    const std::string page = native_page(Doubles{});
    EXPECT_NE(page.find("<g></g></svg>"), std::string::npos);
    EXPECT_NE(page.find("var V=b64('');"), std::string::npos);
    EXPECT_NE(page.find("window['tw_apply_"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
}

TEST(CandlestickNative, ParallelPackingIsTheOnePass) {
    // Large enough to be meant for the split path; each candle takes four 16-bit values, so the
    // result is 960,000 bytes.
    const std::size_t n = 120'000;
    Doubles open(n), high(n), low(n), close(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i);
        open[i] = 50 + std::sin(x / 900) * 40;
        close[i] = 50 + std::cos(x / 700) * 40;
        high[i] = std::max(open[i], close[i]) + 3;
        low[i] = std::min(open[i], close[i]) - 3;
    }
    close[77] = NOT_A_NUMBER;
    // These bounds follow from the series: 50 - 40 - 3 = 7 at the lowest and 50 + 40 + 3 = 93 at
    // the highest, a range of 86.
    const double lo = 7, range = 86;
    const std::string bytes = candlestick::pack_candles(open, high, low, close, lo, range, 416);
    ASSERT_EQ(bytes.size(), 8 * n);
    const std::vector<int> values = tarn_test::i16s(bytes);
    const Doubles* runs[] = {&open, &high, &low, &close};
    for (std::size_t i = 0; i < n; ++i) {
        for (int k = 0; k < 4; ++k) {
            // The expected value multiplies before it divides, and the order matters: rounding in
            // another order could move a value across a whole number and change the packed result
            // by one.
            ASSERT_EQ(values[4 * i + k], tarn::kit::sat_i16((((*runs[k])[i] - lo) * 416.0) / range)) << i << ' ' << k;
        }
    }
}

TEST(CandlestickNative, PageSizeGrowsLinearly) {
    const std::size_t small = native_page(ramp(1000)).size();
    const std::size_t large = native_page(ramp(2000)).size();
    // The subtraction cancels the fixed part of the page. The two elements of the first test's
    // first candle take 142 characters and 8 bytes take about 10.7 in base64; longer x values add
    // a few more.
    const std::size_t per_candle = (large - small) / 1000;
    EXPECT_GE(per_candle, 140u);  // two elements and 8 bytes of data in base64
    EXPECT_LE(per_candle, 165u);
}

}  // namespace
