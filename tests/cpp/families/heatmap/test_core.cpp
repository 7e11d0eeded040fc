// The core renderer: layout, labels, cells, value labels, contour lines and
// the two colour bars.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "kit/css_colour.h"
#include "heatmap_probe.h"
#include "services/plot/statistical/heatmap/common.h"
#include "services/plot/statistical/heatmap/core.h"

namespace heatmap = tarn::heatmap;
using heatmap::HeatmapSpec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::Matrix;
using tarn_test::texts;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The spec a Matrix hands out only views its lists, so tests keep the Matrix in a variable for as
// long as they use the spec.
Matrix five_by_ten() { return {tarn_test::names(5), tarn_test::names(10, "c"), tarn_test::counting(50)}; }

std::vector<tarn_test::Element> cells(const std::string& page) { return elements(page, "rect", "data-idx="); }

TEST(CoreRenderer, LaysOutTheWorkedExample) {
    const Matrix m = five_by_ten();
    const std::string page = heatmap::render_core(m.spec());
    const auto rects = cells(page);
    ASSERT_EQ(rects.size(), 50u);
    EXPECT_EQ(rects[0]["x"], "100");
    EXPECT_EQ(rects[0]["y"], "88");
    // The grid runs from 100 to 630, 90 short of the 720-pixel width to leave room for the bar, so
    // ten columns get 53 each. Down, it runs from 88 to 388, and five rows get 60 each.
    EXPECT_EQ(rects[0]["width"], "53");
    EXPECT_EQ(rects[0]["height"], "60");
    // Cells are written row by row: index 13 is row 1, column 3, at 100 + 3 * 53 = 259 and 88 + 60
    // = 148.
    EXPECT_EQ(rects[13]["x"], "259");
    EXPECT_EQ(rects[13]["y"], "148");
    EXPECT_EQ(rects[13]["data-r"], "r1");
    EXPECT_EQ(rects[13]["data-c"], "c3");
    EXPECT_EQ(rects[49]["x"], "577");  // the grid ends at 630
    const auto col_labels = elements(page, "text", "class=\"tw-xt\" transform");
    ASSERT_EQ(col_labels.size(), 10u);
    EXPECT_EQ(col_labels[0]["y"], "80");
    // The middle of the first column, 100 + 53 / 2, truncated. The name is turned about this same
    // point, so the transform has to repeat the coordinates.
    EXPECT_EQ(col_labels[0]["x"], "126");
    EXPECT_EQ(col_labels[0]["transform"], "rotate(40,126,80)");
    const auto row_labels = elements(page, "text", "fill=\"#4b5563\" class=\"tw-yt\"");
    ASSERT_EQ(row_labels.size(), 5u);
    EXPECT_EQ(row_labels[0]["x"], "95");
    EXPECT_EQ(row_labels[0]["y"], "121");
    // The bar at the right: 64 steps from y 88, the outline, five ticks.
    const auto steps = elements(page, "rect", "width=\"16\" height=\"5\"");
    ASSERT_EQ(steps.size(), 64u);
    // The bar stands 14 pixels right of the grid. A step's share of 300 pixels is about 4.7, and
    // steps are drawn 5 high, so they overlap and leave no gaps.
    EXPECT_EQ(steps[0]["x"], "644");
    EXPECT_EQ(steps[0]["y"], "88");
    // The high colour is at the top, so the tick captions below run from the largest value down: 1
    // + 49 * 0.75 = 37.75 is the second.
    EXPECT_EQ(steps[0]["fill"], "#f43f5e");
    EXPECT_EQ(steps[63]["fill"], "#636efa");
    const auto outline = elements(page, "rect", "fill=\"none\"");
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0]["height"], "300");
    const auto ticks = elements(page, "line", "stroke=\"#64748b\"");
    EXPECT_EQ(column(ticks, "y1"), (std::vector<std::string>{"88", "163", "238", "313", "388"}));
    EXPECT_EQ(texts(elements(page, "text", "text-anchor=\"start\"")),
              (std::vector<std::string>{"50.00", "37.75", "25.50", "13.25", "1.00"}));
    EXPECT_EQ(elements(page, "text", "text-anchor=\"start\"")[0]["x"], "667");
}

TEST(CoreRenderer, BarBelowTheGrid) {
    const Matrix m = five_by_ten();
    HeatmapSpec s = m.spec();
    s.colorbar_position = "bottom";
    s.log_colors = true;
    const std::string page = heatmap::render_core(s);
    const auto rects = cells(page);
    // With the bar below, the grid needs only 30 pixels at its right and ends at 690: 590 / 10 =
    // 59 for each column.
    EXPECT_EQ(rects[0]["width"], "59");
    EXPECT_EQ(rects[9]["x"], "631");  // the grid ends at 690
    const auto steps = elements(page, "rect", "height=\"12\"");
    ASSERT_EQ(steps.size(), 64u);
    // Steps are 590 / 64 = 9.22 pixels apart, with the start truncated: the fourth lies at 127.66
    // and is written as 127. A width of 10 covers the fraction.
    EXPECT_EQ(column(std::vector(steps.begin(), steps.begin() + 4), "x"),
              (std::vector<std::string>{"100", "109", "118", "127"}));
    EXPECT_EQ(steps[0]["y"], "396");
    EXPECT_EQ(steps[0]["width"], "10");
    // The closing bracket in the selector keeps out the column names, whose tags go on with a
    // transform after the class.
    const auto labels = elements(page, "text", "class=\"tw-xt\">");
    EXPECT_EQ(column(labels, "x"), (std::vector<std::string>{"100", "398", "696"}));
    EXPECT_EQ(labels[0]["y"], "418");
    // The note in the accent, a shade of it that reads on the light ground.
    const auto tag = elements(page, "text", "fill=\"#5e61e6\" font-weight=\"700\"");
    ASSERT_EQ(tag.size(), 1u);
    EXPECT_EQ(tag[0].text, "log scale");
    EXPECT_EQ(tag[0]["x"], "696");
    EXPECT_EQ(tag[0]["y"], "392");
}

TEST(CoreRenderer, BarPlacementFollowsTheExactWordRight) {
    const Matrix m = five_by_ten();
    // Case does not matter, but a trailing space or a shortened word does: those place the bar
    // below. The first cell's width, 53 or 59, shows which layout was taken.
    for (auto [word, vertical] : std::vector<std::pair<std::string, bool>>{
             {"right", true}, {"RIGHT", true}, {"Right", true}, {"right ", false}, {"r", false}, {"", false}}) {
        HeatmapSpec s = m.spec();
        s.colorbar_position = word;
        const std::string page = heatmap::render_core(s);
        EXPECT_EQ(cells(page)[0]["width"], vertical ? "53" : "59") << '"' << word << '"';
    }
    HeatmapSpec s = m.spec();
    s.categorical = true;
    const std::string page = heatmap::render_core(s);
    // Although the position is still "right", the columns get the room the bar would have used.
    EXPECT_EQ(cells(page)[0]["width"], "59");
    EXPECT_EQ(elements(page, "rect", "stroke=\"none\"").size(), 0u);  // no bar at all
}

TEST(CoreRenderer, AutomaticHeightMakesSquareCells) {
    Matrix m{tarn_test::names(4), tarn_test::names(10, "c"), tarn_test::counting(40)};
    HeatmapSpec s = m.spec();
    s.height = 0;
    s.colorbar_position = "below";
    const std::string page = heatmap::render_core(s);
    const auto root = elements(page, "svg", "role=\"group\"");
    ASSERT_EQ(root.size(), 1u);
    // Four square rows of 59 make 236, with 88 above and 52 below: 376.
    EXPECT_EQ(root[0]["height"], "376");
    EXPECT_EQ(cells(page)[0]["height"], "59");
}

TEST(CoreRenderer, UnusableMatricesGiveTheEmptyText) {
    // No rows, eight values for a 3 by 3 matrix, and one value for two columns. Each is refused
    // whole and not drawn in part.
    const std::vector<Matrix> cases = {
        {{}, {}, {1, 2, 3}},
        {{"a", "b", "c"}, {}, tarn_test::counting(8)},
        {{"a"}, {"x", "y"}, {1}},
    };
    for (const Matrix& m : cases) EXPECT_EQ(heatmap::render_core(m.spec()), "");
    const Matrix square{{"a", "b", "c"}, {}, tarn_test::counting(9)};
    const auto rects = cells(heatmap::render_core(square.spec()));
    ASSERT_EQ(rects.size(), 9u);
    // Without column names the row names serve both axes: index 5 is row 1, column 2, which is
    // "c".
    EXPECT_EQ(rects[5]["data-c"], "c");
}

TEST(CoreRenderer, ColoursCategoriesFromTheLowestByte) {
    Matrix m{{"a"}, {"w", "x", "y", "z", "n"}, {0, 1, 2, 0.1, NOT_A_NUMBER}};
    HeatmapSpec s = m.spec();
    s.categorical = true;
    const auto rects = cells(heatmap::render_core(s));
    EXPECT_EQ(column(rects, "fill"),
              (std::vector<std::string>{"#636efa", "#636efa", "#636efa", "#00cc96", "#636efa"}));
}

// The axis cuts a long name at a character boundary; the cell's card names
// it whole.
TEST(CoreRenderer, CutsAxisLabelsAtCharacterBoundariesThenEscapes) {
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    const std::string split = "abcdefghijklm\xC3\xA9xyz";  // bytes 14 and 15 form one character
    Matrix m{{twenty, split}, {"<b>&"}, {1, 2}};
    const std::string page = heatmap::render_core(m.spec());
    const auto rows = elements(page, "text", "fill=\"#4b5563\" class=\"tw-yt\"");
    // The limit is 14 bytes. In the second name the two-byte letter would end at byte 15, so it is
    // left out whole and 13 bytes remain.
    EXPECT_EQ(rows[0].text, "ABCDEFGHIJKLMN");
    EXPECT_EQ(rows[1].text, "abcdefghijklm");
    const auto rects = cells(page);
    EXPECT_EQ(rects[0]["data-r"], twenty);
    EXPECT_EQ(rects[1]["data-r"], split);
    EXPECT_EQ(rects[0]["data-c"], "&lt;b&gt;&amp;");
    // The raw name must not appear anywhere in the page, neither on the axis nor in a cell's
    // attributes.
    EXPECT_EQ(page.find("<b>&"), std::string::npos);
}

TEST(CoreRenderer, ValueLabelsFollowTheCellSizeRule) {
    // 25-pixel cells: 5 columns over AW 125 (width 315 with the bar at the right).
    Matrix m{tarn_test::names(2), tarn_test::names(5, "c"), tarn_test::counting(10)};
    struct Case {
        bool show_values;
        bool annotate;
        std::int32_t min_cell;
        std::size_t labels;
    };
    // A label needs show_values and a cell at least min_cell wide, and the limit is inclusive: 25
    // passes at 25 and fails at 26. The annotate switch overrides both conditions.
    for (const Case& c : std::vector<Case>{{false, false, 26, 0}, {true, false, 26, 0}, {true, false, 25, 10},
                                           {true, true, 26, 10}, {false, true, 26, 10}}) {
        HeatmapSpec s = m.spec();
        s.width = 315;
        s.show_values = c.show_values;
        s.annotate = c.annotate;
        s.value_min_cell = c.min_cell;
        const std::string page = heatmap::render_core(s);
        // The table's limits mean something only at this cell size, (315 - 90 - 100) / 5 = 25, so
        // the test stops here if the layout has changed.
        ASSERT_EQ(cells(page)[0]["width"], "25");
        EXPECT_EQ(elements(page, "text", "class=\"tw-val\"").size(), c.labels)
            << c.show_values << c.annotate << c.min_cell;
    }
}

// The two extremes get the fixed dark and light inks. For the cells in between only the contrast
// is checked, so the exact shade may change.
TEST(CoreRenderer, InkIsDarkOnLightCellsAndReadsOnEvery) {
    EXPECT_EQ(heatmap::ink_on(0xffffff), "#1f2937");
    EXPECT_EQ(heatmap::ink_on(0x000000), "#f9fafb");
    EXPECT_EQ(heatmap::ink_on(0x1e3a8a), "#f9fafb");
    // Mid cells where neither ink reads as it stands (the palette's indigo,
    // a mid grey, the red end of a scale) take a shade that does.
    for (std::uint32_t cell : {0x636efau, 0x757ffau, 0x8c8c8cu, 0x8d8d8du, 0xf43f5eu, 0xf48a78u}) {
        const std::string ink = heatmap::ink_on(cell);
        EXPECT_GE(tarn::kit::contrast_ratio(tarn::kit::rgb_of(ink, cell), cell), tarn::kit::LEAST_TEXT_CONTRAST) << std::hex << cell;
    }
}

// Column names rise from just above the grid; where the longest would rise
// past the title's foot (past the picture's top without a title) the grid
// and the names go down by what it needs more, and only then. Names are
// estimated at 5.3 px a code point, at most 14 of them.
TEST(CoreRenderer, SteepLongNamesPutTheGridDownUnderTheTitle) {
    struct Case {
        std::int32_t turn;
        std::string_view title;
        std::string name;
        const char* grid_top;
    };
    // Names start at 80, 8 above the grid, and the title's foot is at 30, which leaves 50.
    // Fourteen code points are 74.2 long: at 70 degrees they rise 69.7, and the missing 19.7 is
    // rounded up to 20. At 90 degrees the missing 24.2 becomes 25, giving 113.
    const std::vector<Case> cases = {
        {40, "T", "Northern plain", "88"},           // rises 47.7 of 50
        {70, "T", "Mon", "88"},
        {70, "T", "Northern plain", "108"},          // rises 69.7: 20 more
        {70, "T", "Northern plain and more", "108"}, // only 14 code points are drawn
        {70, "T", "\u00e9t\u00e9 \u00e9t\u00e9 \u00e9t\u00e9 ab", "108"},  // 14 code points, 20 bytes
        {70, "", "Northern plain", "88"},            // 76 up to the picture's top
        {90, "T", "Northern plain", "113"},
    };
    for (const Case& c : cases) {
        const Matrix m{{"a"}, {"x", c.name}, {1, 2}};
        HeatmapSpec s = m.spec();
        s.label_rotation = c.turn;
        s.title = c.title;
        const std::string page = heatmap::render_core(s);
        const auto rects = cells(page);
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_EQ(rects[0]["y"], c.grid_top) << c.turn << " " << c.name;
        const auto labels = elements(page, "text", "class=\"tw-xt\" transform");
        ASSERT_EQ(labels.size(), 2u);
        // The names have to move down with the grid and keep their 8 pixels above it.
        EXPECT_EQ(std::stoi(labels[1]["y"]), std::stoi(c.grid_top) - 8) << c.name;
    }
}

TEST(CoreRenderer, RotationZeroStillWritesTheTransform) {
    const Matrix m{{"a"}, {"x"}, {1}};
    HeatmapSpec s = m.spec();
    s.label_rotation = 0;
    const auto labels = elements(heatmap::render_core(s), "text", "transform=");
    ASSERT_EQ(labels.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(labels[0]["transform"].rfind("rotate(0,", 0), 0u);
}

TEST(CoreRenderer, DivergingBarRunsSymmetricAroundZero) {
    const Matrix m{{"a"}, {"x", "y"}, {-2, 1}};
    HeatmapSpec s = m.spec();
    s.diverging = true;
    // The larger magnitude sets both ends: values from -2 to 1 give a bar from -2 to 2, which
    // keeps zero on the middle colour. The upright bar reads from high to low and the one below
    // from low to high, with three captions in place of five.
    EXPECT_EQ(texts(elements(heatmap::render_core(s), "text", "text-anchor=\"start\"")),
              (std::vector<std::string>{"2.00", "1.00", "0.00", "-1.00", "-2.00"}));
    s.colorbar_position = "below";
    EXPECT_EQ(texts(elements(heatmap::render_core(s), "text", "class=\"tw-xt\">")),
              (std::vector<std::string>{"-2.00", "0.00", "2.00"}));
}

TEST(CoreRenderer, NonFiniteValuesTakeTheMiddleColourAndPrintZero) {
    const Matrix m{{"a"}, {"x", "y"}, {NOT_A_NUMBER, std::numeric_limits<double>::infinity()}};
    HeatmapSpec s = m.spec();
    s.contour = true;
    const std::string page = heatmap::render_core(s);
    const auto rects = cells(page);
    EXPECT_EQ(rects[0]["fill"], "#fafbfc");
    EXPECT_EQ(rects[0]["data-v"], "0.00");
    // The printed number is 2^64 - 1 counted in hundredths.
    EXPECT_EQ(rects[1]["data-v"], "184467440737095516.15");  // saturated
    // No value is finite, so the range falls back to 0 to 1 and the bar still has usable ticks.
    EXPECT_EQ(texts(elements(page, "text", "text-anchor=\"start\"")),
              (std::vector<std::string>{"1.00", "0.75", "0.50", "0.25", "0.00"}));
    EXPECT_EQ(elements(page, "line", "stroke=\"#ffffff\"").size(), 0u);
}

TEST(CoreRenderer, ContourSegmentsStandWhereNeighboursStraddleALevel) {
    // Values 0..6: levels 1..5. 1.5 | 3.5 crosses 2 and 3 (two segments at one
    // place); 2 | 2.5 crosses none; 0 | 6 crosses all five.
    const Matrix across{{"a"}, {"w", "x", "y", "z"}, {1.5, 3.5, 0, 6}};
    HeatmapSpec s = across.spec();
    s.contour = true;
    s.borderless = true;
    auto segments = [](const HeatmapSpec& spec) {
        return elements(heatmap::render_core(spec), "line", "stroke=\"#ffffff\"");
    };
    const auto lines = segments(s);
    // Pairs: (1.5,3.5) levels 2,3; (3.5,0) levels 1,2,3; (0,6) levels 1..5 -> 10 vertical segments.
    EXPECT_EQ(lines.size(), 10u);
    // Neighbours in a row are parted by an upright segment, and neighbours in a column by a level
    // one, which the second matrix checks.
    EXPECT_EQ(lines[0]["x1"], lines[0]["x2"]);
    // Segments come level by level, not pair by pair: level 1 lies only between 3.5 and 0 and
    // between 0 and 6, so the second pair comes first. Cells are 132 wide, and its segment stands
    // at 100 + 132 + 66 = 298.
    EXPECT_EQ(lines[0]["x1"], "298");  // level 1 first crosses between the second and third cells
    const Matrix down{{"a", "b", "c"}, {"x"}, {0, 6, 2}};
    HeatmapSpec d = down.spec();
    d.contour = true;
    const auto horizontal = segments(d);
    ASSERT_FALSE(horizontal.empty());
    EXPECT_EQ(horizontal[0]["y1"], horizontal[0]["y2"]);
    const Matrix flat{{"a"}, {"w", "x", "y", "z"}, {0, 2, 2.5, 6}};
    HeatmapSpec f = flat.spec();
    f.contour = true;
    // A value equal to a level does not straddle it: 0 | 2 crosses only level 1, at 166, and 2 |
    // 2.5 crosses none. Levels 3, 4 and 5 lie between 2.5 and 6 and share the place 430.
    EXPECT_EQ(column(segments(f), "x1"), (std::vector<std::string>{"166", "430", "430", "430"}));
}

TEST(CoreRenderer, BarStepsFollowTheLevels) {
    const Matrix m{{"a"}, {"x", "y"}, {0, 1}};
    // A single level is drawn as two steps, and 0 means a continuous scale in 64 steps. The 1
    // added to the count is the outline, which the selector also matches.
    for (auto [bins, steps] : std::vector<std::pair<std::size_t, std::size_t>>{{1, 2}, {5, 5}, {0, 64}}) {
        HeatmapSpec s = m.spec();
        s.bins = bins;
        EXPECT_EQ(elements(heatmap::render_core(s), "rect", "width=\"16\" height=").size(), steps + 1) << bins;
    }
    // A bar has no more steps than pixels (at least 64, at most 4096): a huge
    // level count cannot make a huge page, whatever the picture size.
    HeatmapSpec s = m.spec();
    s.bins = 2'000'000'000;
    // The bar is 300 pixels high at the default size, so it gets 300 steps.
    EXPECT_EQ(elements(heatmap::render_core(s), "rect", "width=\"16\" height=").size(), 300u + 1);
    s.height = 2'000'000'000;
    EXPECT_EQ(elements(heatmap::render_core(s), "rect", "width=\"16\" height=").size(), 4096u + 1);
    s.colorbar_position = "below";
    s.width = 2'000'000'000;
    // The outline of the bar below does not match this selector, so nothing is added here. The
    // level count is still the huge one set above.
    EXPECT_EQ(elements(heatmap::render_core(s), "rect", "height=\"12\"").size(), 4096u);
}

}  // namespace
