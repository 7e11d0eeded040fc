// The sunburst ring layout and its writers: the worked example, malformed
// hierarchies, the sector outline (whole turns included) and label cuts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "services/plot/statistical/sunburst/common.h"
#include "support/page_probe.h"

namespace common = tarn::sunburst::common;
using tarn::sunburst::SunburstSpec;
using Strings = std::vector<std::string>;

namespace {

constexpr double PI = std::numbers::pi;

SunburstSpec tree(std::string title = "") {
    SunburstSpec s;
    s.labels = {"Root", "A", "B", "A1", "A2", "B1", "B2"};
    s.parents = {"", "Root", "Root", "A", "A", "B", "B"};
    s.values = {0, 40, 30, 20, 20, 15, 15};
    s.title = std::move(title);
    return s;
}

TEST(SunburstPrepare, WorkedExampleWithTitle) {
    const auto p = common::prepare_with_hole(tree("t"), 0.09);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->values, (std::vector<double>{70, 40, 30, 20, 20, 15, 15}));
    EXPECT_EQ(p->order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));
    // The numbers fit a 700 px picture with 28 px kept for the title: 9% of the remaining 672 is
    // 60.48, cut to 60 for the hole, and the centre is at 28 + 336 = 364. Three rings share 309 -
    // 60 = 249, so 83 each.
    EXPECT_EQ((std::vector<std::int32_t>{p->r_hole, p->r_max, p->ring_width, p->cx, p->cy}),
              (std::vector<std::int32_t>{60, 309, 83, 350, 364}));
    EXPECT_EQ(p->max_depth, 2u);
    EXPECT_DOUBLE_EQ(p->angles[0].first, -PI / 2);
    EXPECT_DOUBLE_EQ(p->angles[0].second, 3 * PI / 2);
    EXPECT_NEAR(p->angles[1].second, -PI / 2 + 2 * PI * 4 / 7, 1e-12);
    // A branch is the number of the root above a node, and this tree has one root.
    EXPECT_EQ(p->branch, (std::vector<std::uint32_t>(7, 0)));
}

TEST(SunburstPrepare, DonutGeometryWithoutTitle) {
    const auto p = common::prepare_with_hole(tree(), 0.2);
    // Without a title the hole is 20% of 700, and (322 - 140) / 3 is cut to 60.
    EXPECT_EQ((std::vector<std::int32_t>{p->r_hole, p->r_max, p->ring_width, p->cx, p->cy}),
              (std::vector<std::int32_t>{140, 322, 60, 350, 350}));
}

TEST(SunburstPrepare, MalformedHierarchies) {
    SunburstSpec s = tree();
    s.parents.clear();
    EXPECT_FALSE(common::prepare_with_hole(s, 0.09));
    s = tree();
    s.parents = {"B", "Root", "Root", "A", "A", "A", "Root"};  // no root at all
    EXPECT_FALSE(common::prepare_with_hole(s, 0.09));
    s = tree();
    // B, B1 and B2 name themselves and A2 names a label that is not in the list, so the walk from
    // Root reaches just A and A1. The node checked below, A2, keeps the angle pair (0, 0).
    s.parents = {"", "Root", "B", "A", "nobody", "B1", "B2"};  // self-parent, unknown parent, cycle below it
    const auto p = common::prepare_with_hole(s, 0.09);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->order, (std::vector<std::size_t>{0, 1, 3}));
    EXPECT_EQ(p->angles[4], (std::pair<double, double>{0, 0}));
}

TEST(SunburstPrepare, NegativeLeafBecomesZeroAndZeroChildrenGetNoSpan) {
    SunburstSpec s;
    s.labels = {"r", "a", "b", "z", "z1"};
    s.parents = {"", "r", "r", "", "z"};
    // The zero made from -5 carries a minus sign, and -0.0 == 0.0 holds, hence the signbit check
    // beside the equality. Sharing out z's span would mean 0 / 0; the equal angles of z1 rule that
    // out, since a NaN compares unequal even to itself.
    s.values = {0, -5, 3, 0, 0};
    const auto p = common::prepare_with_hole(s, 0.09);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->values[1], 0.0);
    EXPECT_TRUE(std::signbit(p->values[1]));
    EXPECT_EQ(p->values[0], 3);
    EXPECT_EQ(p->angles[1].first, p->angles[1].second);
    EXPECT_EQ(p->angles[4].first, p->angles[4].second);
    EXPECT_EQ(p->branch[4], 1u);
}

TEST(SunburstPrepare, SmallPictureKeepsRingWidthOne) {
    SunburstSpec s = tree();
    s.width = 10;
    s.height = 10;
    // At ring width 0 a slice's inner and outer arcs would coincide and leave nothing to paint.
    EXPECT_EQ(common::prepare_with_hole(s, 0.09)->ring_width, 1);
}

TEST(SunburstWriters, ArcPathExampleAndFlags) {
    std::string d;
    common::arc_path(d, 350, 364, 60, 142, -PI / 2, 0);
    // The outer arc runs clockwise from the top, 364 - 142 = 222, to the right, 350 + 142 = 492,
    // and the inner arc comes back with its sweep flag at 0. The large-arc flag is set above half
    // a turn but not at exactly half, as the two calls below show.
    EXPECT_EQ(d, "M 350.00 222.00 A 142 142 0 0 1 492.00 364.00 L 410.00 364.00 A 60 60 0 0 0 350.00 304.00 Z");
    d.clear();
    common::arc_path(d, 0, 0, 10, 20, 0, PI);
    EXPECT_NE(d.find("A 20 20 0 0 1"), std::string::npos);
    d.clear();
    common::arc_path(d, 0, 0, 10, 20, 0, PI + 0.01);
    EXPECT_NE(d.find("A 20 20 0 1 1"), std::string::npos);
}

TEST(SunburstWriters, WholeTurnIsTwoHalfArcs) {
    std::string d;
    // An SVG arc whose two ends coincide is not drawn, so a full turn is split at the bottom into
    // two halves for the outer circle and two for the inner.
    common::arc_path(d, 350, 350, 63, 148, -PI / 2, 3 * PI / 2);
    EXPECT_EQ(d,
              "M 350.00 202.00 A 148 148 0 0 1 350.00 498.00 A 148 148 0 0 1 350.00 202.00 L 350.00 287.00 "
              "A 63 63 0 0 0 350.00 413.00 A 63 63 0 0 0 350.00 287.00 Z");
}

TEST(SunburstWriters, DataAttributesAndOpen) {
    SunburstSpec s = tree("a<b");
    // The odd width shows that the title's middle is a whole number: 701 / 2 gives 350.
    s.width = 701;
    s.labels[3] = "<&\"";
    const auto p = common::prepare_with_hole(s, 0.09);
    std::string svg;
    common::open_svg(svg, s);
    svg += "<path";
    common::slice_data_attrs(svg, *p, 3);
    svg += "/>";
    EXPECT_EQ(tarn_test::elements(svg, "svg").at(0)["viewBox"], "0 0 701 700");
    EXPECT_EQ(tarn_test::elements(svg, "text").at(0)["x"], "350");
    const auto path = tarn_test::elements(svg, "path").at(0);
    EXPECT_EQ(path["data-y"], "20.00");
    EXPECT_EQ(path["data-kv-pct"], "28.57%");
    EXPECT_EQ(path["data-lbl"], "&lt;&amp;&quot;");
}

struct ArcLabelCase {
    double span;  // radians, on ring 1 of the example (middle radius 184 with a title)
    std::string label;
    std::string shown;  // "<none>": no text element
};

TEST(SunburstWriters, LabelCutByCharacters) {
    common::Prepared p = *common::prepare_with_hole(tree("t"), 0.09);
    // Radius of the middle of ring 1: the hole, one ring and half of the next, 83 / 2 cut to 41. A
    // length divided by it is the span whose arc is that long, so cases can be given in pixels: an
    // arc of 24 still gets a label, one of 23.9 does not.
    const double rm = 60 + 83 + 41;
    // A name is written level: at the side of the ring (its slice's middle
    // 0.27 radians from the right) it has the ring's depth across, 79 px
    // over a cosine of 0.96, not its slice's 100 px: as many letters as the
    // width bound of their font holds in that.
    const std::vector<ArcLabelCase> cases{
        {100.0 / rm, "abcdefghijklmnopqrst", "abcdefghijklmn"},
        {24.0 / rm, "abcdef", "abc"},
        {23.9 / rm, "abcdef", "<none>"},
        {PI / 2, "abcdefghijklmnopqrst", "abcdefghijklmnop"},
        {100.0 / rm,
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9"},
        // Straight down the ring the slice's length alone holds it; straight
        // to the left the ring's depth does.
        {PI, "abcdefghijklmnopqrst", "abcdefghijklmnop"},
        {2 * PI, "abcdefghijklmnopqrst", "abcdefghijklmn"},
        {PI / 2, "a<b", "a&lt;b"},
    };
    for (const ArcLabelCase& c : cases) {
        p.labels[1] = c.label;
        // The span starts at 0, straight right, so the slice's middle is at half the span: PI puts
        // it straight down, 2 * PI straight left. Writing the fields directly bypasses the layout.
        p.angles[1] = {0, c.span};
        std::string svg;
        common::label_arc(svg, p, 1, true, 0x1e3a8a);
        const auto texts = tarn_test::elements(svg, "text");
        if (c.shown == "<none>") {
            EXPECT_TRUE(texts.empty()) << c.span;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.span;
        EXPECT_EQ(texts[0].text, c.shown);
        EXPECT_EQ(texts[0]["font-size"], "10");
    }
    p.ring_width = 28;
    std::string svg;
    common::label_arc(svg, p, 0, false, 0xffffff);
    EXPECT_EQ(tarn_test::elements(svg, "text").at(0)["font-size"], "8");
}

}  // namespace

// A missing value among siblings (or a missing top-level value) draws exactly
// as a zero would; the other slices keep their angles.
TEST(SunburstPrepare, MissingValueDrawsLikeAZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Index 4 is a leaf with a sibling, index 7 a second root. A NaN that reached the total or an
    // angle would fail the comparisons below, as it equals nothing.
    SunburstSpec with_nan = tree();
    with_nan.labels.push_back("C");
    with_nan.parents.push_back("");
    with_nan.values[4] = nan;
    with_nan.values.push_back(nan);
    SunburstSpec with_zero = with_nan;
    with_zero.values[4] = 0;
    with_zero.values[7] = 0;
    const auto a = common::prepare_with_hole(with_nan, 0.09);
    const auto b = common::prepare_with_hole(with_zero, 0.09);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->total, b->total);
    for (std::size_t i = 0; i < with_nan.labels.size(); ++i) {
        EXPECT_EQ(a->angles[i], b->angles[i]) << i;
    }
    EXPECT_EQ(a->angles[4].first, a->angles[4].second);
    // A's own 40 stands although its children now add up to 20: unlike Root's 0, a positive parent
    // value is not replaced by the children's sum.
    EXPECT_EQ(a->values[1], 40);
}
