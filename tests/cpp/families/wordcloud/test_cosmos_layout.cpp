// The cosmos star map before it is written: frame, nodes, stars and links.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/wordcloud/cosmos_layout.h"

namespace cosmos = tarn::wordcloud::cosmos;
using tarn::kit::fmt_f2;

namespace {

// Feeds small word lists to cosmos::layout and compares what comes back as text rounded to two
// decimals, so the expected geometry stays readable. A test describes its picture in an Input, run
// copies it into a CosmosInput, and the nodes and links are turned into strings. Nodes come back
// in word order while their place follows frequency rank, so an index into nodes is a word number
// and not a rank. The star field depends on the picture size alone and is tested apart from the
// layout.
struct Input {
    std::vector<double> frequencies;
    std::size_t words = 0;  // 0: as many as frequencies
    std::int32_t width = 900, height = 500;
    bool title = false;
    double max_font = 72;
    std::vector<std::int32_t> edges_i, edges_j;
    std::vector<double> edges_w;
};

cosmos::CosmosLayout run(const Input& in) {
    cosmos::CosmosInput c;
    // With words left at 0 the count follows the list, so {1, 5, 3} gives 3 words. A case of no
    // words beside some frequencies therefore cannot be set up through this helper.
    c.word_count = in.words ? in.words : in.frequencies.size();
    c.frequencies = in.frequencies;
    c.width = in.width;
    c.height = in.height;
    c.has_title = in.title;
    c.max_font = in.max_font;
    c.edges_i = in.edges_i;
    c.edges_j = in.edges_j;
    c.edges_w = in.edges_w;
    return cosmos::layout(c);
}

std::string node_text(const cosmos::CosmosNode& n) { return fmt_f2(n.x) + "," + fmt_f2(n.y) + " r" + fmt_f2(n.r); }

std::string link_text(const cosmos::CosmosLink& l) {
    return std::to_string(l.a) + ">" + std::to_string(l.b) + " q" + fmt_f2(l.qx) + "," + fmt_f2(l.qy) + " c" +
           std::to_string(l.colour) + " w" + fmt_f2(l.width) + " o" + fmt_f2(l.opacity);
}

std::string links_text(const cosmos::CosmosLayout& lay) {
    std::string out;
    // The bar goes in only once out holds text, so a layout without links gives an empty string.
    for (const auto& l : lay.links) out += (out.empty() ? "" : " | ") + link_text(l);
    return out;
}

TEST(CosmosLayout, ThreeWordsOnTheSunflower) {
    // a, b, c with 1, 5, 3: b ranks first and takes the centre.
    const cosmos::CosmosLayout lay = run({.frequencies = {1, 5, 3}});
    ASSERT_EQ(lay.n, 3u);
    // Rank k of n lies at R x sqrt(k / (n - 1)), turned by k golden angles. With R = 208.12, word
    // c at rank 1 is 147.16 from the centre and word a at rank 2 is the full R away. Radii follow
    // the share of the peak 5: 3.5 + 22.5 x 3/5 = 17.00 for c and 3.5 + 22.5 x 1/5 = 8.00 for a.
    EXPECT_EQ(node_text(lay.nodes[1]), "450.00,258.00 r26.00");
    EXPECT_EQ(node_text(lay.nodes[2]), "341.49,357.41 r17.00");
    EXPECT_EQ(node_text(lay.nodes[0]), "468.20,50.68 r8.00");
    // No edges are given, so the links join near neighbours, and a pair that is near from both
    // ends appears once. Opacity falls with length: about 147 gives 0.24, 208 gives 0.20 and 332
    // gives 0.14.
    EXPECT_EQ(links_text(lay),
              "0>1 q483.98,156.52 c0 w0.45 o0.20 | 0>2 q441.65,219.25 c0 w0.45 o0.14 | 1>2 q407.67,320.73 c1 w0.45 o0.24");
    EXPECT_EQ(lay.total_eff, 9.0);
}

struct FrameCase {
    const char* name;
    Input in;
    const char* centre_node;  // the node of the single word
    double spread_x;          // x of the second of two equal words, minus the centre
};

class CosmosFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(CosmosFrame, CentreAndSpread) {
    const FrameCase& c = GetParam();
    // Copying the case keeps its size and title, so only the frequencies differ between the two
    // runs.
    Input one = c.in;
    one.frequencies = {1};
    // Only the leading part is compared, because node_text goes on with the radius, which is not
    // under test here.
    EXPECT_EQ(node_text(run(one).nodes[0]).substr(0, std::string(c.centre_node).size()), c.centre_node) << c.name;
    Input two = c.in;
    two.frequencies = {1, 1};
    const cosmos::CosmosLayout lay = run(two);
    // Equal frequencies: word 0 keeps rank 0 and the centre; word 1 lies at
    // distance R along the golden angle.
    const double dx = lay.nodes[1].x - lay.nodes[0].x, dy = lay.nodes[1].y - lay.nodes[0].y;
    // The straight distance is compared, so the check does not depend on the direction in which
    // word 1 lies.
    EXPECT_EQ(fmt_f2(std::sqrt(dx * dx + dy * dy)), fmt_f2(c.spread_x)) << c.name;
}

// The numbers fit R = 0.43 x 484 = 208.12 without a title and 0.43 x 454 = 195.22 with one, where
// 16 or 46 is taken off the height of 500. The two small pictures show R held at 70, even where a
// side is negative.
INSTANTIATE_TEST_SUITE_P(Worked, CosmosFrame,
                         ::testing::Values(FrameCase{"900 by 500", {}, "450.00,258.00", 208.12},
                                           FrameCase{"with a title", {.title = true}, "450.00,273.00", 195.22},
                                           FrameCase{"small picture", {.width = 100, .height = 100}, "50.00,58.00", 70},
                                           FrameCase{"negative size", {.width = -50, .height = -10}, "-25.00,3.00", 70}));

struct RadiusCase {
    const char* name;
    double max_font;
    std::vector<double> frequencies;
    const char* radii;
};

class CosmosRadius : public ::testing::TestWithParam<RadiusCase> {};

TEST_P(CosmosRadius, SizeSpanAndPeak) {
    const RadiusCase& c = GetParam();
    const cosmos::CosmosLayout lay = run({.frequencies = c.frequencies, .max_font = c.max_font});
    std::string radii;
    // The radii are joined in word order, so they line up with the frequencies of the case.
    for (const auto& node : lay.nodes) radii += (radii.empty() ? "" : " ") + fmt_f2(node.r);
    EXPECT_EQ(radii, c.radii) << c.name;
}

// A radius runs from 3.5 to the span by the share of the peak. With peak 0.5 the divisor is held
// at 1, so 0.5 gives 3.5 + 22.5 x 0.5 = 14.75 and not the full 26.
INSTANTIATE_TEST_SUITE_P(
    Worked, CosmosRadius,
    ::testing::Values(RadiusCase{"span 26", 72, {10, 0}, "26.00 3.50"}, RadiusCase{"span 24", 50, {10, 0}, "24.00 3.50"},
                      RadiusCase{"span raised to 10", 20, {10, 0}, "10.00 3.50"},
                      RadiusCase{"span lowered to 26", 60, {10}, "26.00"},
                      RadiusCase{"peak below 1 divides by 1", 72, {0.5, 0.25}, "14.75 9.13"},
                      // A frequency below zero takes the smallest star (a radius below zero was a page error).
                      RadiusCase{"negative frequency the smallest", 72, {10, -10}, "26.00 3.50"},
                      RadiusCase{"NaN max font takes span 10", std::numeric_limits<double>::quiet_NaN(), {10}, "10.00"}));

// NaN compares false with every number, so a plain descending comparison would give the sort no
// consistent order; NaN needs a fixed place.
TEST(CosmosLayout, NaNFrequencyRanksLast) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const cosmos::CosmosLayout lay = run({.frequencies = {nan, 2, 5}});
    // Ranks: word 2, word 1, then the NaN word at distance R.
    EXPECT_EQ(node_text(lay.nodes[2]).substr(0, 13), "450.00,258.00");
    const double dx = lay.nodes[0].x - 450, dy = lay.nodes[0].y - 258;
    EXPECT_EQ(fmt_f2(std::sqrt(dx * dx + dy * dy)), "208.12");
}

TEST(CosmosLayout, ExtraFrequenciesCountButMakeNoNode) {
    const cosmos::CosmosLayout lay = run({.frequencies = {2, 3, 100}, .words = 2});
    EXPECT_EQ(lay.n, 2u);
    // The total is taken over the whole list, 2 + 3 + 100, although only two words get a node.
    EXPECT_EQ(lay.total_eff, 105.0);
    // The peak 100 comes from the extra frequency: radii stay small.
    EXPECT_EQ(fmt_f2(lay.nodes[1].r), "4.18");
    // The node count is held to the shorter of the two lists, so three words without a frequency
    // give none.
    EXPECT_EQ(run({.frequencies = {}, .words = 3}).n, 0u);
    // The sum 0.5 is raised to 1.
    EXPECT_EQ(run({.frequencies = {0.2, 0.3}}).total_eff, 1.0);
}

TEST(CosmosStars, FixedFieldBySize) {
    const std::vector<cosmos::CosmosStar> stars = cosmos::star_field(900, 500);
    // The count fits one star per 2600 square pixels: 450000 / 2600 = 173.08, cut to 173.
    ASSERT_EQ(stars.size(), 173u);
    auto star = [](const cosmos::CosmosStar& s) {
        return fmt_f2(s.cx) + "," + fmt_f2(s.cy) + " r" + fmt_f2(s.r) + " o" + fmt_f2(s.opacity);
    };
    EXPECT_EQ(star(stars[0]), "234.90,455.37 r0.37 o0.20");
    EXPECT_EQ(star(stars[1]), "750.93,43.01 r0.68 o0.17");
    // The count stays within 90 and 450: 300 x 200 would give 23 and 2000 x 1000 would give 769.
    // The largest size also needs a product wider than 32 bits, which would overflow.
    const struct {
        std::int32_t w, h;
        std::size_t count;
    } counts[] = {{300, 200, 90}, {2000, 1000, 450}, {0, 500, 90}, {-900, 500, 90}, {2147483647, 2147483647, 450}};
    for (const auto& c : counts) EXPECT_EQ(cosmos::star_field(c.w, c.h).size(), c.count) << c.w << "x" << c.h;
}

struct LinkCase {
    const char* name;
    Input in;
    const char* links;
};

class CosmosLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(CosmosLinks, CallerOrNeighbourLinks) {
    const LinkCase& c = GetParam();
    std::string got;
    // The range names a data member of the temporary layout, which keeps the whole layout alive
    // until the loop ends.
    for (const auto& l : run(c.in).links)
        got += (got.empty() ? "" : " ") + std::to_string(l.a) + ">" + std::to_string(l.b) + ":" + fmt_f2(l.width) +
               "/" + fmt_f2(l.opacity);
    EXPECT_EQ(got, c.links) << c.name;
}

// Width and opacity fit 0.25 + 1.2w and 0.38w, with w the weight over the largest. In the first
// case the link from 5 is dropped for its bad end, yet its weight 4 still sets the scale: 2 / 4 =
// 0.5 gives 0.85 and 0.19. Neighbour links have the fixed width 0.45 instead.
INSTANTIATE_TEST_SUITE_P(
    Worked, CosmosLinks,
    ::testing::Values(
        LinkCase{"weights scale by the largest",
                 {.frequencies = {1, 1, 1}, .edges_i = {0, 5}, .edges_j = {1, 1}, .edges_w = {2, 4}},
                 "0>1:0.85/0.19"},
        LinkCase{"no weights give weight 1", {.frequencies = {1, 1, 1}, .edges_i = {0, 2}, .edges_j = {1, 1}},
                 "0>1:1.45/0.38 2>1:1.45/0.38"},
        LinkCase{"a link past a shorter weight list weighs 1",
                 {.frequencies = {1, 1, 1}, .edges_i = {0, 1}, .edges_j = {1, 2}, .edges_w = {0.5}},
                 "0>1:0.85/0.19 1>2:1.45/0.38"},
        LinkCase{"self link and negative end",
                 {.frequencies = {1, 1}, .edges_i = {1, -1}, .edges_j = {1, 0}},
                 "1>1:1.45/0.38"},
        LinkCase{"lists of different lengths give neighbour links",
                 {.frequencies = {1, 1}, .edges_i = {0}, .edges_j = {1, 0}},
                 "0>1:0.45/0.20"},
        LinkCase{"one word has no neighbour", {.frequencies = {4}}, ""},
        LinkCase{"a zero-sized picture fades to the floor", {.frequencies = {1, 1}, .width = 0, .height = 0},
                 "0>1:0.45/0.03"}));

}  // namespace
