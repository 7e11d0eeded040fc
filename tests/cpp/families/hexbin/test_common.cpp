// The hexbin helpers: binning, hexagon paths, cells, the count legend, the
// page end, Voronoi clipping and the jitter hash.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "services/plot/statistical/hexbin/common.h"
#include "support/page_probe.h"

namespace hb = tarn::hexbin::common;
using tarn_test::elements;

namespace {

std::string path(double cx, double cy, double r) {
    std::string out;
    hb::hex_path(out, cx, cy, r);
    return out;
}

TEST(HexbinPath, FlatToppedFromTheRightCorner) {
    EXPECT_EQ(path(25, 40, 10),
              "M 35.00 40.00 L 30.00 48.66 L 20.00 48.66 L 15.00 40.00 L 20.00 31.34 L 30.00 31.34 Z");
    EXPECT_EQ(path(0, 0, 2), "M 2.00 0.00 L 1.00 1.73 L -1.00 1.73 L -2.00 0.00 L -1.00 -1.73 L 1.00 -1.73 Z");
}

struct CellCase {
    std::optional<double> opacity;
    bool stroke;
    bool label;
    std::string ending;
};

TEST(HexbinCell, EndingsAndLabel) {
    const hb::Bin bin{25, 40, 7};
    const std::string d = path(25, 40, 10);
    const std::vector<CellCase> cases = {
        {0.85, true, false, "\" fill-opacity=\"0.85\" stroke=\"#fff\" stroke-width=\"1.4\"/>"},
        {0.16, false, false, "\" fill-opacity=\"0.16\"/>"},
        {std::nullopt, true, false, "\" stroke=\"#fff\" stroke-width=\"1\"/>"},
        {std::nullopt, false, false, "\"/>"},
        {std::nullopt, false, true,
         "\"/><text x=\"25.00\" y=\"43.50\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
         "fill=\"#fff\" pointer-events=\"none\">7</text>"},
    };
    for (const CellCase& c : cases) {
        std::string out;
        hb::draw_hex_cell(out, 3, bin, 0x0000ff, c.opacity, c.stroke, 10, c.label);
        EXPECT_EQ(out, "<path data-idx=\"3\" data-y=\"7\" d=\"" + d + "\" fill=\"#0000ff" + c.ending);
    }
}

TEST(HexbinLattice, RadiusAndSteps) {
    const hb::Lattice l = hb::lattice(20, 752);
    EXPECT_NEAR(l.radius, 25.0667, 1e-4);
    EXPECT_NEAR(l.dx, 37.6, 1e-9);
    EXPECT_NEAR(l.dy, 43.4171, 5e-4);
    EXPECT_EQ(hb::lattice(400, 752).radius, 2.0);  // 1.2533 is raised to 2
    EXPECT_EQ(hb::lattice(0, 752).radius, hb::lattice(2, 752).radius);
    EXPECT_EQ(hb::lattice(20, -50).radius, 2.0);
}

TEST(HexbinLattice, NearestCentre) {
    const hb::Lattice l = hb::lattice(20, 752);
    // Worked example: pixel (432, 253) is nearer the shifted centre (432.4, 238.79).
    const hb::CellKey k = hb::nearest_cell(432, 253, l);
    EXPECT_EQ(k, (hb::CellKey{11, 5, true}));
    const auto [cx, cy] = hb::cell_centre(k, l);
    EXPECT_NEAR(cx, 432.4, 1e-9);
    EXPECT_NEAR(cy, 238.79, 5e-3);
    // Exactly halfway between A (0, 0) and B (dx/2, dy/2): the unshifted cell.
    EXPECT_EQ(hb::nearest_cell(l.dx / 4, l.dy / 4, l), (hb::CellKey{0, 0, false}));
    // Beyond the 64-bit range the indices saturate; NaN lands in cell (0, 0).
    EXPECT_EQ(hb::nearest_cell(1e300, 0, l).col, INT64_MAX);
    EXPECT_EQ(hb::nearest_cell(std::nan(""), std::nan(""), l), (hb::CellKey{0, 0, false}));
}

std::optional<hb::HexBins> bin(std::vector<double> x, std::vector<double> y) {
    return hb::prepare_raw(x, y, 20, 56, 38, 752, 430, {0, 10, 0, 10});
}

TEST(HexbinBinning, CountsAndOrder) {
    EXPECT_FALSE(bin({}, {1}).has_value());
    // The shorter list sets the points.
    const auto one = bin({1, 2, 3}, {5});
    ASSERT_TRUE(one);
    ASSERT_EQ(one->bins.size(), 1u);
    EXPECT_EQ(one->bins[0].count, 1u);
    // Identical points: one cell holding all of them.
    const auto same = bin({5, 5, 5, 5}, {5, 5, 5, 5});
    ASSERT_EQ(same->bins.size(), 1u);
    EXPECT_EQ(same->bins[0].count, 4u);
    EXPECT_EQ(same->min, 4u);
    EXPECT_EQ(same->max, 4u);
    EXPECT_NEAR(same->bins[0].cx, 432.4, 1e-9);
    // Top row first, left to right; the counts' range.
    const auto spread = bin({0, 10, 0, 10, 10}, {10, 10, 0, 0, 0});
    ASSERT_EQ(spread->bins.size(), 4u);
    for (std::size_t i = 1; i < spread->bins.size(); ++i) {
        const hb::Bin& a = spread->bins[i - 1];
        const hb::Bin& b = spread->bins[i];
        EXPECT_TRUE(a.cy < b.cy || (a.cy == b.cy && a.cx < b.cx));
    }
    EXPECT_EQ(spread->min, 1u);
    EXPECT_EQ(spread->max, 2u);
    EXPECT_EQ(spread->bins.back().count, 2u);
}

TEST(HexbinBinning, LargeInputsCountInPiecesWithTheSameResult) {
    // Enough points for the parallel count; the answer equals the serial one.
    std::vector<double> x(600000);
    std::vector<double> y(600000);
    for (std::size_t k = 0; k < x.size(); ++k) {
        x[k] = static_cast<double>((k * 7919) % 1000) / 100.0;
        y[k] = static_cast<double>((k * 104729) % 997) / 99.7;
    }
    const auto all = bin(x, y);
    std::uint64_t total = 0;
    for (const hb::Bin& b : all->bins) total += b.count;
    EXPECT_EQ(total, x.size());
    // The same cells from the first half counted twice over.
    std::vector<double> x2(x.begin(), x.begin() + 1000);
    std::vector<double> y2(y.begin(), y.begin() + 1000);
    std::vector<double> xd = x2;
    std::vector<double> yd = y2;
    for (int rep = 0; rep < 299; ++rep) {
        xd.insert(xd.end(), x2.begin(), x2.end());
        yd.insert(yd.end(), y2.begin(), y2.end());
    }
    const auto small = bin(x2, y2);
    const auto repeated = bin(xd, yd);
    ASSERT_EQ(small->bins.size(), repeated->bins.size());
    for (std::size_t i = 0; i < small->bins.size(); ++i) {
        EXPECT_EQ(repeated->bins[i].count, small->bins[i].count * 300);
        EXPECT_EQ(repeated->bins[i].cx, small->bins[i].cx);
    }
}

TEST(HexbinLegend, BarAndLabels) {
    tarn::common::Frame f;
    f.left = 56;
    f.top = 38;
    f.plot_width = 752;
    f.plot_height = 40;  // a 40 px plot still gets a 40 px bar
    hb::legend_bar(f, "", 3, 250);
    const auto rect = elements(f.page, "rect");
    ASSERT_EQ(rect.size(), 1u);
    EXPECT_EQ(rect[0]["x"], "826");
    EXPECT_EQ(rect[0]["y"], "44");
    EXPECT_EQ(rect[0]["height"], "40");
    EXPECT_EQ(rect[0]["fill"], "url(#twhb)");
    EXPECT_EQ(tarn_test::column(elements(f.page, "stop"), "offset"),
              (std::vector<std::string>{"0.00", "0.14", "0.29", "0.43", "0.57", "0.71", "0.86", "1.00"}));
    // The empty name draws viridis.
    EXPECT_EQ(elements(f.page, "stop")[0]["stop-color"], "#440154");
    const auto labels = elements(f.page, "text");
    EXPECT_EQ(tarn_test::texts(labels), (std::vector<std::string>{"250", "3"}));
    EXPECT_EQ(labels[0]["y"], "52");
    EXPECT_EQ(labels[1]["y"], "84");
}

TEST(HexbinFinalize, EmptyHoverStillEndsThePage) {
    tarn::common::Frame f;
    f.page = "<svg>";
    const std::string page = hb::finalize(std::move(f), {});
    EXPECT_EQ(page.rfind("<svg></svg>", 0), 0u);
    EXPECT_NE(page.find("[]"), std::string::npos);
}

using Poly = hb::Polygon;

TEST(VoronoiCell, WorkedExamples) {
    const hb::ClipBox box{0, 0, 40, 20};
    const std::vector<hb::Point> one{{10, 10}};
    EXPECT_EQ(hb::voronoi_cell(0, one, box), (Poly{{0, 0}, {40, 0}, {40, 20}, {0, 20}}));
    const std::vector<hb::Point> two{{10, 10}, {30, 10}};
    EXPECT_EQ(hb::voronoi_cell(0, two, box), (Poly{{0, 0}, {20, 0}, {20, 20}, {0, 20}}));
    EXPECT_EQ(hb::voronoi_cell(1, two, box), (Poly{{20, 0}, {40, 0}, {40, 20}, {20, 20}}));
    // A vertex on the bisector stays, next to a crossing point equal to it.
    EXPECT_EQ(hb::voronoi_cell(1, two, {0, 0, 20, 20}), (Poly{{20, 0}, {20, 0}, {20, 20}, {20, 20}}));
    // Identical sites do not clip each other.
    const std::vector<hb::Point> twins{{10, 10}, {10, 10}, {30, 10}};
    EXPECT_EQ(hb::voronoi_cell(0, twins, box), hb::voronoi_cell(1, twins, box));
    EXPECT_EQ(hb::voronoi_cell(0, twins, box), (Poly{{0, 0}, {20, 0}, {20, 20}, {0, 20}}));
    // A site far outside the box may own nothing of it.
    const std::vector<hb::Point> outside{{10, 10}, {500, 10}, {520, 10}};
    EXPECT_TRUE(hb::voronoi_cell(2, outside, box).empty());
    EXPECT_EQ(hb::polygon_area(hb::voronoi_cell(0, two, box)), 400.0);
    EXPECT_EQ(hb::polygon_area(Poly{{0, 0}, {1, 1}}), 0.0);
}

TEST(VoronoiCell, ParallelCellsEqualOneByOne) {
    std::vector<hb::Point> sites;
    for (int k = 0; k < 300; ++k) sites.push_back({(k * 37) % 400 + 0.5, (k * 91) % 300 + 0.25});
    const hb::ClipBox box{0, 0, 400, 300};
    const std::vector<Poly> cells = hb::voronoi_cells(sites, box);
    for (std::size_t i = 0; i < sites.size(); ++i) EXPECT_EQ(cells[i], hb::voronoi_cell(i, sites, box));
}

TEST(HexbinJitter, SplitMixUnit) {
    // Key 0 mixes the SplitMix64 increment itself: the generator's first output
    // for seed 0, 0xE220A8397B1DCDAF, whose last six digits are 607535.
    EXPECT_EQ(hb::jitter_unit(0), 0.607535);
    for (std::uint64_t k : {1ull, 91ull, 123456789ull}) {
        EXPECT_GE(hb::jitter_unit(k), 0.0);
        EXPECT_LT(hb::jitter_unit(k), 1.0);
    }
}

}  // namespace

namespace {

// The nearest centre by the rule as written, with the library's rounding.
hb::CellKey reference_cell(double px, double py, const hb::Lattice& l) {
    const double ia = std::round(px / l.dx), ja = std::round(py / l.dy);
    const double ib = std::round((px - l.dx / 2) / l.dx), jb = std::round((py - l.dy / 2) / l.dy);
    const double da = (px - ia * l.dx) * (px - ia * l.dx) + (py - ja * l.dy) * (py - ja * l.dy);
    const double bx = px - (ib * l.dx + l.dx / 2), by = py - (jb * l.dy + l.dy / 2);
    if (bx * bx + by * by < da) return {static_cast<std::int64_t>(ib), static_cast<std::int64_t>(jb), true};
    return {static_cast<std::int64_t>(ia), static_cast<std::int64_t>(ja), false};
}

TEST(HexbinLattice, RoundingMatchesTheLibraryAtHalves) {
    const hb::Lattice l = hb::lattice(20, 752);
    std::vector<double> xs;
    for (int k = -40; k <= 40; ++k) {
        xs.push_back(k * l.dx / 2);  // on a lattice line or halfway between two
        xs.push_back(k * l.dx / 2 + 1e-9);
        xs.push_back(std::nextafter(k * l.dx / 2, -1e300));
        xs.push_back(k * 7.3 - 0.49999999999999994);
    }
    for (double px : xs) {
        for (double py : {0.0, l.dy / 2, -l.dy * 1.5, 333.25, -0.49999999999999994}) {
            EXPECT_EQ(hb::nearest_cell(px, py, l), reference_cell(px, py, l)) << px << " " << py;
        }
    }
}

}  // namespace
