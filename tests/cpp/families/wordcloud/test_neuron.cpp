// The neuron page: nodes from the placed words, two synapses a node, colours
// by rank and by source position, the fading of long synapses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "services/plot/statistical/wordcloud/neuron.h"
#include "support/page_probe.h"

namespace wordcloud = tarn::wordcloud;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;

namespace {

// Only the words, their frequencies and the variant are set. Every other field keeps its default,
// so the pages below are 900 by 500 unless a test changes s.
wordcloud::WordCloudSpec words_spec(std::vector<std::string> words, std::vector<double> frequencies) {
    wordcloud::WordCloudSpec s;
    s.words = std::move(words);
    s.frequencies = std::move(frequencies);
    s.variant = 6;
    return s;
}

// Calls the neuron renderer directly, not through render_wordcloud_html. The string starts empty,
// so an empty result means that nothing was written.
std::string page_of(const wordcloud::WordCloudSpec& s) {
    std::string page;
    wordcloud::neuron::render(page, s);
    return page;
}

TEST(NeuronPage, OneWordHasNoSynapse) {
    const std::string page = page_of(words_spec({"solo"}, {3}));
    // The group for the lines is written even when it holds none, and it comes before the nodes:
    // SVG paints in document order, so lines lie under circles and words.
    EXPECT_NE(page.find("<g id=\"nrn-edges\"></g><g id=\"nrn-nodes\">"), std::string::npos);
    const auto circles = elements(page, "circle");
    // A node is two circles, both scaled from r: the faint glow first at 1.6 x 6.6 = 10.56, then
    // the core at 0.35 x 6.6 = 2.31.
    ASSERT_EQ(circles.size(), 2u);
    // Size 12 (one word takes min_font): r = max(6.6, 4) = 6.6.
    EXPECT_EQ(column(circles, "r"), (std::vector<std::string>{"10.56", "2.31"}));
    EXPECT_EQ(column(circles, "filter"), (std::vector<std::string>{"url(#nrngf)", "url(#nrnwf)"}));
    EXPECT_EQ(column(circles, "fill-opacity"), (std::vector<std::string>{"0.07", "0.9"}));
    const auto words = elements(page, "text", "data-idx");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0]["x"], circles[0]["cx"]);
    EXPECT_EQ(words[0]["data-kv-Pct"], "100.00%");
    EXPECT_EQ(words[0]["filter"], "url(#nrnwf)");
    EXPECT_NE(page.find("<filter id=\"nrngf\" x=\"-60%\" y=\"-60%\" width=\"320%\" height=\"320%\">"
                        "<feGaussianBlur stdDeviation=\"4\" result=\"b\"/><feMerge><feMergeNode in=\"b\"/>"
                        "<feMergeNode in=\"SourceGraphic\"/></feMerge></filter>"),
              std::string::npos);
}

TEST(NeuronPage, SynapseAndNodeColours) {
    // gamma, alpha, beta with 1, 5, 3: ranks alpha 0, beta 1, gamma 2; source
    // positions alpha 1, beta 2, gamma 0.
    const std::string page = page_of(words_spec({"gamma", "alpha", "beta"}, {1, 5, 3}));
    const auto words = elements(page, "text", "data-idx");
    ASSERT_EQ(words.size(), 3u);
    // Words are written in rank order, but their fills go by source position: alpha, given second,
    // has a shade of the palette's second colour, #ef553b.
    EXPECT_EQ(column(words, "data-lbl"), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    // The palette's colours in their own hues, shaded to read on the card
    // where the glows of neighbouring nodes meet under them.
    EXPECT_EQ(column(words, "fill"), (std::vector<std::string>{"#aa3c2a", "#007657", "#4d55c2"}));
    const auto lines = elements(page, "line");
    // With three nodes each one links to both others, 3 x 2 = 6, so every pair is joined once from
    // either end.
    ASSERT_EQ(lines.size(), 6u);  // two from each node, doubled pairs kept
    // Lines leave alpha (node 0) in rank 0's colour.
    EXPECT_EQ(lines[0]["stroke"], "#636efa");
    EXPECT_EQ(lines[1]["stroke"], "#636efa");
    EXPECT_EQ(lines[0]["x1"], words[0]["x"]);
    // Lines come in pairs by the node they leave, so 2 starts beta's and 4 gamma's. Strokes go by
    // rank: gamma, first in the source, still gets the third colour.
    EXPECT_EQ(lines[2]["stroke"], "#ef553b");
    EXPECT_EQ(lines[4]["stroke"], "#00cc96");
    for (const auto& line : lines) EXPECT_EQ(line["stroke-width"], "0.6");
}

// Each node has just one other to reach, so it draws one line instead of two. The two lines cover
// the same stretch in opposite directions, each in its own start node's colour.
TEST(NeuronPage, TwoWordsDrawTwoLines) {
    const std::string page = page_of(words_spec({"one", "two"}, {2, 1}));
    const auto lines = elements(page, "line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["x1"], lines[1]["x2"]);
    EXPECT_EQ(lines[0]["y2"], lines[1]["y1"]);
    EXPECT_EQ(column(lines, "stroke"), (std::vector<std::string>{"#636efa", "#ef553b"}));
}

struct OpacityCase {
    double length;
    const char* written;
};

class NeuronOpacity : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(NeuronOpacity, FadesWithLength) {
    std::string out;
    // The function takes the squared length, so the case's length is multiplied by itself; a NaN
    // length stays NaN.
    wordcloud::neuron::put_synapse_opacity(out, GetParam().length * GetParam().length, 900, 500);
    EXPECT_EQ(out, GetParam().written) << GetParam().length;
}

// Lengths 0.3 and 100 both give 0.22, while 389 and 2000 both give 0.04: the fade is level at
// either end. NaN must still write a valid number, the faintest one.
INSTANTIATE_TEST_SUITE_P(Worked, NeuronOpacity,
                         ::testing::Values(OpacityCase{100, "0.22"}, OpacityCase{380, "0.06"}, OpacityCase{389, "0.04"},
                                           OpacityCase{2000, "0.04"}, OpacityCase{0.3, "0.22"},
                                           OpacityCase{std::nan(""), "0.04"}));

TEST(NeuronPage, TitleSharesEscapingAndEmpty) {
    // Both frequencies are zero, so the total is zero and the shares must come out as 0.00%, not
    // NaN. The tie keeps the given order, which lets words[0] be the one with markup characters.
    wordcloud::WordCloudSpec s = words_spec({"<&>", "b"}, {0, 0});
    s.width = 901;
    s.title = "Net";
    const std::string page = page_of(s);
    // Half of 901 is written as 450, the fraction dropped.
    EXPECT_NE(page.find("<text x=\"450\" y=\"24\""), std::string::npos);
    EXPECT_NE(page.find("width=\"901\" height=\"500\" viewBox=\"0 0 901 500\""), std::string::npos);
    const auto words = elements(page, "text", "data-idx");
    EXPECT_EQ(column(words, "data-kv-Pct"), (std::vector<std::string>{"0.00%", "0.00%"}));
    EXPECT_EQ(words[0]["data-lbl"], "&lt;&amp;&gt;");
    EXPECT_EQ(words[0].text, "&lt;&amp;&gt;");
    EXPECT_EQ(count(page, "<&>"), 0u);

    // The total is -2 + 6 = 4, so neg has -2 / 4 = -50%. It ranks after pos and is therefore read
    // at index 1.
    s = words_spec({"neg", "pos"}, {-2, 6});
    const auto signed_words = elements(page_of(s), "text", "data-idx");
    EXPECT_EQ(signed_words[1]["data-v"], "-2.00");
    EXPECT_EQ(signed_words[1]["data-kv-Pct"], "-50.00%");

    // Either list being empty leaves the page wholly empty, without even a frame.
    EXPECT_EQ(page_of(words_spec({}, {1})), "");
    EXPECT_EQ(page_of(words_spec({"a"}, {})), "");
}

}  // namespace
