// Strip, swarm and violin-overlay box plots.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "families/boxplot/box_page_probe.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/boxplot/swarm.h"

namespace swarm = tarn::boxplot::swarm;
using tarn_test::box_groups;
using tarn_test::box_spec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// Fed in as a value that can be given but not drawn. A NaN never equals itself, so the tests judge
// it by what it does to its neighbours.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

std::vector<tarn_test::Element> points(const std::string& page) { return elements(page, "circle", "data-idx="); }

// The dash pattern is all that tells a median line from the page's other lines, so it must change
// here when the drawing changes it.
std::vector<tarn_test::Element> median_lines(const std::string& page) {
    return elements(page, "line", "stroke-dasharray=\"4,3\"");
}

// Repeats 0 to 96, so index 97 gives 0 again. All values are finite, which leaves sampling as the
// only reason for a point to be missing.
std::vector<double> ramp(std::size_t n) {
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<double>(i % 97);
    return v;
}

TEST(BoxSwarm, NoPairsGiveNoPage) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    for (auto render : {&swarm::render_strip, &swarm::render_swarm, &swarm::render_violin}) {
        // Values stand without labels here and labels without values on the next line; the two are
        // paired, so either way no pair is left.
        EXPECT_EQ(render(box_spec({}, {1, 2})), "");
        EXPECT_EQ(render(box_spec({"a"}, {})), "");
    }
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(BoxSwarm, StripOfTwoGroups) {
    const std::string page = swarm::render_strip(box_groups({"A", "B"}, {{1, 2, 3}, {4, 5, 6}}));
    const auto lines = median_lines(page);
    EXPECT_EQ(column(lines, "x1"), (Strings{"119", "473"}));  // centres 239, 593; half-length 120
    EXPECT_EQ(column(lines, "x2"), (Strings{"359", "713"}));
    const auto p = points(page);
    ASSERT_EQ(p.size(), 6u);
    // The first draws 0.1557... and 0.6351... move the points by -34 and +13.
    EXPECT_EQ(p[0]["cx"], "205");
    EXPECT_EQ(p[1]["cx"], "252");
    EXPECT_EQ(column(p, "data-idx"), (Strings{"0", "0", "0", "1", "1", "1"}));
    EXPECT_EQ(column(p, "data-lbl"), (Strings{"A", "A", "A", "B", "B", "B"}));
    EXPECT_EQ(column(p, "data-y"), (Strings{"1.00", "2.00", "3.00", "4.00", "5.00", "6.00"}));
    EXPECT_EQ(p[3]["fill"], "#ef553b");
    EXPECT_EQ(column(tarn_test::swatches(page), "x"), Strings(2, "782"));
    // Searching the raw text also fixes the order of the attributes, which lookups by name cannot
    // see.
    EXPECT_NE(page.find("<circle data-idx=\"0\" data-lbl=\"A\" data-y=\"1.00\" cx=\"205\" cy="), std::string::npos);
}

TEST(BoxSwarm, WidthsOfTheThreeDrawings) {
    const auto spec = box_groups({"A", "B"}, {{1, 2, 3}, {4, 5, 6}});
    const std::string sw = swarm::render_swarm(spec);
    EXPECT_EQ(median_lines(sw)[0]["x1"], std::to_string(239 - 148));
    const std::string violin = swarm::render_violin(spec);
    const auto box = elements(violin, "rect", "data-idx=");
    EXPECT_EQ(box[0]["x"], std::to_string(239 - 63));
    EXPECT_EQ(box[0]["fill-opacity"], "0.46");  // 0.28 + 0.18
    const auto outline = elements(violin, "path");
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_FALSE(outline[0].has("data-idx"));
    // The widest grid point reaches the outline half-width 148 on both sides.
    EXPECT_NE(outline[0]["d"].find(" L 91 "), std::string::npos);
    EXPECT_NE(outline[0]["d"].find(" L 387 "), std::string::npos);
}

TEST(BoxSwarm, OneGroupHasNoLegendAndTheWholeWidth) {
    const std::string page = swarm::render_strip(box_spec({"A", "A", "A"}, {1, 2, 3, 4, 5}));
    EXPECT_EQ(points(page).size(), 3u);  // three labels pair with three values
    EXPECT_TRUE(tarn_test::swatches(page).empty());
    EXPECT_EQ(median_lines(page)[0]["x1"], std::to_string(471 - 278));
}

TEST(BoxSwarm, SortOrderRulesSeriesIndexAndColour) {
    auto spec = box_groups({"low", "high"}, {{1, 2}, {8, 9}});
    // Descending order puts high first though it was given second, so it takes index 0 and the
    // first colour: both follow the drawn order, not the input order.
    spec.sort_order = "desc";
    const auto p = points(swarm::render_swarm(spec));
    EXPECT_EQ(column(p, "data-lbl"), (Strings{"high", "high", "low", "low"}));
    EXPECT_EQ(column(p, "data-idx"), (Strings{"0", "0", "1", "1"}));
    EXPECT_EQ(column(p, "fill"), (Strings{"#636efa", "#636efa", "#ef553b", "#ef553b"}));
}

TEST(BoxSwarm, LargeGroupsAreSampled) {
    // Keeping every third of 12001 points, 0 to 12000, gives 4001; the next line shows that 6000
    // are still drawn whole.
    EXPECT_EQ(points(swarm::render_strip(box_spec(Strings(12001, "g"), ramp(12001)))).size(), 4001u);
    EXPECT_EQ(points(swarm::render_strip(box_spec(Strings(6000, "g"), ramp(6000)))).size(), 6000u);
    // The swarm starts to sample earlier: 4001 points become 2001, as keeping every second one
    // gives, while 4000 all stay.
    EXPECT_EQ(points(swarm::render_swarm(box_spec(Strings(4001, "g"), ramp(4001)))).size(), 2001u);
    EXPECT_EQ(points(swarm::render_swarm(box_spec(Strings(4000, "g"), ramp(4000)))).size(), 4000u);
}

TEST(BoxSwarm, StripJitterDependsOnTheFinitePointsBefore) {
    const auto plain = points(swarm::render_strip(box_groups({"A", "B"}, {{1, 2, 3}, {4, 5}})));
    // The NaN stands before 2 and 3, so if it used up a draw, those points and all of B would
    // move.
    const auto with_nan = points(swarm::render_strip(box_groups({"A", "B"}, {{1, NOT_A_NUMBER, 2, 3}, {4, 5}})));
    EXPECT_EQ(column(with_nan, "cx"), column(plain, "cx"));
    const auto with_more = points(swarm::render_strip(box_groups({"A", "B"}, {{1, 2, 2, 3}, {4, 5}})));
    // One more finite point in A: B's points take later draws.
    ASSERT_EQ(with_more.size(), 6u);
    EXPECT_NE((Strings{with_more[4]["cx"], with_more[5]["cx"]}), (Strings{plain[3]["cx"], plain[4]["cx"]}));
}

TEST(BoxSwarm, AnUndrawnNaNStillTakesItsPlaceOnTheBottomRow) {
    // On a plot 17 pixels high the lowest value sits on the bottom row too;
    // the NaN before it takes the centre and pushes it sideways.
    auto spec = box_spec({"A", "A"}, {0, 10});
    spec.height = 115;
    const auto plain = points(swarm::render_swarm(spec));
    spec = box_spec({"A", "A", "A"}, {NOT_A_NUMBER, 0, 10});
    spec.height = 115;
    const auto pushed = points(swarm::render_swarm(spec));
    // Two circles for three values: the NaN holds a place in the layout but is not drawn. The
    // reads of index 0 below need this check first.
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_EQ(plain[0]["cx"], "471");
    EXPECT_EQ(pushed[0]["cx"], "477");  // 471 + trunc(2 * 3.36)
    EXPECT_EQ(pushed[0]["cy"], plain[0]["cy"]);
}

TEST(BoxSwarm, InfiniteValuesArePlacedFarOutsideAndNotDrawn) {
    const double inf = std::numeric_limits<double>::infinity();
    const auto plain = points(swarm::render_swarm(box_spec({"A", "A", "A"}, {1, 1, 2})));
    // The two equal values compete for one place, so the columns would show it if an infinity took
    // a spot near them or stretched the axis.
    const auto with_inf = points(swarm::render_swarm(box_spec({"A", "A", "A", "A", "A"}, {inf, 1, -inf, 1, 2})));
    EXPECT_EQ(column(with_inf, "cx"), column(plain, "cx"));
    EXPECT_EQ(column(with_inf, "cy"), column(plain, "cy"));
}

TEST(BoxSwarm, TwoDecimalValuesInDataY) {
    const auto p = points(swarm::render_strip(box_spec({"A", "A", "A"}, {-0.001, -0.0, 2.5})));
    // A small negative that rounds to zero keeps its minus sign, while negative zero itself is
    // written without one.
    EXPECT_EQ(column(p, "data-y"), (Strings{"-0.00", "0.00", "2.50"}));
}

TEST(BoxSwarm, ViolinOutlineOfOneGroup) {
    // Axis 0.88 to 3.12; bandwidth about 0.6948; box half-width 147, outline
    // half-width 343 at the two middle grid points, 254 at both ends.
    const std::string page = swarm::render_violin(box_spec({"A", "A", "A"}, {1, 2, 3}));
    const std::string d = elements(page, "path")[0]["d"];
    // The path climbs the left side from 471 - 254 = 217, crosses the top at y 44 and comes down
    // the right side at 471 + 254 = 725.
    EXPECT_EQ(d.substr(0, 10), "M 217 446 ");
    EXPECT_EQ(d.substr(d.size() - 12), " L 725 446 Z");
    EXPECT_NE(d.find(" L 217 44 L 725 44 "), std::string::npos);
    // Each side touches its widest, 471 - 343 = 128 and 471 + 343 = 814, once for each of the two
    // middle grid points.
    EXPECT_EQ(tarn_test::count(d, " L 128 "), 2u);
    EXPECT_EQ(tarn_test::count(d, " L 814 "), 2u);
    EXPECT_EQ(elements(page, "rect", "data-idx=")[0]["width"], "294");
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-yt\"")).front(), "0.88");
}

TEST(BoxSwarm, ViolinOfOneValueIsASpikeAndOfNoValueAClosedNothing) {
    const std::string spike = elements(swarm::render_violin(box_spec({"A"}, {5})), "path")[0]["d"];
    EXPECT_EQ(tarn_test::count(spike, " L 128 "), 2u);  // full width at the grid points by the value
    // At the axis ends the density is too small to give any width, so the outline starts on the
    // centre, 471.
    EXPECT_EQ(spike.substr(0, 10), "M 471 446 ");
    const std::string page = swarm::render_violin(box_spec({"A", "A"}, {NOT_A_NUMBER, NOT_A_NUMBER}));
    // With no finite value the path holds no points, only the closing command, yet a box is still
    // drawn with a height of 2.
    EXPECT_EQ(elements(page, "path")[0]["d"], " Z");
    EXPECT_EQ(elements(page, "rect", "data-idx=")[0]["height"], "2");
}

}  // namespace
