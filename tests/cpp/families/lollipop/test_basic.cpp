// The basic lollipop: the worked example and its edge cases.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "lollipop_spec_of.h"
#include "services/plot/statistical/lollipop/basic.h"
#include "support/page_probe.h"

namespace basic = tarn::lollipop::basic;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::lollipop_spec;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// Five marks share a width of 824 in slots of 164.8, and each stem stands in the middle of its
// slot, the first at 56 + 82.4 = 138. Heights lose their fraction before they are taken from the
// bottom: 24 of 42 gives 386 * 24 / 42 = 220.57, so 428 - 220 = 208. Rounding down the final y
// instead would give 207.
TEST(LollipopBasic, WorkedExample) {
    const std::string page = basic::render(lollipop_spec(tarn_test::letters(5), {24, 38, 17, 42, 29}));
    EXPECT_EQ(tarn_test::data_tw(page), "56,42,824,386");
    const auto grid = elements(page, "line", "tw-gl");
    EXPECT_EQ(column(grid, "y1"), (Strings{"428", "351", "274", "197", "120", "42"}));
    // With gridlines off the lines are still in the page, only hidden by their style.
    EXPECT_EQ(column(grid, "style"), Strings(6, "display:none"));
    const auto ticks = elements(page, "text", "tw-yt");
    EXPECT_EQ(column(ticks, "y"), (Strings{"432", "355", "278", "201", "124", "46"}));
    EXPECT_EQ(texts(ticks), (Strings{"0.00", "8.40", "16.80", "25.20", "33.60", "42.00"}));
    const auto stems = elements(page, "line", "data-idx");
    EXPECT_EQ(column(stems, "x1"), (Strings{"138", "303", "468", "632", "797"}));
    EXPECT_EQ(column(stems, "y1"), Strings(5, "428"));
    EXPECT_EQ(column(stems, "y2"), (Strings{"208", "79", "272", "42", "162"}));
    EXPECT_EQ(column(stems, "stroke"), Strings(5, "#000000"));
    const auto dots = elements(page, "circle", "data-idx");
    EXPECT_EQ(column(dots, "cy"), (Strings{"208", "79", "272", "42", "162"}));
    EXPECT_EQ(column(dots, "data-y"), (Strings{"24.00", "38.00", "17.00", "42.00", "29.00"}));
    const auto labels = elements(page, "text", "tw-xt");
    EXPECT_EQ(column(labels, "y"), Strings(5, "442"));
    EXPECT_FALSE(labels[0].has("transform"));
    EXPECT_EQ(page.find("font-size=\"10\" fill=\"#374151\""), std::string::npos);  // no value labels
}

// Stems start at the zero line, wherever the range puts it. For -5 and -10 the top of the range is
// zero, so the stems hang from 42; for -10 and 30 zero lies 96 above the bottom, at 332. Positive
// tops below 1 are raised to 1, equal values keep zero as the lower end, and a NaN is left out of
// the range.
TEST(LollipopBasic, ValueRangeAndZeroLine) {
    struct Case {
        std::vector<double> values;
        std::string base;     // y of the zero line
        Strings tick_texts;  // lowest and highest tick
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {{-5, -10}, "42", {"-10.00", "0.00"}},
        {{-10, 30}, "332", {"-10.00", "30.00"}},  // a quarter of 386 above 428
        {{0.1, 0.2, 0.3}, "428", {"0.00", "1.00"}},
        {{0, 0}, "428", {"0.00", "1.00"}},
        {{5, 5}, "428", {"0.00", "5.00"}},
        {{nan, 2}, "428", {"0.00", "2.00"}},
        {{1e308, -1e308}, "428", {"NaN", "inf"}},  // an infinite range, not a saturated number
    };
    for (const Case& c : cases) {
        const std::string page = basic::render(lollipop_spec(tarn_test::letters(c.values.size()), c.values));
        const auto stems = elements(page, "line", "data-idx");
        // Stops the test before the first stem is read from a list that might be empty.
        ASSERT_EQ(stems.size(), c.values.size());
        EXPECT_EQ(stems[0]["y1"], c.base) << c.values[0];
        const auto ticks = texts(elements(page, "text", "tw-yt"));
        EXPECT_EQ(ticks.front(), c.tick_texts[0]) << c.values[0];
        EXPECT_EQ(ticks.back(), c.tick_texts[1]) << c.values[0];
    }
    // A NaN mark sits on the lower edge and reads 0.00.
    const std::string page = basic::render(lollipop_spec({"a", "b"}, {nan, 2}));
    const auto dots = elements(page, "circle", "data-idx");
    EXPECT_EQ(dots[0]["cy"], "428");
    EXPECT_EQ(dots[0]["data-y"], "0.00");
}

// Up to 7 marks the labels stay level. From 8 on they are rotated, and the plot gives up 20 of its
// height for them, 386 to 366. Up to 14 every label is shown; 15 marks show 8, and 30 show 10.
TEST(LollipopBasic, LabelsByMarkCount) {
    struct Case {
        std::size_t marks;
        std::string plot_h;  // from the bottom margin
        bool rotated;
        std::size_t labels;
    };
    const Case cases[] = {{7, "386", false, 7}, {8, "366", true, 8}, {14, "366", true, 14},
                          {15, "366", true, 8},  {30, "366", true, 10}};
    for (const Case& c : cases) {
        const std::string page = basic::render(lollipop_spec(tarn_test::letters(c.marks), std::vector<double>(c.marks, 1)));
        EXPECT_EQ(tarn_test::data_tw(page), "56,42,824," + c.plot_h) << c.marks;
        const auto labels = elements(page, "text", "tw-xt");
        ASSERT_EQ(labels.size(), c.labels) << c.marks;
        EXPECT_EQ(labels[0].has("transform"), c.rotated) << c.marks;
    }
    const std::string page = basic::render(lollipop_spec(tarn_test::letters(30), std::vector<double>(30, 1)));
    // With 30 marks the second label shown is L3, so the labels kept are every third one and not
    // simply the first ten.
    EXPECT_EQ(texts(elements(page, "text", "tw-xt"))[1], "L3");
}

// Colours go to groups in order of first appearance: b comes first and takes the first palette
// entry, a takes the second, and the later b reuses the first. Sorting the names would swap the
// two colours.
TEST(LollipopBasic, ValuesColoursAndGrid) {
    auto s = lollipop_spec({"a", "b", "c"}, {4, -2, 0.5}, {"b", "a", "b"});
    s.show_values = true;
    s.gridlines = true;
    s.palette = {0x123456, 0xabcdef};
    const std::string page = basic::render(s);
    EXPECT_EQ(column(elements(page, "line", "data-idx"), "stroke"), (Strings{"#123456", "#abcdef", "#123456"}));
    EXPECT_EQ(column(elements(page, "circle", "data-idx"), "fill"), (Strings{"#123456", "#abcdef", "#123456"}));
    const auto values = elements(page, "text", "fill=\"#374151\"");
    ASSERT_EQ(values.size(), 3u);
    const auto dots = elements(page, "circle", "data-idx");
    // The number stands 9 above its dot for negative values as well, although the stem of -2
    // points down.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(std::stoi(values[i]["y"]), std::stoi(dots[i]["cy"]) - 9);
    EXPECT_EQ(texts(values), (Strings{"4.00", "-2.00", "0.50"}));
    EXPECT_EQ(elements(page, "line", "display:none").size(), 0u);
    // Without a palette the groups no longer matter, and all marks take the single colour.
    s.palette.clear();
    s.color = 0xff0000;
    EXPECT_EQ(column(elements(basic::render(s), "circle", "data-idx"), "fill"), Strings(3, "#ff0000"));
    // A value without a label makes no mark, so the answer is the empty text.
    EXPECT_EQ(basic::render(lollipop_spec({}, {1})), "");
}

}  // namespace
