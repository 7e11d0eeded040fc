// The marks beside the violins: inner box, quartile and mean lines, points,
// strips, split pairs and half-violin ticks. Unless said otherwise one group
// of 1, 2 and 3 on the default page: centre 471, half-width 343, rows
// Y(1) 417, Y(1.5) 331, Y(2) 245, Y(2.5) 160, Y(3) 74.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/violin/violin_page_probe.h"
#include "services/plot/statistical/violin/render_violin_html.h"

namespace violin = tarn::violin;
using Code = violin::ViolinVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using tarn_test::violin_groups;
using Strings = std::vector<std::string>;

namespace {

// Checks the marks drawn with each violin variant by rendering a page and reading single elements
// back. The helper builds a one-group spec for a given variant; tests on several groups, jitter or
// page width make their own spec. Elements are picked by an attribute fragment peculiar to the
// mark, such as a dash pattern, a colour or a radius, so a change of styling in the renderer also
// breaks the selection here. Pixel positions are exact, and drawing order is checked by comparing
// where fragments occur in the page text.
std::string one_group(Code variant, std::vector<double> values = {1, 2, 3}) {
    return violin::render_violin_html(violin_groups({"A"}, {values}, variant));
}

// Lines of the marks (not the axes, grid or box-plot furniture).
std::vector<tarn_test::Element> mark_lines(const std::string& page, const std::string& marker) {
    return elements(page, "line", marker);
}

TEST(ViolinMarks, InnerBox) {
    const std::string page = one_group(Code::Box);
    const auto box = elements(page, "rect", "fill=\"#1a202c\"");
    ASSERT_EQ(box.size(), 1u);
    // The box reaches from the third quartile's row 160 down to the first quartile's row 331,
    // hence height 171. Its half-width 61 is about 18% of the violin's 343.
    EXPECT_EQ(box[0]["x"] + " " + box[0]["y"] + " " + box[0]["width"] + " " + box[0]["height"], "410 160 122 171");
    const auto range = mark_lines(page, "stroke-opacity=\"0.55\"");
    ASSERT_EQ(range.size(), 1u);
    // The thin line covers the whole range, from the row of the smallest value up to that of the
    // largest.
    EXPECT_EQ(range[0]["x1"] + "," + range[0]["y1"] + " " + range[0]["x2"] + "," + range[0]["y2"], "471,417 471,74");
    const auto dot = elements(page, "circle", "r=\"2.6\"");
    EXPECT_EQ(dot[0]["cx"] + "," + dot[0]["cy"], "471,245");
    // Marks sit between the outline and the label.
    EXPECT_LT(page.find("<path data-idx"), page.find("fill=\"#1a202c\""));
    EXPECT_LT(page.find("r=\"2.6\""), page.find("class=\"tw-xt\""));
}

TEST(ViolinMarks, InnerBoxOfEqualValuesAndNarrowBands) {
    const std::string equal = one_group(Code::Box, {2, 2});
    // Equal quartiles would give a box of height 0; it is kept 2 pixels high so that it stays
    // visible.
    EXPECT_EQ(elements(equal, "rect", "fill=\"#1a202c\"")[0]["height"], "2");
    const auto range = mark_lines(equal, "stroke-opacity=\"0.55\"")[0];
    EXPECT_EQ(range["y1"], range["y2"]);
    // Two groups: half-width 148, box half-width 26; a 120-pixel page: 6 wide.
    const std::string two = violin::render_violin_html(violin_groups({"a", "b"}, {{1, 2}, {3, 4}}, Code::Box));
    EXPECT_EQ(column(elements(two, "rect", "fill=\"#1a202c\""), "width"), Strings(2, "52"));
    auto narrow = violin_groups({"a"}, {{1, 2}}, Code::Box);
    narrow.width = 120;
    EXPECT_EQ(elements(violin::render_violin_html(narrow), "rect", "fill=\"#1a202c\"")[0]["width"], "6");
}

TEST(ViolinMarks, QuartileLines) {
    const auto lines = mark_lines(one_group(Code::Quartile), "stroke-dasharray=\"4 3\"");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(column(lines, "y1"), (Strings{"331", "245", "160"}));
    // The lines span the full half-width, 471 - 343 to 471 + 343, whatever the outline's width at
    // that row.
    EXPECT_EQ(column(lines, "x1"), Strings(3, "128"));
    EXPECT_EQ(column(lines, "x2"), Strings(3, "814"));
    EXPECT_EQ(column(lines, "stroke-width"), (Strings{"1.20", "2.40", "1.20"}));
    EXPECT_EQ(column(lines, "stroke-opacity"), (Strings{"0.70", "1.00", "0.70"}));
    EXPECT_EQ(column(lines, "stroke"), Strings(3, "#636efa"));
    // One value makes all quartiles equal, yet three lines are still drawn on the same row.
    EXPECT_EQ(column(mark_lines(one_group(Code::Quartile, {4}), "stroke-dasharray=\"4 3\""), "y1"), Strings(3, "245"));
}

TEST(ViolinMarks, MeanLineUnderTheMedianDot) {
    const std::string page = one_group(Code::Mean);
    const auto mean = mark_lines(page, "stroke=\"#facc15\"");
    ASSERT_EQ(mean.size(), 1u);
    EXPECT_EQ(mean[0]["x1"] + " " + mean[0]["x2"] + " " + mean[0]["y1"], "128 814 245");
    const auto dot = elements(page, "circle", "stroke=\"#1a202c\"");
    EXPECT_EQ(dot[0]["cx"] + "," + dot[0]["cy"] + " r" + dot[0]["r"], "471,245 r3");
    // Later elements paint over earlier ones. Mean and median are both 2 here, so the line has to
    // come first or it would cross the dot.
    EXPECT_LT(page.find("#facc15"), page.find("stroke=\"#1a202c\" stroke-width=\"1\"/>"));
}

// The radius must be spelled as the page prints it: "1.80" for jittered points, "3.4" for strips.
std::vector<tarn_test::Element> dots(const std::string& page, const std::string& radius) {
    return elements(page, "circle", "r=\"" + radius + "\"");
}

TEST(ViolinMarks, PointsJitteredInInputOrder) {
    const auto p = dots(one_group(Code::Points, {3, 1, 2}), "1.80");
    ASSERT_EQ(p.size(), 3u);
    // Draws r = 0.35979..., -0.10569..., -0.01941... over J = 66.0275.
    EXPECT_EQ(column(p, "cx"), (Strings{"518", "458", "469"}));
    // The rows follow the input 3, 1, 2, so each draw belongs to a value's input position and not
    // to its rank.
    EXPECT_EQ(column(p, "cy"), (Strings{"74", "417", "245"}));
    EXPECT_EQ(p[0]["fill-opacity"], "0.60");

    auto spec = violin_groups({"A"}, {{1, 2, 3}}, Code::Points);
    spec.jitter = 0;
    EXPECT_EQ(column(dots(violin::render_violin_html(spec), "1.80"), "cx"), Strings(3, "471"));
    // Jitter is held between 0 and 1: -2 acts as 0 and 40 as 1.
    spec.jitter = -2;
    EXPECT_EQ(column(dots(violin::render_violin_html(spec), "1.80"), "cx"), Strings(3, "471"));
    spec.jitter = 1;
    const auto full = column(dots(violin::render_violin_html(spec), "1.80"), "cx");
    spec.jitter = 40;
    EXPECT_EQ(column(dots(violin::render_violin_html(spec), "1.80"), "cx"), full);
}

TEST(ViolinMarks, StripOfSortedValuesRightOfTheFlatEdge) {
    const auto s = dots(one_group(Code::Strip, {3, 1, 2}), "3.4");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(column(s, "cx"), (Strings{"553.50", "517.89", "610.31"}));
    // Unlike the jittered points, the strip goes through the values in ascending order, so the
    // rows climb although the input was 3, 1, 2.
    EXPECT_EQ(column(s, "cy"), (Strings{"417", "245", "74"}));

    auto spec = violin_groups({"A"}, {{1, 2, 3}}, Code::Strip);
    spec.jitter = 0.1;  // counts as 0.5
    EXPECT_EQ(column(dots(violin::render_violin_html(spec), "3.4"), "cx"), column(s, "cx"));
    spec.jitter = 1;
    const auto full = column(dots(violin::render_violin_html(spec), "3.4"), "cx");
    // The upper limit is 1, as for points, but the lower one is 0.5, so a strip cannot be narrowed
    // to a single column.
    spec.jitter = 5;
    EXPECT_EQ(column(dots(violin::render_violin_html(spec), "3.4"), "cx"), full);
}

TEST(ViolinMarks, DrawsCarryAcrossGroupsAndLargeGroupsAreThinned) {
    // The second group's first dot takes the page's fourth draw (half-width
    // 148, jitter half-width 28.49).
    const std::string page = violin::render_violin_html(violin_groups({"a", "b"}, {{1, 2, 3}, {4}}, Code::Points));
    const auto p = dots(page, "1.80");
    ASSERT_EQ(p.size(), 4u);
    // Fourth draw 0.18894...: 593 + trunc(2 * -0.31105 * 28.49) = 576.
    EXPECT_EQ(p[3]["cx"], "576");

    std::vector<double> many(6001);
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i % 50);
    // Above 6000 values only every k-th is drawn, with k the group size over 6000 rounded up. For
    // 6001 values k is 2, which leaves 3001 dots; exactly 6000 are all kept.
    EXPECT_EQ(dots(one_group(Code::Points, many), "1.80").size(), 3001u);
    many.pop_back();
    EXPECT_EQ(dots(one_group(Code::Points, many), "1.80").size(), 6000u);
    many.resize(12001, 1.0);
    // Here k is 3, and 12001 values leave 4001 dots.
    EXPECT_EQ(dots(one_group(Code::Strip, many), "3.4").size(), 4001u);
}

TEST(ViolinMarks, SplitPairsWithSeparatorsAndJoinedNames) {
    const std::string page =
        violin::render_violin_html(violin_groups({"A", "B", "C&<"}, {{1, 2}, {2, 3}, {3, 4}}, Code::Split));
    const auto separators = mark_lines(page, "stroke-dasharray=\"3 3\"");
    // Three groups make two pairs, each with a band 354 wide, and the separator stands on the
    // pair's centre: 62 + 177 = 239.
    EXPECT_EQ(column(separators, "x1"), (Strings{"239", "593"}));
    EXPECT_EQ(column(separators, "y1"), Strings(2, "46"));
    EXPECT_EQ(column(separators, "y2"), Strings(2, "444"));
    // The closing bracket in the marker restricts the match to texts whose fill is their last
    // attribute.
    const auto pair_labels = elements(page, "text", "font-size=\"10\" fill=\"#6b7280\">");
    // A group without a partner is labelled with its own name and no bar.
    EXPECT_EQ(texts(pair_labels), (Strings{"A | B", "C&amp;&lt;"}));
    EXPECT_EQ(column(pair_labels, "y"), Strings(2, "460"));
    EXPECT_TRUE(elements(page, "text", "class=\"tw-xt\"").empty());
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#374151\"")), (Strings{"A", "B", "C&amp;&lt;"}));

    const std::string single = violin::render_violin_html(violin_groups({"solo"}, {{1, 2}}, Code::Split));
    EXPECT_EQ(texts(elements(single, "text", "font-size=\"10\" fill=\"#6b7280\">")), Strings{"solo"});
    EXPECT_TRUE(elements(single, "text", "fill=\"#374151\"").empty());
}

TEST(ViolinMarks, HalfViolinTicks) {
    // Group a has mean 3 and median 2, so its ticks lie on different rows, while both are 3 in
    // group b.
    const std::string page = violin::render_violin_html(violin_groups({"a", "b"}, {{1, 2, 6}, {2, 3, 4}}, Code::Half));
    const auto median = mark_lines(page, "stroke=\"#1a202c\" stroke-width=\"2\"");
    EXPECT_EQ(column(median, "x1"), (Strings{"142", "496"}));
    // Ticks start at the flat edge. The median's covers about 70% of the half-width 194, 142 + 135
    // = 277, and the mean's half of it, 142 + 97 = 239.
    EXPECT_EQ(column(median, "x2"), (Strings{"277", "631"}));
    const auto mean = mark_lines(page, "stroke-dasharray=\"5 3\"");
    EXPECT_EQ(column(mean, "x2"), (Strings{"239", "593"}));
    EXPECT_EQ(column(elements(page, "text", "class=\"tw-xt\""), "x"), (Strings{"209", "563"}));
    // b: mean equal to median, both ticks on one row, the mean drawn second.
    EXPECT_EQ(median[1]["y1"], mean[1]["y1"]);
    EXPECT_NE(median[0]["y1"], mean[0]["y1"]);
}

}  // namespace
