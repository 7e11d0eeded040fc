// Word output, the title line, the page finish with its background rule, and
// the packed pages through the dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/plot/statistical/wordcloud/common.h"
#include "services/plot/statistical/wordcloud/render_wordcloud_html.h"
#include "kit/numfmt.h"
#include "support/page_probe.h"

namespace wc = tarn::wordcloud;
namespace common = tarn::wordcloud::common;
using tarn_test::column;
using tarn_test::elements;

namespace {

std::string page_of(const wc::WordCloudSpec& spec) {
    std::string page;
    wc::render_wordcloud_html(page, spec);
    return page;
}

wc::WordCloudSpec two_words() {
    wc::WordCloudSpec s;
    s.words = {"first", "second"};
    s.frequencies = {42, 38};
    return s;
}

TEST(WordCloudOutput, WordElements) {
    const std::string page = page_of(two_words());
    const auto words = elements(page, "text", "data-idx=");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(column(words, "data-v"), (std::vector<std::string>{"42.00", "38.00"}));
    EXPECT_EQ(column(words, "data-kv-Pct"), (std::vector<std::string>{"52.50%", "47.50%"}));
    // The palette's first two colours, shaded in their hues to read on white.
    EXPECT_EQ(column(words, "fill"), (std::vector<std::string>{"#5c66e9", "#cc4832"}));
    EXPECT_EQ(column(words, "font-size"), (std::vector<std::string>{"72.00", "12.00"}));
    EXPECT_EQ(words[0]["text-anchor"], "middle");
    EXPECT_EQ(words[0]["style"], "cursor:pointer");
    EXPECT_EQ(words[0].text, "first");

    // Sorted ascending, the second word comes first in the sorted list: it
    // takes the first colour while the first word keeps rank 0.
    wc::WordCloudSpec sorted = two_words();
    sorted.sort_order = "asc";
    const auto again = elements(page_of(sorted), "text", "data-idx=");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].text, "first");
    EXPECT_EQ(again[0]["data-idx"], "0");
    EXPECT_EQ(again[0]["fill"], "#cc4832");
    EXPECT_EQ(again[1]["fill"], "#5c66e9");
}

TEST(WordCloudOutput, PlacedBoxGivesPosition) {
    common::PreparedWords p;
    p.words = {"a<b", "x"};
    p.values = {-0.001, 0};
    p.sizes = {10, 10};
    p.source_index = {4, 0};
    p.total = 0;
    const std::vector<common::PlacedWord> placed = {{100, 50, 30, 17, 10, 0}};
    const std::vector<std::uint32_t> palette = {0x0000ff, 0x006400, 0xff0000};
    std::string svg;
    common::write_words(svg, placed, p, palette);
    const auto e = elements(svg, "text");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]["x"], "115.00");
    EXPECT_EQ(e[0]["y"], "62.24");
    EXPECT_EQ(e[0]["data-v"], "-0.00");
    EXPECT_EQ(e[0]["data-kv-Pct"], "0.00%");  // total 0
    EXPECT_EQ(e[0]["data-lbl"], "a&lt;b");
    EXPECT_EQ(e[0]["fill"], "#006400");  // source position 4 of three colours
    EXPECT_EQ(e[0].text, "a&lt;b");
}

TEST(WordCloudOutput, GapsInTheIndexForWordsLeftOut) {
    wc::WordCloudSpec s;
    s.width = 200;
    s.height = 120;
    s.words = {"a", "an extremely long word that cannot fit", "b"};
    s.frequencies = {3, 2, 1};
    EXPECT_EQ(column(elements(page_of(s), "text", "data-idx="), "data-idx"),
              (std::vector<std::string>{"0", "2"}));
}

TEST(WordCloudOutput, TitleLine) {
    std::string svg;
    common::svg_title(svg, 901, "A & B");
    EXPECT_EQ(svg,
              "<text x=\"450\" y=\"24\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" "
              "font-size=\"15\" font-weight=\"700\" fill=\"#0f172a\" class=\"tw-ttl\">A &amp; B</text>");
    svg.clear();
    common::svg_title(svg, 900, "");
    EXPECT_EQ(svg, "");
}

TEST(WordCloudOutput, BackgroundRule) {
    struct Case {
        std::optional<std::string> background;
        std::string rule;  // the rule the page holds
    };
    for (const Case& c : {Case{std::nullopt, ".tw-bg{fill:#ffffff}"}, Case{"#FFFFFF", ".tw-bg{fill:#ffffff}"},
                          Case{"black", ".tw-bg{fill:black}"}, Case{"#ffffff ", ".tw-bg{fill:#ffffff }"},
                          Case{"red}</style><b>", ".tw-bg{fill:red\\7d \\3c /style>\\3c b>}"}}) {
        wc::WordCloudSpec s = two_words();
        s.background = c.background;
        const std::string page = page_of(s);
        EXPECT_NE(page.find(c.rule), std::string::npos) << c.rule;
        EXPECT_EQ(page.find("</style><b>"), std::string::npos);
    }
}

TEST(WordCloudOutput, NothingToDrawGivesTheEmptyText) {
    for (std::uint8_t variant : {0, 1, 4}) {
        wc::WordCloudSpec s;
        s.variant = variant;
        s.words = {"a"};
        EXPECT_EQ(page_of(s), "");
        s.words.clear();
        s.frequencies = {1};
        EXPECT_EQ(page_of(s), "");
    }
}

TEST(WordCloudOutput, TitleMovesThePlacementArea) {
    wc::WordCloudSpec s;
    s.words = {"solo"};
    s.frequencies = {1};
    s.title = "T";
    // One word at the centre of the area below 38: 38 + 462 / 2 = 269.
    const auto with_title = elements(page_of(s), "text", "data-idx=");
    ASSERT_EQ(with_title.size(), 1u);
    EXPECT_EQ(with_title[0]["x"], "450.00");
    const double h = 1.3 * 12 + 4;
    EXPECT_EQ(with_title[0]["y"], tarn::kit::fmt_f2(269 - h / 2 + h * 0.72));
    s.title.clear();
    const auto without = elements(page_of(s), "text", "data-idx=");
    EXPECT_EQ(without[0]["y"], tarn::kit::fmt_f2(254 - h / 2 + h * 0.72));
}

}  // namespace

namespace {

// A name of 120 characters.
const std::string LONG_NAME =
    "Northern regional distribution centre for chilled goods, returns and the weekly crate count kept by the "
    "depot ledger #1";

}  // namespace

TEST(WordCloudOutput, WordsTooWideForThePictureAreSetSmallerOrCut) {
    struct Case {
        std::uint8_t variant;
        const char* name;
    };
    for (const Case& c : {Case{0, "basic"}, Case{5, "context"}, Case{6, "neuron"}, Case{4, "bubble"},
                          Case{7, "cosmos"}}) {
        // In a picture 900 wide the long word fits at a smaller size, whole;
        // in one 300 wide not even at the least size: it is cut there.
        for (const std::int32_t width : {900, 300}) {
            wc::WordCloudSpec s;
            s.variant = c.variant;
            s.width = width;
            s.height = 400;
            s.words = {LONG_NAME, "crates"};
            s.frequencies = {90, 10};
            const std::string page = page_of(s);
            const auto words = elements(page, "text", "data-lbl=\"Northern");
            ASSERT_EQ(words.size(), 1u) << c.name << " " << width;
            // The whole word stays in the tooltip.
            EXPECT_EQ(column(words, "data-lbl")[0], LONG_NAME) << c.name;
            const std::string drawn = texts(words)[0];
            const double size = std::stod(column(words, "font-size")[0]);
            const bool cut = drawn.ends_with("&#8230;");
            const std::string letters = cut ? drawn.substr(0, drawn.size() - 7) + "x" : drawn;
            EXPECT_LE(common::text_box_width(letters, size, 0), width) << c.name << " " << width << ": " << drawn;
            if (width == 300) {
                EXPECT_TRUE(cut) << c.name << ": " << drawn;
                EXPECT_TRUE(LONG_NAME.starts_with(drawn.substr(0, drawn.size() - 7))) << c.name;
            }
        }
    }
}

TEST(WordCloudOutput, AContextTooCrowdedForItsFrameIsSetSmallerTogether) {
    // Sixty words of a dozen letters at up to 72 px would cover the frame
    // more than once: they are set smaller in proportion until they cover
    // about a third of it (the room beside their letters shrinks less),
    // the largest still the largest, none below min_font.
    wc::WordCloudSpec s;
    s.variant = 5;
    s.min_font = 4;  // no word held at the least size
    for (int i = 0; i < 60; ++i) {
        s.words.push_back("distribution" + std::to_string(i));
        s.frequencies.push_back(600.0 - 9 * i);
    }
    const std::string page = page_of(s);
    const auto words = elements(page, "text", "data-idx=");
    ASSERT_EQ(words.size(), 60u);
    double covered = 0;
    std::vector<double> sizes;
    for (const auto& w : words) {
        const double size = std::stod(w["font-size"]);
        sizes.push_back(size);
        covered += common::text_box_width(w.text, size, 4) * 1.1 * size;
        EXPECT_GE(size, s.min_font);
    }
    const double room = (900 - 12) * (500 - 8 - 4);
    EXPECT_LE(covered, 0.37 * room);
    EXPECT_GT(covered, 0.3 * room);
    EXPECT_EQ(std::max_element(sizes.begin(), sizes.end()) - sizes.begin(), 0);
    EXPECT_LT(sizes[0], 72);
}
