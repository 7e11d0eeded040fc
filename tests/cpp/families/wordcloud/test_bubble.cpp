// The bubble word cloud: radii, packing (the bounded search against the plain
// one), labels and the worked edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "services/plot/statistical/wordcloud/bubble.h"
#include "support/page_probe.h"

namespace wc = tarn::wordcloud;
namespace bubble = tarn::wordcloud::bubble;
using tarn_test::column;
using tarn_test::elements;

namespace {

std::string page_of(const wc::WordCloudSpec& spec) {
    std::string page;
    bubble::render(page, spec);
    return page;
}

wc::WordCloudSpec words(std::vector<double> freqs) {
    wc::WordCloudSpec s;
    for (std::size_t i = 0; i < freqs.size(); ++i) s.words.push_back("w" + std::to_string(i));
    s.frequencies = std::move(freqs);
    return s;
}

TEST(WordCloudBubble, OneWordAtTheCentre) {
    wc::WordCloudSpec s = words({10});
    s.title = "T";
    const std::string page = page_of(s);
    const auto circles = elements(page, "circle");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]["cx"], "450.00");
    EXPECT_EQ(circles[0]["cy"], "269.00");
    EXPECT_EQ(circles[0]["r"], "73.92");
    const auto label = elements(page, "text", "data-idx=");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0]["font-size"], "29.57");
    EXPECT_EQ(label[0]["data-kv-Pct"], "100.00%");
    // White does not read on the first palette colour's light bubble.
    EXPECT_EQ(label[0]["fill"], "#1f2937");
}

TEST(WordCloudBubble, RadiiAndLabelSizes) {
    struct Case {
        std::vector<double> freqs;
        std::vector<std::string> radii;  // in prepared order
        std::vector<std::string> fonts;
        std::vector<std::string> pcts;
    };
    // Default 900 x 500, no title: 0.16 min(900, 492) = 78.72.
    for (const Case& c : {Case{{0, 0}, {"12.00", "12.00"}, {"12.00", "12.00"}, {"0.00%", "0.00%"}},
                          Case{{0.25, 0}, {"45.36", "12.00"}, {"18.14", "12.00"}, {"100.00%", "0.00%"}},
                          Case{{4, -1}, {"78.72", "0.00"}, {"31.49", "0.00"}, {"133.33%", "-33.33%"}}}) {
        const std::string page = page_of(words(c.freqs));
        EXPECT_EQ(column(elements(page, "circle"), "r"), c.radii);
        EXPECT_EQ(column(elements(page, "text", "data-idx="), "font-size"), c.fonts);
        EXPECT_EQ(column(elements(page, "text", "data-idx="), "data-kv-Pct"), c.pcts);
    }
}

TEST(WordCloudBubble, CrossedFontBoundsTakeTheUpper) {
    wc::WordCloudSpec s = words({10});
    s.min_font = 30;
    s.max_font = 40;  // 0.65 x 40 = 26 < 30: the upper bound wins
    EXPECT_EQ(elements(page_of(s), "text", "data-idx=")[0]["font-size"], "26.00");
}

TEST(WordCloudBubble, ColoursFollowTheSourcePosition) {
    // Ascending values: the last word is prepared first and sits at the centre.
    wc::WordCloudSpec s = words({1, 2, 3});
    const std::string page = page_of(s);
    const auto labels = elements(page, "text", "data-idx=");
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "w2");
    EXPECT_EQ(labels[0]["data-idx"], "0");
    EXPECT_EQ(labels[0]["x"], "450.00");
    EXPECT_EQ(column(elements(page, "circle"), "fill"), (std::vector<std::string>{"#00cc96", "#ef553b", "#636efa"}));
}

// In a small picture, sixty words' bubbles are made smaller until each has
// a spot; four hundred cannot all have one, and the rest go to the centre.
TEST(WordCloudBubble, CrowdedBubblesGoToTheCentre) {
    for (const auto& [count, least, most] :
         std::vector<std::tuple<std::size_t, std::size_t, std::size_t>>{{60, 1, 1}, {400, 300, 400}}) {
        wc::WordCloudSpec s = words(std::vector<double>(count, 5));
        s.width = 120;
        s.height = 90;
        const auto circles = elements(page_of(s), "circle");
        ASSERT_EQ(circles.size(), count);
        std::size_t centred = 0;
        for (const auto& c : circles) centred += c["cx"] == "60.00" && c["cy"] == "49.00";
        EXPECT_GE(centred, least) << count;
        EXPECT_LE(centred, most) << count;
    }
}

TEST(WordCloudBubble, BoundedSearchGivesThePlainSearchBubbles) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    const double sizes[][2] = {{900, 500}, {300, 200}, {80, 400}, {30, 30}};
    for (int round = 0; round < 40; ++round) {
        const int n = 1 + static_cast<int>(unit(rng) * 80);
        std::vector<double> radii;
        for (int i = 0; i < n; ++i) radii.push_back(60 * std::pow(unit(rng), 2) + (round % 5 == 4 ? -20 : 4));
        if (round % 7 == 6 && n > 2) radii[n / 2] = std::nan("");
        const auto& s = sizes[round % 4];
        const double top = round % 2 ? 38 : 8;
        const auto fast = bubble::place_bubbles(radii, s[0], s[1], top);
        const auto plain = bubble::place_bubbles_plain(radii, s[0], s[1], top);
        ASSERT_EQ(fast.size(), plain.size());
        for (std::size_t i = 0; i < fast.size(); ++i)
            EXPECT_EQ(std::memcmp(&fast[i], &plain[i], sizeof(bubble::PlacedBubble)), 0) << round << " " << i;
    }
}

TEST(WordCloudBubble, CandidateLimitSendsTheRestToTheCentre) {
    // The second bubble would need about 2 x 10^9 spiral steps to clear the
    // first: the limit ends its search, and the third is not searched for.
    const double big = std::numeric_limits<std::int32_t>::max();
    const std::vector<double> radii = {1e8, 1e8, 5};
    const auto placed = bubble::place_bubbles(radii, big, big, 8);
    ASSERT_EQ(placed.size(), 3u);
    for (const auto& b : placed) {
        EXPECT_DOUBLE_EQ(b.x, big / 2);
        EXPECT_DOUBLE_EQ(b.y, 8 + (big - 8) / 2);
    }
}

TEST(WordCloudBubble, EscapedWords) {
    wc::WordCloudSpec s;
    s.words = {"a&<>\"'"};
    s.frequencies = {1};
    const std::string page = page_of(s);
    const auto label = elements(page, "text", "data-idx=");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0]["data-lbl"], "a&amp;&lt;&gt;&quot;&#39;");
    EXPECT_EQ(label[0].text, "a&amp;&lt;&gt;&quot;&#39;");
    EXPECT_EQ(page_of(wc::WordCloudSpec{}), "");
}

}  // namespace

// Forty words of close counts do not all find a spot at their sizes in the
// default picture: the cloud makes its bubbles smaller until each has one,
// rather than sending the rest to the centre under the first.
TEST(WordCloudBubble, BubblesShrinkUntilEachHasASpot) {
    std::vector<double> counts;
    for (int i = 0; i < 40; ++i) counts.push_back(60 + (i * 37) % 41);
    const auto circles = elements(page_of(words(counts)), "circle");
    ASSERT_EQ(circles.size(), 40u);
    std::vector<std::pair<std::string, std::string>> centres;
    for (const auto& c : circles) centres.emplace_back(c["cx"], c["cy"]);
    std::sort(centres.begin(), centres.end());
    EXPECT_EQ(std::adjacent_find(centres.begin(), centres.end()), centres.end());
}
