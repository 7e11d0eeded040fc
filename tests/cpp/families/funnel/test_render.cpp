// The six funnels drawn on the shared stage layout, and the dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/funnel/render_funnel_html.h"
#include "support/page_probe.h"

namespace funnel = tarn::funnel;
using Code = funnel::FunnelVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;

namespace {

// A stage's name or value written on the stage, in whatever ink reads there.
constexpr const char* INSIDE = "font-size=\"11\" font-weight=\"700\" fill=";

// Labels run A, B, C and so on, one per value, so a test can follow a stage by its letter after
// sorting. The loop reads s.values because the parameter has been moved from by then.
funnel::FunnelSpec stages(Code variant, std::vector<double> values) {
    funnel::FunnelSpec s;
    s.variant = variant;
    s.values = std::move(values);
    for (std::size_t i = 0; i < s.values.size(); ++i) s.labels.push_back(std::string(1, char('A' + i)));
    return s;
}

// The outlines of the stages in drawing order. Only paths that carry an index count, so other
// paths on the page stay out.
std::vector<std::string> marks(const std::string& page) { return column(elements(page, "path", "data-idx"), "d"); }

// The stages lie 139 px apart from y = 46, and the first is a plain rectangle because its top and
// bottom are both at full width.
TEST(FunnelRender, BasicWorkedExample) {
    const std::string page = funnel::render_funnel_html(stages(Code::Basic, {100, 60, 30}));
    const auto paths = elements(page, "path", "data-idx");
    // The count is asserted, not just expected, since the lines below index into the list.
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0]["d"], "M 80 46 L 720 46 L 720 182 L 80 182 Z");
    EXPECT_EQ(paths[1]["d"], "M 80 185 L 720 185 L 592 321 L 208 321 Z");  // 640 on top, 384 below
    EXPECT_EQ(paths[0]["fill"], "#636efa");
    EXPECT_EQ(paths[0]["opacity"], "0.9");
    EXPECT_EQ(paths[0]["data-lbl"], "A");
    EXPECT_FALSE(paths[0].has("data-v"));
    EXPECT_EQ(texts(elements(page, "text", "text-anchor=\"end\"")),
              (std::vector<std::string>{"100.00%", "60.00%", "30.00%"}));
    EXPECT_EQ(texts(elements(page, "text", "text-anchor=\"start\"")),
              (std::vector<std::string>{"100.00", "60.00", "30.00"}));
    EXPECT_EQ(column(elements(page, "text", INSIDE), "y"), (std::vector<std::string>{"118", "257", "396"}));
    EXPECT_TRUE(elements(page, "svg", "data-tw=").empty());
}

// The drop is measured against the stage just before, not against the first: (60 - 30) / 60 = 50%.
// Each text lies 2 px below the top of the stage it leads into, 185 and 324, and the first stage
// has none.
TEST(FunnelRender, ConversionDropOff) {
    const std::string page = funnel::render_funnel_html(stages(Code::Conversion, {100, 60, 30}));
    const auto drops = elements(page, "text", "fill=\"#dc2626\"");
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0]["y"] + " " + drops[0].text, "187 &#8595; 40.00%");
    EXPECT_EQ(drops[1]["y"] + " " + drops[1].text, "326 &#8595; 50.00%");
    // A rise is written as a negative drop with the same arrow: (10 - 20) / 10 = -100%.
    const std::string rising = funnel::render_funnel_html(stages(Code::Conversion, {10, 20}));
    EXPECT_EQ(texts(elements(rising, "text", "fill=\"#dc2626\"")), (std::vector<std::string>{"&#8595; -100.00%"}));
    // A previous value of 0 gives no ratio, so the text is left out rather than printed as a
    // number.
    EXPECT_TRUE(elements(funnel::render_funnel_html(stages(Code::Conversion, {0, 5})), "text", "#dc2626").empty());
    auto quiet = stages(Code::Conversion, {100, 60, 30});
    quiet.show_text = false;
    EXPECT_TRUE(elements(funnel::render_funnel_html(quiet), "text").empty());
}

TEST(FunnelRender, ZerosAndWaists) {
    // The first stage's top is at full width whatever its value, so even all zeros draw a
    // triangle. Both bottom corners fall on the centre line, x = 400.
    EXPECT_EQ(marks(funnel::render_funnel_html(stages(Code::Basic, {0, 0})))[0],
              "M 80 46 L 720 46 L 400 251 L 400 251 Z");  // top width PW, bottom 0
    // The middle stage closes to a point where its own value is 0, and the drawing goes on below
    // it.
    EXPECT_EQ(marks(funnel::render_funnel_html(stages(Code::Basic, {5, 0, 5})))[1],
              "M 80 185 L 720 185 L 400 321 L 400 321 Z");
    const auto bars = elements(funnel::render_funnel_html(stages(Code::Stepped, {5, 0, 5})), "rect", "data-idx");
    ASSERT_EQ(bars.size(), 3u);
    // A bar of value 0 is still drawn 2 px wide so that it can be seen and pointed at. Its x stays
    // at 400, where a bar of no width would start, instead of moving to 399.
    EXPECT_EQ(bars[1]["x"] + " " + bars[1]["width"] + " " + bars[1]["height"], "400 2 136");
    EXPECT_EQ(bars[0]["x"] + " " + bars[0]["y"] + " " + bars[0]["rx"], "80 46 3");
    EXPECT_EQ(bars[0]["opacity"], "0.92");
    EXPECT_EQ(texts(elements(funnel::render_funnel_html(stages(Code::Basic, {0, 0})), "text", "text-anchor=\"end\"")),
              (std::vector<std::string>{"0.00%", "0.00%"}));
}

// Half the maximum gives 320 px, from 240 to 560. The right side comes to a point at 560 with its
// shoulders 16 px back at 544, and the left side is notched by the same 16 px to 256, both at the
// stage's middle height, 254 + 102 = 356.
TEST(FunnelRender, Chevron) {
    EXPECT_EQ(marks(funnel::render_funnel_html(stages(Code::Chevron, {100, 50})))[1],
              "M 240 254 L 544 254 L 560 356 L 544 459 L 240 459 L 256 356 Z");
}

// Equal values would make a plain column, so the pyramid also scales each bottom by the stages
// left: 4 / 5 of 640 is 512 for the second stage and 1 / 5 is 128 for the last.
TEST(FunnelRender, PyramidOfEqualValues) {
    auto s = stages(Code::Pyramid, {10, 10, 10, 10, 10});
    const auto paths = marks(funnel::render_funnel_html(s));
    ASSERT_EQ(paths.size(), 5u);
    // Bottoms 640, 512, 384, 256 and 128 wide; tops 640, 640, 512, 384, 256.
    EXPECT_EQ(paths[0], "M 80 46 L 720 46 L 720 126 L 80 126 Z");
    EXPECT_EQ(paths[1], "M 80 129 L 720 129 L 656 209 L 144 209 Z");
    EXPECT_EQ(paths[4], "M 272 378 L 528 378 L 464 458 L 336 458 Z");
    EXPECT_EQ(texts(elements(funnel::render_funnel_html(s), "text", INSIDE)).size(), 5u);
    s.width = 200;  // PW 40: no top is wider than 60, so no inner label
    const std::string narrow = funnel::render_funnel_html(s);
    EXPECT_TRUE(elements(narrow, "text", INSIDE).empty());
    // The outer labels don't depend on the room inside: five percentages and five values remain.
    EXPECT_EQ(elements(narrow, "text", "tw-val").size(), 10u);
    // A last stage of bottom width 2 or less ends in a point: three points only.
    EXPECT_EQ(marks(funnel::render_funnel_html(stages(Code::Pyramid, {10, 0})))[1], "M 80 254 L 720 254 L 400 459 Z");
}

// Drawing runs from the last stage to the first, widening from 64 to 320 to 640 px. Each stage's
// top takes the bottom of the one drawn above it, and the topmost uses its own width for both.
TEST(FunnelRender, InvertedDrawsTheLastStageFirst) {
    const std::string page = funnel::render_funnel_html(stages(Code::Inverted, {100, 50, 10}));
    const auto paths = elements(page, "path", "data-idx");
    // Index and colour stay with the stage's place in the input, not its place on the page, so the
    // stage on top has index 2 and the third palette colour.
    EXPECT_EQ(column(paths, "data-idx"), (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_EQ(paths[0]["d"], "M 368 46 L 432 46 L 432 182 L 368 182 Z");
    EXPECT_EQ(paths[1]["d"], "M 368 185 L 432 185 L 560 321 L 240 321 Z");
    EXPECT_EQ(paths[2]["d"], "M 240 324 L 560 324 L 720 460 L 80 460 Z");
    EXPECT_EQ(paths[0]["fill"], "#00cc96");
}

// The fourth label has no value and draws no stage. After sorting, labels and values stay paired,
// and the percentages are taken from the largest value: 20 / 30 = 66.67%.
TEST(FunnelRender, UnequalListsAndSorting) {
    auto s = stages(Code::Basic, {10, 30, 20});
    s.labels.push_back("extra");
    EXPECT_EQ(marks(funnel::render_funnel_html(s)).size(), 3u);
    s.sort_order = "desc";
    const std::string page = funnel::render_funnel_html(s);
    EXPECT_EQ(column(elements(page, "path", "data-idx"), "data-lbl"), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(texts(elements(page, "text", "text-anchor=\"end\"")),
              (std::vector<std::string>{"100.00%", "66.67%", "33.33%"}));
    EXPECT_EQ(funnel::render_funnel_html(stages(Code::Stepped, {})), "");
}

// The choice depends on what the spec holds as well as on its variant. Two series turn Basic into
// the grouped drawing, adding stage names per series turns it into side-by-side columns, and
// Rounded is taken ahead of both even with the series still set.
TEST(FunnelRender, Dispatch) {
    funnel::FunnelSpec s = stages(Code::Basic, {100, 50});
    s.series = {{"one", {1, 2}}};
    EXPECT_EQ(marks(funnel::render_funnel_html(s)).size(), 2u);  // one series: the labels and values
    s.series.push_back({"two", {3, 4}});
    const std::string grouped = funnel::render_funnel_html(s);
    // Two groups on two stages give four segments.
    EXPECT_EQ(elements(grouped, "path", "data-group").size(), 4u);
    EXPECT_NE(grouped.find(">group</text>"), std::string::npos);
    s.category_series = {{"x", "y"}};
    const std::string compared = funnel::render_funnel_html(s);
    EXPECT_EQ(elements(compared, "path", "stroke=\"#fff\"").size(), 4u);
    s.variant = Code::Rounded;
    // Curve commands stand in for the rounded drawing here, since the stages of the other drawings
    // have straight edges.
    EXPECT_NE(funnel::render_funnel_html(s).find(" Q "), std::string::npos);
}

}  // namespace
