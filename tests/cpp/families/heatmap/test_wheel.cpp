// The two wheel heatmaps' names about the rim: a name stays off the cells
// and off the colour bar, or stands on a band of the ground where it must
// cross the bar, so that it reads in its own ink.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "heatmap_probe.h"
#include "services/plot/statistical/heatmap/polar.h"
#include "services/plot/statistical/heatmap/radial_cluster.h"
#include "services/plot/statistical/heatmap/wheel.h"

namespace heatmap = tarn::heatmap;
namespace wheel = tarn::heatmap::wheel;
using tarn_test::elements;
using tarn_test::Matrix;

namespace {

constexpr double PI = std::numbers::pi;

struct DiscCase {
    const char* what;
    double x0, y0, x1, y1;
    bool meets;
};

TEST(WheelNames, BoxMeetsDisc) {
    const wheel::Centre c{100, 100};
    const DiscCase cases[] = {
        {"box over the centre", 90, 90, 110, 110, true},
        {"beside the rim, clear", 151, 95, 200, 105, false},
        {"reaching back over the rim", 140, 95, 200, 105, true},
        {"by a corner, clear (distance 56.6)", 140, 140, 160, 160, false},
        {"by a corner, inside (distance 42.4)", 130, 130, 160, 160, true},
    };
    for (const DiscCase& k : cases)
        EXPECT_EQ(wheel::box_meets_disc(k.x0, k.y0, k.x1, k.y1, c, 50), k.meets) << k.what;
}

struct SpokeCase {
    const char* what;
    double angle, from, to;
    bool meets;
};

TEST(WheelNames, SpokeMeetsBox) {
    // A bar 40 wide and 5 high, 30 under the centre.
    const wheel::Centre c{0, 0};
    const SpokeCase cases[] = {
        {"straight down, long enough", PI / 2, 10, 40, true},
        {"straight down, stops short", PI / 2, 10, 24, false},
        {"straight down, within the band's widening", PI / 2, 10, 27, true},
        {"to the right", 0, 10, 100, false},
        {"slanting down past the bar's end", PI / 4, 10, 100, false},
        {"slanting down through the bar", PI / 2 - 0.3, 10, 100, true},
    };
    for (const SpokeCase& k : cases)
        EXPECT_EQ(wheel::spoke_meets_box(c, k.angle, k.from, k.to, 3.5, -20, 30, 20, 35), k.meets) << k.what;
}

Matrix polar_matrix(std::vector<std::string> sectors) {
    Matrix m{{"Mon", "Tue"}, std::move(sectors), {}};
    m.values.assign(m.labels.size() * m.col_labels.size(), 1.0);
    for (std::size_t i = 0; i < m.values.size(); ++i) m.values[i] = static_cast<double>(i % 5);
    return m;
}

TEST(WheelNames, PolarNameBesideTheWheelRunsOutward) {
    // Six sectors: names at the first and the fourth, beside the wheel's
    // right and left sides (a third of a turn from the top).
    const std::string long_name = "Late evening with the whole family";
    const Matrix short_names = polar_matrix({"0h", "4h", "8h", "12h", "16h", "20h"});
    const Matrix long_names = polar_matrix({long_name, "4h", "8h", long_name + " ", "16h", "20h"});
    auto anchors = [](const Matrix& m) {
        std::vector<std::string> out;
        for (const auto& t : elements(heatmap::polar::render(m.spec()), "text", "font-size=\"7.5\""))
            if (t.has("text-anchor") && t.text != "Mon" && t.text != "Tue") out.push_back(t["text-anchor"]);
        return out;
    };
    EXPECT_EQ(anchors(short_names), (std::vector<std::string>{"middle", "middle"}));
    EXPECT_EQ(anchors(long_names), (std::vector<std::string>{"start", "end"}));
}

TEST(WheelNames, RadialNameCrossingTheColourBarStandsOnTheGround) {
    Matrix m{{"A", "B", "C", "D"}, {"x", "y", "z"}, {1, 2, 3, 1.1, 2.1, 2.9, 5, 4, 1, 4.8, 4.2, 1.1}};
    auto haloed = [](const Matrix& mm) {
        std::vector<std::string> out;
        for (const auto& t : elements(heatmap::radial_cluster::render(mm.spec()), "text", "dominant-baseline"))
            if (t.has("paint-order")) out.push_back(t.text);
        return out;
    };
    EXPECT_EQ(haloed(m), std::vector<std::string>{});
    // The column that ends up at the foot of the wheel takes a long name.
    m.col_labels = {"a name long enough to reach the colour bar", "y", "z"};
    EXPECT_EQ(haloed(m), std::vector<std::string>{"a name long enough to reach the colour bar"});
}

}  // namespace
