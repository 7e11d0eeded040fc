// The eight forms drawn: worked examples of each form's marks, and what they
// share (no tree, labels, hover slots).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/html/page.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/dendrogram/build.h"
#include "services/plot/statistical/dendrogram/genealogy.h"
#include "services/plot/statistical/dendrogram/render_dendrogram_html.h"
#include "support/page_probe.h"

namespace dendrogram = tarn::dendrogram;
using Code = dendrogram::DendrogramVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;

namespace {

using Texts = std::vector<std::string>;
using Strings = std::vector<std::string>;

dendrogram::DendrogramSpec parents_spec(Code variant, Texts labels, Texts parents) {
    dendrogram::DendrogramSpec s;
    s.variant = variant;
    s.labels = std::move(labels);
    s.parents = std::move(parents);
    return s;
}

dendrogram::DendrogramSpec rows_spec(Code variant, std::vector<std::vector<double>> rows) {
    dendrogram::DendrogramSpec s;
    s.variant = variant;
    for (std::size_t i = 0; i < rows.size(); ++i) s.labels.push_back("r" + std::to_string(i));
    s.matrix = std::move(rows);
    return s;
}

std::string page_of(const dendrogram::DendrogramSpec& s) { return dendrogram::render_dendrogram_html(s); }

const Texts ROOT_AND_TWO = {"r", "a", "b"};
const Texts ROOT_AND_TWO_PARENTS = {"", "r", "r"};

TEST(DendrogramForms, ElbowLinks) {
    const std::string v = page_of(parents_spec(Code::Vertical, ROOT_AND_TWO, ROOT_AND_TWO_PARENTS));
    EXPECT_EQ(column(elements(v, "path"), "d"),
              (Strings{"M400.00,32.00V232.00H20.00V432.00", "M400.00,32.00V232.00H780.00V432.00"}));
    EXPECT_EQ(column(elements(v, "text", "font-size=\"10.00\""), "x"), (Strings{"20.00", "780.00"}));
    EXPECT_EQ(column(elements(v, "text", "font-size=\"10.00\""), "y"), (Strings{"446.00", "446.00"}));
    EXPECT_EQ(column(elements(v, "circle"), "r"), (Strings{"3.00", "3.50", "3.50"}));
    EXPECT_EQ(column(elements(v, "path"), "stroke-width"), (Strings{"1.50", "1.50"}));

    const std::string h = page_of(parents_spec(Code::Horizontal, ROOT_AND_TWO, ROOT_AND_TWO_PARENTS));
    EXPECT_EQ(column(elements(h, "path"), "d"),
              (Strings{"M20.00,232.00H400.00V32.00H780.00", "M20.00,232.00H400.00V432.00H780.00"}));
    const auto labels = elements(h, "text", "font-size=\"10.00\"");
    EXPECT_EQ(column(labels, "x"), (Strings{"787.00", "787.00"}));
    EXPECT_EQ(column(labels, "y"), (Strings{"35.50", "435.50"}));
    EXPECT_EQ(column(labels, "text-anchor"), (Strings{"start", "start"}));
}

TEST(DendrogramForms, CompactFoldsBelowDepthTwo) {
    // Eight rows in pairs: depth-2 merge nodes fold their pairs.
    const std::string p = page_of(rows_spec(Code::Compact, {{0}, {1}, {10}, {11}, {40}, {41}, {50}, {51}}));
    const auto triangles = elements(p, "path", "fill-opacity=\"0.28\"");
    ASSERT_EQ(triangles.size(), 4u);
    EXPECT_EQ(texts(elements(p, "text", "font-weight=\"700\"")), (Strings{"(2)", "(2)", "(2)", "(2)"}));
    EXPECT_EQ(elements(p, "circle").size(), 7u);  // root, two halves, four folded nodes; no leaf
    for (const auto& t : triangles) EXPECT_EQ(elements(p, "circle", "data-idx=\"" + t["data-idx"] + "\"").size(), 1u);

    // A chain below a depth-2 node folds into a vertical line with the count (1).
    const std::string chain =
        page_of(parents_spec(Code::Compact, {"a", "b", "c", "d", "e"}, {"", "a", "b", "c", "d"}));
    const auto line = elements(chain, "path", "fill-opacity=\"0.28\"");
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0]["d"], "M16.00,236.00L16.00,444.00L16.00,444.00Z");
    EXPECT_EQ(line[0]["data-idx"], "2");
    EXPECT_EQ(texts(elements(chain, "text", "font-weight=\"700\"")), Strings{"(1)"});
    EXPECT_EQ(elements(chain, "circle").size(), 3u);
    EXPECT_TRUE(elements(chain, "text", "font-size=\"8.50\"").empty());  // the leaf is folded away
}

TEST(DendrogramForms, TriangularAndElegant) {
    const std::string t = page_of(parents_spec(Code::Triangular, ROOT_AND_TWO, ROOT_AND_TWO_PARENTS));
    const auto lines = elements(t, "line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["x1"], "400.00");
    EXPECT_EQ(lines[0]["y2"], "432.00");
    EXPECT_EQ(lines[1]["x2"], "780.00");
    EXPECT_EQ(lines[0]["stroke-linecap"], "round");

    const std::string e = page_of(parents_spec(Code::Elegant, ROOT_AND_TWO, ROOT_AND_TWO_PARENTS));
    EXPECT_EQ(column(elements(e, "path"), "d"), (Strings{"M400.00,32.00C400.00,232.00 20.00,232.00 20.00,432.00",
                                                         "M400.00,32.00C400.00,232.00 780.00,232.00 780.00,432.00"}));
    // One node: no link, its circle and label.
    const std::string lone = page_of(parents_spec(Code::Elegant, {"x"}, {""}));
    EXPECT_TRUE(elements(lone, "path").empty());
    EXPECT_EQ(column(elements(lone, "circle"), "cy"), Strings{"32.00"});
    EXPECT_EQ(column(elements(lone, "text"), "y"), Strings{"46.00"});
}

TEST(DendrogramForms, Radial) {
    const std::string lone = page_of(rows_spec(Code::Radial, {{1, 2}}));
    EXPECT_EQ(column(elements(lone, "circle", "stroke-dasharray"), "r"),
              (Strings{"45.50", "91.00", "136.50", "182.00"}));
    const auto node = elements(lone, "circle", "data-idx");
    ASSERT_EQ(node.size(), 1u);
    EXPECT_EQ(node[0]["cx"], "410.00");
    EXPECT_EQ(node[0]["cy"], "64.00");
    EXPECT_EQ(node[0]["r"], "3.20");
    const auto label = elements(lone, "text");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0]["text-anchor"], "middle");
    EXPECT_EQ(label[0]["y"], "57.50");

    const std::string two = page_of(parents_spec(Code::Radial, ROOT_AND_TWO, ROOT_AND_TWO_PARENTS));
    const auto nodes = elements(two, "circle", "data-idx");
    EXPECT_EQ(column(nodes, "cx"), (Strings{"410.00", "410.00", "410.00"}));
    EXPECT_EQ(column(nodes, "cy"), (Strings{"246.00", "64.00", "428.00"}));
    EXPECT_EQ(elements(two, "path").size(), 2u);

    // A chain a - b - c: c at the top, b halfway up the same ray, a on the centre.
    const std::string chain = page_of(parents_spec(Code::Radial, {"a", "b", "c"}, {"", "a", "b"}));
    EXPECT_EQ(column(elements(chain, "circle", "data-idx"), "cy"), (Strings{"246.00", "155.00", "64.00"}));
    dendrogram::DendrogramSpec small = rows_spec(Code::Radial, {{1}});
    small.w = small.h = 100;
    EXPECT_EQ(column(elements(page_of(small), "circle", "stroke-dasharray"), "r").back(), "30.00");
}

TEST(DendrogramForms, GenealogyColours) {
    struct Case {
        double dx, dy, share;
        std::uint32_t colour;
    };
    const double r = 214;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {Case{-r, 0, 1, 0xdb2424}, Case{0, -r, 1, 0x80db24}, Case{r, 0, 1, 0x24dbdb},
                          Case{0, r, 1, 0x8024db}, Case{1, 2, 1, 0x334155}, Case{nan, 0, 1, 0x000000}}) {
        EXPECT_EQ(dendrogram::genealogy::spiral_colour(c.dx, c.dy, r, c.share), c.colour) << c.dx << "," << c.dy;
    }
    const std::string lone = page_of(rows_spec(Code::Genealogy, {{3, 4}}));
    const auto node = elements(lone, "circle");
    ASSERT_EQ(node.size(), 1u);
    EXPECT_EQ(node[0]["cx"], "410.00");
    EXPECT_EQ(node[0]["cy"], "26.00");
    EXPECT_EQ(node[0]["fill"], "#80db24");
    EXPECT_EQ(node[0]["r"], "1.50");
    EXPECT_EQ(column(elements(lone, "text"), "y"), Strings{"21.00"});

    // Parent data without parents: every node a root of the largest height, on the centre.
    const std::string roots = page_of(parents_spec(Code::Genealogy, {"a", "b"}, {"", ""}));
    EXPECT_EQ(column(elements(roots, "circle"), "fill"), (Strings{"#334155", "#334155"}));
    // A glow under every line.
    const std::string tree = page_of(parents_spec(Code::Genealogy, ROOT_AND_TWO, ROOT_AND_TWO_PARENTS));
    EXPECT_EQ(column(elements(tree, "path"), "stroke-width"), (Strings{"3.90", "0.68", "3.90", "0.68"}));
}

TEST(DendrogramForms, Bloom) {
    const std::string lone = page_of(parents_spec(Code::Bloom, {"only"}, {""}));
    const auto circles = elements(lone, "circle");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0]["r"], "104.00");  // the halo
    EXPECT_EQ(circles[0]["cy"], "248.00");
    EXPECT_EQ(circles[1]["r"], "10.90");
    EXPECT_EQ(column(elements(lone, "text"), "y"), Strings{"251.00"});

    // A chain rises straight up; its leaf's label stands 8 pixels above it.
    const std::string chain = page_of(parents_spec(Code::Bloom, {"a", "b", "c"}, {"", "a", "b"}));
    const auto nodes = elements(chain, "circle", "data-idx");
    EXPECT_EQ(column(nodes, "cx"), (Strings{"410.00", "410.00", "410.00"}));
    EXPECT_EQ(column(nodes, "cy"), (Strings{"248.00", "173.12", "131.94"}));
    const auto leaf = elements(chain, "text", "font-size=\"6.5\"");
    ASSERT_EQ(leaf.size(), 1u);
    EXPECT_EQ(leaf[0]["text-anchor"], "middle");
    EXPECT_EQ(leaf[0]["y"], "126.94");

    // Two roots: the second at distance R along the golden angle, lower left.
    const std::string two = page_of(parents_spec(Code::Bloom, {"a", "b"}, {"", ""}));
    const auto halos = elements(two, "circle", "fill-opacity=\"0.16\"");
    EXPECT_EQ(column(halos, "cx"), (Strings{"410.00", "284.65"}));
    EXPECT_EQ(column(halos, "cy"), (Strings{"248.00", "362.83"}));
}

// Nine clusters on a 240-pixel picture: the discs of later roots and of
// leaves reach over the roots' names, which are then written after every
// disc, in the shade of their cluster's colour that reads where most of
// each name stands.
TEST(DendrogramForms, BloomRootNamesStandOverEveryDisc) {
    Texts labels = {"Joy", "Trust", "Fear", "Surprise", "Sadness", "Disgust", "Anger", "Anticipation", "Love"};
    Texts parents(labels.size(), "");
    const int leaves[] = {6, 5, 7, 4, 6, 5, 5, 6, 5};
    for (std::size_t r = 0; r < 9; ++r) {
        for (int k = 0; k < leaves[r]; ++k) {
            labels.push_back(labels[r] + std::to_string(k));
            parents.push_back(labels[r]);
        }
    }
    dendrogram::DendrogramSpec s = parents_spec(Code::Bloom, labels, parents);
    s.w = 240;
    const std::string page = page_of(s);
    const std::size_t last_disc = page.rfind("<circle");
    const auto names = elements(page, "text", "font-weight=\"700\"");
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(texts(names), Texts(labels.begin(), labels.begin() + 9));
    EXPECT_GT(page.find(">Joy</text>"), last_disc);
    // One root alone keeps its name right after its disc.
    const std::string lone = page_of(parents_spec(Code::Bloom, {"only", "a"}, {"", "only"}));
    EXPECT_LT(lone.find(">only</text>"), lone.find("data-idx=\"1\""));
}

TEST(DendrogramForms, Shared) {
    const std::vector<Code> all = {Code::Vertical, Code::Horizontal, Code::Radial,    Code::Compact,
                                   Code::Elegant,  Code::Triangular, Code::Genealogy, Code::Bloom};
    for (Code c : all) {
        SCOPED_TRACE(static_cast<int>(c));
        // No tree: the empty text, and no page number is taken.
        const std::uint64_t before = tarn::hover::CHART_ID.load();
        EXPECT_EQ(page_of(parents_spec(c, {"a"}, {})), "");
        EXPECT_EQ(tarn::hover::CHART_ID.load(), before);

        dendrogram::DendrogramSpec s = parents_spec(c, {"r", "a<b&\"", ""}, {"", "r", "r"});
        s.title = "T<i>";
        s.hj.resize(2);
        s.hj[0].title = "first";
        const std::string p = page_of(s);
        EXPECT_NE(p.find(">a&lt;b&amp;&quot;</text>"), std::string::npos);
        EXPECT_NE(p.find("></text>"), std::string::npos);  // an empty label still writes its element
        EXPECT_NE(p.find(">T&lt;i&gt;</text>"), std::string::npos);
        EXPECT_NE(p.find("[{\"title\":\"first\",\"kv\":[]},{\"title\":\"\",\"kv\":[]}]"), std::string::npos);
        EXPECT_FALSE(elements(p, "svg").at(0).has("data-tw"));
        EXPECT_EQ(column(elements(p, "circle", "data-idx"), "data-idx"), (Strings{"0", "1", "2"}));

        s.show_values = false;
        s.title.clear();
        const std::string quiet = page_of(s);
        // Without labels only the bloom's root keeps its text.
        EXPECT_EQ(elements(quiet, "text").size(), c == Code::Bloom ? 1u : 0u);
    }
}

struct SideCase {
    std::string request;
    std::string width, height;
};

class DendrogramSides : public ::testing::TestWithParam<SideCase> {};

// A picture of no size, or one below zero, is drawn at the default size, and
// one too small for the names and the title at the least that holds them:
// every variant then writes sound sizes (a negative height or radius is no
// picture at all).
TEST_P(DendrogramSides, AreSound) {
    const SideCase& c = GetParam();
    for (const char* variant : {"vertical", "radial", "genealogy", "bloom"}) {
        SCOPED_TRACE(variant);
        const std::string page = tarn::html::page_text(
            &dendrogram::build, R"({"labels":["r","a","b","c"],"parents":["","r","r","a"],"variant":")" +
                                    std::string(variant) + "\"," + c.request + "}");
        const auto svg = elements(page, "svg");
        ASSERT_FALSE(svg.empty());
        EXPECT_EQ(svg[0]["width"] + "x" + svg[0]["height"], c.width + "x" + c.height);
        for (const auto& circle : elements(page, "circle")) EXPECT_GE(std::stod(circle["r"]), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, DendrogramSides,
                         ::testing::Values(SideCase{R"("width":115,"height":-115)", "240", "480"},
                                           SideCase{R"("width":6.2e-7,"height":3.9e-7)", "820", "480"},
                                           SideCase{R"("width":0,"height":50)", "820", "200"},
                                           SideCase{R"("width":640,"height":360)", "640", "360"}));

}  // namespace
