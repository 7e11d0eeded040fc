// Every scatter drawing and the ternary page on hostile render inputs: extreme
// picture sizes, non-finite and huge coordinates and sizes. Each gives a
// complete page or the empty text, never a crash or undefined behaviour.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "families/scatter/scatter_page_probe.h"
#include "services/plot/statistical/scatter/render_scatter_variant_html.h"
#include "services/plot/statistical/scatterternary/render_scatter_ternary_html.h"

namespace scatter = tarn::scatter;
namespace ternary = tarn::scatterternary;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr std::int32_t I32_MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t I32_MIN = std::numeric_limits<std::int32_t>::min();

// One set of inputs for every drawing. The single size is used for the point radius, the stroke
// width and both size limits.
struct Hostile {
    const char* name;
    std::vector<double> x, y;
    std::int32_t width, height;
    double size;
};

// The picture sizes sit at the ends of the 32-bit range, where adding or subtracting a margin
// could overflow. In the huge values, 1e308 minus -1e308 exceeds the largest double, so the range
// itself becomes infinite although each input is finite.
const Hostile CASES[] = {
    {"huge picture", {1, 2, 3}, {1, 2, 3}, I32_MAX, I32_MAX, 5},
    {"most negative picture", {1, 2, 3}, {1, 2, 3}, I32_MIN, I32_MIN, 5},
    {"zero picture", {1, 2, 3}, {1, 2, 3}, 0, 0, 0},
    {"non-finite values", {NAN, INF, -INF}, {-INF, NAN, INF}, 900, 500, NAN},
    {"huge values", {1e308, -1e308, 0}, {-1e308, 1e308, 5e-324}, 900, 500, INF},
    {"one point", {7}, {7}, 900, 500, -INF},
};

// An empty page passes, as refusing the input is a valid answer. Otherwise each opened svg must be
// closed and the document must reach its end tag.
void expect_whole(const std::string& page, const std::string& what) {
    if (page.empty()) return;
    EXPECT_EQ(tarn_test::count(page, "<svg"), tarn_test::count(page, "</svg>")) << what;
    EXPECT_NE(page.find("</html>"), std::string::npos) << what;
}

TEST(ScatterHostileInput, EveryVariantGivesAWholePageOrNothing) {
    for (const Hostile& h : CASES) {
        // Counting up to COUNT and casting covers each variant only while the codes run from 0
        // without gaps.
        for (std::size_t v = 0; v < scatter::ScatterVariant::COUNT; ++v) {
            scatter::ScatterSpec s = tarn_test::scatter_spec(h.x, h.y);
            s.variant = static_cast<scatter::ScatterVariant::Code>(v);
            s.width = h.width;
            s.height = h.height;
            s.point_size = h.size;
            s.stroke_width = h.size;
            // The limits straddle zero, -5 to 5 for the ordinary size, and swap order when the
            // size is -INF.
            s.min_size = -h.size;
            s.max_size = h.size;
            s.categories = {"a", "b", "a"};
            s.categories2 = {"u", "", "v"};
            // Seven three-byte characters make 21 bytes, so a cut at 20 bytes falls inside the
            // last one.
            s.labels = {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC<"};
            // The coordinates serve as colour values too, so NaN and infinities also reach the
            // colour scale.
            s.color_values = h.x;
            s.symbols = {"star", "plus", "cross"};
            s.series = {{"S1", h.y}, {"S2", h.x}};
            // The fit type is set for every variant, including those that draw no curve.
            for (const std::string& type : {"linear", "quadratic", "logistic"}) {
                s.regression_type = type;
                expect_whole(scatter::render_scatter_variant_html(s),
                             std::string(h.name) + " variant " + std::to_string(v) + " " + type);
            }
        }
        // Built once per case; the loop below changes only the variant.
        ternary::TernarySpec t;
        t.x = h.x;
        t.y = h.y;
        t.z = h.y;
        t.color_values = h.x;
        t.labels = {"<&>"};
        t.width = h.width;
        t.height = h.height;
        t.point_size = h.size;
        for (std::size_t v = 0; v < ternary::ScatterTernaryVariant::COUNT; ++v) {
            t.variant = static_cast<ternary::ScatterTernaryVariant::Code>(v);
            expect_whole(ternary::render_scatter_ternary_html(t), std::string(h.name) + " ternary");
        }
    }
}

}  // namespace
