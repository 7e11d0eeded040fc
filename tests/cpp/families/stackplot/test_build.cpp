// The stackplot entry: variant words, the render input (labels, series, names,
// down-sampling, defaults) and the post-pass over requests with nothing to draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/stackplot/build.h"
#include "services/plot/utils/style_defaults.h"
#include "support/page_probe.h"

namespace stackplot = tarn::stackplot;
using Code = stackplot::StackplotVariant::Code;
using Strings = std::vector<std::string>;
using tarn_test::elements;

namespace {

// Checks what a JSON request turns into, and that requests with nothing to draw still go through.
// parse stops at the filled spec, so variant, labels, series and sizes can be read as fields,
// while page_of runs the whole build entry and returns the page text. One test changes the shared
// GLOBAL_GRID and sets it to false again, since a true value would reach later parses.
stackplot::StackplotSpec parse(const std::string& request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return stackplot::fill_spec(std::move(args), std::move(title), opts);
}

std::string page_of(const std::string& request) { return tarn::html::page_text(&stackplot::build, request); }

Strings names_of(const stackplot::StackplotSpec& spec) {
    Strings names;
    for (const auto& s : spec.series) names.push_back(s.name);
    return names;
}

struct WordCase {
    std::string word;
    Code variant;
};

class StackplotVariantOf : public ::testing::TestWithParam<WordCase> {};

// The word is spliced into the JSON as it is, so table words must need no escaping.
TEST_P(StackplotVariantOf, Word) {
    EXPECT_EQ(parse(R"({"variant":")" + GetParam().word + "\"}").variant, GetParam().variant) << GetParam().word;
}

// Streamgraph with a capital gives Basic. One language prefix is removed at most: en-polar is
// Radial, but fr_en_polar leaves en_polar, which gives Basic. An underscore inside a word, as in
// radar_stack, is kept.
INSTANTIATE_TEST_SUITE_P(
    Table, StackplotVariantOf,
    ::testing::Values(WordCase{"basic", Code::Basic}, WordCase{"themeriver", Code::Streamgraph},
                      WordCase{"fr_percent", Code::Normalized}, WordCase{"stacked", Code::Basic},
                      WordCase{"en-polar", Code::Radial}, WordCase{"glow", Code::Ribbon},
                      WordCase{"Streamgraph", Code::Basic}, WordCase{"fr_en_polar", Code::Basic},
                      WordCase{"silhouette", Code::Streamgraph}, WordCase{"share", Code::Normalized},
                      WordCase{"radar_stack", Code::Radial}, WordCase{"circular", Code::Radial},
                      WordCase{"flow", Code::Ribbon}, WordCase{"smooth", Code::Ribbon}, WordCase{"wave", Code::Basic}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::to_string(info.index); });

TEST(StackplotBuild, RenderInput) {
    EXPECT_EQ(parse(R"({"stacked":true})").variant, Code::Basic);
    const auto plain = parse(R"({"series":[[1],[2],[3]]})");
    EXPECT_EQ(names_of(plain), (Strings{"Series 1", "Series 2", "Series 3"}));
    EXPECT_EQ(names_of(parse(R"({"series":[[1],[2],[3]],"series_names":[]})")),
              (Strings{"Series 1", "Series 2", "Series 3"}));
    // A non-empty name list also limits the series, the shorter of the two deciding: three series
    // with two names give two, and one series with two names gives one. An empty list counts as
    // none and brings the numbered names.
    EXPECT_EQ(names_of(parse(R"({"series":[[1],[2],[3]],"series_names":["A","B"]})")), (Strings{"A", "B"}));
    EXPECT_EQ(names_of(parse(R"({"series":[[1]],"series_names":["A","B"]})")), (Strings{"A"}));
    EXPECT_EQ(plain.width, 1100);
    EXPECT_EQ(plain.height, 480);
    EXPECT_EQ(plain.variant, Code::Basic);
    // Labels: x_labels, else labels; numbers of x are no labels here, and
    // values and y are not read.
    EXPECT_EQ(parse(R"({"x_labels":["p"],"labels":["a","b"]})").labels, (Strings{"p"}));
    // An x_labels that is present but empty still hides labels.
    EXPECT_EQ(parse(R"({"x_labels":[],"labels":["a","b"]})").labels, Strings{});
    EXPECT_EQ(parse(R"({"labels":["a","b"]})").labels, (Strings{"a", "b"}));
    EXPECT_TRUE(parse(R"({"x":[1,2],"values":[1,2],"y":[3,4]})").labels.empty());
    EXPECT_TRUE(parse(R"({"x":[1,2],"values":[1,2],"y":[3,4]})").series.empty());

    std::string labels = "[";
    std::string values = "[";
    for (int i = 0; i < 1000; ++i) {
        labels += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
        values += (i ? "," : "") + std::to_string(i % 13);
    }
    // The lists still lack their closing brackets, which are added here; the second series is
    // followed by two, its own and the outer list's. Labels and both series must shrink to the
    // same 50 points to stay aligned.
    const auto cut = parse(R"({"x_labels":)" + labels + R"(],"series":[)" + values + "]," + values +
                           R"(]],"max_points":50})");
    EXPECT_EQ(cut.labels.size(), 50u);
    ASSERT_EQ(cut.series.size(), 2u);
    EXPECT_EQ(cut.series[0].values.size(), 50u);
    EXPECT_EQ(cut.series[1].values.size(), 50u);
}

TEST(StackplotBuild, GridLinesFollowTheThreadDefault) {
    tarn::utils::GLOBAL_GRID = true;
    const bool with_default = parse(R"({"gridlines":false})").gridlines;
    // Set before the checks, so the last two see the request's own flag. with_default shows that a
    // true default outweighs a request for false.
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_TRUE(with_default);
    EXPECT_FALSE(parse(R"({"gridlines":false})").gridlines);
    EXPECT_TRUE(parse(R"({"gridlines":true})").gridlines);
}

TEST(StackplotBuild, EveryVariantAndNothingToDraw) {
    const std::string data = R"("x_labels":["a","b","c"],"series":[[1,2,3],[2,1,2]])";
    for (const char* word : {"basic", "streamgraph", "normalized", "radial", "ribbon"}) {
        const std::string page = page_of(R"({"variant":")" + std::string(word) + "\"," + data + "}");
        EXPECT_EQ(elements(page, "path", "data-idx=").size(), 2u) << word;
        EXPECT_NE(page.find("</html>"), std::string::npos) << word;
    }
    // In turn: unreadable text, no data, values without series, x numbers that are no labels, a
    // single label, empty x_labels hiding usable labels, and no series.
    for (const char* request :
         {"not json", R"({})", R"({"values":[1,2,3],"labels":["a","b","c"]})",
          R"({"x":[1,2],"series":[[1,2]]})", R"({"x_labels":["a"],"series":[[1]]})",
          R"({"x_labels":[],"labels":["a","b"],"series":[[1,2]]})", R"({"labels":["a","b"],"series":[]})"}) {
        const std::string page = page_of(request);
        EXPECT_EQ(page.find("<svg"), std::string::npos) << request;
    }
}

}  // namespace
