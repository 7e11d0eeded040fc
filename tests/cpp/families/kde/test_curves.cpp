// The curve variants: basic, outline, stepped, normalized and rug.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kde_page_probe.h"

namespace kde = tarn::kde;
using Code = kde::KdeVariant::Code;
using namespace tarn_test;

namespace {

// The rug's ticks: the only lines without a stroke of their own.
std::vector<Element> rug_ticks(const std::string& page) {
    std::vector<Element> out;
    for (const Element& line : elements(page, "line"))
        if (!line.has("stroke")) out.push_back(line);
    return out;
}

std::vector<double> spread(std::size_t n) {
    std::vector<double> v;
    for (std::size_t i = 0; i < n; ++i) v.push_back(std::sin(static_cast<double>(i)) * 10 + static_cast<double>(i % 7));
    return v;
}

TEST(KdeBasic, AreaOpacityFillSwitchAndPalette) {
    struct Case {
        std::uint8_t alpha;
        const char* written;
    };
    for (Case c : {Case{50, "0.20"}, Case{255, "1.00"}, Case{0, "0.00"}}) {
        kde::KdeSpec s = spec_of({{"a", {1, 2, 3}}});
        s.fill_opacity = c.alpha;
        const std::vector<Element> areas = elements(kde::render_kde_html(s), "path", "fill-opacity=");
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(areas[0]["fill-opacity"], c.written);
    }
    kde::KdeSpec s = spec_of({{"a", {1, 2}}, {"b", {3, 4}}, {"c", {5, 6}}});
    s.palette = {0x112233, 0xaabbcc};
    s.filled = false;
    const std::string page = kde::render_kde_html(s);
    EXPECT_TRUE(elements(page, "path", "fill-opacity=").empty());
    EXPECT_EQ(column(elements(page, "polyline"), "stroke"), (std::vector<std::string>{"#112233", "#aabbcc", "#112233"}));
}

TEST(KdeBasic, AreaClosesOnTheBaselineUnderTheOutline) {
    const std::string page = kde::render_kde_html(spec_of({{"a", {1, 2, 3}}}));
    const std::string d = elements(page, "path", "fill-opacity=")[0]["d"];
    EXPECT_EQ(d.substr(0, 13), "M56.00,368.00");
    EXPECT_TRUE(d.ends_with(" L880.00,368.00 Z")) << d;
    const auto outline = point_list(elements(page, "polyline")[0]["points"]);
    EXPECT_EQ(outline.size(), 80u);
    // The highest curve touches the top of the plot.
    double highest = 1e9;
    for (const auto& [x, y] : outline) highest = std::min(highest, y);
    EXPECT_NEAR(highest, 42.0, 0.005);
}

// Samples spread over 1e12 have densities near 1e-13: the highest curve
// still touches the top of the plot, not a line along the baseline.
TEST(KdeBasic, CurvesFillThePlotAtAnyScale) {
    for (double scale : {1e-9, 1.0, 1e12}) {
        const std::string page = kde::render_kde_html(spec_of({{"a", {1 * scale, 2 * scale, 3 * scale}}}));
        double highest = 1e9;
        for (const auto& [x, y] : point_list(elements(page, "polyline")[0]["points"])) highest = std::min(highest, y);
        EXPECT_NEAR(highest, 42.0, 0.005) << scale;
    }
}

TEST(KdeOutline, LinesFromLeftToRightWithEmptySeriesFlat) {
    const std::string page = kde::render_kde_html(spec_of({{"a", {1, 2, 3}}, {"empty", {}}, {"c", {2, 5}}}, Code::Outline));
    const std::vector<Element> lines = elements(page, "polyline");
    ASSERT_EQ(lines.size(), 3u);
    for (const Element& line : lines) {
        const auto points = point_list(line["points"]);
        EXPECT_EQ(points.front().first, 56.0);
        EXPECT_EQ(line["stroke-width"], "2.4");
    }
    for (const auto& [x, y] : point_list(lines[1]["points"])) EXPECT_EQ(y, 368.0);
    EXPECT_EQ(legend_items(page).size(), 3u);
    EXPECT_TRUE(elements(page, "path").empty());
}

TEST(KdeStepped, OneStaircasePerSeries) {
    kde::KdeSpec s = spec_of({{"a", spread(30)}}, Code::Stepped);
    s.filled = false;  // the staircase is filled all the same
    const std::string page = kde::render_kde_html(s);
    const std::vector<Element> paths = elements(page, "path", "stroke-linejoin=\"miter\"");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]["fill-opacity"], "0.20");
    EXPECT_EQ(paths[0]["stroke-width"], "1.6");
    const std::string d = paths[0]["d"];
    // The move to the baseline, two points per tread, the drop and the close.
    EXPECT_EQ(count(d, " L"), 160u + 1u);
    EXPECT_EQ(d.substr(0, 13), "M56.00,368.00");
    const std::size_t drop = d.rfind(" L880.00,368.00 Z");
    ASSERT_NE(drop, std::string::npos);
    // The last tread has no width: its two points are the same.
    const std::size_t last = d.rfind(" L", drop - 1);
    const std::size_t before = d.rfind(" L", last - 1);
    EXPECT_EQ(d.substr(before, last - before), d.substr(last, drop - last));
    EXPECT_TRUE(elements(page, "polyline").empty());
}

TEST(KdeNormalized, CurvesOfUnitAreaOverTheDrawnRange) {
    // A wide bandwidth puts most of the raw curve beyond the grid: normalised,
    // the top label reads 0.41 where the plain curve's reads 0.08.
    kde::KdeSpec s = spec_of({{"Series", {1, 2, 3}}});
    s.bandwidth = 5;
    EXPECT_EQ(texts(y_ticks(kde::render_kde_html(s))).back(), "0.08");
    s.variant = Code::Normalized;
    s.y_label = "";
    const std::string page = kde::render_kde_html(s);
    EXPECT_EQ(texts(y_ticks(page)).back(), "0.41");
    EXPECT_EQ(elements(page, "text", "class=\"tw-yl\"")[0].text, "Density (PDF)");

    // Two series of different sizes and equal spread reach about the same height.
    std::vector<double> small;
    std::vector<double> large;
    for (int i = 0; i < 50; ++i) small.push_back(-2.0 + 4.0 * i / 49);
    for (int i = 0; i < 5000; ++i) large.push_back(-2.0 + 4.0 * i / 4999);
    const std::string both = kde::render_kde_html(spec_of({{"s", small}, {"l", large}}, Code::Normalized));
    std::vector<double> peaks;
    for (const Element& line : elements(both, "polyline")) {
        double top = 1e9;
        for (const auto& [x, y] : point_list(line["points"])) top = std::min(top, y);
        peaks.push_back(top);
    }
    EXPECT_NEAR(peaks[0], peaks[1], 0.15 * (368 - 42));
}

// Rug bands by number of series: (series, first tick's y1, its y2).
struct RugBand {
    std::size_t series;
    int y1;
    int y2;
    int second_y1;
};

class KdeRugBands : public ::testing::TestWithParam<RugBand> {};

TEST_P(KdeRugBands, BandPerSeries) {
    std::vector<kde::Series> series;
    for (std::size_t i = 0; i < GetParam().series; ++i) series.push_back({std::to_string(i), {1, 2, 3}});
    const std::string page = kde::render_kde_html(spec_of(series, Code::Rug));
    const std::vector<Element> rug = rug_ticks(page);
    ASSERT_EQ(rug.size(), 3 * GetParam().series);
    EXPECT_EQ(rug[0]["y1"], std::to_string(GetParam().y1));
    EXPECT_EQ(rug[0]["y2"], std::to_string(GetParam().y2));
    if (GetParam().series > 1) {
        EXPECT_EQ(rug[3]["y1"], std::to_string(GetParam().second_y1));
    }
}

// With one series the plot ends at 420 - 112 + 42 = 350 and the rug starts 6 below.
INSTANTIATE_TEST_SUITE_P(Table, KdeRugBands,
                         ::testing::Values(RugBand{1, 356, 366, 0}, RugBand{2, 356, 360, 362},
                                           RugBand{3, 356, 358, 360}, RugBand{4, 356, 357, 359},
                                           RugBand{5, 356, 356, 358}, RugBand{7, 356, 355, 357},
                                           RugBand{13, 356, 354, 356}, RugBand{40, 356, 354, 356}));

TEST(KdeRug, TicksThinnedToEveryStepOfLongSeries) {
    for (auto [n, ticks] : std::vector<std::pair<std::size_t, std::size_t>>{
             {200, 200}, {201, 201}, {399, 399}, {400, 200}, {1000, 200}, {1'000'000, 200}}) {
        std::vector<double> values(n, 1.0);
        values[1] = 2.0;
        const std::string page = kde::render_kde_html(spec_of({{"a", values}}, Code::Rug));
        EXPECT_EQ(rug_ticks(page).size(), ticks) << n;
    }
    // A value that is not a number keeps its place in the stepping but has no tick.
    std::vector<double> gappy(400, 3.0);
    gappy[0] = std::nan("");
    gappy[2] = 5.0;
    const std::vector<Element> ticks = rug_ticks(kde::render_kde_html(spec_of({{"a", gappy}}, Code::Rug)));
    ASSERT_EQ(ticks.size(), 199u);
    EXPECT_EQ(ticks[0]["x1"], "800.26");  // the 5 at position 2: (5 - 2.76) / 2.48 * 824 + 56
}

TEST(KdeRug, AreaOpacityIsThreeFifthsOfTheFill) {
    for (auto [alpha, written] : std::vector<std::pair<std::uint8_t, std::string>>{
             {50, "0.12"}, {100, "0.24"}, {255, "0.60"}, {0, "0.00"}, {1, "0.00"}}) {
        kde::KdeSpec s = spec_of({{"a", {1, 2, 3}}}, Code::Rug);
        s.fill_opacity = alpha;
        EXPECT_EQ(elements(kde::render_kde_html(s), "path", "fill-opacity=")[0]["fill-opacity"], written);
    }
    // With all values equal the ticks stand at the middle of the plot.
    const std::string page = kde::render_kde_html(spec_of({{"a", {0, 0}}}, Code::Rug));
    EXPECT_NE(page.find("<line x1=\"468.00\" y1=\"356\" x2=\"468.00\" y2=\"366\"/>"), std::string::npos);
}

}  // namespace
