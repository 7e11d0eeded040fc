// The candlestick entry: the render input of a request, down-sampling,
// variant words and the page after the post-pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/candlestick/build.h"
#include "services/plot/statistical/candlestick/variant.h"
#include "services/plot/utils/style_defaults.h"
#include "support/page_probe.h"

namespace candlestick = tarn::candlestick;
using Code = candlestick::CandlestickVariant::Code;

namespace {

// Checks the candlestick entry from request text to finished page. spec_of runs the same two steps
// for most tests, parsing the request and filling the spec, and candles writes requests of a
// chosen length with optional extra members. The last test goes through page_text with the build
// function instead, and so covers rendering and the post-pass as well. The grid test changes a
// global default and has to put it back, since later tests in the same thread read it too.
candlestick::CandlestickSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return candlestick::fill_spec(std::move(args), std::move(title), opts);
}

// A request of n candles: labels "L0".., closes 0, 1, 4, 9, ... (i * i), every
// other price the close, and the extra members given.
std::string candles(std::size_t n, const std::string& extra = "") {
    std::string labels, prices;
    for (std::size_t i = 0; i < n; ++i) {
        // The comma goes before each item except the first, so the list stays valid JSON without a
        // trailing comma.
        labels += (i ? ",\"L" : "\"L") + std::to_string(i) + "\"";
        // The remainder keeps prices below 97 and makes them rise and fall: i = 9 gives 81, i = 10
        // gives 100 % 97 = 3.
        prices += (i ? "," : "") + std::to_string(i * i % 97);
    }
    // extra is pasted in just before the closing brace, so it has to bring its own leading comma.
    return R"({"labels":[)" + labels + R"(],"open":[)" + prices + R"(],"high":[)" + prices + R"(],"low":[)" + prices +
           R"(],"close":[)" + prices + "]" + extra + "}";
}

TEST(CandlestickBuild, VariantWords) {
    struct Case {
        const char* word;
        Code variant;
    };
    // Prefixes such as fr- and en_ are dropped, and case counts: VOLUME and Ha end at Basic, as do
    // unknown words, the empty word and a bare fr_.
    const Case cases[] = {
        {"basic", Code::Basic},
        {"filled", Code::Basic},
        {"japanese", Code::Hollow},
        {"tick", Code::Ohlc},
        {"ohlc", Code::Ohlc},
        {"ha", Code::Heikin},
        {"fr-ha", Code::Heikin},
        {"wireframe", Code::Outlined},
        {"close", Code::Line},
        {"shade", Code::Mountain},
        {"highlow", Code::Range},
        {"en_volume", Code::Volume},
        {"trading", Code::Volume},
        {"highlight_reel", Code::Milestone},
        {"technical", Code::Indicators},
        {"VOLUME", Code::Basic},
        {"Ha", Code::Basic},
        {"fr_", Code::Basic},
        {"nothing", Code::Basic},
        {"", Code::Basic},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spec_of(std::string(R"({"variant":")") + c.word + "\"}").variant, c.variant) << c.word;
    }
    EXPECT_EQ(spec_of("{}").variant, Code::Basic);
}

TEST(CandlestickBuild, RenderInputDefaultsAndOptions) {
    const auto plain = spec_of(candles(3));
    EXPECT_EQ(plain.width, 1100);
    EXPECT_EQ(plain.height, 500);
    EXPECT_EQ(plain.sort_order, "none");
    EXPECT_FALSE(plain.gridlines);
    EXPECT_EQ(plain.labels.size(), 3u);
    // hover_json is JSON text held in a JSON string, hence the escaped quotes inside it; it is
    // parsed a second time to give the hover slots.
    const auto set =
        spec_of(candles(3, R"(,"width":640,"height":300,"x_label":"day","y_label":"$","sort_order":"desc",)"
                           R"("palette":[1,2],"title":"T","hover_json":"[{\"title\":\"a\"}]")"));
    EXPECT_EQ(set.width, 640);
    EXPECT_EQ(set.height, 300);
    EXPECT_EQ(set.x_label, "day");
    EXPECT_EQ(set.y_label, "$");
    EXPECT_EQ(set.sort_order, "desc");
    EXPECT_EQ(set.palette, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(set.title, "T");
    // Ends the test on a wrong count, before hover_slots[0] could read past the end.
    ASSERT_EQ(set.hover_slots.size(), 1u);
    EXPECT_EQ(set.hover_slots[0].title, "a");
}

TEST(CandlestickBuild, GridFromRequestOrThreadDefault) {
    // The old value is saved here and restored on the last line. The checks between are EXPECTs,
    // which carry on after a failure; a failed ASSERT would return early and leave the changed
    // default to later tests.
    const bool before = tarn::utils::GLOBAL_GRID;
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_TRUE(spec_of(R"({"gridlines":true})").gridlines);
    EXPECT_FALSE(spec_of(R"({"gridlines":false})").gridlines);
    tarn::utils::GLOBAL_GRID = true;
    EXPECT_TRUE(spec_of(R"({"gridlines":false})").gridlines);  // a request cannot switch the default off
    EXPECT_TRUE(spec_of("{}").gridlines);
    tarn::utils::GLOBAL_GRID = before;
}

TEST(CandlestickBuild, DownSampling) {
    struct Case {
        std::string extra;
        std::size_t kept;
    };
    // Thinning starts at a limit of 3: 0, 1 and 2 leave the thousand candles whole, as does a
    // limit that is not below the count. The longest number is 2^64 - 1, the largest 64-bit
    // unsigned value.
    const Case cases[] = {
        {"", 1000},
        {R"(,"max_points":0)", 1000},
        {R"(,"max_points":1)", 1000},
        {R"(,"max_points":2)", 1000},
        {R"(,"max_points":1000)", 1000},
        {R"(,"max_points":18446744073709551615)", 1000},
        {R"(,"max_points":100)", 100},
        {R"(,"max_points":3)", 3},
    };
    for (const Case& c : cases) {
        const auto s = spec_of(candles(1000, c.extra));
        EXPECT_EQ(s.close.size(), c.kept) << c.extra;
        EXPECT_EQ(s.open.size(), c.kept) << c.extra;
        EXPECT_EQ(s.labels.size(), c.kept) << c.extra;
        // Both ends survive the thinning, even with 3 points left, so the chart still spans L0 to
        // L999.
        EXPECT_EQ(s.labels.front(), "L0") << c.extra;
        EXPECT_EQ(s.labels.back(), "L999") << c.extra;
    }
}

TEST(CandlestickBuild, ShortListsAreLeftWholeWhileThePricesThin) {
    const auto s = spec_of(candles(1000, R"(,"max_points":100,"volume":[1,2,3])"));
    EXPECT_EQ(s.close.size(), 100u);
    EXPECT_EQ(s.volume, (std::vector<double>{1, 2, 3}));
    // Labels fewer than the closes are not thinned either.
    const auto few = spec_of(R"({"labels":["a","b"],"close":[1,5,2,8,3,9,4],"max_points":4})");
    EXPECT_EQ(few.close.size(), 4u);
    EXPECT_EQ(few.labels, (std::vector<std::string>{"a", "b"}));
}

TEST(CandlestickBuild, PagesThroughThePostPass) {
    const std::string page = tarn::html::page_text(&candlestick::build, candles(5, R"(,"title":"Week")"));
    EXPECT_NE(page.find("<title>Week</title>"), std::string::npos);
    // Counts the bodies by data-idx, one for each of the five candles, which leaves out other
    // rects such as a background.
    EXPECT_EQ(tarn_test::elements(page, "rect", "data-idx=").size(), 5u);
    EXPECT_NE(page.find("tw-bg"), std::string::npos);
    // No labels: no candle, whatever the prices; the post-pass keeps the empty text empty.
    for (const char* request : {R"({"open":[1],"high":[2],"low":[0],"close":[1]})", "{}", "not json"}) {
        // Prices without labels, an empty object and text that is not JSON end alike in an empty
        // page, without an exception.
        EXPECT_EQ(tarn::html::page_text(&candlestick::build, request), "") << request;
    }
}

}  // namespace
