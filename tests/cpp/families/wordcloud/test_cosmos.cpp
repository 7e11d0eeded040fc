// The cosmos page: root, filters, star field, links, the five marks of a
// node with their sizes, shares, colours, title and background.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "services/plot/statistical/wordcloud/cosmos.h"
#include "services/plot/statistical/wordcloud/cosmos_layout.h"
#include "support/page_probe.h"

namespace wordcloud = tarn::wordcloud;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;

namespace {

wordcloud::WordCloudSpec words_spec(std::vector<std::string> words, std::vector<double> frequencies) {
    wordcloud::WordCloudSpec s;
    s.words = std::move(words);
    s.frequencies = std::move(frequencies);
    s.variant = 7;
    return s;
}

std::string page_of(const wordcloud::WordCloudSpec& s) {
    std::string page;
    wordcloud::cosmos::render(page, s);
    return page;
}

TEST(CosmosPage, ThreeStarsWithTheirLinks) {
    const std::string page = page_of(words_spec({"a", "b", "c"}, {1, 5, 3}));
    EXPECT_NE(page.find("<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"group\" width=\"900\" height=\"500\" "
                        "viewBox=\"0 0 900 500\" data-tw-layout=\"none\"><defs><radialGradient id=\"csbg\""),
              std::string::npos);
    EXPECT_NE(page.find("</defs><rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/><g id=\"cs-stars\" "
                        "pointer-events=\"none\"><circle cx=\"234.90\" cy=\"455.37\" r=\"0.37\" fill=\"#94a3b8\" "
                        "fill-opacity=\"0.20\"/>"),
              std::string::npos);
    EXPECT_EQ(count(page, "fill=\"#94a3b8\""), 173u);
    const auto paths = elements(page, "path");
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0]["d"], "M 468.20 50.68 Q 483.98 156.52 450.00 258.00");
    EXPECT_EQ(column(paths, "stroke-opacity"), (std::vector<std::string>{"0.20", "0.14", "0.24"}));
    EXPECT_EQ(column(paths, "stroke"), (std::vector<std::string>{"#636efa", "#636efa", "#ef553b"}));
    EXPECT_EQ(paths[0]["stroke-width"], "0.45");

    // Word b: radius 26 at the centre; marks in word order, not rank order.
    const auto b = elements(page, "circle", "cx=\"450.00\" cy=\"258.00\"");
    EXPECT_EQ(column(b, "r"), (std::vector<std::string>{"72.80", "39.00", "26.00", "5.72"}));
    EXPECT_EQ(column(b, "filter"), (std::vector<std::string>{"url(#cs-outer)", "url(#cs-mid)", "url(#cs-core)", "<missing>"}));
    EXPECT_EQ(column(b, "fill"), (std::vector<std::string>{"#ef553b", "#ef553b", "#ef553b", "#ffffff"}));
    const auto labels = elements(page, "text", "data-idx");
    EXPECT_EQ(column(labels, "data-lbl"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(labels[1]["font-size"], "32.80");
    EXPECT_EQ(labels[1]["y"], "318.80");
    EXPECT_EQ(labels[1]["font-weight"], "600");
    EXPECT_EQ(labels[1]["fill-opacity"], "0.88");
}

// The stars of the page's own size, whatever size the page before had.
TEST(CosmosPage, StarsOfEachPagesSize) {
    const auto stars_of = [](std::int32_t width, std::int32_t height) {
        wordcloud::WordCloudSpec s = words_spec({"a", "b"}, {1, 2});
        s.width = width;
        s.height = height;
        const std::string page = page_of(s);
        const std::size_t from = page.find("<g id=\"cs-stars\"");
        return page.substr(from, page.find("</g>", from) - from);
    };
    const std::string wide = stars_of(900, 500);
    const std::string small = stars_of(300, 200);
    EXPECT_EQ(count(small, "<circle"), wordcloud::cosmos::star_field(300, 200).size());
    EXPECT_EQ(count(wide, "<circle"), wordcloud::cosmos::star_field(900, 500).size());
    EXPECT_NE(small, wide);
    EXPECT_EQ(stars_of(900, 500), wide);
    EXPECT_EQ(stars_of(300, 200), small);
    // One side the same, the other not: a field of its own.
    EXPECT_EQ(count(stars_of(900, 1500), "<circle"), wordcloud::cosmos::star_field(900, 1500).size());
}

// A crowd of stars whose names stand on later stars' glows and on each
// other: every name is written over all the stars, the more frequent first
// to keep its place, and a word whose name gives way keeps its tooltip on
// its star's core. A page whose names stand clear writes each with its star.
TEST(CosmosPage, CrowdedNamesStandOverEveryStarAndGiveWay) {
    std::vector<std::string> words;
    std::vector<double> frequencies;
    for (int k = 0; k < 40; ++k) {
        words.push_back("word" + std::to_string(k));
        frequencies.push_back(40 - k);
    }
    wordcloud::WordCloudSpec s = words_spec(words, frequencies);
    s.width = 300;
    s.height = 200;
    const std::string page = page_of(s);
    const std::size_t names_at = page.find("<g id=\"cs-names\">");
    ASSERT_NE(names_at, std::string::npos);
    const std::string nodes = page.substr(page.find("<g id=\"cs-nodes\">"), names_at - page.find("<g id=\"cs-nodes\">"));
    const std::string names = page.substr(names_at);
    EXPECT_EQ(count(nodes, "<text"), 0u);
    const auto shown = elements(names, "text", "data-idx");
    const auto gave_way = elements(nodes, "circle", "data-idx");
    EXPECT_GT(gave_way.size(), 0u);
    EXPECT_EQ(shown.size() + gave_way.size(), 40u);
    // The most frequent word keeps its name; each word is named once.
    EXPECT_EQ(shown[0]["data-lbl"], "word0");
    std::vector<std::string> all = column(shown, "data-idx"), cores = column(gave_way, "data-idx");
    all.insert(all.end(), cores.begin(), cores.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    for (const auto& core : gave_way) EXPECT_EQ(core["fill-opacity"], "0.88");

    // Two stars far apart: each name with its star, none over the stars.
    const std::string apart = page_of(words_spec({"a", "b"}, {1, 1}));
    EXPECT_EQ(apart.find("cs-names"), std::string::npos);
    EXPECT_EQ(count(apart, "<circle data-idx"), 0u);
}

// Twelve stars of one frequency put the last one near the picture's foot:
// its name, written under it, reached 11-24 px past the picture. A name
// past the foot stands above its star; every name written stands inside.
TEST(CosmosPage, NamesKeepAboveThePicturesFoot) {
    wordcloud::WordCloudSpec s = words_spec(
        {"A", "Z\xC3\xBCrich Gr\xC3\xB6\xC3\x9F" "e", "C", "\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD", "x", "Sales team",
         "Tel Aviv", "Ho Chi Minh", "A 2", "Zurich 2", "C 2", "\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD 2"},
        std::vector<double>(12, 64));
    s.title = "T";
    const std::string page = page_of(s);
    const auto names = elements(page, "text", "data-idx");
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        const double baseline = std::stod(name["y"]), font = std::stod(name["font-size"]);
        EXPECT_LE(baseline + 0.21 * font, s.height - 2 + 0.01) << name["data-lbl"];
        EXPECT_GE(baseline - 0.73 * font, 0) << name["data-lbl"];
    }
}

TEST(CosmosPage, SmallNodeAndLabelBounds) {
    // A frequency of 0 beside 10: radius 3.5, highlight raised to 1, label 9.18.
    std::string page = page_of(words_spec({"top", "zero"}, {10, 0}));
    const auto small = elements(page, "circle", "fill-opacity=\"0.88\"");
    EXPECT_EQ(small[1]["r"], "3.50");
    EXPECT_EQ(elements(page, "circle", "fill=\"#ffffff\"")[1]["r"], "1.00");
    EXPECT_EQ(elements(page, "text", "data-idx")[1]["font-size"], "9.18");
    // max_font 10: span 10 and label bound 8, below 8.5: the upper bound wins.
    wordcloud::WordCloudSpec s = words_spec({"top"}, {10});
    s.max_font = 10;
    EXPECT_EQ(elements(page_of(s), "text", "data-idx")[0]["font-size"], "8.00");
}

struct ShareCase {
    std::vector<double> frequencies;
    std::vector<std::string> pct;
};

class CosmosShares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(CosmosShares, OfTheWholeList) {
    std::vector<std::string> words(GetParam().pct.size(), "w");
    const auto labels = elements(page_of(words_spec(words, GetParam().frequencies)), "text", "data-idx");
    EXPECT_EQ(column(labels, "data-kv-Pct"), GetParam().pct);
}

INSTANTIATE_TEST_SUITE_P(Worked, CosmosShares,
                         ::testing::Values(ShareCase{{50, 30, 20}, {"50.00%", "30.00%", "20.00%"}},
                                           ShareCase{{0.2, 0.3}, {"20.00%", "30.00%"}},  // total raised to 1
                                           ShareCase{{5, 5, 90}, {"5.00%", "5.00%"}},    // extra frequency counts
                                           ShareCase{{-5, 15}, {"-50.00%", "150.00%"}}));

TEST(CosmosPage, ColoursTitleBackgroundAndEmpty) {
    std::vector<std::string> words(11, "w");
    wordcloud::WordCloudSpec s = words_spec(words, std::vector<double>(11, 1));
    // Ten dark colours, each of which reads on the nodes' light glows as it
    // is: the eleventh name takes the first again.
    s.palette = {0x1e3a8a, 0x7f1d1d, 0x14532d, 0x581c87, 0x713f12, 0x134e4a, 0x831843, 0x312e81, 0x7c2d12, 0x1f2937};
    auto labels = elements(page_of(s), "text", "data-idx");
    EXPECT_EQ(labels[0]["fill"], "#1e3a8a");
    EXPECT_EQ(labels[1]["fill"], "#7f1d1d");
    EXPECT_EQ(labels[10]["fill"], "#1e3a8a");
    // A light palette colour is shaded in its own hue until it reads.
    s.palette = {};
    EXPECT_EQ(elements(page_of(s), "text", "data-idx")[0]["fill"].substr(0, 1), "#");
    EXPECT_NE(elements(page_of(s), "text", "data-idx")[0]["fill"], "#636efa");
    s.palette = {0x123456};
    std::string page = page_of(s);
    EXPECT_EQ(count(page, "#123456"), 11u * 4 + elements(page, "path").size());

    s = words_spec({"<x>&'"}, {1});
    s.width = 901;
    s.title = "Sky & stars";
    s.background = "#1a202c";
    page = page_of(s);
    EXPECT_NE(page.find("<text x=\"450\" y=\"30\" text-anchor=\"middle\" font-family=\"'Segoe UI',Arial,sans-serif\" "
                        "font-size=\"14\" font-weight=\"700\" fill=\"#1a202c\" letter-spacing=\"1.5\" class=\"tw-ttl\">Sky &amp; stars</text>"),
              std::string::npos);
    EXPECT_NE(page.find("<g id=\"cs-edges\"></g>"), std::string::npos);
    EXPECT_NE(page.find(".tw-bg{fill:#1a202c}"), std::string::npos);
    EXPECT_EQ(page.find(".tw-bg{fill:#ffffff}"), std::string::npos);
    labels = elements(page, "text", "data-idx");
    EXPECT_EQ(labels[0]["data-lbl"], "&lt;x&gt;&amp;&#39;");
    EXPECT_EQ(labels[0].text, "&lt;x&gt;&amp;&#39;");
    // A title moves the centre down: top 46.
    EXPECT_EQ(elements(page, "circle", "fill-opacity=\"0.88\"")[0]["cy"], "273.00");

    s.background = "#FFFFFF";
    EXPECT_NE(page_of(s).find(".tw-bg{fill:#ffffff}"), std::string::npos);
    EXPECT_EQ(page_of(words_spec({}, {1})), "");
    EXPECT_EQ(page_of(words_spec({"a"}, {})), "");
}

}  // namespace
