// The horizontal lollipops (Cleveland and conditional colour) and the
// diverging lollipop: their worked examples and edge cases.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "lollipop_spec_of.h"
#include "services/plot/statistical/lollipop/cleveland.h"
#include "services/plot/statistical/lollipop/conditional_color.h"
#include "services/plot/statistical/lollipop/diverging.h"
#include "support/page_probe.h"

namespace lollipop = tarn::lollipop;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::lollipop_spec;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Stems and dots carry data-idx while grid lines and axes do not, so this filter leaves one
// element per mark for the given tag.
std::vector<tarn_test::Element> marks(const std::string& page, const char* tag) {
    return elements(page, tag, "data-idx");
}

TEST(LollipopCleveland, WorkedExampleAndRanges) {
    auto s = lollipop_spec(tarn_test::letters(5), {24, 38, 17, 42, 29});
    std::string page = lollipop::cleveland::render(s);
    // The left margin of 140 makes room for the row names: 900 - 140 - 28 = 732 wide and 480 - 42
    // - 44 = 394 high.
    EXPECT_EQ(tarn_test::data_tw(page), "140,42,732,394");
    const auto stems = marks(page, "line");
    EXPECT_EQ(column(stems, "x1"), Strings(5, "140"));
    // Rows share the height evenly and marks sit in the middle: 42 + 394 / 5 / 2 = 81.4, written
    // as 81.
    EXPECT_EQ(stems[0]["y1"], "81");
    EXPECT_EQ(column(marks(page, "circle"), "r"), Strings(5, "6"));
    // The axis starts at zero when all values are positive and is cut into five equal steps, here
    // 42 / 5 = 8.4.
    EXPECT_EQ(texts(elements(page, "text", "tw-xt")), (Strings{"0.00", "8.40", "16.80", "25.20", "33.60", "42.00"}));
    EXPECT_EQ(elements(page, "line", "stroke-dasharray=\"2,3\"").size(), 5u);

    struct Case {
        std::vector<double> values;
        std::string zero_x;
        Strings anchors;  // of the value texts
        std::string first_tick;
    };
    // The axis always takes in zero. For -10 and 30 it spans 40, so zero stands at 140 + 732 * 10
    // / 40 = 323. In the 0.2 and 0.5 case the axis runs to 1, so 0.5 is clear of the right end and
    // its text can follow the dot.
    const Case cases[] = {
        // The -10 stands at the plot's left end: before its dot it would
        // lie on the row names, so it follows its dot, over the stem.
        {{-5, -10}, "872", {"end", "start"}, "-10.00"},
        // The 30 stands at the plot's right end: its value, which would run
        // past the picture, comes before its dot.
        {{-10, 30}, "323", {"start", "end"}, "-10.00"},
        {{0.2, 0.5}, "140", {"start", "start"}, "0.00"},
        {{-0.004, NaN}, "142", {"start", "end"}, "-0.00"},
        // A value so small that a unit's axis would draw it under a pixel
        // long: the axis runs to it, and its ticks tell their steps apart.
        {{-0.001, NaN}, "872", {"start", "end"}, "-0.0010"},
    };
    for (const Case& c : cases) {
        s = lollipop_spec(tarn_test::letters(c.values.size()), c.values);
        s.show_values = true;
        page = lollipop::cleveland::render(s);
        EXPECT_EQ(marks(page, "line")[0]["x1"], c.zero_x) << c.values[0];
        // An anchor of "end" puts the value text before its dot, and "start" puts it after. The
        // size and fill together select these texts alone.
        EXPECT_EQ(column(elements(page, "text", "font-size=\"10\" fill=\"#374151\""), "text-anchor"), c.anchors);
        EXPECT_EQ(texts(elements(page, "text", "tw-xt"))[0], c.first_tick);
    }
    s = lollipop_spec({"one"}, {3});
    EXPECT_EQ(marks(lollipop::cleveland::render(s), "line")[0]["y1"], "239");  // 42 + 394 / 2
    // Names are cut at 18 bytes. The first loses its 19th letter. In the second, bytes 18 and 19
    // form one character, so the whole character is dropped and 17 letters remain.
    s = lollipop_spec({"abcdefghijklmnopqrs", "abcdefghijklmnopq\xc3\xa9"}, {1, 2});
    EXPECT_EQ(texts(elements(lollipop::cleveland::render(s), "text", "tw-yt")),
              (Strings{"abcdefghijklmnopqr", "abcdefghijklmnopq"}));
}

TEST(LollipopConditionalColor, WorkedExampleAndRanges) {
    auto s = lollipop_spec({"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"}, {24, -38, 17, -12, 29, -6});
    std::string page = lollipop::conditional_color::render(s);
    EXPECT_EQ(tarn_test::data_tw(page), "140,42,732,394");
    // Positions drop their fraction instead of rounding: the grid step is 732 / 5 = 146.4, and the
    // third line at 432.8 is written 432.
    EXPECT_EQ(column(elements(page, "line", "tw-gl"), "x1"), (Strings{"140", "286", "432", "579", "725", "872"}));
    const auto stems = marks(page, "line");
    // All stems start at zero, which stands 38 / 67 of the way along the range from -38 to 29: 140
    // + 415.16 = 555.
    EXPECT_EQ(column(stems, "x1"), Strings(6, "555"));
    EXPECT_EQ(column(stems, "y1"), (Strings{"74", "140", "206", "271", "337", "403"}));
    // Value 24 lies 62 above the lowest value: 140 + 732 * 62 / 67 = 817.
    EXPECT_EQ(stems[0]["x2"], "817");
    EXPECT_EQ(stems[0]["stroke"], "#e69f00");
    EXPECT_EQ(stems[1]["x2"], "140");
    EXPECT_EQ(stems[1]["stroke"], "#56b4e9");
    const auto ticks = elements(page, "text", "tw-xt");
    EXPECT_EQ(texts(ticks), (Strings{"-38.00", "-24.60", "-11.20", "2.20", "15.60", "29.00"}));
    // Tick labels sit 14 under the plot's bottom edge at 42 + 394 = 436.
    EXPECT_EQ(column(ticks, "y"), Strings(6, "450"));

    struct Case {
        std::vector<double> values;
        std::string zero_x;
        Strings ends;
        Strings colours;
    };
    // The colour is chosen by value >= 0, so negative zero counts as positive and NaN falls to the
    // other colour, with its stem kept at zero length. An axis shorter than one unit is stretched
    // to 1, which puts 0.5 halfway, at 506.
    const Case cases[] = {
        {{3, 5}, "140", {"579", "872"}, {"#e69f00", "#e69f00"}},
        {{-3, -5}, "872", {"432", "140"}, {"#56b4e9", "#56b4e9"}},
        {{0, -0.0}, "140", {"140", "140"}, {"#e69f00", "#e69f00"}},
        {{0.5, 0.5}, "140", {"506", "506"}, {"#e69f00", "#e69f00"}},
        {{NaN, 1}, "140", {"140", "872"}, {"#56b4e9", "#e69f00"}},
    };
    for (const Case& c : cases) {
        page = lollipop::conditional_color::render(lollipop_spec({"a", "b"}, c.values));
        const auto ms = marks(page, "line");
        EXPECT_EQ(ms[0]["x1"], c.zero_x) << c.values[0];
        EXPECT_EQ(column(ms, "x2"), c.ends) << c.values[0];
        EXPECT_EQ(column(ms, "stroke"), c.colours) << c.values[0];
    }
    EXPECT_EQ(lollipop::conditional_color::render(lollipop_spec({"a"}, {})), "");
}

TEST(LollipopDiverging, WorkedExampleAndMeans) {
    auto s = lollipop_spec({"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}, {24, -38, 17, -42, 29});
    s.show_values = true;
    std::string page = lollipop::diverging::render(s);
    EXPECT_EQ(tarn_test::data_tw(page), "64,42,816,386");
    // The values add up to -10, so the mean of the five is -2.00. Stems, colours and texts below
    // all measure from this mean, not from zero.
    EXPECT_NE(page.find(">mean -2.00</text>"), std::string::npos);
    const auto stems = marks(page, "line");
    EXPECT_EQ(column(stems, "x1"), (Strings{"145", "308", "472", "635", "798"}));
    // The mean line is fixed at mid-height, 42 + 386 / 2 = 235, whatever the values are, because
    // the scale is symmetric about it.
    EXPECT_EQ(column(stems, "y1"), Strings(5, "235"));
    EXPECT_EQ(stems[0]["y2"], "115");
    EXPECT_EQ(stems[0]["stroke"], "#10b981");
    EXPECT_EQ(stems[1]["y2"], "401");
    EXPECT_EQ(stems[1]["stroke"], "#ef4444");
    const auto devs = elements(page, "text", "fill=\"#374151\"");
    // The text is the deviation, 24 - (-2) = 26, with an explicit plus sign.
    EXPECT_EQ(devs[0].text, "+26.00");
    // The text goes beyond the dot, away from the stem: 9 above it for a rise, 115 - 9 = 106, and
    // 14 below it for a fall, 401 + 14 = 415.
    EXPECT_EQ(devs[0]["y"], "106");
    EXPECT_EQ(devs[1].text, "-36.00");
    EXPECT_EQ(devs[1]["y"], "415");
    EXPECT_EQ(column(elements(page, "text", "tw-xt"), "y"), Strings(5, "442"));

    struct Case {
        std::vector<double> values;
        std::string mean;
        Strings colours;
        std::string first_text;
    };
    // A deviation of exactly zero counts as a rise: green and with a plus sign. One NaN makes the
    // plain mean unusable, so the mean is written as 0.00 and all three marks take the falling
    // colour, the finite ones too.
    const Case cases[] = {
        {{5, 5, 5}, "mean 5.00", Strings(3, "#10b981"), "+0.00"},
        {{7}, "mean 7.00", {"#10b981"}, "+0.00"},
        {{NaN, 1, 2}, "mean 0.00", Strings(3, "#ef4444"), "0.00"},
        {{1, 2, 9}, "mean 4.00", {"#ef4444", "#ef4444", "#10b981"}, "-3.00"},
    };
    for (const Case& c : cases) {
        s = lollipop_spec(tarn_test::letters(c.values.size()), c.values);
        s.show_values = true;
        page = lollipop::diverging::render(s);
        EXPECT_NE(page.find(">" + c.mean + "</text>"), std::string::npos) << c.mean;
        const auto ms = marks(page, "line");
        EXPECT_EQ(column(ms, "stroke"), c.colours) << c.mean;
        EXPECT_EQ(elements(page, "text", "fill=\"#374151\"")[0].text, c.first_text) << c.mean;
        // These cases have no usable deviation, so all stems end on the mean line. The size test
        // leaves out the single-value case, and a NaN first value passes the != 1 test as intended
        // here.
        if (c.values.size() == 3 && c.values[0] != 1) {
            EXPECT_EQ(column(ms, "y2"), Strings(3, "235")) << c.mean;
        }
    }
    // Labels: rotated from 8 items, every second one from 15.
    page = lollipop::diverging::render(lollipop_spec(tarn_test::letters(15), std::vector<double>(15, 1)));
    const auto labels = elements(page, "text", "tw-xt");
    // Marks 0, 2, 4 up to 14 keep their labels, which makes eight.
    EXPECT_EQ(labels.size(), 8u);
    EXPECT_TRUE(labels[0].has("transform"));
    // Rotated labels need more room below, so the plot is 20 lower in height than in the worked
    // example: 366 instead of 386.
    EXPECT_EQ(tarn_test::data_tw(page), "64,42,816,366");
}

}  // namespace
