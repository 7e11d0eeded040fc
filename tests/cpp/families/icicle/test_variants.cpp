// The icicle pages: the rectangular variants' geometry and paint, the rank
// colours, the radial rings and the lean page for large hierarchies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/icicle/build.h"
#include "services/plot/statistical/icicle/radial.h"
#include "services/plot/statistical/icicle/render_native.h"
#include "support/page_probe.h"

namespace icicle = tarn::icicle;
using tarn::icicle::IcicleSpec;
using tarn::icicle::IcicleVariant;
using Strings = std::vector<std::string>;

namespace {

// A parent given 0 takes the sum of its children: Eng is 9 + 10 = 19, and Company is 19 + 15 = 34.
// The expected widths below follow from these sums.
IcicleSpec company(IcicleVariant::Code variant, std::string title = "T") {
    IcicleSpec s;
    s.labels = {"Company", "Eng", "Sales", "Web", "API"};
    s.parents = {"", "Company", "Company", "Eng", "Eng"};
    s.values = {0, 0, 15, 9, 10};
    s.title = std::move(title);
    s.variant = variant;
    return s;
}

// Only elements carrying data-idx count as marks, so backgrounds and other shapes without it are
// left out. The radial page draws its marks as paths, hence the tag argument.
std::vector<tarn_test::Element> marks(const std::string& page, const char* tag = "rect") {
    return tarn_test::elements(page, tag, "data-idx=");
}

// The attributes are compared as printed text, so a change in the number of decimals fails as
// surely as a change in position.
Strings geometry(const tarn_test::Element& e) { return {e["x"], e["y"], e["width"], e["height"]}; }

TEST(IcicleVariants, BasicWorkedExample) {
    std::string page;
    icicle::render_icicle_html(page, company(IcicleVariant::Basic));
    const auto rects = marks(page);
    // An ASSERT, since the lines below index into rects and must not run on a shorter list.
    ASSERT_EQ(rects.size(), 5u);
    // The root spans the whole plot, 752 wide. Three levels share 478 of height, which gives
    // 159.33 each.
    EXPECT_EQ(geometry(rects[0]), (Strings{"4.00", "38.00", "752.00", "159.33"}));
    // Eng holds 19 of 34, so 752 * 19 / 34 = 420.24. Sales then starts at 4 + 420.24 = 424.24 and
    // fills the remaining 331.76.
    EXPECT_EQ(geometry(rects[1]), (Strings{"4.00", "197.33", "420.24", "159.33"}));
    EXPECT_EQ(geometry(rects[2]), (Strings{"424.24", "197.33", "331.76", "159.33"}));
    // Web and API share one lighter tint of their parent's #ef553b, about 15 percent of the way to
    // white: the green part goes from 85 to 111.
    EXPECT_EQ(tarn_test::column(rects, "fill"), (Strings{"#636efa", "#ef553b", "#00cc96", "#f16f58", "#f16f58"}));
    // White does not read on the palette's first three colours (4.08, 3.48
    // and 2.08 : 1): the fill rule's dark ink, shaded only as far as it must.
    EXPECT_EQ(tarn_test::column(tarn_test::elements(page, "text", "pointer-events"), "fill"),
              (Strings{"#0d1218", "#1a222d", "#1f2937", "#1f2937", "#1f2937"}));
}

TEST(IcicleVariants, HorizontalColumnsUseTheRowHeight) {
    std::string page;
    icicle::render_icicle_html(page, company(IcicleVariant::Horizontal));
    // Levels run left to right here, yet a column is 478 / 3 = 159.33 wide, not 752 / 3. The root
    // takes the full height of 478.
    EXPECT_EQ(geometry(marks(page)[0]), (Strings{"4.00", "38.00", "159.33", "478.00"}));
    // Web is two levels down, so its x is 4 + 2 * 159.33 = 322.67.
    EXPECT_EQ(marks(page)[3]["x"], "322.67");
}

TEST(IcicleVariants, GappedAndBasicThresholds) {
    // Widths on a 752-pixel plot: 4.9 and 5 pixels for gapped, 0.4 and 0.5 for basic.
    IcicleSpec s;
    // Three roots and no children, so the values alone decide the widths along a single level.
    s.labels = {"a", "b", "c"};
    s.parents = {"", "", ""};
    s.variant = IcicleVariant::Gapped;
    // The values add up to 752, the plot width, so one unit of value is one pixel.
    s.values = {4.9, 5, 752 - 9.9};
    std::string page;
    icicle::render_icicle_html(page, s);
    // The 4.9 pixel node is dropped and the 5 pixel one stays: the limit itself is still drawn.
    EXPECT_EQ(tarn_test::column(marks(page), "data-idx"), (Strings{"1", "2"}));
    // The gap takes 4 of the 5 pixels, which leaves a mark 1.00 wide.
    EXPECT_EQ(marks(page)[0]["width"], "1.00");
    s.variant = IcicleVariant::Basic;
    s.values = {0.4, 0.5, 752 - 0.9};
    // The page still holds the gapped drawing. The render must replace that text, or the marks of
    // both would be listed below.
    icicle::render_icicle_html(page, s);
    EXPECT_EQ(tarn_test::column(marks(page), "data-idx"), (Strings{"1", "2"}));
}

TEST(IcicleVariants, RankColours) {
    EXPECT_EQ(icicle::rank_color_hex(0), "6366f1");
    EXPECT_EQ(icicle::rank_color_hex(0.25), "06b6d4");
    EXPECT_EQ(icicle::rank_color_hex(0.5), "22c55e");
    EXPECT_EQ(icicle::rank_color_hex(0.75), "fbbf24");
    EXPECT_EQ(icicle::rank_color_hex(1), "ef4444");
    // Colours between two stops are mixed per channel. 0.3 is a fifth of the way from 0.25 to 0.5,
    // so red goes from 6 to 11.6, rounded to 12 (0c), and blue from 212 to 188 (bc).
    EXPECT_EQ(icicle::rank_color_hex(0.3), "0cb9bc");

    IcicleSpec s;
    s.labels = {"a", "b", "c", "d", "e", "lost"};
    s.parents = {"", "", "a", "a", "a", "nobody"};
    // Ranks run from 0 for the smallest to 1 for the largest within a level. The three equal
    // children c, d and e still get 0, 0.5 and 1, in their given order. Node a keeps its own 5,
    // although its children add up to 3.
    s.values = {5, 2, 1, 1, 1, 3};
    s.variant = IcicleVariant::Rank;
    const auto p = tarn::icicle::common::prepare(s);
    // Level 0 holds a, b and the unreached node: ranks by value 5, 2, 3.
    EXPECT_EQ(icicle::depth_ranks(*p), (std::vector<double>{1, 0, 0, 0.5, 1, 0.5}));
}

TEST(IcicleVariants, EmptyAndMalformedRequestsGiveNoPage) {
    // The counter is shared by the whole process, so the test compares it with its earlier value
    // and not with a fixed number.
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    // Old text in the output must be gone after a refused request, not left to pass for a result.
    std::string page = "stale";
    IcicleSpec s = company(IcicleVariant::Radial);
    // Two parents for five labels: the lists no longer pair up, so there is no tree to draw.
    s.parents = {"Company", "Company"};
    icicle::render_icicle_html(page, s);
    EXPECT_EQ(page, "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(IcicleVariants, DeepChainsStopDrawingBelowTheDepthLimit) {
    IcicleSpec s;
    for (int i = 0; i < 5000; ++i) {
        // Each node is the only child of the one before it, with the same value, so the chain is
        // 5000 levels deep and one node wide.
        s.labels.push_back("n" + std::to_string(i));
        s.parents.push_back(i == 0 ? "" : "n" + std::to_string(i - 1));
        s.values.push_back(1);
    }
    std::string page;
    icicle::render_icicle_html(page, s);
    // Depth counts from 0 at the root and the limit itself is still drawn, hence the one extra
    // mark.
    EXPECT_EQ(marks(page).size(), tarn::icicle::common::MAX_DRAWN_DEPTH + 1);
}

TEST(IcicleRadial, PathForms) {
    std::string d;
    // An SVG arc that ends where it starts draws nothing, so a full circle needs two half arcs. An
    // inner radius of 0 leaves a plain disc without a second outline.
    icicle::radial::arc_ring(d, 100, 100, 0, 30);
    EXPECT_EQ(d, "M 70.00,100.00 A 30.00,30.00 0 1,1 130.00,100.00 A 30.00,30.00 0 1,1 70.00,100.00 Z");
    d.clear();
    icicle::radial::arc_ring(d, 0, 0, 10, 20);
    // The inner circle is drawn with the opposite sweep flag, 0 against 1, so that the default
    // nonzero fill rule leaves the hole open.
    EXPECT_NE(d.find(" Z M -10.00,0.00 A 10.00,10.00 0 1,0 10.00,0.00"), std::string::npos);
    d.clear();
    // Angles are fractions of a turn, clockwise from the top: 0 to 0.25 goes from (0,-10) to
    // (10,0). With no inner radius the sector closes at the centre.
    icicle::radial::arc_sector(d, 0, 0, 0, 10, 0, 0.25);
    EXPECT_EQ(d, "M 0.00,0.00 L 0.00,-10.00 A 10.00,10.00 0 0,1 10.00,0.00 Z");
    d.clear();
    // 0.6 of a turn is more than half, so both arcs need the large-arc flag. The outer one sweeps
    // forward (1,1) and the inner one back (1,0).
    icicle::radial::arc_sector(d, 0, 0, 5, 10, 0, 0.6);
    EXPECT_NE(d.find("0 1,1"), std::string::npos);
    EXPECT_NE(d.find("0 1,0"), std::string::npos);
}

TEST(IcicleRadial, LoneRootIsALabelledDisc) {
    IcicleSpec s;
    s.labels = {"only"};
    s.parents = {""};
    s.values = {3};
    s.variant = IcicleVariant::Radial;
    std::string page;
    icicle::render_icicle_html(page, s);
    const auto paths = marks(page, "path");
    ASSERT_EQ(paths.size(), 1u);
    // The disc has radius 236 about (380,260), so it reaches from x = 144 to 616.
    EXPECT_EQ(paths[0]["d"],
              "M 144.00,260.00 A 236.00,236.00 0 1,1 616.00,260.00 A 236.00,236.00 0 1,1 144.00,260.00 Z");
    const auto label = tarn_test::elements(page, "text", "pointer-events").at(0);
    EXPECT_EQ(label["x"], "380.00");
    // The label sits 121 below the centre, about halfway out, not on the centre itself.
    EXPECT_EQ(label["y"], "381.00");
}

TEST(IcicleLeanPage, CellsHookAndPackedValues) {
    const std::vector<std::string_view> labels{"r", "a", "b", "lost"};
    const std::vector<std::string_view> parents{"", "r", "r", "nobody"};
    const std::vector<double> values{0, 1, 3, 7};
    tarn::records::NativeChartOpts o;
    o.width = 760;
    o.height = 520;
    const auto page = icicle::render_icicle_family_native("", labels, parents, values, o);
    // The lowest value is a's 1. The highest is 7, from the node whose parent does not exist: it
    // gets no cell but still widens the range to 6.
    EXPECT_EQ(page.lo, 1);
    EXPECT_EQ(page.range, 6);
    const auto cells = tarn_test::elements(page.page, "rect", R"(class="cell")");
    EXPECT_EQ(tarn_test::column(cells, "data-idx"), (Strings{"0", "1", "2"}));
    // Without a title the cells start at y = 8, and two levels of 254 end at 516.
    EXPECT_EQ(geometry(cells[0]), (Strings{"4.00", "8.00", "752.00", "254.00"}));
    // The id is read from the result, so the checks hold however many pages earlier tests have
    // made.
    const std::string id = std::to_string(page.id);
    EXPECT_NE(page.page.find("<svg id=\"twicsvg" + id + "\" width=\"760\" height=\"520\" data-tw-layout=\"canvas\" style=\"display:block\">"),
              std::string::npos);
    EXPECT_NE(page.page.find("window['tw_apply_" + id + "']=function"), std::string::npos);
    // Packed: (4 - 1), (1 - 1), (3 - 1), (7 - 1) on 0..1000 of the range 6.
    EXPECT_NE(page.page.find("var V=b64('9AEAAE0B6AM=');"), std::string::npos);
}

TEST(IcicleLeanPage, NoRootGivesTheBareShell) {
    const std::vector<std::string_view> labels{"a"};
    // The only node names itself as its parent, so no node qualifies as a root.
    const std::vector<std::string_view> parents{"a"};
    const std::vector<double> values{1};
    const auto page = icicle::render_icicle_family_native("", labels, parents, values, {});
    EXPECT_EQ(page.page.find("<svg"), std::string::npos);
    EXPECT_EQ(page.lo, 0);
    // The range falls back to 1, not 0, so that dividing by it stays defined.
    EXPECT_EQ(page.range, 1);
}

}  // namespace
