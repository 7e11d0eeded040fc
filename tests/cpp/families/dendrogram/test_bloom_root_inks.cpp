// The bloom's root names on crowded forests: read back from the finished
// page, each name's ink reads on what the page shows under most of it, the
// halos and the nodes' white discs as the page draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "kit/css_colour.h"
#include "services/plot/statistical/dendrogram/build.h"
#include "services/plot/statistical/dendrogram/render_dendrogram_html.h"
#include "support/page_probe.h"

namespace dendrogram = tarn::dendrogram;
using tarn_test::elements;

namespace {

struct Disc {
    double x, y, r;
    std::uint32_t colour;
    double opacity;
};

std::uint32_t hex(const std::string& s) {
    if (s == "#fff") return 0xffffff;
    return static_cast<std::uint32_t>(std::strtoul(s.c_str() + 1, nullptr, 16));
}

// The colour the page shows at (x, y): the halos blended over the card in
// their order, a white disc over them wherever one holds the point.
std::uint32_t shown(const std::vector<Disc>& halos, const std::vector<Disc>& discs, double x, double y) {
    const auto holds = [&](const Disc& d) { return (x - d.x) * (x - d.x) + (y - d.y) * (y - d.y) <= d.r * d.r; };
    if (std::any_of(discs.begin(), discs.end(), holds)) return 0xffffff;
    std::uint32_t c = 0xffffff;
    for (const Disc& h : halos)
        if (holds(h)) c = tarn::kit::blend_colour(h.colour, h.opacity, c);
    return c;
}

struct Forest {
    const char* name;
    std::size_t roots, leaves;  // leaves a root
    double w, h;
};

class BloomRootInks : public ::testing::TestWithParam<Forest> {};

TEST_P(BloomRootInks, ReadOnWhatMostOfEachNameStandsOn) {
    const Forest& f = GetParam();
    dendrogram::DendrogramSpec s;
    s.variant = dendrogram::DendrogramVariant::Code::Bloom;
    s.w = f.w;
    s.h = f.h;
    for (std::size_t r = 0; r < f.roots; ++r) {
        s.labels.push_back("Root" + std::to_string(r));
        s.parents.push_back("");
    }
    for (std::size_t r = 0; r < f.roots; ++r)
        for (std::size_t k = 0; k < f.leaves; ++k) {
            s.labels.push_back("leaf" + std::to_string(r) + "_" + std::to_string(k));
            s.parents.push_back("Root" + std::to_string(r));
        }
    const std::string page = dendrogram::render_dendrogram_html(s);
    std::vector<Disc> halos, discs;
    for (const auto& c : elements(page, "circle")) {
        const Disc d{std::stod(c["cx"]), std::stod(c["cy"]), std::stod(c["r"]), hex(c["fill"]),
                     c.has("fill-opacity") ? std::stod(c["fill-opacity"]) : 1.0};
        (c.has("fill-opacity") ? halos : discs).push_back(d);
    }
    ASSERT_EQ(halos.size(), f.roots);
    const auto names = elements(page, "text", "font-weight=\"700\"");
    ASSERT_EQ(names.size(), f.roots);
    std::size_t deep = 0;  // points under more than one halo
    for (const auto& name : names) {
        SCOPED_TRACE(name.text);
        // The box of its letters: an average letter a little over half the
        // size wide, capitals 0.75 of it above the line.
        const double x = std::stod(name["x"]), y = std::stod(name["y"]);
        const double half = 0.58 * 8 * static_cast<double>(name.text.size()) / 2;
        std::array<std::pair<double, std::uint32_t>, 9> under{};
        std::size_t at = 0;
        for (const double fx : {0.0, 0.5, 1.0})
            for (const double fy : {0.0, 0.5, 1.0}) {
                const double px = x - half + fx * 2 * half, py = y - 6 + fy * 8;
                const std::uint32_t c = shown(halos, discs, px, py);
                std::size_t over = 0;
                for (const Disc& h : halos) over += (px - h.x) * (px - h.x) + (py - h.y) * (py - h.y) <= h.r * h.r;
                deep += over > 1;
                under[at++] = {tarn::kit::contrast_ratio(c, 0x000000), c};
            }
        std::sort(under.begin(), under.end());
        EXPECT_GE(tarn::kit::contrast_ratio(hex(name["fill"]), under[4].second), tarn::kit::LEAST_TEXT_CONTRAST)
            << name["fill"] << " on " << std::hex << under[4].second;
    }
    // The forests are crowded: halos meet under the names.
    EXPECT_GT(deep, 0u);
}

INSTANTIATE_TEST_SUITE_P(Crowded, BloomRootInks,
                         ::testing::Values(Forest{"nine_narrow", 9, 5, 240, 390}, Forest{"thirty_small", 30, 2, 240, 200},
                                           Forest{"sixty_four_lone_roots", 64, 0, 300, 240},
                                           // Over forty halos under some names' letters.
                                           Forest{"sixty_four_with_leaves", 64, 1, 620, 390}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
