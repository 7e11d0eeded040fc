// The box-plot entry: variant resolution, the orientation rule, series
// flattening, defaults and the post-pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/boxplot/box_page_probe.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/boxplot/build.h"
#include "services/plot/utils/style_defaults.h"

namespace boxplot = tarn::boxplot;
using Code = boxplot::BoxplotVariant::Code;
using tarn_test::elements;
using Strings = std::vector<std::string>;

namespace {

// Runs the same two steps for each request: parsing gives the arguments, the title and the
// options, and fill_spec turns them into the spec. Tests using it look at the resolved settings
// without drawing anything.
boxplot::BoxplotSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return boxplot::fill_spec(std::move(args), std::move(title), opts);
}

struct VariantCase {
    std::string request;
    Code variant;
};

class BoxplotVariantOf : public ::testing::TestWithParam<VariantCase> {};

// The request is printed on failure because the generated test name holds just an index.
TEST_P(BoxplotVariantOf, Request) {
    EXPECT_EQ(spec_of(GetParam().request).variant, GetParam().variant) << GetParam().request;
}

// A language prefix such as "fr_" or "en-" is removed once, in lower case, and just for known
// languages; otherwise the name is unknown and falls back to Basic. A horizontal orientation turns
// basic, vertical or unknown names into Horizontal, but leaves "notched" its own variant. Tests
// are named by index because the JSON texts contain characters that GoogleTest does not accept in
// names.
INSTANTIATE_TEST_SUITE_P(
    Requests, BoxplotVariantOf,
    ::testing::Values(
        VariantCase{R"({})", Code::Basic}, VariantCase{R"({"variant":"fr_lv"})", Code::LetterValue},
        VariantCase{R"({"variant":"en-lv"})", Code::LetterValue}, VariantCase{R"({"variant":"FR_lv"})", Code::Basic},
        VariantCase{R"({"variant":"xx_lv"})", Code::Basic}, VariantCase{R"({"variant":"LV"})", Code::Basic},
        VariantCase{R"({"variant":"fr_en_lv"})", Code::Basic}, VariantCase{R"({"variant":"fr_"})", Code::Basic},
        VariantCase{R"({"variant":"h"})", Code::Horizontal}, VariantCase{R"({"variant":"hbox"})", Code::Horizontal},
        VariantCase{R"({"variant":"horiz"})", Code::Horizontal},
        VariantCase{R"({"orientation":"BarH"})", Code::Horizontal},
        VariantCase{R"({"variant":"vertical","orientation":"horizontal"})", Code::Horizontal},
        VariantCase{R"({"variant":"nothing","orientation":"h"})", Code::Horizontal},
        VariantCase{R"({"variant":"notched","orientation":"horizontal"})", Code::Notched},
        VariantCase{R"({"variant":"ci"})", Code::Notched}, VariantCase{R"({"variant":"boxen"})", Code::LetterValue},
        VariantCase{R"({"variant":"tukey"})", Code::LetterValue},
        VariantCase{R"({"variant":"fliers"})", Code::Outliers},
        VariantCase{R"({"variant":"kde_overlay"})", Code::Violin},
        VariantCase{R"({"variant":"side_by_side"})", Code::Grouped}, VariantCase{R"({"variant":"raw"})", Code::Points},
        VariantCase{R"({"variant":"stripplot"})", Code::Strip}, VariantCase{R"({"variant":"beeswarm"})", Code::Swarm}),
    [](const testing::TestParamInfo<VariantCase>& info) { return std::to_string(info.index); });

// Flattening repeats the label of a series once for each of its values, so three series of three
// become nine label and value pairs, and the series themselves stay in the spec. Grouped boxes
// need the series apart, so their labels stay as given and the values stay empty. Values given in
// the request win over the series.
TEST(BoxplotBuild, SeriesBecomeOneCategoryEachButForGroupedBoxes) {
    const std::string series = R"("series":[[1,2,3],[4,5,6],[7,8,9]])";
    const auto flat = spec_of(R"({"labels":["A","B","C"],)" + series + "}");
    EXPECT_EQ(flat.labels, (Strings{"A", "A", "A", "B", "B", "B", "C", "C", "C"}));
    EXPECT_EQ(flat.values, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(flat.series.size(), 3u);

    const auto grouped = spec_of(R"({"variant":"grouped","labels":["A","B","C"],)" + series + "}");
    EXPECT_EQ(grouped.labels, (Strings{"A", "B", "C"}));
    EXPECT_TRUE(grouped.values.empty());

    const auto given = spec_of(R"({"labels":["A"],"values":[5],)" + series + "}");
    EXPECT_EQ(given.values, std::vector<double>{5});

    // Series without a label (or with an empty one) share the empty category.
    const auto unnamed = spec_of(R"({"labels":["A",""],"series":[[1],[2],[3]]})");
    EXPECT_EQ(unnamed.labels, (Strings{"A", "", ""}));
}

// The width shows that a given option is kept while its neighbours still take their defaults.
TEST(BoxplotBuild, Defaults) {
    const auto s = spec_of(R"({"width":600})");
    EXPECT_EQ(s.width, 600);
    EXPECT_EQ(s.height, 500);
    EXPECT_EQ(s.sort_order, "none");
    EXPECT_DOUBLE_EQ(s.jitter, 0.35);
    EXPECT_EQ(s.boxen_depth, 4u);
    EXPECT_DOUBLE_EQ(s.fill_opacity_real, 0.28);
    EXPECT_DOUBLE_EQ(s.box_stroke_width, 1.6);
    EXPECT_FALSE(s.gridlines || s.notch || s.show_points || s.show_text);
}

// The option and the global default are joined by "or": false with a default of true gives true,
// and only false with false gives false. A request can therefore switch the grid on but not off.
TEST(BoxplotBuild, AFalseGridlineOptionLeavesAThreadDefaultOn) {
    tarn::utils::GLOBAL_GRID = true;
    const bool on = spec_of(R"({"gridlines":false})").gridlines;
    // The default goes back to false before the expectations run: the next spec has to read it
    // switched off, and later tests must not inherit a grid. That is why the first result is kept
    // in a local variable.
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_TRUE(on);
    EXPECT_FALSE(spec_of(R"({"gridlines":false})").gridlines);
    EXPECT_TRUE(spec_of(R"({"gridlines":true})").gridlines);
}

// The plain horizontal variant lays out its own lying boxes, so a rotation wrapper would turn them
// a second time. Notched boxes are drawn upright, and the wrapper is what lays them down.
TEST(BoxplotBuild, HorizontalLayoutsAreNotTurnedAgain) {
    const std::string data = R"("labels":["a","a","b"],"values":[1,2,3])";
    const std::string lying = tarn::html::page_text(&boxplot::build, R"({"orientation":"h",)" + data + "}");
    EXPECT_EQ(lying.find("tw-rot-wrap"), std::string::npos);
    EXPECT_EQ(elements(lying, "text", "class=\"tw-xt\"").size(), 6u);  // value ticks along the bottom
    const std::string turned =
        tarn::html::page_text(&boxplot::build, R"({"variant":"notched","orientation":"horizontal",)" + data + "}");
    EXPECT_NE(turned.find("tw-rot-wrap"), std::string::npos);
    // Label "a" has two values, the least that a notch needs; "b" has one and cannot supply the
    // polygon looked for here.
    EXPECT_FALSE(elements(turned, "polygon", "data-idx=").empty());
}

// The notched variant wins over "notch":false, and both categories have at least two values, so
// two polygons are expected. The outliers variant likewise wins over "show_points":true.
TEST(BoxplotBuild, VariantsOverrideTheirFlags) {
    const std::string data = R"("labels":["a","a","a","b","b"],"values":[1,2,3,4,5])";
    const std::string notched =
        tarn::html::page_text(&boxplot::build, R"({"variant":"notched","notch":false,)" + data + "}");
    EXPECT_EQ(elements(notched, "polygon", "data-idx=").size(), 2u);
    const std::string outliers =
        tarn::html::page_text(&boxplot::build, R"({"variant":"outliers","show_points":true,)" + data + "}");
    EXPECT_TRUE(elements(outliers, "circle", "r=\"2\"").empty());
    const std::string basic = tarn::html::page_text(&boxplot::build, R"({"show_points":true,)" + data + "}");
    // Five values give five point circles of radius 2. This also proves that the filter used for
    // the outliers page matches real points, so that the empty result there means something.
    EXPECT_EQ(elements(basic, "circle", "r=\"2\"").size(), 5u);
}

// Labels handed over as numbered texts (the fast call's form of repeated
// labels) draw the page of the same labels in the request text, on every
// variant, also when the values are fewer or the series stand for them.
class NumberedLabelsPage : public ::testing::TestWithParam<std::string> {};

// Builds the page twice, once from labels written into the JSON text and once from a name table
// with indices, and compares the two. Indices 0, 1, 0, 2, 1, 1, 0, 2 into b, a, c stand for b, a,
// b, c, a, a, b, c. Page ids are removed first, as two builds do not share one.
TEST_P(NumberedLabelsPage, IsThePageOfTheLabelsAsText) {
    const std::string& tail = GetParam();
    const Strings names{"b", "a", "c"};
    const std::vector<std::uint32_t> numbers{0, 1, 0, 2, 1, 1, 0, 2};
    std::string labels;
    // The first round opens the JSON array along with its first text, later rounds add a comma;
    // the closing bracket follows where the request is put together.
    for (std::uint32_t n : numbers) labels += (labels.empty() ? "[\"" : ",\"") + names[n] + "\"";
    const std::string text = R"({"title":"N","labels":)" + labels + "]," + tail + "}";
    const std::string expected = tarn_test::without_ids(tarn::html::page_text(&boxplot::build, text));

    tarn::chart_input::ChartRequest records = tarn::chart_input::parse_all(R"({"title":"N",)" + tail + "}");
    tarn::chart_input::Request request = tarn::chart_input::Request::of_records(std::move(records));
    // The records are parsed without labels, so the numbered ones are the only source of category
    // names on this path. They must be set before the build reads the request.
    request.set_numbered_labels({names, numbers});
    const std::string page = tarn_test::without_ids(boxplot::build(request).finish());
    EXPECT_EQ(page, expected);
    EXPECT_NE(page.find("<svg"), std::string::npos);  // a page with boxes, not two empty ones
}

// The tails cover both ways of using labels: one for each value, and one for each series. With
// eight labels and five values the surplus must be treated alike on both paths. In the last case
// the three series take the first three labels, b, a and b.
INSTANTIATE_TEST_SUITE_P(
    Variants, NumberedLabelsPage,
    ::testing::Values(R"("values":[1,2,3,4,5,6,7,8])", R"("values":[1,2,3,4,5,6,7,8],"variant":"horizontal")",
                      R"("values":[1,2,3,4,5,6,7,8],"variant":"notched")",
                      R"("values":[1,2,3,4,5,6,7,8],"variant":"points")",
                      R"("values":[1,2,3,4,5,6,7,8],"variant":"outliers")",
                      R"("values":[1,2,3,4,5,6,7,8],"variant":"strip")",
                      R"("values":[1,2,3,4,5,6,7,8],"variant":"swarm")",
                      R"("values":[1,2,3,4,5,6,7,8],"variant":"violin")",
                      R"("values":[1,2,3,4,5,6,7,8],"variant":"letter_value")",
                      R"("values":[1,2,3,4,5,6,7,8],"sort_order":"desc")", R"("values":[1,2,3,4,5])",
                      R"("variant":"grouped","series":[[1,2,3],[4,5,6]])", R"("series":[[1,2,3],[4,5,6],[7]])"));

// The numbered labels can be claimed once, and the first call decides how. Reading the records
// turns indices 1, 0, 1 into y, x, y and leaves nothing to take; taking them first leaves the
// records without labels.
TEST(BoxplotBuild, NumberedLabelsStandForTheRecordsLabels) {
    // A builder that does not take them finds them as plain labels.
    tarn::chart_input::Request request = tarn::chart_input::Request::of_records({});
    request.set_numbered_labels({{"x", "y"}, {1, 0, 1}});
    EXPECT_EQ(request.records().args.labels, (Strings{"y", "x", "y"}));
    EXPECT_FALSE(request.take_numbered_labels());

    tarn::chart_input::Request taken = tarn::chart_input::Request::of_records({});
    taken.set_numbered_labels({{"x"}, {0}});
    EXPECT_TRUE(taken.take_numbered_labels());
    EXPECT_FALSE(taken.records().args.labels);
}

// The counter is compared with its value at the start, not with a fixed number, because other
// tests in the same process draw pages too. Unreadable text, empty labels and missing values must
// each return before an id is taken.
TEST(BoxplotBuild, NothingToDrawTakesNoPageId) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    for (std::string_view request : {"not json", R"({"labels":[],"values":[1]})", R"({"labels":["a"]})"}) {
        EXPECT_EQ(tarn::html::page_text(&boxplot::build, request).find("<svg"), std::string::npos) << request;
    }
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

}  // namespace
