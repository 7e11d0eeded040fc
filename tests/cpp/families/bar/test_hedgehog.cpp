/*
 * Renders hedgehog charts from small specs and checks the geometry, colours and texts read back
 * out of the page string. The helpers at the top pick one kind of mark each by an attribute that
 * sets it apart, so the tests depend on those attribute values as much as on the coordinates. The
 * tables cover one-sided data and the rounding of the hover numbers, while the single tests cover
 * ties, surplus values, default colours and the smallest plot. Expected coordinates are exact
 * strings, so a change to a margin or to the number of decimals shows up here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "services/plot/statistical/bar/hedgehog.h"

namespace bar = tarn::bar;
using tarn_test::bar_spec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;

namespace {

std::vector<tarn_test::Element> curves(const std::string& page) { return elements(page, "path", "data-idx="); }
std::vector<tarn_test::Element> silhouettes(const std::string& page) {
    return elements(page, "path", "fill-opacity=\"0.85\"");
}
std::vector<tarn_test::Element> percents(const std::string& page) { return elements(page, "text", "font-size=\"18\""); }
std::vector<tarn_test::Element> extremes(const std::string& page) { return elements(page, "text", "font-size=\"8\""); }

// The hover data the page script reads.
std::string hover_json(const std::string& page) {
    // The 9 added below is the length of "var data=". The text is cut at the first semicolon after
    // it, so a label holding a semicolon would shorten the result.
    const std::size_t at = page.find("var data=");
    return at == std::string::npos ? "" : page.substr(at + 9, page.find(";", at) - at - 9);
}

TEST(BarHedgehog, DefaultSizeLayout) {
    bar::BarSpec s = bar_spec({"up", "down", "flat"}, {4, -2, 0});
    s.title = "Moves";
    const std::string page = bar::hedgehog::render(s);
    EXPECT_EQ(tarn_test::data_tw(page), "0,0,900,480");
    const auto title = elements(page, "text", "class=\"tw-ttl\"");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["x"], "450");
    EXPECT_EQ(title[0]["y"], "18");
    // hi 4, lo -2: zero sits a third of the 406-pixel plot above its bottom.
    const auto c = curves(page);
    ASSERT_EQ(c.size(), 3u);
    // The curve leaves x 96 level with zero and ends 6 pixels short of the axis at 690. Its
    // control points lie at 42% and 78% of the 594 pixels between: 96 + 0.42 * 594 = 345.48 and 96
    // + 0.78 * 594 = 559.32.
    EXPECT_EQ(c[0]["d"], "M96.00,310.67 C345.48,310.67 559.32,40.00 684.00,40.00");
    EXPECT_EQ(c[1]["d"], "M96.00,310.67 C345.48,310.67 559.32,446.00 684.00,446.00");
    EXPECT_EQ(column(c, "stroke"), (Strings{"#f43f5e", "#636efa", "#f43f5e"}));
    const auto axis = elements(page, "line", "stroke=\"#cbd5e1\"");
    ASSERT_EQ(axis.size(), 1u);
    EXPECT_EQ(axis[0]["x1"], "690.00");
    EXPECT_EQ(axis[0]["y2"], "446.00");
    const auto p = percents(page);
    // Zero counts as upward, in the share as in the stroke colour: 4 and 0 make 2 of 3, or 67%.
    // Each figure is centred on its side of zero, the first at (40 + 310.67) / 2 = 175.33.
    EXPECT_EQ(texts(p), (Strings{"67%", "33%"}));
    EXPECT_EQ(column(p, "x"), (Strings{"792.00", "792.00"}));
    EXPECT_EQ(column(p, "y"), (Strings{"175.33", "378.33"}));
    EXPECT_EQ(texts(extremes(page)), (Strings{"up", "down"}));
    EXPECT_EQ(hover_json(page), R"([{"title":"up","kv":[["Delta","4.0"]]},{"title":"down","kv":[["Delta","-2.0"]]},)"
                                R"({"title":"flat","kv":[["Delta","0.0"]]}])");
    // Both silhouettes, the upper one first.
    EXPECT_EQ(column(silhouettes(page), "fill"), (Strings{"#f43f5e", "#636efa"}));
}

struct SideCase {
    Doubles values;
    Strings silhouettes;  // fills, in order
    Strings percents;
    // A side without data has no height to be centred in, so its "0%" stands 24 pixels inside the
    // plot edge: 446 - 24 = 422 below, 40 + 24 = 64 above.
    Strings percent_y;
    const char* origin_y;
};

class BarHedgehogSides : public ::testing::TestWithParam<SideCase> {};

TEST_P(BarHedgehogSides, OneSidedData) {
    const std::size_t n = GetParam().values.size();
    const std::string page = bar::hedgehog::render(bar_spec(Strings(n, "v"), GetParam().values));
    EXPECT_EQ(column(silhouettes(page), "fill"), GetParam().silhouettes);
    EXPECT_EQ(texts(percents(page)), GetParam().percents);
    EXPECT_EQ(column(percents(page), "y"), GetParam().percent_y);
    EXPECT_EQ(elements(page, "circle", "fill=\"#0f172a\"").at(0)["cy"], GetParam().origin_y);
}

// The last row fixes how the two shares round together: 1 of 8 is 12.5%, shown as 13%, and the
// other side shows 87%, so the pair adds up to 100 where rounding 87.5 up by itself would give 88.
INSTANTIATE_TEST_SUITE_P(
    Table, BarHedgehogSides,
    ::testing::Values(
        SideCase{{1, 3}, {"#f43f5e"}, {"100%", "0%"}, {"243.00", "422.00"}, "446.00"},
        SideCase{{-1, -3}, {"#636efa"}, {"0%", "100%"}, {"64.00", "243.00"}, "40.00"},
        // All zero: every curve is flat on the bottom edge, every value in the last bin.
        SideCase{{0, 0, 0}, {"#636efa"}, {"100%", "0%"}, {"446.00", "422.00"}, "446.00"},
        SideCase{{1, -1, -1}, {"#f43f5e", "#636efa"}, {"33%", "67%"}, {"141.50", "344.50"}, "243.00"},
        SideCase{
            {1, -1, -1, -1, -1, -1, -1, -1}, {"#f43f5e", "#636efa"}, {"13%", "87%"}, {"141.50", "344.50"}, "243.00"}));

TEST(BarHedgehog, AllZeroIsOneSpikeAtTheBottom) {
    const std::string page = bar::hedgehog::render(bar_spec({"a", "b"}, {0, 0}));
    const auto s = silhouettes(page);
    // With no value above or below zero there is still one silhouette, and the table above expects
    // it in the low colour although zeros count as upward in the percentages. The y of 441.39 is
    // 4.61 above the bottom edge, half of a 44th of the 406-pixel plot.
    ASSERT_EQ(s.size(), 1u);
    // The last bin is full: 88 pixels right of the axis.
    EXPECT_NE(s[0]["d"].find(" L778.00,441.39"), std::string::npos);
    EXPECT_EQ(column(curves(page), "d")[0], "M96.00,446.00 C345.48,446.00 559.32,446.00 684.00,446.00");
}

struct DeltaCase {
    double value;
    const char* text;
};

class BarHedgehogDelta : public ::testing::TestWithParam<DeltaCase> {};

// The table separates a true tie from an apparent one: 2.25 is exact in binary and goes to the
// even digit, 2.2, while the double nearest 2.35 lies slightly above it and gives 2.4. The sign of
// -0.04 survives rounding, and NaN is written inside quotes, which keeps the list valid JSON.
TEST_P(BarHedgehogDelta, OneDecimalFromTheExactValue) {
    const std::string page = bar::hedgehog::render(bar_spec({"x"}, {GetParam().value}));
    EXPECT_NE(hover_json(page).find(std::string("[\"Delta\",\"") + GetParam().text + "\"]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, BarHedgehogDelta,
                         ::testing::Values(DeltaCase{-0.04, "-0.0"}, DeltaCase{2.25, "2.2"}, DeltaCase{2.35, "2.4"},
                                           DeltaCase{std::numeric_limits<double>::quiet_NaN(), "NaN"}));

TEST(BarHedgehog, OneLabelIsBothExtremes) {
    const std::string page = bar::hedgehog::render(bar_spec({"solo"}, {5}));
    // Written once, not over itself.
    EXPECT_EQ(texts(extremes(page)), (Strings{"solo"}));
    // The mirror of the all-zero case: a lone positive value fills the first bin, 4.61 below the
    // top edge at 40.
    EXPECT_NE(silhouettes(page).at(0)["d"].find(" L778.00,44.61"), std::string::npos);
}

TEST(BarHedgehog, TiesGoToTheFirstLabel) {
    const std::string page = bar::hedgehog::render(bar_spec({"a", "b", "c"}, {5, 5, -1}));
    EXPECT_EQ(texts(extremes(page)), (Strings{"a", "c"}));
}

TEST(BarHedgehog, ColoursAndLists) {
    bar::BarSpec s = bar_spec({"a", "b", "c"}, {1, -1, 2, 99, -99});  // the last two values play no part
    s.color_high = 0;                                                 // black stands for the default
    s.color_low = 0x123456;
    const std::string page = bar::hedgehog::render(s);
    EXPECT_EQ(column(curves(page), "stroke"), (Strings{"#f43f5e", "#123456", "#f43f5e"}));
    // Had the surplus 99 and -99 been scanned, the extremes would no longer be c with 2 and b with
    // -1.
    EXPECT_EQ(texts(extremes(page)), (Strings{"c", "b"}));
    EXPECT_EQ(bar::hedgehog::render(bar_spec({"a"}, {})), "");
}

TEST(BarHedgehog, NarrowPictureKeepsTheMinimumPlot) {
    bar::BarSpec s = bar_spec({"a"}, {1});
    s.width = 200;
    s.height = -50;
    const std::string page = bar::hedgehog::render(s);
    // The plot is held to 40 pixels each way from its corner at 96,40, which puts the axis at 136
    // and its lower end at 80. The percentage keeps its distance of 102 from the axis, so it lies
    // at 238, beyond the asked width of 200.
    EXPECT_EQ(elements(page, "line", "stroke=\"#cbd5e1\"").at(0)["x1"], "136.00");
    EXPECT_EQ(percents(page).at(0)["x"], "238.00");
    EXPECT_EQ(elements(page, "line", "stroke=\"#cbd5e1\"").at(0)["y2"], "80.00");
}

}  // namespace
