// The hexbin pages drawn on axes: the shared frame, the nine inline variants
// and the weighted renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "families/hexbin/hexbin_probe.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/hexbin/render_hexbin_html.h"
#include "support/page_probe.h"

namespace hexbin = tarn::hexbin;
using Code = hexbin::HexbinVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::hexbin_spec;
using tarn_test::texts;

namespace {

// Points that bin into cells of the given counts, one cell per count, spread
// across the data window at the default size.
hexbin::HexbinSpec counted(const std::vector<int>& counts, Code variant) {
    std::vector<double> x;
    std::vector<double> y;
    for (std::size_t c = 0; c < counts.size(); ++c) {
        for (int k = 0; k < counts[c]; ++k) {
            x.push_back(10.0 * static_cast<double>(c));
            y.push_back(0);
        }
    }
    // Two corner points of one each fix the window, in cells of their own;
    // neighbouring columns lie more than two hexagon radii apart.
    x.push_back(-10);
    y.push_back(-10);
    x.push_back(10.0 * static_cast<double>(counts.size()));
    y.push_back(10);
    return hexbin_spec(std::move(x), std::move(y), variant);
}

// The counts of the cell paths, in page order.
std::vector<std::string> cell_counts(const std::string& page) {
    return column(elements(page, "path", "data-idx"), "data-y");
}

TEST(HexbinFrame, DefaultGeometry) {
    hexbin::HexbinSpec s = hexbin_spec({0, 10}, {0, 10});
    s.title = "Load";
    s.x_label = "speed";
    const std::string page = hexbin::render_hexbin_html(s);
    EXPECT_EQ(tarn_test::data_tw(page), "56,38,752,430");
    const auto xt = elements(page, "text", "tw-xt");
    EXPECT_EQ(column(xt, "x"), (std::vector<std::string>{"56", "181", "306", "432", "557", "682", "808"}));
    EXPECT_EQ(xt[0]["y"], "482");
    EXPECT_EQ(xt.front().text, "-0.50");
    EXPECT_EQ(xt.back().text, "10.50");
    EXPECT_EQ(elements(page, "text", "tw-xl")[0]["y"], "516");
    const auto title = elements(page, "text", "tw-ttl");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["x"], "432");
    EXPECT_EQ(title[0]["y"], "26");
    // Eleven grid lines, hidden unless switched on.
    EXPECT_EQ(elements(page, "line", "tw-gl").size(), 11u);
    EXPECT_EQ(elements(page, "line", "display:none").size(), 11u);
}

TEST(HexbinFrame, NoPointsNoPageAndNoPageId) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    for (Code v : {Code::Basic, Code::Weighted, Code::Voronoi, Code::Neural, Code::Bloom, Code::Marginals}) {
        EXPECT_EQ(hexbin::render_hexbin_html(hexbin_spec({}, {1, 2}, v)), "");
    }
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(HexbinBasic, CellsColoursAndLegend) {
    hexbin::HexbinSpec s = counted({1, 3}, Code::Basic);
    const std::string page = hexbin::render_hexbin_html(s);
    const auto cells = elements(page, "path", "data-idx");
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(column(cells, "data-idx"), (std::vector<std::string>{"0", "1", "2", "3"}));
    // Least populated cell at the low end of viridis, the fullest at the top.
    for (const auto& c : cells) {
        if (c["data-y"] == "3") EXPECT_EQ(c["fill"], "#fde725");
        if (c["data-y"] == "1") EXPECT_EQ(c["fill"], "#440154");
        EXPECT_FALSE(c.has("stroke"));
    }
    s.colorscale = "plasma";
    const std::string plasma = hexbin::render_hexbin_html(s);
    EXPECT_EQ(elements(plasma, "stop")[0]["stop-color"], "#0d0887");
    // Every cell with the same count: the first colour of the scale.
    const std::string equal = hexbin::render_hexbin_html(hexbin_spec({1, 2, 3}, {1, 2, 3}));
    for (const auto& c : elements(equal, "path", "data-idx")) EXPECT_EQ(c["fill"], "#440154");
}

TEST(HexbinCellStyles, OutlinedSpacedDotted) {
    // gridsize 20 at 900 x 520 gives r = 25.07: outlined cells carry their counts.
    const std::string outlined = hexbin::render_hexbin_html(counted({2, 5}, Code::Outlined));
    const auto cells = elements(outlined, "path", "data-idx");
    for (const auto& c : cells) EXPECT_EQ(c["stroke-width"], "1");
    EXPECT_EQ(elements(outlined, "text", "pointer-events=\"none\"").size(), cells.size());
    hexbin::HexbinSpec fine = counted({2, 5}, Code::Outlined);
    fine.gridsize = 40;  // r = 12.53: outlines only
    EXPECT_EQ(elements(hexbin::render_hexbin_html(fine), "text", "pointer-events=\"none\"").size(), 0u);

    hexbin::HexbinSpec spaced = hexbin_spec({5}, {5}, Code::Spaced);
    const auto sp = elements(hexbin::render_hexbin_html(spaced), "path", "data-idx");
    spaced.variant = Code::Basic;
    const auto bs = elements(hexbin::render_hexbin_html(spaced), "path", "data-idx");
    // Same centre, corners at 0.72 r instead of 0.98 r.
    EXPECT_NE(sp[0]["d"], bs[0]["d"]);
    const double r = 752.0 / 20 / 1.5;
    const double cx = std::stod(bs[0]["d"].substr(2)) - 0.98 * r;
    EXPECT_NEAR(std::stod(sp[0]["d"].substr(2)), cx + 0.72 * r, 0.006);

    const std::string dotted = hexbin::render_hexbin_html(hexbin_spec({1, 2}, {1, 2}, Code::Dotted));
    EXPECT_NE(dotted.find("fill-opacity=\"0.85\" stroke=\"#fff\" stroke-width=\"1.5\" stroke-dasharray=\"2,2\"/>"),
              std::string::npos);
    EXPECT_EQ(elements(dotted, "rect", "twhb").size(), 1u);
}

TEST(HexbinSelection, HighlightThreshold) {
    // Ten cells of 1 to 10 points (and two corner cells of one point each):
    // N = 12, k = trunc(10.2) = 10, threshold = the count at rank 10, 9.
    const std::string page = hexbin::render_hexbin_html(counted({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, Code::Highlight));
    std::size_t strong = 0;
    for (const auto& c : elements(page, "path", "data-idx")) {
        const int count = std::stoi(c["data-y"]);
        EXPECT_EQ(c["fill-opacity"], count >= 9 ? "1.00" : "0.16") << count;
        EXPECT_EQ(c.has("stroke"), count >= 9);
        strong += count >= 9 ? 1 : 0;
    }
    EXPECT_EQ(strong, 2u);
    // One cell: highlighted.
    const auto one = elements(hexbin::render_hexbin_html(hexbin_spec({3}, {3}, Code::Highlight)), "path", "data-idx");
    EXPECT_EQ(one[0]["fill-opacity"], "1.00");
}

TEST(HexbinSelection, MincntKeepsIndices) {
    hexbin::HexbinSpec s = hexbin_spec({0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3},
                                       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Code::Mincnt);
    s.gridsize = 3;  // wide cells: the four x values stay apart along one row
    const std::string all = hexbin::render_hexbin_html(s);
    ASSERT_EQ(cell_counts(all), (std::vector<std::string>{"1", "7", "3", "9"}));
    s.min_count = 5;
    const std::string page = hexbin::render_hexbin_html(s);
    const auto cells = elements(page, "path", "data-idx");
    EXPECT_EQ(column(cells, "data-idx"), (std::vector<std::string>{"1", "3"}));
    // The legend still runs over every cell.
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"10\" fill=\"#6b7280\"")), (std::vector<std::string>{"9", "1"}));
    s.min_count = 50;
    const std::string none = hexbin::render_hexbin_html(s);
    EXPECT_TRUE(elements(none, "path", "data-idx").empty());
    EXPECT_NE(none.find("twhb"), std::string::npos);
}

TEST(HexbinCountScales, LogCounts) {
    const std::string page = hexbin::render_hexbin_html(counted({1, 10, 100}, Code::LogCounts));
    EXPECT_NE(
        page.find("<text x=\"826\" y=\"32\" font-family=\"Arial,sans-serif\" font-size=\"9\" font-style=\"italic\" "
                  "fill=\"#64748b\">log scale</text>"),
        std::string::npos);
    // The legend labels stay plain counts.
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"10\" fill=\"#6b7280\"")),
              (std::vector<std::string>{"100", "1"}));
}

TEST(HexbinCountScales, NestedMagnitudes) {
    hexbin::HexbinSpec s = counted({1, 9, 10, 99, 100, 250}, Code::Nested);
    s.colorscale = "plasma";  // not read
    const std::string page = hexbin::render_hexbin_html(s);
    const auto outer = elements(page, "path", "data-idx");
    for (const auto& c : outer) {
        const int n = std::stoi(c["data-y"]);
        const char* want = n >= 100 ? "#f59e0b" : n >= 10 ? "#22c55e" : "#3b82f6";
        EXPECT_EQ(c["fill"], want) << n;
    }
    // Inner hexagons for the cells of ten and more, in the next lower colour.
    const auto inner = elements(page, "path", "pointer-events");
    EXPECT_EQ(inner.size(), 4u);
    // Magnitude legend for max 250: Hundreds, Tens, Ones at T+8, T+42, T+76.
    const auto rows = elements(page, "text", "font-weight=\"700\" fill=\"#374151\"");
    EXPECT_EQ(texts(rows), (std::vector<std::string>{"Hundreds", "Tens", "Ones"}));
    EXPECT_EQ(column(rows, "y"), (std::vector<std::string>{"46", "80", "114"}));
    EXPECT_EQ(column(elements(page, "circle"), "r").size(), 12u);
    EXPECT_EQ(page.find("twhb"), std::string::npos);
}

TEST(HexbinMarginals, Geometry) {
    hexbin::HexbinSpec s = hexbin_spec({0, 1, 2, 3, 50}, {0, 1, 2});  // x longer than y: every x counted
    s.variant = Code::Marginals;
    const std::string page = hexbin::render_hexbin_html(s);
    EXPECT_EQ(tarn_test::data_tw(page), "56,100,784,368");
    const auto bars = elements(page, "rect", "#64748b");
    ASSERT_EQ(bars.size(), 70u);
    EXPECT_EQ(bars[0]["x"], "56.50");
    EXPECT_EQ(bars[0]["width"], "18.60");
    EXPECT_EQ(bars[40]["x"], "848.00");
    EXPECT_EQ(bars[40]["height"], "11.27");
    // x 50 lies beyond the window of the three paired points: the last bin.
    EXPECT_NE(bars[39]["height"], "0.00");
    EXPECT_EQ(page.find("twhb"), std::string::npos);
}

TEST(HexbinWeighted, MeansAndLegend) {
    hexbin::HexbinSpec s = hexbin_spec({5, 5, 5, 0, 10}, {5, 5, 5, 0, 10}, Code::Weighted);
    s.values = {1, 2, 6, -0.5, 4};
    const std::string page = hexbin::render_hexbin_html(s);
    const auto cells = elements(page, "path", "data-idx");
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(column(cells, "data-y"), (std::vector<std::string>{"4.00", "3.00", "-0.50"}));
    EXPECT_EQ(elements(page, "rect", "twhbv")[0]["height"], "418");
    EXPECT_EQ(texts(elements(page, "text", "x=\"844\"")), (std::vector<std::string>{"4.00", "-0.50"}));
    // Fewer values than points: the rest take no part.
    s.values = {1, 2, 6};
    EXPECT_EQ(elements(hexbin::render_hexbin_html(s), "path", "data-idx").size(), 1u);
    // No values: the empty text, after a page id was taken.
    s.values.clear();
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    EXPECT_EQ(hexbin::render_hexbin_html(s), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before + 1);
}

TEST(HexbinRobustness, HostileInputsRender) {
    const std::vector<hexbin::HexbinSpec> specs = [] {
        std::vector<hexbin::HexbinSpec> out;
        out.push_back(hexbin_spec({1e300, -1e300, 0}, {-1e300, 1e300, 0}));
        out.push_back(hexbin_spec({1.7e308, -1.7e308}, {1, 2}));
        out.push_back(hexbin_spec({std::nan(""), 1}, {std::nan(""), 1}));
        hexbin::HexbinSpec tiny = hexbin_spec({1, 2}, {1, 2});
        tiny.width = 3;
        tiny.height = -40;
        out.push_back(tiny);
        hexbin::HexbinSpec huge = hexbin_spec({1, 2}, {1, 2});
        huge.width = INT32_MAX;
        huge.height = INT32_MIN;
        huge.gridsize = SIZE_MAX;
        out.push_back(huge);
        return out;
    }();
    for (hexbin::HexbinSpec s : specs) {
        for (std::uint8_t v = 0; v < hexbin::HexbinVariant::COUNT; ++v) {
            if (v == Code::Bloom && s.width == INT32_MAX) continue;  // covered by the bloom tests
            s.variant = static_cast<Code>(v);
            s.values = {1, 2, 3};
            const std::string page = hexbin::render_hexbin_html(s);
            EXPECT_NE(page.find("</svg>"), std::string::npos) << int(v);
        }
    }
}

}  // namespace

namespace {

// Cells at the data's corners reach past the plot box; every variant drawing
// hexagons draws its cells in one group clipped to that box, and nothing else
// there (the nested key and the marginal histograms stand outside it).
TEST(HexbinFrame, CellsClippedToThePlotBox) {
    const Code variants[] = {Code::Basic,     Code::Outlined,  Code::Spaced, Code::Highlight, Code::Mincnt,
                             Code::Nested,    Code::LogCounts, Code::Dotted, Code::Marginals, Code::Weighted};
    for (const Code variant : variants) {
        hexbin::HexbinSpec s = hexbin_spec({0, 10, 0, 10, 5}, {0, 0, 10, 10, 5}, variant);
        s.values = {1, 2, 3, 4, 5};
        const std::string page = hexbin::render_hexbin_html(s);
        const auto clip = elements(page, "clipPath");
        ASSERT_EQ(clip.size(), 1u) << static_cast<int>(variant);
        EXPECT_EQ(clip[0]["id"], "twhexplot");
        const auto rect = elements(page.substr(page.find("<clipPath")), "rect")[0];
        const std::string box = tarn_test::data_tw(page);
        EXPECT_EQ(rect["x"] + "," + rect["y"] + "," + rect["width"] + "," + rect["height"], box)
            << static_cast<int>(variant);
        const std::size_t open = page.find(R"x(<g clip-path="url(#twhexplot)">)x");
        ASSERT_NE(open, std::string::npos);
        const std::size_t close = page.find("</g>", open);
        const std::string inside = page.substr(open, close - open);
        const std::string after = page.substr(close);
        EXPECT_EQ(elements(inside, "path", "data-idx").size(), elements(page, "path", "data-idx").size());
        EXPECT_GT(elements(inside, "path", "data-idx").size(), 0u);
        if (variant == Code::Nested) EXPECT_NE(after.find("Ones"), std::string::npos);
        if (variant == Code::Marginals) EXPECT_NE(after.find("<rect"), std::string::npos);
    }
}

}  // namespace
