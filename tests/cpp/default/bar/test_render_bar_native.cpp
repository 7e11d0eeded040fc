// The compact page for many bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/default/bar/render_bar_native.h"
#include "support/canvas_page_probe.h"
#include "support/page_probe.h"

using tarn_test::column;
using tarn_test::count;
using tarn_test::decode_i16;
using tarn_test::elements;
using tarn_test::texts;

namespace {

using Names = std::vector<std::string_view>;
using Values = std::vector<double>;
using Texts = std::vector<std::string>;

tarn::NativePage bars(const Names& labels, const Values& values, tarn::records::NativeChartOpts o = {},
                      std::string_view title = "") {
    return tarn::bar::render_bar_family_native(title, labels, values, o);
}

std::vector<int> lengths(const std::string& page) {
    // 11 is the length of the marker, which puts `at` on the first packed character; the data runs
    // to the closing quote.
    const std::size_t at = page.find("var H=b64('") + 11;
    return decode_i16(std::string_view(page).substr(at, page.find('\'', at) - at));
}

std::vector<std::string_view> many(std::size_t n) {
    // The views returned point into this store, so it has to outlive the call. The next call
    // clears it, which ends the views handed out before.
    static std::vector<std::string> store;
    store.clear();
    for (std::size_t i = 0; i < n; ++i) store.push_back("b" + std::to_string(i));
    return {store.begin(), store.end()};
}

TEST(CompactBars, WorkedExample) {
    const auto out = bars({"north", "south", "east"}, {120, 80, 200}, {}, "Sales");
    const std::string& page = out.page;
    const std::string id = std::to_string(out.id);
    EXPECT_NE(page.find("<svg id=\"twbarsvg" + id + "\" width=\"900\" height=\"500\" data-tw-layout=\"bars v 1\" style=\"display:block\">"),
              std::string::npos);
    // The plot runs from 36 to 452, so quarter steps of 104 give five grid lines; the second 452
    // is the axis.
    EXPECT_EQ(column(elements(page, "line", "x2=\"880\" y1="), "y1"), (Texts{"36", "140", "244", "348", "452", "452"}));
    EXPECT_NE(page.find("<line x1=\"56\" x2=\"880\" y1=\"452\" y2=\"452\" stroke=\"#64748b\"/>"), std::string::npos);
    const auto title = elements(page, "text", "font-weight=\"700\"");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["x"], "450");
    EXPECT_EQ(title[0].text, "Sales");
    const auto labels = elements(page, "text", "y=\"466\"");
    // The plot is 824 wide (56 to 880), so three bars get slots of 274.67, and the first centre is
    // 56 + 137.33.
    EXPECT_EQ(column(labels, "x"), (Texts{"193.33", "468.00", "742.67"}));
    EXPECT_EQ(texts(labels), (Texts{"north", "south", "east"}));
    const auto rects = elements(page, "rect", "class=\"bar\"");
    EXPECT_EQ(column(rects, "x"), (Texts{"56.00", "330.67", "605.33"}));
    // A bar is its slot less a gap of 1.
    EXPECT_EQ(column(rects, "width"), (Texts(3, "273.67")));
    // Bars are written flat on the axis; their lengths are packed separately and set by the
    // script.
    EXPECT_EQ(column(rects, "y"), (Texts(3, "452")));
    EXPECT_EQ(column(rects, "height"), (Texts(3, "0")));
    EXPECT_EQ(rects[0]["fill"], "#636efa");
    // Lengths are fractions of 416 with the decimals dropped: 120 / 200 gives 249.6, so 249, and
    // 80 / 200 gives 166.4, so 166.
    EXPECT_EQ(lengths(page), (std::vector<int>{249, 166, 416}));
    EXPECT_NE(page.find("BARS[i].setAttribute('y',452-H[i]);}"), std::string::npos);
    EXPECT_NE(page.find("window['tw_apply_" + id + "']=function(idx,vals){var bars=BARS,axisPx=452;"),
              std::string::npos);
    EXPECT_NE(page.find("var data=[]"), std::string::npos);
}

TEST(CompactBars, NoBars) {
    tarn::records::NativeChartOpts h;
    h.variant = "horizontal";
    const std::string vertical = bars({}, {1, 2}).page;
    EXPECT_EQ(count(vertical, "<rect class=\"bar\""), 0u);
    EXPECT_EQ(count(vertical, "class=\"tw-xt\""), 0u);
    EXPECT_EQ(lengths(vertical).size(), 2u);  // every value is packed
    const std::string horizontal = bars({"a"}, {}, h).page;
    // The group that holds the labels is written even when there is nothing to put in it.
    EXPECT_NE(horizontal.find("text-anchor=\"end\"></g>"), std::string::npos);  // an empty label group
    EXPECT_EQ(lengths(horizontal).size(), 0u);
}

TEST(CompactBars, LabelsBeyondTheValuesAndValuesBeyondTheLabels) {
    // A bar needs both a label and a value, so the shorter list sets the number of bars, while the
    // packed lengths follow the values.
    EXPECT_EQ(count(bars({"a", "b", "c"}, {1, 2}).page, "<rect class=\"bar\""), 2u);
    Values values(600, 1.0);
    const std::string page = bars({"a", "b", "c"}, values).page;
    EXPECT_EQ(count(page, "<rect class=\"bar\""), 3u);
    EXPECT_EQ(lengths(page).size(), 600u);
}

TEST(CompactBars, OneBar) {
    const std::string v = bars({"a"}, {3}).page;
    EXPECT_EQ(elements(v, "rect", "bar")[0]["width"], "823.00");
    EXPECT_EQ(elements(v, "text", "y=\"466\"")[0]["x"], "468.00");
    tarn::records::NativeChartOpts h;
    h.variant = "horizontal";
    const std::string hz = bars({"a"}, {3}, h).page;
    EXPECT_EQ(elements(hz, "rect", "bar")[0]["height"], "415.00");
    // The single slot of 416 leaves a bar of 415, centred, so it starts half a pixel below 36.
    EXPECT_EQ(elements(hz, "rect", "bar")[0]["y"], "36.50");
    EXPECT_EQ(elements(hz, "text", "x=\"124\"")[0]["y"], "247.00");
}

TEST(CompactBars, ManyBars) {
    const std::string v = bars(many(600), Values(600, 1.0)).page;
    const auto rects = elements(v, "rect", "bar");
    // A slot here is 824 / 600 = 1.37, and taking off the gap would leave 0.37; the width is held
    // at 1.
    EXPECT_EQ(rects[0]["width"], "1.00");
    EXPECT_EQ(column(rects, "x")[1], "57.37");
    EXPECT_EQ(column(rects, "x")[2], "58.75");
    // At most six labels, at k * 599 / 5 rounded down: 119.8 gives b119 and 239.6 gives b239. The
    // last bar is always among them.
    EXPECT_EQ(texts(elements(v, "text", "y=\"466\"")), (Texts{"b0", "b119", "b239", "b359", "b479", "b599"}));
    tarn::records::NativeChartOpts h;
    h.variant = "horizontal";
    const std::string hz = bars(many(600), Values(600, 1.0), h).page;
    // Slots of 0.69 are thinner than the bar, which stays centred on its slot: 36.35 - 0.5 =
    // 35.85, just above the plot's top.
    EXPECT_EQ(elements(hz, "rect", "bar")[0]["y"], "35.85");
    EXPECT_EQ(elements(hz, "rect", "bar")[0]["height"], "1.00");
    EXPECT_EQ(elements(hz, "text", "x=\"124\"").size(), 600u);
    // With seven bars the steps are 6 / 5, so 4.8 gives b4, the next is b6, and b5 gets no label.
    EXPECT_EQ(texts(elements(bars(many(7), Values(7, 1.0)).page, "text", "y=\"466\"")),
              (Texts{"b0", "b1", "b2", "b3", "b4", "b6"}));
}

TEST(CompactBars, LengthsFromTheValueRange) {
    // The range reaches from the smaller of 0 and the lowest value up to the highest: equal
    // positive values fill the plot, all zeros give 0, and for -5 to 5 a zero sits halfway at 208.
    EXPECT_EQ(lengths(bars({"a", "b"}, {2, 2}).page), (std::vector<int>{416, 416}));
    EXPECT_EQ(lengths(bars({"a", "b"}, {0, 0}).page), (std::vector<int>{0, 0}));
    EXPECT_EQ(lengths(bars({"a", "b", "c"}, {-5, 0, 5}).page), (std::vector<int>{0, 208, 416}));
}

TEST(CompactBars, Options) {
    // The variant has to be exactly "horizontal"; these near matches still draw vertical bars,
    // whose heights come from `H`.
    for (std::string_view word : {"Horizontal", "hbar"}) {
        tarn::records::NativeChartOpts o;
        o.variant = word;
        EXPECT_NE(bars({"a"}, {1}, o).page.find("'height',H[i]"), std::string::npos) << word;
    }
    tarn::records::NativeChartOpts c;
    // Bits above the lower 24 are ignored in a colour.
    c.color_hex = 0xff8000 + (1u << 24);
    EXPECT_EQ(elements(bars({"a"}, {1}, c).page, "rect", "bar")[0]["fill"], "#ff8000");
    tarn::records::NativeChartOpts small;
    // Smaller than the margins, yet the plot keeps 10 by 10 pixels: x from 56 to 66, y from 36 to
    // 46 with steps of 2.5 rounded down. The svg itself has the size asked for.
    small.width = 10;
    small.height = 20;
    const std::string page = bars({"a", "b"}, {1, 2}, small).page;
    EXPECT_NE(page.find("width=\"10\" height=\"20\""), std::string::npos);
    EXPECT_EQ(column(elements(page, "line", "x2=\"66\" y1="), "y1"), (Texts{"36", "38", "41", "43", "46", "46"}));
    EXPECT_EQ(column(elements(page, "rect", "bar"), "x"), (Texts{"56.00", "61.00"}));
    EXPECT_EQ(column(elements(page, "rect", "bar"), "width"), (Texts{"4.00", "4.00"}));
    tarn::records::NativeChartOpts no_grid;
    no_grid.gridlines = false;
    EXPECT_EQ(count(bars({"a"}, {1}, no_grid).page, "<g stroke="), 0u);
}

TEST(CompactBars, HorizontalLabelsAreCut) {
    tarn::records::NativeChartOpts h;
    h.variant = "horizontal";
    std::string twenty_wide, one_and_twenty;
    // Each letter takes two bytes and the cut is at 18 bytes, so nine letters remain. With the "a"
    // in front, byte 18 would split a letter, and the cut falls back to 17.
    for (int k = 0; k < 20; ++k) twenty_wide += "\xC3\xA9";
    one_and_twenty = "a" + twenty_wide;
    const std::string page =
        bars({"abcdefghijklmnopqrstuvwxyzabcd", twenty_wide, one_and_twenty, "<&>"}, {1, 2, 3, 4}, h).page;
    const auto labels = elements(page, "text", "x=\"124\"");
    EXPECT_EQ(labels[0].text, "abcdefghijklmnopqr");
    EXPECT_EQ(labels[1].text, twenty_wide.substr(0, 18));
    EXPECT_EQ(labels[2].text, one_and_twenty.substr(0, 17));
    EXPECT_EQ(labels[3].text, "&lt;&amp;&gt;");
    // The horizontal page's script changes widths where the vertical one moves y.
    EXPECT_NE(page.find("el.setAttribute('width',h);}};"), std::string::npos);
}

}  // namespace
