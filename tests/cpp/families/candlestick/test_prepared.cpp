// The prepared candle series and the chart frame every variant draws into.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "candle_spec_of.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/candlestick/prepared.h"
#include "support/page_probe.h"

namespace common = tarn::candlestick::common;
using tarn_test::candle_spec;
using tarn_test::elements;
using tarn_test::five_candles;
using tarn_test::flat_candles;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The spec must hold at least one candle, since the prepared series is dereferenced. The check is
// an EXPECT because gtest's ASSERT macros work only in functions that return void.
std::string frame_of(const tarn::candlestick::CandlestickSpec& spec) {
    const auto prepared = common::prepare(spec);
    EXPECT_TRUE(prepared.has_value());
    std::string svg;
    common::open_with_axes(svg, spec, *prepared);
    return svg;
}

TEST(CandlestickPrepare, DefaultSizeGeometry) {
    const auto p = *common::prepare(five_candles({100, 100, 100, 100, 100}, {101, 99, 100, 102, 98}));
    EXPECT_EQ(p.count, 5u);
    // The plot lies between x 68 and 1080 and between y 38 and 448, in a picture of 1100 by 500.
    EXPECT_EQ(p.plot_w, 1012);
    EXPECT_EQ(p.plot_h, 410);
    EXPECT_DOUBLE_EQ(p.slot_w, 202.4);
    // Six tenths of the slot would be 121 pixels; a body is held between 3 and 20.
    EXPECT_EQ(p.body_w, 20);
    // The lows and highs span 90 to 110, and 8 % of that, 1.6, is added at each end.
    EXPECT_DOUBLE_EQ(p.y_min, 88.4);
    EXPECT_DOUBLE_EQ(p.y_max, 111.6);
    // A centre is 68 + (i + 0.5) * 202.4 with the fraction dropped: candle 1 falls on 371.6 and is
    // drawn at 371.
    const std::vector<std::int32_t> xs{p.x_of(0), p.x_of(1), p.x_of(2), p.x_of(3), p.x_of(4)};
    EXPECT_EQ(xs, (std::vector<std::int32_t>{169, 371, 574, 776, 978}));
    EXPECT_EQ(p.y_of(88.4), 448);  // bottom edge
    EXPECT_EQ(p.y_of(111.6), 38);  // top edge
    // A NaN price gets an offset of 0 from the top, so it lands on the top edge instead of
    // reaching an undefined conversion to an integer. The variant tests rely on this position.
    EXPECT_EQ(p.y_of(NOT_A_NUMBER), 38);
    EXPECT_EQ(p.up_color, 0x22c55eu);
    EXPECT_EQ(p.down_color, 0xef4444u);
}

TEST(CandlestickPrepare, CountRangeAndColours) {
    // The shortest list counts; a missing list gives no candle.
    auto cut = candle_spec({1, 2, 3}, {4, 5, 6, 7}, {0, 0, 0, 0}, {2, 3, 4, 5});
    EXPECT_EQ(common::prepare(cut)->count, 3u);
    cut.labels.clear();
    // Labels count as one of the lists, so clearing them leaves no candle even though the prices
    // are all there. The caller sees this as an empty optional, not as a series of count 0.
    EXPECT_FALSE(common::prepare(cut).has_value());
    EXPECT_FALSE(common::prepare(candle_spec({}, {}, {}, {})).has_value());

    // Only lows and highs set the range; opens and closes beyond it stay.
    const auto wide = *common::prepare(candle_spec({500, -500}, {12, 10}, {8, 2}, {-900, 900}));
    // The lows and highs span 2 to 12, so the padding is 0.8.
    EXPECT_DOUBLE_EQ(wide.y_min, 2 - 0.8);
    EXPECT_DOUBLE_EQ(wide.y_max, 12 + 0.8);

    // Equal prices: no padding, a span of 1.
    const auto flat = *common::prepare(flat_candles(4, 100));
    EXPECT_DOUBLE_EQ(flat.y_min, 100);
    // The span is a divisor when a price is placed, so a range of zero is replaced by 1.
    EXPECT_DOUBLE_EQ(flat.y_span, 1);

    // No usable range: NaN lows and highs.
    const auto none = *common::prepare(candle_spec({1}, {NOT_A_NUMBER}, {NOT_A_NUMBER}, {1}));
    // The bounds stay inverted because no price took part in them, yet the span is still a usable
    // 1.
    EXPECT_EQ(none.y_min, std::numeric_limits<double>::infinity());
    EXPECT_EQ(none.y_max, -std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(none.y_span, 1);

    // One colour keeps the defaults; two or more give their first two.
    auto one = flat_candles(2, 1);
    one.palette = {0x123456};
    EXPECT_EQ(common::prepare(one)->up_color, 0x22c55eu);
    one.palette = {0x123456, 0xabcdef, 0x000001};
    EXPECT_EQ(common::prepare(one)->up_color, 0x123456u);
    EXPECT_EQ(common::prepare(one)->down_color, 0xabcdefu);
}

TEST(CandlestickPrepare, BodyWidthAndOneCandle) {
    auto one = flat_candles(1, 5);
    const auto p = *common::prepare(one);
    EXPECT_DOUBLE_EQ(p.slot_w, 1012);
    EXPECT_EQ(p.body_w, 20);
    // The middle of the plot: 68 + 1012 / 2.
    EXPECT_EQ(p.x_of(0), 574);
    EXPECT_EQ(common::prepare(flat_candles(84, 5))->body_w, 7);    // 0.6 * 12.05
    EXPECT_EQ(common::prepare(flat_candles(1000, 5))->body_w, 3);  // held at 3
}

TEST(CandlestickPrepare, SortMovesEveryPriceWithItsCandle) {
    // Sorted by close, the order is b, c, a. Opens, highs and lows would each give c, b, a, so a
    // sort on the wrong list shows up.
    auto spec = candle_spec({1, 2, 3}, {11, 12, 13}, {0.1, 0.2, 0.3}, {5, 9, 7});
    spec.labels = {"a", "b", "c"};
    spec.sort_order = "desc";
    const auto p = *common::prepare(spec);
    EXPECT_EQ(p.labels, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(p.open, (std::vector<double>{2, 3, 1}));
    EXPECT_EQ(p.high, (std::vector<double>{12, 13, 11}));
    EXPECT_EQ(p.low, (std::vector<double>{0.2, 0.3, 0.1}));
    EXPECT_EQ(p.close, (std::vector<double>{9, 7, 5}));
    // A side list such as the volumes comes in input order and must be moved by the same
    // permutation as the prices.
    EXPECT_EQ(common::in_display_order({10, 20, 30}, p), (std::vector<double>{20, 30, 10}));
    // A list of another length cannot be matched to the candles and comes back empty; callers take
    // that as having no such data.
    EXPECT_TRUE(common::in_display_order({10, 20}, p).empty());
}

TEST(CandlestickPrepare, HugeSizesStayInRange) {
    auto spec = flat_candles(3, 1);
    // Written as a subtraction because 2147483648 does not fit an int, so the minus sign cannot
    // simply be put before it.
    spec.width = -2147483647 - 1;
    spec.height = 2147483647;
    const auto p = *common::prepare(spec);
    EXPECT_EQ(p.plot_w, -2147483647 - 1);  // held to the 32-bit range
    EXPECT_EQ(p.plot_h, 2147483647 - 90);
    // A negative slot width still gives the smallest body.
    EXPECT_EQ(p.body_w, 3);
    // The top margin of 38 plus the plot height of 2147483557.
    EXPECT_EQ(p.bottom(), 2147483595);
    EXPECT_EQ(p.y_of(-1e300), 2147483647);  // the top margin plus the largest offset, held
}

// The nine price levels of candles whose lows and highs span `low` to `high`
// (the range padded by 8 % each side): one form for the axis, a price beyond
// the 32-bit range held in the shortened form, not saturated.
TEST(CandlestickFrame, PriceLevelsInOneForm) {
    // The nine levels cut the padded range into eight equal steps. Lows and highs of 92 to 117
    // become 90 to 119, so a step is 3.625 and the second level, 93.625, reads 93.63. From 2000 to
    // 2500 a step is 72.5 and the levels drop their decimals, so 2032.5 reads 2032.
    struct Case {
        double low;
        double high;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {92.0, 117.0, {"90.00", "93.63", "97.25", "100.88", "104.50", "108.13", "111.75", "115.38", "119.00"}},
        {2000.0, 2500.0, {"1960", "2032", "2105", "2177", "2250", "2322", "2395", "2467", "2540"}},
        {700.0, 2800.0, {"532", "836", "1141", "1445", "1750", "2054", "2359", "2663", "2968"}},
        {-1e12, 1e12, {"-1.16T", "-0.87T", "-0.58T", "-0.29T", "0", "0.29T", "0.58T", "0.87T", "1.16T"}},
        {2e12, 3e12, {"1.92T", "2.06T", "2.21T", "2.35T", "2.50T", "2.65T", "2.79T", "2.94T", "3.08T"}},
    };
    for (const Case& c : cases) {
        const std::string svg = frame_of(candle_spec({c.low, c.high}, {c.high, c.high}, {c.low, c.low}, {c.high, c.low}));
        EXPECT_EQ(tarn_test::texts(elements(svg, "text", "tw-yt")), c.texts) << c.low;
    }
}

TEST(CandlestickFrame, LevelsGridAndPlacement) {
    auto spec = flat_candles(5, 100);
    spec.title = "Prices";
    spec.x_label = "day";
    const std::string svg = frame_of(spec);
    const auto levels = elements(svg, "text", "tw-yt");
    ASSERT_EQ(levels.size(), 9u);
    // A flat series at 100 has a span of 1, so the levels climb by 0.125.
    EXPECT_EQ(tarn_test::texts(levels), (std::vector<std::string>{"100.00", "100.13", "100.25", "100.38", "100.50",
                                                                  "100.63", "100.75", "100.88", "101.00"}));
    EXPECT_EQ(levels[0]["y"], "451");
    EXPECT_EQ(levels[0]["x"], "62");
    const auto grid = elements(svg, "line", "tw-gl");
    // One line fewer than the levels: the lowest level lies on the axis itself and gets none.
    ASSERT_EQ(grid.size(), 8u);
    // With gridlines off the lines are still written, only hidden; with them on the style
    // attribute is gone altogether.
    for (const auto& g : grid) EXPECT_EQ(g["style"], "display:none");
    EXPECT_EQ(grid[7]["y1"], "38");
    EXPECT_EQ(grid[0]["x2"], "1080");
    // The title is centred on the plot, at 68 + 506, not on the picture, whose middle is 550.
    EXPECT_EQ(elements(svg, "text", "tw-ttl")[0]["x"], "574");
    EXPECT_EQ(elements(svg, "text", "tw-ttl")[0]["y"], "26");
    EXPECT_EQ(elements(svg, "text", "tw-xl")[0]["y"], "490");
    EXPECT_EQ(elements(svg, "text", "tw-xt")[0]["y"], "462");
    EXPECT_EQ(svg.find("data-tw="), std::string::npos);

    spec.gridlines = true;
    for (const auto& g : elements(frame_of(spec), "line", "tw-gl")) EXPECT_FALSE(g.has("style"));
}

TEST(CandlestickFrame, CandleLabelsEveryStep) {
    struct Case {
        std::size_t n;
        std::vector<std::string> shown;
    };
    // The cases fit a step of n / 12 in whole numbers, held to at least 1: 24 candles show every
    // second label and 60 every fifth. Above 60 candles no label is drawn.
    const Case cases[] = {
        {1, {"D0"}},
        {13, {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10", "D11", "D12"}},
        {24, {"D0", "D2", "D4", "D6", "D8", "D10", "D12", "D14", "D16", "D18", "D20", "D22"}},
        {60, {"D0", "D5", "D10", "D15", "D20", "D25", "D30", "D35", "D40", "D45", "D50", "D55"}},
        {61, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tarn_test::texts(elements(frame_of(flat_candles(c.n, 3)), "text", "tw-xt")), c.shown) << c.n;
    }
}

TEST(CandlestickFrame, LabelsCutOnACharacterThenEscaped) {
    auto spec = flat_candles(4, 3);
    // The limit is 10 bytes, not 10 characters. The second label has 11 bytes and byte 10 is the
    // first half of its last letter, so the whole letter goes. Four euro signs take 12 bytes, and
    // only three of them, 9 bytes, fit.
    spec.labels = {"abcdefghijklmn", "abcdefghi\xc3\xa9", "<<<<<<<<<<<<",
                   "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac"};
    std::string ten_escaped;
    // Ten characters survive the cut and only then grow to four each. Escaping first would let the
    // cut fall inside an entity.
    for (int i = 0; i < 10; ++i) ten_escaped += "&lt;";
    EXPECT_EQ(
        tarn_test::texts(elements(frame_of(spec), "text", "tw-xt")),
        (std::vector<std::string>{"abcdefghij", "abcdefghi", ten_escaped, "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac"}));
}

}  // namespace
