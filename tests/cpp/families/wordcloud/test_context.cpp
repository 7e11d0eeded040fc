// The context page: word marks at the fitted layout, colours by source
// position or colour group, escaping and the empty page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/wordcloud/context.h"
#include "support/page_probe.h"

namespace wordcloud = tarn::wordcloud;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;

namespace {

wordcloud::WordCloudSpec words_spec(std::vector<std::string> words, std::vector<double> frequencies) {
    wordcloud::WordCloudSpec s;
    s.words = std::move(words);
    s.frequencies = std::move(frequencies);
    s.title = "T";
    s.variant = 5;
    return s;
}

std::vector<tarn_test::Element> word_marks(const wordcloud::WordCloudSpec& s) {
    std::string page;
    wordcloud::context::render(page, s);
    return elements(page, "text", "data-idx");
}

TEST(ContextPage, TwoWordsFittedToTheArea) {
    const auto marks = word_marks(words_spec({"big", "small"}, {10, 5}));
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(column(marks, "x"), (std::vector<std::string>{"657.95", "242.05"}));
    EXPECT_EQ(column(marks, "y"), (std::vector<std::string>{"78.50", "459.50"}));
    EXPECT_EQ(column(marks, "font-size"), (std::vector<std::string>{"72.00", "12.00"}));
    EXPECT_EQ(column(marks, "data-kv-Pct"), (std::vector<std::string>{"66.67%", "33.33%"}));
    EXPECT_EQ(marks[0]["dominant-baseline"], "central");
    EXPECT_EQ(marks[0]["text-anchor"], "middle");
    EXPECT_EQ(marks[0]["style"], "cursor:pointer");
    // One word sits on the centre whatever its frequency.
    const auto one = word_marks(words_spec({"solo"}, {0}));
    EXPECT_EQ(one[0]["x"], "450.00");
    EXPECT_EQ(one[0]["y"], "269.00");
}

struct ColourCase {
    const char* name;
    std::vector<double> frequencies;
    std::vector<std::int32_t> groups;
    std::vector<std::string> labels;
    std::vector<std::string> fills;
};

class ContextColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ContextColours, BySourceOrGroup) {
    const ColourCase& c = GetParam();
    wordcloud::WordCloudSpec s = words_spec({"a", "b", "c"}, c.frequencies);
    s.category_indices = c.groups;
    const auto marks = word_marks(s);
    EXPECT_EQ(column(marks, "data-lbl"), c.labels) << c.name;
    EXPECT_EQ(column(marks, "fill"), c.fills) << c.name;
    EXPECT_EQ(column(marks, "data-idx"), (std::vector<std::string>{"0", "1", "2"})) << c.name;
}

// The palette's first three colours, each shaded in its own hue to read on
// the white card.
INSTANTIATE_TEST_SUITE_P(
    Worked, ContextColours,
    ::testing::Values(ColourCase{"by source position", {3, 2, 1}, {}, {"a", "b", "c"}, {"#5c66e9", "#cc4832", "#008562"}},
                      ColourCase{"too few groups are ignored", {3, 2, 1}, {4, 4}, {"a", "b", "c"},
                                 {"#5c66e9", "#cc4832", "#008562"}},
                      ColourCase{"groups, negative ones as 0", {3, 2, 1}, {2, -2, 1}, {"a", "b", "c"},
                                 {"#008562", "#5c66e9", "#cc4832"}},
                      // Ascending frequencies reverse the ranks; colours keep the request positions.
                      ColourCase{"ascending", {1, 2, 3}, {}, {"c", "b", "a"}, {"#008562", "#cc4832", "#5c66e9"}}));

TEST(ContextPage, EscapingLinksAndEmpty) {
    wordcloud::WordCloudSpec s = words_spec({"<b>&\"", "x"}, {2, 1});
    s.edges_i = {0};
    s.edges_j = {1};
    std::string page;
    wordcloud::context::render(page, s);
    const auto marks = elements(page, "text", "data-idx");
    EXPECT_EQ(marks[0]["data-lbl"], "&lt;b&gt;&amp;&quot;");
    EXPECT_EQ(marks[0].text, "&lt;b&gt;&amp;&quot;");
    EXPECT_EQ(page.find("<b>&"), std::string::npos);
    // Links shape the layout but are not drawn.
    EXPECT_EQ(elements(page, "path").size(), 0u);
    EXPECT_EQ(elements(page, "line").size(), 0u);

    wordcloud::context::render(page, words_spec({}, {}));
    EXPECT_EQ(page, "");
    wordcloud::context::render(page, words_spec({"a"}, {}));
    EXPECT_EQ(page, "");
}

// A picture too small for its words: those that find no room even at the
// least size are left out, the largest kept, and a note at the foot says how
// many; a picture that holds them all writes no note.
TEST(ContextPage, WordsWithoutRoomAreLeftOutWithANote) {
    struct Case {
        std::int32_t width, height;
        bool left_out;
    };
    for (const Case& c : {Case{900, 500, false}, Case{240, 120, true}}) {
        std::vector<std::string> words;
        std::vector<double> frequencies;
        for (int i = 0; i < 150; ++i) {
            words.push_back("w" + std::to_string(1000 + i));
            frequencies.push_back(150 - i);
        }
        wordcloud::WordCloudSpec s = words_spec(words, frequencies);
        s.width = c.width;
        s.height = c.height;
        std::string page;
        wordcloud::context::render(page, s);
        const auto marks = elements(page, "text", "data-idx");
        const auto note = elements(page, "text", "tw-note");
        EXPECT_EQ(note.size(), c.left_out ? 1u : 0u) << c.width;
        if (!c.left_out) {
            EXPECT_EQ(marks.size(), 150u);
            continue;
        }
        ASSERT_LT(marks.size(), 150u);
        EXPECT_EQ(marks[0]["data-idx"], "0");
        EXPECT_EQ(note[0].text, std::to_string(150 - marks.size()) + " of 150 words left out: no room in the picture");
    }
}

}  // namespace
