// The chord ring: the path writers, variant words, the render input and the
// pages of the ring variants, worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/chord/basic.h"
#include "services/plot/statistical/chord/build.h"
#include "services/plot/statistical/chord/common.h"
#include "support/page_probe.h"

namespace chord = tarn::chord;
using Code = chord::ChordVariant::Code;
using tarn_test::column;
using tarn_test::elements;

namespace {

constexpr double PI = std::numbers::pi;

TEST(ChordPaths, ArcPath) {
    struct Case {
        double r_in, r_out, start, end;
        std::string d;
    };
    for (const Case& c : std::vector<Case>{
             {288, 310, -PI / 2, -0.000776,
              "M350.00,40.00A310.00,310.00 0 0 1 660.00,349.76L638.00,349.78A288.00,288.00 0 0 0 350.00,62.00Z"},
             // Longer than a half turn: the large-arc flag in both arcs.
             {1, 2, 0, PI + 0.01, "M352.00,350.00A2.00,2.00 0 1 1 348.00,349.98L349.00,349.99A1.00,1.00 0 1 0 351.00,350.00Z"},
             // Exactly a half turn, a zero and a negative extent: flag 0.
             {1, 2, 0, PI, "M352.00,350.00A2.00,2.00 0 0 1 348.00,350.00L349.00,350.00A1.00,1.00 0 0 0 351.00,350.00Z"},
             {1, 2, 0, 0, "M352.00,350.00A2.00,2.00 0 0 1 352.00,350.00L351.00,350.00A1.00,1.00 0 0 0 351.00,350.00Z"},
             {1, 2, PI, 0, "M348.00,350.00A2.00,2.00 0 0 1 352.00,350.00L351.00,350.00A1.00,1.00 0 0 0 349.00,350.00Z"},
         }) {
        std::string d;
        chord::common::arc_path(d, 350, 350, c.r_in, c.r_out, c.start, c.end);
        EXPECT_EQ(d, c.d);
    }
    std::string small;
    chord::common::arc_path(small, -0.001, 0, 0, 0, 0, 0);  // a coordinate just below zero
    EXPECT_EQ(small.substr(0, 11), "M-0.00,0.00");
    EXPECT_EQ(chord::common::large_arc_flag(std::nan("")), '0');
}

TEST(ChordPaths, RibbonPath) {
    std::string d;
    chord::common::ribbon_path(d, 100, 100, 50, 0, PI / 2, PI, 3 * PI / 2);
    EXPECT_EQ(d,
              "M150.00,100.00A50.00,50.00 0 0 1 100.00,150.00Q100.00,100.00 100.00,50.00"
              "A50.00,50.00 0 0 0 50.00,100.00Q100.00,100.00 150.00,100.00Z");
    // To the same arc: both curves run from a point of the arc back to it.
    std::string self;
    chord::common::ribbon_path(self, 100, 100, 50, 0, PI / 2, 0, PI / 2);
    EXPECT_EQ(self,
              "M150.00,100.00A50.00,50.00 0 0 1 100.00,150.00Q100.00,100.00 100.00,150.00"
              "A50.00,50.00 0 0 0 150.00,100.00Q100.00,100.00 150.00,100.00Z");
}

struct WordCase {
    std::string word;
    Code variant;
};

class ChordVariantOf : public ::testing::TestWithParam<WordCase> {};

TEST_P(ChordVariantOf, Word) {
    EXPECT_EQ(chord::ChordVariant::from_str(GetParam().word), GetParam().variant) << GetParam().word;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChordVariantOf,
    ::testing::Values(WordCase{"wide", Code::Ribbon}, WordCase{"thick", Code::Ribbon}, WordCase{"ring", Code::Arc},
                      WordCase{"outer", Code::Arc}, WordCase{"en_arc", Code::Arc}, WordCase{"fr-ring", Code::Arc},
                      WordCase{"Arc", Code::Basic}, WordCase{"ar", Code::Basic}, WordCase{"monochrome", Code::Mono},
                      WordCase{"single", Code::Mono}, WordCase{"asymmetric", Code::Directed},
                      WordCase{"flow_direction", Code::Directed}, WordCase{"arrows", Code::Directed},
                      WordCase{"impact_map", Code::Bipartite}, WordCase{"influence_map", Code::Bipartite},
                      WordCase{"attribute_flow", Code::Bipartite}, WordCase{"grouped_chord", Code::Bipartite},
                      WordCase{"default", Code::Basic}, WordCase{"classic", Code::Basic},
                      WordCase{"nonsense", Code::Basic}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::to_string(info.index); });

chord::ChordSpec spec_of(std::string_view request, Code variant = Code::Basic) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return chord::fill_spec(std::move(args), std::move(title), opts, variant);
}

std::string ring(const chord::ChordSpec& spec, chord::ChordFlags flags = {}) {
    std::string page;
    chord::basic::render_impl(page, spec, flags);
    return page;
}

constexpr std::string_view DEMO = R"({"labels":["A","B","C","D"],"matrix":[[0,10,5,8],[10,0,7,3],[5,7,0,12],[8,3,12,0]]})";

TEST(ChordBuild, RenderInput) {
    const auto plain = spec_of(R"({"labels":["A"],"edges_i":[1,2,3],"edges_j":[1,2,3,4,5],"palette":[255]})");
    EXPECT_EQ(plain.w, 700);
    EXPECT_EQ(plain.h, 700);
    EXPECT_EQ(plain.gap_deg, 2.0);
    EXPECT_EQ(plain.arc_width, 22.0);
    EXPECT_TRUE(plain.show_labels);
    EXPECT_EQ(plain.edges_i.size(), 3u);
    EXPECT_EQ(plain.edges_j.size(), 5u);
    EXPECT_EQ(plain.pal, std::vector<std::uint32_t>{255});
    EXPECT_EQ(spec_of(R"({"width":500})").h, 700);
    // The mono palette: one colour per label, whatever the request's palette.
    const auto mono = spec_of(R"({"labels":["A","B","C"],"palette":[255]})", Code::Mono);
    EXPECT_EQ(mono.pal, std::vector<std::uint32_t>(3, 0x6366f1));
}

TEST(ChordRender, NothingToDraw) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    for (std::string_view request : {
             R"({"labels":["A","B"]})",                              // no matrix
             R"({"matrix":[[1,2],[3,4]]})",                          // no labels
         }) {
        EXPECT_EQ(ring(spec_of(request)), "") << request;
    }
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

// A matrix of no positive total still names its groups: equal parts of the
// ring, no ribbon between them.
TEST(ChordRender, NoFlowNamesItsGroups) {
    for (std::string_view request : {
             R"({"labels":["A","B"],"matrix":[[0,0],[0,0]]})",       // all zero
             R"({"labels":["A","B"],"matrix":[[-5,1],[1,0]]})",      // negatives outweigh
         }) {
        const std::string page = ring(spec_of(request));
        const auto arcs = elements(page, "path", "data-idx=");
        ASSERT_EQ(arcs.size(), 2u) << request;
        EXPECT_EQ(arcs[0]["d"].substr(0, 13), "M350.00,40.00") << request;
        EXPECT_TRUE(elements(page, "path", "fill-opacity=").empty()) << request;
        EXPECT_EQ(tarn_test::texts(elements(page, "text", "font-size=\"11\"")), (std::vector<std::string>{"A", "B"}));
    }
}

TEST(ChordRender, DemoRing) {
    const std::string page = ring(spec_of(DEMO));
    const auto arcs = elements(page, "path", "data-idx=");
    ASSERT_EQ(arcs.size(), 4u);
    EXPECT_EQ(arcs[0]["d"].substr(0, 13), "M350.00,40.00");
    EXPECT_EQ(column(arcs, "fill"), (std::vector<std::string>{"#636efa", "#ef553b", "#00cc96", "#ab63fa"}));
    const auto ribbons = elements(page, "path", "fill-opacity=");
    ASSERT_EQ(ribbons.size(), 6u);  // the upper triangle's positive cells
    // Sub-arc (A, A) has zero width, so the ribbon of A and B starts at the top.
    EXPECT_EQ(ribbons[0]["d"].substr(0, 13), "M350.00,62.00");
    EXPECT_EQ(ribbons[0]["fill-opacity"], "0.4");
    // Group angles: A from -90 degrees, B from 1.956, C from 82.178, D from 178.044.
    const auto names = elements(page, "text", "font-size=\"11\"");
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(column(names, "text-anchor"), (std::vector<std::string>{"start", "start", "end", "end"}));
    const double mid_b = (1.956 + 80.178) / 2 * PI / 180;
    EXPECT_NEAR(std::stod(names[1]["x"]), 350 + 324 * std::cos(mid_b), 0.02);
    EXPECT_NEAR(std::stod(names[1]["y"]), 350 + 324 * std::sin(mid_b) + 4, 0.02);
    EXPECT_TRUE(elements(page, "polygon").empty());
}

TEST(ChordRender, Variants) {
    const auto spec = spec_of(DEMO);
    EXPECT_EQ(column(elements(ring(spec, {.ribbon = true}), "path", "fill-opacity="), "fill-opacity"),
              std::vector<std::string>(6, "0.6"));
    const std::string arc_only = ring(spec, {.arc = true});
    EXPECT_TRUE(elements(arc_only, "path", "fill-opacity=").empty());
    EXPECT_EQ(elements(arc_only, "path", "data-idx=").size(), 4u);
    const auto mono = spec_of(R"({"labels":["P","Q"],"matrix":[[0,8],[8,0]],"palette":[255]})", Code::Mono);
    const std::string mono_page = ring(mono);
    EXPECT_EQ(tarn_test::count(mono_page, "fill=\"#6366f1\""), 3u);  // two arcs and one ribbon
    EXPECT_EQ(tarn_test::count(mono_page, "#0000ff"), 0u);
}

TEST(ChordRender, DirectedArrowheads) {
    struct Case {
        std::string matrix;
        std::size_t heads;
        std::string colour;
        bool towards_second;
    };
    for (const Case& c : std::vector<Case>{
             {"[[0,15],[4,0]]", 1, "#636efa", true},
             {"[[0,4],[15,0]]", 1, "#ef553b", false},
             {"[[0,7],[7,0]]", 0, "", false},
             {"[[0,7],[7.0000000001,0]]", 0, "", false},
             {"[[0,0],[7,0]]", 0, "", false},  // no ribbon, so no arrowhead
         }) {
        const std::string page = ring(spec_of(R"({"labels":["A","B"],"matrix":)" + c.matrix + "}"), {.directed = true});
        const auto heads = elements(page, "polygon");
        ASSERT_EQ(heads.size(), c.heads) << c.matrix;
        if (c.heads == 0) continue;
        EXPECT_EQ(heads[0]["fill"], c.colour);
        EXPECT_EQ(elements(page, "path", "fill-opacity=")[0]["fill"], "#636efa");  // the ribbon keeps row 0's colour
    }
}

TEST(ChordRender, ShapesAndSizes) {
    // A 100 x 100 picture: the radius floor of 50.
    auto small = spec_of(R"({"labels":["A","B"],"matrix":[[0,1],[1,0]],"width":100,"height":100})");
    const auto arcs = elements(ring(small), "path", "data-idx=");
    EXPECT_EQ(arcs[0]["d"].substr(0, 11), "M50.00,0.00");
    EXPECT_EQ(arcs[0]["d"].substr(arcs[0]["d"].size() - 12), "50.00,22.00Z");  // the inner radius 28
    // One group with a diagonal value: a 358-degree arc (large-arc flag) and a
    // ribbon from its sub-arc to itself.
    const std::string one = ring(spec_of(R"({"labels":["A"],"matrix":[[5]]})"));
    const auto single = elements(one, "path", "data-idx=");
    ASSERT_EQ(single.size(), 1u);
    EXPECT_NE(single[0]["d"].find(" 0 1 1 "), std::string::npos);
    EXPECT_EQ(elements(one, "path", "fill-opacity=").size(), 1u);
    // Extra columns and rows count nowhere; short rows count 0.
    const std::string ragged = ring(spec_of(R"({"labels":["A","B"],"matrix":[[0,2,99],[2],[7,7]]})"));
    const std::string square = ring(spec_of(R"({"labels":["A","B"],"matrix":[[0,2],[2,0]]})"));
    EXPECT_EQ(column(elements(ragged, "path"), "d"), column(elements(square, "path"), "d"));
    // Names escaped; no title element for an empty title.
    const std::string named = ring(spec_of(R"({"title":"","labels":["R&D","B"],"matrix":[[0,1],[1,0]]})"));
    EXPECT_EQ(elements(named, "text", "font-size=\"11\"")[0].text, "R&amp;D");
    EXPECT_TRUE(elements(named, "text", "tw-ttl").empty());
    const std::string titled = ring(spec_of(R"({"title":"T","labels":["A"],"matrix":[[1]]})"));
    EXPECT_EQ(elements(titled, "text", "tw-ttl")[0]["x"], "350.00");
}

TEST(ChordRender, ManyLabelsWithShortRows) {
    // 12,000 groups of one number each: memory follows the cells held.
    std::string request = R"({"labels":[)";
    std::string rows;
    for (int i = 0; i < 12000; ++i) {
        request += i ? ",\"g\"" : "\"g\"";
        rows += i ? ",[1]" : "[1]";
    }
    request += R"(],"matrix":[)" + rows + "]}";
    const std::string page = ring(spec_of(request));
    EXPECT_EQ(elements(page, "path", "data-idx=").size(), 12000u);
    EXPECT_EQ(elements(page, "path", "fill-opacity=").size(), 1u);  // only cell (0, 0) is in the upper triangle
}

}  // namespace
