// The keyword network page: node layout, links, label sizes, colours by rank
// and by source position, escaping and the empty page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/wordcloud/network.h"
#include "support/page_probe.h"

namespace wordcloud = tarn::wordcloud;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;

namespace {

// Renders whole keyword network pages and reads the SVG elements back, so the tests check what is
// written and not the layout values behind it. A spec comes from words_spec, gets its edges or
// font bounds changed where a test needs them, and goes through page_of to render_network. Circles
// and groups appear in rank order, highest frequency first, so an index into them is a rank.
// Expected positions assume the spec's default picture of 900 by 500.
wordcloud::WordCloudSpec words_spec(std::vector<std::string> words, std::vector<double> frequencies,
                                    std::string title = "T") {
    wordcloud::WordCloudSpec s;
    s.words = std::move(words);
    s.frequencies = std::move(frequencies);
    s.title = std::move(title);
    s.variant = 3;
    return s;
}

std::string page_of(const wordcloud::WordCloudSpec& s) {
    std::string page;
    wordcloud::common::render_network(page, s);
    return page;
}

struct NodeCase {
    const char* name;
    double frequency;
    std::string title;
    const char* cx;
    const char* cy;
    const char* r;
    const char* label_y;
    const char* pct;
};

class NetworkNode : public ::testing::TestWithParam<NodeCase> {};

// A lone word has rank 0 and angle 0, so it lies straight to the right of the centre and cy shows
// the centre's own height. Its distance fits R x (0.12 + 0.95 x (1 - f)), with f the frequency
// over a peak of at least 1: for 0.5 that is 184.8 x 0.595 = 109.96, hence cx 559.96. The radius
// is 4 + 14f, and the label sits 3 above the circle.
TEST_P(NetworkNode, OneWordOnTheSpiral) {
    const NodeCase& c = GetParam();
    const std::string page = page_of(words_spec({"solo"}, {c.frequency}, c.title));
    const auto circles = elements(page, "circle");
    ASSERT_EQ(circles.size(), 1u) << c.name;
    EXPECT_EQ(circles[0]["cx"], c.cx) << c.name;
    EXPECT_EQ(circles[0]["cy"], c.cy) << c.name;
    EXPECT_EQ(circles[0]["r"], c.r) << c.name;
    const auto labels = elements(page, "text", "font-weight=\"700\" font-size");
    ASSERT_EQ(labels.size(), 1u) << c.name;
    EXPECT_EQ(labels[0]["y"], c.label_y) << c.name;
    EXPECT_EQ(labels[0]["font-size"], "12.00") << c.name;  // 0.55 x 12 raised to min_font
    // The percentage is a share of the plain sum, without the floor of 1 that the radius uses: a
    // lone 0.5 is 100%. A sum of 0 gives 0.00% and not NaN.
    EXPECT_EQ(elements(page, "g", "data-idx")[0]["data-kv-Pct"], c.pct) << c.name;
}

// 900 by 500 with a title: centre (450, 269), R = 184.8; without one (450, 254), R = 196.8.
INSTANTIATE_TEST_SUITE_P(
    Worked, NetworkNode,
    ::testing::Values(NodeCase{"frequency 10", 10, "T", "472.18", "269.00", "18.00", "248.00", "100.00%"},
                      NodeCase{"frequency 0.5 scales by 1", 0.5, "T", "559.96", "269.00", "11.00", "255.00", "100.00%"},
                      NodeCase{"frequency 0 lies at 1.07 R", 0, "T", "647.74", "269.00", "4.00", "262.00", "0.00%"},
                      NodeCase{"no title moves the centre up", 10, "", "473.62", "254.00", "18.00", "233.00", "100.00%"}));

TEST(NetworkLinks, PathsSkipBadEndsAndWeighTheirWidth) {
    wordcloud::WordCloudSpec s = words_spec({"a", "b", "c"}, {10, 0, 0});
    // Only the first link has two valid ends. The second starts past the last node, and the third
    // has a negative start and no partner in the shorter list.
    s.edges_i = {0, 5, -1};
    s.edges_j = {1, 2};
    // The page is a temporary that is gone after this line, so the elements must own their text.
    auto paths = elements(page_of(s), "path");
    ASSERT_EQ(paths.size(), 1u);
    // The bend is the midpoint (388.19, 335.79) moved sideways by 0.12 of the link's length, about
    // (16.03, 20.16).
    EXPECT_EQ(paths[0]["d"], "M472.18,269.00 Q404.21,355.94 304.20,402.57");
    EXPECT_EQ(paths[0]["stroke-width"], "1.20");  // no weight
    EXPECT_EQ(paths[0]["stroke-opacity"], "0.30");
    EXPECT_EQ(paths[0]["fill"], "none");

    // The widths fit 0.3 + 0.9 x sqrt(|weight|), held between 0.40 and 3.00: -4 gives 0.3 + 1.8 =
    // 2.10, 0 is raised to 0.40 and 100 is cut to 3.00.
    const struct {
        double weight;
        const char* width;
    } weights[] = {{0, "0.40"}, {100, "3.00"}, {-4, "2.10"}, {1, "1.20"}};
    for (const auto& w : weights) {
        s.edges_i = {0};
        s.edges_j = {0};  // a link of a node to itself is drawn too
        s.edges_w = {w.weight};
        paths = elements(page_of(s), "path");
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths[0]["stroke-width"], w.width) << w.weight;
    }
}

TEST(NetworkColours, NodesBySourceLinksByRank) {
    // Ascending frequencies: ranks reverse the words.
    wordcloud::WordCloudSpec s = words_spec({"a", "b", "c"}, {1, 2, 3});
    s.edges_i = {0};
    s.edges_j = {1};
    const std::string page = page_of(s);
    const auto nodes = elements(page, "g", "data-idx");
    EXPECT_EQ(column(nodes, "data-idx"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(column(nodes, "data-lbl"), (std::vector<std::string>{"c", "b", "a"}));
    // The first circle is word c, third in the input, so it takes the third colour. A word thus
    // keeps its colour when its rank changes.
    EXPECT_EQ(column(elements(page, "circle"), "fill"), (std::vector<std::string>{"#00cc96", "#ef553b", "#636efa"}));
    // The link takes the first palette colour, which differs from the fill of the circle at rank
    // 0.
    EXPECT_EQ(elements(page, "path")[0]["stroke"], "#636efa");  // rank 0's colour
    // Equal frequencies keep their input order.
    EXPECT_EQ(column(elements(page_of(words_spec({"x", "y"}, {4, 4})), "g", "data-idx"), "data-lbl"),
              (std::vector<std::string>{"x", "y"}));
}

TEST(NetworkLabels, SizeBoundsAndEscaping) {
    // Crossed bounds: min_font 40 is above 0.6 x 50 = 30; the upper bound wins.
    wordcloud::WordCloudSpec s = words_spec({"big", "small"}, {10, 1});
    s.min_font = 40;
    s.max_font = 50;
    // The upper bound has to be applied last for both labels to come out at 30.
    EXPECT_EQ(column(elements(page_of(s), "text", "font-weight=\"700\" font-size"), "font-size"),
              (std::vector<std::string>{"30.00", "30.00"}));
    // Default fonts: 0.55 x 72 = 39.6 lies inside [12, 43.2]; 0.55 x 12 is raised to 12.
    s = words_spec({"big", "small"}, {10, 1});
    EXPECT_EQ(column(elements(page_of(s), "text", "font-weight=\"700\" font-size"), "font-size"),
              (std::vector<std::string>{"39.60", "12.00"}));

    s = words_spec({"<a&\"b'>"}, {1});
    const std::string page = page_of(s);
    // The ampersand must be escaped before the other characters, or in the same pass; otherwise
    // the & of &lt; would be escaped again.
    EXPECT_EQ(elements(page, "g", "data-idx")[0]["data-lbl"], "&lt;a&amp;&quot;b&#39;&gt;");
    EXPECT_EQ(texts(elements(page, "text", "font-weight=\"700\" font-size")), (std::vector<std::string>{"&lt;a&amp;&quot;b&#39;&gt;"}));
    EXPECT_EQ(page.find("<a&"), std::string::npos);
}

TEST(NetworkPage, EmptyAndGroups) {
    // Either list being empty leaves the page string untouched, without even a frame.
    EXPECT_EQ(page_of(words_spec({}, {1})), "");
    EXPECT_EQ(page_of(words_spec({"a"}, {})), "");
    const std::string page = page_of(words_spec({"a"}, {1}));
    // The edge group is written even without links. It comes before the nodes because SVG paints
    // in document order, which keeps links under the circles.
    EXPECT_NE(page.find("<g class=\"tw-edges\" pointer-events=\"none\"></g><g class=\"tw-nodes\">"), std::string::npos);
    EXPECT_NE(page.find(".tw-bg{fill:#ffffff}"), std::string::npos);
}

}  // namespace
