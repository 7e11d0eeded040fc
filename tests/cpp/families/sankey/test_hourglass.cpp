// The hourglass Sankey: the left column, the ring, the strokes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sankey_page_probe.h"
#include "services/plot/statistical/sankey/hourglass.h"

namespace hourglass = tarn::sankey::hourglass;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::sankey_spec;
using tarn_test::texts;

namespace {

// The ring's segments, told from the strokes (which are marks too) by their
// white edge.
constexpr std::string_view RING = "stroke=\"#ffffff\"";

TEST(SankeyHourglass, WorkedExample) {
    const std::string page = hourglass::render(sankey_spec({"A", "B", "C"}, {0, 0}, {1, 2}, {3, 1}));
    const auto strokes = elements(page, "path", "data-src=");
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0]["data-tgt"], "2");
    EXPECT_EQ(strokes[0]["stroke-width"], "3.35");
    EXPECT_EQ(strokes[0]["stroke"], "#ef553b");
    EXPECT_EQ(
        strokes[0]["d"],
        "M 190.00 275.00 C 314.00 275.00 314.00 262.10 438.00 262.10 C 517.24 262.10 517.24 351.53 596.49 351.53");
    EXPECT_EQ(strokes[1]["stroke-width"], "5.55");
    EXPECT_EQ(strokes[1]["stroke"], "#636efa");
    // Edge 1 (A to C, weight 1) is mark 3 + 1, after the three nodes.
    EXPECT_EQ(strokes[0]["data-idx"], "4");
    EXPECT_FALSE(strokes[0].has("data-lbl"));
    EXPECT_EQ(strokes[0]["data-kv-weight"], "1");

    const auto dots = elements(page, "circle", "data-idx=");
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0]["data-lbl"], "A");
    EXPECT_EQ(dots[0]["data-kv-total"], "4");
    EXPECT_EQ(dots[0]["cy"], "275.00");
    const auto left_label = elements(page, "text", "font-size=\"8.6\"");
    EXPECT_EQ(left_label[0]["y"], "278.00");
    EXPECT_EQ(left_label[0].text, "A");

    const auto segments = elements(page, "path", RING);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(column(segments, "data-kv-total"), (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(segments[0]["d"],
              "M 595.85 172.78 L 591.68 149.14 A 114.70 114.70 0 0 1 678.72 355.11 L 664.68 335.65 A 90.70 90.70 0 0 0 "
              "595.85 172.78 Z");
    const auto labels = elements(page, "text", "font-size=\"11\"");
    EXPECT_EQ(column(labels, "x"), (std::vector<std::string>{"726.46", "590.82"}));
    EXPECT_EQ(column(labels, "y"), (std::vector<std::string>{"213.56", "385.06"}));
    EXPECT_EQ(column(labels, "text-anchor"), (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(labels[0]["transform"], "rotate(-22.91 726.46 213.56)");
    EXPECT_EQ(labels[1]["transform"], "rotate(279.59 590.82 385.06)");
}

TEST(SankeyHourglass, OnlyPureSourcesDrawStrokes) {
    // Chain 0 -> 1 -> 2 and a loop on 2: one stroke, yet node 2's segment
    // is sized by both edges into it.
    const std::string page = hourglass::render(sankey_spec({"a", "b", "c"}, {0, 1, 2}, {1, 2, 2}, {4, 4, 5}));
    EXPECT_EQ(column(elements(page, "path", "data-src="), "data-tgt"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(column(elements(page, "path", RING), "data-idx"), (std::vector<std::string>{"1", "2"}));
}

TEST(SankeyHourglass, InvalidEndsAndShortLists) {
    // Only 3 edges exist; edge 1 has a source of -1 (its target still on the
    // ring), edge 2 a target of 3 (its source still a dot).
    auto spec = sankey_spec({"a", "b", "c"}, {0, -1, 2, 0, 0}, {1, 1, 3}, {1, 1, 1, 50});
    const std::string page = hourglass::render(spec);
    EXPECT_EQ(column(elements(page, "circle", "data-idx="), "data-idx"), (std::vector<std::string>{"0", "2"}));
    const auto strokes = elements(page, "path", "data-src=");
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0]["stroke-width"], "5.55");  // weight 1 of wmax 1
}

TEST(SankeyHourglass, WeightsOrderAndExtremes) {
    const double nan = std::nan("");
    const std::string page =
        hourglass::render(sankey_spec({"a", "b", "c", "d", "R"}, {0, 1, 2, 3}, {4, 4, 4, 4}, {nan, 0, -4, 0}));
    const auto strokes = elements(page, "path", "data-src=");
    // Ascending, equal weights in edge order, NaN last.
    EXPECT_EQ(column(strokes, "data-src"), (std::vector<std::string>{"2", "1", "3", "0"}));
    EXPECT_EQ(column(strokes, "stroke-width"), (std::vector<std::string>{"0.00", "0.35", "0.35", "0.00"}));
}

TEST(SankeyHourglass, PaletteAndEscapes) {
    auto spec = sankey_spec({"<a>", "b&c", "'d'"}, {0, 0}, {1, 2}, {1, 1});
    spec.palette = {0xff123456};
    spec.title = "Soil \"flows\"";
    const std::string page = hourglass::render(spec);
    EXPECT_EQ(column(elements(page, "path", RING), "fill"), (std::vector<std::string>{"#123456", "#123456"}));
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"11\"")), (std::vector<std::string>{"b&amp;c", "&#39;d&#39;"}));
    EXPECT_NE(page.find(">&lt;a&gt;</text>"), std::string::npos);
    EXPECT_NE(page.find(">Soil &quot;flows&quot;</text>"), std::string::npos);
}

TEST(SankeyHourglass, TinyPictureWritesNegativeCoordinates) {
    auto spec = sankey_spec({"a", "b"}, {0}, {1}, {1});
    spec.width = 200;
    spec.height = 60;
    const std::string page = hourglass::render(spec);
    EXPECT_EQ(elements(page, "circle", "data-idx=")[0]["cy"], "45.00");
    EXPECT_NE(elements(page, "path", RING)[0]["d"].find("-"), std::string::npos);
}

TEST(SankeyHourglass, CrowdedNamesAreFittedOnThePage) {
    // Three senders into two ring segments, short names: nothing more.
    const std::string plain = hourglass::render(sankey_spec({"a", "b", "c", "X", "Y"}, {0, 1, 2}, {3, 4, 3}, {4, 4, 5}));
    EXPECT_EQ(plain.find("data-tw-names"), std::string::npos);
    EXPECT_EQ(plain.find("class=\"tw-h"), std::string::npos);
    struct Case {
        std::vector<std::string> labels;
        std::vector<std::int32_t> sources, targets;
        std::vector<double> weights;
    };
    std::vector<std::string> many;
    std::vector<std::int32_t> from, to;
    for (int i = 0; i < 80; ++i) {
        many.push_back("S" + std::to_string(i));
        from.push_back(i);
        to.push_back(80);
    }
    many.push_back("R");
    const std::string long_name(120, 'n');
    // Senders one under another closer than their line; a sender's name
    // past the picture's left edge; a ring name past its right edge; ring
    // names of thin segments side by side.
    for (const Case& c : {Case{many, from, to, std::vector<double>(80, 1)},
                          Case{{long_name, "X"}, {0}, {1}, {1}}, Case{{"a", long_name}, {0}, {1}, {1}},
                          Case{{"a", "Leaves", "Fruit", "Roots"}, {0, 0, 0}, {1, 2, 3}, {1e-9, 1e-9, 1}}}) {
        const std::string page = hourglass::render(sankey_spec(c.labels, c.sources, c.targets, c.weights));
        EXPECT_NE(page.find("<script data-tw-names=\".tw-hl;.tw-hr\" data-tw-clear=\"text\">"), std::string::npos)
            << c.labels[0];
        EXPECT_EQ(elements(page, "text", "class=\"tw-hl\"").size() + elements(page, "text", "class=\"tw-hr\"").size(),
                  c.labels.size())
            << c.labels[0];
    }
}

TEST(SankeyHourglass, NothingToDraw) {
    EXPECT_EQ(hourglass::render(sankey_spec({"a", "b"}, {0, 1}, {1, 0}, {1, 1})), "");
    EXPECT_EQ(hourglass::render(sankey_spec({"a"}, {0}, {0}, {1})), "");
    EXPECT_EQ(hourglass::render(sankey_spec({}, {0}, {1}, {1})), "");
    EXPECT_EQ(hourglass::render(sankey_spec({"a", "b"}, {0}, {1}, {})), "");
}

}  // namespace
