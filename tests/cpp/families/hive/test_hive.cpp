// The hive plot: variant words, the render input, and the page of the renderer
// worked out by hand at the default size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/hive/basic.h"
#include "services/plot/statistical/hive/build.h"
#include "support/page_probe.h"

namespace hive = tarn::hive;
using Code = hive::HiveVariant::Code;
using tarn_test::column;
using tarn_test::elements;

namespace {

struct WordCase {
    std::string word;
    Code variant;
};

class HiveVariantOf : public ::testing::TestWithParam<WordCase> {};

// The suite names its cases by index, so the word is added to the failure message to tell which
// one broke.
TEST_P(HiveVariantOf, Word) {
    EXPECT_EQ(hive::HiveVariant::from_str(GetParam().word), GetParam().variant) << GetParam().word;
}

// A word has to match whole and in its exact case: "Curved" and "cu" both fall back to Basic,
// which is also the answer for "classic".
INSTANTIATE_TEST_SUITE_P(
    Table, HiveVariantOf,
    ::testing::Values(WordCase{"fr_curved", Code::Curved}, WordCase{"smooth", Code::Curved},
                      WordCase{"bezier", Code::Curved}, WordCase{"Curved", Code::Basic}, WordCase{"cu", Code::Basic},
                      WordCase{"value", Code::Weighted}, WordCase{"width", Code::Weighted},
                      WordCase{"flow", Code::Directed}, WordCase{"arrows", Code::Directed},
                      WordCase{"dependency", Code::Directed}, WordCase{"thin", Code::Minimal},
                      WordCase{"clean", Code::Minimal}, WordCase{"classic", Code::Basic}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::to_string(info.index); });

// Runs a request through the parser and the spec builder, so the tests below start from JSON as a
// request would and cover the defaults filled in on the way.
hive::HiveSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return hive::fill_spec(std::move(args), std::move(title), opts);
}

// The default flags draw the plain variant. A test sets just the flag it is about and leaves the
// others off.
std::string page_of(std::string_view request, hive::HiveFlags flags = {}) {
    return hive::basic::render_impl(spec_of(request), flags);
}

TEST(HiveBuild, RenderInput) {
    const auto plain = spec_of(R"({"edges_i":[0,1,2,3,4],"edges_j":[1,2,3,4,0]})");
    // Without a weight list each edge gets weight 1. An explicit empty list, checked below, stays
    // empty, so the two cases reach the renderer in different forms.
    EXPECT_EQ(plain.edges_w, std::vector<double>(5, 1.0));
    EXPECT_EQ(plain.outer_r, 242.0);
    EXPECT_EQ(plain.inner_r, 40.0);
    EXPECT_TRUE(spec_of(R"({"edges_i":[0],"edges_w":[]})").edges_w.empty());
    // 60 is more than half the width of 100, so this radius is a lower limit and not one fitted to
    // the picture.
    EXPECT_EQ(spec_of(R"({"width":100,"height":900})").outer_r, 60.0);
}

TEST(HiveRender, NoAxes) {
    // The counter is read before and after: a request without axes must return an empty page
    // without using up a chart id.
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    EXPECT_EQ(page_of(R"({"labels":["a"],"categories":["x"]})"), "");
    EXPECT_EQ(page_of("not json"), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(HiveRender, Spokes) {
    const std::string three = page_of(R"({"axes":["A","B","C"],"title":"T"})");
    const auto spokes = elements(three, "line");
    ASSERT_EQ(spokes.size(), 3u);
    // The centre is (310, 290). The first spoke points straight up, from 290 - 40 = 250 at the
    // inner radius to 290 - 242 = 48 at the outer one; the others follow at equal angles,
    // clockwise on the screen.
    EXPECT_EQ(spokes[0]["x1"], "310.00");
    EXPECT_EQ(spokes[0]["y1"], "250.00");
    EXPECT_EQ(spokes[0]["x2"], "310.00");
    EXPECT_EQ(spokes[0]["y2"], "48.00");
    EXPECT_EQ(column(spokes, "stroke"), (std::vector<std::string>{"#636efa", "#ef553b", "#00cc96"}));
    const auto names = elements(three, "text", "font-weight=\"600\"");
    EXPECT_EQ(names[0]["y"], "52.00");
    // 30 degrees: (310 + 242 cos 30, 290 + 242 sin 30).
    EXPECT_EQ(spokes[1]["x2"], "519.58");
    EXPECT_EQ(spokes[1]["y2"], "411.00");
    EXPECT_EQ(elements(three, "text", "tw-ttl")[0]["x"], "310.00");
    const auto one = elements(page_of(R"({"axes":["A"]})"), "line");
    EXPECT_EQ(one[0]["y2"], "48.00");
}

// Names that fit their picture are written as they are; names that may run
// past it or into each other are fitted by the page (the name-fitting script
// after the picture).
TEST(HiveRender, LongAxisNamesAreFittedByThePage) {
    const std::string fits = page_of(R"({"axes":["Physics","Chemistry","Biology"]})");
    // The class marks names for the script, so a chart whose names fit carries neither the class
    // nor the script's selector.
    EXPECT_EQ(fits.find("tw-nm"), std::string::npos);
    const std::string name(120, 'N');
    const std::string long_names = page_of(R"({"axes":[")" + name + R"(","B",")" + name + R"("]})");
    // The short name "B" is marked as well: the choice is made for the whole chart, not name by
    // name.
    EXPECT_EQ(elements(long_names, "text", "tw-nm").size(), 3u);
    EXPECT_NE(long_names.find("</svg><script data-tw-names=\".tw-nm\">"), std::string::npos);
}

TEST(HiveRender, NodePositions) {
    struct Case {
        std::string request;
        std::vector<std::string> cy;  // on the upward axis: 290 - distance
    };
    // A position t from 0 to 1 lies 40 + 202 t from the centre. The middle, t = 0.5, is at 141, so
    // cy is 290 - 141 = 149; a third is at 107.33, so cy is 182.67.
    for (const Case& c : std::vector<Case>{
             // One node on its axis: at the middle, whatever its value.
             {R"({"axes":["A"],"labels":["a"],"categories":["A"],"values":[0.9]})", {"149.00"}},
             // Three nodes without values: a third, two thirds and the whole spoke.
             {R"({"axes":["A"],"labels":["a","b","c"],"categories":["A","A","A"]})", {"182.67", "115.33", "48.00"}},
             // Values outside 0..1 are held at the ends.
             {R"({"axes":["A"],"labels":["a","b"],"categories":["A","A"],"values":[-2,7]})", {"250.00", "48.00"}},
             // No category, an unknown one: (0, 0).
             {R"({"axes":["A"],"labels":["a","b"],"categories":["Z"]})", {"0.00", "0.00"}},
         }) {
        EXPECT_EQ(column(elements(page_of(c.request), "circle"), "cy"), c.cy) << c.request;
    }
    // Duplicate axis names: every node goes to the first, the second spoke stays empty.
    const std::string twice = page_of(R"({"axes":["A","A"],"labels":["a","b"],"categories":["A","A"]})");
    EXPECT_EQ(column(elements(twice, "circle"), "cx"), (std::vector<std::string>{"310.00", "310.00"}));
    // With two axes the second spoke points straight down and also has x = 310, so cx cannot tell
    // the spokes apart. The shared first colour does.
    EXPECT_EQ(column(elements(twice, "circle"), "fill"), (std::vector<std::string>{"#636efa", "#636efa"}));
    // More categories than labels: the node count is the labels'.
    EXPECT_EQ(elements(page_of(R"({"axes":["A"],"labels":["a"],"categories":["A","A","A"]})"), "circle").size(), 1u);
}

TEST(HiveRender, Edges) {
    // A fragment of an object; the braces are added with the edges of each case. The five labels
    // have four categories, so node 4 belongs to no axis.
    constexpr std::string_view NODES =
        R"("axes":["A","B","C","D"],"labels":["a","b","c","d","e"],"categories":["A","B","C","D"])";
    struct Case {
        std::string edges;
        std::vector<std::string> strokes;
        std::vector<std::string> colours;
    };
    // The width is 0.5 + 3.5 * weight / largest, with the largest taken as at least 1: 2 of 4
    // gives 2.25, and 0.25 gives 1.38 although 0.5 is the largest. A negative weight counts as 0,
    // and an empty list draws each edge at full width. In the last case only 0 to 1 is drawn: the
    // others have an end outside 0..4, or no partner.
    for (const Case& c : std::vector<Case>{
             {R"("edges_i":[2,1],"edges_j":[1,2],"edges_w":[2,4])", {"2.25", "4.00"}, {"#ef553b", "#ef553b"}},
             {R"("edges_i":[0,1],"edges_j":[1,0],"edges_w":[0.5,0.25])", {"2.25", "1.38"}, {"#636efa", "#636efa"}},
             {R"("edges_i":[0],"edges_j":[1],"edges_w":[-3])", {"0.50"}, {"#636efa"}},
             {R"("edges_i":[4,3,0],"edges_j":[2,4,1],"edges_w":[])", {"4.00", "4.00", "4.00"},
              {"#636efa", "#ef553b", "#636efa"}},
             {R"("edges_i":[0,0,-1,5,0],"edges_j":[1,5,0,0])", {"4.00"}, {"#636efa"}},
         }) {
        const std::string page = page_of("{" + std::string(NODES) + "," + c.edges + "}", {.weighted = true});
        const auto edges = elements(page, "path");
        EXPECT_EQ(column(edges, "stroke-width"), c.strokes) << c.edges;
        // The expected colours fit the axis at the mean of the two ends' axis indices, cut to a
        // whole number, so direction does not matter: 2 and 1 give 1 either way. Node 4, without
        // an axis, fits as -1: with axis 2 it gives 0, with axis 3 it gives 1.
        EXPECT_EQ(column(edges, "stroke"), c.colours) << c.edges;
    }
}

TEST(HiveRender, Variants) {
    constexpr std::string_view REQUEST =
        R"({"axes":["A","B"],"labels":["a","b"],"categories":["A","B"],"edges_i":[0,1],"edges_j":[1,1]})";
    const auto plain = elements(page_of(REQUEST), "path");
    // Each axis holds one node, placed mid-spoke at distance 141: 290 - 141 = 149 above the centre
    // and 290 + 141 = 431 below it.
    EXPECT_EQ(plain[0]["d"], "M310.00,149.00L310.00,431.00");
    EXPECT_EQ(plain[0]["stroke-width"], "1.20");
    EXPECT_EQ(plain[0]["stroke-opacity"], "0.5");
    // Both control points are the centre, which pulls the curve toward it. Here the nodes face
    // each other, so the curve still runs along x = 310.
    EXPECT_EQ(elements(page_of(REQUEST, {.curved = true}), "path")[0]["d"],
              "M310.00,149.00C310.00,290.00 310.00,290.00 310.00,431.00");
    const std::string directed = page_of(REQUEST, {.directed = true});
    // The second edge joins node 1 to itself and has no direction of its own, yet it must still
    // get a head with finite coordinates.
    const auto heads = elements(directed, "polygon");
    ASSERT_EQ(heads.size(), 2u);
    // The self-edge points along +x, its tip 6 px left of the node.
    EXPECT_EQ(heads[1]["points"].substr(0, 13), "304.00,431.00");
    const std::string minimal = page_of(REQUEST, {.minimal = true});
    EXPECT_EQ(elements(minimal, "path")[0]["stroke-width"], "0.60");
    EXPECT_EQ(elements(minimal, "path")[0]["stroke-opacity"], "0.28");
    const auto dots = elements(minimal, "circle");
    EXPECT_EQ(dots[0]["r"], "2.2");
    EXPECT_FALSE(dots[0].has("stroke-width"));
    const auto full = elements(page_of(REQUEST), "circle");
    EXPECT_EQ(full[0]["r"], "4");
    EXPECT_EQ(column(full, "data-idx"), (std::vector<std::string>{"0", "1"}));
}

}  // namespace
