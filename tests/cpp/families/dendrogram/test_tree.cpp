// Dendrogram trees: parent names, clustering with its cut into colour groups,
// and trees too deep for recursion.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/plot/statistical/dendrogram/common.h"

namespace dendrogram = tarn::dendrogram;
namespace common = tarn::dendrogram::common;

namespace {

using Texts = std::vector<std::string>;
using Rows = std::vector<std::vector<double>>;

// A test fills either parents or matrix, and the defaults let parent tests leave out the rest.
// When both are filled, tree_for clusters the matrix and ignores the parents.
dendrogram::DendrogramSpec spec_with(Texts labels, Texts parents, Rows matrix = {}, std::size_t clusters = 3) {
    dendrogram::DendrogramSpec s;
    s.labels = std::move(labels);
    s.parents = std::move(parents);
    s.matrix = std::move(matrix);
    s.clusters = clusters;
    return s;
}

// One list per field, indexed by node id, so that a whole tree is compared in one expectation and
// a failure prints every node's value together.
struct Shape {
    std::vector<std::size_t> cluster;
    std::vector<bool> above_cut;
    std::vector<std::size_t> depth;
};

Shape shape_of(const common::DendrogramTree& t) {
    Shape s;
    for (const common::TreeNode& node : t.nodes) {
        s.cluster.push_back(node.cluster);
        s.above_cut.push_back(node.above_cut);
        s.depth.push_back(node.depth);
    }
    return s;
}

// Two lists are paired by position and cut to the shorter one, so a missing list leaves zero nodes
// and tree_for returns an empty optional instead of an empty tree.
TEST(DendrogramTree, NoTree) {
    EXPECT_FALSE(common::tree_for(spec_with({}, {})));
    EXPECT_FALSE(common::tree_for(spec_with({"a", "b"}, {})));                  // labels alone
    EXPECT_FALSE(common::tree_for(spec_with({}, {"", "a"})));                   // parents alone
    EXPECT_FALSE(common::tree_for(spec_with({}, {}, Rows{{1, 2}, {3, 4}})));   // rows without labels
}

// Leaves take the ids 0 to n-1 and merges n to 2n-2, so the expected lists hold 2n-1 entries: 3
// for two rows, 5 for three. A node's cluster is its group's position in the frontier left by the
// cut. Nodes above the cut read 0 without belonging to group 0, which is why above_cut is compared
// as well.
TEST(DendrogramTree, ClusteringCut) {
    struct Case {
        const char* what;
        Rows rows;
        std::size_t clusters;
        std::vector<std::size_t> cluster;
        std::vector<bool> above_cut;
    };
    // Rows 0 and 1 are as close as rows 1 and 2, and the earlier pair merges first. Node 3 then
    // stands at 1.5 from leaf 2, the mean of the distances 2 and 1.
    const Rows three{{0, 0}, {0, 1}, {0, 2}};  // merges (0, 1) at 1, then (2, 3) at 1.5
    // For k = 3 the frontier goes from [4] to [2, 3] to [2, 0, 1], so leaf 2 gets group 0, leaf 0
    // gets 1 and leaf 1 gets 2. A larger k ends in the same state because leaves cannot be split,
    // and a k of 0 acts as 1.
    const std::vector<Case> cases = {
        {"two identical rows, default k", {{1, 1}, {1, 1}}, 3, {0, 1, 0}, {false, false, true}},
        {"k of 0 is one group", three, 0, {0, 0, 0, 0, 0}, {false, false, false, false, false}},
        {"k of 1", three, 1, {0, 0, 0, 0, 0}, {false, false, false, false, false}},
        // Splitting the root leaves [2, 3]; k = 2 stops there.
        {"k of 2", three, 2, {1, 1, 0, 1, 0}, {false, false, false, false, true}},
        // Then node 3 splits into leaves 0 and 1, appended after leaf 2.
        {"k of n", three, 3, {1, 2, 0, 0, 0}, {false, false, false, true, true}},
        {"k beyond n", three, static_cast<std::size_t>(-1), {1, 2, 0, 0, 0}, {false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texts labels;
        for (std::size_t i = 0; i < c.rows.size(); ++i) labels.push_back("r" + std::to_string(i));
        const std::optional<common::DendrogramTree> t = common::tree_for(spec_with(labels, {}, c.rows, c.clusters));
        ASSERT_TRUE(t);
        const Shape s = shape_of(*t);
        EXPECT_EQ(s.cluster, c.cluster);
        EXPECT_EQ(s.above_cut, c.above_cut);
        // The last merge is the single root: id 2 for two rows, id 4 for three.
        EXPECT_EQ(t->roots, std::vector<std::size_t>{2 * c.rows.size() - 2});
    }
}

TEST(DendrogramTree, CutSplitsTheLatestOfEqualHeights) {
    // Two pairs at distance 1 and the root above: after the root splits, both
    // halves have height 1 and the later one in the frontier (node 5) goes first.
    const Rows rows{{0}, {1}, {10}, {11}};
    const auto t = common::tree_for(spec_with({"a", "b", "c", "d"}, {}, rows, 3));
    ASSERT_TRUE(t);
    // The cluster check below depends on these ids: of two equally close pairs, the one with the
    // lower leaves merges first and becomes node 4.
    EXPECT_EQ(t->nodes[4].children, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(t->nodes[5].children, (std::vector<std::size_t>{2, 3}));
    // The frontier [4, 5] becomes [4, 2, 3], which gives the groups 0, 1 and 2. Had node 4 been
    // split instead, leaves 0 and 1 would hold groups 1 and 2.
    EXPECT_EQ(shape_of(*t).cluster, (std::vector<std::size_t>{0, 0, 1, 2, 0, 0, 0}));
}

TEST(DendrogramTree, ClusteringTakesTheShorterList) {
    Texts labels;
    Rows rows;
    for (int i = 0; i < 10; ++i) labels.push_back("n" + std::to_string(i));
    for (int i = 0; i < 9; ++i) rows.push_back({static_cast<double>(i * i)});
    const auto t = common::tree_for(spec_with(labels, Texts(10, "n0"), rows));
    ASSERT_TRUE(t);
    // Nine leaves need eight merges, which makes 17 nodes; the tenth label has no row and is
    // dropped.
    EXPECT_EQ(t->nodes.size(), 17u);  // nine leaves; the parents are ignored
    EXPECT_EQ(t->nodes[8].label, "n8");
    EXPECT_TRUE(t->nodes[9].label.empty());
    // One label against two rows leaves a single leaf. Nothing merges, so the leaf itself is the
    // root, at height 0.
    const auto one = common::tree_for(spec_with({"only"}, {}, Rows{{4, 5}, {6, 7}}));
    ASSERT_TRUE(one);
    ASSERT_EQ(one->nodes.size(), 1u);
    EXPECT_EQ(one->roots, std::vector<std::size_t>{0});
    EXPECT_EQ(one->nodes[0].height, 0.0);
}

// Each root starts its own cluster, numbered in root order, and its descendants share it. Height
// is the largest depth, taken as at least 1, minus the node's own depth: depths 0, 0, 1, 2 give
// heights 2, 2, 1, 0, while a forest of roots alone gets height 1 throughout. Nodes on a cycle are
// reached from no root and keep depth 0 and cluster 0.
TEST(DendrogramTree, ParentNames) {
    struct Case {
        const char* what;
        Texts labels;
        Texts parents;
        std::vector<std::size_t> roots;
        std::vector<std::vector<std::size_t>> children;
        std::vector<std::size_t> depth;
        std::vector<std::size_t> cluster;
        std::vector<double> height;
    };
    const std::vector<Case> cases = {
        {"all roots", {"a", "b", "c"}, {"", "", ""}, {0, 1, 2}, {{}, {}, {}}, {0, 0, 0}, {0, 1, 2}, {1, 1, 1}},
        {"unknown parent makes a root", {"a", "b", "c"}, {"", "a", "zz"}, {0, 2}, {{1}, {}, {}}, {0, 1, 0},
         {0, 0, 1}, {1, 0, 1}},
        {"a duplicate name stands for its last occurrence", {"a", "x", "a", "c"}, {"", "", "x", "a"}, {0, 1},
         {{}, {2}, {3}, {}}, {0, 0, 1, 2}, {0, 1, 1, 1}, {2, 2, 1, 0}},
        {"two nodes naming each other", {"a", "b"}, {"b", "a"}, {}, {{1}, {0}}, {0, 0}, {0, 0}, {1, 1}},
        {"a self-naming node is its own child", {"a", "b"}, {"a", ""}, {1}, {{0}, {}}, {0, 0}, {0, 0}, {1, 1}},
        {"the longer list is cut", {"a", "b", "c"}, {"", "a"}, {0}, {{1}, {}}, {0, 1}, {0, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto t = common::tree_for(spec_with(c.labels, c.parents));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->roots, c.roots);
        ASSERT_EQ(t->nodes.size(), c.children.size());
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            EXPECT_EQ(t->nodes[i].children, c.children[i]) << i;
            EXPECT_EQ(t->nodes[i].height, c.height[i]) << i;
            // Parent data is never cut into groups, so no node lies above a cut.
            EXPECT_FALSE(t->nodes[i].above_cut);
        }
        EXPECT_EQ(shape_of(*t).depth, c.depth);
        EXPECT_EQ(shape_of(*t).cluster, c.cluster);
    }
}

TEST(DendrogramTree, DeepChainAndWideStar) {
    // Every walk runs without recursion: half a million levels are no deeper
    // for it than three.
    constexpr std::size_t N = 500000;
    Texts labels(N), chain(N), star(N);
    for (std::size_t i = 0; i < N; ++i) {
        labels[i] = std::to_string(i);
        // Each node names the one before it, so node 0 is the root and node N-1 the only leaf.
        chain[i] = i == 0 ? "" : std::to_string(i - 1);
        star[i] = i == 0 ? "" : "0";
    }
    auto deep = common::tree_for(spec_with(labels, chain));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->nodes.back().depth, N - 1);
    EXPECT_EQ(deep->nodes.front().height, static_cast<double>(N - 1));
    // The walks are also called directly from node 0, since each of them has to get down the full
    // chain; the last node's cluster shows that paint arrived there.
    common::mark_depth(deep->nodes, 0, 0);
    common::paint(deep->nodes, 0, 4);
    EXPECT_EQ(deep->nodes.back().cluster, 4u);
    EXPECT_EQ(common::ordered_leaves(deep->nodes), std::vector<std::size_t>{N - 1});
    common::assign_positions_vertical(deep->nodes, 820, 480, 20, 40, 32, 48);
    // A lone leaf sits at the left margin of 20, and each parent is centred over its children, so
    // the same x is carried up to the root.
    EXPECT_DOUBLE_EQ(deep->nodes.front().x, 20);
    // A subtree's size counts the node itself, so the root's is N and not N-1.
    EXPECT_EQ(common::subtree_sizes(deep->nodes).front(), N);

    // The star tests breadth instead: one node with N-1 children, each of them a leaf.
    auto wide = common::tree_for(spec_with(labels, star));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->nodes[0].children.size(), N - 1);
    EXPECT_EQ(common::ordered_leaves(wide->nodes).size(), N - 1);
}

}  // namespace
