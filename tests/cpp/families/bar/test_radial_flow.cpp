/*
 * Checks the ring-shaped bar picture, in which curves run from group nodes to bars standing around
 * an arc. Finder functions tell the parts apart by one distinctive attribute each, and the tests
 * compare path data and rotations to two decimals. The figures follow from a ring centred at
 * 522,288 with a radius of 82.99, where the bars spread over 265 degrees starting at 235,
 * clockwise as SVG measures angles. Two kinds of grouping are kept apart throughout: nodes and
 * flows follow the group names, while band segments follow runs of neighbouring bars in the same
 * category.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "services/plot/statistical/bar/radial_flow.h"

namespace bar = tarn::bar;
using tarn_test::bar_spec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;

namespace {

std::vector<tarn_test::Element> flows(const std::string& page) { return elements(page, "path", "stroke-opacity="); }
std::vector<tarn_test::Element> nodes(const std::string& page) { return elements(page, "circle"); }
std::vector<tarn_test::Element> node_names(const std::string& page) {
    return elements(page, "text", "font-size=\"10\"");
}
// The bars of this picture are paths, so this finder looks for the index attribute on path
// elements.
std::vector<tarn_test::Element> bars(const std::string& page) { return elements(page, "path", "data-idx="); }
std::vector<tarn_test::Element> value_labels(const std::string& page) {
    return elements(page, "text", "class=\"tw-val\"");
}
// The closing quote belongs to the match: without it the band names at size 8.5 would be found as
// well.
std::vector<tarn_test::Element> category_labels(const std::string& page) {
    return elements(page, "text", "font-size=\"8\"");
}
std::vector<tarn_test::Element> band_names(const std::string& page) {
    return elements(page, "text", "font-size=\"8.5\"");
}
// The track first, then the band segments.
std::vector<tarn_test::Element> arcs(const std::string& page) { return elements(page, "path", "fill=\"none\" d="); }
std::vector<tarn_test::Element> dividers(const std::string& page) {
    return elements(page, "line", "stroke-width=\"1.6\"");
}

// The two groupings differ on purpose. A and B share group X, while B and C share category q, so a
// band that took its colour from the wrong bar would show.
bar::BarSpec three_bars() {
    bar::BarSpec s = bar_spec({"A", "B", "C"}, {10, 20, 30});
    s.offset_groups = {"X", "X", "Y"};
    s.super_categories = {"p", "q", "q"};
    return s;
}

TEST(BarRadialFlow, ThreeBarsInTwoGroups) {
    const std::string page = bar::radial_flow::render(three_bars());
    EXPECT_EQ(tarn_test::data_tw(page), "0,0,900,480");

    const auto n = nodes(page);
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(column(n, "cx"), (Strings{"402.01", "402.01"}));
    // The two nodes stand evenly about the centre height: 288 - 70.54 and 288 + 70.54.
    EXPECT_EQ(column(n, "cy"), (Strings{"217.46", "358.54"}));
    EXPECT_EQ(column(n, "fill"), (Strings{"#636efa", "#ef553b"}));
    const auto names = node_names(page);
    EXPECT_EQ(texts(names), (Strings{"X", "Y"}));
    // A name stands 16 pixels left of its node, its baseline 3.5 below the node's centre.
    EXPECT_EQ(column(names, "x"), (Strings{"386.01", "386.01"}));
    EXPECT_EQ(column(names, "y"), (Strings{"220.96", "362.04"}));

    const auto f = flows(page);
    ASSERT_EQ(f.size(), 3u);
    // Each flow starts at its group's node and is drawn in the group's colour. The first and
    // second bars leave from node X, the third from node Y.
    EXPECT_EQ(f[0]["d"], "M402.01,217.46 C461.21,245.02 509.66,286.38 480.13,228.21");
    EXPECT_EQ(f[2]["d"], "M402.01,358.54 C454.43,329.03 497.32,284.75 466.08,334.92");
    EXPECT_EQ(f[2]["stroke"], "#ef553b");
    EXPECT_EQ(f[0]["stroke-width"], "1.10");

    const auto a = arcs(page);
    ASSERT_EQ(a.size(), 3u);
    // The track runs from the first bar at 235 degrees to the last at 500, which is 140. That is
    // 265 degrees, more than half a turn, hence the large-arc flag of 1.
    EXPECT_EQ(a[0]["d"], "M474.40,220.02 A82.99,82.99 0 1,1 458.42,341.35");
    // Both runs take the colour of their first bar's group.
    EXPECT_EQ(a[1]["d"], "M440.60,304.19 A82.99,82.99 0 0,1 565.05,217.05");
    // A run reaches half a step beyond its first and last bar. With three bars the step is 265 / 2
    // = 132.5, so p covers 168.75 to 301.25 degrees and q, with two bars, covers 265 degrees from
    // there.
    EXPECT_EQ(a[2]["d"], "M565.05,217.05 A82.99,82.99 0 1,1 447.57,251.29");
    EXPECT_EQ(column(elements(page, "g", "stroke-width=\"14\""), "stroke"), (Strings{"#636efa", "#636efa"}));
    const auto cut = dividers(page);
    // Dividers stand only between neighbouring runs, so two runs have one, at their shared angle
    // of 301.25 degrees.
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0]["x1"], "561.16");
    EXPECT_EQ(cut[0]["y1"], "223.46");
    EXPECT_EQ(cut[0]["x2"], "568.95");
    EXPECT_EQ(cut[0]["y2"], "210.64");

    const auto b = bars(page);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0]["d"], "M467.84,224.60 L450.44,199.76 L463.55,190.58 L480.95,215.43 Z");
    EXPECT_EQ(column(b, "fill"), (Strings{"#636efa", "#636efa", "#ef553b"}));
    EXPECT_EQ(b[0]["data-v"], "10.00");
    const auto v = value_labels(page);
    EXPECT_EQ(texts(v), (Strings{"$10.0B", "$20.0B", "$30.0B"}));
    // Text on the left half is turned by a further half turn so that it does not stand on its
    // head: the bar at 235 degrees gets 235 - 180 = 55.
    EXPECT_EQ(v[0]["transform"], "rotate(55.00 465.70 207.59)");
    const auto c = category_labels(page);
    EXPECT_EQ(c[0]["x"], "453.56");
    EXPECT_EQ(c[0]["y"], "190.25");
    // Outside the ring a label on the left half ends at its anchor and one on the right half
    // starts there, so both grow away from the bars.
    EXPECT_EQ(c[0]["text-anchor"], "end");
    EXPECT_EQ(c[1]["x"], "644.61");
    EXPECT_EQ(c[1]["y"], "304.14");
    EXPECT_EQ(c[1]["text-anchor"], "start");
    EXPECT_EQ(c[1]["transform"].substr(0, 13), "rotate(7.50 6");
    // The third bar stands at 140 degrees, in the left half, so its label is turned to 140 + 180 =
    // 320.
    EXPECT_EQ(c[2]["transform"].substr(0, 14), "rotate(320.00 ");

    const auto bands = band_names(page);
    EXPECT_EQ(texts(bands), (Strings{"p", "q"}));
    EXPECT_EQ(bands[0]["x"], "476.69");
    EXPECT_EQ(bands[0]["y"], "223.29");
    // Band names lie inside the ring, so their anchors are the reverse of the category labels':
    // this one, on the left, starts at the ring and runs inwards.
    EXPECT_EQ(bands[0]["text-anchor"], "start");
    EXPECT_EQ(bands[0]["transform"], "rotate(55.00 476.69 223.29)");
    EXPECT_EQ(bands[1]["x"], "544.10");
    EXPECT_EQ(bands[1]["y"], "363.84");
    EXPECT_EQ(bands[1]["text-anchor"], "end");
    // The name of a run stands at the middle of its bars: q holds those at 7.5 and 140 degrees,
    // giving 73.75.
    EXPECT_EQ(bands[1]["transform"], "rotate(73.75 544.10 363.84)");
}

TEST(BarRadialFlow, SingleBar) {
    bar::BarSpec s = bar_spec({"Solo"}, {5});
    s.offset_groups = {"G"};
    const std::string page = bar::radial_flow::render(s);
    EXPECT_EQ(column(nodes(page), "cy"), Strings{"217.46"});
    EXPECT_EQ(flows(page).at(0)["d"], "M402.01,217.46 C461.21,245.02 509.66,286.38 480.13,228.21");
    // A lone bar has no step, so its run starts and ends at the same point, the one at 235
    // degrees.
    EXPECT_EQ(arcs(page).at(1)["d"], "M474.40,220.02 A82.99,82.99 0 0,1 474.40,220.02");
    // Without categories the bars form one run with an empty name, and its text element is still
    // written.
    EXPECT_EQ(texts(band_names(page)), Strings{""});
    EXPECT_TRUE(dividers(page).empty());
}

TEST(BarRadialFlow, NoGroupsNoBands) {
    const std::string page = bar::radial_flow::render(bar_spec({"a", "b", "c", "d"}, {1, 2, 3, 4}));
    EXPECT_NE(page.find("<g style=\"isolation:isolate\"></g>"), std::string::npos);
    EXPECT_TRUE(nodes(page).empty());
    const auto a = arcs(page);
    ASSERT_EQ(a.size(), 2u);
    // Four bars are 88.33 degrees apart, so their single run spans 353.33 degrees, just short of a
    // full turn, and one arc is enough.
    EXPECT_EQ(a[1]["d"], "M440.49,272.40 A82.99,82.99 0 1,1 439.23,281.97");
    EXPECT_EQ(elements(page, "g", "stroke-width=\"14\"").at(0)["stroke"], "#636efa");
    EXPECT_EQ(texts(band_names(page)), Strings{""});
    EXPECT_EQ(column(bars(page), "fill"), Strings(4, "#636efa"));
}

TEST(BarRadialFlow, ARunOfMoreThanAFullTurnIsTwoArcs) {
    // Two bars in one run span 530 degrees: two arcs of 265 in one path.
    const auto a = arcs(bar::radial_flow::render(bar_spec({"a", "b"}, {1, 2})));
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1]["d"], "M504.04,369.03 A82.99,82.99 0 1,1 604.28,298.83 A82.99,82.99 0 1,1 525.62,205.09");
}

TEST(BarRadialFlow, RepeatsThatAreNotNeighbours) {
    bar::BarSpec s = bar_spec({"a", "b", "c", "d"}, {1, 2, 3, 4});
    s.offset_groups = {"X", "Y", "X", "Y"};
    s.super_categories = {"p", "q", "p", "p"};
    const std::string page = bar::radial_flow::render(s);
    EXPECT_EQ(nodes(page).size(), 2u);  // one node per group, each with two flows
    // Flows come in bar order, not gathered by group, which is why the colours alternate.
    EXPECT_EQ(column(flows(page), "stroke"), (Strings{"#636efa", "#ef553b", "#636efa", "#ef553b"}));
    // Only neighbours are joined into a run: the first p stands apart from the last two because q
    // lies between them.
    EXPECT_EQ(texts(band_names(page)), (Strings{"p", "q", "p"}));  // three runs
    EXPECT_EQ(dividers(page).size(), 2u);
}

TEST(BarRadialFlow, BarsOutsideTheGroupListGetNoFlow) {
    bar::BarSpec s = bar_spec({"a", "b", "c"}, {1, 2, 3});
    s.offset_groups = {"X"};  // b and c have the empty group, which is not listed
    const std::string page = bar::radial_flow::render(s);
    EXPECT_EQ(flows(page).size(), 1u);
    // A bar without a listed group falls back to the first colour, so the fill alone does not show
    // that it belongs to X.
    EXPECT_EQ(column(bars(page), "fill"), Strings(3, "#636efa"));
    // The third bar has no entry in the list either. A missing entry counts as the empty text,
    // which is now listed.
    s.offset_groups = {"X", ""};  // now the empty text is a group: b and c join it
    EXPECT_EQ(flows(bar::radial_flow::render(s)).size(), 3u);
}

struct ValueCase {
    double value;
    const char* label;
    const char* data_v;
};

class BarRadialFlowValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(BarRadialFlowValues, DollarsWithOneDecimal) {
    const std::string page = bar::radial_flow::render(bar_spec({"x"}, {GetParam().value}));
    EXPECT_EQ(texts(value_labels(page)), Strings{GetParam().label});
    EXPECT_EQ(bars(page).at(0)["data-v"], GetParam().data_v);
}

// The case 0.25 is an exact tie and rounds to the even digit, 0.2. A minus sign follows the dollar
// sign and survives rounding to zero, as in -0.04.
INSTANTIATE_TEST_SUITE_P(Table, BarRadialFlowValues,
                         ::testing::Values(ValueCase{117.9, "$117.9B", "117.90"}, ValueCase{0.25, "$0.2B", "0.25"},
                                           ValueCase{-3, "$-3.0B", "-3.00"}, ValueCase{-0.04, "$-0.0B", "-0.04"}));

TEST(BarRadialFlow, LabelsLongerThanTheirCutFittedByThePageGroupNamesWhole) {
    bar::BarSpec s = bar_spec({std::string(30, 'a'), std::string(25, 'b') + "\xc3\xa9"}, {1, 2});
    s.offset_groups = {std::string(40, 'g'), "<h>"};
    const std::string page = bar::radial_flow::render(s);
    // Written whole, for the page to shorten once laid out (the whole name
    // kept in the tooltip), clear of the bars' values.
    EXPECT_EQ(texts(category_labels(page)), (Strings{std::string(30, 'a'), std::string(25, 'b') + "\xc3\xa9"}));
    // The second list names the classes of text that the shortened names have to keep clear of.
    EXPECT_NE(page.find("<script data-tw-names=\".tw-nm\" data-tw-clear=\".tw-val,.tw-nm,.tw-bn,.tw-gn\">"), std::string::npos);
    EXPECT_EQ(bars(page)[0]["data-lbl"], std::string(30, 'a'));
    EXPECT_EQ(texts(node_names(page)), (Strings{std::string(40, 'g'), "&lt;h&gt;"}));
}

TEST(BarRadialFlow, ShortestBarsForValuesAtOrBelowZero) {
    const auto b =
        bars(bar::radial_flow::render(bar_spec({"a", "b", "c"}, {-1, std::numeric_limits<double>::quiet_NaN(), 0})));
    // Negative, NaN and zero values each keep their bar; none of them is dropped.
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0]["data-v"], "-1.00");
    EXPECT_EQ(bar::radial_flow::render(bar_spec({"a", "b", "c", "d", "e"}, {1, 2})).empty(), false);
    // The shorter of the two lists sets the count, so five labels with two values give two bars.
    EXPECT_EQ(bars(bar::radial_flow::render(bar_spec({"a", "b", "c", "d", "e"}, {1, 2}))).size(), 2u);
    EXPECT_EQ(bar::radial_flow::render(bar_spec({}, {1})), "");
}

}  // namespace
