// The rounded, comparison and grouped funnels on their worked examples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/funnel/compare.h"
#include "services/plot/statistical/funnel/grouped.h"
#include "services/plot/statistical/funnel/rounded.h"
#include "support/page_probe.h"

namespace funnel = tarn::funnel;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;

namespace {

// A stage's name or value written on the stage, in whatever ink reads there.
constexpr const char* INSIDE = "font-size=\"11\" font-weight=\"700\" fill=";

// The texts written on the stages of a page (the heading shares their font).
auto on_stages(const std::string& page) {
    auto found = elements(page, "text", INSIDE);
    // The font alone also matches the heading, so the second test keeps only texts that let the
    // pointer through to the stage below them.
    std::erase_if(found, [](auto& e) { return e["pointer-events"] != "none"; });
    return found;
}

// Each stage runs from the width of the one before it to its own share of 640 px: 60 of 100 gives
// 384, from 208 to 592, and 30 gives 192, from 304 to 496. The corners are curves that begin 10 px
// before each edge's end.
TEST(RoundedFunnel, WorkedExample) {
    funnel::FunnelSpec s;
    s.labels = {"Visit", "Cart", "Buy"};
    s.values = {100, 60, 30};
    const std::string page = funnel::rounded::render(s);
    EXPECT_EQ(column(elements(page, "path", "data-idx"), "d"),
              (std::vector<std::string>{
                  "M 90 46 L 710 46 Q 720 46 720 56 L 720 172 Q 720 182 710 182 L 90 182 Q 80 182 80 172 L 80 56 Q 80 "
                  "46 90 46 Z",
                  "M 90 185 L 710 185 Q 720 185 720 195 L 592 311 Q 592 321 582 321 L 218 321 Q 208 321 208 311 L 80 "
                  "195 Q 80 185 90 185 Z",
                  "M 218 324 L 582 324 Q 592 324 592 334 L 496 450 Q 496 460 486 460 L 314 460 Q 304 460 304 450 L 208 "
                  "334 Q 208 324 218 324 Z"}));
    // The baseline is the stage's middle plus 4: 46 + 136 / 2 + 4 = 118, and each next stage lies
    // 139 px lower, its height of 136 plus a gap of 3.
    EXPECT_EQ(column(elements(page, "text", INSIDE), "y"), (std::vector<std::string>{"118", "257", "396"}));
    // The values stand in one column 8 px right of the widest stage, at 720 + 8, however narrow
    // their own stage is.
    EXPECT_EQ(column(elements(page, "text", "text-anchor=\"start\""), "x"),
              (std::vector<std::string>{"728", "728", "728"}));
    s.values = {50, 100};  // the first stage still starts at the full width
    // Thirty characters cover just the top edge and the start of its right corner. What follows
    // depends on the stage height and on the bottom width, which differ now that there are two
    // stages.
    EXPECT_EQ(elements(funnel::rounded::render(s), "path").at(0)["d"].substr(0, 30), "M 90 46 L 710 46 Q 720 46 720 ");
    s.show_text = false;
    EXPECT_TRUE(elements(funnel::rounded::render(s), "text").empty());
    s.values.clear();
    EXPECT_EQ(funnel::rounded::render(s), "");
}

// Columns are 237 px wide and 24 px apart inside margins of 20, so they start at 20, 281 and 542.
// Half a column is cut to 118, which puts the headings at 138, 399 and 660. The series have 4, 5
// and 6 stages, hence 15 paths.
TEST(CompareFunnel, WorkedExample) {
    funnel::FunnelSpec s;
    s.series = {{"A&B", {120, 60, 30, 20}}, {"Q", {1, 2, 3, 4, 5}}, {"R", {1, 2, 3, 4, 5, 6}}};
    s.category_series = {{"Leads", "Calls", "Demos", "Deals", "unused"}};
    const std::string page = funnel::compare::render(s);
    const auto heads = elements(page, "text", "y=\"36\"");
    EXPECT_EQ(column(heads, "x"), (std::vector<std::string>{"138", "399", "660"}));
    EXPECT_EQ(heads[0].text, "A&amp;B");
    const auto paths = elements(page, "path", "data-idx");
    ASSERT_EQ(paths.size(), 15u);
    // The second stage narrows from the first value's full width to 60 / 120 of it. Its half width
    // is 59.25, cut to 59, which gives 79 to 197 around the centre 138.
    EXPECT_EQ(paths[1]["d"], "M 20 150 L 256 150 L 197 248 L 79 248 Z");
    EXPECT_EQ(paths[1]["data-lbl"] + "|" + paths[1]["data-group"], "A&amp;B|A&amp;B");
    // The second column: its own scale (5) and stage height (78).
    EXPECT_EQ(paths[4]["d"], "M 281 50 L 517 50 L 422 128 L 376 128 Z");
    // The value line sits 2 px above the stage's middle at 199 and the stage name 10 px below it,
    // so the two lines share the stage without touching.
    const auto values = elements(page, "text", "font-size=\"9.5\"");
    EXPECT_EQ(values[1]["y"] + " " + values[1].text, "197 60 \xc2\xb7 50.0%");
    // Only the first series has a list of stage names, so the other two columns write none. Its
    // fifth name has no value beside it and is left out.
    const auto names = elements(page, "text", "font-size=\"8.5\"");
    EXPECT_EQ(texts(names), (std::vector<std::string>{"Leads", "Calls", "Demos", "Deals"}));
    EXPECT_EQ(names[1]["y"], "209");
}

// The text_info string lists parts joined by "+", and stage is the index into values that the text
// is written for.
struct TextCase {
    const char* text_info;
    std::vector<double> values;
    std::size_t stage;
    const char* text;
};

class CompareValueText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CompareValueText, Parts) {
    const auto& c = GetParam();
    double sum = 0;
    // The caller supplies the total, and negative values count in it as they are. That is how {5,
    // -5} reaches a total of zero.
    for (double v : c.values) sum += v;
    EXPECT_EQ(funnel::compare::value_text(c.text_info, c.values, c.stage, sum), c.text) << c.text_info;
}

// Parts are written in the order given, repeats included; empty parts are skipped and words must
// match in case, so "Value" yields nothing. 60 of 230 is 26.1%. A percentage whose base is zero or
// negative reads 0.0%, but the first stage's share of the previous one is 100.0%. Numbers from
// 1000 up get one decimal and a unit, so 1'250'000 becomes 1.2M, while 999.96 stays as written and
// a tiny number is spelled out without an exponent.
INSTANTIATE_TEST_SUITE_P(
    TextInfo, CompareValueText,
    ::testing::Values(TextCase{"percent_total", {120, 60, 30, 20}, 1, "26.1%"},
                      TextCase{"percent_previous", {120, 60, 30, 20}, 1, "50.0%"},
                      TextCase{"value+value", {120, 60, 30, 20}, 1, "60 \xc2\xb7 60"},
                      TextCase{"Value", {120, 60, 30, 20}, 1, ""}, TextCase{"", {1}, 0, ""},
                      TextCase{"+value++", {12.5}, 0, "12.5"}, TextCase{"value", {1'250'000}, 0, "1.2M"},
                      TextCase{"value", {1500}, 0, "1.5k"}, TextCase{"value", {999.96}, 0, "999.96"},
                      TextCase{"value", {1000}, 0, "1.0k"}, TextCase{"value", {0.0000001}, 0, "0.0000001"},
                      TextCase{"percent_initial", {0, 5}, 1, "0.0%"},
                      TextCase{"percent_previous", {5, -1, 3}, 2, "0.0%"},
                      TextCase{"percent_previous", {40}, 0, "100.0%"},
                      TextCase{"percent_total", {5, -5}, 0, "0.0%"}));

// The empty series draws nothing but still takes up a column and a colour. The series after it
// therefore keeps the second palette colour and the second column, centred at 412 + 184 = 596.
// Stage indexes count only drawn stages and start at 0.
TEST(CompareFunnel, EmptySeriesKeepTheirSlot) {
    funnel::FunnelSpec s;
    s.series = {{"gone", {}}, {"kept", {4, 2}}};
    s.show_text = false;
    const std::string page = funnel::compare::render(s);
    const auto paths = elements(page, "path", "data-idx");
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0]["data-idx"], "0");
    EXPECT_EQ(paths[0]["fill"], "#ef553b");
    EXPECT_EQ(elements(page, "text", "y=\"36\"").at(0)["x"], "596");
    EXPECT_TRUE(elements(page, "text", "tw-val").empty());
    // With no series at all the renderer returns an empty text, not an empty page.
    s.series.clear();
    EXPECT_EQ(funnel::compare::render(s), "");
}

// Columns narrower than their values and stage names: the picture grows
// wider so that each holds them whole; where that would draw them at less
// than a quarter of their size, the stages leave them to their tooltips and
// the page fits the series names. A value below zero leaves its stage no
// width.
TEST(CompareFunnel, CrowdedColumns) {
    struct Case {
        std::size_t series;
        std::string width;  // of the picture
        bool stage_texts;
    };
    for (const Case& c : std::vector<Case>{{3, "800", true}, {12, "1216", true}, {40, "1296", false}}) {
        funnel::FunnelSpec s;
        s.title = "T";
        // The negative third value is there to test the clamp: its stage must still be drawn, with
        // a bottom of no width.
        for (std::size_t i = 0; i < c.series; ++i) s.series.push_back({"Series " + std::to_string(i), {1200, 560, -5}});
        s.category_series.assign(c.series, {"Leads", "Calls", "Deals"});
        const std::string page = funnel::compare::render(s);
        EXPECT_EQ(elements(page, "svg")[0]["width"], c.width) << c.series;
        EXPECT_EQ(elements(page, "text", "tw-val").empty(), !c.stage_texts) << c.series;
        // The attribute has to appear exactly when the stage texts are dropped, so the two
        // outcomes can't mix on one page.
        EXPECT_EQ(page.find("data-tw-names") == std::string::npos, c.stage_texts) << c.series;
        const auto paths = elements(page, "path", "data-idx");
        ASSERT_EQ(paths.size(), 3 * c.series);
        // The last stage narrows to its middle, drawn the right way round.
        const std::string& d = paths[2]["d"];
        // The path lists its corners as top left, top right, bottom right, bottom left. This cuts
        // out the x after the last " L " and after the one before it; equal values mean the bottom
        // edge has shrunk to a point and its sides have not crossed.
        EXPECT_EQ(d.substr(d.rfind(" L ") + 3, d.find(' ', d.rfind(" L ") + 3) - d.rfind(" L ") - 3),
                  d.substr(d.rfind(" L ", d.rfind(" L ") - 1) + 3,
                           d.find(' ', d.rfind(" L ", d.rfind(" L ") - 1) + 3) - d.rfind(" L ", d.rfind(" L ") - 1) - 3))
            << d;
        // Once the stage texts are gone the tooltip has to carry the stage name, so the label
        // joins series and stage with a middle dot.
        if (!c.stage_texts) EXPECT_EQ(paths[1]["data-lbl"] + " " + paths[1]["data-v"], "Series 0 &#183; Calls 560.00");
    }
}

// The stage totals are 150, 100 and 40. The largest sets the scale of the grouped drawing.
funnel::FunnelSpec two_groups() {
    funnel::FunnelSpec s;
    s.labels = {"Visit", "Cart", "Buy"};
    s.series = {{"A", {100, 60, 30}}, {"B", {50, 40, 10}}};
    return s;
}

// The widest total, 150, fills 520 px from 150 to 670. In the second stage 100 gives 346.67 px
// centred on 410, from 236.67 to 583.33, and A's 60 of 100 puts the inner border at 444.67. Every
// segment's top repeats the bottom of the same group one stage up, so the borders meet across the
// gap.
TEST(GroupedFunnel, WorkedExample) {
    const std::string page = funnel::grouped::render(two_groups());
    const auto segments = elements(page, "path", "data-idx");
    EXPECT_EQ(column(segments, "d"),
              (std::vector<std::string>{"M150.00,20 L496.67,20 L496.67,164 L150.00,164 Z",
                                        "M496.67,20 L670.00,20 L670.00,164 L496.67,164 Z",
                                        "M150.00,167 L496.67,167 L444.67,311 L236.67,311 Z",
                                        "M496.67,167 L670.00,167 L583.33,311 L444.67,311 Z",
                                        "M236.67,314 L444.67,314 L444.67,458 L340.67,458 Z",
                                        "M444.67,314 L583.33,314 L479.33,458 L444.67,458 Z"}));
    EXPECT_EQ(column(segments, "data-v"),
              (std::vector<std::string>{"100.00", "50.00", "60.00", "40.00", "30.00", "10.00"}));
    const auto values = on_stages(page);
    // A value is centred on its segment's bottom edge, not on the middle of its slanted shape:
    // (236.67 + 444.67) / 2 = 340.67.
    EXPECT_EQ(column(values, "x"),
              (std::vector<std::string>{"323.33", "583.33", "340.67", "514.00", "392.67", "462.00"}));
    EXPECT_EQ(column(values, "y"), (std::vector<std::string>{"96", "96", "243", "243", "390", "390"}));
    const auto stage_labels = elements(page, "text", "x=\"138\"");
    EXPECT_EQ(column(stage_labels, "y"), (std::vector<std::string>{"96", "243", "390"}));
    const auto heading = elements(page, "text", "y=\"30\"");
    EXPECT_EQ(heading.at(0)["x"] + " " + heading.at(0).text, "694 group");
    // Legend rows are 20 px apart, and each name's baseline lies 9 px below the top of its swatch.
    EXPECT_EQ(column(elements(page, "rect", "width=\"11\""), "y"), (std::vector<std::string>{"41", "61"}));
    EXPECT_EQ(column(elements(page, "text", "font-size=\"10.5\""), "y"), (std::vector<std::string>{"50", "70"}));
}

TEST(GroupedFunnel, MissingNegativeAndNarrowSegments) {
    auto s = two_groups();
    s.series[1].values = {50, -4};  // -4 and the missing third value count 0
    const std::string page = funnel::grouped::render(s);
    // Segments come stage by stage with the groups inside, so the odd indexes belong to B: 3 is
    // its second stage and 5 its third.
    const auto segments = elements(page, "path", "data-idx");
    EXPECT_EQ(segments[3]["data-v"], "0.00");
    EXPECT_EQ(segments[5]["data-v"], "0.00");
    // Three labels for A and one for B's 50 remain.
    EXPECT_EQ(on_stages(page).size(), 4u);  // no label on a zero-width segment
    s.show_text = false;
    EXPECT_TRUE(on_stages(funnel::grouped::render(s)).empty());
    s.labels.clear();
    EXPECT_EQ(funnel::grouped::render(s), "");
}

// Stage labels are cut to 22 bytes and group names to 16. The first label holds 23 bytes and its
// last character spans bytes 22 and 23, so the cut drops that character whole and leaves 21
// letters. Two labels also limit the drawing to two stages although A has three values.
TEST(GroupedFunnel, StageLabelsAndNamesAreCut) {
    auto s = two_groups();
    s.labels = {std::string(21, 'a') + "\xc3\xa9", std::string(30, 'b')};
    s.series[0].name = std::string(16, 'n') + "x";
    const std::string page = funnel::grouped::render(s);
    EXPECT_EQ(texts(elements(page, "text", "x=\"138\"")),
              (std::vector<std::string>{std::string(21, 'a'), std::string(22, 'b')}));
    EXPECT_EQ(elements(page, "text", "font-size=\"10.5\"").at(0).text, std::string(16, 'n'));
}

// The limit is a million segments in all, and whole stages are given up to meet it: 500 stages of
// 2'000 groups just fit, and 600 are reduced to 500.
TEST(GroupedFunnel, SegmentsAreCapped) {
    using funnel::grouped::stages_drawn;
    EXPECT_EQ(stages_drawn(3, 2), 3u);
    EXPECT_EQ(stages_drawn(500, 2'000), 500u);
    EXPECT_EQ(stages_drawn(600, 2'000), 500u);
    EXPECT_EQ(stages_drawn(1'000'000, 1), 1'000'000u);
    // A single stage of two million groups already passes the limit, so no stage is left.
    EXPECT_EQ(stages_drawn(5, 2'000'000), 0u);
    // Zero groups must not be used as a divisor; the stage count comes back unchanged.
    EXPECT_EQ(stages_drawn(7, 0), 7u);
}

}  // namespace
