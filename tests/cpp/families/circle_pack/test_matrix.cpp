// The matrix variant: its ordering, sizing and drawing routines, the grid,
// the skyline packing of a cell, the legend strip and the tooltips.
#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "circle_pack_probe.h"
#include "kit/numfmt.h"
#include "services/plot/statistical/circle_pack/matrix.h"
#include "services/plot/statistical/circle_pack/matrix_drawing.h"

namespace cp = tarn::circle_pack;
namespace matrix = tarn::circle_pack::matrix;
using tarn_test::circle_geometry;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;
using tarn_test::pack_spec;
using tarn_test::texts;

namespace {

// The drawing routines append to the string they are given. Starting from an empty one lets an
// empty result mean that nothing was drawn.
std::string glyph(std::string_view symbol, double cx, double cy, double size) {
    std::string out;
    matrix::draw_glyph(out, symbol, cx, cy, size);
    return out;
}

// Points scale with the size: a diamond reaches 0.92 of it, so size 5 at y 20 has its top at 20 -
// 4.6 = 15.40. The outline is 0.11 of the size, capped at 1.40: size 20 would otherwise give 2.20.
// Symbol names match exactly, so "Star" draws nothing, just like "circle" and "square".
TEST(CirclePackMatrixDrawing, Glyphs) {
    struct Case {
        const char* symbol;
        double cx, cy, size;
        const char* points;  // "" when nothing is drawn
        const char* stroke;
    };
    for (const Case& c : {
             Case{"diamond", 10, 20, 5, "10.00,15.40 14.60,20.00 10.00,24.60 5.40,20.00", "0.55"},
             Case{"star", 100, 50, 10,
                  "100.00,40.00 102.97,47.03 110.00,50.00 102.97,52.97 100.00,60.00 97.03,52.97 90.00,50.00 "
                  "97.03,47.03",
                  "1.10"},
             Case{"triangle", 0, 0, 10, "0.00,-9.80 8.53,4.90 -8.53,4.90", "1.10"},
             Case{"diamond", 0, 0, 20, "0.00,-18.40 18.40,0.00 0.00,18.40 -18.40,0.00", "1.40"},
             Case{"Star", 0, 0, 10, "", ""},
             Case{"circle", 0, 0, 10, "", ""},
             Case{"square", 0, 0, 10, "", ""},
             Case{"", 0, 0, 10, "", ""},
         }) {
        const std::string out = glyph(c.symbol, c.cx, c.cy, c.size);
        if (*c.points == '\0') {
            EXPECT_EQ(out, "") << c.symbol;
            continue;
        }
        const auto polygon = elements(out, "polygon");
        ASSERT_EQ(polygon.size(), 1u) << c.symbol;
        EXPECT_EQ(polygon[0]["points"], c.points) << c.symbol;
        EXPECT_EQ(polygon[0]["stroke-width"], c.stroke) << c.symbol;
        EXPECT_EQ(polygon[0]["stroke"], "#ffffff");
        EXPECT_EQ(polygon[0]["stroke-linejoin"], "round");
    }
}

// A radius below 1 and a NaN radius both come out as 1.00. The NaN case guards the way the floor
// is written: std::max(r, 1.0) would hand the NaN back, while std::max(1.0, r) gives 1. The colour
// is passed without its hash sign, which the routine adds.
TEST(CirclePackMatrixDrawing, LegendPieces) {
    std::string out;
    matrix::legend_dot(out, "94a3b8", 1, 2, 0.3, 0.85);
    matrix::legend_dot(out, "94a3b8", 1, 2, NAN, 0.85);
    EXPECT_EQ(out,
              "<circle cx=\"1.00\" cy=\"2.00\" r=\"1.00\" fill=\"#94a3b8\" fill-opacity=\"0.85\"/>"
              "<circle cx=\"1.00\" cy=\"2.00\" r=\"1.00\" fill=\"#94a3b8\" fill-opacity=\"0.85\"/>");
    out.clear();
    matrix::legend_title(out, "CLASS", 172, 770);
    EXPECT_EQ(out,
              "<text x=\"172.00\" y=\"770.00\" font-family=\"Arial,sans-serif\" font-size=\"10\" font-weight=\"700\" "
              "letter-spacing=\"1\" fill=\"#64748b\">CLASS</text>");
}

// Each column has a left edge, a width and a line height, and the line steps at the right edge of
// the earlier column: 0 + 100 = 100 here, not in the middle of the gap. A step of 30 is rounded
// with radius 9 and a step of 1 with radius 1.5, while a step of 0.5 gets no corner. A single
// column gives one straight line.
TEST(CirclePackMatrixDrawing, Staircases) {
    struct Case {
        std::vector<double> xs, widths, ys;
        const char* d;
    };
    for (const Case& c : {
             Case{{0, 104}, {100, 50}, {40, 70},
                  "M0.00 40.00 L91.00 40.00 Q100.00 40.00 100.00 49.00 L100.00 61.00 Q100.00 70.00 109.00 70.00 "
                  "L154.00 70.00"},
             Case{{0, 104}, {100, 50}, {40, 40.5}, "M0.00 40.00 L100.00 40.00 L154.00 40.50"},
             Case{{0, 104}, {100, 50}, {40, 39},
                  "M0.00 40.00 L98.50 40.00 Q100.00 40.00 100.00 38.50 L100.00 40.50 Q100.00 39.00 101.50 39.00 "
                  "L154.00 39.00"},
             Case{{172}, {506}, {-0.004}, "M172.00 -0.00 L678.00 -0.00"},
         }) {
        std::string out;
        matrix::staircase_path(out, c.xs, c.widths, c.ys);
        const auto path = elements(out, "path");
        ASSERT_EQ(path.size(), 1u);
        EXPECT_EQ(path[0]["d"], c.d);
        EXPECT_EQ(path[0]["stroke-width"], "1.6");
        EXPECT_EQ(path[0]["fill"], "none");
    }
}

// "b" and "a" both occur twice and keep their order of first appearance, as do "c" and "d". The
// positions map is the inverse of the ordered list.
TEST(CirclePackMatrixDrawing, OrderedByCount) {
    const std::vector<std::string_view> texts{"b", "a", "b", "c", "a", "d"};
    const auto ordered = matrix::ordered_by_count(texts);
    EXPECT_EQ(ordered.ordered, (std::vector<std::string_view>{"b", "a", "c", "d"}));
    EXPECT_EQ(ordered.positions.at("b"), 0u);
    EXPECT_EQ(ordered.positions.at("d"), 3u);
    EXPECT_TRUE(matrix::ordered_by_count({}).ordered.empty());
}

// Gaps come off first: 200 - 2 * 4 = 192 is shared out. The zero count still gets room, weighed as
// 0.32 of the mean count: the mean of 5, 1 and 0 is 2, so the shares are 5 : 1 : 0.64 and the last
// is 18.51. When all counts are zero the split is even, and a total of 2 still yields an extent of
// 6.
TEST(CirclePackMatrixDrawing, ProportionalExtents) {
    struct Case {
        std::vector<std::uint64_t> counts;
        double total, gap;
        std::vector<std::string> extents;
    };
    for (const Case& c : {Case{{5, 1, 0}, 200, 4, {"144.58", "28.92", "18.51"}}, Case{{0, 0}, 100, 4, {"48.00", "48.00"}},
                          Case{{3}, 2, 4, {"6.00"}}, Case{{}, 100, 4, {}}}) {
        std::vector<std::string> got;
        for (double e : matrix::proportional_extents(c.counts, c.total, c.gap)) got.push_back(tarn::kit::fmt_f2(e));
        EXPECT_EQ(got, c.extents);
    }
}

// Upper-casing works on a whole UTF-8 character and may change its length, as sharp s becomes
// "SS". A stray continuation byte at the start is not a character, so the label is returned
// unchanged.
TEST(CirclePackMatrixDrawing, CapLabel) {
    EXPECT_EQ(matrix::cap_label("diamond"), "Diamond");
    EXPECT_EQ(matrix::cap_label("\xC3\x9F"), "SS");
    EXPECT_EQ(matrix::cap_label(""), "");
    EXPECT_EQ(matrix::cap_label("\x80star"), "\x80star");
}

// The matrix reads its columns from the spec's parents and its rows from the categories. Labels
// are made one per size, so the sizes decide how many items there are.
cp::CirclePackSpec catalogue(std::vector<std::string> columns, std::vector<std::string> rows,
                             std::vector<double> sizes, int width = 700, int height = 700) {
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < sizes.size(); ++i) labels.push_back("item" + std::to_string(i));
    auto s = pack_spec(labels, std::move(columns), std::move(sizes));
    s.categories = std::move(rows);
    s.width = width;
    s.height = height;
    return s;
}

// The grid runs from x 172 to 678 and from y 62 to 554, so a lone item sits at its centre, (425,
// 308). With no colour values given there is no launch date block, which leaves three legend
// blocks.
TEST(CirclePackMatrix, OneItem) {
    const std::string page = matrix::render(catalogue({"EU"}, {"LEO"}, {10}));
    // The 0.6 outline picks out the item marks; legend dots are circles too but carry no stroke.
    const auto marks = elements(page, "circle", "stroke-width=\"0.6\"");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(circle_geometry(marks)[0], "425.00 308.00 145.35");
    EXPECT_EQ(marks[0]["fill-opacity"], "0.88");
    EXPECT_NE(page.find("<g data-idx=\"0\"><circle"), std::string::npos);
    EXPECT_EQ(page.find("LAUNCH DATE"), std::string::npos);
    // Three legend blocks of 506 / 3.
    EXPECT_NE(page.find("<text x=\"340.67\" y=\"590.00\""), std::string::npos);  // CATEGORY heading
    EXPECT_NE(page.find(">1 sat</text>"), std::string::npos);
    // The item has neither a second category nor a symbol, so the tooltip shows the fallbacks
    // "Other" and "Commercial".
    EXPECT_NE(page.find("\"kv\":[[\"Region\",\"EU\"],[\"Orbit\",\"LEO\"],[\"Category\",\"Other\"],"
                        "[\"Class\",\"Commercial\"],[\"Mass\",\"10 kg\"]]"),
              std::string::npos);
    // The key strip along the foot of a picture as tall as it is wide: a
    // window wider than it is tall scrolls down to it.
    EXPECT_NE(page.find("<style>html{overflow:auto!important}</style></head>"), std::string::npos);
}

// Sizes count relative to the largest item: 100 gets the same radius here as the lone 10 did
// above. The centres are 240.30 apart and the radii add up to 223.58, so the discs stay clear of
// each other.
TEST(CirclePackMatrix, TwoItemsInOneCell) {
    auto spec = catalogue({"EU", "EU"}, {"LEO", "LEO"}, {100, 25});
    spec.title = "Fleet";
    const std::string page = matrix::render(spec);
    EXPECT_EQ(circle_geometry(elements(page, "circle", "stroke-width=\"0.6\"")),
              (std::vector<std::string>{"343.19 323.00 145.35", "573.93 255.88 78.23"}));
    EXPECT_NE(page.find(">2 sats</text>"), std::string::npos);
    EXPECT_NE(page.find("letter-spacing=\"1\" class=\"tw-ttl\">Fleet</text>"), std::string::npos);
}

TEST(CirclePackMatrix, RowBandsPerColumn) {
    const std::string page = matrix::render(catalogue({"A", "A", "A", "B"}, {"X", "Y", "X", "Y"}, {1, 1, 1, 1}, 1000, 600));
    // Columns 601.50 and 200.50 wide at 172 and 777.50; the separator steps
    // from column A's boundary (62 + 259.33 + 1.5) to column B's (62 + 53.66 + 1.5).
    const auto heads = elements(page, "text", "font-size=\"12\"");
    EXPECT_EQ(column(heads, "x"), (std::vector<std::string>{"472.75", "877.75"}));
    const auto path = elements(page, "path", "stroke=\"#94a3b8\"");
    ASSERT_EQ(path.size(), 1u);
    // The prefix stops inside a number on purpose. The corner begins 9 before column A's right
    // edge, 773.50 - 9 = 764.50.
    EXPECT_EQ(path[0]["d"].substr(0, 34), "M172.00 322.83 L764.50 322.83 Q773");
    EXPECT_NE(path[0]["d"].find("L978.00 117.1"), std::string::npos);
    // Row labels by the first column: X at 62 + 259.33 / 2 + 4, Y below it.
    const auto rows = elements(page, "text", "font-size=\"11.5\"");
    // Y's label sits at 62 + 259.33 + 3 + 129.67 / 2 + 4 = 393.17.
    EXPECT_EQ(column(rows, "y"), (std::vector<std::string>{"195.67", "393.17"}));
    EXPECT_EQ(texts(rows), (std::vector<std::string>{"X", "Y"}));
}

TEST(CirclePackMatrix, LegendsAndColourValues) {
    auto spec = catalogue({"EU", "EU", "US"}, {"LEO", "GEO", "LEO"}, {5000, 100, -3}, 1320, 880);
    spec.title = "T";
    // The lists are shorter than the three items. An empty and a missing group both count as
    // "Other", which therefore comes before "Science" by 2 to 1. The three symbols tie at one each
    // and keep item order, the missing one read as "Commercial".
    spec.categories2 = {"Science", ""};
    spec.symbols = {"star", "\xC3\x9F"};
    spec.color_values = {2010, NAN};
    const std::string page = matrix::render(spec);
    const auto headings = elements(page, "text", "font-weight=\"700\" letter-spacing=\"1\" fill=\"#64748b\"");
    // Colour values bring in the fourth block, so the width of 1126 is cut into steps of 281.50.
    EXPECT_EQ(column(headings, "x"), (std::vector<std::string>{"172.00", "453.50", "735.00", "1016.50"}));
    EXPECT_EQ(texts(headings), (std::vector<std::string>{"SIZE (KG)", "CATEGORY", "CLASS", "LAUNCH DATE"}));
    EXPECT_EQ(column(headings, "y"), (std::vector<std::string>(4, "770.00")));
    EXPECT_NE(page.find("<line x1=\"172.00\" y1=\"748.00\" x2=\"1298.00\" y2=\"748.00\""), std::string::npos);
    EXPECT_NE(page.find("<circle cx=\"1024.50\" cy=\"802.00\" r=\"6.00\" fill=\"#94a3b8\" fill-opacity=\"0.40\"/>"),
              std::string::npos);
    // Colour groups and symbols, as the legend lists them.
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"10\" fill=\"#334155\"")),
              (std::vector<std::string>{"Other", "Science", "Star", "SS", "Commercial"}));
    // Only the one finite colour value counts: opacity 0.42, a Launch row.
    EXPECT_EQ(count(page, "[\"Launch\",\"2010\"]"), 1u);
    // Counting the bare key as well shows that neither the NaN item nor the one without a value
    // gets such a row.
    EXPECT_EQ(count(page, "\"Launch\""), 1u);
    EXPECT_NE(page.find("[\"Mass\",\"0 kg\"]"), std::string::npos);  // -3 is size 0
    EXPECT_NE(page.find("fill-opacity=\"0.42\" stroke=\"#ffffff\""), std::string::npos);
    // Sample sizes against the largest item (5000).
    EXPECT_EQ(texts(elements(page, "text", "y=\"836.00\"")), (std::vector<std::string>{"100", "1k", "5k"}));
}

// The search covers the whole page, tooltips included. It relies on the page's own groups carrying
// attributes: a plain group tag written by the drawing code would match "<g>" and fail here.
TEST(CirclePackMatrix, MarkupIsEscaped) {
    auto spec = catalogue({"<c>"}, {"<r>"}, {1});
    spec.title = "<t>";
    spec.categories2 = {"<g>"};
    spec.symbols = {"<s>"};
    const std::string page = matrix::render(spec);
    for (const char* raw : {"<c>", "<r>", "<t>", "<g>", "<s>"}) EXPECT_EQ(page.find(raw), std::string::npos) << raw;
}

// An item without a row has no cell, so a catalogue with no rows gives an empty page.
TEST(CirclePackMatrix, EmptyAndHugeGrids) {
    EXPECT_EQ(matrix::render(catalogue({"A"}, {}, {1})), "");
    // 50,000 items each in a column and row of their own: the separators
    // alone would cross columns 2.5e9 times, so the page is refused before
    // it is written.
    const std::size_t n = 50000;
    std::vector<std::string> keys(n);
    for (std::size_t i = 0; i < n; ++i) keys[i] = std::to_string(i);
    EXPECT_THROW(matrix::render(catalogue(keys, keys, std::vector<double>(n, 1.0))), std::bad_alloc);
}

}  // namespace
