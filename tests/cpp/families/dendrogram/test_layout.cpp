// Leaf order, the top-down and left-to-right layouts, the page start and the
// radial link writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "services/plot/statistical/dendrogram/common.h"

namespace dendrogram = tarn::dendrogram;
namespace common = tarn::dendrogram::common;

namespace {

using Texts = std::vector<std::string>;

common::DendrogramTree parent_tree(const Texts& labels, const Texts& parents) {
    return common::build_tree_from_parents(labels, parents, labels.size());
}

// The leaf order by its definition: leaves sorted by their root paths (ids
// from the top node down to the leaf), compared element by element.
std::vector<std::size_t> by_root_paths(const std::vector<common::TreeNode>& nodes) {
    std::vector<std::size_t> leaves;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].children.empty()) leaves.push_back(i);
    }
    auto path = [&](std::size_t leaf) {
        std::vector<std::size_t> p{leaf};
        while (nodes[p.back()].parent) p.push_back(*nodes[p.back()].parent);
        std::reverse(p.begin(), p.end());
        return p;
    };
    std::stable_sort(leaves.begin(), leaves.end(), [&](std::size_t a, std::size_t b) { return path(a) < path(b); });
    return leaves;
}

TEST(DendrogramLeafOrder, SameAsRootPathSortOnRandomForests) {
    std::mt19937 gen(11);
    for (int round = 0; round < 40; ++round) {
        const std::size_t n = 1 + gen() % 60;
        Texts labels(n), parents(n);
        for (std::size_t i = 0; i < n; ++i) {
            labels[i] = "n" + std::to_string(i);
            // A parent of lower id (or none): a forest, children in any order of ids.
            parents[i] = i == 0 || gen() % 5 == 0 ? "" : "n" + std::to_string(gen() % i);
        }
        // Shuffle the labels' ids so that parents also have higher ids than children.
        std::vector<std::size_t> perm(n);
        for (std::size_t i = 0; i < n; ++i) perm[i] = i;
        std::shuffle(perm.begin(), perm.end(), gen);
        Texts l2(n), p2(n);
        for (std::size_t i = 0; i < n; ++i) {
            l2[perm[i]] = labels[i];
            p2[perm[i]] = parents[i];
        }
        const common::DendrogramTree t = parent_tree(l2, p2);
        EXPECT_EQ(common::ordered_leaves(t.nodes), by_root_paths(t.nodes)) << "round " << round;
    }
}

TEST(DendrogramLeafOrder, LeavesBelowACycleComeLastInIdOrder) {
    // 1 and 2 name each other; 3 hangs below 2 and 0 below 1; 4 is a root with leaf 5.
    const common::DendrogramTree t =
        parent_tree({"z0", "a", "b", "z3", "r", "z5"}, {"a", "b", "a", "b", "", "r"});
    EXPECT_EQ(common::ordered_leaves(t.nodes), (std::vector<std::size_t>{5, 0, 3}));
}

TEST(DendrogramLayout, TopDownAndAcross) {
    // A root with two leaves from parent data at 820 by 480.
    common::DendrogramTree t = parent_tree({"r", "a", "b"}, {"", "r", "r"});
    common::assign_positions_vertical(t.nodes, 820, 480, 20, 40, 32, 48);
    EXPECT_DOUBLE_EQ(t.nodes[1].x, 20);
    EXPECT_DOUBLE_EQ(t.nodes[2].x, 780);
    EXPECT_DOUBLE_EQ(t.nodes[1].y, 432);
    EXPECT_DOUBLE_EQ(t.nodes[0].x, 400);
    EXPECT_DOUBLE_EQ(t.nodes[0].y, 32);
    common::assign_positions_horizontal(t.nodes, 820, 480, 20, 40, 32, 48);
    EXPECT_DOUBLE_EQ(t.nodes[1].y, 32);
    EXPECT_DOUBLE_EQ(t.nodes[2].y, 432);
    EXPECT_DOUBLE_EQ(t.nodes[1].x, 780);
    EXPECT_DOUBLE_EQ(t.nodes[0].x, 20);
    EXPECT_DOUBLE_EQ(t.nodes[0].y, 232);

    // Nine leaves are 95 pixels apart; a clustering of one row sits at the bottom left.
    common::DendrogramTree nine = parent_tree({"r", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
                                              {"", "r", "r", "r", "r", "r", "r", "r", "r", "r"});
    common::assign_positions_vertical(nine.nodes, 820, 480, 20, 40, 32, 48);
    for (std::size_t i = 1; i <= 9; ++i) EXPECT_DOUBLE_EQ(nine.nodes[i].x, 20 + 95.0 * static_cast<double>(i - 1));
    common::DendrogramTree one = common::build_tree_from_values({"x"}, {{1, 2}}, 1, 3);
    common::assign_positions_vertical(one.nodes, 820, 480, 20, 40, 32, 48);
    EXPECT_DOUBLE_EQ(one.nodes[0].x, 20);
    EXPECT_DOUBLE_EQ(one.nodes[0].y, 432);
    // Identical rows: every height 0, every node on the leaf line.
    common::DendrogramTree flat = common::build_tree_from_values({"a", "b", "c"}, {{1}, {1}, {1}}, 3, 3);
    common::assign_positions_horizontal(flat.nodes, 820, 480, 20, 40, 32, 48);
    for (const common::TreeNode& node : flat.nodes) EXPECT_DOUBLE_EQ(node.x, 780);
}

TEST(DendrogramLink, Forms) {
    struct Case {
        const char* what;
        double cx, cy, fx, fy, tx, ty;
        bool arc;
        std::optional<common::LinkAngles> angles;
        std::string d;
    };
    const double pi = 3.141592653589793;
    const std::vector<Case> cases = {
        {"arc a quarter turn", 410, 248, 510, 248, 410, 398, true, std::nullopt,
         "M510.00,248.00 A100.00,100.00 0 0,1 410.00,348.00 L410.00,398.00"},
        {"straight ignores the centre", -5, 9e9, 1, 2, -3, 4.5, false, std::nullopt, "M1.00,2.00 L-3.00,4.50"},
        {"from the centre", 10, 10, 10, 10, 20, 10, true, std::nullopt,
         "M10.00,10.00 A0.00,0.00 0 0,0 10.00,10.00 L20.00,10.00"},
        {"same direction", 0, 0, 10, 0, 30, 0, true, std::nullopt, "M10.00,0.00 A10.00,10.00 0 0,0 10.00,0.00 L30.00,0.00"},
        // Across the leftward direction: the directions alone make a long run
        // the other way round; the laid-out angles give the short clockwise one.
        {"across the left, directions only", 0, 0, -10, -1, -10, 1, true, std::nullopt,
         "M-10.00,-1.00 A10.05,10.05 0 1,1 -10.00,1.00 L-10.00,1.00"},
        {"across the left, laid-out angles", 0, 0, -10, -1, -10, 1, true,
         common::LinkAngles{pi - 0.0997, pi + 0.0997}, "M-10.00,-1.00 A10.05,10.05 0 0,1 -10.00,1.00 L-10.00,1.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out;
        common::write_radial_link(out, c.cx, c.cy, c.fx, c.fy, c.tx, c.ty, 0x636efa, 1.5, 0.85, c.arc, c.angles);
        EXPECT_EQ(out, "<path fill=\"none\" stroke=\"#636efa\" stroke-width=\"1.50\" stroke-opacity=\"0.85\" d=\"" + c.d +
                           "\"/>");
    }
}

TEST(DendrogramHeader, TitleAndSize) {
    dendrogram::DendrogramSpec spec;
    spec.title = "a<b & \"c\"";
    std::string out;
    common::svg_header(out, spec, 7, 410);
    EXPECT_NE(out.find("<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"group\" width=\"820\" height=\"480\" "
                       "viewBox=\"0 0 820 480\" data-tw-layout=\"none\"><rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>"
                       "<text x=\"410.00\" y=\"18\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" "
                       "font-size=\"13\" font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">"
                       "a&lt;b &amp; &quot;c&quot;</text>"),
              std::string::npos);
    EXPECT_NE(out.find("twp7"), std::string::npos);
    EXPECT_EQ(out.find("data-tw="), std::string::npos);
    spec.title.clear();
    spec.w = -5;
    out.clear();
    common::svg_header(out, spec, 8, -2.5);
    EXPECT_NE(out.find("width=\"-5\""), std::string::npos);
    EXPECT_EQ(out.find("<text"), std::string::npos);
}

}  // namespace
