// The unnested variants: circles on a ring (flat) and greedily packed
// (bubble), and the bubble packing itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "circle_pack_probe.h"
#include "services/plot/statistical/circle_pack/bubble.h"
#include "services/plot/statistical/circle_pack/bubble_packing.h"
#include "services/plot/statistical/circle_pack/flat.h"

namespace cp = tarn::circle_pack;
using tarn_test::circle_geometry;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::pack_spec;
using tarn_test::texts;

namespace {

// A disc's name, in whatever ink reads on the disc.
constexpr const char* DISC_LABEL = "text-anchor=\"middle\" font-family=\"Arial,sans-serif\" fill=";


cp::CirclePackSpec values_spec(std::vector<double> values, int size = 700) {
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < values.size(); ++i) labels.push_back("v" + std::to_string(i));
    auto s = pack_spec(labels, {}, std::move(values));
    s.width = s.height = size;
    return s;
}

struct LayoutCase {
    const char* name;
    cp::CirclePackSpec spec;
    std::vector<std::string> geometry;  // cx cy r in drawing order
    std::vector<std::string> labels;    // font sizes of the labels drawn, in order
};

TEST(CirclePackFlat, Layouts) {
    const std::vector<LayoutCase> cases = {
        {"one value", values_spec({40}), {"350.00 350.00 330.00"}, {"13.00"}},
        // The ring's first disc (220 on a ring of 181.5) reached 51.5 px past
        // the picture's right edge: the ring is shrunk by 668 / 682.78 about
        // its middle into the picture less 16 px.
        {"three values",
         values_spec({40, 30, 20}),
         {"468.76 332.90 215.24", "202.40 486.68 186.40", "202.40 179.12 152.20"},
         {"13.00", "13.00", "13.00"}},
        {"small total", values_spec({0.25}), {"350.00 350.00 165.00"}, {"13.00"}},
        // Radius exactly 10 (R0 at its floor): no label; 10.5: a label at 8.
        {"radius 10", values_spec({1}, 60), {"30.00 30.00 10.00"}, {}},
        {"radius 10.5", values_spec({1}, 61), {"30.50 30.50 10.50"}, {"8.00"}},
        // A radius of 2 is drawn at 4; the 30 by 30 page has R0 10 and a ring of 5.5.
        {"floor radius", values_spec({24, 1}, 60), {"35.50 30.00 9.80", "24.50 30.00 4.00"}, {}},
        {"tiny page", values_spec({1, 1}, 30), {"20.50 15.00 7.07", "9.50 15.00 7.07"}, {}},
        // Negative and non-finite values: no share of the total (the largest
        // disc is R0 across, not past it), the smallest mark, unlabelled,
        // drawn last; the disc of the whole total, on the ring's left, is
        // brought inside the picture.
        {"unsized values", values_spec({-5, NAN, 45, INFINITY}),
         {"332.27 350.00 316.27", "680.17 350.00 4.00", "506.22 523.95 4.00", "506.22 176.05 4.00"},
         {"13.00"}},
        // Values below zero that outweigh the others once made the total
        // negative, its floor of 1 the divisor, and a disc 1.3e9 pixels wide.
        // The ring, 630 px across, fits once centred: only moved.
        {"huge mixed signs", values_spec({1.55e13, 3.5e12, -2.5e12, -8.5e12, -1.55e13}),
         {"367.14 341.90 298.06", "241.73 514.52 141.64", "38.80 448.59 4.00", "38.80 235.22 4.00",
          "241.73 169.29 4.00"},
         {"13.00", "13.00"}},
    };
    for (const LayoutCase& c : cases) {
        const std::string page = cp::flat::render(c.spec);
        EXPECT_EQ(circle_geometry(elements(page, "circle", "data-idx=")), c.geometry) << c.name;
        EXPECT_EQ(column(elements(page, "text", DISC_LABEL), "font-size"), c.labels) << c.name;
        EXPECT_EQ(page.find("tw-ttl\">"), std::string::npos) << c.name;  // no heading in the picture
    }
}

// Every disc of a ring inside its picture, outline and all, at any size a
// page may be asked: a value far above the others, values below zero, one
// value, many.
struct InsideCase {
    const char* name;
    std::vector<double> values;
};

class FlatDiscsInside : public ::testing::TestWithParam<InsideCase> {};

TEST_P(FlatDiscsInside, AtEverySize) {
    for (const auto& [w, h] : {std::pair{700, 700}, {300, 200}, {900, 600}, {2400, 1600}, {300, 1600}, {2400, 200}}) {
        auto spec = values_spec(GetParam().values);
        spec.width = w;
        spec.height = h;
        for (const auto& c : elements(cp::flat::render(spec), "circle", "data-idx=")) {
            const double x = std::stod(c["cx"]), y = std::stod(c["cy"]), r = std::stod(c["r"]) + 0.75;
            EXPECT_TRUE(x - r >= 0 && x + r <= w && y - r >= 0 && y + r <= h)
                << w << "x" << h << ": " << c["cx"] << " " << c["cy"] << " " << c["r"];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FlatDiscsInside,
                         ::testing::Values(InsideCase{"one_far_above", {950, 10, 20, 15, 5}},
                                           InsideCase{"mixed_signs", {120, -40, 30, -80, 5, 0}},
                                           InsideCase{"one", {7}},
                                           InsideCase{"huge", {4e12, 1e12, 2e12}},
                                           InsideCase{"many", std::vector<double>(200, 3.0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CirclePackBubble, Layouts) {
    const std::vector<LayoutCase> cases = {
        {"one value", values_spec({40}), {"350.00 350.00 210.00"}, {"13.00"}},
        {"three values",
         values_spec({40, 30, 20}),
         {"228.76 276.32 140.00", "490.00 276.32 121.24", "375.86 464.68 98.99"},
         {"13.00", "13.00", "13.00"}},
        // Equal values: the first at the origin, the second to its right.
        {"equal pair", values_spec({5, 5}), {"201.51 350.00 148.49", "498.49 350.00 148.49"}, {"13.00", "13.00"}},
        // Negative and non-finite values pack as radius 0 and draw at 3,
        // unlabelled; they take no share of the total, so 9 is drawn as a
        // lone value is.
        {"unsized values", values_spec({NAN, 9, -1}), {"350.00 350.00 210.00", "560.00 350.00 3.00",
                                                       "560.00 350.00 3.00"},
         {"13.00"}},
    };
    for (const LayoutCase& c : cases) {
        const std::string page = cp::bubble::render(c.spec);
        EXPECT_EQ(circle_geometry(elements(page, "circle", "data-idx=")), c.geometry) << c.name;
        EXPECT_EQ(column(elements(page, "text", DISC_LABEL), "font-size"), c.labels) << c.name;
    }
}

TEST(CirclePackBubble, ShrinksToThePageButNeverGrows) {
    std::vector<double> values(40);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = 1.0 + static_cast<double>(i % 7);
    const auto circles = elements(cp::bubble::render(values_spec(values, 300)), "circle", "data-idx=");
    for (const auto& c : circles) {
        const double x = std::stod(c["cx"]), y = std::stod(c["cy"]), r = std::stod(c["r"]);
        EXPECT_GE(x - r, 16.0 - 0.01);
        EXPECT_LE(x + r, 284.0 + 0.01);
        EXPECT_GE(y - r, 16.0 - 0.01);
        EXPECT_LE(y + r, 284.0 + 0.01);
    }
    // A small packing keeps its size: only centred.
    auto small = values_spec({1, 1});
    small.values = {0.01, 0.01};  // total below 1: radii 0.3 * 700 * sqrt(0.01)
    EXPECT_EQ(column(elements(cp::bubble::render(small), "circle", "data-idx="), "r"),
              (std::vector<std::string>{"21.00", "21.00"}));
}

TEST(CirclePackUnnested, PageFurniture) {
    auto spec = values_spec({3, 2});
    spec.title = "A & B";
    spec.labels = {"<i>", "x"};
    spec.palette = {};
    const std::string bubble = cp::bubble::render(spec);
    EXPECT_NE(bubble.find("class=\"tw-ttl\">A &amp; B</text>"), std::string::npos);
    EXPECT_NE(bubble.find(">&lt;i&gt;</text>"), std::string::npos);
    EXPECT_NE(bubble.find("<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"group\" width=\"700\" height=\"700\" viewBox=\"0 0 700 700\" data-tw-layout=\"none\">"),
              std::string::npos);
    EXPECT_NE(bubble.find("[]"), std::string::npos);  // no hover slots
    spec.show_text = false;
    for (const std::string& page : {cp::flat::render(spec), cp::bubble::render(spec)}) {
        EXPECT_TRUE(elements(page, "text", DISC_LABEL).empty());
    }
    // Colour by element index, cycling through the ten default colours.
    std::vector<double> eleven(11, 1.0);
    const auto circles = elements(cp::flat::render(values_spec(eleven)), "circle", "data-idx=\"10\"");
    EXPECT_EQ(circles[0]["fill"], "#636efa");
    // Labels beyond the values are ignored, also in the total: radii in the
    // ratio sqrt(5 / 3), the pair shrunk into the picture.
    auto longer = values_spec({5, 3, 9});
    longer.labels = {"A", "B"};
    EXPECT_EQ(column(elements(cp::flat::render(longer), "circle", "data-idx="), "r"),
              (std::vector<std::string>{"210.99", "163.43"}));
    EXPECT_EQ(cp::flat::render(values_spec({})), "");
    EXPECT_EQ(cp::bubble::render(pack_spec({"A"}, {}, {})), "");
}

// The packing exactly as the rule states it: every pair of placed circles,
// every candidate tested against every placed circle.
std::vector<cp::common::Point> pack_by_every_pair(const std::vector<double>& r) {
    const std::size_t n = r.size();
    std::vector<cp::common::Point> p(n, {0, 0});
    if (n > 1) p[1] = {r[0] + r[1], 0};
    for (std::size_t k = 2; k < n; ++k) {
        bool found = false;
        cp::common::Point best{0, 0};
        double best_d2 = 0;
        for (std::size_t i = 0; i < k; ++i) {
            for (std::size_t j = i + 1; j < k; ++j) {
                const double dx = p[j].x - p[i].x, dy = p[j].y - p[i].y;
                const double d = std::sqrt(dx * dx + dy * dy);
                const double a = r[i] + r[k], b = r[j] + r[k];
                if (d < 1e-9 || d > a + b || std::fabs(a - b) > d) continue;
                const double x = (a * a - b * b + d * d) / (2 * d);
                const double h2 = a * a - x * x;
                if (h2 < 0) continue;
                const double h = std::sqrt(h2);
                const double ux = dx / d, uy = dy / d;
                const double bx = p[i].x + x * ux, by = p[i].y + x * uy;
                for (const cp::common::Point c : {cp::common::Point{bx - h * uy, by + h * ux},
                                                  cp::common::Point{bx + h * uy, by - h * ux}}) {
                    bool free = true;
                    for (std::size_t m = 0; m < k && free; ++m) {
                        if (m == i || m == j) continue;
                        const double ex = c.x - p[m].x, ey = c.y - p[m].y;
                        free = std::sqrt(ex * ex + ey * ey) >= r[m] + r[k] - 1e-6;
                    }
                    const double d2 = c.x * c.x + c.y * c.y;
                    if (free && (!found || d2 < best_d2)) {
                        found = true;
                        best = c;
                        best_d2 = d2;
                    }
                }
            }
        }
        if (!found) {
            double rho = r[k] + 5, theta = 0;
            bool placed = false;
            for (int s = 0; s < 4000 && !placed; ++s) {
                const cp::common::Point c{rho * std::cos(theta), rho * std::sin(theta)};
                bool clear = true;
                for (std::size_t m = 0; m < k && clear; ++m) {
                    const double ex = c.x - p[m].x, ey = c.y - p[m].y;
                    clear = std::sqrt(ex * ex + ey * ey) >= r[m] + r[k];
                }
                if (clear) {
                    best = c;
                    placed = true;
                } else {
                    rho += 0.7;
                    theta += 0.28;
                }
            }
            if (!placed) best = {rho, 0};
        }
        p[k] = best;
    }
    return p;
}

TEST(CirclePackBubble, PackingKeepsEveryPlacementOfTheRule) {
    std::mt19937_64 rng(42);
    std::vector<std::vector<double>> inputs;
    for (std::size_t n : {3u, 60u, 160u}) {
        std::lognormal_distribution<double> spread(0.0, 1.2);
        std::vector<double> r(n);
        for (double& v : r) v = spread(rng) * 10.0;
        inputs.push_back(r);
    }
    inputs.push_back(std::vector<double>(120, 7.0));                 // all equal: ties everywhere
    inputs.push_back({300, 20, 20, 20, 5, 5, 5, 5, 1, 1, 0, 0, 0});  // one giant, zeros at the end
    inputs.push_back({1e-9, 1e-9, 1e-9, 0, 0});
    for (std::vector<double> r : inputs) {
        std::sort(r.begin(), r.end(), std::greater<>());
        const auto fast = cp::bubble::pack_circles(r);
        const auto every = pack_by_every_pair(r);
        ASSERT_EQ(fast.size(), every.size());
        for (std::size_t k = 0; k < r.size(); ++k) {
            EXPECT_EQ(fast[k].x, every[k].x) << r.size() << " circles, circle " << k;
            EXPECT_EQ(fast[k].y, every[k].y) << r.size() << " circles, circle " << k;
        }
    }
}

TEST(CirclePackBubble, PastItsBudgetThePackingGoesOntoASpiral) {
    std::vector<double> r(400);
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = 20.0 - 0.04 * static_cast<double>(i);
    const auto placed = cp::bubble::pack_circles(r, 2000);
    const auto exact = pack_by_every_pair(std::vector<double>(r.begin(), r.begin() + 20));
    for (std::size_t k = 0; k < 20; ++k) EXPECT_EQ(placed[k].x, exact[k].x) << k;  // the first ones still exact
    for (std::size_t a = 0; a < r.size(); ++a) {
        for (std::size_t b = a + 1; b < r.size(); ++b) {
            const double d = std::hypot(placed[a].x - placed[b].x, placed[a].y - placed[b].y);
            ASSERT_GE(d, r[a] + r[b] - 1e-6) << a << " and " << b << " overlap";
        }
    }
}

}  // namespace
