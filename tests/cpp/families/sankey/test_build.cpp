// The Sankey entry: variant words, the render input, the post-pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/sankey/build.h"
#include "support/page_probe.h"

namespace sankey = tarn::sankey;
using Code = sankey::SankeyVariant::Code;
using tarn_test::elements;

namespace {

// Checks the Sankey entry at three depths: a variant word turned into its code, a JSON request
// turned into a filled spec, and a request turned into a whole page. The word table calls the
// lookup alone, and spec_of stops before drawing so that sizes and edge counts can be read as
// numbers. The later tests send a request through sankey::build and search the page text for
// marks, so they also cover the steps between parsing and the finished HTML.
struct WordCase {
    std::string word;
    Code variant;
};

class SankeyVariantOf : public ::testing::TestWithParam<WordCase> {};

TEST_P(SankeyVariantOf, Word) {
    EXPECT_EQ(sankey::SankeyVariant::from_str(GetParam().word), GetParam().variant) << GetParam().word;
}

// A leading "fr" or "en" with either "_" or "-" is dropped before the lookup, so "en-wide" is read
// as "wide". Matching is case-sensitive, and a word that is unknown, empty or only a prefix falls
// back to Basic instead of failing. Cases are named by index because gtest names may not hold the
// hyphens some words have.
INSTANTIATE_TEST_SUITE_P(Table, SankeyVariantOf,
                         ::testing::Values(WordCase{"basic", Code::Basic}, WordCase{"classic", Code::Basic},
                                           WordCase{"ribbon", Code::Ribbon}, WordCase{"wide", Code::Ribbon},
                                           WordCase{"fr_thick", Code::Ribbon}, WordCase{"en-wide", Code::Ribbon},
                                           WordCase{"fr-ribbon", Code::Ribbon}, WordCase{"en_ribbon", Code::Ribbon},
                                           WordCase{"Ribbon", Code::Basic}, WordCase{"fr_", Code::Basic},
                                           WordCase{"nonsense", Code::Basic}, WordCase{"", Code::Basic},
                                           WordCase{"outline", Code::Minimal}, WordCase{"thin", Code::Minimal},
                                           WordCase{"by_flow", Code::Sorted}, WordCase{"separated", Code::Gapped},
                                           WordCase{"big_data", Code::Matrix}, WordCase{"hub_wheel", Code::Beacon},
                                           WordCase{"braided", Code::Hourglass},
                                           WordCase{"flow_bloom", Code::Hourglass}),
                         [](const testing::TestParamInfo<WordCase>& info) { return std::to_string(info.index); });

// The variant is an argument, so the size checks below do not depend on the word table.
sankey::SankeySpec spec_of(std::string_view request, Code variant = Code::Basic) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return sankey::fill_spec(std::move(args), std::move(title), opts, variant);
}

TEST(SankeyBuild, RenderInput) {
    // With no "edges_w" key each edge gets weight 1; a list that is present, even an empty one, is
    // taken as it stands and limits the edge count.
    const auto plain = spec_of(R"({"labels":["A","B"],"edges_i":[0],"edges_j":[1]})");
    EXPECT_EQ(plain.width, 900);
    EXPECT_EQ(plain.height, 520);
    EXPECT_EQ(plain.weights, std::vector<double>{1.0});
    EXPECT_EQ(plain.edge_count(), 1u);
    EXPECT_EQ(plain.node_width, 18);
    EXPECT_EQ(plain.node_pad, 10);
    // A short weight list shortens the edges; no weight 1 is added.
    const auto short_w = spec_of(R"({"labels":["A","B","C"],"edges_i":[0,0],"edges_j":[1,2],"edges_w":[5]})");
    EXPECT_EQ(short_w.edge_count(), 1u);
    const auto empty_w = spec_of(R"({"labels":["A","B"],"edges_i":[0],"edges_j":[1],"edges_w":[]})");
    EXPECT_EQ(empty_w.edge_count(), 0u);
    // Sizes pass through unclamped, so the drawing code has to cope with a negative width.
    const auto sized = spec_of(R"({"width":-3,"height":70000})", Code::Ribbon);
    EXPECT_EQ(sized.width, -3);
    EXPECT_EQ(sized.height, 70000);
    EXPECT_EQ(sized.node_width, 26);
    EXPECT_EQ(sized.node_pad, 15);
    EXPECT_EQ(spec_of("{}", Code::Gapped).node_width, 22);
    EXPECT_EQ(spec_of("{}", Code::Gapped).node_pad, 30);
}

TEST(SankeyBuild, EveryVariantThroughTheEntry) {
    // The text has no outer braces because it is spliced in after the "variant" member of each
    // request.
    const std::string data =
        R"("labels":["HUB","AAA 06:00","BBB 18:30"],"edges_i":[0,0],"edges_j":[1,2],"edges_w":[100,200])";
    struct Case {
        std::string word;
        std::string marker;  // a piece only that variant's page holds
    };
    // The 22 and 26 looked for here are the bar widths that RenderInput reads for Gapped and
    // Ribbon.
    for (const Case& c : {Case{"basic", "fill-opacity=\"0.45\""}, Case{"spaced", "width=\"22\""},
                          Case{"thick", "width=\"26\""}, Case{"minimal", "stroke-width=\"1.5\""},
                          Case{"ranked", "fill-opacity=\"0.45\""}, Case{"nutrient_flow", "dominant-baseline"},
                          Case{"dot_matrix", "% of total"}, Case{"departure_board", "DESTINATIONS"}}) {
        const std::string page = tarn::html::page_text(&sankey::build, R"({"variant":")" + c.word + "\"," + data + "}");
        EXPECT_NE(page.find(c.marker), std::string::npos) << c.word;
        EXPECT_NE(page.find("</html>"), std::string::npos) << c.word;
    }
}

TEST(SankeyBuild, NothingToDrawStillRunsThePostPass) {
    // Each request lacks something an edge needs: labels, edges, weights, a whole-number index or
    // valid JSON. A page must still come back, with no node bar and no ribbon on it.
    for (const char* request : {R"({})", R"({"labels":["A","B"]})", R"({"edges_i":[0],"edges_j":[1]})",
                                R"({"labels":["A","B"],"edges_i":[0],"edges_j":[1],"edges_w":[]})",
                                R"({"labels":["A"],"edges_i":[0.5],"edges_j":[1]})", "not json"}) {
        const std::string page = tarn::html::page_text(&sankey::build, request);
        EXPECT_EQ(elements(page, "rect", "data-idx=").size(), 0u) << request;
        EXPECT_EQ(elements(page, "path", "data-src=").size(), 0u) << request;
    }
}

TEST(SankeyBuild, HoverSlotsBelongToNodes) {
    // The value of hover_json is itself JSON inside a string; its backslashes belong to the outer
    // JSON, so the page must show the title with plain quotes.
    const std::string page = tarn::html::page_text(
        &sankey::build, R"({"labels":["A","B"],"edges_i":[0],"edges_j":[1],"hover_json":"[{\"title\":\"Source\"}]"})");
    EXPECT_NE(page.find("\"title\":\"Source\""), std::string::npos);
}

}  // namespace
