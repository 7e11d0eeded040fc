// The label map: dots by category, one label per category beside its
// centroid, its frame and its bounds.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/wordcloud/labelmap.h"
#include "support/page_probe.h"

namespace wc = tarn::wordcloud;
using tarn_test::column;
using tarn_test::elements;

namespace {

std::string page_of(const wc::WordCloudSpec& spec) {
    std::string page;
    wc::labelmap::render(page, spec);
    return page;
}

wc::WordCloudSpec map_spec() {
    wc::WordCloudSpec s;
    s.points_x = {0, 10, 0, 10};
    s.points_y = {0, 10, 10, 0};
    s.category_indices = {0, 0, 1, -3};
    s.cluster_labels = {"Alpha", "Beta"};
    return s;
}

TEST(WordCloudLabelMap, DotsAndLabels) {
    const std::string page = page_of(map_spec());
    const auto dots = elements(page, "circle");
    ASSERT_EQ(dots.size(), 4u);
    // Plot box 16..884 by 12..484; larger y drawn higher up.
    EXPECT_EQ(column(dots, "cx"), (std::vector<std::string>{"16.00", "884.00", "16.00", "884.00"}));
    EXPECT_EQ(column(dots, "cy"), (std::vector<std::string>{"484.00", "12.00", "12.00", "484.00"}));
    // A negative category is category 0.
    EXPECT_EQ(column(dots, "fill"), (std::vector<std::string>{"#636efa", "#636efa", "#ef553b", "#636efa"}));

    const auto labels = elements(page, "text", "font-weight=\"700\"");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "Alpha");
    EXPECT_EQ(labels[0]["font-size"], "12.00");
    // Alpha: centroid of (0,0), (10,10), (10,0) = (6.67, 3.33) -> (594.67, 326.67);
    // w = 14 + 12 (0.72 + 4 x 0.55) = 49.04; the label goes right.
    const auto lines = elements(page, "line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["x1"], "594.67");
    EXPECT_EQ(lines[0]["y1"], "326.67");
    EXPECT_EQ(lines[0]["x2"], "624.67");
    EXPECT_EQ(lines[0]["y2"], "327.67");
    EXPECT_EQ(labels[0]["x"], "649.19");
    EXPECT_EQ(labels[0]["y"], "331.67");
    // Beta at (16, 12): the label is held at top + 8.
    EXPECT_EQ(lines[1]["y2"], "27.00");
    // The dots carry the cluster colour and so do the names, in a shade of it
    // that reads on the card.
    EXPECT_EQ(labels[1]["fill"], "#cc4832");
}

TEST(WordCloudLabelMap, LabelNearTheRightEdgeGoesLeft) {
    wc::WordCloudSpec s;
    s.points_x = {0, 100};
    s.points_y = {0, 0};
    s.category_indices = {0, 1};
    s.cluster_labels = {"L", "R"};
    const auto lines = elements(page_of(s), "line");
    ASSERT_EQ(lines.size(), 2u);
    // R's centroid is at x 884: its box (w = 14 + 12 x 0.72) goes left and
    // the leader ends on its right edge.
    EXPECT_EQ(lines[1]["x1"], "884.00");
    EXPECT_EQ(lines[1]["x2"], "854.00");
}

// A label too long for either side of its cluster starts at its leader on
// the roomier side, and the page fits the labels once laid out; a page whose
// labels fit carries no such script.
TEST(WordCloudLabelMap, ALabelTooLongForEitherSideIsFittedByThePage) {
    wc::WordCloudSpec s;
    s.points_x = {0, 100, 30};
    s.points_y = {0, 0, 0};
    s.category_indices = {0, 1, 2};
    s.cluster_labels = {"L", "R", std::string(90, 'w')};
    std::string page = page_of(s);
    const auto lines = elements(page, "line");
    const auto labels = elements(page, "text", "font-weight=\"700\"");
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(labels.size(), 3u);
    // The long one's cluster at x 276.40 (30 % of 16..884): more room right.
    EXPECT_EQ(lines[2]["x1"], "276.40");
    EXPECT_EQ(lines[2]["x2"], "306.40");
    EXPECT_EQ(labels[2]["x"], "306.40");
    EXPECT_EQ(labels[2]["text-anchor"], "start");
    // Every label is fitted, the others as they stood.
    EXPECT_EQ(column(labels, "class"), (std::vector<std::string>{"tw-lm", "tw-lm", "tw-lm"}));
    EXPECT_EQ(labels[1]["text-anchor"], "middle");
    EXPECT_NE(page.find("data-tw-names=\".tw-lm\""), std::string::npos);
    // Mirrored, it ends at its leader on the left.
    s.points_x = {0, 100, 70};
    page = page_of(s);
    EXPECT_EQ(elements(page, "text", "font-weight=\"700\"")[2]["text-anchor"], "end");
    EXPECT_EQ(elements(page, "line")[2]["x2"], "593.60");

    s.cluster_labels[2] = "M";
    page = page_of(s);
    EXPECT_EQ(page.find("data-tw-names"), std::string::npos);
    EXPECT_EQ(page.find("tw-lm"), std::string::npos);
}

TEST(WordCloudLabelMap, FontBounds) {
    struct Case {
        double min_font, max_font;
        const char* size;
    };
    for (const Case& c : {Case{8, 72, "11.00"}, Case{20, 16, "16.00"}, Case{14, 72, "14.00"}}) {
        wc::WordCloudSpec s = map_spec();
        s.min_font = c.min_font;
        s.max_font = c.max_font;
        const auto labels = elements(page_of(s), "text", "font-weight=\"700\"");
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels[0]["font-size"], c.size);
    }
}

TEST(WordCloudLabelMap, EdgeCases) {
    // No points: background and title only.
    wc::WordCloudSpec none;
    none.title = "T";
    std::string page = page_of(none);
    EXPECT_EQ(elements(page, "circle").size(), 0u);
    EXPECT_EQ(page.find("tw-labels"), std::string::npos);
    EXPECT_NE(page.find(">T</text>"), std::string::npos);

    // One point: spans of a millionth put it at (16, H - 16); with a title
    // the plot starts at 42.
    wc::WordCloudSpec one;
    one.points_x = {5};
    one.points_y = {5};
    one.title = "T";
    const auto dot = elements(page_of(one), "circle");
    ASSERT_EQ(dot.size(), 1u);
    EXPECT_EQ(dot[0]["cx"], "16.00");
    EXPECT_EQ(dot[0]["cy"], "484.00");

    // Labels empty: the group still stands, empty.
    wc::WordCloudSpec unlabelled = map_spec();
    unlabelled.cluster_labels.clear();
    EXPECT_NE(page_of(unlabelled).find("<g class=\"tw-labels\"></g>"), std::string::npos);

    // A huge category index costs nothing and draws no label of its own;
    // labels past the categories are not drawn.
    wc::WordCloudSpec huge = map_spec();
    huge.category_indices = {0, std::numeric_limits<std::int32_t>::max(), 1, 1};
    huge.cluster_labels = {"A", "B", "C"};
    const auto texts = tarn_test::texts(elements(page_of(huge), "text", "font-weight=\"700\""));
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "B"}));

    // Markup in a label is escaped; NaN coordinates are written 0.00.
    wc::WordCloudSpec odd = map_spec();
    odd.cluster_labels = {"</script><b>", "\"q\""};
    odd.points_x[1] = std::numeric_limits<double>::quiet_NaN();
    page = page_of(odd);
    EXPECT_EQ(page.find("</script><b>"), std::string::npos);
    EXPECT_NE(page.find("&lt;/script&gt;&lt;b&gt;"), std::string::npos);
}

}  // namespace
