/*
 * Checks the spiral bar page by rendering a spec to text and comparing the path data, colours and
 * labels read back from it. Small selector functions pick out wedges, outlines, turn labels,
 * legend values and the track by an attribute that tells them apart, so a change to those
 * attributes in the renderer breaks the selection as well as the checks. Exact coordinates are
 * pinned for a few small inputs, while tables cover how the number of bars sets the turns and how
 * the colour ramp blends. The remaining tests fix the edge cases: one bar, equal, negative or NaN
 * values, long labels and lists of unequal length.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "services/plot/statistical/bar/spiral_common.h"

namespace bar = tarn::bar;
using tarn_test::bar_spec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;

namespace {

// Shared by the value lists and the ramp table. NaN never equals itself, so the tests compare what
// is drawn for it and not the value.
const double NaN = std::numeric_limits<double>::quiet_NaN();

std::vector<tarn_test::Element> wedges(const std::string& page) { return elements(page, "path", "data-idx="); }
std::vector<tarn_test::Element> outlines(const std::string& page) {
    // Outlines and wedges are both paths; the thin stroke width is what selects the outlines.
    return elements(page, "path", "stroke-width=\"0.4\"");
}
std::vector<tarn_test::Element> turn_labels(const std::string& page) {
    return elements(page, "text", "font-size=\"7.5\"");
}
std::vector<tarn_test::Element> legend_values(const std::string& page) {
    return elements(page, "text", "font-size=\"7\"");
}
// With no track on the page, at(0) throws and the test fails, where plain indexing would read past
// the end.
tarn_test::Element track(const std::string& page) { return elements(page, "path", "stroke-dasharray=\"1,3\"").at(0); }

TEST(BarSpiral, ThreeBars) {
    const std::string page = bar::spiral_common::render(bar_spec({"A", "B", "C"}, {10, 20, 30}));
    EXPECT_EQ(tarn_test::data_tw(page), "0,0,900,480");
    const auto spokes = elements(page, "line", "x1=");
    // This selector also matches the three sample lines of the length legend, hence a lower bound
    // here and the subtraction of 3 in the tests that count spokes.
    ASSERT_GE(spokes.size(), 6u);
    EXPECT_EQ(spokes[0]["x1"], "450.00");
    // The first spoke keeps its x while y falls from 247.90 to 58.40, so the spiral starts
    // straight up.
    EXPECT_EQ(spokes[0]["y1"], "247.90");
    EXPECT_EQ(spokes[0]["x2"], "450.00");
    EXPECT_EQ(spokes[0]["y2"], "58.40");
    EXPECT_EQ(track(page)["d"], "M450.00,247.90 L478.79,210.14 L539.25,208.47");

    const auto w = wedges(page);
    ASSERT_EQ(w.size(), 3u);
    // The lowest value still gets a short stub of about two units, so its bar stays visible.
    EXPECT_EQ(w[0]["d"], "M446.87,248.32 L446.35,246.38 L453.65,246.38 L453.13,248.32 Z");
    EXPECT_EQ(w[1]["d"], "M464.90,204.38 L472.03,177.79 L510.18,199.82 L490.71,219.29 Z");
    // 20 lies halfway between 10 and 30 and so takes the middle colour of the ramp.
    EXPECT_EQ(column(w, "fill"), (Strings{"#636efa", "#ab56ac", "#f43f5e"}));
    EXPECT_EQ(w[0]["data-v"], "10.00");
    EXPECT_EQ(w[0]["fill-opacity"], "0.74");
    // Each wedge's outline is only its first corner.
    EXPECT_EQ(column(outlines(page), "d"), (Strings{"M446.87,248.32", "M464.90,204.38", w[2]["d"].substr(0, 14)}));
    EXPECT_EQ(outlines(page)[1]["stroke"], "#ab56ac");

    const auto turns = turn_labels(page);
    // All three bars fit into the first turn, and a turn is labelled with the name of its first
    // bar.
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].text, "A");
    EXPECT_EQ(turns[0]["x"], "450.00");
    EXPECT_EQ(turns[0]["y"], "258.90");
    EXPECT_EQ(elements(page, "circle", "fill=\"#f1f5f9\"").at(0)["r"], "12.10");

    const auto captions = elements(page, "text", "font-weight=\"700\" fill=\"#475569\"");
    EXPECT_EQ(texts(captions), (Strings{"LONGUEUR = VALEUR", "COULEUR = VALEUR"}));
    EXPECT_EQ(column(captions, "y"), (Strings{"424.00", "424.00"}));
    EXPECT_EQ(column(captions, "x"), (Strings{"20.00", "750.00"}));
    const auto samples = elements(page, "line", "stroke-width=\"4\"");
    EXPECT_EQ(column(samples, "x2"), (Strings{"22.00", "113.53", "205.06"}));
    EXPECT_EQ(column(samples, "y1"), Strings(3, "434.00"));
    const auto values = legend_values(page);
    // The first three numbers are the lowest, middle and highest values under the length samples;
    // the last two are the ends of the colour gradient.
    EXPECT_EQ(texts(values), (Strings{"10", "20", "30", "10", "30"}));
    EXPECT_EQ(column(values, "y"), Strings(5, "448.00"));
    EXPECT_EQ(values[3]["x"], "750.00");
    EXPECT_EQ(values[4]["x"], "870.00");
    const auto bar = elements(page, "rect", "url(#twSpiralGrad)");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0]["y"], "428.00");
    EXPECT_EQ(column(elements(page, "stop"), "stop-color"), (Strings{"#636efa", "#ab56ac", "#f43f5e"}));
}

TEST(BarSpiral, SixtyThreeYears) {
    Strings years;
    for (int y = 1950; y <= 2012; ++y) years.push_back(std::to_string(y));
    Doubles values{6};
    for (int v = 7; v <= 64; ++v) values.push_back(v);
    // The list holds 59 values from 6 to 64 at this point; four more of 64 make one for each of
    // the 63 years without moving the range.
    values.resize(63, 64);
    bar::BarSpec s = bar_spec(years, values);
    s.width = 680;
    s.height = 370;
    const std::string page = bar::spiral_common::render(s);
    const auto turns = turn_labels(page);
    // A turn takes 20 bars here, so the labels are those of bars 0, 20, 40 and 60.
    EXPECT_EQ(texts(turns), (Strings{"1950", "1970", "1990", "2010"}));
    EXPECT_EQ(column(turns, "x"), Strings(4, "340.00"));
    EXPECT_EQ(column(turns, "y"), (Strings{"206.68", "173.29", "139.90", "106.51"}));
    EXPECT_EQ(texts(legend_values(page)), (Strings{"6", "35", "64", "6", "64"}));
    // The value 7 lies 1/58 of the way from 6 to 64, about 0.034 into the lower half of the ramp.
    // Red goes from 99 to 101.48 and is cut to 101, which is 0x65.
    EXPECT_EQ(wedges(page)[1]["fill"], "#656df7");
    EXPECT_EQ(elements(page, "line", "x1=").size() - 3, 10u);  // ten spokes besides the three samples
}

struct TurnCase {
    std::size_t bars;
    std::size_t spokes;
    std::size_t turn_labels;
};

class BarSpiralTurns : public ::testing::TestWithParam<TurnCase> {};

// There is one label for each turn begun: 38 bars in turns of 12 need 4, while 39 in turns of 13
// need 3. Spokes are half the bars of a turn, rounded down, up to 16, so turns of 32 and of 48
// both have 16.
TEST_P(BarSpiralTurns, FromTwelveToFortyEight) {
    const std::size_t n = GetParam().bars;
    const std::string page = bar::spiral_common::render(bar_spec(Strings(n, "x"), Doubles(n, 1)));
    EXPECT_EQ(elements(page, "line", "x1=").size() - 3, GetParam().spokes);
    EXPECT_EQ(turn_labels(page).size(), GetParam().turn_labels);
}

// Turns of 12 (38 bars), 13 (39), 20 (64), 32 and 48 (153 and more).
INSTANTIATE_TEST_SUITE_P(Table, BarSpiralTurns,
                         ::testing::Values(TurnCase{38, 6, 4}, TurnCase{39, 6, 3}, TurnCase{64, 10, 4},
                                           TurnCase{100, 16, 4}, TurnCase{153, 16, 4}, TurnCase{1000, 16, 21}));

TEST(BarSpiral, SingleBarIsAStubPointingUp) {
    const std::string page = bar::spiral_common::render(bar_spec({"only"}, {5}));
    // The track has one point for each bar, so a single bar leaves a lone move command.
    EXPECT_EQ(track(page)["d"], "M450.00,247.90");
    const auto w = wedges(page);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0]["fill"], "#636efa");
    // The same path as the lowest of the three bars in the first test: with no spread between
    // values, the bar is drawn as the minimum.
    EXPECT_EQ(w[0]["d"], "M446.87,248.32 L446.35,246.38 L453.65,246.38 L453.13,248.32 Z");
    EXPECT_EQ(texts(turn_labels(page)), Strings{"only"});
}

TEST(BarSpiral, NegativeValuesAreDrawnLikeAnyOther) {
    const std::string page = bar::spiral_common::render(bar_spec({"a", "b"}, {-5, 5}));
    // Lengths and colours follow the position between lowest and highest, not the distance from
    // zero, so -5 is the stub and 0 is merely the middle.
    EXPECT_EQ(texts(legend_values(page)), (Strings{"-5", "0", "5", "-5", "5"}));
    EXPECT_EQ(column(wedges(page), "fill"), (Strings{"#636efa", "#f43f5e"}));
}

TEST(BarSpiral, EqualValuesAreAllStubs) {
    const auto w = wedges(bar::spiral_common::render(bar_spec({"a", "b"}, {3, 3})));
    // Lowest and highest coincide, and both bars take the low end of the ramp.
    EXPECT_EQ(column(w, "fill"), (Strings{"#636efa", "#636efa"}));
}

TEST(BarSpiral, NaNValues) {
    // A NaN bar's outer corners come out at the origin, in black.
    const std::string mixed = bar::spiral_common::render(bar_spec({"a", "b", "c"}, {1, NaN, 3}));
    const auto w = wedges(mixed);
    EXPECT_EQ(w[1]["fill"], "#000000");
    EXPECT_EQ(w[1]["data-v"], "0.00");
    EXPECT_NE(w[1]["d"].find(" L0.00,0.00 L0.00,0.00 "), std::string::npos);
    // The NaN is left out of the range, which stays 1 to 3 with 2 in the middle.
    EXPECT_EQ(texts(legend_values(mixed)), (Strings{"1", "2", "3", "1", "3"}));
    const std::string all_nan = bar::spiral_common::render(bar_spec({"a", "b"}, {NaN, NaN}));
    // No value ever replaces the starting bounds of the range, so the gradient ends read inf and
    // -inf.
    EXPECT_EQ(texts(legend_values(all_nan)), (Strings{"inf", "inf", "inf", "inf", "-inf"}));
}

TEST(BarSpiral, TurnLabelsAreCutToTenBytes) {
    EXPECT_EQ(texts(turn_labels(bar::spiral_common::render(bar_spec({"abcdefghijkl"}, {1})))), Strings{"abcdefghij"});
    // The last character takes two bytes, the tenth and the eleventh. A cut after ten would split
    // it, so it is dropped whole and nine bytes remain.
    EXPECT_EQ(texts(turn_labels(bar::spiral_common::render(bar_spec({"abcdefghi\xc3\xa9"}, {1})))),
              Strings{"abcdefghi"});
    EXPECT_EQ(wedges(bar::spiral_common::render(bar_spec({"a<b"}, {1})))[0]["data-lbl"], "a&lt;b");
}

TEST(BarSpiral, BarsAsManyAsBothLists) {
    // The shorter list sets the count: five labels and three values give three bars. With either
    // list empty the result is an empty string, not an empty page.
    EXPECT_EQ(wedges(bar::spiral_common::render(bar_spec({"a", "b", "c", "d", "e"}, {1, 2, 3}))).size(), 3u);
    EXPECT_EQ(bar::spiral_common::render(bar_spec({}, {1})), "");
}

struct RampCase {
    double t;
    std::uint32_t colour;
};

class BarSpiralRamp : public ::testing::TestWithParam<RampCase> {};

TEST_P(BarSpiralRamp, TwoHalvesThroughTheMiddle) {
    // Each half blends its own pair of colours, and fractions are cut off. At 0.25, red is midway
    // between 0x63 and 0xab, which is 0x87. NaN gives black, the colour of a NaN wedge.
    EXPECT_EQ(bar::spiral_common::ramp(0x636efa, 0xf43f5e, GetParam().t), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(Table, BarSpiralRamp,
                         ::testing::Values(RampCase{0, 0x636efa}, RampCase{0.5, 0xab56ac}, RampCase{1, 0xf43f5e},
                                           RampCase{NaN, 0}, RampCase{0.25, 0x8762d3}));

}  // namespace
