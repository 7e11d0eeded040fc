// The voronoi treemap engine and page: jitter, sectors, power cells, the
// relaxation's fixed points, and the caps on the laid-out items.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "services/plot/statistical/treemap/voronoi.h"
#include "services/plot/statistical/treemap/voronoi_engine.h"
#include "support/page_probe.h"

namespace engine = tarn::treemap::voronoi_engine;
using tarn::treemap::TreemapSpec;
using Strings = std::vector<std::string>;

namespace {

TEST(VoronoiEngine, JitterOfTheFirstMembers) {
    EXPECT_NEAR(engine::jitter(0), 0.322465, 1e-9);
    EXPECT_NEAR(engine::jitter(1), -0.016534, 1e-9);
    EXPECT_NEAR(engine::jitter(2), 0.431999, 1e-9);
}

TEST(VoronoiEngine, SectorsRunCounterClockwiseFromTheTop) {
    const auto s = engine::split_sectors(std::vector<double>{1, 3}, 4);
    EXPECT_DOUBLE_EQ(s[0].sweep, std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(s[0].end, -std::numbers::pi);
    EXPECT_DOUBLE_EQ(s[1].end + s[1].sweep, -std::numbers::pi);
    EXPECT_EQ(engine::sector_polygon(0, 0, 10, s[0]).size(), 112u);
    EXPECT_EQ(engine::sector_polygon(0, 0, 10, {0, 2 * std::numbers::pi}).size(), 111u);
}

TEST(VoronoiEngine, PowerCellOfTwoEqualSitesHalvesASquare) {
    const engine::Polygon square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<engine::WeightedSite> sites{{2, 5, 0}, {8, 5, 0}};
    EXPECT_NEAR(engine::polygon_area(engine::power_cell(square, sites, 0)), 50, 1e-9);
    // A heavier neighbour pushes the border towards the lighter site.
    const std::vector<engine::WeightedSite> heavy{{2, 5, 0}, {8, 5, 24}};
    EXPECT_NEAR(engine::polygon_area(engine::power_cell(square, heavy, 0)), 30, 1e-9);
    const std::vector<engine::WeightedSite> swallowed{{2, 5, 0}, {8, 5, 1000}};
    EXPECT_TRUE(engine::power_cell(square, swallowed, 0).empty());
}

TEST(VoronoiEngine, SingleMemberKeepsTheWholeSector) {
    const engine::Sector s{0, std::numbers::pi / 2};
    const auto cells = engine::layout_group(0, 0, 100, s, std::vector<double>{5}, 1);
    EXPECT_NEAR(engine::polygon_area(cells[0].cell), engine::polygon_area(engine::sector_polygon(0, 0, 100, s)), 1e-9);
}

TEST(VoronoiEngine, AreasApproachTheShares) {
    const engine::Sector whole{0, 2 * std::numbers::pi};
    const std::vector<double> values{6, 3, 1};
    const auto cells = engine::layout_group(0, 0, 100, whole, values, 3);
    const double disc = engine::polygon_area(engine::sector_polygon(0, 0, 100, whole));
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(engine::polygon_area(cells[k].cell) / disc, values[k] / 10, 0.05) << k;
}

TEST(VoronoiEngine, ZeroSweepAndCapsLeaveDotsAtSites) {
    const auto flat = engine::layout_group(10, 10, 50, {1.0, 0.0}, std::vector<double>{0, 0}, 2);
    for (const auto& m : flat) {
        EXPECT_TRUE(std::isfinite(m.site.x) && std::isfinite(m.site.y));
        EXPECT_LT(m.cell.size(), 3u);
    }
    const auto capped = engine::layout_group(0, 0, 100, {0, 2 * std::numbers::pi}, std::vector<double>{3, 2, 1}, 2);
    EXPECT_GE(capped[0].cell.size(), 3u);
    EXPECT_TRUE(capped[2].cell.empty());
}

TreemapSpec shop() {
    TreemapSpec s;
    s.labels = {"L", "P", "T", "S"};
    s.values = {42, 55, -3, 20};
    s.parents = {"E", "E", "E", "F"};
    s.categories = {"Online", "Store", "Online"};
    s.categories2 = {"", "promo"};
    return s;
}

TEST(VoronoiPage, ColoursLegendAndTooltips) {
    std::string page;
    tarn::treemap::voronoi::render(page, shop());
    const auto legend = tarn_test::elements(page.substr(page.find("data-legend")), "text");
    EXPECT_EQ(tarn_test::texts(legend), (Strings{"Store", "Online", "Other", "Additional flag"}));
    // Only the first group's items take category colours (Store ranks first).
    Strings fills(4);
    for (const char* tag : {"path", "circle"})
        for (const auto& mark : tarn_test::elements(page, tag, "data-idx="))
            fills.at(std::stoul(mark["data-idx"])) = mark["fill"];
    EXPECT_EQ(fills, (Strings{"#ef553b", "#636efa", "#ef553b", "#cbd0d8"}));
    EXPECT_NE(page.find(R"("kv":[["Group","E"],["Category","Store"],["Value","55"],["Flag","yes"]])"),
              std::string::npos);
    EXPECT_NE(page.find(R"(["Category","Other"])"), std::string::npos);
    EXPECT_NE(page.find(R"(fill="#cbd0d8")"), std::string::npos);
}

TEST(VoronoiPage, CategoriesByTotalLargestFirst) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(tarn::treemap::voronoi::order_by_value(std::vector<double>{3, 5, 3, nan, -1, 5}),
              (std::vector<std::size_t>{1, 5, 0, 2, 4, 3}));
}

// The texts of the group names beside the circle (bold, 12 px).
std::vector<tarn_test::Element> group_names(const std::string& page) {
    return tarn_test::elements(page, "text", "font-size=\"12\" font-weight=\"700\"");
}

TEST(VoronoiPage, GroupNamesStandApartAndInsideThePicture) {
    // Groups of no share have no sector: their names would stand on one
    // spot, so only the first is written there.
    TreemapSpec none = shop();
    none.labels = {"L", "P", "S", "H"};
    none.values = {42, 55, 0, 0};
    none.parents = {"E", "E", "Fashion", "Home"};
    std::string page;
    tarn::treemap::voronoi::render(page, none);
    EXPECT_EQ(tarn_test::texts(group_names(page)), (Strings{"E", "Fashion"}));

    // A name longer than the room toward the picture's edge is fitted by the
    // page (shortened to the edge, whole in its tooltip).
    TreemapSpec long_names = shop();
    const std::string name(120, 'n');
    long_names.parents = {name, name, name, "F"};
    tarn::treemap::voronoi::render(page, long_names);
    const auto names = group_names(page);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0]["class"], "tw-vg");
    EXPECT_FALSE(names[1].has("class"));
    EXPECT_NE(page.find("data-tw-names=\".tw-vg\""), std::string::npos);
    // Names that fit ask for no fitting.
    tarn::treemap::voronoi::render(page, shop());
    EXPECT_EQ(page.find("data-tw-names"), std::string::npos);
}

// The group of three shares the circle's larger half among cells wide
// enough for fourteen digits; the other group's two cells are not.
TEST(VoronoiPage, ValuesWiderThanTheirCellsAreWrittenShort) {
    TreemapSpec huge = shop();
    huge.labels = {"L", "P", "T", "S", "Q"};
    huge.values = {42e12, 55e12, 30e12, 20e12, 11e12};
    huge.parents = {"E", "E", "E", "F", "F"};
    std::string page;
    tarn::treemap::voronoi::render(page, huge);
    EXPECT_EQ(tarn_test::texts(tarn_test::elements(page, "text", "opacity=\"0.85\"")),
              (Strings{"42000000000000.00", "55000000000000.00", "30000000000000.00", "20.00T", "11.00T"}));
}

TEST(VoronoiPage, NoItemsNoPage) {
    TreemapSpec s = shop();
    s.parents.clear();
    std::string page = "stale";
    tarn::treemap::voronoi::render(page, s);
    EXPECT_EQ(page, "");
}

}  // namespace
