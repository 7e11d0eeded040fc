// The SVG of each element kind: its fixed template, number forms, the edge
// cases of texts, arcs, wedges and rings, marker numbers and escaping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "services/plot/dashboard/render.h"

namespace {

using namespace tarn::dashboard;

// Markers and gradients land in `defs`, visible shapes in `body`, so a test can check that an
// element wrote to the right one.
struct Drawn {
    std::string defs;
    std::string body;
};

// Each call starts with empty strings, so a result holds the output of this one element. The
// marker counter is the exception: it runs on between calls.
Drawn draw(const El& el) {
    Drawn d;
    render::render_el(el, d.defs, d.body);
    return d;
}

bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(DashboardRender, ChartsAndPicturesDrawNothing) {
    // Both strings must stay empty, so these kinds leave no definitions behind either.
    for (const El& el : {El(El::Chart{}), El(El::Image{})}) {
        const Drawn d = draw(el);
        EXPECT_EQ(d.defs, "");
        EXPECT_EQ(d.body, "");
    }
}

TEST(DashboardRender, LinePlainAndGrouped) {
    El::Line l;
    // Coordinates get two decimals and opacity four. 3.005 gives 3.00 because the nearest double
    // lies just below it, and -0.001 rounds to zero but keeps its sign.
    l.x1 = 1, l.y1 = 2, l.x2 = 3.005, l.y2 = -0.001;
    l.color = "#fff", l.width = 1.5, l.opacity = 0.123456, l.cap = "round", l.dash = "3,4", l.name = "a<b&c";
    EXPECT_EQ(draw(l).body,
              "<line x1=\"1.00\" y1=\"2.00\" x2=\"3.00\" y2=\"-0.00\" stroke=\"#fff\" stroke-width=\"1.50\" "
              "opacity=\"0.1235\" stroke-linecap=\"round\" stroke-dasharray=\"3,4\" data-tw-name=\"a&lt;b&amp;c\"/>\n");
    // A group turns the line into two: the visible one ignores the pointer, and a transparent one,
    // 12 wide, catches it, so a thin line is easy to hit. The cleared dash and name leave out
    // their attributes altogether.
    l.group = "g&h";
    l.dash.clear();
    l.name.clear();
    EXPECT_EQ(draw(l).body,
              "<line class=\"tw-hvl\" data-tw-grp=\"g&amp;h\" data-sw=\"1.50\" data-op=\"0.1235\" x1=\"1.00\" "
              "y1=\"2.00\" x2=\"3.00\" y2=\"-0.00\" stroke=\"#fff\" stroke-width=\"1.50\" stroke-opacity=\"0.1235\" "
              "stroke-linecap=\"round\" pointer-events=\"none\"/>\n"
              "<line class=\"tw-hvh\" data-tw-grp=\"g&amp;h\" x1=\"1.00\" y1=\"2.00\" x2=\"3.00\" y2=\"-0.00\" "
              "stroke=\"transparent\" stroke-width=\"12\" pointer-events=\"stroke\" fill=\"none\"/>\n");
}

TEST(DashboardRender, CircleAnchorsAndTooltipMarks) {
    El::Circle c;
    c.cx = 10, c.cy = 20, c.r = 5, c.fill = "none", c.stroke = "#fff", c.sw = 1.5, c.opacity = 1;
    // -1 means no tooltip: neither data-idx nor pointer-events is written.
    c.tip_idx = -1;
    EXPECT_EQ(draw(c).body, "<circle cx=\"10.00\" cy=\"20.00\" r=\"5.00\" fill=\"none\" stroke=\"#fff\" "
                            "stroke-width=\"1.50\" opacity=\"1.0000\"/>\n");
    c.tip_idx = 3;
    c.group = "k";
    EXPECT_EQ(draw(c).body,
              "<circle class=\"tw-anch\" data-tw-grp=\"k\" data-group=\"k\" data-idx=\"3\" cx=\"10.00\" cy=\"20.00\" "
              "r=\"5.00\" fill=\"none\" stroke=\"#fff\" stroke-width=\"1.50\" opacity=\"1.0000\" "
              "pointer-events=\"all\"/>\n");
    // The index alone keeps data-idx and pointer-events; the class and the group attributes go
    // away with the group.
    c.group.clear();
    EXPECT_TRUE(has(draw(c).body, "<circle data-idx=\"3\" cx="));
    EXPECT_TRUE(has(draw(c).body, "pointer-events=\"all\""));
}

TEST(DashboardRender, AttributeValuesCannotLeaveTheirQuotes) {
    El::Rect r;
    // The quote would end the attribute early and turn the rest into an onload handler; written as
    // &quot; it stays part of the fill value.
    r.fill = "red\" onload=\"alert(1)";
    r.group = "<g>";
    r.name = "n'";
    const std::string body = draw(r).body;
    EXPECT_TRUE(has(body, "fill=\"red&quot; onload=&quot;alert(1)\""));
    EXPECT_TRUE(has(body, "data-tw-grp=\"&lt;g&gt;\" data-group=\"&lt;g&gt;\""));
    EXPECT_TRUE(has(body, "data-tw-name=\"n&#39;\""));
    El::Text t;
    // Text content is escaped differently from attributes: angle brackets and ampersands are
    // replaced, while quotes stay as they are.
    t.content = "<b>\"q\" & 'a'</b>";
    EXPECT_TRUE(has(draw(t).body, ">&lt;b&gt;\"q\" &amp; 'a'&lt;/b&gt;</tspan>"));
}

TEST(DashboardRender, TextLines) {
    El::Text t;
    t.x = 5, t.y = 6, t.size = 10, t.color = "#000", t.opacity = 1, t.weight = "normal", t.anchor = "start";
    t.font = "serif";
    // Empty content still draws one empty tspan, so the text element is never without a line.
    EXPECT_EQ(draw(t).body,
              "<text x=\"5.00\" y=\"6.00\" font-size=\"10.00\" fill=\"#000\" opacity=\"1.0000\" font-weight=\"normal\" "
              "text-anchor=\"start\" font-family=\"serif\" letter-spacing=\"0.00\">\n"
              "<tspan x=\"5.00\" dy=\"0.00\"></tspan></text>\n");
    t.content = "a<\nb&";
    // Each further line moves down by 1.25 times the size, here 10 * 1.25 = 12.50. A newline at
    // the very end therefore adds an empty line, as the last case shows.
    EXPECT_TRUE(has(draw(t).body, "<tspan x=\"5.00\" dy=\"0.00\">a&lt;</tspan><tspan x=\"5.00\" dy=\"12.50\">b&amp;</tspan>"));
    t.content = "last\n";
    EXPECT_TRUE(has(draw(t).body, "last</tspan><tspan x=\"5.00\" dy=\"12.50\"></tspan></text>"));
}

// The text named "title" is the dashboard's title: its class comes last, so
// the title methods find it; no other text carries it.
TEST(DashboardRender, TheTextNamedTitleCarriesTheTitleClass) {
    El::Text t;
    t.content = "Shop";
    t.name = "title";
    EXPECT_TRUE(has(draw(t).body, " data-tw-name=\"title\" class=\"tw-ttl\">\n<tspan"));
    // With a group the tag gains pointer-events, and the class must still come after it.
    t.group = "g";
    EXPECT_TRUE(has(draw(t).body, " pointer-events=\"all\" class=\"tw-ttl\">\n<tspan"));
    for (const char* other : {"", "Title", "title2", "subtitle"}) {
        t.name = other;
        EXPECT_FALSE(has(draw(t).body, "tw-ttl")) << other;
    }
}

TEST(DashboardRender, RotationBeyondOneThousandthOnly) {
    El::Rect r;
    r.x = 0, r.y = 0, r.w = 10, r.h = 20;
    // The limit itself does not rotate, and NaN does not either, as a comparison with it is false.
    // 0.0011 does, although its angle is printed as 0.00. The centre (5, 10) is half the width and
    // half the height.
    r.rotation = 0.001;
    EXPECT_FALSE(has(draw(r).body, "transform"));
    r.rotation = NAN;
    EXPECT_FALSE(has(draw(r).body, "transform"));
    r.rotation = 0.0011;
    EXPECT_TRUE(has(draw(r).body, " transform=\"rotate(0.00,5.00,10.00)\""));
}

TEST(DashboardRender, CurvesAndPolygonsWithFewPoints) {
    // Too few points are no error: the element is still written, with an empty path, a lone move
    // or a two-point polygon.
    El::Curve c;
    EXPECT_TRUE(has(draw(c).body, "<path d=\"\" "));
    c.pts = {{1, 2}};
    EXPECT_TRUE(has(draw(c).body, "<path d=\"M 1.00,2.00\" "));
    El::Polygon p;
    EXPECT_TRUE(has(draw(p).body, "<polygon points=\"\" "));
    p.pts = {{1, 2}, {3, 4}};
    p.group = "g";
    EXPECT_TRUE(has(draw(p).body, "<polygon class=\"tw-anch\" points=\"1.00,2.00 3.00,4.00\" "));
}

TEST(DashboardRender, AnnotationBox) {
    El::Annotate a;
    a.text = "abc", a.ax = 0, a.ay = 0, a.tx = 100, a.ty = 50, a.color = "#fff", a.size = 10, a.lw = 1;
    // An empty background and the word "none" both mean no box.
    for (const char* bg : {"", "none"}) {
        a.bg = bg;
        EXPECT_FALSE(has(draw(a).body, "<rect")) << bg;
    }
    a.bg = "#000";
    // The width is 5.8 for each byte of text plus 10: 3 * 5.8 + 10 = 27.40 here, and 6 * 5.8 + 10
    // = 44.80 for the six bytes below.
    EXPECT_TRUE(has(draw(a).body, "<rect x=\"95.00\" y=\"41.50\" width=\"27.40\" height=\"19.00\" fill=\"#000\" rx=\"3\"/>"));
    a.text = "\u00e9\u00e9\u00e9";  // three two-byte letters count as six
    EXPECT_TRUE(has(draw(a).body, "width=\"44.80\""));
    // The elbow follows the longer leg: (tx, ay) here.
    EXPECT_TRUE(has(draw(a).body, "<polyline points=\"0.00,0.00 100.00,0.00 100.00,50.00\""));
}

// `flags` is the large-arc and sweep pair of the SVG arc command, for angles in degrees.
struct ArcCase {
    double from, to;
    const char* flags;
};

class DashboardArcFlags : public ::testing::TestWithParam<ArcCase> {};

TEST_P(DashboardArcFlags, LargeAndSweep) {
    El::Arc a;
    a.cx = 0, a.cy = 0, a.r = 10, a.start_deg = GetParam().from, a.end_deg = GetParam().to;
    EXPECT_TRUE(has(draw(a).body, std::string(" 0 ") + GetParam().flags + " ")) << draw(a).body;
}

// The large flag needs a span above 180, so exactly 180 gives 0. Sweep is 1 when the end is not
// below the start, equal angles included. NaN fails both comparisons and gives "0,0".
INSTANTIATE_TEST_SUITE_P(Angles, DashboardArcFlags,
                         ::testing::Values(ArcCase{0, 270, "1,1"}, ArcCase{270, 0, "1,0"}, ArcCase{10, 10, "0,1"},
                                           ArcCase{0, 180, "0,1"}, ArcCase{NAN, 90, "0,0"}));

TEST(DashboardRender, ArcStartsStraightUp) {
    El::Arc a;
    // Angle 0 points to (100, 100 - 50) and 90 to (100 + 50, 100), so angles grow clockwise on the
    // screen.
    a.cx = 100, a.cy = 100, a.r = 50, a.start_deg = 0, a.end_deg = 90;
    EXPECT_TRUE(has(draw(a).body, "d=\"M 100.00,50.00 A 50.00,50.00 0 0,1 150.00,100.00\""));
}

TEST(DashboardRender, WedgeSliceOrRingSegment) {
    El::Wedge w;
    w.cx = 0, w.cy = 0, w.r_outer = 10, w.start_deg = 0, w.end_deg = 90;
    // Up to 0.001 the inner radius counts as zero and the slice starts at the centre. At 0.002 the
    // path becomes a ring segment whose inner arc runs back with sweep 0, even though its radius
    // prints as 0.00.
    w.r_inner = 0.001;
    EXPECT_TRUE(has(draw(w).body, "d=\"M 0.00,0.00 L 0.00,-10.00 A 10.00,10.00 0 0,1 10.00,0.00 Z\""));
    w.r_inner = 0.002;
    EXPECT_TRUE(has(draw(w).body, "d=\"M 0.00,-10.00 A 10.00,10.00 0 0,1 10.00,0.00 L 0.00,0.00 A 0.00,0.00 0 0,0 "
                                  "0.00,-0.00 Z\""));
    EXPECT_TRUE(has(draw(w).body, " class=\"tw-wedge\""));
}

TEST(DashboardRender, RingTakesTheLargerRadiusOutside) {
    El::Ring a, b;
    a.r_inner = 5, a.r_outer = 10;
    b.r_inner = 10, b.r_outer = 5;
    EXPECT_EQ(draw(a).body, draw(b).body);
    EXPECT_TRUE(has(draw(a).body, "d=\"M 10.00,0.00 A 10.00,10.00 0 1,0 -10.00,0.00"));
    // With NaN for one radius the finite 5 is still drawn. The sweep flag expected here is 1,
    // where the outer circle checked above has 0.
    b.r_inner = NAN;
    EXPECT_TRUE(has(draw(b).body, "M 5.00,0.00 A 5.00,5.00 0 1,1 -5.00,0.00"));
}

TEST(DashboardRender, ArrowsTakeConsecutiveMarkerNumbers) {
    El::Arrow a;
    a.color = "#f00", a.head_size = 4, a.width = 2;
    // The counter is shared by the whole process and other tests may have drawn arrows already, so
    // the numbers are taken relative to its current value.
    const std::uint64_t k = render::MARKER_ID.load();
    // Declarators in one declaration are evaluated left to right, so `first` gets k and `second` k
    // + 1.
    const Drawn first = draw(a), second = draw(a);
    const std::string n = std::to_string(k), m = std::to_string(k + 1);
    EXPECT_EQ(first.defs, "<marker id=\"tw-arr-" + n +
                              "\" markerWidth=\"10.0\" markerHeight=\"10.0\" refX=\"9.5\" refY=\"5.0\" orient=\"auto\" "
                              "markerUnits=\"strokeWidth\"><polygon points=\"0,0 10.0,5.0 0,10.0\" fill=\"#f00\"/></marker>\n");
    EXPECT_TRUE(has(first.body, "marker-end=\"url(#tw-arr-" + n + ")\""));
    EXPECT_TRUE(has(second.body, "marker-end=\"url(#tw-arr-" + m + ")\""));
}

TEST(DashboardRender, GradientsGoToTheDefinitions) {
    El::GradDef g;
    g.id = "g1", g.from_color = "#000", g.to_color = "#fff", g.x2 = 1;
    const Drawn d = draw(g);
    // Gradients draw nothing themselves; their coordinates have three decimals, and those not set
    // here come out as zero.
    EXPECT_EQ(d.body, "");
    EXPECT_EQ(d.defs, "<linearGradient id=\"g1\" x1=\"0.000\" y1=\"0.000\" x2=\"1.000\" y2=\"0.000\" "
                      "gradientUnits=\"objectBoundingBox\"><stop offset=\"0\" stop-color=\"#000\"/><stop offset=\"1\" "
                      "stop-color=\"#fff\"/></linearGradient>\n");
    El::RadialGradDef r;
    r.id = "r";
    EXPECT_TRUE(has(draw(r).defs, "<radialGradient id=\"r\" cx=\"0.500\" cy=\"0.500\" r=\"0.500\""));
}

// Coordinates that are not finite do not stop the drawing; the words go into the attributes as
// they are.
TEST(DashboardRender, NonFiniteNumbersAreWrittenAsWords) {
    El::Circle c;
    c.cx = NAN, c.cy = INFINITY, c.r = -INFINITY;
    EXPECT_TRUE(has(draw(c).body, "cx=\"NaN\" cy=\"inf\" r=\"-inf\""));
}

TEST(DashboardRender, ConnectorBendsAlongTheLongerAxis) {
    El::Connector c;
    // The horizontal distance is larger, so both control points sit at x = 0 + 100 * 0.5 = 50 and
    // keep the y of their own end. With the distances swapped they sit at y = 50 instead.
    c.x1 = 0, c.y1 = 0, c.x2 = 100, c.y2 = 10, c.bend = 0.5;
    EXPECT_TRUE(has(draw(c).body, "d=\"M 0.00,0.00 C 50.00,0.00 50.00,10.00 100.00,10.00\""));
    c.x2 = 10, c.y2 = 100;
    EXPECT_TRUE(has(draw(c).body, "d=\"M 0.00,0.00 C 0.00,50.00 10.00,50.00 10.00,100.00\""));
}

TEST(DashboardRender, RibbonJoinsTwoArcsThroughTheCentre) {
    El::Ribbon r;
    // The first curve leaves the end of arc a (90 degrees, at 10,0) for the end of arc b (270
    // degrees, at -10,0), and the second goes from the start of b back to the start of a. Both use
    // the centre as control point.
    r.cx = 0, r.cy = 0, r.r = 10, r.a_start = 0, r.a_end = 90, r.b_start = 180, r.b_end = 270;
    EXPECT_TRUE(has(draw(r).body, "d=\"M 0.00,-10.00 A 10.00,10.00 0 0,1 10.00,0.00 Q 0.00,0.00 -10.00,0.00 A "
                                  "10.00,10.00 0 0,1 0.00,10.00 Q 0.00,0.00 0.00,-10.00 Z\""));
}

}  // namespace
