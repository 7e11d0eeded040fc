/*
 * Checks the plain bar page, standing or lying, by calling the renderer with its full argument
 * list and reading the resulting markup. A struct with defaults lets each test name only the
 * inputs it cares about, and a wrapper passes them on in the renderer's order. Two worked examples
 * fix the layout of each orientation to the pixel, and the later tests vary one matter at a time:
 * grouping, sorting, colours, negative values, escaping and extreme sizes. One test reads a page
 * counter shared by the whole process, so nothing else may draw pages while it runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/bar/render_bars_html.h"
#include "support/scaled_pages.h"

namespace bar = tarn::bar;
using tarn_test::bars;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;

namespace {

// Tests fill this with designated initialisers, which C++ accepts only in declaration order. A new
// or moved field therefore affects the calls that name the fields around it. The order here is not
// that of the renderer's parameters.
struct BarInput {
    Strings labels{};
    Doubles values{};
    std::int32_t width = 900;
    std::int32_t height = 480;
    char orientation = 'v';
    Strings groups{};
    bool show_values = false;
    std::string x_label{};
    std::string y_label{};
    std::vector<std::uint32_t> palette{};
    std::uint32_t color_hex = 0;
    bool gridlines = true;
    std::string sort_order = "none";
    std::string legend_position = "none";
    std::vector<tarn::hover::HoverSlot> hover{};
    std::string title{};
};

// This is the one place where fields meet the renderer's positional arguments. Neighbours of the
// same type, such as width and height, x_label and y_label, or sort_order and legend_position,
// could be swapped without a compile error.
std::string render(const BarInput& in) {
    return bar::render_bars_html(in.title, in.labels, in.values, in.width, in.height, in.hover, in.orientation,
                                 in.groups, in.show_values, in.x_label, in.y_label, in.palette, in.color_hex,
                                 in.gridlines, in.sort_order, in.legend_position);
}

TEST(BarRender, VerticalWorkedExample) {
    const std::string page = render({.labels = {"a", "b", "c"}, .values = {1, 2, 3.5}});
    EXPECT_NE(page.find("data-tw=\"52,36,828,396\""), std::string::npos);

    const auto ticks = elements(page, "text", "class=\"tw-yt\"");
    EXPECT_EQ(column(ticks, "x"), Strings(6, "48"));
    // The plot ends at 36 + 396 = 432 and a tick label sits 3 pixels below its level. One step of
    // five is 79.2 pixels, so the second level is 352.8, cut to 352, and its label stands at 355.
    EXPECT_EQ(column(ticks, "y"), (Strings{"435", "355", "276", "197", "118", "39"}));
    EXPECT_EQ(texts(ticks), (Strings{"0.00", "0.70", "1.40", "2.10", "2.80", "3.50"}));

    const auto grid = elements(page, "line", "class=\"tw-gl\"");
    Strings horizontal_y, vertical_x;
    // Grid lines of both directions share one class, so they are told apart by which pair of
    // coordinates is equal.
    for (const auto& g : grid) {
        if (g["y1"] == g["y2"]) horizontal_y.push_back(g["y1"]);
        if (g["x1"] == g["x2"]) vertical_x.push_back(g["x1"]);
    }
    // There are five lines for six ticks: the zero level at 432 has no grid line of its own.
    EXPECT_EQ(horizontal_y, (Strings{"352", "273", "194", "115", "36"}));
    EXPECT_EQ(vertical_x, (Strings{"52", "328", "604", "880"}));

    const auto b = bars(page);
    EXPECT_EQ(column(b, "x"), (Strings{"52", "328", "604"}));
    // Three slots share 828 pixels, 276 each, and a bar leaves one pixel of its slot free.
    EXPECT_EQ(column(b, "width"), Strings(3, "275"));
    // With the maximum at 3.5, the value 1 gives 396 / 3.5 = 113.14, cut to 113, and its top is
    // 432 - 113 = 319.
    EXPECT_EQ(column(b, "height"), (Strings{"113", "226", "396"}));
    EXPECT_EQ(column(b, "y"), (Strings{"319", "206", "36"}));
    EXPECT_EQ(column(b, "fill"), (Strings{"#636efa", "#ef553b", "#00cc96"}));
    EXPECT_EQ(column(b, "data-idx"), (Strings{"0", "1", "2"}));
    // Without groups each bar counts as a series of its own, which also gives it its own palette
    // colour.
    EXPECT_EQ(column(b, "data-series"), (Strings{"0", "1", "2"}));
    EXPECT_EQ(column(b, "data-v"), (Strings{"1.00", "2.00", "3.50"}));
    EXPECT_EQ(column(b, "data-lbl"), (Strings{"a", "b", "c"}));

    const auto cats = elements(page, "text", "class=\"tw-xt\"");
    // The label is centred on the bar, not on the slot: 52 + 275 / 2 in whole numbers is 189.
    EXPECT_EQ(column(cats, "x"), (Strings{"189", "465", "741"}));
    EXPECT_EQ(column(cats, "y"), Strings(3, "446"));
    EXPECT_TRUE(elements(page, "text", "tw-val").empty());
}

TEST(BarRender, YLabelWidensTheLeftMargin) {
    const std::string page = render({.labels = {"a"}, .values = {1}, .y_label = "Y"});
    // The label takes 16 pixels from the left of the plot, and the right edge stays at 880.
    EXPECT_NE(page.find("data-tw=\"68,36,812,396\""), std::string::npos);
    EXPECT_EQ(column(elements(page, "text", "class=\"tw-yt\""), "x"), Strings(6, "64"));
}

TEST(BarRender, HorizontalWorkedExample) {
    const std::string long_label(31, 'L');
    const std::string page = render({.labels = {"alpha", long_label, "c"},
                                     .values = {1500, -20, 12345.678},
                                     .orientation = 'h',
                                     .show_values = true,
                                     .x_label = "X"});
    EXPECT_NE(page.find("data-tw=\"132,36,748,386\""), std::string::npos);
    const auto b = bars(page);
    // The -20 opens the axis one step of five below zero (-3086.42 to
    // 12345.68): the bars start at the zero line, 132 + 748 / 5, and the -20,
    // less than a pixel long, runs 1 pixel to its left.
    EXPECT_EQ(column(b, "x"), (Strings{"281", "280", "281"}));
    EXPECT_EQ(column(b, "height"), Strings(3, "79"));
    EXPECT_EQ(column(b, "y"), (Strings{"60", "189", "318"}));
    // The axis spans 15432.1 over 748 pixels, so 1500 becomes 72.7, cut to 72, and the longest bar
    // 598.4, cut to 598.
    EXPECT_EQ(column(b, "width"), (Strings{"72", "1", "598"}));
    EXPECT_EQ(b[1]["data-lbl"], long_label);

    const auto cats = elements(page, "text", "text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\"");
    EXPECT_EQ(column(cats, "x"), Strings(3, "127"));
    // The baseline lies 4 pixels below the bar's middle: 60 + 39 + 4 = 103.
    EXPECT_EQ(column(cats, "y"), (Strings{"103", "232", "361"}));
    // Cut to its bytes and ended by an ellipsis, whole in its tooltip.
    EXPECT_EQ(cats[1].text, std::string(18, 'L') + "&#8230;");
    EXPECT_NE(page.find("&#8230;<title>" + long_label + "</title>"), std::string::npos);

    const auto vals = elements(page, "text", "class=\"tw-val\"");
    // Only two labels are written for three bars: the -20, drawn at the minimum of one pixel, gets
    // none.
    EXPECT_EQ(texts(vals), (Strings{"1.50k", "12k"}));
    // "12k" beside the longest bar would end past the 900 pixels: it stands
    // inside the bar's end instead (at 281 + 598 - 4), in an ink for the bar.
    EXPECT_EQ(column(vals, "x"), (Strings{"357", "875"}));
    EXPECT_FALSE(vals[0].has("text-anchor"));
    EXPECT_EQ(vals[1]["text-anchor"], "end");
    EXPECT_NE(vals[1]["fill"], "#6b7280");
    // The labels keep the numbers of their bars, so the one left out shows as a jump from 0 to 2.
    EXPECT_EQ(column(vals, "data-series"), (Strings{"0", "2"}));

    const auto xl = elements(page, "text", "class=\"tw-xl\"");
    ASSERT_EQ(xl.size(), 1u);
    EXPECT_EQ(xl[0]["y"], "460");
    // Six vertical grid lines from the left axis, tick labels under them.
    const auto xt = elements(page, "text", "class=\"tw-xt\"");
    EXPECT_EQ(xt.size(), 6u);
    EXPECT_EQ(xt[0]["x"], "132");
}

struct LabelFormCase {
    double value;
    const char* text;
};

class ValueLabel : public ::testing::TestWithParam<LabelFormCase> {};

TEST_P(ValueLabel, Form) {
    std::string out;
    // The writer appends to the text it is given, so the test starts from an empty string.
    bar::put_value_label(out, GetParam().value);
    EXPECT_EQ(out, GetParam().text);
}

// The form is chosen before rounding, which is why 999.996 reads 1000.00 and not 1.00k, and 9999
// reads 10.00k. Larger values such as 12345.678 lose their decimals. NaN is written as zero, and
// infinity stops at the largest 32-bit integer of thousands.
INSTANTIATE_TEST_SUITE_P(Table, ValueLabel,
                         ::testing::Values(LabelFormCase{999.994, "999.99"}, LabelFormCase{999.996, "1000.00"},
                                           LabelFormCase{9999, "10.00k"}, LabelFormCase{1500, "1.50k"},
                                           LabelFormCase{12345.678, "12k"}, LabelFormCase{-20, "-20.00"},
                                           LabelFormCase{std::numeric_limits<double>::quiet_NaN(), "0.00"},
                                           LabelFormCase{std::numeric_limits<double>::infinity(), "2147483647k"}));

TEST(BarRender, LabelsCutOnCharacterBoundary) {
    // Seven two-byte characters: six and an ellipsis under a vertical bar
    // (12 bytes), all seven beside a horizontal one (18 bytes).
    std::string seven;
    for (int i = 0; i < 7; ++i) seven += "\xC3\xA9";
    const std::string v = render({.labels = {seven}, .values = {1}});
    EXPECT_EQ(elements(v, "text", "class=\"tw-xt\"")[0].text, seven.substr(0, 12) + "&#8230;");
    const std::string h = render({.labels = {seven}, .values = {1}, .orientation = 'h'});
    EXPECT_EQ(elements(h, "text", "class=\"tw-yt\"")[0].text, seven);
    EXPECT_EQ(bars(v)[0]["data-lbl"], seven);
}

TEST(BarRender, GroupedColoursAndLegend) {
    const std::string page = render({.labels = {"a", "b", "c", "d"},
                                     .values = {1, 2, 3, 4},
                                     .groups = {"g1", "g2", "g1", "g3"},
                                     .legend_position = "right"});
    // Grouped bars give up 828 - 700 = 128 pixels on the right, the space in which the legend
    // stands.
    EXPECT_NE(page.find("data-tw=\"52,36,700,396\""), std::string::npos);
    const auto b = bars(page);
    // Groups are numbered by first appearance, so the third bar returns to number 0 and to the
    // colour of g1.
    EXPECT_EQ(column(b, "data-series"), (Strings{"0", "1", "0", "2"}));
    EXPECT_EQ(column(b, "fill"), (Strings{"#636efa", "#ef553b", "#636efa", "#00cc96"}));
    const auto legend = elements(page, "g", "data-legend=");
    EXPECT_EQ(column(legend, "aria-label"), (Strings{"g1", "g2", "g3"}));
    const auto swatches = elements(page, "rect", "width=\"12\" height=\"12\"");
    EXPECT_EQ(column(swatches, "x"), Strings(3, "764"));
    // The swatches start 8 pixels below the plot's top at 36 and follow 18 pixels apart.
    EXPECT_EQ(column(swatches, "y"), (Strings{"44", "62", "80"}));

    for (const char* none : {"none", ""}) {
        const std::string quiet = render({.labels = {"a", "b", "c", "d"},
                                          .values = {1, 2, 3, 4},
                                          .groups = {"g1", "g2", "g1", "g3"},
                                          .legend_position = none});
        EXPECT_TRUE(elements(quiet, "g", "data-legend=").empty());
        // The space on the right depends on the groups alone: it stays reserved when the legend is
        // switched off, so the bars do not move.
        EXPECT_NE(quiet.find("data-tw=\"52,36,700,396\""), std::string::npos);
    }
}

// Every bar needs a group name. With two names for three bars the whole grouping is dropped,
// including the legend and its space, rather than leaving one bar without a group.
TEST(BarRender, TooFewGroupNamesDrawUngrouped) {
    const std::string page =
        render({.labels = {"a", "b", "c"}, .values = {1, 2, 3}, .groups = {"g1", "g2"}, .legend_position = "right"});
    EXPECT_NE(page.find("data-tw=\"52,36,828,396\""), std::string::npos);
    EXPECT_EQ(column(bars(page), "fill"), (Strings{"#636efa", "#ef553b", "#00cc96"}));
    EXPECT_TRUE(elements(page, "g", "data-legend=").empty());
}

TEST(BarRender, SingleColourWinsOverPaletteButNotInLegend) {
    const std::string page = render({.labels = {"a", "b"},
                                     .values = {1, 2},
                                     .groups = {"g1", "g2"},
                                     .palette = {0xaabbcc},
                                     .color_hex = 0x123456,
                                     .legend_position = "top"});
    EXPECT_EQ(column(bars(page), "fill"), Strings(2, "#123456"));
    // The legend keeps showing the palette colours, and a palette of one entry serves both groups.
    EXPECT_EQ(column(elements(page, "rect", "width=\"12\" height=\"12\""), "fill"), Strings(2, "#aabbcc"));
}

TEST(BarRender, SmallValuesScaleToOne) {
    const std::string page = render({.labels = {"a"}, .values = {0.25}});
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-yt\"")).back(), "1.00");
    // The axis runs to at least 1, so 0.25 fills a quarter of the 396 pixels.
    EXPECT_EQ(bars(page)[0]["height"], "99");
}

TEST(BarRender, ExtraValuesWithoutOrderStillSetTheScale) {
    const std::string page = render({.labels = {"a", "b"}, .values = {1, 2, 10}});
    EXPECT_EQ(bars(page).size(), 2u);
    // The 10 has no label and no bar, yet it sets the top of the axis. The prism and pyramid
    // pictures leave such surplus values out of their scale.
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-yt\"")).back(), "10.00");
}

TEST(BarRender, SortMovesLabelsValuesAndGroupsTogether) {
    const std::string page =
        render({.labels = {"a", "b", "c"}, .values = {2, 3, 1}, .groups = {"x", "y", "z"}, .sort_order = "desc"});
    const auto b = bars(page);
    EXPECT_EQ(column(b, "data-lbl"), (Strings{"b", "a", "c"}));
    EXPECT_EQ(column(b, "data-idx"), (Strings{"0", "1", "2"}));
    // Groups are numbered after sorting: y belongs to the first bar drawn and gets 0, although it
    // came second in the input.
    EXPECT_EQ(column(b, "data-series"), (Strings{"0", "1", "2"}));
}

TEST(BarRender, NegativeAndNaNValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string page = render({.labels = {"neg", "nan", "pos"}, .values = {-5, nan, 100}, .show_values = true});
    const auto b = bars(page);
    // The axis runs -25 to 100 (one step of five below zero): the -5 hangs
    // 5 / 125 of the 396-pixel plot from the zero line at 432 - 79, its
    // value label under its foot.
    EXPECT_EQ(b[0]["height"], "15");
    EXPECT_EQ(b[0]["y"], "353");
    EXPECT_EQ(b[0]["data-v"], "-5.00");
    // Unlike a small number, a NaN gets no minimum height, and it has no value label either.
    EXPECT_EQ(b[1]["height"], "0");
    EXPECT_EQ(b[1]["data-v"], "0.00");
    const auto vals = elements(page, "text", "class=\"tw-val\"");
    EXPECT_EQ(texts(vals), (Strings{"-5.00", "100.00"}));
    // The label's baseline lies 12 pixels below the foot of the bar: 353 + 15 + 12 = 380.
    EXPECT_EQ(vals[0]["y"], "380");
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-yt\"")).front(), "-25.00");
    EXPECT_EQ(elements(page, "line", "class=\"tw-ax-zero\"").size(), 1u);
}

// Only lying bars that reach both ways from the zero line carry the script
// that tells the page they lie; every other page keeps its bytes.
TEST(BarRender, OnlyLyingBarsBelowZeroSayTheyLie) {
    const auto says = [](char orientation, Doubles values) {
        return render({.labels = {"a", "b"}, .values = std::move(values), .orientation = orientation})
                   .find("K.twHorizontal=") != std::string::npos;
    };
    EXPECT_TRUE(says('h', {-2, 3}));
    // Negative values alone are enough, without a positive one beside them. The last two cases
    // show that neither lying bars nor a negative value suffices by itself.
    EXPECT_TRUE(says('h', {-2, -3}));
    EXPECT_FALSE(says('h', {2, 3}));
    EXPECT_FALSE(says('v', {-2, 3}));
}

TEST(BarRender, HiddenGridStillWritten) {
    const std::string on = render({.labels = {"a", "b"}, .values = {1, 2}, .gridlines = true});
    const std::string off = render({.labels = {"a", "b"}, .values = {1, 2}, .gridlines = false});
    const auto grid_on = elements(on, "line", "class=\"tw-gl\"");
    const auto grid_off = elements(off, "line", "class=\"tw-gl\"");
    // Hidden lines are still written and differ only in their style, so the two pages hold the
    // same number of them.
    EXPECT_EQ(grid_on.size(), grid_off.size());
    for (const auto& g : grid_off) EXPECT_EQ(g["style"], "display:none");
    for (const auto& g : grid_on) EXPECT_FALSE(g.has("style"));
}

TEST(BarRender, EmptyInputTakesNoPageId) {
    // The counter lives as long as the process and other tests advance it, so only the difference
    // across the two calls means anything. Empty input has to return before a page number is
    // taken.
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    EXPECT_EQ(render({.labels = {}, .values = {1, 2}}), "");
    EXPECT_EQ(render({.labels = {"a"}, .values = {}}), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(BarRender, HostileTextsStayText) {
    const std::string hostile = "</script><b onclick=\"x\">'&";
    // The same text goes into the label, group, axis titles, page title and hover title, so it
    // passes through markup, attributes and the script's data. A script end tag left unescaped in
    // any of them would add to the count below.
    BarInput in{.labels = {hostile},
                .values = {1},
                .orientation = 'h',
                .groups = {hostile},
                .x_label = hostile,
                .y_label = hostile,
                .legend_position = "top",
                .title = hostile};
    tarn::hover::HoverSlot slot;
    slot.title = hostile;
    in.hover.push_back(slot);
    const std::string page = render(in);
    EXPECT_EQ(page.find("<b "), std::string::npos);
    // The only script ends are the page shell's own: the picture kit's plot
    // box section in its head and its page script.
    const auto first = page.find("</script>");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, page.find("</head>"));
    const auto second = page.find("</script>", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(page.find("</script>", second + 1), std::string::npos);
    EXPECT_NE(page.find("&lt;/script&gt;&lt;b onclick=&quot;x&quot;&gt;&#39;&amp;"), std::string::npos);
}

TEST(BarRender, HoverSlotsKeepTheirOrder) {
    tarn::hover::HoverSlot first, second;
    first.title = "first";
    second.title = "second";
    const std::string page =
        render({.labels = {"a", "b"}, .values = {1, 2}, .sort_order = "desc", .hover = {first, second}});
    // Sorting moves the bars but not the hover slots, which go by drawn position: the first slot
    // stays first although bar 0 is now b.
    EXPECT_LT(page.find("\"first\""), page.find("\"second\""));
    EXPECT_EQ(bars(page)[0]["data-lbl"], "b");
}

TEST(BarRender, AbsurdSizesDoNotBreakTheWriter) {
    // The smallest integer is written as a subtraction because its digits alone do not fit an int
    // before the minus sign applies.
    for (std::int32_t size : {0, -5, 2147483647, -2147483647 - 1}) {
        const std::string page = render(
            {.labels = {"a", "b"}, .values = {1, 2}, .width = size, .height = size, .x_label = "x", .y_label = "y"});
        // A closed svg element only shows that the writer ran to its end; no layout is promised at
        // these sizes.
        EXPECT_NE(page.find("</svg>"), std::string::npos) << size;
    }
}

TEST(BarRender, ValuesFarBelowTheFloorFillThePlot) {
    // The axis spans at least 0 to 1, but values near 1e-9 would stand as
    // bars of no height on it: it runs to their own top instead, and draws
    // them as the same values a billion times larger. All zero keeps 0..1.
    const Doubles values{24, 38, 17, 42, 29};
    for (char orientation : {'v', 'h'}) {
        BarInput large{.labels = {"a", "b", "c", "d", "e"}, .values = values, .orientation = orientation};
        BarInput small = large;
        small.values = tarn_test::scaled(values, 1e-9);
        const std::string page = render(small);
        // An empty result means that the two pages draw the same marks, so the factor of a billion
        // may change only the texts.
        EXPECT_EQ(tarn_test::marks_differ(page, render(large)), "") << orientation;
        // The value axis changes sides with the orientation: its ticks are the y labels for
        // standing bars and the x labels for lying ones.
        const Strings ticks = texts(elements(page, "text", orientation == 'v' ? "tw-yt" : "tw-xt"));
        // The top tick is the largest value itself, 42 * 1e-9 = 4.20e-8.
        EXPECT_EQ(ticks.back(), "4.20e-8") << orientation;
        EXPECT_TRUE(tarn_test::all_differ(ticks)) << orientation;
        // The bar's value keeps the two-decimal form of its rule.
        EXPECT_EQ(bars(page)[0]["data-v"], "0.00");
    }
    const std::string zeros = render({.labels = {"a", "b"}, .values = {0, 0}});
    EXPECT_EQ(texts(elements(zeros, "text", "tw-yt")).back(), "1.00");
    // Small values a few pixels tall keep the unit's axis.
    const std::string small = render({.labels = {"a", "b"}, .values = {0.05, 0.02}});
    EXPECT_EQ(texts(elements(small, "text", "tw-yt")).back(), "1.00");
}

}  // namespace
