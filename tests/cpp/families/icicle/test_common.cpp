// The icicle preparation and node writers: the worked example, the ways a
// hierarchy can be malformed, colours, labels and data attributes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/icicle/common.h"
#include "support/page_probe.h"

namespace common = tarn::icicle::common;
using tarn::icicle::IcicleSpec;
using Strings = std::vector<std::string>;

namespace {

// The lists run in parallel: parents[i] names the label of node i's parent, and an empty string
// makes node i a root.
IcicleSpec hierarchy(Strings labels, Strings parents, std::vector<double> values, std::string title = "") {
    IcicleSpec s;
    s.labels = std::move(labels);
    s.parents = std::move(parents);
    s.values = std::move(values);
    s.title = std::move(title);
    return s;
}

// The inner nodes have value 0, so their sizes have to come from their children: Eng is 9 + 10 =
// 19 and Company 19 + 15 = 34.
IcicleSpec company() {
    return hierarchy({"Company", "Eng", "Sales", "Web", "API"}, {"", "Company", "Company", "Eng", "Eng"},
                     {0, 0, 15, 9, 10});
}

TEST(IciclePrepare, WorkedExample) {
    const auto p = common::prepare(company());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->values, (std::vector<double>{34, 19, 15, 9, 10}));
    // The order goes level by level, so parents come before their children.
    EXPECT_EQ(p->order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(p->depth, (std::vector<std::uint32_t>{0, 1, 1, 2, 2}));
    // The root has colour 0 and its children open colours 1 and 2. Deeper nodes take over their
    // parent's colour, so Web and API share that of Eng.
    EXPECT_EQ(p->colour_index, (std::vector<std::uint32_t>{0, 1, 2, 1, 1}));
    EXPECT_EQ(p->deepest, 2u);
    EXPECT_DOUBLE_EQ(p->total, 34);
    // Children divide their parent's span in proportion to their values, from the left and in
    // input order. Web and API fill 0 to 19/34, the span of Eng.
    const std::vector<std::pair<double, double>> spans{
        {0, 1}, {0, 19.0 / 34}, {19.0 / 34, 1}, {0, 9.0 / 34}, {9.0 / 34, 19.0 / 34}};
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_NEAR(p->span[i].x0, spans[i].first, 1e-12) << i;
        EXPECT_NEAR(p->span[i].x1, spans[i].second, 1e-12) << i;
    }
    EXPECT_EQ(p->plot_width, 752);
    EXPECT_EQ(p->plot_height, 508);
    EXPECT_EQ(p->top, 8);
}

struct ShapeCase {
    const char* name;
    IcicleSpec spec;
    bool drawn;
    std::vector<std::size_t> order;
};

class IcicleShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(IcicleShapes, OrderOfReachedNodes) {
    const ShapeCase& c = GetParam();
    const auto p = common::prepare(c.spec);
    // This has to be an ASSERT: the order can only be read from a result that exists.
    ASSERT_EQ(p.has_value(), c.drawn);
    if (p) {
        EXPECT_EQ(p->order, c.order);
    }
}

// Lists of unequal length are cut to the shortest, here 4. A chart needs at least one root, and
// only nodes that can be reached from a root are ordered: cycles, self-parents and the children of
// a dropped node are left out without failing the rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, IcicleShapes,
    ::testing::Values(
        ShapeCase{"lengths_5_4_6",
                  hierarchy({"a", "b", "c", "d", "e"}, {"", "a", "a", "b"}, {1, 2, 3, 4, 5, 6}),
                  true,
                  {0, 1, 2, 3}},
        ShapeCase{"no_labels", hierarchy({}, {""}, {1}), false, {}},
        ShapeCase{"no_root", hierarchy({"a", "b"}, {"b", "a"}, {1, 2}), false, {}},
        ShapeCase{
            "self_parent_and_cycle", hierarchy({"r", "s", "x", "y"}, {"", "s", "y", "x"}, {1, 1, 1, 1}), true, {0}},
        ShapeCase{"unknown_parent_drops_subtree", hierarchy({"r", "a", "b"}, {"", "zz", "a"}, {1, 1, 1}), true, {0}},
        ShapeCase{"duplicate_label_takes_last", hierarchy({"A", "A", "c"}, {"", "", "A"}, {1, 1, 1}), true, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IciclePrepare, DuplicateLabelChildHangsUnderTheLater) {
    const auto p = common::prepare(hierarchy({"A", "A", "c"}, {"", "", "A"}, {1, 1, 1}));
    ASSERT_TRUE(p);
    // Two nodes are called "A", and the name resolves to the later one, index 1.
    EXPECT_EQ(p->parent[2], 1u);
    EXPECT_EQ(p->depth[2], 1u);
}

TEST(IcicleLinks, ChildListsOrderAndLeftOutNodes) {
    // "x" and "y" are each other's parent (a cycle), "z" names no node.
    const Strings labels{"r", "a", "x", "b", "y", "z", "c"};
    const Strings parents{"", "r", "y", "r", "x", "nobody", "a"};
    const auto l = common::link_nodes(labels, parents, labels.size());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->roots, (std::vector<std::size_t>{0}));
    // Both children of r come before c, which is one level deeper although it hangs under the
    // first child.
    EXPECT_EQ(l->order, (std::vector<std::size_t>{0, 1, 3, 6}));
    EXPECT_EQ(l->depth[6], 2u);
    EXPECT_EQ(l->deepest, 2u);
    EXPECT_EQ(l->parent[5], common::NO_PARENT);
    // Links inside a cycle are still resolved; x and y are missing from the order only because no
    // root leads to them. A parent name that matches nothing gives NO_PARENT instead.
    EXPECT_EQ(l->parent[2], 4u);
    EXPECT_EQ(std::vector<std::size_t>(l->kids(0).begin(), l->kids(0).end()), (std::vector<std::size_t>{1, 3}));
    EXPECT_FALSE(common::link_nodes(Strings{"a"}, Strings{"a"}, 1));
}

TEST(IciclePrepare, RollUpKeepsLargerParentsAndNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto p = common::prepare(
        hierarchy({"p", "a", "b", "q", "c", "n", "x"}, {"", "p", "p", "", "q", "", "n"}, {50, 18, 12, 10, 30, nan, 1}));
    ASSERT_TRUE(p);
    // A parent keeps its own value when that is larger than its children's sum: 50 against 18 + 12
    // = 30. A smaller one is raised, so q goes from 10 to 30. A NaN parent stays NaN even with a
    // child of value 1.
    EXPECT_EQ(p->values[0], 50);
    EXPECT_EQ(p->values[3], 30);
    EXPECT_TRUE(std::isnan(p->values[5]));
    // The children's shares are taken of their own sum, not of the parent's 50: a gets 18 / 30 =
    // 3/5, so the children fill the parent's span.
    EXPECT_NEAR(p->span[1].x1 - p->span[1].x0, (p->span[0].x1 - p->span[0].x0) * 3 / 5, 1e-12);
}

TEST(IciclePrepare, HundredThousandLevelChainNeedsNoStack) {
    IcicleSpec s;
    const std::size_t n = 100'000;
    // One call per level would need a stack 100,000 calls deep. Only the last node has a value, so
    // 7 has to travel up through the whole chain.
    for (std::size_t i = 0; i < n; ++i) {
        s.labels.push_back("n" + std::to_string(i));
        s.parents.push_back(i == 0 ? "" : "n" + std::to_string(i - 1));
        s.values.push_back(i + 1 == n ? 7 : 0);
    }
    const auto p = common::prepare(s);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->deepest, n - 1);
    EXPECT_EQ(p->values[0], 7);
    // An only child takes its parent's whole span, so no rounding builds up on the way down and
    // the end is exactly 1.
    EXPECT_EQ(p->span[n - 1].x1, 1);
}

TEST(IciclePrepare, ColourIndicesWithSeveralRoots) {
    const auto p = common::prepare(hierarchy({"a", "b", "a1", "b1", "b2"}, {"", "", "a", "b", "b"}, {1, 3, 1, 1, 2}));
    ASSERT_TRUE(p);
    // Several roots take the first colours, and their children go on counting from there across
    // the roots instead of starting again under each.
    EXPECT_EQ(p->colour_index, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(p->span[0].x1, 0.25);
}

TEST(IciclePrepare, PlotRectangleFollowsTheTitle) {
    IcicleSpec s = company();
    // A single space counts as a title and moves the top from 8 to 38. That leaves 40 - 38 - 4 =
    // -2 px for the plot, which is held at 1.
    s.title = " ";
    s.height = 40;
    const auto p = common::prepare(s);
    EXPECT_EQ(p->top, 38);
    EXPECT_EQ(p->plot_height, 1);
}

TEST(IcicleWriters, ShadedColourByDepth) {
    auto p = common::prepare(hierarchy({"r", "a", "b", "c", "d", "e", "f", "g"},
                                       {"", "r", "a", "b", "c", "d", "e", "f"}, {1, 1, 1, 1, 1, 1, 1, 1}));
    ASSERT_TRUE(p);
    // With one base colour, the shades can differ by depth alone.
    p->palette = {0x636efa};
    // Depths 0 and 1 keep the base. From there each level moves 15% further toward white: red 0x63
    // = 99 gains 0.15 * 156 = 23 and becomes 122 = 0x7a. The last two entries are equal because
    // the lightening stops at a limit. Empty entries are not checked.
    const Strings expected{"636efa", "636efa", "7a84fb", "929afc", "", "", "c4c8fd", "c4c8fd"};
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (!expected[i].empty()) {
            EXPECT_EQ(common::shaded_color_hex(*p, i), expected[i]) << i;
        }
}

TEST(IcicleWriters, DataAttributesCarryTheAncestorPath) {
    const auto p =
        common::prepare(hierarchy({"r", "x", "y", "z", "<&\"'>"}, {"", "r", "r", "y", "z"}, {0, 1, 0, 0, 2}));
    // The writer adds only attributes, so the test supplies the tag around them for the probe to
    // parse.
    std::string out = "<rect";
    common::node_data_attrs(out, *p, 4);
    out += "/>";
    const auto el = tarn_test::elements(out, "rect").at(0);
    // Holds the node numbers from the root down to the node itself. The dots on both sides let a
    // search for ".2." find node 2 without matching 12.
    EXPECT_EQ(el["data-path"], ".0.2.3.4.");
    EXPECT_EQ(el["data-lbl"], "&lt;&amp;&quot;&#39;&gt;");
    // The share is of the grand total: 2 / (1 + 2).
    EXPECT_EQ(el["data-kv-pct"], "66.67%");
    EXPECT_EQ(el["data-y"], "2.00");
}

struct LabelCase {
    double w;
    double h;
    std::string label;
    std::string shown;  // "<none>" when no text element
    std::string size;
};

TEST(IcicleWriters, LabelInRectangle) {
    // A label needs at least 26 px of width and 14 px of height; a hair less gives no text. At 26
    // px there is room for 26 / 6.5 = 4 bytes, so the two-byte letters of the last case are cut to
    // two, never through the middle of one. The taller rectangle gets the larger font.
    const std::vector<LabelCase> cases{
        {26, 14, "abcdefgh", "abcd", "9"},
        {25.9, 14, "abc", "<none>", ""},
        {26, 13.9, "abc", "<none>", ""},
        {6, 40, "abc", "<none>", ""},
        {100, 31, "a&b", "a&amp;b", "11"},
        {6.5 * 3, 20, "x", "<none>", ""},
        {26, 20, "\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9", "9"},
    };
    for (const LabelCase& c : cases) {
        const std::vector<std::string_view> labels{c.label};
        std::string out;
        common::label_in_rect(out, labels, 0, {10, 20, c.w, c.h}, true, 0x1e3a8a);
        const auto texts = tarn_test::elements(out, "text");
        if (c.shown == "<none>") {
            EXPECT_TRUE(texts.empty()) << c.w << "x" << c.h;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.shown);
        EXPECT_EQ(texts[0]["font-size"], c.size);
        // The text starts 6 px inside the rectangle's left edge, 10 + 6, and is white on this dark
        // fill.
        EXPECT_EQ(texts[0]["x"], "16.00");
        EXPECT_EQ(texts[0]["fill"], "#fff");
    }
}

TEST(IcicleWriters, OpenSvgWithAndWithoutTitle) {
    IcicleSpec s = company();
    s.width = 761;
    s.title = "a<b";
    std::string svg;
    common::open_svg(svg, s, *common::prepare(s));
    const auto root = tarn_test::elements(svg, "svg").at(0);
    // Left, top, width and height of the plot: 761 - 8 = 753, and 520 - 38 - 4 = 478 under the
    // title.
    EXPECT_EQ(root["data-tw"], "4,38,753,478");
    EXPECT_EQ(root["viewBox"], "0 0 761 520");
    const auto title = tarn_test::elements(svg, "text").at(0);
    // Half of 761 is cut to a whole pixel.
    EXPECT_EQ(title["x"], "380");
    EXPECT_EQ(title["y"], "24");
    EXPECT_EQ(title.text, "a&lt;b");
}

}  // namespace

// A missing, negative or infinite value among siblings draws exactly as a
// zero would: it weighs nothing in the sums and spans, and the rest of the
// picture stays in place (a negative width drew its tile left of the picture).
TEST(IciclePrepare, ValuesWithNoWidthDrawLikeAZero) {
    // The odd value goes both to b, in the middle of its siblings, and to s, a second root, so the
    // sums below r and the total across the roots are both put to the test.
    const Strings labels{"r", "a", "b", "c", "d", "s"};
    const Strings parents{"", "r", "r", "r", "r", ""};
    const auto with_zero = common::prepare(hierarchy(labels, parents, {0, 4, 0, 6, 10, 0}));
    ASSERT_TRUE(with_zero);
    for (const double odd : {std::numeric_limits<double>::quiet_NaN(), -5.0, -1e12,
                             std::numeric_limits<double>::infinity()}) {
        const auto with_odd = common::prepare(hierarchy(labels, parents, {0, 4, odd, 6, 10, odd}));
        ASSERT_TRUE(with_odd) << odd;
        EXPECT_EQ(with_odd->total, with_zero->total) << odd;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // Exact equality is meant here: the odd value has to act as 0 in the sums, not merely
            // come close. -1e12 would swamp the other values if it were added even once.
            EXPECT_EQ(with_odd->span[i].x0, with_zero->span[i].x0) << odd << " " << i;
            EXPECT_EQ(with_odd->span[i].x1, with_zero->span[i].x1) << odd << " " << i;
        }
        EXPECT_EQ(with_odd->span[2].x1 - with_odd->span[2].x0, 0.0) << odd;
        // 4 + 6 + 10, with nothing from b.
        EXPECT_EQ(with_odd->values[0], 20) << odd;
    }
}
