// The keyword network's node labels: above their circles unless their
// letters would touch an earlier label or another node's circle, then on the
// nearest clear side; and the band a word's letters fill.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "services/plot/statistical/wordcloud/common.h"
#include "services/plot/statistical/wordcloud/network.h"
#include "services/plot/statistical/wordcloud/network_labels.h"
#include "support/page_probe.h"

namespace wordcloud = tarn::wordcloud;
using wordcloud::common::LabelAnchor;
using wordcloud::common::NodeLabel;

namespace {

struct Node {
    double x, y, r;
    std::string word;
    double font;
};

struct LabelCase {
    const char* name;
    std::vector<Node> nodes;
    double width, height;
    std::vector<NodeLabel> expected;
    // Whether each label keeps its gap from every earlier one (the page
    // reads the boxes again only where one does not).
    std::vector<bool> apart;
};

class NetworkLabelPlaces : public ::testing::TestWithParam<LabelCase> {};

TEST_P(NetworkLabelPlaces, EachLabelWhereItIsClear) {
    const LabelCase& c = GetParam();
    std::vector<double> x, y, r, fonts;
    std::vector<std::string> words;
    for (const Node& n : c.nodes) {
        x.push_back(n.x);
        y.push_back(n.y);
        r.push_back(n.r);
        words.push_back(n.word);
        fonts.push_back(n.font);
    }
    const auto got = wordcloud::common::place_node_labels({x, y, r, words, fonts, c.width, c.height, 8});
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t j = 0; j < got.size(); ++j) {
        EXPECT_NEAR(got[j].x, c.expected[j].x, 1e-9) << c.name << " label " << j;
        EXPECT_NEAR(got[j].y, c.expected[j].y, 1e-9) << c.name << " label " << j;
        EXPECT_EQ(got[j].anchor, c.expected[j].anchor) << c.name << " label " << j;
        EXPECT_EQ(got[j].apart, c.apart[j]) << c.name << " label " << j;
    }
}

// "beta" at 20: 44 wide (4 x 0.55 x 20), 14.6 above its baseline, nothing
// below; its circle's edge keeps 1.9 (half the stroke and the gap) from letters.
const Node ALPHA{400, 200, 10, "alpha", 20};
const Node BETA{400, 235, 10, "beta", 20};  // above, its letters reach 207.4, into alpha's circle

INSTANTIATE_TEST_SUITE_P(
    Worked, NetworkLabelPlaces,
    ::testing::Values(
        LabelCase{"a lone label stands above its circle", {ALPHA}, 900, 500, {{400, 187, LabelAnchor::middle}}, {true}},
        LabelCase{"labels clear of each other stay above",
                  {ALPHA, {600, 235, 10, "beta", 20}},
                  900, 500,
                  {{400, 187, LabelAnchor::middle}, {600, 222, LabelAnchor::middle}},
                  {true, true}},
        LabelCase{"a label over another node's circle goes below its own",
                  {ALPHA, BETA},
                  900, 500,
                  {{400, 187, LabelAnchor::middle}, {400, 262.6, LabelAnchor::middle}},
                  {true, true}},
        // Above, beta's letters would start 1 right of alpha's, short of the gap.
        LabelCase{"a label that touches an earlier label goes below, the earlier one stays",
                  {ALPHA, {450, 200, 4, "beta", 20}},
                  900, 500,
                  {{400, 187, LabelAnchor::middle}, {450, 221.6, LabelAnchor::middle}},
                  {true, true}},
        // Below, beta's letters would end 1.5 short of where gam's start
        // (261.2) above its circle: beta goes right, gam stays.
        LabelCase{"a moved label keeps off where a later label stands",
                  {ALPHA, BETA, {400, 280, 5, "gam", 20}},
                  900, 500,
                  {{400, 187, LabelAnchor::middle}, {413, 242.3, LabelAnchor::start},
                   {400, 272, LabelAnchor::middle}},
                  {true, true, true}},
        LabelCase{"a side beyond the picture is passed over",
                  {{30, 200, 10, "alpha", 20}, {30, 235, 10, "beta", 20}},
                  900, 250,
                  {{30, 187, LabelAnchor::middle}, {43, 242.3, LabelAnchor::start}},
                  {true, true}},
        LabelCase{"a label with no clear place stays above",
                  {{30, 200, 10, "alpha", 20}, {30, 235, 10, "beta", 20}},
                  60, 250,
                  {{30, 187, LabelAnchor::middle}, {30, 222, LabelAnchor::middle}},
                  {true, false}}));

TEST(NetworkLabels, ACrowdBeyondTheBoundKeepsEveryLabelAbove) {
    // Beta's label would move below (see above) but for the crowd around it.
    for (const std::size_t crowd : {wordcloud::common::MAX_MOVED_LABELS - 2, wordcloud::common::MAX_MOVED_LABELS - 1}) {
        std::vector<double> x{ALPHA.x, BETA.x}, y{ALPHA.y, BETA.y}, r{ALPHA.r, BETA.r}, fonts{20, 20};
        std::vector<std::string> words{ALPHA.word, BETA.word};
        for (std::size_t k = 0; k < crowd; ++k) {
            x.push_back(800);
            y.push_back(450);
            r.push_back(1);
            words.push_back("x");
            fonts.push_back(12);
        }
        const auto got = wordcloud::common::place_node_labels({x, y, r, words, fonts, 900, 500, 8});
        const bool beyond = crowd + 2 > wordcloud::common::MAX_MOVED_LABELS;
        EXPECT_NEAR(got[1].y, beyond ? 222 : 262.6, 1e-9) << crowd;
        // Beyond the bound no label is read against the others: none is known apart.
        EXPECT_EQ(got[0].apart, !beyond) << crowd;
    }
}

struct BandCase {
    const char* text;
    double above, below;
};

class InkBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(InkBands, UpToTheTallestLetterDownToTheLowest) {
    const auto band = wordcloud::common::ink_band(GetParam().text);
    EXPECT_EQ(band.above, GetParam().above) << GetParam().text;
    EXPECT_EQ(band.below, GetParam().below) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Words, InkBands,
                         ::testing::Values(BandCase{"data", 0.73, 0}, BandCase{"query", 0.54, 0.21},
                                           BandCase{"acorn", 0.54, 0}, BandCase{"Data", 0.73, 0},
                                           BandCase{"python", 0.73, 0.21}, BandCase{"new era", 0.54, 0},
                                           BandCase{"x,y", 0.73, 0.21}, BandCase{"caf\xc3\xa9", 0.73, 0.21},
                                           BandCase{"", 0.73, 0.21}));

// The gallery's network: "python" stood under "data" and over data's circle;
// it alone moves, every other label stays where it stood above its circle.
TEST(NetworkLabels, OnlyTheLabelThatTouchedMoves) {
    wordcloud::WordCloudSpec s;
    s.words = {"data", "python", "chart", "cloud", "numpy", "plot", "graph", "model",
               "table", "query", "index", "frame", "vector", "token", "layout"};
    s.frequencies = {42, 38, 30, 28, 25, 22, 18, 15, 12, 10, 9, 8, 7, 6, 5};
    s.edges_i = {0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8};
    s.edges_j = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    s.title = "Wordcloud";
    s.variant = 3;
    std::string page;
    wordcloud::common::render_network(page, s);
    const auto circles = tarn_test::elements(page, "circle");
    const auto labels = tarn_test::elements(page, "text", "font-weight=\"700\" font-size");
    ASSERT_EQ(circles.size(), s.words.size());
    ASSERT_EQ(labels.size(), s.words.size());
    std::vector<std::string> moved;
    for (std::size_t j = 0; j < labels.size(); ++j) {
        // Each number written to two places: the three may differ by 0.01 in all.
        const double above = std::stod(circles[j]["cy"]) - std::stod(circles[j]["r"]) - 3;
        if (labels[j]["x"] != circles[j]["cx"] || std::abs(std::stod(labels[j]["y"]) - above) > 0.011 ||
            labels[j]["text-anchor"] != "middle")
            moved.push_back(labels[j].text);
    }
    EXPECT_EQ(moved, (std::vector<std::string>{"python"}));
    EXPECT_EQ(labels[1]["y"], "345.24");  // below its circle, a step out, clear of "cloud" above it
}

}  // namespace
