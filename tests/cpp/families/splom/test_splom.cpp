// The scatter-plot matrix: entry, layout and the four cell drawings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/splom/build.h"
#include "services/plot/statistical/splom/common.h"
#include "services/plot/statistical/splom/render_splom_html.h"
#include "support/page_probe.h"

namespace splom = tarn::splom;
using Code = splom::SplomVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;

namespace {

// Feeds small hand-made matrices to the splom code and checks the filled spec, the computed layout
// and the HTML text against figures worked out by hand. Parsing tests go from a JSON request
// through parse_all and fill_spec, while layout and drawing tests fill a spec directly with matrix
// and pass it to prepare or render_splom_html. Rendered pages are read back with elements, with
// colours, classes and attributes as the search keys. The tests share no state.
splom::SplomSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return splom::fill_spec(std::move(args), std::move(title), opts);
}

// Leaves the other fields at the spec's defaults, so the expected numbers below start from a 900
// by 900 page and a point size of 2.2.
splom::SplomSpec matrix(std::vector<std::string> axes, std::vector<std::vector<double>> rows, Code variant) {
    splom::SplomSpec s;
    s.axes = std::move(axes);
    s.rows = std::move(rows);
    s.variant = variant;
    return s;
}

TEST(SplomBuild, VariantWordsAndDefaults) {
    // A leading fr or en with its _ or - is dropped before the lookup, so fr_lm reads as lm. A
    // bare fr, or nothing left after en_, gives Basic rather than an error.
    const std::vector<std::pair<std::string, Code>> words = {
        {"lm", Code::Regression},      {"fit", Code::Regression},    {"trend", Code::Regression},
        {"fr_lm", Code::Regression},   {"en-fit", Code::Regression}, {"Heat", Code::Basic},
        {"fr", Code::Basic},           {"en_", Code::Basic},         {"dots", Code::Basic},
        {"shaded", Code::Correlation}, {"cloud", Code::Density},
    };
    for (const auto& [word, code] : words) EXPECT_EQ(splom::SplomVariant::from_str(word), code) << word;
    const splom::SplomSpec s = spec_of(R"({"width":600,"colorscale":""})");
    EXPECT_EQ(s.width, 600);
    EXPECT_EQ(s.height, 900);
    EXPECT_EQ(s.point_size, 2.2);
    EXPECT_EQ(s.variant, Code::Basic);
    EXPECT_TRUE(s.colorscale.empty());
    const splom::SplomSpec read = spec_of(R"({"axes":["a","b"],"series":[[1,2],[3,4]],"variant":"corr"})");
    EXPECT_EQ(read.axes.size(), 2u);
    EXPECT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.variant, Code::Correlation);
}

// A layout needs at least two axes and one row with a value for each axis. In the third call the
// rows of 2 and 1 values both fall short of three axes, so nothing is left. Rendering without a
// layout gives an empty string instead of a page.
TEST(SplomLayout, NoLayout) {
    EXPECT_FALSE(splom::common::prepare(matrix({}, {{1, 2}}, Code::Basic)));
    EXPECT_FALSE(splom::common::prepare(matrix({"a"}, {{1, 2}}, Code::Basic)));
    EXPECT_FALSE(splom::common::prepare(matrix({"a", "b", "c"}, {{1, 2}, {3}}, Code::Basic)));
    EXPECT_FALSE(splom::common::prepare(matrix({"a", "b"}, {}, Code::Basic)));
    EXPECT_EQ(splom::render_splom_html(matrix({"a"}, {{1}}, Code::Basic)), "");
}

TEST(SplomLayout, RowsBoundsAndCells) {
    // The row {5} is dropped for having fewer values than there are axes, and the 99 past the last
    // axis is ignored. Column 0 is then {1, 3} and column 1 is {2, NaN}.
    const auto l = splom::common::prepare(matrix({"a", "b"}, {{1, 2, 99}, {5}, {3, std::nan("")}}, Code::Basic));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->n_rows, 2u);
    EXPECT_EQ(l->columns[0], (std::vector<double>{1, 3}));
    // The NaN stays in its column but leaves the bounds alone.
    EXPECT_TRUE(std::isnan(l->columns[1][1]));
    // Bounds are widened by 8 % of the span on each side: column 0 spans 2, hence 0.16. Column 1
    // has a single finite value, so 1e-9 stands in for its span of 0.
    EXPECT_NEAR(l->mins[1], 2 - 1e-9 * 0.08, 1e-15);
    EXPECT_NEAR(l->mins[0], 1 - 0.16, 1e-12);
    EXPECT_NEAR(l->maxs[0], 3 + 0.16, 1e-12);
    EXPECT_EQ(l->cell_w, (900.0 - 58) / 2);
    // One observation: 8 % of a cell right of the left edge, 8 % above the bottom.
    const auto one = splom::common::prepare(matrix({"a", "b"}, {{4, 7}}, Code::Basic));
    // Arguments are cell row, cell column, x value and y value: x belongs to the column's
    // dimension (b = 7), y to the row's (a = 4). Each value lies 8e-11 above its minimum, which
    // over a span of 1e-9 is 0.08 of a cell. The tolerance is wide because taking 8e-11 from 7
    // rounds digits away.
    const auto [px, py] = splom::common::cell_point_px(*one, 0, 1, 7, 4);
    EXPECT_NEAR(px, 46 + one->cell_w + 0.08 * one->cell_w, 1e-4);
    EXPECT_NEAR(py, 46 + one->cell_h - 0.08 * one->cell_h, 1e-4);
    splom::SplomSpec small = matrix({"a", "b"}, {{1, 2}}, Code::Basic);
    // 10 less the 58 px of margins is negative, as is the height, yet the cells keep a positive
    // size.
    small.width = 10;
    small.height = -5;
    EXPECT_EQ(splom::common::prepare(small)->cell_w, 0.5);
    EXPECT_EQ(splom::common::prepare(small)->cell_h, 0.5);
}

TEST(SplomLayout, FourDimensionsLabelsAndTitle) {
    const std::string long_name(40, 'n');
    splom::SplomSpec s =
        matrix({long_name, "b", "c", "\xC3\xA9" + std::string(32, 'e')}, {{1, 2, 3, 4}, {2, 1, 0, 5}}, Code::Basic);
    s.title = "A & <B>";
    const std::string page = splom::render_splom_html(s);
    const auto heads = elements(page, "text", "tw-xt");
    ASSERT_EQ(heads.size(), 4u);
    EXPECT_EQ(heads[0]["y"], "38.00");
    // Cells are (900 - 58) / 4 = 210.5 px wide, so the first heading is centred at 46 + 105.25.
    EXPECT_EQ(heads[0]["x"], "151.25");
    EXPECT_EQ(heads[0].text, std::string(33, 'n'));
    // The two-byte letter fits whole within 33 bytes: 31 more.
    EXPECT_EQ(heads[3].text, "\xC3\xA9" + std::string(31, 'e'));
    const auto diag = elements(page, "rect", "#f1f5f9");
    ASSERT_EQ(diag.size(), 4u);
    EXPECT_EQ(diag[0]["x"], "46.00");
    EXPECT_EQ(diag[0]["width"], "210.50");
    EXPECT_EQ(elements(page, "text", "font-weight=\"600\"")[0].text, std::string(31, 'n'));
    EXPECT_NE(page.find(">A &amp; &lt;B&gt;</text>"), std::string::npos);
    // One framed rectangle for each off-diagonal cell: 16 - 4 = 12.
    EXPECT_EQ(elements(page, "rect", "stroke=\"#e2e8f0\"").size(), 12u);
}

TEST(SplomCells, RadiusAndColoursPerVariant) {
    struct Case {
        Code variant;
        std::string radius;
        std::string fill;
        std::string opacity;
    };
    // Radii follow from the default 2.2: density dots are 1.6 times as large (3.52), correlation
    // dots 0.85 times (1.87).
    const std::vector<Case> cases = {
        {Code::Basic, "2.20", "#636efa", "0.55"},
        {Code::Density, "3.52", "#636efa", "0.14"},
        {Code::Regression, "2.20", "#636efa", "0.5"},
        {Code::Correlation, "1.87", "#1f2937", "0.55"},
    };
    for (const Case& c : cases) {
        const std::string page = splom::render_splom_html(matrix({"a", "b"}, {{1, 2}, {2, 3}, {3, 5}}, c.variant));
        const auto dots = elements(page, "circle");
        ASSERT_EQ(dots.size(), 6u);
        EXPECT_EQ(dots[0]["r"], c.radius);
        EXPECT_EQ(dots[0]["fill"], c.fill);
        EXPECT_EQ(dots[0]["fill-opacity"], c.opacity);
    }
    splom::SplomSpec tiny = matrix({"a", "b"}, {{1, 2}}, Code::Density);
    // 1.6 times 1 would be 1.60, but the density radius is held at 2.00.
    tiny.point_size = 1;
    EXPECT_EQ(elements(splom::render_splom_html(tiny), "circle")[0]["r"], "2.00");
}

// A matrix of more dots than a browser lays out in time draws each cell's
// dots as one path of as many circles, where the dots, their places and the
// variant's fill stay what the circles were; below that, a dot a circle.
TEST(SplomCells, ManyDotsAreDrawnAsOnePathACell) {
    struct Case {
        std::size_t dims, rows;
        bool paths;
    };
    // 12 dimensions: 132 cells, 1,515 rows 199,980 dots and 1,516 rows 200,112.
    for (const Case c : {Case{4, 1000, false}, Case{12, 1515, false}, Case{12, 1516, true}, Case{200, 20, true}}) {
        std::vector<std::string> axes;
        for (std::size_t d = 0; d < c.dims; ++d) axes.push_back("C" + std::to_string(d));
        std::vector<std::vector<double>> rows(c.rows, std::vector<double>(c.dims));
        // The cast comes before the subtraction, so values run from -5 to 11 without unsigned
        // wrap-around. Where d + 3 is a multiple of 17, as for d = 14, the whole column is -5, so
        // the 200-dimension case includes constant columns.
        for (std::size_t r = 0; r < c.rows; ++r)
            for (std::size_t d = 0; d < c.dims; ++d) rows[r][d] = static_cast<double>((r * (d + 3)) % 17) - 5;
        const std::string page = splom::render_splom_html(matrix(axes, rows, Code::Basic));
        const std::size_t off_diagonal = c.dims * c.dims - c.dims;
        const auto paths = elements(page, "path", "fill-opacity=\"0.55\"");
        std::size_t circles = 0;
        for (std::size_t at = page.find("<circle"); at != std::string::npos; at = page.find("<circle", at + 1)) ++circles;
        EXPECT_EQ(circles, c.paths ? 0 : off_diagonal * c.rows) << c.dims;
        ASSERT_EQ(paths.size(), c.paths ? off_diagonal : 0) << c.dims;
        // Without paths there is no paths[0] to read below.
        if (!c.paths) continue;
        // Cell (0, 1): the first observation's dot, left end at cx - r, and
        // one move for every observation.
        const std::string& d = paths[0]["d"];
        EXPECT_EQ(static_cast<std::size_t>(std::count(d.begin(), d.end(), 'M')), c.rows);
        // The centre comes from the layout itself, so what is checked is the path's own shift by
        // one radius, the default 2.2.
        const auto [cx, cy] = splom::common::cell_point_px(*splom::common::prepare(matrix(axes, rows, Code::Basic)),
                                                           0, 1, rows[0][1], rows[0][0]);
        std::string start = "M";
        tarn::kit::put_f2(start, cx - 2.2);
        start += ' ';
        tarn::kit::put_f2(start, cy);
        EXPECT_EQ(d.substr(0, d.find('a')), start);
        EXPECT_EQ(paths[0]["fill"], "#636efa");
    }
}

// Names a cell apart that a cell is too narrow for are written every k-th,
// the headings with the room up to the next one written; wide cells name
// every dimension.
TEST(SplomLayout, CrowdedNamesAreWrittenEveryKth) {
    struct Case {
        std::size_t dims;
        std::size_t headings, diagonal;
        std::string first_heading;
    };
    // 700 px less the 58 px of margins: cells of 128.4, 21.4, 3.21 px.
    for (const Case c : {Case{5, 5, 5, "Column 0"}, Case{30, 30, 30, "Co"}, Case{200, 67, 67, "C"}}) {
        std::vector<std::string> axes;
        for (std::size_t d = 0; d < c.dims; ++d) axes.push_back("Column " + std::to_string(d));
        // Two rows keep even 200 dimensions at 39,800 * 2 = 79,600 dots, under the switch to
        // paths, so the page still has circles for rfind to find.
        splom::SplomSpec s = matrix(axes, {std::vector<double>(c.dims, 1.0), std::vector<double>(c.dims, 2.0)},
                                    Code::Basic);
        s.width = 700;
        s.height = 700;
        const std::string page = splom::render_splom_html(s);
        const auto heads = elements(page, "text", "tw-xt");
        ASSERT_EQ(heads.size(), c.headings) << c.dims;
        EXPECT_EQ(heads[0].text, c.first_heading) << c.dims;
        const auto diagonal = elements(page, "text", "font-weight=\"600\"");
        EXPECT_EQ(diagonal.size(), c.diagonal) << c.dims;
        // Cells of about two names' sides or less: the names after every
        // cell's dots, on halos of the diagonal's fill.
        const bool late = c.dims >= 30;
        EXPECT_EQ(diagonal[0]["stroke"], late ? "#f1f5f9" : "<missing>") << c.dims;
        EXPECT_EQ(page.find("font-weight=\"600\"") > page.rfind("<circle"), late) << c.dims;
        // Thinning touches the names alone: each diagonal cell keeps its rectangle.
        EXPECT_EQ(elements(page, "rect", "#f1f5f9").size(), c.dims) << c.dims;
    }
}

TEST(SplomCells, Correlation) {
    struct Case {
        std::vector<std::vector<double>> rows;
        std::string colorscale;
        std::string r;
        std::string fill;
    };
    // A lone observation or a constant column has no spread to correlate, and r is written as 0.00
    // in the middle colour. RdBu_R turns the scale round: r = 1 takes #053061, the colour of r =
    // -1 in the second case.
    const std::vector<Case> cases = {
        {{{1, 2}, {2, 4}, {3, 6}}, "", "1.00", "#67001f"},
        {{{1, 6}, {2, 4}, {3, 2}}, "", "-1.00", "#053061"},
        {{{1, 2}}, "", "0.00", "#f7f7f7"},
        {{{1, 5}, {2, 5}, {3, 5}}, "", "0.00", "#f7f7f7"},
        {{{1, 2}, {2, 4}, {3, 6}}, "RdBu_R", "1.00", "#053061"},
    };
    for (const Case& c : cases) {
        splom::SplomSpec s = matrix({"a", "b"}, c.rows, Code::Correlation);
        s.colorscale = c.colorscale;
        const auto cells = elements(splom::render_splom_html(s), "rect", "data-idx");
        ASSERT_EQ(cells.size(), 2u);
        for (const auto& cell : cells) {
            EXPECT_EQ(cell["data-y"], c.r);
            EXPECT_EQ(cell["fill"], c.fill);
        }
    }
    const auto four =
        elements(splom::render_splom_html(
                     matrix({"a", "b", "c", "d"}, {{1, 2, 3, 4}, {2, 3, 1, 0}, {5, 1, 2, 2}}, Code::Correlation)),
                 "rect", "data-idx");
    // data-idx is row * 4 + column, so the diagonal's 0, 5, 10 and 15 are absent.
    EXPECT_EQ(column(four, "data-idx"),
              (std::vector<std::string>{"1", "2", "3", "4", "6", "7", "8", "9", "11", "12", "13", "14"}));
    // One r for (i, j) and (j, i).
    EXPECT_EQ(four[0]["data-y"], four[3]["data-y"]);
}

TEST(SplomCells, RegressionLines) {
    // Column 0 constant: cells with x = column 0 get no line; cells with
    // y = column 0 a level line 8 % of the cell above its bottom edge.
    const std::string page = splom::render_splom_html(matrix({"a", "b"}, {{5, 1}, {5, 2}, {5, 4}}, Code::Regression));
    const auto lines = elements(page, "line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["y1"], lines[0]["y2"]);
    EXPECT_EQ(lines[0]["y1"], "433.32");  // row 0 ends at 46 + 421; 8 % of 421 above it
    EXPECT_EQ(lines[0]["stroke"], "#ef553b");
    splom::SplomSpec one_colour = matrix({"a", "b"}, {{1, 1}, {2, 3}}, Code::Regression);
    // With a single colour, dots and line share it; by default they differ, #636efa and #ef553b.
    one_colour.palette = {0x123456};
    const std::string coloured = splom::render_splom_html(one_colour);
    EXPECT_EQ(elements(coloured, "line")[0]["stroke"], "#123456");
    EXPECT_EQ(elements(coloured, "circle")[0]["fill"], "#123456");
    // One observation: dots, no line.
    EXPECT_TRUE(elements(splom::render_splom_html(matrix({"a", "b"}, {{1, 2}}, Code::Regression)), "line").empty());
}

}  // namespace
