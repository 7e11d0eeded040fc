// The nested variants: the hierarchy's layout and its page.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "circle_pack_probe.h"
#include "services/plot/statistical/circle_pack/basic.h"
#include "services/plot/statistical/circle_pack/common.h"

namespace cp = tarn::circle_pack;
using tarn_test::circle_geometry;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::pack_spec;
using tarn_test::texts;

namespace {

cp::CirclePackSpec garden() {
    return pack_spec({"Root", "A", "B", "C", "A1", "A2", "B1"}, {"", "Root", "Root", "Root", "A", "A", "B"},
                     {0, 40, 30, 20, 20, 20, 30});
}

// A group's name stands in the middle of its circle, where three children
// packed about it leave a gap: the children, drawn after it, covered both
// its ends. It is then written after every circle, on a halo of its
// circle's colour. A name a single child covers at its middle (the root's
// here) stays under that child, where the child's own name stands.
TEST(CirclePackNested, NameOverItsChildrenStandsOnAHalo) {
    const std::string group = "Z\xc3\xbcrich Gr\xc3\xb6\xc3\x9f" "e Nord";
    const std::string page = cp::basic::render_impl(
        pack_spec({"R", group, "a", "b", "c"}, {"", "R", group, group, group}, {0, 0, 1, 1, 1}), false, false);
    const auto names = elements(page, "text", "text-anchor=\"middle\"");
    ASSERT_EQ(texts(names).back(), group);
    EXPECT_GT(page.find(">" + group + "</text>"), page.rfind("<circle"));
    EXPECT_TRUE(names.back().has("paint-order"));
    EXPECT_FALSE(names.front().has("paint-order"));
    EXPECT_LT(page.find(">R</text>"), page.rfind("<circle"));
    // As drawn before where the children leave the name clear.
    const std::string clear = cp::basic::render_impl(garden(), false, false);
    EXPECT_EQ(clear.find("paint-order"), std::string::npos);
}

TEST(CirclePackNested, WorkedExample) {
    const std::string page = cp::basic::render_impl(garden(), false, false);
    const auto circles = elements(page, "circle", "data-idx=");
    EXPECT_EQ(column(circles, "data-idx"), (std::vector<std::string>{"0", "1", "2", "6", "3", "4", "5"}));
    EXPECT_EQ(circle_geometry(circles),
              (std::vector<std::string>{"350.00 350.00 303.60", "350.00 177.54 125.14", "513.87 444.61 108.37",
                                        "513.87 444.61 91.85", "168.90 454.56 88.49", "350.00 112.91 54.51",
                                        "350.00 242.17 54.51"}));
    EXPECT_EQ(column(circles, "fill"),
              (std::vector<std::string>{"#636efa", "#636efa", "#636efa", "#ef553b", "#636efa", "#ef553b", "#ef553b"}));
    EXPECT_EQ(column(circles, "fill-opacity"),
              (std::vector<std::string>{"0.25", "0.55", "0.55", "0.80", "0.55", "0.80", "0.80"}));
    const auto labels = elements(page, "text", "font-size=\"13.00\"");
    EXPECT_EQ(texts(labels), (std::vector<std::string>{"Root", "A", "B", "B1", "C", "A1", "A2"}));
    EXPECT_EQ(column(labels, "font-weight"), (std::vector<std::string>{"700", "700", "700", "400", "700", "400", "400"}));
    EXPECT_EQ(labels[0]["x"] + " " + labels[0]["y"], "350.00 354.00");
    // The first circle follows the heading-less root element directly.
    EXPECT_NE(page.find("<circle cx=\"350.00\" cy=\"350.00\" r=\"303.60\" data-idx=\"0\" fill=\"#636efa\" "
                        "fill-opacity=\"0.25\"/><text x=\"350.00\" y=\"354.00\""),
              std::string::npos);
}

TEST(CirclePackNested, PaintOfEachForm) {
    const auto outlined = elements(cp::basic::render_impl(garden(), true, false), "circle", "data-idx=");
    EXPECT_EQ(outlined[0]["fill"], "none");
    EXPECT_EQ(outlined[0]["stroke"], "#636efa");
    EXPECT_EQ(outlined[0]["stroke-width"], "2");
    const std::string focus = cp::basic::render_impl(garden(), false, true);
    const auto circles = elements(focus, "circle", "data-idx=");
    EXPECT_EQ(circles[0]["stroke-dasharray"], "3,3");  // the root has children
    EXPECT_EQ(circles[5]["fill-opacity"], "0.85");     // A1, a leaf
    EXPECT_EQ(circles[5]["stroke"], "#fff");
    // Labels on leaves only, in white where it reads on the leaf.
    const auto labels = elements(focus, "text", "text-anchor=\"middle\" font-family=\"Arial,sans-serif\" fill=");
    EXPECT_EQ(texts(labels), (std::vector<std::string>{"B1", "C", "A1", "A2"}));
}

TEST(CirclePackNested, Layouts) {
    struct Case {
        const char* name;
        cp::CirclePackSpec spec;
        std::vector<std::string> geometry;  // by data-idx order of drawing
    };
    const std::vector<Case> cases = {
        {"one root", pack_spec({"Only"}, {""}, {5}), {"350.00 350.00 303.60"}},
        // Two roots: the first straight above the centre, the second below.
        {"two roots", pack_spec({"P", "Q"}, {"", ""}, {4, 4}), {"350.00 173.04 112.20", "350.00 526.96 112.20"}},
        // Two equal children: 0.45 of the inner radius, above and below.
        {"two children", pack_spec({"R", "a", "b"}, {"", "R", "R"}, {0, 1, 1}),
         {"350.00 350.00 303.60", "350.00 187.22 134.82", "350.00 512.78 134.82"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(circle_geometry(elements(cp::basic::render_impl(c.spec, false, false), "circle", "data-idx=")),
                  c.geometry)
            << c.name;
    }
}

TEST(CirclePackNested, SmallRadiiAndLabels) {
    // Radius 12 exactly gets no label; below 2 the circle is drawn at 2.
    auto spec = pack_spec({"R", "a"}, {"", "R"}, {1, 1});
    spec.width = spec.height = 98;  // R = 30: root 27.6, child (27.6 - 4) * 0.88 = 20.77
    auto page = cp::basic::render_impl(spec, false, false);
    EXPECT_EQ(texts(elements(page, "text", "text-anchor")), (std::vector<std::string>{"R", "a"}));
    spec.show_text = false;
    EXPECT_TRUE(elements(cp::basic::render_impl(spec, false, false), "text", "text-anchor").empty());
    auto tiny = pack_spec({"R"}, {""}, {1});
    tiny.width = tiny.height = 2;  // R = 30 (its floor): root 27.6
    EXPECT_EQ(elements(cp::basic::render_impl(tiny, false, false), "circle", "data-idx=")[0]["r"], "27.60");
    std::vector<std::string> labels{"R"}, parents{""};
    std::vector<double> values{1};
    for (int i = 0; i < 1000; ++i) {
        labels.push_back("c" + std::to_string(i));
        parents.push_back("R");
        values.push_back(1);
    }
    const auto many = elements(cp::basic::render_impl(pack_spec(labels, parents, values), false, false), "circle",
                               "data-idx=");
    EXPECT_EQ(many.back()["r"], "2.00");
}

TEST(CirclePackNested, DuplicateLabelsAttachToTheLast) {
    const auto circles = cp::common::build_circles(std::vector<std::string>{"R", "X", "X", "k"},
                                                   std::vector<std::string>{"", "R", "R", "X"},
                                                   std::vector<double>{0, 1, 1, 1}, {350, 350}, 330, 2);
    EXPECT_TRUE(circles[1].children.empty());
    EXPECT_EQ(circles[2].children, std::vector<std::size_t>{3});
}

TEST(CirclePackNested, NodesNoRootReachesAreLeftOut) {
    // An unknown parent, a self-parent and a loop of two: only R and a drawn,
    // with their own node indices.
    const std::string page = cp::basic::render_impl(
        pack_spec({"R", "lost", "self", "a", "p", "q"}, {"", "nowhere", "self", "R", "q", "p"}, {1, 5, 5, 1, 5, 5}),
        false, false);
    EXPECT_EQ(column(elements(page, "circle", "data-idx="), "data-idx"), (std::vector<std::string>{"0", "3"}));
    // No root at all: nothing is drawn, but the page is written.
    const std::string rootless = cp::basic::render_impl(pack_spec({"p", "q"}, {"q", "p"}, {1, 1}), false, false);
    EXPECT_NE(rootless.find("</html>"), std::string::npos);
    EXPECT_TRUE(elements(rootless, "circle", "data-idx=").empty());
}

TEST(CirclePackNested, ValuesThatAreNotNumbersCountAsZero) {
    const double nan = std::nan("");
    const auto circles = cp::common::build_circles(
        std::vector<std::string>{"R", "a", "b", "c"}, std::vector<std::string>{"", "R", "R", "R"},
        std::vector<double>{nan, INFINITY, -5, 4}, {350, 350}, 330, 2);
    // a and b end at 0 and share the floor size; c is the largest child.
    EXPECT_DOUBLE_EQ(circles[1].r, circles[2].r);
    EXPECT_GT(circles[3].r, circles[1].r);
    for (const auto& c : circles) EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.r));
}

TEST(CirclePackNested, DeepChainsAndWideNodes) {
    // A chain of 100,000 levels lays out without recursion.
    const std::size_t n = 100000;
    std::vector<std::string> labels(n), parents(n);
    std::vector<double> values(n, 1.0);
    for (std::size_t i = 0; i < n; ++i) {
        labels[i] = "n" + std::to_string(i);
        parents[i] = i == 0 ? "" : labels[i - 1];
    }
    const auto chain = cp::common::build_circles(labels, parents, values, {350, 350}, 330, 2);
    EXPECT_EQ(chain.back().depth, n - 1);
    EXPECT_DOUBLE_EQ(chain.back().r, 0.88);  // an only child in an inner radius held at 1
    EXPECT_TRUE(chain.back().reached);
    // 100,000 children of one node.
    for (std::size_t i = 1; i < n; ++i) parents[i] = "n0";
    const auto wide = cp::common::build_circles(labels, parents, values, {350, 350}, 330, 2);
    EXPECT_EQ(wide[0].children.size(), n - 1);
    EXPECT_EQ(wide[n - 1].r, 2.0);
}

TEST(CirclePackNested, MarkupInLabelsAndTitle) {
    auto spec = pack_spec({"<b>&"}, {""}, {1});
    spec.title = "Q&A <x>";
    const std::string page = cp::basic::render_impl(spec, false, false);
    EXPECT_NE(page.find(">&lt;b&gt;&amp;</text>"), std::string::npos);
    EXPECT_NE(page.find("class=\"tw-ttl\">Q&amp;A &lt;x&gt;</text>"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
}

TEST(CirclePackNested, EmptyListsGiveTheEmptyText) {
    EXPECT_EQ(cp::basic::render_impl(pack_spec({"A"}, {}, {1}), false, false), "");
    EXPECT_EQ(cp::basic::render_impl(pack_spec({}, {""}, {1}), false, false), "");
    EXPECT_EQ(cp::basic::render_impl(pack_spec({"A"}, {""}, {}), false, false), "");
}

}  // namespace
