// The seven ridgeline variants in their shared frame: baselines, paint order,
// marks, colours, legend and the empty page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ridgeline_page_probe.h"
#include "services/plot/html/page_shell.h"

namespace ridgeline = tarn::ridgeline;
using namespace tarn_test;

namespace {

// Without a title the four rows are 476 / 4 = 119 high; with one they shrink to 102, and the
// bottom baseline stays on the axis at 476. Baselines come out in paint order, so the lowest row
// is first in the list, while the legend keeps group order.
TEST(RidgeFrame, FourGroupsAtTheDefaultSize) {
    for (const char* title : {"", "Seasons"}) {
        const std::string page = ridge_page(four(std::string(R"("title":")") + title + "\""));
        const std::vector<Element> groups = ridges(page);
        // Painted bottom ridge first.
        EXPECT_EQ(column(groups, "data-idx"), (std::vector<std::string>{"3", "2", "1", "0"}));
        EXPECT_EQ(column(groups, "data-series"), (std::vector<std::string>{"3", "2", "1", "0"}));
        const std::vector<Element> baselines = elements(page, "line", "stroke-width=\"0.6\"");
        // Under a title the rows stand lower: the top ridge rose past the picture through it.
        EXPECT_EQ(column(baselines, "y1"), *title ? (std::vector<std::string>{"476", "374", "272", "170"})
                                                  : (std::vector<std::string>{"476", "357", "238", "119"}));
        const std::vector<Element> legend = elements(page, "g", "data-legend");
        EXPECT_EQ(column(legend, "aria-label"), (std::vector<std::string>{"A", "B", "C", "D"}));
        EXPECT_EQ(column(elements(page, "rect", "width=\"12\""), "x"), std::vector<std::string>(4, "778"));
        // Every ridge runs from the plot's left edge to its right edge.
        for (const Element& line : elements(page, "polyline")) {
            const auto points = ridge_points(line["points"]);
            // The grid has its minimum of 60 points here, and both ends must land exactly on the
            // plot's edges, 130 and 130 + 640.
            ASSERT_EQ(points.size(), 60u);
            EXPECT_EQ(points.front().first, 130.0);
            EXPECT_EQ(points.back().first, 770.0);
        }
    }
}

TEST(RidgeFrame, ScaledByTheOneGlobalPeak) {
    // Two groups: band 238, ridge_h 357. The tallest peak of all reaches
    // ridge_h above its baseline (238), past the picture's top edge.
    const std::string page = ridge_page(R"({"values":[1,1.1,1.2,5,9],"categories":["tight","tight","tight","w","w"]})");
    // y grows downward, so the highest point is the smallest y, and the search starts from a value
    // larger than a page coordinate here.
    double highest = 1e9;
    for (const Element& line : elements(page, "polyline"))
        for (const auto& [x, y] : ridge_points(line["points"])) highest = std::min(highest, y);
    // 238 - 357 = -119. The tolerance covers coordinates written with two decimals. If each ridge
    // were scaled by its own peak, this line alone would not notice, as the tight group would
    // still reach the same height.
    EXPECT_NEAR(highest, 238 - 357, 0.005);
}

TEST(RidgeFrame, ASingleGroupHasNoLegendAndStandsOnTheAxis) {
    const std::string page = ridge_page(R"({"values":[1,2,3],"categories":["solo","solo","solo"]})");
    EXPECT_TRUE(elements(page, "g", "data-legend").empty());
    EXPECT_EQ(elements(page, "line", "stroke-width=\"0.6\"")[0]["y1"], "476");
    // With no legend to make room for, the right margin falls from 130 to 20 and the plot widens
    // to 750, so the outline ends at 130 + 750.
    EXPECT_EQ(ridge_points(elements(page, "polyline")[0]["points"]).back().first, 880.0);
}

// The priority may be a list, a single number or a string split at commas and spaces. Entries are
// moved to the end one after the other: for "1, 2 1" the order goes 3 2 1 0, 3 2 0 1, 3 0 1 2, 3 0
// 2 1. Index 9 names no group and is ignored.
TEST(RidgeFrame, PriorityGroupsArePaintedLastKeepingTheirColour) {
    EXPECT_EQ(column(ridges(ridge_page(four(R"("priority":[0])"))), "data-idx"),
              (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(column(ridges(ridge_page(four(R"("priority":[3, 9])"))), "data-idx"),
              (std::vector<std::string>{"2", "1", "0", "3"}));
    EXPECT_EQ(column(ridges(ridge_page(four(R"("priority":"1, 2 1")"))), "data-idx"),
              (std::vector<std::string>{"3", "0", "2", "1"}));
    EXPECT_EQ(column(ridges(ridge_page(four(R"("priority":2)"))), "data-idx"),
              (std::vector<std::string>{"3", "1", "0", "2"}));
    const std::string page = ridge_page(four(R"("priority":[0],"variant":"heatmap")"));
    // Group 0 keeps its index and its own baseline, 119, whatever its place in the paint order;
    // the area path starts at that baseline on the plot's left edge.
    EXPECT_NE(page.find(R"(<g data-series="0" data-idx="0"><path d="M130.00,119.00)"), std::string::npos);
}

// An empty result must also leave the shared chart counter alone, so a request that draws nothing
// uses up no chart id.
TEST(RidgeFrame, NothingToDrawIsAnEmptyPage) {
    for (const char* request : {R"({})", R"({"values":[1,2]})", R"({"values":[],"categories":["a"]})",
R"({"categories":["a"],"labels":["b"]})"}) {
        const std::uint64_t before = tarn::hover::CHART_ID.load();
        EXPECT_EQ(ridge_page(request), "") << request;
        EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
    }
}

// Marks per variant: the fills written, the outline width and what else a ridge holds.
struct VariantCase {
    std::string word;
    std::vector<std::string> fills;  // fill, then fill-opacity, of each area path of ridge 0
    std::string outline_width;
    std::size_t extra_lines;  // lines in the group besides the baseline
    std::size_t circles;
    bool legend;
};

class RidgeVariantMarks : public ::testing::TestWithParam<VariantCase> {};

// The ridge is cut out of the page from its opening tag to the next closing one, which works only
// while a ridge holds no nested group.
TEST_P(RidgeVariantMarks, OfTheTopRidge) {
    const VariantCase& c = GetParam();
    const std::string page = ridge_page(four(R"("variant":")" + c.word + "\""));
    const std::size_t start = page.find(R"(<g data-series="0" data-idx="0">)");
    const std::string group = page.substr(start, page.find("</g>", start) - start);
    std::vector<std::string> fills;
    for (const Element& path : elements(group, "path")) fills.push_back(path["fill"] + " " + path["fill-opacity"]);
    EXPECT_EQ(fills, c.fills);
    EXPECT_EQ(elements(group, "polyline")[0]["stroke-width"], c.outline_width);
    EXPECT_EQ(elements(group, "line").size(), c.extra_lines + 1);
    EXPECT_EQ(elements(group, "circle").size(), c.circles);
    EXPECT_EQ(!elements(page, "g", "data-legend").empty(), c.legend);
    // Taking away the tick labels and the texts of weight 600 leaves the legend's names: one for
    // each of the four groups, or none.
    EXPECT_EQ(count(page, "<text ") - count(page, "class=\"tw-xt\"") - count(page, "font-weight=\"600\""),
              c.legend ? 4u : 0u);
}

// Where two fills are listed, an opaque white path comes first and hides the ridges painted
// earlier, then the colour goes over it at 0.22. The variants with a single fill have no such
// backing, and the outline variant has no area path at all.
INSTANTIATE_TEST_SUITE_P(
    Table, RidgeVariantMarks,
    ::testing::Values(VariantCase{"basic", {"#ffffff <missing>", "#636efa 0.22"}, "2.00", 0, 0, true},
                      VariantCase{"outline", {}, "2.40", 0, 0, true},
                      VariantCase{"iqr", {"#ffffff <missing>", "#636efa 0.22"}, "2.00", 3, 0, true},
                      VariantCase{"mean_dot", {"#ffffff <missing>", "#636efa 0.22"}, "2.00", 1, 1, true},
                      VariantCase{"carpet", {"#ffffff <missing>", "#636efa 0.22"}, "2.00", 5, 0, true},
                      VariantCase{"rainbow", {"#440154 0.85"}, "1.40", 0, 0, false},
                      VariantCase{"no_overlap", {"#636efa 0.35"}, "1.80", 0, 0, true}),
    [](const testing::TestParamInfo<VariantCase>& info) { return std::to_string(info.index); });

// The marks of one group of values: x positions from the values, line tops on the outline.
std::vector<Element> mark_lines(const std::string& page) {
    std::vector<Element> out;
    for (const Element& line : elements(page, "line", "stroke=\"#"))
        if (line["stroke"] != "#e2e8f0" && line["stroke"] != "#6b7280") out.push_back(line);
    return out;
}

// Holds for a page with a single group, whose plot starts at 130 and is 750 wide: 2 in the range
// 0.76 to 3.24 gives 130 + 375 = 505.
double x_of(double v, double lo, double hi) { return 130 + (v - lo) / (hi - lo) * 750; }

TEST(RidgeQuartiles, AtTheQuartilesOfTheFiniteValues) {
    struct Case {
        std::vector<double> values;
        double lo;  // the padded range
        double hi;
        std::vector<double> marks;
    };
    // Quartiles are interpolated between the sorted values: for 1 and 3 the first lies a quarter
    // of the way, at 1.5. The range is padded by 0.12 of its width at each end, 0.24 for those
    // two. The third case is the second one unsorted with non-finite values added, and must give
    // the same marks. For the lone 2, a range centred on it puts the three marks mid-plot.
    for (const Case& c : {Case{{1.2, 2.4, 2.7, 3.1, 3.5}, 1.2 - 0.276, 3.5 + 0.276, {2.4, 2.7, 3.1}},
                          Case{{1, 3}, 0.76, 3.24, {1.5, 2, 2.5}},
                          Case{{3, 1, INFINITY, NAN}, 0.76, 3.24, {1.5, 2, 2.5}},
                          Case{{2}, 2 - 1.2e-13, 2 + 1.2e-13, {2, 2, 2}}}) {
        ridgeline::RidgelineSpec s;
        s.variant = ridgeline::RidgelineVariant::Quartiles;
        s.values = c.values;
        s.categories.assign(c.values.size(), "a");
        const std::vector<Element> lines = mark_lines(ridgeline::render_ridgeline_html(s));
        ASSERT_EQ(lines.size(), 3u) << c.values.size();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(std::stod(lines[i]["x1"]), x_of(c.marks[i], c.lo, c.hi), 0.006) << c.values[0] << " " << i;
            EXPECT_EQ(lines[i]["y2"], "476");
            // The median is the solid, thicker line; the quartiles on either side are dashed.
            EXPECT_EQ(lines[i].has("stroke-dasharray"), i != 1);
        }
        EXPECT_EQ(lines[1]["stroke-width"], "2.00");
        EXPECT_EQ(lines[0]["stroke-width"], "1.20");
    }
}

// The top of a mark must lie on the drawn polyline, which is straight between grid points, and not
// on the exact curve at that x.
TEST(RidgeMarks, LinesEndOnTheOutline) {
    for (const char* variant : {"quartiles", "mean"}) {
        const std::string page =
            ridge_page(std::string(R"({"values":[1.2,2.4,2.7,3.1,3.5],"categories":["a","a","a","a","a"],"variant":")") +
                       variant + "\"}");
        const auto outline = ridge_points(elements(page, "polyline")[0]["points"]);
        for (const Element& line : mark_lines(page)) {
            const double x = std::stod(line["x1"]);
            // Finds the segment that holds x. Starting at 1 keeps k - 1 valid, and the bound keeps
            // k on the last point.
            std::size_t k = 1;
            while (k + 1 < outline.size() && outline[k].first < x) ++k;
            const auto [x0, y0] = outline[k - 1];
            const auto [x1, y1] = outline[k];
            // The tolerance leaves room for rounding in the written coordinates that go into the
            // interpolation.
            EXPECT_NEAR(std::stod(line["y1"]), y0 + (y1 - y0) * (x - x0) / (x1 - x0), 0.02) << variant;
        }
    }
}

TEST(RidgeMean, DashedLineAndDotAtTheMean) {
    const std::string page = ridge_page(R"({"variant":"mean","values":[1,3],"categories":["a","a"]})");
    const std::vector<Element> lines = mark_lines(page);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["x1"], "505.00");  // 2, the middle of the plot
    EXPECT_EQ(lines[0]["stroke-dasharray"], "4,3");
    const Element dot = elements(page, "circle")[0];
    EXPECT_EQ(dot["cx"], "505.00");
    // The dot sits on the baseline, while the dashed line rises from there to the outline.
    EXPECT_EQ(dot["cy"], "476");
    EXPECT_EQ(dot["r"], "4.5");
}

TEST(RidgeRug, TicksBelowTheBaseline) {
    // Up to 200 values get a tick each. Above that every k-th value is taken, with k the count
    // over 200 rounded up: 201 gives k = 2 and 101 ticks, 1000 gives k = 5 and 200.
    for (auto [n, ticks] : std::vector<std::pair<std::size_t, std::size_t>>{{5, 5}, {200, 200}, {201, 101}, {1000, 200}}) {
        std::string values;
        std::string categories;
        for (std::size_t i = 0; i < n; ++i) {
            // Values repeat after 17, so the counts also show that equal values are not merged.
            values += (i ? "," : "") + std::to_string(i % 17);
            categories += i ? ",\"g\"" : "\"g\"";
        }
        const std::string page =
            ridge_page(R"({"variant":"rug","values":[)" + values + "],\"categories\":[" + categories + "]}");
        const std::vector<Element> rug = elements(page, "line", "stroke-opacity=\"0.55\"");
        EXPECT_EQ(rug.size(), ticks) << n;
        EXPECT_EQ(rug[0]["y1"], "476");
        EXPECT_EQ(rug[0]["y2"], "469.00");  // a lone ridge stands on the x axis
    }
    // In request order, a tick per value even when equal; none for a value that is not finite.
    ridgeline::RidgelineSpec s;
    s.variant = ridgeline::RidgelineVariant::Rug;
    s.values = {3, 1, 3, INFINITY};
    s.categories.assign(4, "g");
    const std::vector<Element> rug =
        elements(ridgeline::render_ridgeline_html(s), "line", "stroke-opacity=\"0.55\"");
    ASSERT_EQ(rug.size(), 3u);
    EXPECT_EQ(rug[0]["x1"], rug[2]["x1"]);
    EXPECT_GT(std::stod(rug[0]["x1"]), std::stod(rug[1]["x1"]));
}

// No rug tick reaches past the x axis into its tick labels' row: the ticks of
// a ridge on the axis stand on it, those of the ridges above hang below theirs.
TEST(RidgeRug, NoTickPastTheAxis) {
    struct Case {
        const char* categories;
        std::size_t standing;  // ticks above their baseline
    };
    // Three values in one group all stand on the axis. Split over three groups, only the bottom
    // one does, so a single tick stands and the other two hang.
    for (const Case c : {Case{R"("a","a","a")", 3}, Case{R"("a","b","c")", 1}}) {
        const std::string page =
            ridge_page(std::string(R"({"variant":"rug","values":[1,4,9],"categories":[)") + c.categories + "]}");
        const double axis = std::stod(elements(page, "line", "tw-ax-x")[0]["y1"]);
        std::size_t standing = 0;
        for (const Element& tick : elements(page, "line", "stroke-opacity=\"0.55\"")) {
            EXPECT_LE(std::stod(tick["y1"]), axis) << c.categories;
            EXPECT_LE(std::stod(tick["y2"]), axis) << c.categories;
            EXPECT_EQ(std::abs(std::stod(tick["y2"]) - std::stod(tick["y1"])), 7.0);
            // y grows downward, so a tick that ends at a smaller y than it starts points up.
            if (std::stod(tick["y2"]) < std::stod(tick["y1"])) ++standing;
        }
        EXPECT_EQ(standing, c.standing) << c.categories;
    }
}

TEST(RidgeHeatmap, GradientFromTheTopRidge) {
    // Ridge i of n takes the colour at i / (n - 1) along five evenly spaced stops, which are the
    // row for five ridges. For n = 4, ridge 1 is a third of the way from the second stop to the
    // third: red goes from 59 towards 33 and gives 50, hex 32. A single ridge takes the first
    // stop.
    const std::vector<std::vector<std::string>> by_count{
        {"#440154"},
        {"#440154", "#fde725"},
        {"#440154", "#21918c", "#fde725"},
        {"#440154", "#32678b", "#4ab670", "#fde725"},
        {"#440154", "#3b528b", "#21918c", "#5ec962", "#fde725"},
        {"#440154", "#3d4280", "#2b788c", "#39a77b", "#7ecf56", "#fde725"},
    };
    for (std::size_t n = 1; n <= by_count.size(); ++n) {
        std::string values;
        std::string categories;
        for (std::size_t i = 0; i < n; ++i) {
            values += (i ? "," : "") + std::to_string(i);
            categories += (i ? ",\"g" : "\"g") + std::to_string(i) + "\"";
        }
        const std::string page =
            ridge_page(R"({"variant":"heatmap","values":[)" + values + "],\"categories\":[" + categories + "]}");
        std::vector<std::string> colours(n);
        for (const Element& path : elements(page, "path")) {
            // Paths come in paint order, so each colour is filed under its ridge's index, read
            // from the nearest data-idx before the path; 10 is the length of that attribute up to
            // its value. The search needs distinct path data, which the separate baselines
            // provide.
            const std::size_t at = page.find(path["d"]);
            const std::size_t group = page.rfind("data-idx=\"", at) + 10;
            colours[std::stoul(page.substr(group))] = path["fill"];
        }
        EXPECT_EQ(colours, by_count[n - 1]) << n;
    }
    // A palette wins over the gradient, cycling.
    const std::string page = ridge_page(four(R"("variant":"heatmap","palette":[1193046,16777215])"));
    std::vector<std::string> fills = column(elements(page, "path"), "fill");
    // Palette entries are plain integers, 1193046 being hex 123456. The list is in paint order, so
    // it begins with ridge 3, which takes entry 3 % 2 = 1, the white one.
    EXPECT_EQ(fills, (std::vector<std::string>{"#ffffff", "#123456", "#ffffff", "#123456"}));
}

}  // namespace
