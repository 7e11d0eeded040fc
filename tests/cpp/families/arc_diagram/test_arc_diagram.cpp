// The arc diagram: variant words, the render input, and the page of the
// renderer worked out by hand at the default size.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/arc_diagram/basic.h"
#include "services/plot/statistical/arc_diagram/build.h"
#include "support/page_probe.h"

namespace arc = tarn::arc_diagram;
using Code = arc::ArcDiagramVariant::Code;
using tarn_test::column;
using tarn_test::elements;

namespace {

// One row of the word table: the text as a request would give it and the code it must map to. Rows
// become separate tests, so one wrong word does not hide the next.
struct WordCase {
    std::string word;
    Code variant;
};

class ArcDiagramVariantOf : public ::testing::TestWithParam<WordCase> {};

TEST_P(ArcDiagramVariantOf, Word) {
    EXPECT_EQ(arc::ArcDiagramVariant::from_str(GetParam().word), GetParam().variant) << GetParam().word;
}

// Case counts: "Bilateral" with a capital falls back to Basic, while "fr_bilateral" and "en-both"
// reach Bilateral behind a two-letter prefix joined by an underscore or a hyphen. An unknown word
// gives Basic, not an error. The tests are named by index because GoogleTest allows only letters,
// digits and underscores there, which "en-both" would break.
INSTANTIATE_TEST_SUITE_P(
    Table, ArcDiagramVariantOf,
    ::testing::Values(WordCase{"basic", Code::Basic}, WordCase{"default", Code::Basic}, WordCase{"classic", Code::Basic},
                      WordCase{"fr_bilateral", Code::Bilateral}, WordCase{"en-both", Code::Bilateral},
                      WordCase{"dual", Code::Bilateral}, WordCase{"Bilateral", Code::Basic}, WordCase{"bi", Code::Basic},
                      WordCase{"value", Code::Weighted}, WordCase{"width", Code::Weighted},
                      WordCase{"arrows", Code::Directed}, WordCase{"flow", Code::Directed},
                      WordCase{"dependency", Code::Directed}, WordCase{"thin", Code::Minimal},
                      WordCase{"clean", Code::Minimal}, WordCase{"nonsense", Code::Basic}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::to_string(info.index); });

// Runs a request through parsing and filling but stops before rendering. The arguments and the
// title are moved into the spec, so neither may be read after the fill_spec call.
arc::ArcDiagramSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return arc::fill_spec(std::move(args), std::move(title), opts);
}

// Six nodes whose edges span one, two or four steps. The largest weight is 6, and the widths
// expected of the weighted variant rest on it.
arc::ArcDiagramSpec demo_spec() {
    return spec_of(
        R"({"labels":["A","B","C","D","E","F"],"edges_i":[0,0,1,2,3,4],"edges_j":[1,2,3,4,5,0],)"
        R"("edges_w":[3,5,2,4,6,1]})");
}

// Calls the renderer with flags directly, so the drawing tests do not depend on the word table.
// Flags left out draw the basic form.
std::string page_of(const arc::ArcDiagramSpec& spec, arc::ArcDiagramFlags flags = {}) {
    return arc::basic::render_impl(spec, flags);
}

TEST(ArcDiagramBuild, RenderInput) {
    const auto plain = spec_of(R"({"labels":["A","B"],"edges_i":[0,1,0,1,0,1],"edges_j":[1,0,1,0,1,0]})");
    EXPECT_EQ(plain.w, 900);
    EXPECT_EQ(plain.h, 400);
    EXPECT_EQ(plain.node_r, 7.0);
    EXPECT_EQ(plain.edges_w, std::vector<double>(6, 1.0));
    // A weight list given as empty stays empty, unlike an absent one, which is filled with a 1 for
    // each of the six edges above.
    EXPECT_TRUE(spec_of(R"({"labels":["A"],"edges_i":[0],"edges_w":[]})").edges_w.empty());
    // Defaults apply field by field: a height alone keeps the default width.
    const auto sized = spec_of(R"({"height":300})");
    EXPECT_EQ(sized.w, 900);
    EXPECT_EQ(sized.h, 300);
    // Unequal index lists reach the renderer as they are.
    const auto uneven = spec_of(R"({"edges_i":[0,1,2,3],"edges_j":[1,2,3,4,5,0]})");
    EXPECT_EQ(uneven.edges_i.size(), 4u);
    EXPECT_EQ(uneven.edges_j.size(), 6u);
}

TEST(ArcDiagramRender, NoLabelsTakesNoPageId) {
    // The counter is shared by the pages this program renders, so it is compared with its value
    // just before, not with a fixed number. The edge in the request does not make up for the
    // missing labels.
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    EXPECT_EQ(page_of(spec_of(R"({"edges_i":[0],"edges_j":[1]})")), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(ArcDiagramRender, DefaultLayout) {
    const std::string page = page_of(demo_spec());
    const auto nodes = elements(page, "circle", "data-idx=");
    // Nodes run from 20 to 900 - 20 = 880, so six of them stand 860 / 5 = 172 apart.
    EXPECT_EQ(column(nodes, "cx"), (std::vector<std::string>{"20.00", "192.00", "364.00", "536.00", "708.00", "880.00"}));
    // The line lies at 400 / 2 - 15 = 185, and the labels 21 below it at 206.
    EXPECT_EQ(column(nodes, "cy"), std::vector<std::string>(6, "185"));
    EXPECT_EQ(column(nodes, "r"), std::vector<std::string>(6, "7.00"));
    EXPECT_EQ(column(nodes, "data-idx"), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    const auto labels = elements(page, "text", "font-size=\"10\"");
    EXPECT_EQ(column(labels, "y"), std::vector<std::string>(6, "206"));
    const auto baseline = elements(page, "line");
    ASSERT_EQ(baseline.size(), 1u);
    EXPECT_EQ(baseline[0]["x1"], "20");
    EXPECT_EQ(baseline[0]["x2"], "880");
    EXPECT_EQ(baseline[0]["y1"], "185");
    const auto arcs = elements(page, "path");
    ASSERT_EQ(arcs.size(), 6u);
    // The control point sits midway between the nodes and half their distance above the line: 172
    // / 2 = 86, and 185 - 86 = 99. The second arc spans 344, whose half, 172, is past the limit
    // for the rise, so it is held at 140.91 and ends at 44.09.
    EXPECT_EQ(arcs[0]["d"], "M20.00,185.00Q106.00,99.00 192.00,185.00");
    EXPECT_EQ(arcs[1]["d"], "M20.00,185.00Q192.00,44.09 364.00,185.00");
    EXPECT_EQ(arcs[0]["stroke"], "#636efa");
    EXPECT_EQ(arcs[0]["stroke-width"], "1.20");
    EXPECT_EQ(arcs[0]["stroke-opacity"], "0.65");
    // The root scales its whole drawing to a narrower window, and carries no
    // plot rectangle.
    const auto root = elements(page, "svg");
    EXPECT_EQ(root[0]["viewBox"], "0 0 " + root[0]["width"] + " " + root[0]["height"]);
    EXPECT_FALSE(root[0].has("data-tw"));
}

TEST(ArcDiagramRender, Variants) {
    const auto spec = demo_spec();
    // Even positions bend up as in the basic form and odd ones are mirrored: edge 1 has its
    // control point at 185 + 140.91 = 325.91 instead of 44.09.
    const auto bilateral = elements(page_of(spec, {.bilateral = true}), "path");
    EXPECT_EQ(bilateral[0]["d"], "M20.00,185.00Q106.00,99.00 192.00,185.00");
    EXPECT_EQ(bilateral[1]["d"], "M20.00,185.00Q192.00,325.91 364.00,185.00");

    // The width is 0.5 + 4 * weight / largest weight. With a largest weight of 6, weight 3 gives
    // 2.50, weight 5 gives 3.83 and weight 1 gives 1.17.
    const auto weighted = elements(page_of(spec, {.weighted = true}), "path");
    EXPECT_EQ(column(weighted, "stroke-width"),
              (std::vector<std::string>{"2.50", "3.83", "1.83", "3.17", "4.50", "1.17"}));

    const std::string directed = page_of(spec, {.directed = true});
    const auto heads = elements(directed, "polygon");
    ASSERT_EQ(heads.size(), 6u);
    // The first point is the tip, which stops at the node's rim. The arc reaches (192, 185) from
    // its control point (106, 99) at 45 degrees, so the tip lies 7 / sqrt(2) = 4.95 back on both
    // axes.
    EXPECT_EQ(heads[0]["points"].substr(0, 13), "187.05,180.05");
    EXPECT_EQ(heads[0]["fill"], "#636efa");

    const std::string minimal = page_of(spec, {.minimal = true});
    const auto thin = elements(minimal, "path");
    EXPECT_EQ(thin[0]["stroke-width"], "0.60");
    EXPECT_EQ(thin[0]["stroke-opacity"], "0.35");
    const auto dots = elements(minimal, "circle");
    // The radius shrinks to 7 * 0.6 = 4.20, and without an outline the stroke-width attribute is
    // left out as well.
    EXPECT_EQ(dots[0]["r"], "4.20");
    EXPECT_EQ(dots[0]["stroke"], "none");
    EXPECT_FALSE(dots[0].has("stroke-width"));
}

TEST(ArcDiagramRender, WeightScale) {
    struct Case {
        std::string weights;
        std::vector<std::string> widths;
    };
    // Weights are divided by the largest one or by 1, whichever is greater. So 0.5 gives 0.5 + 4 *
    // 0.5 = 2.50. Weight -3 would come to -5.5 and is held at 0.50. In the last row the second
    // edge gets 0.5 + 4 * 1 / 2 = 2.50.
    for (const Case& c : std::vector<Case>{
             {"[0.5,0.25]", {"2.50", "1.50"}},  // all below 1: the scale stays 1
             {"[-3,2]", {"0.50", "4.50"}},      // a negative weight gives the least width
             {"[2]", {"4.50", "2.50"}},         // past the list: weight 1
         }) {
        auto spec = spec_of(R"({"labels":["A","B","C"],"edges_i":[0,1],"edges_j":[1,2],"edges_w":)" + c.weights + "}");
        EXPECT_EQ(column(elements(page_of(spec, {.weighted = true}), "path"), "stroke-width"), c.widths) << c.weights;
    }
}

TEST(ArcDiagramRender, SkippedEdgesKeepParity) {
    // Self-edge, index -1, index n: nothing drawn; the next edge keeps its odd
    // position and bends below the line.
    auto spec = spec_of(R"({"labels":["A","B","C"],"edges_i":[0,1,-1,0,2],"edges_j":[0,3,1,1,1,2]})");
    // The sixth target has no source to pair with and draws nothing. Three nodes stand at 20, 450
    // and 880, and the edge from 2 to 1 keeps its direction, so its path starts at 880.
    const auto arcs = elements(page_of(spec, {.bilateral = true}), "path");
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0]["d"], "M20.00,185.00Q235.00,325.91 450.00,185.00");  // position 3, odd
    EXPECT_EQ(arcs[1]["d"], "M880.00,185.00Q665.00,44.09 450.00,185.00");  // position 4, even
    // One label: every edge is a self-link or past the node.
    const auto one = spec_of(R"({"labels":["A"],"edges_i":[0,0],"edges_j":[0,1]})");
    EXPECT_TRUE(elements(page_of(one), "path").empty());
    // A single node leaves no gap to divide the width by; it stands at the left margin, not in the
    // centre.
    EXPECT_EQ(elements(page_of(one), "circle")[0]["cx"], "20.00");
}

TEST(ArcDiagramRender, TextsAndColours) {
    auto spec = spec_of(R"({"title":"R&D <b>","labels":["<x>","a&b","c","d","e","f","g","h","i","j","k"]})");
    const std::string page = page_of(spec);
    const auto title = elements(page, "text", "tw-ttl");
    ASSERT_EQ(title.size(), 1u);
    // Titles and labels must appear escaped in the page, or the "<b>" in the request would become
    // markup.
    EXPECT_EQ(title[0].text, "R&amp;D &lt;b&gt;");
    EXPECT_EQ(title[0]["x"], "450");
    const auto labels = elements(page, "text", "font-size=\"10\"");
    EXPECT_EQ(labels[0].text, "&lt;x&gt;");
    EXPECT_EQ(labels[1].text, "a&amp;b");
    EXPECT_EQ(elements(page, "circle")[10]["fill"], "#636efa");  // eleven nodes, ten colours
    EXPECT_TRUE(elements(page_of(spec_of(R"({"labels":["A"]})")), "text", "tw-ttl").empty());
}

TEST(ArcDiagramRender, SizesAtTheEndsOfTheRange) {
    constexpr std::int32_t LOW = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t HIGH = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t w, h;
        std::string base, line_end, label_y;
    };
    // Halving drops the fraction: 2147483647 / 2 - 15 = 1073741808. The line end for the lowest
    // width, -2147483648 - 20 = -2147483668, does not fit in 32 bits, so the coordinates have to
    // be computed in a wider type.
    for (const Case& c : std::vector<Case>{
             {900, LOW, "-1073741839", "880", "-1073741818"},
             {LOW, HIGH, "1073741808", "-2147483668", "1073741829"},
             {HIGH, 30, "0", "2147483627", "21"},
             {0, 0, "-15", "-20", "6"},
         }) {
        auto spec = demo_spec();
        spec.w = c.w;
        spec.h = c.h;
        // The directed form is used so that the arrow heads are worked out at these sizes too.
        const std::string page = page_of(spec, {.directed = true});
        const auto line = elements(page, "line");
        ASSERT_EQ(line.size(), 1u) << c.w << " " << c.h;
        EXPECT_EQ(line[0]["y1"], c.base);
        EXPECT_EQ(line[0]["x2"], c.line_end);
        EXPECT_EQ(elements(page, "text", "font-size=\"10\"")[0]["y"], c.label_y);
    }
}

}  // namespace
