// The trend, office, circular and custom-marker lollipops: worked examples
// and edge cases.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "lollipop_spec_of.h"
#include "services/plot/statistical/lollipop/circular.h"
#include "services/plot/statistical/lollipop/custom.h"
#include "services/plot/statistical/lollipop/office.h"
#include "services/plot/statistical/lollipop/trend.h"
#include "support/page_probe.h"

namespace lollipop = tarn::lollipop;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::lollipop_spec;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(LollipopTrend, WorkedExample) {
    const auto s = lollipop_spec({"1951", "1961", "1971", "1981", "1991", "2001", "2011", "2021"},
                                 {-0.3, -0.15, 0.05, 0.22, 0.38, 0.61, 0.85, 1.1});
    const std::string page = lollipop::trend::render(s);
    EXPECT_EQ(tarn_test::data_tw(page), "56,42,820,366");
    const auto stems = elements(page, "line", "data-idx");
    // Marks stand in the middle of equal slots: 820 / 8 = 102.5, so the first is at 56 + 51.25 =
    // 107.25, written as 107.
    EXPECT_EQ(column(stems, "x1"), (Strings{"107", "209", "312", "414", "517", "619", "722", "824"}));
    // Stems start at zero inside the range -0.3 to 1.1. Zero lies 0.3 / 1.4 * 366 = 78 above the
    // bottom edge at 408, so at 330.
    EXPECT_EQ(column(stems, "y1"), Strings(8, "330"));
    // The stem colour blends from the neutral grey by |v| / max: 0.3 / 1.1 = 0.27 of the way to
    // blue. Red goes from 203 to 156, which is 9c.
    EXPECT_EQ(stems[0]["stroke"], "#9cc3e5");
    EXPECT_EQ(stems[7]["stroke"], "#e05a20");
    const auto dots = elements(page, "circle", "data-idx");
    // The larger radius marks the peak, the value with the greatest magnitude.
    EXPECT_EQ(column(dots, "r"), (Strings{"4", "4", "4", "4", "4", "4", "4", "6"}));
    const auto average = elements(page, "path", "stroke-dasharray=\"5,3\"");
    ASSERT_EQ(average.size(), 1u);
    // Each point averages a mark with its neighbours, and the window shrinks at the ends instead
    // of padding. The first point is the mean of -0.3 and -0.15, -0.225, which lies 19 above the
    // bottom edge at 408, so at 389.
    EXPECT_EQ(average[0]["d"], "M107,389 L209,365 L312,320 L414,273 L517,225 L619,170 L722,107 L824,75");
    // The peak stands at the top edge: the call-out goes beside its dot, on
    // the side with more room, clear of the peak's stem.
    EXPECT_EQ(elements(page, "path", "marker-end")[0]["d"], "M798,42 L814,42");
    const auto callout = elements(page, "text", "fill=\"#1e293b\"");
    ASSERT_EQ(callout.size(), 1u);
    EXPECT_EQ(callout[0].text, "2021 (1.10)");
    // The text ends 4 before the arrow's tail, 798 - 4 = 794, and is anchored at its end so that
    // it grows away from the dot. Its baseline is 4 under the dot's centre.
    EXPECT_EQ(callout[0]["x"], "794");
    EXPECT_EQ(callout[0]["y"], "46");
    EXPECT_EQ(callout[0]["text-anchor"], "end");
    EXPECT_TRUE(elements(page, "text", "tw-xt")[0].has("transform"));
    // The arrow refers to this marker by its id, so the definition has to be on the same page or
    // the path would have no head.
    EXPECT_NE(page.find("<marker id=\"tw-lollipop-arrowhead\""), std::string::npos);
}

TEST(LollipopTrend, ScaleWindowAndPeak) {
    struct Colour {
        double v, maxabs;
        std::uint32_t rgb;
    };
    // Zero of either sign gives the neutral colour. A value beyond maxabs is held at the end of
    // the scale, as -9 against 5 shows, and NaN gives black instead of an undefined blend.
    for (const Colour& c : {Colour{0, 1, 0xcbd5e1}, Colour{-0.0, 1, 0xcbd5e1}, Colour{5, 5, 0xe05a20},
                            Colour{-5, 5, 0x2196f3}, Colour{-9, 5, 0x2196f3}, Colour{NaN, 5, 0x000000}}) {
        EXPECT_EQ(lollipop::trend::scale_color(c.v, c.maxabs), c.rgb) << c.v;
    }
    struct Window {
        std::size_t count, h;
    };
    // The half window agrees with count / 24 in whole numbers, held between 1 and 3: 47 / 24 gives
    // 1, 48 / 24 gives 2, and 72 / 24 gives 3, the upper limit.
    for (const Window& w : {Window{1, 1}, Window{47, 1}, Window{48, 2}, Window{71, 2}, Window{72, 3}, Window{1000, 3}}) {
        EXPECT_EQ(lollipop::trend::half_window(w.count), w.h) << w.count;
    }
    struct Case {
        std::vector<double> values;
        Strings radii;
        std::size_t averages;     // moving-average paths
        std::string callout_y;    // above or beside the peak
    };
    // An average is drawn from three marks on. A call-out beside the peak has its baseline 4 under
    // the dot, 42 + 4 = 46, and one above it 14 over the dot, 408 - 14 = 394. NaN cannot become
    // the peak, so in the last case the first 1 does.
    const Case cases[] = {
        {{3}, {"6"}, 0, "46"},                       // at the top edge: beside it
        {{-2, 2}, {"6", "4"}, 0, "394"},             // the earlier of equal magnitudes, low enough: above
        {{0, 0, 0}, {"6", "4", "4"}, 1, "394"},      // all zero: on the bottom edge, above
        {{NaN, 1, 1}, {"4", "6", "4"}, 1, "46"},
    };
    for (const Case& c : cases) {
        const std::string page = lollipop::trend::render(lollipop_spec(tarn_test::letters(c.values.size()), c.values));
        EXPECT_EQ(column(elements(page, "circle", "data-idx"), "r"), c.radii) << c.values.size();
        EXPECT_EQ(elements(page, "path", "stroke-dasharray=\"5,3\"").size(), c.averages);
        EXPECT_EQ(elements(page, "text", "fill=\"#1e293b\"")[0]["y"], c.callout_y) << c.values[0];
    }
    // More values than labels: the undrawn values still set the colour scale.
    const std::string page = lollipop::trend::render(lollipop_spec({"a"}, {1, 4}));
    // One label leaves one mark, but the maximum is still 4, so value 1 is a quarter of the way to
    // orange. If the scale used the drawn mark alone, this stem would have the full #e05a20.
    EXPECT_EQ(elements(page, "line", "data-idx")[0]["stroke"], "#d0b6b0");
}

TEST(LollipopOffice, GroupedPanels) {
    auto s = lollipop_spec({"a", "b", "c", "d"}, {10, 20, 30, 40}, {"x", "x", "<y>", "<y>"});
    s.palette = {0x111111, 0x222222};
    const std::string page = lollipop::office::render(s);
    // The top margin of 56 leaves space for the group headers that stand above the plot.
    EXPECT_EQ(tarn_test::data_tw(page), "64,56,810,372");
    EXPECT_EQ(elements(page, "line", "tw-ax-x").size(), 0u);
    // The axis ends 8% of the data's spread above the highest value: 40 + 0.08 * (40 - 10) =
    // 42.40.
    EXPECT_EQ(texts(elements(page, "text", "tw-yt")).back(), "42.40");
    const auto bands = elements(page, "rect", "opacity=\"0.04\"");
    // Two panels share the width of 810 with a gap of 9.72 between them: (810 - 9.72) / 2 =
    // 400.14, and the second starts at 64 + 400.14 + 9.72 = 473.86.
    EXPECT_EQ(column(bands, "x"), (Strings{"64.00", "473.86"}));
    EXPECT_EQ(column(bands, "width"), (Strings{"400.14", "400.14"}));
    EXPECT_EQ(column(bands, "fill"), (Strings{"#111111", "#222222"}));
    const auto bars = elements(page, "line", "stroke-width=\"4\"");
    // The mean bar is drawn 4 inside its panel at both ends: 64 + 4 = 68 and 464.14 - 4 = 460.14.
    EXPECT_EQ(bars[0]["x1"], "68.00");
    EXPECT_EQ(bars[0]["x2"], "460.14");
    // The bar stands at the group's mean: 15 of 42.4 over a height of 372 is 131 up from the
    // bottom edge at 428, so at 297.
    EXPECT_EQ(bars[0]["y1"], "297");
    const auto pills = elements(page, "rect", "rx=\"9\"");
    // The header pill is centred on its panel, whose middle is 264.07, and reaches 38 to each
    // side.
    EXPECT_EQ(pills[0]["x"], "226.07");
    EXPECT_EQ(pills[0]["y"], "30");
    const auto headers = elements(page, "text", "font-weight=\"600\"");
    EXPECT_EQ(texts(headers), (Strings{"x", "&lt;y&gt;"}));
    EXPECT_EQ(headers[0]["y"], "43");
    const auto stems = elements(page, "line", "data-idx");
    EXPECT_EQ(column(stems, "data-idx"), (Strings{"0", "1", "2", "3"}));
    // Grouped stems start at their own panel's mean, not at the bottom edge: 15 gives 297 and 35
    // gives 121.
    EXPECT_EQ(column(stems, "y1"), (Strings{"297", "297", "121", "121"}));
    EXPECT_EQ(elements(page, "circle", "r=\"3.2\"").size(), 4u);
    // In grouped panels the stem alone carries the mark's data, and its dot is a plain circle.
    // Without groups the dots carry data-idx as well, and the next test reads them that way.
    EXPECT_EQ(elements(page, "circle", "data-idx").size(), 0u);
    // Sorted so the groups interleave: one panel per group in order of first appearance.
    s.sort_order = "desc";
    s.groups = {"x", "y", "x", "y"};
    const auto sorted = elements(lollipop::office::render(s), "line", "data-idx");
    // Descending order gives the groups y, x, y, x. The y panel comes first with marks 0 and 2,
    // then x with 1 and 3. The index is the position after sorting, so it need not rise along the
    // page.
    EXPECT_EQ(column(sorted, "data-idx"), (Strings{"0", "2", "1", "3"}));
}

TEST(LollipopOffice, UngroupedAndOddValues) {
    struct Case {
        std::vector<double> values;
        std::vector<std::string> groups;
        Strings cy;
        Strings ticks;  // lowest and highest
    };
    // Equal values have no spread, so 5 sits on the top edge with no padding. All zero or all NaN
    // falls back to an axis from 0 to 1. For -10 and 10 the spread is 20, and 8% of it, 1.6, is
    // added at both ends.
    const Case cases[] = {
        {{5, 5}, {}, {"56", "56"}, {"0.00", "5.00"}},
        {{0, 0}, {"g"}, {"428", "428"}, {"0.00", "1.00"}},  // one group short of the marks: ungrouped
        {{NaN, NaN}, {}, {"428", "428"}, {"0.00", "1.00"}},
        {{-10, 10}, {}, {"403", "82"}, {"-11.60", "11.60"}},
    };
    for (const Case& c : cases) {
        const std::string page = lollipop::office::render(lollipop_spec({"a", "b"}, c.values, c.groups));
        const auto stems = elements(page, "line", "data-idx");
        // Ungrouped stems start at the bottom edge, 56 + 372 = 428, even when the values cross
        // zero.
        EXPECT_EQ(column(stems, "y1"), Strings(2, "428")) << c.values[0];
        EXPECT_EQ(column(elements(page, "circle", "data-idx"), "cy"), c.cy) << c.values[0];
        const auto ticks = texts(elements(page, "text", "tw-yt"));
        EXPECT_EQ(ticks.front(), c.ticks[0]) << c.values[0];
        EXPECT_EQ(ticks.back(), c.ticks[1]) << c.values[0];
    }
    // Empty group name, NaN in a group: drawn, the mean bar on the bottom edge.
    const std::string page = lollipop::office::render(lollipop_spec({"a", "b"}, {NaN, 3}, {"", ""}));
    EXPECT_EQ(elements(page, "line", "stroke-width=\"4\"")[0]["y1"], "428");
    EXPECT_EQ(texts(elements(page, "text", "font-weight=\"600\"")), Strings{""});
    EXPECT_EQ(lollipop::office::render(lollipop_spec({}, {})), "");
}

TEST(LollipopCircular, WorkedExampleAndRanges) {
    const auto s = lollipop_spec({"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}, {24, 38, 17, 42, 29});
    std::string page = lollipop::circular::render(s);
    EXPECT_EQ(tarn_test::data_tw(page), "0,0,900,480");
    const auto rings = elements(page, "circle", "stroke-dasharray=\"2,3\"");
    // The outer ring has radius 0.42 * 480 = 201.6 and the inner circle 0.32 of that, 64.51. Four
    // equal steps of 34.27 lead from the inner circle to the outer ring.
    EXPECT_EQ(column(rings, "r"), (Strings{"98.78", "133.06", "167.33", "201.60"}));
    EXPECT_EQ(column(rings, "cx"), Strings(4, "450.00"));
    EXPECT_EQ(column(rings, "cy"), Strings(4, "250.00"));
    const auto ring_values = elements(page, "text", "font-size=\"8\"");
    EXPECT_EQ(texts(ring_values), (Strings{"10.50", "21.00", "31.50", "42.00"}));
    // Each ring's value stands 2 above the top of its ring: 250 - 98.78 - 2 = 149.22.
    EXPECT_EQ(column(ring_values, "y"), (Strings{"149.22", "114.94", "80.67", "46.40"}));
    const auto stems = elements(page, "line", "data-idx");
    // Mark 0 points straight up from the inner circle. Value 24 of 42 adds 78.34 to the radius, so
    // the stem ends at 250 - 142.85 = 107.15.
    EXPECT_EQ(stems[0]["x1"] + "," + stems[0]["y1"] + " " + stems[0]["x2"] + "," + stems[0]["y2"],
              "450.00,185.49 450.00,107.15");
    // Marks go clockwise, 360 / 5 = 72 degrees apart, so mark 1 starts at x = 450 + 64.51 sin 72 =
    // 511.35.
    EXPECT_EQ(stems[1]["x1"] + "," + stems[1]["y1"] + " " + stems[1]["x2"] + "," + stems[1]["y2"],
              "511.35,230.06 629.32,191.74");
    const auto labels = elements(page, "text", "fill=\"#475569\"");
    // Labels lie on a circle 16 outside the last ring, with the baseline 3 lower: 250 - 217.6 + 3
    // = 35.40.
    EXPECT_EQ(labels[0]["x"] + "," + labels[0]["y"], "450.00,35.40");
    EXPECT_EQ(labels[1]["x"] + "," + labels[1]["y"], "656.95,185.76");

    page = lollipop::circular::render(lollipop_spec({"negative", "abcdefghijklmnopq"}, {-4, -2}));
    // With negative values the scale starts at the smallest, -4, and still reaches up to 1, which
    // gives steps of 5 / 4 = 1.25.
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"8\"")), (Strings{"-2.75", "-1.50", "-0.25", "1.00"}));
    const auto low = elements(page, "line", "data-idx")[0];
    EXPECT_EQ(low["x1"] + low["y1"], low["x2"] + low["y2"]);  // the smallest value on the inner circle
    // Labels are cut to 12 characters here too.
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#475569\""))[1], "abcdefghijkl");
    page = lollipop::circular::render(lollipop_spec({"a"}, {0.5}));
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"8\"")), (Strings{"0.25", "0.50", "0.75", "1.00"}));
    EXPECT_EQ(elements(page, "line", "data-idx")[0]["x2"], "450.00");  // straight up
}

TEST(LollipopCustom, WorkedExampleAndRanges) {
    auto s = lollipop_spec({"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}, {24, 38, 17, 42, 29});
    s.show_values = true;
    std::string page = lollipop::custom::render(s);
    EXPECT_EQ(tarn_test::data_tw(page), "56,42,824,386");
    // The grid divides the height of 386 into five steps of 77.2, counted up from the bottom edge
    // at 428. The fraction is dropped from the offset before it is subtracted, so the second line
    // is at 428 - 77 = 351.
    EXPECT_EQ(column(elements(page, "line", "tw-gl"), "y1"), (Strings{"428", "351", "274", "197", "120", "42"}));
    EXPECT_EQ(column(elements(page, "text", "tw-yt"), "x"), Strings(6, "52"));
    const auto stems = elements(page, "line", "data-idx");
    EXPECT_EQ(column(stems, "x1"), (Strings{"138", "303", "468", "632", "797"}));
    EXPECT_EQ(column(stems, "y1"), Strings(5, "428"));
    // Value 24 of 42 rises 220 from the bottom edge, to 208, and the largest value reaches the top
    // edge at 42.
    EXPECT_EQ(column(stems, "y2"), (Strings{"208", "79", "272", "42", "162"}));
    EXPECT_EQ(column(stems, "stroke"), Strings(5, "#94a3b8"));
    const auto diamonds = elements(page, "path", "stroke=\"#ffffff\"");
    // The diamond reaches 7 from the mark's centre (138, 208) in each direction, drawn clockwise
    // from its top corner.
    EXPECT_EQ(diamonds[0]["d"], "M138.00,201.00L145.00,208.00L138.00,215.00L131.00,208.00Z");
    EXPECT_EQ(diamonds[0]["fill"], "#000000");
    // The value text stands 13 above the mark's centre, 208 - 13 = 195, which clears the diamond's
    // upper corner at 201.
    EXPECT_EQ(elements(page, "text", "font-weight=\"600\"")[0]["y"], "195");
    EXPECT_EQ(column(elements(page, "text", "tw-xt"), "y"), Strings(5, "442"));

    s = lollipop_spec({"a", "b", "c"}, {-4, -1, -2}, {"p", "q", "p"});
    s.palette = {0x0000ff, 0x00ff00};
    page = lollipop::custom::render(s);
    EXPECT_EQ(column(elements(page, "line", "data-idx"), "y1"), Strings(3, "42"));  // hanging from the top edge
    // The range runs from -4 up to zero, so the lowest value reaches the bottom edge while zero is
    // the top edge.
    EXPECT_EQ(elements(page, "line", "data-idx")[0]["y2"], "428");
    // Only the diamonds take the group colour: p is rank 0 and q rank 1, so the third mark repeats
    // the first one's colour.
    EXPECT_EQ(column(elements(page, "path", "stroke=\"#ffffff\""), "fill"), (Strings{"#0000ff", "#00ff00", "#0000ff"}));
    page = lollipop::custom::render(lollipop_spec(tarn_test::letters(15), std::vector<double>(15, 0.5)));
    EXPECT_EQ(elements(page, "text", "tw-xt").size(), 8u);
    // The axis reaches at least 1, so values of 0.5 end halfway up the plot.
    EXPECT_EQ(texts(elements(page, "text", "tw-yt")).back(), "1.00");
}

}  // namespace
