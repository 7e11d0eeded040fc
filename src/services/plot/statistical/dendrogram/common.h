// What the dendrogram forms share: the tree (built from parent names or by
// clustering rows), the leaf order and the top-down and left-to-right layouts,
// the page start, the node colour and the radial link writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/dendrogram/spec.h"

namespace tarn::dendrogram::common {

struct TreeNode {
    std::optional<std::size_t> parent;  // absent for roots
    std::string label;                  // empty for the merge nodes of a clustering
    std::vector<std::size_t> children;  // in drawing order (increasing id)
    double x = 0;
    double y = 0;
    std::size_t depth = 0;     // links from the node's root; 0 for roots and for nodes no root reaches
    double height = 0;         // merge distance, or the tree's largest depth minus the node's depth
    std::size_t cluster = 0;   // colour group
    bool above_cut = false;    // a merge node above the cut into colour groups
};

struct DendrogramTree {
    std::vector<TreeNode> nodes;     // the index is the node id
    std::vector<std::size_t> roots;  // increasing ids
};

// ---- the tree ---------------------------------------------------------------

// The tree of a request: a clustering of the first min(rows, labels) rows when
// `matrix` has a row, else the parent tree of the first min(labels, parents)
// labels; nothing when that count is 0.
std::optional<DendrogramTree> tree_for(const DendrogramSpec& spec);

// The clustering tree of the first n >= 1 rows: leaves 0 to n - 1, merge nodes
// n to 2n - 2 in merge order, cut into min(max(clusters, 1), n) colour groups.
DendrogramTree build_tree_from_values(const std::vector<std::string>& labels,
                                      const std::vector<std::vector<double>>& matrix, std::size_t n,
                                      std::size_t clusters);

// The parent tree of the first n labels and parent names.
DendrogramTree build_tree_from_parents(const std::vector<std::string>& labels,
                                       const std::vector<std::string>& parents, std::size_t n);

// Sets the depth of node `id` to `depth` and of each node below it to its
// distance from `id` (any depth of tree, without recursion).
void mark_depth(std::vector<TreeNode>& nodes, std::size_t id, std::size_t depth);
// Gives node `id` and every node below it colour group `cluster`, clearing `above_cut`.
void paint(std::vector<TreeNode>& nodes, std::size_t id, std::size_t cluster);

// ---- order and layout -------------------------------------------------------

// The leaves (nodes without children) in drawing order: depth first from each
// root in increasing id, children in list order; then the leaves that no root
// reaches (below parent names in a cycle), in increasing id.
std::vector<std::size_t> ordered_leaves(const std::vector<TreeNode>& nodes);

// Every node id, deepest first; nodes of equal depth in increasing id (the
// stable sort by decreasing depth), so that children come before parents.
std::vector<std::size_t> deepest_first(const std::vector<TreeNode>& nodes);

// The largest height, NaN skipped, at least 1e-9.
double tallest(const std::vector<TreeNode>& nodes);

// Top-down: leaves spread over x from `left` to W - `right`, every parent at
// the mean x of its children, y from `top` (the tallest) to H - `bottom` (height 0).
void assign_positions_vertical(std::vector<TreeNode>& nodes, double width, double height, double left,
                               double right, double top, double bottom);
// Left to right: the same with the axes exchanged, the leaves spread over y
// from `top` to H - `bottom`, x from `left` (the tallest) to W - `right`.
void assign_positions_horizontal(std::vector<TreeNode>& nodes, double width, double height, double left,
                                 double right, double top, double bottom);

// The number of nodes in each node's subtree, itself included.
std::vector<std::uint64_t> subtree_sizes(const std::vector<TreeNode>& nodes);

// ---- drawing ----------------------------------------------------------------

// The page shell's opening half, the root svg with its background and, for a
// non-empty title, the title centred on `title_x`.
void svg_header(std::string& out, const DendrogramSpec& spec, std::uint64_t page_id, double title_x);

// The room a page of `nodes` nodes reserves: `per_node` bytes each and the
// page shell around them (its scripts and styles, and the name fitting's
// script where leaves are fitted), so that the page is written without
// growing; a page that grows takes fresh memory on every call until the
// heap has settled.
std::size_t page_room(std::size_t nodes, std::uint64_t per_node);

// Closes the picture and writes the page tail with the request's hover slots.
// With `fit_leaves`, the page fits the leaves' names (classed `tw-nm`) once
// laid out, as common/name_fit.h does.
void svg_footer(std::string& out, const DendrogramSpec& spec, std::uint64_t page_id, bool fit_leaves = false);

// How leaves' names stand: level under vertical leaves, one under another
// right of horizontal ones, along the rays of a radial tree.
enum class LeafNames { Across, Down, Around };

// Whether the names of the drawn leaves (of `font_px`, written `gap` from
// their leaf) may run into each other or past the picture `width` by
// `height` wide: then they are written classed `tw-nm` and fitted.
bool leaf_names_crowd(const std::vector<TreeNode>& nodes, LeafNames how, double font_px, double gap, double width,
                      double height, double cx = 0, double cy = 0);

// The class attribute a leaf's name carries where the page fits them.
inline std::string_view leaf_name_class(bool fitted) { return fitted ? " class=\"tw-nm\"" : ""; }

// "#64748b" above the cut, else the palette entry of the node's group.
std::uint32_t node_colour(const TreeNode& node, const std::vector<std::uint32_t>& pal);

// Opens a straight link from `parent` to `child`: `<line x1=".." y1=".."
// x2=".." y2=".." stroke="#rrggbb" stroke-width="{stroke}"`, the caller
// adding its own attributes and the end of the tag.
void open_link_line(std::string& out, const TreeNode& parent, const TreeNode& child, std::uint32_t colour,
                    std::string_view stroke);

// Opens a label `<text x=".." y=".." text-anchor=".."` standing `distance`
// further out along the ray from (fx, fy) through (x, y), its baseline `drop`
// lower; anchored "start" right of the ray's foot, "end" left of it, else "middle".
void open_ray_label(std::string& out, double x, double y, double fx, double fy, double distance, double drop);

// The laid-out angles of a link's two ends, when the layout has them.
struct LinkAngles {
    double from;
    double to;
};

// One link as a path: straight from (fx, fy) to (tx, ty), or (arc) along the
// circle about (cx, cy) through the from-point to the to-point's direction,
// then straight out to it. The arc's run is angles->to - angles->from when
// given, else the difference of the two directions seen from the centre.
void write_radial_link(std::string& out, double cx, double cy, double fx, double fy, double tx, double ty,
                       std::uint32_t colour, double stroke_width, double opacity, bool arc,
                       std::optional<LinkAngles> angles = std::nullopt);

}  // namespace tarn::dendrogram::common
