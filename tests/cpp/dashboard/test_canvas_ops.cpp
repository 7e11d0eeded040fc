// Canvas operations as worked examples: placement, pins and anchors, links
// and layout edits, slots and copies, Voronoi cells and friezes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "services/plot/dashboard/canvas_frieze.h"
#include "services/plot/dashboard/canvas_links.h"
#include "services/plot/dashboard/canvas_pins.h"
#include "services/plot/dashboard/canvas_placement.h"
#include "services/plot/dashboard/canvas_shapes.h"

namespace {

using namespace tarn::dashboard;

const std::string PAGE_800_600 = "<svg width=\"800\" height=\"600\"></svg>";
const std::string PAGE_800_400 = "<svg width=\"800\" height=\"400\"></svg>";

// Clip and group stay empty and the value after the rotation is 1.0, so a test using this helper
// varies only page, box, name and angle. The returned number is the chart's reference, which the
// pin functions take.
std::uint64_t place(Canvas& c, const std::string& page, Box b, std::string_view name = "", double rotation = 0) {
    return c.place_internal(page, "", "", b[0], b[1], b[2], b[3], rotation, 1.0, name);
}

void expect_near(std::optional<Pt> p, double x, double y) {
    // ASSERT leaves only this helper, not the calling test. That is enough to keep the two lines
    // below from reading an empty optional, while the test itself runs on after the failure.
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->x, x, 1e-9);
    EXPECT_NEAR(p->y, y, 1e-9);
}

// References count from 0, and two charts with the same page and box remain two charts. Without a
// name nothing enters the name table, so such a chart can be reached by its reference alone.
TEST(DashboardPlacement, NewChartsTakeConsecutiveReferences) {
    Canvas c = Canvas::make(800, 600, "#0a0a0f");
    EXPECT_EQ(place(c, PAGE_800_600, {0, 0, 10, 10}), 0u);
    EXPECT_EQ(place(c, PAGE_800_600, {0, 0, 10, 10}), 1u);
    ASSERT_EQ(c.elements.size(), 2u);
    EXPECT_EQ(c.elements[1].as<El::Chart>()->ref_id, 1u);
    EXPECT_TRUE(c.names.empty());
}

TEST(DashboardPlacement, PlacingUnderAChartsNameReplacesItInPlace) {
    Canvas c = Canvas::make(800, 600, "");
    const std::uint64_t r = c.place_internal(PAGE_800_600, "circle", "g", 0, 0, 400, 300, 5, 0.5, "c");
    // The first chart has reference 0, so this pin is stored under the key "0::p", the one that
    // must be gone after the replacement.
    register_native_pin(c, r, "p", 1, 1);
    register_native_pin(c, r + 10, "q", 1, 1);  // another chart's key shape, never placed: nothing stored
    // Written straight into the map because registering for the unplaced chart 10 stores nothing.
    // The key contains "0::" after its first character, so a clean-up that searched the whole key
    // instead of its start would delete it.
    c.pins["10::keep"] = {1, 1};
    // The same reference comes back, and every argument of the second call takes effect: the
    // earlier clip and group are emptied rather than inherited.
    EXPECT_EQ(c.place_internal(PAGE_800_400, "", "", 10, 20, 200, 100, 0, 1, "c"), r);
    ASSERT_EQ(c.elements.size(), 1u);
    const El::Chart& chart = *c.elements[0].as<El::Chart>();
    EXPECT_EQ(chart.html, PAGE_800_400);
    EXPECT_EQ(chart.clip, "");
    EXPECT_EQ(chart.group, "");
    EXPECT_EQ(chart.name, "c");
    // The native size is read from the new page's height attribute, 400, and not from the frame
    // height of 100.
    EXPECT_EQ(chart.native_h, 400.0);
    EXPECT_EQ(c.placed[r].x, 10.0);
    EXPECT_FALSE(c.pins.contains("0::p"));
    EXPECT_TRUE(c.pins.contains("10::keep"));
}

// The name table maps a name to an element index, while the return value counts charts. The
// rectangle takes index 0, so the chart gets index 1 with reference 0, and the name now leads to
// the chart.
TEST(DashboardPlacement, ANameHeldByAShapeGetsANewChart) {
    Canvas c = Canvas::make(8, 8, "");
    El::Rect rect;
    rect.name = "x";
    c.append(rect);
    // The page states no size, so the frame has to supply it, side by side: the width 0.5 is
    // positive and is kept, the NaN height falls back to 1.
    EXPECT_EQ(place(c, "<p>no svg</p>", {0, 0, 0.5, NAN}, "x"), 0u);
    ASSERT_EQ(c.elements.size(), 2u);
    EXPECT_EQ(c.names.at("x"), 1u);
    const El::Chart& chart = *c.elements[1].as<El::Chart>();
    EXPECT_EQ(chart.native_w, 0.5);  // the frame size, 1 where it is no positive number
    EXPECT_EQ(chart.native_h, 1.0);
}

TEST(DashboardPins, PagePointsMapWhereThePageIsSeen) {
    Canvas c = Canvas::make(800, 600, "");
    const std::uint64_t r = place(c, PAGE_800_600, {100, 50, 400, 300});
    // The 800 by 600 page fills its 400 by 300 frame at scale 0.5, so page point (400, 300) lands
    // at 100 + 200 and 50 + 150.
    register_native_pin(c, r, "p", 400, 300);
    expect_near(pin_xy(c, r, "p"), 300, 200);
    // A fraction pin is measured on the page, so (0.5, 0.5) is page point (400, 300) and must meet
    // the pin above.
    pin_frac(c, r, "c", 0.5, 0.5);
    expect_near(pin_xy(c, r, "c"), 300, 200);
    // The page keeps its proportions: the smaller of 400/800 and 300/400 is the scale. The page is
    // then 200 high in a frame of 300, and the 100 left over is split evenly.
    const std::uint64_t wide = place(c, PAGE_800_400, {100, 50, 400, 300});
    register_native_pin(c, wide, "o", 0, 0);
    expect_near(pin_xy(c, wide, "o"), 100, 100);  // scale 0.5, 50 pixels above and below
    const std::uint64_t turned = place(c, PAGE_800_600, {100, 50, 400, 300}, "", 90);
    register_native_pin(c, turned, "o", 0, 0);
    // The turn is clockwise about the frame's centre (300, 200). The corner (100, 50) lies at
    // (-200, -150) from it, which becomes (150, -200) and so (450, 0).
    expect_near(pin_xy(c, turned, "o"), 450, 0);
    // A true turn by 0.001 degrees would move this corner by about 0.004, far beyond the tolerance
    // of 1e-9. The expected corner is the unturned one, so an angle this small has to count as
    // none.
    const std::uint64_t barely = place(c, PAGE_800_600, {100, 50, 400, 300}, "", 0.001);
    register_native_pin(c, barely, "o", 0, 0);
    expect_near(pin_xy(c, barely, "o"), 100, 50);
    // A pin for a reference that was never placed is dropped without an error, and the lookup is
    // then empty.
    register_native_pin(c, 99, "lost", 0, 0);
    EXPECT_FALSE(pin_xy(c, 99, "lost"));
    register_native_pin(c, r, "p", 0, 0);  // a second pin of the same name replaces the first
    expect_near(pin_xy(c, r, "p"), 100, 50);
}

// Keys are matched by reference plus the double colon at their start. For chart 1 that removes
// "1::a" and "1::bar:0:top"; "11::a" has another reference and "1:x" only a single colon.
TEST(DashboardPins, ClearingOneChartsPinsKeepsLongerReferences) {
    Canvas c;
    for (const char* key : {"1::a", "1::bar:0:top", "11::a", "10::b", "1:x"}) c.pins[key] = {0, 0};
    c.clear_pins_for(1);
    EXPECT_EQ(c.pins.size(), 3u);
    EXPECT_TRUE(c.pins.contains("11::a"));
    EXPECT_TRUE(c.pins.contains("1:x"));
}

TEST(DashboardAttachBar, LaysBarsOutFromValuesOnAPageWithoutBars) {
    Canvas c = Canvas::make(800, 400, "");
    const std::uint64_t r = place(c, "<svg></svg>", {0, 0, 800, 400});
    attach_bar(c, r, {2, 4}, 800, 400, {});
    ASSERT_TRUE(c.placed[r].frame.frame);
    // The plot area leaves 52 on the left, 36 on top, 20 on the right (52 + 728 = 780) and 48
    // below (36 + 316 = 352). The pins below are all derived from it.
    EXPECT_EQ(*c.placed[r].frame.frame, (Box{52, 36, 728, 316}));
    EXPECT_EQ(c.elements[0].as<El::Chart>()->native_w, 800.0);
    // Two bars share the width 728 in bands of 364, so the centres are 52 + 182 = 234 and 52 + 546
    // = 598. The value 2 is half of the largest, 4, so its top is at 36 + 316 / 2 = 194.
    expect_near(pin_xy(c, r, "bar:0:top"), 234, 194);
    expect_near(pin_xy(c, r, "bar:0:bottom"), 234, 352);
    expect_near(pin_xy(c, r, "bar:1:top"), 598, 36);
    expect_near(pin_xy(c, r, "bar:1:center"), 598, 194);
    // A negative value gives a bar of no height: top and centre both sit on the base line at 352.
    // Attaching again also overwrites the pins of the first call.
    attach_bar(c, r, {-3, 5}, 800, 400, {});
    expect_near(pin_xy(c, r, "bar:0:top"), 234, 352);
    expect_near(pin_xy(c, r, "bar:0:center"), 234, 352);
}

// When the page carries bars of its own, the geometry comes from its rect and the pin name from
// data-idx. The single value 1 neither sets the height nor renames the bar to 0.
TEST(DashboardAttachBar, PinsEveryBarOfThePageByItsIndex) {
    Canvas c = Canvas::make(900, 480, "");
    const std::string page = "<svg width=\"900\" height=\"480\"><rect data-idx=\"7\" x=\"10\" y=\"20\" width=\"30\" "
                             "height=\"40\"/></svg>";
    const std::uint64_t r = place(c, page, {0, 0, 900, 480});
    attach_bar(c, r, {}, 900, 480, {});
    EXPECT_TRUE(c.pins.empty());  // no values: nothing, not even the size
    EXPECT_FALSE(c.placed[r].frame.frame);
    attach_bar(c, r, {1}, 900, 480, {});
    EXPECT_EQ(c.pins.size(), 5u);
    // Frame and page have the same size, so page coordinates are canvas coordinates: the middle is
    // 10 + 30 / 2 = 25, the bottom 20 + 40 = 60 and the middle height 40.
    expect_near(pin_xy(c, r, "bar:7:top"), 25, 20);
    expect_near(pin_xy(c, r, "bar:7:bottom"), 25, 60);
    expect_near(pin_xy(c, r, "bar:7:left"), 10, 40);
    expect_near(pin_xy(c, r, "bar:7:right"), 40, 40);
}

TEST(DashboardAttachScatter, LabelsAndPointPins) {
    Canvas c = Canvas::make(800, 400, "");
    const std::uint64_t r = place(c, "<svg></svg>", {0, 0, 800, 400});
    // Three x values meet four y values, so only three points exist, and the surplus 99 must not
    // stretch the y range. The empty label gets no pin, which leaves three point pins and "a".
    attach_scatter(c, r, {0, 1, 2}, {0, 5, 10, 99}, {"a", ""}, 800, 400, false);
    EXPECT_EQ(c.pins.size(), 4u);
    // The point (0, 0) has the smallest x and y and lands in the lower left corner of the plot
    // area, (56, 348). The point (2, 10) has the largest of both and lands in the upper right one,
    // (780, 38).
    expect_near(pin_xy(c, r, "a"), 56, 348);
    expect_near(pin_xy(c, r, "point:0"), 56, 348);
    expect_near(pin_xy(c, r, "point:2"), 56 + 724, 38);
    Canvas same = Canvas::make(800, 400, "");
    const std::uint64_t s = place(same, "<svg></svg>", {0, 0, 800, 400});
    attach_scatter(same, s, {3, 3}, {1, 2}, {}, 800, 400, false);
    expect_near(pin_xy(same, s, "point:1"), 56, 38);  // equal x: the span is 1, all on the left edge
}

TEST(DashboardConnect, CurvesBetweenPinsOnly) {
    Canvas c = Canvas::make(800, 400, "");
    const std::uint64_t r = place(c, "<svg width=\"800\" height=\"400\"></svg>", {0, 0, 800, 400});
    register_native_pin(c, r, "a", 0, 0);
    register_native_pin(c, r, "b", 100, 0);
    LinkStyle style{"#fff", 1.5, 0.8, 0.5, Layer::Fg, "link"};
    // One missing end is enough to draw nothing, and the style's name must not be taken either, or
    // it would lead to an element that does not exist.
    connect(c, r, "a", r, "missing", style);
    EXPECT_EQ(c.elements.size(), 1u);
    EXPECT_FALSE(c.names.contains("link"));
    connect(c, r, "a", r, "b", style);
    const El::RawPath& path = *c.elements.at(1).as<El::RawPath>();
    // The curve runs through (0,0), (50,50) and (100,0). Its control points lie a sixth of the
    // neighbours' distance away: 50 / 6 = 8.33 from the start, and 100 / 6 = 16.67 on both sides
    // of the middle, giving 33.33 and 66.67.
    EXPECT_EQ(path.d, "M 0.00,0.00 C 8.33,8.33 33.33,50.00 50.00,50.00 C 66.67,50.00 91.67,8.33 100.00,0.00");
    EXPECT_EQ(c.names.at("link"), 1u);
}

// The arrow tip goes to the pin and the label to pin plus offset: 10 + 60 = 70 and 20 - 30 = -10.
// For an unknown pin nothing is added, so the element count stays at 2.
TEST(DashboardAnnotateAt, LabelOffsetFromThePin) {
    Canvas c = Canvas::make(800, 400, "");
    const std::uint64_t r = place(c, "<svg width=\"800\" height=\"400\"></svg>", {0, 0, 800, 400});
    register_native_pin(c, r, "p", 10, 20);
    El::Annotate note;
    note.line_dash = "3,4";
    annotate_at(c, r, "p", 60, -30, note);
    const El::Annotate& a = *c.elements.at(1).as<El::Annotate>();
    EXPECT_EQ(a.ax, 10.0);
    EXPECT_EQ(a.ay, 20.0);
    EXPECT_EQ(a.tx, 70.0);
    EXPECT_EQ(a.ty, -10.0);
    annotate_at(c, r, "nowhere", 60, -30, note);
    EXPECT_EQ(c.elements.size(), 2u);
}

// ---- links and layout edits ----

Canvas edited_canvas() {
    // The tests below rely on this order of elements: 0 and 1 are the charts "c" and "d", 2 is
    // "r", 3 "dot", 4 "path" and 5 "img". The charts come first, so here their references equal
    // their indices. Insert new elements at the end only.
    Canvas c = Canvas::make(800, 600, "");
    place(c, PAGE_800_600, {100, 50, 400, 300}, "c");
    place(c, PAGE_800_600, {0, 0, 400, 300}, "d");
    // Both pins mark the page's upper left corner, so their canvas position is the position of the
    // chart itself.
    register_native_pin(c, 0, "p", 0, 0);
    register_native_pin(c, 1, "p", 0, 0);
    El::Rect rect;
    rect.w = 50, rect.h = 20, rect.name = "r";
    c.append(rect);
    El::Circle dot;
    dot.name = "dot";
    c.append(dot);
    El::RawPath path;
    path.name = "path";
    c.append(path);
    El::Image img;
    img.name = "img";
    c.append(img);
    return c;
}

TEST(DashboardEdits, NudgeMovesAChartWithItsRecordAndPins) {
    Canvas c = edited_canvas();
    // The four numbers are changes in x, y, width and height. A chart's position is kept in the
    // element and in its placement record, and both must move together, because pins are computed
    // from them.
    EXPECT_TRUE(apply_delta_by_name(c, "c", 10, -5, 0, 0));
    EXPECT_EQ(c.elements[0].as<El::Chart>()->x, 110.0);
    EXPECT_EQ(c.placed[0].y, 45.0);
    expect_near(pin_xy(c, 0, "p"), 110, 45);
    expect_near(pin_xy(c, 1, "p"), 0, 0);
    // The result tells whether something was changed, so a delta of zeros gives false just as an
    // unknown name does.
    EXPECT_FALSE(apply_delta_by_name(c, "c", 0, 0, 0, 0));
    EXPECT_FALSE(apply_delta_by_name(c, "nobody", 1, 1, 0, 0));
    EXPECT_TRUE(apply_delta_by_name(c, "path", 3, 0, 0, 0));
    // The circle takes no width or height, so a pure size change does nothing to it and reports
    // false.
    EXPECT_FALSE(apply_delta_by_name(c, "dot", 0, 0, 10, 10));
    // 50 - 100 would be -50, and the width stops at the minimum of 4. The height has no change
    // asked for and is left as it was.
    EXPECT_TRUE(apply_delta_by_name(c, "r", 0, 0, -100, 0));
    EXPECT_EQ(c.elements[2].as<El::Rect>()->w, 4.0);
    EXPECT_EQ(c.elements[2].as<El::Rect>()->h, 20.0);
    // The width grows to 400 + 50, while a NaN change of height ends at the minimum 4 instead of
    // spreading NaN through the layout.
    EXPECT_TRUE(apply_delta_by_name(c, "d", 0, 0, 50, NAN));
    EXPECT_EQ(c.placed[1].w, 450.0);
    EXPECT_EQ(c.placed[1].h, 4.0);
    expect_near(pin_xy(c, 1, "p"), 0, 0);  // a resize leaves the pins
}

TEST(DashboardEdits, LayoutFileAppliesEveryEntry) {
    Canvas c = edited_canvas();
    // Unknown keys inside an entry are skipped, and a name without an element is passed over. The
    // result counts changed elements, hence 1 for two entries.
    EXPECT_EQ(apply_deltas_json(c, R"({"img": {"dx": 5, "other": [1]}, "ghost": {"dx": 1}})"), 1u);
    EXPECT_EQ(c.elements[5].as<El::Image>()->x, 5.0);
    // The short form lists dx, dy, dw, dh in order, and what is left out counts as 0. The width
    // therefore stays 0 and is not lifted to the minimum size. x is now 5 + 1 = 6.
    EXPECT_EQ(apply_deltas_json(c, R"({"img": [1, 2]})"), 1u);
    EXPECT_EQ(c.elements[5].as<El::Image>()->y, 2.0);
    EXPECT_EQ(c.elements[5].as<El::Image>()->w, 0.0);
    // Only the last entry for a repeated name is applied and the two are not added up: x stays at
    // 6 instead of becoming 106.
    EXPECT_EQ(apply_deltas_json(c, R"({"img": [100, 0], "img": [0, 7]})"), 1u);  // the later entry wins
    EXPECT_EQ(c.elements[5].as<El::Image>()->x, 6.0);
    EXPECT_EQ(apply_deltas_json(c, "  {}  "), 0u);
}

TEST(DashboardEdits, UnreadableLayoutFilesChangeNothing) {
    // The last text matters most: its entry for "r" is valid and comes before the faulty one, so
    // the whole file has to be read before anything is moved. A field repeated inside one entry is
    // a fault, unlike a repeated name.
    for (const char* text : {"not json", "[]", R"({"img": 5})", R"({"img": {"dx": 1, "dx": 2}})",
                             R"({"img": [1, 2, 3, 4, 5]})", R"({"img": {"dx": null}})", R"({"img": "5"})",
                             R"({"img": {"dx": 1}} x)", R"({"r": [1], "img": {"dy": "a"}})"}) {
        Canvas c = edited_canvas();
        // A full copy, so that the comparison after the fault covers every field of every element.
        const std::vector<El> before = c.elements;
        try {
            apply_deltas_json(c, text);
            ADD_FAILURE() << text;
        } catch (const CanvasError& e) {
            EXPECT_EQ(e.kind, CanvasError::Kind::Value);
            EXPECT_NE(std::string(e.what()).find(" at line "), std::string::npos) << e.what();
        }
        EXPECT_TRUE(c.elements == before) << text;
    }
    Canvas c = edited_canvas();
    try {
        apply_deltas_json(c, R"({"img": 5})");
    } catch (const CanvasError& e) {
        // Column 9 is the digit itself in the text, counted from 1.
        EXPECT_EQ(std::string(e.what()), "invalid type: integer `5`, expected struct Delta at line 1 column 9");
    }
}

TEST(DashboardLinks, HoverGroupsOnTheKindsThatShowThem) {
    Canvas c = edited_canvas();
    // Names are counted as listed: "c" once and "r" twice make 3. The picture cannot carry a hover
    // group and "ghost" has no element, so neither counts.
    EXPECT_EQ(link(c, "g", {"c", "img", "ghost", "r", "r"}), 3u);
    EXPECT_EQ(c.elements[0].as<El::Chart>()->group, "g");
    EXPECT_EQ(c.elements[5].as<El::Image>()->group, "");
    // Linking to the empty group is the way to take an element out of its group, and it counts as
    // a change.
    EXPECT_EQ(link(c, "", {"c"}), 1u);
    EXPECT_EQ(c.elements[0].as<El::Chart>()->group, "");
    // This variant takes the chart's reference instead of a name, and an unplaced reference such
    // as 7 is ignored.
    set_group(c, 1, "s");
    set_group(c, 7, "never");
    EXPECT_EQ(c.elements[1].as<El::Chart>()->group, "s");
}

TEST(DashboardLinks, MoveGroupsFollowNames) {
    Canvas c = edited_canvas();
    // A group is a plain list of names, repeats and names without an element included. "r" appears
    // twice and is moved twice, from 0 to 10; "later" is skipped, which leaves a count of 3.
    c.groups["row"] = {"r", "dot", "r", "later"};
    EXPECT_EQ(move_group(c, "row", 5, 0), 3u);
    EXPECT_EQ(c.elements[2].as<El::Rect>()->x, 10.0);
    EXPECT_EQ(move_group(c, "none", 5, 0), 0u);
}

TEST(DashboardTooltips, OnNamedCirclesAndPolygonsOnly) {
    Canvas c = edited_canvas();
    tarn::hover::HoverSlot slot;
    slot.title = "T";
    EXPECT_FALSE(tooltip(c, "ghost", slot));
    EXPECT_FALSE(tooltip(c, "r", slot));
    EXPECT_TRUE(tooltip(c, "dot", slot));
    // Each successful call appends a new tip and points the circle at it. The first one stays in
    // the list, so indices held by other elements remain valid.
    EXPECT_TRUE(tooltip(c, "dot", slot));
    EXPECT_EQ(c.tips.size(), 2u);
    EXPECT_EQ(c.elements[3].as<El::Circle>()->tip_idx, 1);
}

// ---- slots and copies ----

TEST(DashboardSlots, GridCellsRowByRow) {
    Canvas c = Canvas::make(300, 200, "");
    // Two rows and three columns with gaps of 10 across and 20 down: the width is (300 - 2 * 10) /
    // 3 = 280 / 3 and the height (200 - 20) / 2 = 90. The last row therefore starts at 90 + 20 =
    // 110.
    const std::vector<std::string> names = grid(c, {0, 0, 300, 200}, 2, 3, 10, 20);
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names.front(), "cell_0_0");
    EXPECT_EQ(names.back(), "cell_1_2");
    const Box last = c.slots.at("cell_1_2");
    EXPECT_DOUBLE_EQ(last[0], 2 * (280.0 / 3 + 10));
    EXPECT_DOUBLE_EQ(last[1], 110.0);
    EXPECT_DOUBLE_EQ(last[2], 280.0 / 3);
    EXPECT_DOUBLE_EQ(last[3], 90.0);
    Canvas one = Canvas::make(1, 1, "");
    // Zero rows or columns count as one, and a single cell has no gaps, so it covers the whole
    // area.
    EXPECT_EQ(grid(one, {1, 2, 3, 4}, 0, 0, 5, 5), std::vector<std::string>{"cell_0_0"});
    EXPECT_EQ(one.slots.at("cell_0_0"), (Box{1, 2, 3, 4}));
    // Ten thousand million cells are refused before any is stored: the slot from the call above is
    // still the only one.
    EXPECT_THROW(grid(one, {0, 0, 1, 1}, 100000, 100000, 0, 0), CanvasError);
    EXPECT_EQ(one.slots.size(), 1u);
}

TEST(DashboardSlots, FillingASlotAgainReplacesItsChart) {
    Canvas c = Canvas::make(300, 200, "");
    c.slots["cell_0_0"] = {0, 0, 100, 100};
    const std::uint64_t a = fill(c, "cell_0_0", PAGE_800_600, {});
    // Without a name in the placement the slot itself identifies the chart, so the second fill
    // returns the same reference and adds no element.
    EXPECT_EQ(fill(c, "cell_0_0", PAGE_800_400, {}), a);
    EXPECT_EQ(c.elements.size(), 1u);
    EXPECT_EQ(c.elements[0].as<El::Chart>()->html, PAGE_800_400);
    Placement named;
    // With a name of its own the chart no longer stands for the slot, so this fill adds a second
    // chart over the same area.
    named.name = "left";
    fill(c, "cell_0_0", PAGE_800_600, named);
    EXPECT_EQ(c.elements.size(), 2u);
    try {
        fill(c, "nope", PAGE_800_600, {});
        ADD_FAILURE();
    } catch (const CanvasError& e) {
        EXPECT_EQ(e.kind, CanvasError::Kind::Key);
        EXPECT_EQ(std::string(e.what()), "no slot named 'nope'");
    }
}

// A new page brings a new native size, which must reach both the element and the placement record.
// Position and name stay, but the chart's pins are dropped because they were points on the old
// page. Pins of other charts are kept.
TEST(DashboardSlots, RefillSwapsThePageOfAChartOnly) {
    Canvas c = edited_canvas();
    EXPECT_FALSE(refill(c, "img", PAGE_800_400));
    EXPECT_TRUE(refill(c, "c", PAGE_800_400));
    EXPECT_EQ(c.elements[0].as<El::Chart>()->native_h, 400.0);
    EXPECT_EQ(c.placed[0].frame.height, 400.0);
    EXPECT_EQ(c.elements[0].as<El::Chart>()->x, 100.0);
    EXPECT_FALSE(pin_xy(c, 0, "p"));
    EXPECT_TRUE(pin_xy(c, 1, "p"));
}

TEST(DashboardCopies, TemplateKeepsTheLayoutWithoutChartsAndPictures) {
    Canvas c = edited_canvas();
    c.groups["charts"] = {"c", "d"};
    c.groups["mixed"] = {"c", "r"};
    c.slots["s"] = {1, 2, 3, 4};
    c.custom_css.emplace_back("r", "fill:red");
    const Canvas t = template_of(c);
    // Of six elements the two charts and the picture go. The remaining three move up, so the name
    // table has to be rebuilt: "r" falls from index 2 to 0 and "path" from 4 to 2.
    EXPECT_EQ(t.elements.size(), 3u);
    EXPECT_EQ(t.names.at("r"), 0u);
    EXPECT_EQ(t.names.at("path"), 2u);
    EXPECT_FALSE(t.names.contains("c"));
    // Groups lose the names of removed elements, and a group left without members disappears
    // altogether.
    EXPECT_FALSE(t.groups.contains("charts"));
    EXPECT_EQ(t.groups.at("mixed"), std::vector<std::string>{"r"});
    EXPECT_TRUE(t.placed.empty());
    EXPECT_TRUE(t.pins.empty());
    EXPECT_EQ(t.slots.at("s"), (Box{1, 2, 3, 4}));
    EXPECT_EQ(t.custom_css.size(), 1u);
}

TEST(DashboardImages, SourcesBecomeDataUris) {
    EXPECT_EQ(image_uri("https://x/y.png"), "https://x/y.png");
    EXPECT_EQ(image_uri("data:image/png;base64,AA=="), "data:image/png;base64,AA==");
    // The process id in the folder name keeps test runs at the same time from sharing files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tw_img_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "logo.PNG").string(), raw = (dir / "blob").string();
    // The unnamed streams are closed at the end of their statements, so the bytes are on file
    // before the pictures are read.
    std::ofstream(png) << "abc";
    std::ofstream(raw) << "ab";
    // The type follows the extension without regard to case; a file without one gets the general
    // binary type. Three bytes encode without padding, two need one "=".
    EXPECT_EQ(image_uri(png), "data:image/png;base64,YWJj");
    EXPECT_EQ(image_uri(raw), "data:application/octet-stream;base64,YWI=");
    try {
        image_uri((dir / "missing.png").string());
        ADD_FAILURE();
    } catch (const CanvasError& e) {
        EXPECT_EQ(e.kind, CanvasError::Kind::Io);
        EXPECT_NE(std::string(e.what()).find("cannot read image '"), std::string::npos);
    }
    // System calls end a path at the zero byte and would open the existing logo.PNG. The throw
    // shows that the whole string is checked first.
    EXPECT_THROW(image_uri(png + std::string(1, '\0') + "x"), CanvasError);
    std::filesystem::remove_all(dir);
}

// ---- shapes ----

TEST(DashboardShapes, PolarAnglesFromStraightUp) {
    // Angles run clockwise and y grows downwards: 0 degrees gives y = 20 - 5, 90 gives x = 10 + 5
    // and 180 gives y = 20 + 5.
    const Pt up = polar(10, 20, 5, 0), right = polar(10, 20, 5, 90), down = polar(10, 20, 5, 180);
    EXPECT_NEAR(up.x, 10, 1e-12);
    EXPECT_NEAR(up.y, 15, 1e-12);
    EXPECT_NEAR(right.x, 15, 1e-12);
    EXPECT_NEAR(down.y, 25, 1e-12);
}

TEST(DashboardVoronoi, CellsOfWorkedExamples) {
    Canvas c = Canvas::make(10, 10, "");
    CellStyle style{"#000", 1, 1, Layer::Fg, "cell"};
    // With a single site nothing is cut, and the cell is the whole rectangle, listed from its
    // upper left corner. The result holds the indices of the added elements.
    EXPECT_EQ(voronoi(c, {{3, 3}}, {0, 0, 10, 10}, nullptr, style), std::vector<std::uint64_t>{0});
    EXPECT_EQ(c.elements[0].as<El::Polygon>()->pts, (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(c.elements[0].as<El::Polygon>()->name, "cell0");

    const std::vector<std::string> fills{"red"};
    // The border between the two sites is x = 5. There are fewer fills than sites, and the second
    // cell gets "none" instead of starting the list again.
    EXPECT_EQ(voronoi(c, {{0, 0}, {10, 0}}, {0, 0, 10, 10}, &fills, style), (std::vector<std::uint64_t>{1, 2}));
    EXPECT_EQ(c.elements[1].as<El::Polygon>()->pts, (Points{{0, 0}, {5, 0}, {5, 10}, {0, 10}}));
    EXPECT_EQ(c.elements[1].as<El::Polygon>()->fill, "red");
    EXPECT_EQ(c.elements[2].as<El::Polygon>()->fill, "none");

    Canvas far = Canvas::make(10, 10, "");
    // The cell of the site at x = 1000 begins around x = 500, outside the rectangle, so no polygon
    // is added. Names keep the site's number and results the element's index, so "cell2" is
    // element 1.
    const auto cells = voronoi(far, {{1, 1}, {1000, 5}, {9, 9}}, {0, 0, 10, 10}, nullptr, style);
    EXPECT_EQ(cells, (std::vector<std::uint64_t>{0, 1}));
    EXPECT_EQ(far.elements[1].as<El::Polygon>()->name, "cell2");
    EXPECT_FALSE(far.names.contains("cell1"));

    Canvas same = Canvas::make(10, 10, "");
    // Two equal sites have no border between them, so neither cuts the other and both keep the
    // full rectangle.
    voronoi(same, {{5, 5}, {5, 5}}, {0, 0, 10, 10}, nullptr, style);
    ASSERT_EQ(same.elements.size(), 2u);
    EXPECT_EQ(same.elements[0].as<El::Polygon>()->pts.size(), 4u);
    EXPECT_TRUE(voronoi(same, {}, {0, 0, 10, 10}, nullptr, style).empty());
}

// The clipping procedure step by step, without the shortcut for sites that
// cannot cut a cell: the shortcut must never change a cell.
Points plain_cell(const Points& sites, std::size_t i, const Box& r) {
    Points cell{{r[0], r[1]}, {r[0] + r[2], r[1]}, {r[0] + r[2], r[1] + r[3]}, {r[0], r[1] + r[3]}};
    for (std::size_t j = 0; j < sites.size() && !cell.empty(); ++j) {
        if (j == i) continue;
        const double dx = sites[j].x - sites[i].x, dy = sites[j].y - sites[i].y;
        // A corner p belongs to the cell while d * p <= c, with d pointing from site i to site j
        // and c taken at their midpoint. For sites (0, 0) and (10, 0), d is (10, 0) and c is 50,
        // so x <= 5 stays.
        const double c = dx * ((sites[i].x + sites[j].x) / 2.0) + dy * ((sites[i].y + sites[j].y) / 2.0);
        Points next;
        for (std::size_t k = 0; k < cell.size(); ++k) {
            const Pt cur = cell[k], prev = cell[k == 0 ? cell.size() - 1 : k - 1];
            const double sc = dx * cur.x + dy * cur.y, sp = dx * prev.x + dy * prev.y;
            // An edge is cut only when its ends lie on different sides. The limit of 1e-12 avoids
            // dividing by almost nothing. In the example the edge from (0, 0) to (10, 0) has sp =
            // 0 and sc = 100, so t = 0.5 and the cut is at (5, 0).
            if ((sc <= c) != (sp <= c) && std::fabs(sp - sc) >= 1e-12) {
                const double t = (sp - c) / (sp - sc);
                next.push_back({prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y)});
            }
            // The cut point goes in before the current corner, which keeps the corners in order
            // around the cell.
            if (sc <= c) next.push_back(cur);
        }
        cell = std::move(next);
    }
    return cell;
}

TEST(DashboardVoronoi, ShortcutKeepsEveryCellOfTheStepByStepClip) {
    std::mt19937_64 random(7);
    // At 1e-6 the products of two lengths are themselves near 1e-12, so the limit on cuts affects
    // ordinary sites too. The large scales bring in rounding instead.
    for (const double scale : {1e-6, 1.0, 1e4, 1e9}) {
        // The range reaches a fifth beyond the rectangle on each side, so some sites lie outside
        // and some cells may be empty.
        std::uniform_real_distribution<double> at(-0.2 * scale, 1.2 * scale);
        Points sites;
        for (int k = 0; k < 120; ++k) sites.push_back({at(random), at(random)});
        sites.push_back(sites[3]);                                  // a twin
        sites.push_back({sites[5].x + scale * 1e-13, sites[5].y});  // a near twin
        const Box rect{0, 0, scale, scale};
        // Cells are compared with == and no tolerance, so the shortcut has to yield the same
        // corners in the same order.
        for (std::size_t i = 0; i < sites.size(); ++i)
            ASSERT_EQ(voronoi_cell(sites, i, rect), plain_cell(sites, i, rect)) << scale << " site " << i;
    }
}

// ---- friezes ----

TEST(DashboardFrieze, SerpentineRowsAndWeightedRadii) {
    Canvas c = Canvas::make(1000, 1000, "");
    EXPECT_TRUE(frieze(c, {}, {}, {}).empty());
    EXPECT_TRUE(c.elements.empty());

    const std::vector<std::string> nine{"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    const std::vector<FriezeCell> cells = frieze(c, nine, {}, {});
    // Rows hold eight cells by default. The ninth sits straight below the eighth, because the
    // second row runs back from right to left.
    EXPECT_EQ(cells[8].x, cells[7].x);
    EXPECT_EQ(cells[8].y, 260.0);
    EXPECT_DOUBLE_EQ(cells[0].r, 70.4);
    // Connectors first: seven straight pairs (glow and core), then the turn.
    const El::Curve* turn = c.elements.at(14).as<El::Curve>();
    ASSERT_NE(turn, nullptr);
    // The turn bulges past the right end of the row by 99.2, measured from the middle of the two
    // cells it joins.
    EXPECT_DOUBLE_EQ(turn->pts[2].x, (cells[7].x + cells[8].x) / 2 + 99.2);
    EXPECT_DOUBLE_EQ(c.elements.at(0).as<El::Line>()->width, 8.32);
    // Seven pairs fill indices 0 to 13 and the turn's two curves 14 and 15, so the first ring is
    // at 16.
    const El::Circle* ring = c.elements.at(16).as<El::Circle>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->name, "frz-ring-0");
    EXPECT_DOUBLE_EQ(ring->sw, 1.43);
    EXPECT_DOUBLE_EQ(c.elements.at(17).as<El::Circle>()->r, 64.68);

    Canvas left = Canvas::make(1000, 1000, "");
    // Seventeen cells make rows of 8, 8 and 1, hence two turns. The second is at the left end and
    // has to bulge the other way. The opacity test below picks one of the two curves drawn for
    // each turn.
    const std::vector<std::string> seventeen(17, "x");
    frieze(left, seventeen, {}, {});
    int turns = 0;
    for (const El& el : left.elements)
        if (const El::Curve* k = el.as<El::Curve>(); k && k->opacity == 0.85) {
            ++turns;
            if (turns == 2) EXPECT_DOUBLE_EQ(k->pts[2].x - k->pts[0].x, -99.2);
        }
    EXPECT_EQ(turns, 2);

    Canvas weighted = Canvas::make(1000, 1000, "");
    FriezeStyle style;
    style.name_prefix = "tml";
    const std::vector<FriezeCell> w = frieze(weighted, {"a", "", "c"}, {1, 0.5, 0}, style);
    EXPECT_DOUBLE_EQ(w[0].r, 70.4);
    // The radii fit 70.4 * (0.3 + 0.7 * w^0.7): weight 0.5 gives 0.3 + 0.7 * 0.6156 = 0.7309 and
    // so 51.455. Weight 0 still leaves 0.3 of the full radius, so no cell vanishes.
    EXPECT_NEAR(w[1].r, 51.455, 1e-3);
    EXPECT_DOUBLE_EQ(w[2].r, 21.12);
    EXPECT_TRUE(weighted.names.contains("tml-lbl-0"));
    EXPECT_FALSE(weighted.names.contains("tml-lbl-1"));  // an empty label gets no text
    EXPECT_DOUBLE_EQ(frieze(weighted, {"a", "b"}, {1}, style)[1].r, 70.4);  // weights of another length are ignored
}

TEST(DashboardFrieze, OneColumnTurnsLeftEveryTime) {
    Canvas c = Canvas::make(100, 100, "");
    FriezeStyle style;
    // Zero columns count as one. The cells then stand at y = 100, 260 and 420 in a single column,
    // and each connector is a turn.
    style.cols = 0;
    const std::vector<FriezeCell> cells = frieze(c, {"a", "b", "c"}, {}, style);
    EXPECT_EQ(cells[2].x, 100.0);
    EXPECT_EQ(cells[2].y, 420.0);
    for (const El& el : c.elements)
        if (const El::Curve* k = el.as<El::Curve>()) EXPECT_LT(k->pts[2].x, k->pts[0].x);
}

}  // namespace
