// The duel lollipop and its callouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lollipop_spec_of.h"
#include "services/plot/statistical/lollipop/duel.h"
#include "support/page_probe.h"

namespace duel = tarn::lollipop::duel;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::lollipop_spec;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

constexpr std::uint32_t P0 = 0x0000aa, P1 = 0xbb0000;

// Picks out the callout boxes by their dark fill, in drawing order: the busiest run's box first,
// then the earliest item's. The tests below index the result by that order.
std::vector<tarn_test::Element> boxes(const std::string& page) { return elements(page, "rect", "fill=\"#0f172a\""); }

// The figures follow from a centre at (520, 560), one ring per mark with radii spread evenly from
// 50 to 430, and an arc that starts at the right and runs counterclockwise, 270 degrees for the
// largest value.
TEST(LollipopDuel, WorkedExample) {
    auto s = lollipop_spec({"A", "A", "B"}, {10, 40, 20}, {"x", "y", "x"});
    s.palette = {P0, P1};
    const std::string page = duel::render(s);
    EXPECT_EQ(tarn_test::data_tw(page), "0,0,900,480");
    EXPECT_EQ(tarn_test::count(page, "<rect class=\"tw-bg\""), 2u);
    EXPECT_NE(page.find("<title>Chart</title>"), std::string::npos);
    EXPECT_EQ(elements(page, "text", "tw-ttl").size(), 0u);
    const auto legend = elements(page, "circle", "cx=\"30\"");
    EXPECT_EQ(column(legend, "cy"), (Strings{"50.00", "68.00"}));
    EXPECT_EQ(column(legend, "fill"), (Strings{"#0000aa", "#bb0000"}));
    // Each legend name stands 12 to the right of its swatch at x 30, and the entries lie 18 apart
    // in order of first appearance.
    EXPECT_EQ(texts(elements(page, "text", "x=\"42\"")), (Strings{"x", "y"}));
    const auto stems = elements(page, "path", "stroke-opacity=\"0.55\"");
    const auto tops = elements(page, "path", "stroke-width=\"2.20\"");
    ASSERT_EQ(stems.size(), 2u);
    ASSERT_EQ(tops.size(), 1u);
    // Value 10 of 40 sweeps 67.5 degrees on the ring of radius 50: x is 520 + 50 cos 67.5 = 539.13
    // and y is 560 - 50 sin 67.5 = 513.81.
    EXPECT_EQ(stems[0]["d"], "M570.00,560.00 A50.00,50.00 0 0,0 539.13,513.81");
    EXPECT_EQ(stems[0]["stroke"], "#0000aa");
    // The largest value sweeps the full 270 degrees and ends straight below the centre. Past 180
    // degrees the large-arc flag must be 1, or the path would take the short way round.
    EXPECT_EQ(tops[0]["d"], "M760.00,560.00 A240.00,240.00 0 1,0 520.00,800.00");
    EXPECT_EQ(tops[0]["stroke"], "#bb0000");
    EXPECT_EQ(stems[1]["d"], "M950.00,560.00 A430.00,430.00 0 0,0 215.94,255.94");
    const auto dots = elements(page, "circle", "data-idx");
    EXPECT_EQ(column(dots, "r"), (Strings{"4.20", "4.20", "3.20"}));
    EXPECT_EQ(column(dots, "data-y"), (Strings{"10.00", "40.00", "20.00"}));
    const auto runs = elements(page, "text", "rotate(-55.00");
    // Neighbouring marks with the same label share one run label, set at the start of the run's
    // first ring: 520 + 50 = 570 for A and 520 + 430 = 950 for B.
    EXPECT_EQ(column(runs, "x"), (Strings{"570.00", "950.00"}));
    EXPECT_EQ(texts(runs), (Strings{"A", "B"}));
    const auto scale = elements(page, "text", "fill=\"#475569\"");
    EXPECT_EQ(texts(scale), (Strings{"0", "20", "40"}));
    // The scale labels sit on a circle of radius 466, 36 outside the last ring, at 0, 135 and 270
    // degrees. Their baselines are 3 lower than the points, so the first has y 563.
    EXPECT_EQ(column(scale, "x"), (Strings{"986.00", "190.49", "520.00"}));
    EXPECT_EQ(column(scale, "y"), (Strings{"563.00", "233.49", "1029.00"}));
    EXPECT_EQ(column(scale, "text-anchor"), (Strings{"start", "middle", "middle"}));
    const auto leaders = elements(page, "line", "stroke-dasharray=\"2,2\"");
    ASSERT_EQ(leaders.size(), 2u);
    // The busiest callout is tied to the last dot of its run, at the end of the value 40 arc, and
    // its box point lies 90 right and 60 up.
    EXPECT_EQ(leaders[0]["x1"] + "," + leaders[0]["y1"] + " " + leaders[0]["x2"] + "," + leaders[0]["y2"],
              "520.00,800.00 610.00,740.00");
    // Run A holds one item of each side. The tie goes to side 0, so the leader is drawn in P0
    // although the dot it starts from belongs to y.
    EXPECT_EQ(leaders[0]["stroke"], "#0000aa");
    // The earliest item is the one with the smallest value, here 10. Its box point lies 70 left of
    // its dot and 90 above it.
    EXPECT_EQ(leaders[1]["x1"] + "," + leaders[1]["y1"] + " " + leaders[1]["x2"] + "," + leaders[1]["y2"],
              "539.13,513.81 469.13,423.81");
    const auto headlines = texts(elements(page, "text", "fill=\"#f8fafc\""));
    EXPECT_EQ(headlines, (Strings{"A - 2 goals", "10&#39; - A"}));
}

TEST(LollipopDuel, EdgeCases) {
    struct Case {
        std::vector<std::string> labels;
        std::vector<double> values;
        std::vector<std::string> groups;
        Strings scale;          // the three scale labels
        std::size_t tops;       // stems drawn as top values
        std::size_t run_labels;
        std::string headline;   // of the earliest callout
    };
    // Every mark equal to the maximum is drawn as a top value, so three equal values give three.
    // Run labels count neighbours, not distinct names: A, B, A gives three. The scale rounds
    // halves up, 3.5 to 4, while the callout drops the fraction, 7.9 to 7.
    const Case cases[] = {
        {{"solo"}, {7}, {"x"}, {"0", "4", "7"}, 1, 1, "7&#39; - solo"},
        {{"A", "B", "C"}, {5, 5, 5}, {"x", "y", "x"}, {"0", "3", "5"}, 3, 3, "5&#39; - A"},
        {{"A", "B", "A"}, {0, 0, 0}, {"x", "x", "x"}, {"0", "0", "0"}, 3, 3, "0&#39; - A"},
        // Beyond the 32-bit range the figures keep their value in the short
        // form (the callout read the saturated "-2147483648").
        {{"A", "B"}, {-1e10, -1e10}, {"x", "y"}, {"-10.00B", "-10.00B", "-10.00B"}, 2, 2, "-10.00B&#39; - A"},
        {{"A", "B"}, {7.9, 15.8}, {}, {"0", "8", "16"}, 1, 2, "7&#39; - A"},
    };
    for (const Case& c : cases) {
        const std::string page = duel::render(lollipop_spec(c.labels, c.values, c.groups));
        EXPECT_EQ(texts(elements(page, "text", "fill=\"#475569\"")), c.scale) << c.labels[0];
        EXPECT_EQ(elements(page, "path", "stroke-width=\"2.20\"").size(), c.tops) << c.labels[0];
        EXPECT_EQ(elements(page, "text", "rotate(-55.00").size(), c.run_labels) << c.labels[0];
        // Index 1 is the earliest callout, since the busiest one is written first. Among equal
        // values the first mark wins, as 5, 5, 5 shows with A.
        EXPECT_EQ(texts(elements(page, "text", "fill=\"#f8fafc\""))[1], c.headline) << c.labels[0];
    }
    // -1e10 everywhere: every position is written 0.00.
    const std::string flat = duel::render(lollipop_spec({"A", "B"}, {-1e10, -1e10}, {"x", "y"}));
    EXPECT_EQ(column(elements(flat, "circle", "data-idx"), "cx"), Strings(2, "0.00"));
    // Without groups: no legend; colours by index; the busiest callout in
    // palette entry 0, the earliest in its item's colour.
    auto s = lollipop_spec({"A", "B", "B"}, {9, 3, 4});
    s.palette = {P0, P1};
    std::string page = duel::render(s);
    EXPECT_EQ(elements(page, "circle", "cx=\"30\"").size(), 0u);
    EXPECT_EQ(column(elements(page, "circle", "data-idx"), "fill"), (Strings{"#0000aa", "#bb0000", "#0000aa"}));
    // The smallest value, 3, is mark 1, so its box takes entry 1. The busiest run is B, marks 1
    // and 2, but without groups it has no side and uses entry 0.
    EXPECT_EQ(column(boxes(page), "stroke"), (Strings{"#0000aa", "#bb0000"}));
    // The busiest run weighs sides 0 and 1 only: side 1 wins with more items.
    s = lollipop_spec({"A", "A", "A"}, {1, 2, 3}, {"x", "y", "y"});
    s.palette = {P0, P1};
    // The run has one item of side 0 and two of side 1, so the box takes P1.
    EXPECT_EQ(boxes(duel::render(s))[0]["stroke"], "#bb0000");
    s.palette.clear();
    s.color = 0x123456;
    // With an empty palette both callouts fall back to the spec's single colour, groups or not.
    EXPECT_EQ(column(boxes(duel::render(s)), "stroke"), Strings(2, "#123456"));
    EXPECT_EQ(duel::render(lollipop_spec({}, {1})), "");
}

// The box is as wide as its longer line at 5.6 a character, plus 20. It is centred on bx, its top
// is 40 above by, and the two baselines lie 24 and 10 above by.
TEST(LollipopDuel, Callout) {
    struct Case {
        std::string headline, caption;
        double bx, by;
        std::string box_x, width, box_y;
        Strings baselines;
    };
    // A caption of 25 characters gives 25 * 5.6 + 20 = 160, and x = 200 - 80 = 120. Width counts
    // characters before escaping, so the two-byte letter and the ampersand count once each. A long
    // headline is not cut: 100 characters give 580.
    const Case cases[] = {
        {"", "", 50, 100, "40.00", "20.00", "60.00", {"76.00", "90.00"}},
        {"short", std::string(25, 'c'), 200, 100, "120.00", "160.00", "60.00", {"76.00", "90.00"}},
        {"caf\xc3\xa9s!", "", 0, 0, "-26.80", "53.60", "-40.00", {"-24.00", "-10.00"}},
        {"a&b", "", 0, 0, "-18.40", "36.80", "-40.00", {"-24.00", "-10.00"}},
        {std::string(100, 'x'), "", 0, 0, "-290.00", "580.00", "-40.00", {"-24.00", "-10.00"}},
    };
    for (const Case& c : cases) {
        std::string svg;
        // The colour's top byte is dropped from the stroke. The anchor and the box point are
        // separate pairs, so the dot stays at (-12.50, -0.00) wherever the box goes.
        duel::callout(svg, {c.headline, c.caption}, 0xff123456, -12.5, -0.004, c.bx, c.by);
        const auto box = elements(svg, "rect")[0];
        EXPECT_EQ(box["x"], c.box_x) << c.headline;
        EXPECT_EQ(box["width"], c.width) << c.headline;
        EXPECT_EQ(box["y"], c.box_y) << c.headline;
        EXPECT_EQ(box["stroke"], "#123456");
        const auto lines = elements(svg, "text");
        EXPECT_EQ(column(lines, "y"), c.baselines) << c.headline;
        const auto dot = elements(svg, "circle")[0];
        EXPECT_EQ(dot["cx"] + "," + dot["cy"], "-12.50,-0.00");
    }
    std::string svg;
    duel::callout(svg, {"<b>", "it's"}, 0, 0, 0, 0, 0);
    EXPECT_EQ(texts(elements(svg, "text")), (Strings{"&lt;b&gt;", "it&#39;s"}));
}

}  // namespace
