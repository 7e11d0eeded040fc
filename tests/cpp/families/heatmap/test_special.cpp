// The variants with renderers of their own: clustered, hex grid, pivot,
// bubble, horizon and marginal pages, on the worked examples.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "heatmap_probe.h"
#include "kit/numfmt.h"
#include "services/plot/statistical/heatmap/bubble.h"
#include "services/plot/statistical/heatmap/cluster.h"
#include "services/plot/statistical/heatmap/hex_grid.h"
#include "services/plot/statistical/heatmap/horizon.h"
#include "services/plot/statistical/heatmap/marginal.h"
#include "services/plot/statistical/heatmap/pivot.h"

namespace heatmap = tarn::heatmap;
using heatmap::HeatmapSpec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::Matrix;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// Input for the marginal page, which writes it as 0.00.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// ---- clustered ---------------------------------------------------------------

const Matrix PQR{{"p", "q", "r"}, {"x", "y"}, {0, 0, 1, 1, 5, 6}};

// The rows are (0, 0), (1, 1) and (5, 6). p and q join first and the joined cluster goes behind r,
// so the cells come out as r, p, q. data-r and data-v have to move together, or a cell's card
// would name the wrong row.
TEST(ClusteredHeatmap, ReordersAndDrawsBothTrees) {
    const std::string page = heatmap::cluster::render(PQR.spec());
    const auto rects = elements(page, "rect", "data-idx=");
    EXPECT_EQ(column(rects, "data-v"), (Strings{"5.00", "6.00", "0.00", "0.00", "1.00", "1.00"}));
    EXPECT_EQ(column(rects, "data-r"), (Strings{"r", "r", "p", "p", "q", "q"}));
    EXPECT_EQ(rects[0]["x"], "156");
    EXPECT_EQ(rects[0]["y"], "140");
    EXPECT_EQ(rects[0]["width"], "237");
    EXPECT_EQ(rects[0]["height"], "82");
    EXPECT_EQ(rects[0]["stroke"], "none");
    const auto lines = elements(page, "line", "stroke=\"#94a3b8\" stroke-width=\"1.2\"");
    // Each join is drawn as three lines: two branches and the bar between them. Two row joins and
    // one column join make nine; the assertion covers the fixed indices used below.
    ASSERT_GE(lines.size(), 6u);
    // Height maps to x as 145 - 133 * h / max, so the root is at 12. The first join gives 145 -
    // 133 * 1.4142 / 7.1067 = 118.53. A leaf would start at 145, but a name of one letter takes
    // 5.30, so its branch starts at 139.70. The branches lie at row middles: 140 + 1.5 * 82 = 263.
    EXPECT_EQ(lines[0]["x1"], "139.70");
    EXPECT_EQ(lines[0]["x2"], "118.53");
    EXPECT_EQ(lines[0]["y1"], "263.00");
    EXPECT_EQ(lines[1]["y1"], "345.00");
    EXPECT_EQ(lines[3]["x2"], "12.00");  // the root's line of the leaf r
    EXPECT_EQ(lines.back()["y1"], lines.back()["y2"]);
    const auto col_leaf = elements(page, "line", "y1=\"122.59\"");
    EXPECT_EQ(col_leaf.size(), 2u);
    // The lines close the picture, inside it.
    EXPECT_LT(page.rfind("<line"), page.find("</svg>"));
}

TEST(ClusteredHeatmap, AutomaticHeightAndDegenerateTrees) {
    HeatmapSpec s = PQR.spec();
    // A height of 0 asks for automatic height, which makes the rows as high as the columns are
    // wide: the middle of the second row is 140 + 1.5 * 237 = 495.50.
    s.height = 0;
    EXPECT_EQ(elements(heatmap::cluster::render(s), "line", "x1=\"139.70\"")[0]["y1"], "495.50");

    // A single row has nothing to join it with, so the row tree is left out, while the three
    // columns still form one.
    const Matrix one_row{{"a"}, {"x", "y", "z"}, {1, 5, 2}};
    const std::string row_page = heatmap::cluster::render(one_row.spec());
    for (const auto& l : elements(row_page, "line", "stroke=\"#94a3b8\" stroke-width=\"1.2\""))
        EXPECT_NE(l["x1"], "145.00");  // only column lines
    const Matrix single{{"a"}, {"x"}, {1}};
    EXPECT_EQ(elements(heatmap::cluster::render(single.spec()), "line", "stroke-width=\"1.2\" fill").size(), 0u);
    // Two equal rows join at height 0, which the plain mapping would put at 145, under the names.
    // One column gives no column tree, so the three lines are this one join: two branches and the
    // bar.
    const Matrix twins{{"a", "b"}, {"x"}, {3, 3}};
    const auto twin_lines = elements(heatmap::cluster::render(twins.spec()), "line", "fill=\"none\"");
    ASSERT_EQ(twin_lines.size(), 3u);
    // Twins join where their names start, not on through them.
    EXPECT_EQ(twin_lines[0]["x2"], "139.70");
    EXPECT_EQ(twin_lines[2]["x1"], "139.70");
    EXPECT_EQ(heatmap::cluster::render(Matrix{{"a"}, {"x", "y"}, {1}}.spec()), "");
}

// Both trees by one rule: every branch runs from its child towards the root,
// and where columns (rows) join closer than their names are long, the joins
// stand beyond the longest name, so no line runs through a name. Column
// names are turned by 40 degrees: 14 code points reach 47.69 up from 126.
TEST(ClusteredHeatmap, JoinsStandClearOfTheNamesInBothTrees) {
    // The expected positions are kept as text with two decimals, so they are compared in the form
    // the page writes.
    struct Case {
        const char* what;
        Matrix m;
        std::string lowest_col_join;  // y of the column tree's lowest join
        std::string lowest_row_join;  // x of the row tree's lowest join ("" without a row tree)
    };
    // Long names count as 14 code points, which gives 126 - 47.69 = 78.31 for columns and 145 - 14
    // * 5.30 = 70.80 for rows. In the second case the near columns join at 0.0707 of a tallest
    // join of 8.0344, so their bar stands a little above the names, at 77.84. With two columns or
    // two rows that differ, the one join is the root, at 26.00 or 12.00.
    const std::vector<Case> cases = {
        {"twin columns of long names", {{"a", "b"}, {"Longest column name", "Longest column namf", "c"},
                                        {1, 1, 5, 2, 2, 9}}, "78.31", "12.00"},
        {"columns all but alike, one long name", {{"a", "b"}, {"x", "Quite a long name", "y"},
                                                  {1, 1.05, 9, 2, 2.05, 3}}, "77.84", "12.00"},
        {"twin columns of short names", {{"a", "b"}, {"x", "y", "z"}, {1, 1, 5, 2, 2, 9}}, "122.59", "12.00"},
        {"columns far apart keep their tree", {{"a", "b"}, {"p", "q"}, {0, 9, 1, 7}}, "26.00", "12.00"},
        {"twin rows and twin columns", {{"Longest row name", "Longest row namf"}, {"Longest column name", "Longest column namf"},
                                        {1, 1, 1, 1}}, "78.31", "70.80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines = elements(heatmap::cluster::render(c.m.spec()), "line", "fill=\"none\"");
        ASSERT_FALSE(lines.empty());
        double col_join = 0;
        double row_join = 0;
        // A line's place and direction tell what it is. The cells start at y 140, so lines above
        // that belong to the column tree, where branches are vertical and joins horizontal; in the
        // row tree it is the other way round. Comparing doubles with == holds here because equal
        // coordinates are parsed from equal text.
        for (const auto& l : lines) {
            const double x1 = std::stod(l["x1"]), y1 = std::stod(l["y1"]);
            const double x2 = std::stod(l["x2"]), y2 = std::stod(l["y2"]);
            if (y1 < 140 && x1 == x2) EXPECT_GE(y1, y2) << l["x1"];  // a column branch, up to its join
            // y grows downwards, so the largest y is the join nearest to the names. For rows it is
            // likewise the largest x, since that tree grows to the left.
            if (y1 < 140 && y1 == y2) col_join = std::max(col_join, y1);
            if (y1 >= 140 && y1 == y2) EXPECT_GE(x1, x2) << l["y1"];  // a row branch, left to its join
            if (y1 >= 140 && x1 == x2) row_join = std::max(row_join, x1);
        }
        std::string found;
        tarn::kit::put_f2(found, col_join);
        found += ' ';
        tarn::kit::put_f2(found, row_join);
        EXPECT_EQ(found, c.lowest_col_join + ' ' + c.lowest_row_join);
    }
}

TEST(ClusteredHeatmap, MoreThan500RowsKeepTheirOrderWithoutATree) {
    // 501 rows pass the clustering cap of 500. The falling first column gives the rows distinct
    // vectors, so a tree that was built after all could reorder them.
    Matrix m{tarn_test::names(501), {"x", "y"}, {}};
    for (std::size_t r = 0; r < 501; ++r) {
        m.values.push_back(static_cast<double>(501 - r));
        m.values.push_back(static_cast<double>(r % 3));
    }
    const std::string page = heatmap::cluster::render(m.spec());
    const auto rects = elements(page, "rect", "data-idx=");
    ASSERT_EQ(rects.size(), 1002u);
    EXPECT_EQ(rects[0]["data-r"], "r0");
    EXPECT_EQ(rects[1001]["data-r"], "r500");
    // Columns are still clustered: three column lines, no row lines.
    EXPECT_EQ(elements(page, "line", "fill=\"none\"").size(), 3u);
    // The order of the two columns is left open: the first row holds 501 and 0, and 501 may stand
    // in either of its cells.
    EXPECT_EQ(rects[0]["data-v"] == "501.00" || rects[1]["data-v"] == "501.00", true);
}

// ---- hex grid ----------------------------------------------------------------

const Matrix HEX{{"r0", "r1"}, {"c0", "c1", "c2"}, {10, 50, 30, 80, 20, 60}};

TEST(HexGrid, DrawsTheWorkedExample) {
    // The first hexagon has its centre at (236.67, 131.00) and a radius of 85.20, with corners at
    // top and bottom; its half width is 85.20 * 0.866 = 73.79. The figure stands 3 below the
    // centre, at 134.00.
    HeatmapSpec s = HEX.spec();
    s.show_values = true;
    const std::string page = heatmap::hex_grid::render(s);
    const auto hexes = elements(page, "polygon");
    ASSERT_EQ(hexes.size(), 6u);
    EXPECT_EQ(hexes[0]["points"],
              "236.67,216.20 162.88,173.60 162.88,88.40 236.67,45.80 310.45,88.40 310.45,173.60");
    EXPECT_EQ(hexes[0]["fill"], "#f1f5f9");
    EXPECT_EQ(hexes[0]["fill-opacity"], "0.16");
    EXPECT_EQ(hexes[0]["stroke"], "#636efa");
    EXPECT_EQ(hexes[0]["stroke-width"], "0.80");
    EXPECT_EQ(hexes[0]["stroke-opacity"], "0.45");
    // The largest value of a row leads it: white, opaque, with a thicker outline and bolder text.
    // 50 leads the first row although the matrix goes up to 80, while 60 is the largest of its
    // column but not of its row and stays tinted.
    EXPECT_EQ(hexes[1]["fill"], "#ffffff");
    EXPECT_EQ(hexes[1]["fill-opacity"], "1.00");
    EXPECT_EQ(hexes[1]["stroke-width"], "1.60");
    EXPECT_EQ(hexes[2]["fill"], "#9fa7f9");
    // Opacity is scaled over the whole matrix, 10 to 80, as about 0.16 + 0.74 * t. For 30, t is 20
    // / 70 and the result 0.37; for 60, t is 50 / 70 and the result 0.69. The hue belongs to the
    // row, so 20 and 60 are both tints of the second colour.
    EXPECT_EQ(hexes[2]["fill-opacity"], "0.37");
    EXPECT_EQ(hexes[4]["fill"], "#f0c7c2");
    EXPECT_EQ(hexes[4]["fill-opacity"], "0.27");
    EXPECT_EQ(hexes[5]["fill"], "#ef553b");
    EXPECT_EQ(hexes[5]["fill-opacity"], "0.69");
    EXPECT_EQ(column(hexes, "data-idx"), (Strings{"0", "1", "2", "3", "4", "5"}));
    const auto values = elements(page, "text", "font-size=\"10.00\"");
    EXPECT_EQ(texts(values), (Strings{"10%", "50%", "30%", "80%", "20%", "60%"}));
    EXPECT_EQ(values[0]["y"], "134.00");
    EXPECT_EQ(values[0]["fill"], "#334155");
    EXPECT_EQ(values[1]["fill"], "#0f172a");
    EXPECT_EQ(values[1]["font-weight"], "800");
    // White reads 2.4 : 1 on the red tint the cell shows over the card: the
    // fill rule's dark ink instead.
    EXPECT_EQ(values[5]["fill"], "#1f2937");
    // A low picture shrinks the figures, here to 6.00 from 10.00.
    s.height = 100;
    EXPECT_NE(heatmap::hex_grid::render(s).find("font-size=\"6.00\""), std::string::npos);
}

TEST(HexGrid, PercentLabelsRoundHalvesToEvenAndEdgeCases) {
    // 12.5 and 13.5 are exact ties and go to the even neighbour, 12 and 14, unlike the two-decimal
    // figures elsewhere, which round halves away from zero. -0.4 keeps its sign. The maximum 13.5
    // occurs twice, so the row also shows which of them leads.
    Matrix m{{"a"}, {"w", "x", "y", "z"}, {12.5, 13.5, -0.4, 13.5}};
    HeatmapSpec s = m.spec();
    s.show_values = true;
    const std::string page = heatmap::hex_grid::render(s);
    const auto labels = elements(page, "text", "font-size=\"10.00\"");
    EXPECT_EQ(texts(labels), (Strings{"12%", "14%", "-0%", "14%"}));
    EXPECT_EQ(elements(page, "polygon", "fill=\"#ffffff\"").size(), 1u);  // the first of two maxima leads
    s.show_values = false;
    EXPECT_EQ(elements(heatmap::hex_grid::render(s), "text", "font-size=\"10.00\"").size(), 0u);
    // Without column names this page is empty, even though four values would fill a square; the
    // pivot, bubble and marginal pages use the row names for the columns instead.
    const Matrix square{{"a", "b"}, {}, {1, 2, 3, 4}};
    EXPECT_EQ(heatmap::hex_grid::render(square.spec()), "");
}

// ---- pivot -------------------------------------------------------------------

TEST(PivotHeatmap, TotalsAndLayout) {
    // The row totals are 0.5 and 10.125, the column totals 5, 2.625 and 3, and the grand total
    // 10.625. The ties at the third decimal are exact in binary and round up in the text. Row
    // totals are written before column totals, and the grand total has a colour of its own.
    const Matrix m{{"r0", "r1"}, {"a", "b", "c"}, {1, 2.5, -3, 4, 0.125, 6}};
    const std::string page = heatmap::pivot::render(m.spec());
    const auto cells = elements(page, "rect", "data-idx=");
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0]["x"], "110");
    EXPECT_EQ(cells[0]["y"], "90");
    EXPECT_EQ(cells[0]["width"], "127");
    EXPECT_EQ(cells[0]["height"], "96");
    const auto totals = elements(page, "text", "fill=\"#fde68a\"");
    EXPECT_EQ(texts(totals), (Strings{"0.50", "10.13", "5.00", "2.63", "3.00"}));
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#fef3c7\"")), (Strings{"10.63"}));
    // The totals take one more column and one more row of the grid. With a column pitch of 127 the
    // totals column starts at 110 + 3 * 127 = 491, and its heading follows the three others at the
    // same distance.
    const auto headings = elements(page, "text", "y=\"82\"");
    EXPECT_EQ(column(headings, "x"), (Strings{"173", "300", "427", "554"}));
    EXPECT_EQ(column(elements(page, "text", "x=\"104\""), "y"), (Strings{"141", "237", "333"}));
    EXPECT_EQ(elements(page, "rect", "fill=\"#1e293b\"")[0]["x"], "491");
}

TEST(PivotHeatmap, ColoursSaturationAndEdgeCases) {
    const Matrix week{{"Mon", "Tue", "Wed", "Thu", "Fri"}, {"8h", "12h", "16h", "20h"},
                      {5, 9, 7, 3, 6, 12, 10, 4, 8, 15, 13, 7, 4, 8, 11, 5, 3, 7, 9, 2}};
    const std::string page = heatmap::pivot::render(week.spec());
    const auto cells = elements(page, "rect", "data-idx=");
    EXPECT_EQ(cells[0]["width"], "102");
    EXPECT_EQ(cells[0]["height"], "48");
    // The lowest and highest values take the two end colours exactly. A 5 lies 3 / 13 of the way
    // from 2 to 15 and is a paler tint of the low colour.
    EXPECT_EQ(cells[19]["fill"], "#636efa");  // the 2
    EXPECT_EQ(cells[9]["fill"], "#f43f5e");   // the 15
    EXPECT_EQ(cells[0]["fill"], "#a8affa");   // a 5
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#fef3c7\"")), (Strings{"148.00"}));
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#1f2937\""))[0], "5.00");

    // The figures are limited to 184467440737095516.15, which is the largest unsigned 64-bit
    // integer divided by 100. The row total 8e17 and the column totals 1e18 and -2e17 all lie
    // beyond it, so they are written as that limit with their sign.
    const Matrix huge{{"a"}, {"x", "y"}, {1e18, -2e17}};
    const std::string saturated = heatmap::pivot::render(huge.spec());
    EXPECT_EQ(texts(elements(saturated, "text", "fill=\"#fde68a\"")),
              (Strings{"184467440737095516.15", "184467440737095516.15", "-184467440737095516.15"}));
    const Matrix sums{{"a", "b"}, {"x"}, {1e300, 1e300}};
    EXPECT_EQ(texts(elements(heatmap::pivot::render(sums.spec()), "text", "fill=\"#fef3c7\"")),
              (Strings{"184467440737095516.15"}));

    // With no column names the row names serve for both directions, so "a" and "b" are written
    // twice. A width of 100 does not even hold the left margin of 110, and the cells keep a least
    // width of 13.
    const Matrix two_by_two{{"a", "b"}, {}, {1, 2, 3, 4}};
    HeatmapSpec small = two_by_two.spec();
    small.width = 100;
    small.height = 0;
    const std::string tiny = heatmap::pivot::render(small);
    EXPECT_EQ(elements(tiny, "svg", "role=")[0]["height"], "189");
    EXPECT_EQ(elements(tiny, "rect", "data-idx=")[0]["width"], "13");
    EXPECT_EQ(texts(elements(tiny, "text", "fill=\"#374151\" font-weight=\"600\"")),
              (Strings{"a", "b", "a", "b"}));
    EXPECT_EQ(heatmap::pivot::render(Matrix{{}, {}, {1}}.spec()), "");
    EXPECT_EQ(heatmap::pivot::render(Matrix{{"a", "b"}, {}, {1, 2, 3}}.spec()), "");

    // Column names end after 12 bytes. The row name has a two-byte character right behind its
    // thirteenth letter, and the cut falls before it, not through it. The tiny negative value is
    // written with its sign.
    const Matrix labels{{"abcdefghijklm\xC3\xA9z"}, {"ABCDEFGHIJKLMNOPQRST"}, {-0.004}};
    const std::string cut = heatmap::pivot::render(labels.spec());
    EXPECT_NE(cut.find(">ABCDEFGHIJKL<"), std::string::npos);
    EXPECT_NE(cut.find(">abcdefghijklm<"), std::string::npos);
    EXPECT_NE(cut.find(">-0.00<"), std::string::npos);
}

// Many rows and columns: the picture grows to hold the grid and its totals
// at their least cells (and the window scrolls to them), names too close
// are fitted by the page, and values too wide or too low for their cells
// are left to the cells' cards and the totals' titles.
TEST(PivotHeatmap, ManyCategoriesFitTheirPicture) {
    // Sizes first, then what the page is expected to do with them: grow, fit the names of either
    // direction, and write the figures into the boxes.
    struct Case {
        std::size_t rows, cols;
        bool grows, columns_fitted, rows_fitted, values_written;
    };
    // The cases separate the effects. 30 by 30 crowds names both ways without growing the picture,
    // 200 by 4 crowds the rows alone and grows it, and 5 by 4 has room for names and figures.
    for (const Case c : {Case{30, 30, false, true, true, false}, Case{200, 4, true, false, true, false},
                         Case{5, 4, false, false, false, true}}) {
        SCOPED_TRACE(c.rows);
        const Matrix m{tarn_test::names(c.rows), tarn_test::names(c.cols, "c"),
                       tarn_test::counting(c.rows * c.cols)};
        const std::string page = heatmap::pivot::render(m.spec());
        const auto svg = elements(page, "svg", "role=")[0];
        const double width = std::stod(svg["width"]);
        const double height = std::stod(svg["height"]);
        EXPECT_EQ(height > 440, c.grows);
        // Scrolling goes with growth: the style that lets the window scroll must be there exactly
        // when the picture is higher than 440.
        EXPECT_EQ(page.find("overflow:auto!important") != std::string::npos, c.grows);
        // Every cell and totals box inside the picture.
        for (const auto& box : elements(page, "rect", "stroke-width=\"0.6\"")) {
            EXPECT_LE(std::stod(box["x"]) + std::stod(box["width"]), width);
            EXPECT_LE(std::stod(box["y"]) + std::stod(box["height"]), height);
        }
        EXPECT_EQ(elements(page, "text", "class=\"tw-pc\"").size(), c.columns_fitted ? c.cols : 0u);
        EXPECT_EQ(elements(page, "text", "class=\"tw-pr\"").size(), c.rows_fitted ? c.rows : 0u);
        // The class names mark the texts that the page's script fits. The attribute that names
        // .tw-pt has to be present as soon as either direction is fitted.
        EXPECT_EQ(page.find("data-tw-clear=\".tw-pt\"") != std::string::npos, c.columns_fitted || c.rows_fitted);
        // One total per row and per column; the grand total has another fill and is not counted.
        // When the figures are left out, the totals must be readable from their title elements
        // instead.
        EXPECT_EQ(elements(page, "text", "fill=\"#fde68a\"").size(), c.values_written ? c.rows + c.cols : 0u);
        EXPECT_EQ(page.find("<title>TOTAL r1: ") != std::string::npos, !c.values_written);
    }
}

// ---- bubble ------------------------------------------------------------------

TEST(BubbleHeatmap, SizesColoursAndScale) {
    // The radius follows the magnitude and the colour the signed value. With 6 as the largest
    // magnitude, r = 63 * sqrt(|v| / 6): 1 gives 25.72 and -3 gives 44.55, though -3 has the
    // lowest colour. Zero keeps a dot of 1.50 so that its cell can still be seen.
    const Matrix m{{"r0", "r1"}, {"a", "b", "c"}, {1, 2.5, -3, 4, 0, 6}};
    const std::string page = heatmap::bubble::render(m.spec());
    const auto circles = elements(page, "circle", "data-idx=");
    EXPECT_EQ(column(circles, "r"), (Strings{"25.72", "40.67", "44.55", "51.44", "1.50", "63.00"}));
    EXPECT_EQ(column(circles, "cx"), (Strings{"188", "364", "540", "188", "364", "540"}));
    EXPECT_EQ(circles[0]["cy"], "163");
    EXPECT_EQ(circles[3]["cy"], "313");
    EXPECT_EQ(circles[2]["fill"], "#636efa");
    EXPECT_EQ(circles[5]["fill"], "#f43f5e");
    // The bar is 300 high in 64 steps of 4.6875. The tops are cut to whole numbers, 88, 92 and 97,
    // and a height of 5 makes neighbours meet or overlap, so no gap shows between them.
    const auto swatches = elements(page, "rect", "width=\"16\"");
    ASSERT_EQ(swatches.size(), 64u);
    EXPECT_EQ(column(std::vector(swatches.begin(), swatches.begin() + 3), "y"), (Strings{"88", "92", "97"}));
    EXPECT_EQ(swatches[0]["x"], "644");
    EXPECT_EQ(swatches[0]["height"], "5");
    const auto labels = elements(page, "text", "font-size=\"9\"");
    // Five figures run from the highest value down to the lowest in equal steps of 9 / 4 = 2.25,
    // placed 75 apart along the bar.
    EXPECT_EQ(texts(labels), (Strings{"6.00", "3.75", "1.50", "-0.75", "-3.00"}));
    EXPECT_EQ(column(labels, "y"), (Strings{"91", "166", "241", "316", "391"}));
    EXPECT_EQ(labels[0]["x"], "666");
}

TEST(BubbleHeatmap, ColourBarFiguresInTheTickForm) {
    // A dozen digits ran past the picture's edge: the bar writes its
    // figures in the kit's tick form, as the other colour bars do.
    const Matrix m{{"r0", "r1"}, {"a", "b", "c"}, {1e12, 2.5e12, -3e12, 4e12, 0, 6e12}};
    EXPECT_EQ(texts(elements(heatmap::bubble::render(m.spec()), "text", "font-size=\"9\"")),
              (Strings{"6.00T", "3.75T", "1.50T", "-0.75T", "-3.00T"}));
    const Matrix equal{{"a"}, {"x", "y"}, {2e-9, 2e-9}};
    EXPECT_EQ(texts(elements(heatmap::bubble::render(equal.spec()), "text", "font-size=\"9\"")).front(), "0.00");
}

TEST(BubbleHeatmap, SmallPictureAndEqualValues) {
    // Equal values leave the colour scale without a span, yet the discs have their full size: 0.42
    // of the least cell of 20 is 8.40.
    const Matrix equal{{"a", "b"}, {}, {2, 2, 2, 2}};
    HeatmapSpec s = equal.spec();
    s.width = 100;
    s.height = 0;
    const std::string page = heatmap::bubble::render(s);
    const auto circles = elements(page, "circle", "data-idx=");
    EXPECT_EQ(circles[0]["cx"], "110");
    EXPECT_EQ(circles[1]["cx"], "130");
    EXPECT_EQ(circles[0]["r"], "8.40");
    EXPECT_EQ(circles[1]["data-c"], "b");
    // The picture grows to hold its least grid and the colour bar beside
    // it, clear of the names and cells (at 100 wide the bar stood on them).
    EXPECT_EQ(elements(page, "rect", "width=\"16\"")[0]["x"], "154");
    EXPECT_EQ(elements(page, "svg", "role=")[0]["width"], "230");
    EXPECT_EQ(elements(page, "svg", "role=")[0]["height"], "180");
    // Here the largest magnitude is itself zero, so the radius cannot come from a plain division
    // by it; the least radius applies.
    const auto zeros = elements(heatmap::bubble::render(Matrix{{"a"}, {"x"}, {0}}.spec()), "circle");
    EXPECT_EQ(zeros[0]["r"], "1.50");
    EXPECT_EQ(heatmap::bubble::render(Matrix{{"a"}, {"x", "y"}, {1}}.spec()), "");
}

// ---- horizon -----------------------------------------------------------------

TEST(HorizonHeatmap, FoldsBandsIntoStrips) {
    // The largest magnitude, 6, is split into three bands of 2. The first three paths hold the
    // positive part and the last three the negative part, folded up from the same baseline.
    const Matrix m{{"s"}, {"a", "b", "c", "d"}, {-3, -1.5, 0, 6}};
    const std::string page = heatmap::horizon::render(m.spec());
    const auto paths = elements(page, "path");
    ASSERT_EQ(paths.size(), 6u);
    EXPECT_EQ(paths[0]["fill"], "#f43f5e");
    EXPECT_EQ(paths[3]["fill"], "#636efa");
    EXPECT_EQ(column(paths, "fill-opacity"), (Strings{"0.30", "0.58", "0.86", "0.30", "0.58", "0.86"}));
    // The first negative band, in a strip from 30 to 418. -3 fills it to the top, -1.5 fills 0.75
    // of it and gives 418 - 0.75 * 388 = 127, and 0 and 6 stay on the baseline. The last point
    // returns to the baseline to close the area.
    EXPECT_EQ(paths[3]["d"], "M110.00,418.00 L110.00,30.00 L309.33,127.00 L508.67,418.00 L708.00,418.00 "
                             "L708.00,418.00 Z");
    // The second band starts at a magnitude of 2, so -3 fills half of it: 418 - 194 = 224.
    EXPECT_EQ(paths[4]["d"].substr(0, 28), "M110.00,418.00 L110.00,224.0");
    // 6 is the largest magnitude, so the last point reaches the top in all three positive bands.
    for (int k = 0; k < 3; ++k) EXPECT_NE(paths[k]["d"].find("L708.00,30.00"), std::string::npos) << k;
    EXPECT_EQ(tarn_test::data_tw(page), "0,0,720,440");
}

TEST(HorizonHeatmap, StripsLabelsAndEdgeCases) {
    const Matrix two{{"a", "b"}, {"x", "y", "z"}, {1, 2, 3, 0, 0, 0}};
    const std::string page = heatmap::horizon::render(two.spec());
    // Two strips share 388, which gives a pitch of 194, and 1 is kept free below each of them. The
    // separator lies at the top of the second strip, and names stand 3 below the middle: 30 + 97 +
    // 3 = 130.
    EXPECT_EQ(column(elements(page, "rect", "x=\"110.00\""), "height"), (Strings{"193.00", "193.00"}));
    EXPECT_EQ(column(elements(page, "rect", "x=\"110.00\""), "y"), (Strings{"30.00", "224.00"}));
    const auto separators = elements(page, "line", "stroke-width=\"1.4\"");
    ASSERT_EQ(separators.size(), 1u);
    EXPECT_EQ(separators[0]["y1"], "224.00");
    EXPECT_EQ(separators[0]["x2"], "708.00");
    EXPECT_EQ(column(elements(page, "text", "x=\"102.00\""), "y"), (Strings{"130.00", "324.00"}));
    EXPECT_EQ(elements(page, "text", "text-anchor=\"middle\">")[0]["y"], "432.00");
    // A row of zeros: six flat paths.
    const auto paths = elements(page, "path");
    ASSERT_EQ(paths.size(), 12u);
    // 224 is the top of the second strip, so its absence shows that no band of the zero row rises
    // to full height.
    for (std::size_t i = 6; i < 12; ++i) EXPECT_EQ(paths[i]["d"].find(",224.00"), std::string::npos) << i;

    // One column makes an empty page, since an area needs at least two points along x. Missing
    // column names do the same, without falling back to the row names.
    EXPECT_EQ(heatmap::horizon::render(Matrix{{"a"}, {"x"}, {1}}.spec()), "");
    EXPECT_EQ(heatmap::horizon::render(Matrix{{"a", "b"}, {}, {1, 2, 3, 4}}.spec()), "");
    // A height of 0 is written as it is, not replaced by an automatic one as on the clustered
    // page. A colour of 0 does not mean black here: the positive bands keep the usual red.
    HeatmapSpec flat = two.spec();
    flat.height = 0;
    flat.color_low = 0;
    flat.color_high = 0;
    const std::string zero = heatmap::horizon::render(flat);
    EXPECT_EQ(elements(zero, "svg", "role=")[0]["height"], "0");
    EXPECT_EQ(elements(zero, "path")[0]["fill"], "#f43f5e");
    // The plot keeps a least height of 10, so the column names stand at 30 + 10 + 14 = 54, below
    // the stated height of the picture.
    HeatmapSpec small = two.spec();
    small.width = 50;
    small.height = 10;
    EXPECT_EQ(elements(heatmap::horizon::render(small), "text", "text-anchor=\"middle\">")[0]["y"], "54.00");
}

// ---- marginal ----------------------------------------------------------------

TEST(MarginalHeatmap, BarsCellsAndCaptions) {
    // The column totals are 5, 7 and 9 and the tallest bar is 60, so the others are 33.3 and 46.7,
    // cut to 33 and 46. The bars stand on y 102, and 102 - 33 = 69. Rounding up instead would move
    // both the height and the top.
    const Matrix m{{"r0", "r1"}, {"c0", "c1", "c2"}, {1, 2, 3, 4, 5, 6}};
    const std::string page = heatmap::marginal::render(m.spec());
    const auto col_bars = elements(page, "rect", "fill=\"#6366f1\"");
    EXPECT_EQ(column(col_bars, "height"), (Strings{"33", "46", "60"}));
    EXPECT_EQ(column(col_bars, "y"), (Strings{"69", "56", "42"}));
    EXPECT_EQ(column(col_bars, "x"), (Strings{"101", "257", "413"}));
    EXPECT_EQ(col_bars[0]["width"], "154");
    const auto row_bars = elements(page, "rect", "fill=\"#f43f5e\" fill-opacity");
    // The row totals 6 and 15 scale to a longest bar of 50, so the first is 50 * 6 / 15 = 20. The
    // bars are inset by 1 from their cells: the second row starts at 249 and its bar at 250.
    EXPECT_EQ(column(row_bars, "width"), (Strings{"20", "50"}));
    EXPECT_EQ(column(row_bars, "y"), (Strings{"111", "250"}));
    EXPECT_EQ(row_bars[0]["x"], "576");
    EXPECT_EQ(row_bars[0]["height"], "137");
    EXPECT_EQ(column(elements(page, "text", "transform="), "x"), (Strings{"178", "334", "490"}));
    EXPECT_EQ(column(elements(page, "text", "x=\"94\""), "y"), (Strings{"182", "321"}));
    const auto cells = elements(page, "rect", "data-idx=");
    EXPECT_EQ(cells[4]["x"], "256");
    EXPECT_EQ(cells[4]["y"], "249");
    // The cell's card names its row and column.
    EXPECT_EQ(cells[4]["data-r"], "r1");
    EXPECT_EQ(cells[4]["data-c"], "c1");
    EXPECT_NE(page.find(R"(<text x="335" y="36")"), std::string::npos);
    EXPECT_NE(page.find(R"(<text x="601" y="102")"), std::string::npos);
}

TEST(MarginalHeatmap, NegativeTotalsNaNAndSmallPictures) {
    // The column totals are 2 and -2. A negative total has no length of its own, but its bar is
    // held at 1 so that it stays visible at the baseline.
    const Matrix signs{{"a"}, {"x", "y"}, {2, -2}};
    const auto bars = elements(heatmap::marginal::render(signs.spec()), "rect", "fill=\"#6366f1\"");
    EXPECT_EQ(column(bars, "height"), (Strings{"60", "1"}));
    EXPECT_EQ(bars[1]["y"], "102");
    // A cell that is not a number is written as 0.00, and its column's bar gets the least height
    // of 1, so no "nan" reaches the attributes checked here.
    const Matrix nan{{"a"}, {"x"}, {NOT_A_NUMBER}};
    const std::string page = heatmap::marginal::render(nan.spec());
    EXPECT_EQ(elements(page, "rect", "data-idx=")[0]["data-v"], "0.00");
    EXPECT_EQ(elements(page, "rect", "fill=\"#6366f1\"")[0]["height"], "1");
    // The row names stand in for the missing column names. At a width of 300 the margins leave 50
    // for the cells, which makes two columns of 25.
    const Matrix two_by_two{{"a", "b"}, {}, {1, 2, 3, 4}};
    HeatmapSpec auto_height = two_by_two.spec();
    auto_height.width = 300;
    auto_height.height = 0;
    const std::string grid = heatmap::marginal::render(auto_height);
    EXPECT_EQ(elements(grid, "svg", "role=")[0]["height"], "212");
    EXPECT_EQ(elements(grid, "rect", "data-idx=")[0]["width"], "25");
    EXPECT_EQ(texts(elements(grid, "text", "transform=")), (Strings{"a", "b"}));
    HeatmapSpec narrow = auto_height;
    // At 200 the margins exceed the width, and the grid is held at a least width of 40. The
    // caption over the column bars is centred on it: 100 + 40 / 2 = 120.
    narrow.width = 200;
    EXPECT_NE(heatmap::marginal::render(narrow).find(R"(<text x="120" y="36")"), std::string::npos);
    EXPECT_EQ(heatmap::marginal::render(Matrix{{}, {}, {1}}.spec()), "");
}

}  // namespace
