// The vertical violin renderer: layout of every vertical variant, the value
// scale, the outline widths and the page assembly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/violin/violin_page_probe.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/violin/render_violin_html.h"

namespace violin = tarn::violin;
using Code = violin::ViolinVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using tarn_test::violin_groups;
using Strings = std::vector<std::string>;

namespace {

// Renders vertical violin pages and checks their layout, value axis, outline shapes, colours and
// ids. Each test builds a spec, usually through violin_groups, renders it to a string and reads
// elements back by attribute fragments; this selector finds the outlines, the paths that carry an
// index. A parameterised test covers positions and widths for the variants, recovering centre and
// half-width from the path data, which requires knowing on which side a half bulges. The remaining
// tests look at single pages.
std::vector<tarn_test::Element> outlines(const std::string& page) { return elements(page, "path", "data-idx="); }

TEST(ViolinVertical, NoGroupGivesNoPage) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    violin::ViolinSpec spec;
    spec.values = {1, 2};
    // Values without labels belong to no group, so this fails in the same way as the purely
    // non-finite data below.
    EXPECT_EQ(violin::render_violin_html(spec), "");
    spec.labels = {"a", "b"};
    spec.values = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    EXPECT_EQ(violin::render_violin_html(spec), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

// One layout expectation. Centres are strings so that a mismatch prints as a list, and half_width
// holds for every outline on the page. side_of_first is not used for split pages, where the side
// alternates.
struct LayoutCase {
    Code variant;
    std::size_t groups;
    std::uint8_t side_of_first;
    Strings centres;
    int half_width;
};

class ViolinLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ViolinLayout, PositionsAndHalfWidths) {
    const LayoutCase& c = GetParam();
    std::vector<std::vector<double>> data;
    Strings names;
    for (std::size_t i = 0; i < c.groups; ++i) {
        names.push_back("g" + std::to_string(i));
        // Each group is the same shape shifted by 1, so all outlines should reach the same
        // half-width.
        data.push_back({1.0 + i, 2.0 + i, 4.0 + i});
    }
    const auto paths = outlines(violin::render_violin_html(violin_groups(names, data, c.variant)));
    ASSERT_EQ(paths.size(), c.groups);
    Strings centres;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // In a pair the even group bulges left (side 1) and the odd one right (side 2). The wrong
        // side would make the flat edge look like the outline.
        const std::uint8_t side = c.variant == Code::Split ? (i % 2 == 0 ? 1 : 2) : c.side_of_first;
        const auto [cx, w] = tarn_test::centre_and_width(paths[i]["d"], side);
        centres.push_back(std::to_string(cx));
        EXPECT_EQ(w, c.half_width) << i;
    }
    EXPECT_EQ(centres, c.centres);
}

// With a legend the plot is 708 wide, without one 818. The half-width is a share of the band, cut
// to whole pixels: most variants fit 42%, so two groups give 354 * 0.42 = 148 and one gives 818 *
// 0.42 = 343. Split pages have one band per pair and fit 45%, or 159 for three groups. Strip and
// half violins are moved left of the band's centre to make room for their marks.
INSTANTIATE_TEST_SUITE_P(Variants, ViolinLayout,
                         ::testing::Values(LayoutCase{Code::Basic, 1, 0, {"471"}, 343},
                                           LayoutCase{Code::Basic, 2, 0, {"239", "593"}, 148},
                                           LayoutCase{Code::Box, 2, 0, {"239", "593"}, 148},
                                           LayoutCase{Code::Quartile, 2, 0, {"239", "593"}, 148},
                                           LayoutCase{Code::Mean, 2, 0, {"239", "593"}, 148},
                                           LayoutCase{Code::Points, 2, 0, {"239", "593"}, 148},
                                           LayoutCase{Code::Strip, 2, 1, {"210", "564"}, 106},
                                           LayoutCase{Code::Half, 2, 2, {"142", "496"}, 194},
                                           LayoutCase{Code::Basic, 3, 0, {"180", "416", "652"}, 99},
                                           LayoutCase{Code::Split, 3, 1, {"239", "239", "593"}, 159},
                                           LayoutCase{Code::Split, 1, 1, {"471"}, 368}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return std::to_string(info.index); });

TEST(ViolinVertical, OneGroupPage) {
    const std::string page = violin::render_violin_html(violin_groups({"A"}, {{1, 2, 3}}));
    EXPECT_TRUE(elements(page, "rect", "width=\"12\"").empty());  // no legend
    EXPECT_EQ(elements(page, "line", "class=\"tw-ax-x\"")[0]["x2"], std::to_string(62 + 818));
    const auto ticks = texts(elements(page, "text", "class=\"tw-yt\""));
    // The axis is padded by 8% of the span at each end: 1 - 0.16 = 0.84 and 3 + 0.16 = 3.16.
    EXPECT_EQ(ticks.front(), "0.84");
    EXPECT_EQ(ticks.back(), "3.16");
    const auto pts = tarn_test::path_points(outlines(page)[0]["d"]);
    ASSERT_EQ(pts.size(), 66u);  // 33 grid points on each edge
    // The path starts at the bottom of the plot, so the smallest axis value comes first and point
    // 32 is the top row.
    EXPECT_EQ(pts.front().y, 444);
    EXPECT_EQ(pts[32].y, 46);
    const auto label = elements(page, "text", "class=\"tw-xt\"");
    EXPECT_EQ(label[0]["x"], "471");
    EXPECT_EQ(label[0]["y"], "460");
}

TEST(ViolinVertical, ScaledToItsOwnPeak) {
    // A single value: bandwidth 1 over an axis of 0.16, nearly a rectangle.
    const auto flat = tarn_test::path_points(outlines(violin::render_violin_html(violin_groups({"A"}, {{5}})))[0]["d"]);
    // The first 33 points are the right edge, so their distance from the centre 471 is the
    // half-width at each row.
    for (std::size_t i = 0; i < 33; ++i) {
        EXPECT_GE(flat[i].x - 471, 341) << i;
        EXPECT_LE(flat[i].x - 471, 343) << i;
    }
    EXPECT_EQ(flat[0].y, 444);
    // Three equal values: bandwidth at its floor, one spike on the value's row.
    const auto spike =
        tarn_test::path_points(outlines(violin::render_violin_html(violin_groups({"A"}, {{2, 2, 2}})))[0]["d"]);
    for (std::size_t i = 0; i < 33; ++i) {
        // Grid point 16 is the middle of the axis from 1.92 to 2.08 and so lies exactly on the
        // value 2; the other points are out of the kernel's reach.
        EXPECT_EQ(spike[i].x - 471, i == 16 ? 343 : 0) << i;
    }
    EXPECT_EQ(spike[16].y, 245);
}

TEST(ViolinVertical, EqualValuesSpanAPaddedAxis) {
    const std::string page = violin::render_violin_html(violin_groups({"A"}, {{2, 2}}));
    const auto ticks = texts(elements(page, "text", "class=\"tw-yt\""));
    // A span of zero is padded as if it were 1, by 0.08 at each end, which avoids an axis of no
    // height.
    EXPECT_EQ(ticks.front(), "1.92");
    EXPECT_EQ(ticks.back(), "2.08");
}

TEST(ViolinVertical, ColoursSortingAndHoverPairs) {
    auto spec = violin_groups({"a", "b", "c", "d", "e"}, {{1}, {5}, {3}, {4}, {2}});
    // Three colours for five groups show the wrap-around: the fourth group in sorted order gets
    // the first colour again.
    spec.palette = {0x111111, 0x222222, 0x333333};
    spec.sort_order = "desc";
    const std::string page = violin::render_violin_html(spec);
    const auto paths = outlines(page);
    EXPECT_EQ(column(paths, "data-lbl"), (Strings{"b", "d", "c", "e", "a"}));
    EXPECT_EQ(column(paths, "data-idx"), (Strings{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(column(paths, "fill"), (Strings{"#111111", "#222222", "#333333", "#111111", "#222222"}));
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-xt\"")), (Strings{"b", "d", "c", "e", "a"}));
    // The legend must list the names in the same sorted order as the axis, or its colours would
    // point to the wrong violins.
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#374151\"")), (Strings{"b", "d", "c", "e", "a"}));
    EXPECT_NE(page.find("<path data-idx=\"0\" data-lbl=\"b\" data-kv-Median=\"5.00\" data-kv-Q1=\"5.00\" "
                        "data-kv-Q3=\"5.00\" data-kv-Mean=\"5.00\" data-kv-N=\"1.00\" d="),
              std::string::npos);
    EXPECT_EQ(outlines(violin::render_violin_html(violin_groups({"a"}, {{1, 2}})))[0]["fill"], "#636efa");

    // The spec is reused with its sorting, so "b" is still first; what changes is that the mean
    // now leads the hover pairs, ahead of the median.
    spec.variant = Code::Mean;
    EXPECT_NE(violin::render_violin_html(spec).find(
                  "<path data-idx=\"0\" data-lbl=\"b\" data-kv-Mean=\"5.00\" data-kv-Median=\"5.00\""),
              std::string::npos);
}

TEST(ViolinVertical, OpacitiesOfTheVariants) {
    const auto data = std::vector<std::vector<double>>{{1, 2, 3}};
    const std::pair<Code, std::string> cases[] = {
        {Code::Basic, "0.55"}, {Code::Quartile, "0.30"}, {Code::Points, "0.25"}, {Code::Strip, "0.39"}};
    for (const auto& [variant, opacity] : cases) {
        EXPECT_EQ(outlines(violin::render_violin_html(violin_groups({"A"}, data, variant)))[0]["fill-opacity"],
                  opacity);
    }
}

TEST(ViolinVertical, SuccessivePagesTakeSuccessiveIds) {
    const auto spec = violin_groups({"A"}, {{1, 2}});
    // The counter holds the id that the next page will take. Reading it first keeps the test
    // independent of how many pages were rendered earlier.
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    const std::string first = violin::render_violin_html(spec);
    const std::string second = violin::render_violin_html(spec);
    // The closing quote ends the id, so that for example id 1 cannot match inside id 12.
    EXPECT_NE(first.find("twp" + std::to_string(before) + "\""), std::string::npos);
    EXPECT_NE(second.find("twp" + std::to_string(before + 1) + "\""), std::string::npos);
}

}  // namespace
