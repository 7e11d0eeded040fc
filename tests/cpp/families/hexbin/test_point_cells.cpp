// The hexbin pages without hexagons: voronoi cells, the neural mesh and the
// density bloom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "families/hexbin/hexbin_probe.h"
#include "services/plot/statistical/hexbin/bloom.h"
#include "services/plot/statistical/hexbin/bloom_field.h"
#include "services/plot/statistical/hexbin/neural.h"
#include "services/plot/statistical/hexbin/render_hexbin_html.h"
#include "support/page_probe.h"

namespace hexbin = tarn::hexbin;
using Code = hexbin::HexbinVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::hexbin_spec;
using tarn_test::texts;

namespace {

// With no second site to clip against, the cell is the whole plot box: 22 + 728 = 750 and 40 + 456
// = 496.
TEST(HexbinVoronoi, OnePointFillsThePlot) {
    const std::string page = hexbin::render_hexbin_html(hexbin_spec({3}, {4}, Code::Voronoi));
    EXPECT_EQ(tarn_test::data_tw(page), "22,40,728,456");
    const auto cells = elements(page, "path", "data-idx");
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]["d"], "M 22.00 40.00 L 750.00 40.00 L 750.00 496.00 L 22.00 496.00 Z");
    EXPECT_EQ(cells[0]["data-y"], "0.00");
    EXPECT_EQ(cells[0]["fill"], "#000004");  // the low end of inferno
    const auto dots = elements(page, "circle", "r=\"1.7\"");
    ASSERT_EQ(dots.size(), 1u);
    // The point sits a twentieth in from the left and bottom edges: 22 + 0.05 * 728 = 58.4 and 496
    // - 0.05 * 456 = 473.2.
    EXPECT_EQ(dots[0]["cx"], "58.40");
    EXPECT_EQ(dots[0]["cy"], "473.20");
    // Legend at 900 x 520.
    EXPECT_EQ(elements(page, "rect", "twvor")[0]["x"], "772");
    EXPECT_EQ(elements(page, "rect", "twvor")[0]["height"], "396");
    const auto labels = elements(page, "text", "x=\"792\"");
    EXPECT_EQ(column(labels, "y"), (std::vector<std::string>{"59", "446", "477"}));
    EXPECT_EQ(texts(labels), (std::vector<std::string>{"0.00", "0.00", "Particle tracking"}));
    const auto key = elements(page, "circle", "r=\"3\"");
    EXPECT_EQ(key[0]["cx"], "778");
    EXPECT_EQ(key[0]["cy"], "474");
}

// Fill colours follow a cell's rank, not its size, so two equal cells still take opposite ends of
// the scale.
TEST(HexbinVoronoi, RanksAndValues) {
    hexbin::HexbinSpec s = hexbin_spec({0, 10}, {5, 5}, Code::Voronoi);
    // Equal areas: the first cell ranks lower.
    auto cells = elements(hexbin::render_hexbin_html(s), "path", "data-idx");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]["fill"], "#000004");
    EXPECT_EQ(cells[1]["fill"], "#fcffa4");
    // Values for every point replace the densities; one short and they do not.
    s.values = {9, -2};
    cells = elements(hexbin::render_hexbin_html(s), "path", "data-idx");
    EXPECT_EQ(column(cells, "data-y"), (std::vector<std::string>{"9.00", "-2.00"}));
    EXPECT_EQ(cells[0]["fill"], "#fcffa4");
    // One value for two points is dropped as a whole, and both cells show densities again.
    s.values = {9};
    cells = elements(hexbin::render_hexbin_html(s), "path", "data-idx");
    EXPECT_EQ(column(cells, "data-y"), (std::vector<std::string>{"0.00", "0.00"}));
    s.colorscale = "viridis";
    EXPECT_EQ(elements(hexbin::render_hexbin_html(s), "path", "data-idx")[0]["fill"], "#440154");
}

struct ColourCase {
    double w;
    std::uint32_t colour;
};

// Weights outside 0 to 1 act as the nearer end, and NaN acts as 0.
TEST(HexbinNeural, ColourRule) {
    const std::vector<ColourCase> cases = {
        {0.0, 0x475569}, {1.0, 0xfffef2}, {0.5, 0x91271a}, {0.68, 0xee6f11}, {1.2, 0xfffef2}, {-0.3, 0x475569},
    };
    for (const ColourCase& c : cases) EXPECT_EQ(hexbin::neural::colour_of("", c.w), c.colour) << c.w;
    // q exactly 1: the weight (1/5)^(1/2.1) gives stop 1 within rounding.
    EXPECT_EQ(hexbin::neural::colour_of("viridis", 2.0), 0xfde725u);  // the scale clamps itself
    EXPECT_EQ(hexbin::neural::colour_of("", std::nan("")), 0x475569u);
}

// The writers append to the string, hence the clear calls between cases. An empty polygon adds
// nothing, not even the closing Z. The glow cell drops the top byte of its colour, so 0xff0000ff
// prints as #0000ff, and -0.001 keeps its sign as -0.00.
TEST(HexbinNeural, PathWriters) {
    std::string out;
    hexbin::neural::path_d(out, {{1.5, 2}});
    EXPECT_EQ(out, "M 1.50 2.00 Z");
    out.clear();
    hexbin::neural::path_d(out, {{10, 20}, {30.5, 20}, {20, 40.25}});
    EXPECT_EQ(out, "M 10.00 20.00 L 30.50 20.00 L 20.00 40.25 Z");
    out.clear();
    hexbin::neural::path_d(out, {});
    EXPECT_EQ(out, "");
    hexbin::neural::draw_glow_cell(out, {{-3.456, -0.001}, {1, 1}}, 0xff0000ff, 1.5);
    EXPECT_EQ(out,
              "<path d=\"M -3.46 -0.00 L 1.00 1.00 Z\" stroke=\"#0000ff\" stroke-width=\"1.50\" "
              "stroke-opacity=\"0.16\"/>");
}

// A lone point gets the colour that colour_of gives for weight 0, with a thin stroke and no glow.
// The legend starts 24 px right of the plot: 20 + 720 + 24 = 764.
TEST(HexbinNeural, OnePointLegendAndMesh) {
    const std::string page = hexbin::render_hexbin_html(hexbin_spec({2}, {7}, Code::Neural));
    EXPECT_EQ(tarn_test::data_tw(page), "20,46,720,450");
    const auto mesh = elements(page, "path", "data-idx");
    ASSERT_EQ(mesh.size(), 1u);
    EXPECT_EQ(mesh[0]["stroke"], "#475569");
    EXPECT_EQ(mesh[0]["stroke-width"], "0.28");
    EXPECT_EQ(mesh[0]["stroke-opacity"], "0.24");
    EXPECT_EQ(elements(page, "path", "stroke-opacity=\"0.16\"").size(), 0u);  // nothing glows
    EXPECT_EQ(elements(page, "line", "stroke-opacity").size(), 0u);           // no particle
    const auto captions = elements(page, "text", "font-style=\"italic\"");
    EXPECT_EQ(column(captions, "y"), (std::vector<std::string>{"52", "64", "76"}));
    EXPECT_EQ(column(captions, "x"), (std::vector<std::string>{"764", "764", "764"}));
    const auto bar = elements(page, "rect", "twmesh");
    EXPECT_EQ(bar[0]["y"], "106");
    EXPECT_EQ(bar[0]["height"], "320");
    const auto labels = elements(page, "text", "x=\"784\"");
    EXPECT_EQ(column(labels, "y"), (std::vector<std::string>{"115", "426", "459"}));
    const auto key = elements(page, "line", "#dc2626");
    EXPECT_EQ(key[0]["x1"], "764");
    EXPECT_EQ(key[0]["x2"], "778");
    EXPECT_EQ(key[0]["y1"], "456");
    EXPECT_EQ(elements(page, "stop").size(), 10u);
}

TEST(HexbinNeural, TwoPointsTheSecondGlows) {
    const std::string page = hexbin::render_hexbin_html(hexbin_spec({0, 10}, {0, 10}, Code::Neural));
    // Rank 1 with the core on itself: weight 1, drawn in both glow passes of
    // all three layers.
    const auto glow = elements(page, "path", "stroke-opacity=\"0.16\"");
    EXPECT_EQ(glow.size(), 6u);
    for (const auto& g : glow) EXPECT_EQ(g["stroke"], "#fffef2");
    const auto mesh = elements(page, "path", "data-idx");
    ASSERT_EQ(mesh.size(), 2u);
    // Highest rank first.
    EXPECT_EQ(column(mesh, "data-idx"), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(mesh[0]["stroke-width"], "0.83");
}

TEST(HexbinBloom, BandColours) {
    const std::vector<std::uint32_t> want = {0xf7d9e6, 0xf3a9cc, 0xf078b3, 0xec4899, 0xe5418a,
                                             0xdd3a7b, 0xd6336c, 0xe06358, 0xea9444, 0xf4c430};
    for (std::size_t b = 0; b < want.size(); ++b) EXPECT_EQ(hexbin::bloom::band_colour(b), want[b]) << b;
}

// Returns the text between a panel label and the next tag. For ">SEEDS 1<" the value starts at 0 +
// 5 + 2 = 7 and runs 8 - 0 - 5 - 2 = 1 character. A result cut from the page can hold no "<", so
// "<missing>" cannot be mistaken for a real value.
std::string panel_row(const std::string& page, const std::string& label) {
    const std::size_t at = page.find(">" + label + " ");
    if (at == std::string::npos) return "<missing>";
    return page.substr(at + label.size() + 2, page.find('<', at) - at - label.size() - 2);
}

// The expected bandwidth is 3.5 times the square root of the largest double, about 1.34e154.
TEST(HexbinBloom, OnePointPaintsEveryCell) {
    const std::string page = hexbin::render_hexbin_html(hexbin_spec({1}, {1}, Code::Bloom));
    EXPECT_EQ(tarn_test::data_tw(page), "50,40,700,440");
    EXPECT_EQ(panel_row(page, "SEEDS"), "1");
    EXPECT_EQ(panel_row(page, "PEAK CELLS"), "4840");  // 88 x 55 cells, all in band 10
    EXPECT_EQ(panel_row(page, "COVERAGE"), "100.0%");
    // No neighbour, no bounded bandwidth: its 155 digits, written whole, ran
    // past the panel and the picture; the short form stands inside.
    EXPECT_EQ(panel_row(page, "BANDWIDTH"), "4.69e154px");
    const auto panel = elements(page, "text", "x=\"764\"");
    EXPECT_EQ(panel.size(), 6u);
    EXPECT_EQ(elements(page, "rect", "#3ec9b0").size(), 4840u);
}

// The bandwidth is 3.5 times the median nearest distance, which counts as at least 1. Two points
// at distance d have h = 3.5d, so the exponent is d * d / (2 * h * h) = 1 / 24.5 whatever d is,
// and the term is 0.96.
TEST(HexbinBloom, BandwidthWeightsAndGridCap) {
    // Two points at one place: every nearest distance is 0, h = 3.5.
    EXPECT_EQ(panel_row(hexbin::render_hexbin_html(hexbin_spec({2, 2}, {3, 3}, Code::Bloom)), "BANDWIDTH"), "3.5px");
    // Weights: 3 counts three times, 0 counts as 0.1; the other point's term
    // is exp(-1 / 24.5) of its weight.
    hexbin::HexbinSpec s = hexbin_spec({0, 10}, {0, 10}, Code::Bloom);
    s.values = {3, 0};
    auto seeds = elements(hexbin::render_hexbin_html(s), "circle", "data-idx");
    // Each seed adds its own weight to 0.96 of the other's: 3 + 0.096 = 3.10 and 0.1 + 2.88 =
    // 2.98.
    EXPECT_EQ(column(seeds, "data-y"), (std::vector<std::string>{"3.10", "2.98"}));
    s.values = {3};  // short: unit weights
    seeds = elements(hexbin::render_hexbin_html(s), "circle", "data-idx");
    // Unit weights give 1 + 0.96 at both seeds.
    EXPECT_EQ(column(seeds, "data-y"), (std::vector<std::string>{"1.96", "1.96"}));
    // A picture of 2^31 - 1 pixels holds its grid at 2,048 columns.
    hexbin::HexbinSpec wide = hexbin_spec({1}, {1}, Code::Bloom);
    // Only the columns reach the cap; the height is unchanged, so the rows stay at 55.
    wide.width = INT32_MAX;
    EXPECT_EQ(panel_row(hexbin::render_hexbin_html(wide), "PEAK CELLS"), std::to_string(2048 * 55));
}

TEST(HexbinBloom, SameRequestSameTiles) {
    hexbin::HexbinSpec s = hexbin_spec({1, 2, 2.5, 4, 4.2, 7}, {3, 1, 2, 5, 5.5, 2}, Code::Bloom);
    const std::string a = hexbin::render_hexbin_html(s);
    const std::string b = hexbin::render_hexbin_html(s);
    EXPECT_EQ(column(elements(a, "rect", "fill=\"#"), "x"), column(elements(b, "rect", "fill=\"#"), "x"));
    // Band 0 is never drawn.
    EXPECT_TRUE(elements(a, "rect", "#f7d9e6").empty());
}

}  // namespace

namespace {

// Gives the same points for the same seed within one standard library; the normal distribution's
// algorithm may differ between libraries. The braces fix the order of the two draws, x before y.
std::vector<tarn::hexbin::common::Point> scatter(std::size_t n, std::uint64_t seed, double spread) {
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> normal(400, spread);
    std::vector<tarn::hexbin::common::Point> out(n);
    for (auto& p : out) p = {normal(rng), normal(rng)};
    return out;
}

// The last argument switches between the index and the plain loops. Floating-point sums depend on
// their order, so the indexed path must add its terms in an order that gives the same bits, and
// may leave out only terms that would not change the sum.
TEST(HexbinBloom, IndexedSumsEqualThePlainLoopsBitForBit) {
    for (const auto& [n, spread] :
         std::vector<std::pair<std::size_t, double>>{{2, 50}, {300, 5}, {2000, 120}, {700, 1e5}}) {
        std::vector<tarn::hexbin::common::Point> points = scatter(n, n, spread);
        points.push_back(points.front());     // a duplicate
        points.push_back({std::nan(""), 3});  // a point without a place
        points.push_back({1e300, -1e300});    // and one far away
        const auto nearest = hexbin::bloom::nearest_distances(points, true);
        // NaN does not equal itself, so this also requires a real number as the distance of the
        // point without a place. The sort below needs that too, as NaN breaks its ordering.
        EXPECT_EQ(nearest, hexbin::bloom::nearest_distances(points, false)) << n;
        std::vector<double> sorted = nearest;
        std::sort(sorted.begin(), sorted.end());
        // The same rule as the page's bandwidth, with the upper median when the count is even.
        const double h = std::max(sorted[sorted.size() / 2], 1.0) * 3.5;
        std::vector<double> weights(points.size());
        for (std::size_t j = 0; j < weights.size(); ++j) weights[j] = 0.1 + static_cast<double>(j % 7);
        // Half as wide again as the points, so that some queries fall where few or no points lie.
        const auto queries = scatter(500, n + 1, spread * 1.5);
        for (const std::vector<double>& w : {std::vector<double>{}, weights}) {
            // The third argument is 2 * h * h, the divisor of the squared distance in the
            // exponent.
            const auto indexed = hexbin::bloom::kernel_sums(points, w, (h + h) * h, queries, true);
            const auto plain = hexbin::bloom::kernel_sums(points, w, (h + h) * h, queries, false);
            for (std::size_t q = 0; q < queries.size(); ++q) {
                // Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal, and it
                // also accepts two NaN with the same bits.
                EXPECT_EQ(std::memcmp(&indexed[q], &plain[q], sizeof(double)), 0) << n << " " << q;
            }
        }
    }
}

}  // namespace
