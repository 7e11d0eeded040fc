// The tile writers and the tile variants: data attributes, colours, labels,
// the heat ramp, mono opacities, nested frames and trend badges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/treemap/common.h"
#include "services/plot/statistical/treemap/render_treemap_html.h"
#include "support/page_probe.h"

namespace common = tarn::treemap::common;
namespace treemap = tarn::treemap;
using tarn::treemap::TreemapSpec;
using tarn::treemap::TreemapVariant;
using Strings = std::vector<std::string>;

namespace {

// A layout of one tile with the given rectangle and label.
common::Prepared one_tile(double w, double h, std::string label) {
    // The tile's 12.5 out of a total of 50 gives the share of 25.00% that the writers are expected
    // to print.
    common::Prepared p;
    p.labels = {std::move(label)};
    p.values = {12.5};
    p.parents = {"Fruit"};
    p.leaf_items = {0};
    p.leaf_values = {12.5};
    p.tiles = {{10, 20, w, h}};
    p.palette = {0x636efa};
    p.total = 50;
    return p;
}

TEST(TreemapWriters, DataAttributes) {
    common::Prepared p = one_tile(100, 100, "R&D");
    p.grouped = true;
    p.parents = {"R&D"};
    std::string svg = "<rect";
    // The writer adds attributes without a tag, so the test opens and closes the element around
    // it.
    common::tile_data_attrs(svg, p, 0);
    svg += "/>";
    EXPECT_EQ(svg,
              R"(<rect data-idx="0" data-lbl="R&amp;D" data-v="12.50" data-kv-Pct="25.00%" data-kv-Group="R&amp;D"/>)");
}

struct LabelCase {
    double w;
    double h;
    std::string label;
    Strings texts;  // content of each text element
    std::string size;
};

TEST(TreemapWriters, LabelInside) {
    // A label needs a tile at least 30 wide and 18 high: 29 or 17 gives nothing. The share appears
    // at height 41 but not at 36. The name is cut by the width of its letters, not their count: at
    // 30 px Apples keeps four, the accented name three. Its literals are split because a c right
    // after \x89 would be read as another hex digit.
    const std::vector<LabelCase> cases{
        {120, 50, "Apples", {"Apples", "25.00%"}, "12"},
        {70, 30, "Apples", {"Apples"}, "10"},
        {40, 20, "Apples", {"Apple"}, "8"},
        {29, 100, "Apples", {}, ""},
        {100, 17, "Apples", {}, ""},
        {30, 18, "Apples", {"Appl"}, "8"},
        {100, 41, "Apples", {"Apples", "25.00%"}, "10"},
        {100, 36, "Apples", {"Apples"}, "10"},
        {35,
         20,
         "\xc3\x89"
         "clair",
         {"\xc3\x89"
          "cla"},
         "8"},
        {30,
         20,
         "\xc3\x89"
         "clair",
         {"\xc3\x89"
          "cl"},
         "8"},
    };
    for (const LabelCase& c : cases) {
        std::string svg;
        common::label_inside(svg, one_tile(c.w, c.h, c.label), 0, "#fff", 0x1e3a8a, true);
        const auto texts = tarn_test::elements(svg, "text");
        EXPECT_EQ(tarn_test::texts(texts), c.texts) << c.w << "x" << c.h;
        if (!texts.empty()) {
            EXPECT_EQ(texts[0]["font-size"], c.size) << c.w << "x" << c.h;
        }
    }
}

TEST(TreemapWriters, ColoursAndFill) {
    common::Prepared p = one_tile(10, 10, "a");
    p.palette = {1, 2, 3};
    p.leaf_items = {0, 1, 2, 3};
    // Item 3 wraps around the three colours to the first: 3 % 3 = 0.
    EXPECT_EQ(common::leaf_color(p, 3), 1u);
    std::string svg;
    common::fill_hex(svg, 0xff00cc96);
    // The top byte ff is dropped. The text begins by closing the attribute before it and leaves
    // its own quote open for whatever is written next.
    EXPECT_EQ(svg, R"(" fill="#00cc96)");
}

TEST(TreemapTiles, HeatRampAndBadgeTexts) {
    EXPECT_EQ(treemap::heat_color(0), 0x1e3a8au);
    EXPECT_EQ(treemap::heat_color(1), 0xdc2626u);
    // The change is measured against the second argument: (40 - 34) / 34 is 17.6% and (25 - 27) /
    // 27 is -7.4%, with the arrow standing in for the sign. A base of zero or infinity gives no
    // usable percentage, so the text stays empty.
    EXPECT_EQ(treemap::trend_badge_text(40, 34), "\u25b2 17.6%");
    EXPECT_EQ(treemap::trend_badge_text(25, 27), "\u25bc 7.4%");
    EXPECT_EQ(treemap::trend_badge_text(1.25, 1), "\u25b2 25.0%");
    EXPECT_EQ(treemap::trend_badge_text(5, 0), "");
    EXPECT_EQ(treemap::trend_badge_text(5, std::numeric_limits<double>::infinity()), "");
}

TreemapSpec seven(TreemapVariant::Code variant) {
    TreemapSpec s;
    s.labels = {"A", "B", "C", "D", "E", "F", "G"};
    s.values = {40, 25, 20, 10, 5, 8, 12};
    // A's 40 lies above its comparison 34 and B's 25 below its 27, so the first two trend badges
    // point in opposite directions.
    s.comparisons = {34, 27, 15, 12, 4, 10, 9};
    s.variant = variant;
    return s;
}

TEST(TreemapTiles, EveryTileVariantDrawsSevenTiles) {
    // The codes 0 to 7 are cast straight to the enum, so a variant numbered 8 or higher would need
    // a larger bound here.
    for (int v = 0; v < 8; ++v) {
        std::string page;
        treemap::render_treemap_html(page, seven(static_cast<TreemapVariant::Code>(v)));
        EXPECT_EQ(tarn_test::elements(page, "rect", "data-idx=").size(), 7u) << v;
    }
}

TEST(TreemapTiles, VariantPaint) {
    std::string page;
    treemap::render_treemap_html(page, seven(TreemapVariant::Flat));
    auto tile = tarn_test::elements(page, "rect", "data-idx=").at(0);
    EXPECT_FALSE(tile.has("rx"));
    EXPECT_FALSE(tile.has("stroke"));
    EXPECT_EQ(tile["fill"], "#636efa");

    treemap::render_treemap_html(page, seven(TreemapVariant::Mono));
    EXPECT_EQ(tarn_test::column(tarn_test::elements(page, "rect", "data-idx="), "fill-opacity"),
              (Strings{"0.95", "0.85", "0.75", "0.65", "0.55", "0.45", "0.35"}));

    TreemapSpec same = seven(TreemapVariant::Heat);
    // Two equal values leave a range of 0 between lowest and highest, and both tiles take the cold
    // end of the ramp instead of a colour worked out from 0 / 0. The five labels without a value
    // draw no tile.
    same.values = {3, 3};
    treemap::render_treemap_html(page, same);
    EXPECT_EQ(tarn_test::column(tarn_test::elements(page, "rect", "data-idx="), "fill"),
              (Strings{"#1e3a8a", "#1e3a8a"}));

    treemap::render_treemap_html(page, seven(TreemapVariant::Outlined));
    tile = tarn_test::elements(page, "rect", "data-idx=").at(1);
    EXPECT_EQ(tile["stroke"], "#ef553b");
    EXPECT_EQ(tile["fill-opacity"], "0.18");
}

TEST(TreemapTiles, TrendBadges) {
    std::string page;
    treemap::render_treemap_html(page, seven(TreemapVariant::Trend));
    const auto badges = tarn_test::elements(page, "text", R"(class="tw-val")");
    ASSERT_GE(badges.size(), 2u);
    EXPECT_EQ(badges[0].text, "\u25b2 17.6%");
    EXPECT_EQ(badges[1].text, "\u25bc 7.4%");
    const auto pills = tarn_test::elements(page, "rect", R"(class="tw-val")");
    EXPECT_EQ(pills[0]["fill"], "#10B981");
    EXPECT_EQ(pills[1]["fill"], "#EF4444");
}

TEST(TreemapTiles, NestedFramesComeFirst) {
    TreemapSpec s;
    s.labels = {"A", "B", "C"};
    s.parents = {"", "A", "A"};
    s.values = {0, 5, 5};
    s.variant = TreemapVariant::Nested;
    std::string page;
    treemap::render_treemap_html(page, s);
    const std::size_t frame = page.find(R"(fill-opacity="0.10")");
    ASSERT_NE(frame, std::string::npos);
    // SVG paints in document order, so a frame written after the tiles would lie over them. A is a
    // parent and not a tile, hence two tiles for three labels.
    EXPECT_LT(frame, page.find("data-idx=\"0\""));
    EXPECT_EQ(tarn_test::elements(page, "rect", "data-idx=").size(), 2u);
}

TEST(TreemapTiles, NothingToDrawTakesNoPageId) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    std::string page = "stale";
    TreemapSpec s;
    s.labels = {"a"};
    // A negative value leaves no tile. The empty result must still overwrite the stale text, and
    // the page counter must stay where it was.
    s.values = {-1};
    treemap::render_treemap_html(page, s);
    EXPECT_EQ(page, "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

}  // namespace
