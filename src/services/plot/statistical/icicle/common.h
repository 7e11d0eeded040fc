// The common ground of the icicle family: the three parallel input lists of a
// hierarchy chart (labels, parent labels, values) laid out as a node list,
// and the small writers every icicle picture is made of. The treemap tiles
// borrow `rect_attrs`; the sunburst pages close with `finalize`.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/icicle/spec.h"

namespace tarn::icicle::common {

// The 20 colours drawn with when neither the request nor the thread gives a
// palette.
inline constexpr std::uint32_t DEFAULT_PALETTE[] = {
    0x636efa, 0xef553b, 0x00cc96, 0xab63fa, 0xffa15a, 0x19d3f3, 0xff6692, 0xb6e880, 0xff97ff, 0xfecb52,
    0x818cf8, 0xfb7185, 0x34d399, 0xfbbf24, 0xa78bfa, 0x22d3ee, 0xf472b6, 0xa3e635, 0xf87171, 0x2dd4bf,
};

// What a node's value weighs in its parent's sum and spans: a missing value
// (NaN), a value below zero (a share of the whole has no negative width) and
// an infinite one weigh nothing and are drawn with no width, as a zero is,
// so one such value never throws the rest of the hierarchy off the picture.
inline double counted(double value) { return value > 0.0 && value < HUGE_VAL ? value : 0.0; }

// A node that is nobody's child: a top-level node, or one whose parent label
// names no node.
inline constexpr std::size_t NO_PARENT = static_cast<std::size_t>(-1);

// Nodes deeper than this are not drawn by the SVG variants. Every mark carries
// its whole ancestor chain in `data-path`, so a chain of n levels costs n^2/2
// indices of page text: a 100,000-level chain would ask for tens of gigabytes.
// 2,048 levels keep such a page to a few megabytes; real hierarchies never
// come near, and rows that deep are a fraction of a pixel thick anyway.
inline constexpr std::uint32_t MAX_DRAWN_DEPTH = 2048;

struct Span {
    double x0 = 0;
    double x1 = 0;
};

struct Rect {
    double x;
    double y;
    double w;
    double h;
};

// The links of the three parallel lists: who is whose child, and the order in
// which to visit them. Shared by every hierarchy family (icicle, sunburst).
struct Links {
    std::vector<std::size_t> parent;       // NO_PARENT for top-level and left-out nodes
    std::vector<std::size_t> roots;        // the top-level nodes (empty parent label), in input order
    std::vector<std::size_t> first_child;  // children of i: children[first_child[i] .. first_child[i + 1])
    std::vector<std::size_t> children;     // in input order within each parent
    std::vector<std::size_t> order;        // breadth first from the roots; unreached nodes absent
    std::vector<std::uint32_t> depth;      // 0 for top-level and unreached nodes
    std::uint32_t deepest = 0;

    std::span<const std::size_t> kids(std::size_t i) const {
        return std::span<const std::size_t>(children.data() + first_child[i], first_child[i + 1] - first_child[i]);
    }
};

// The links of the first n nodes of the lists (both at least n long), or none
// when no node is top-level. A parent label names the last node carrying it;
// one naming no node leaves its node out. Each node is in at most one child
// list, so every node is listed at most once in `order`, and cycles never are.
// Iterative throughout: the depth is limited by memory only.
template <class Labels, class Parents>
std::optional<Links> link_nodes(const Labels& labels, const Parents& parents, std::size_t n);

// The laid-out hierarchy. Per-node lists have one entry per node 0 .. n-1.
// The labels are views of the input lists, which outlive this record.
struct Prepared {
    std::vector<std::string_view> labels;
    std::vector<double> values;               // rolled up: never below the children's sum
    std::vector<std::size_t> order;           // breadth first from the top-level nodes; unreached nodes absent
    std::vector<std::uint32_t> depth;         // 0 for top-level and unreached nodes
    std::vector<Span> span;                   // fractions of the full extent; (0, 0) when unreached
    std::vector<std::uint32_t> colour_index;  // palette position of the node's branch
    std::vector<std::size_t> roots;
    std::vector<std::uint32_t> palette;  // never empty
    std::vector<std::size_t> parent;     // NO_PARENT for top-level and left-out nodes
    std::size_t count = 0;
    double row_height = 0;
    std::uint32_t deepest = 0;
    std::int32_t left = 4;
    std::int32_t top = 8;
    std::int32_t plot_width = 1;
    std::int32_t plot_height = 1;
    double total = 1e-12;
};

// The hierarchy of the lists (the first n = shortest length entries), or none
// when n is 0 or no node is top-level. Iterative throughout: the depth of a
// hierarchy is limited by memory only.
std::optional<Prepared> prepare_lists(std::span<const std::string_view> labels,
                                      std::span<const std::string_view> parents, std::span<const double> values,
                                      std::span<const std::uint32_t> palette, std::int32_t width, std::int32_t height,
                                      bool has_title);
std::optional<Prepared> prepare(const IcicleSpec& spec);

// Root element with `data-tw` (the plot rectangle), background and title.
void open_svg(std::string& svg, const IcicleSpec& spec, const Prepared& p);

// ` x=".." y=".." width=".." height=".."` in the two-decimal form.
void rect_attrs(std::string& out, const Rect& r);

// ` data-idx data-y data-kv-pct data-path data-lbl` of node i.
void node_data_attrs(std::string& out, const Prepared& p, std::size_t i);

// Six lower-case hex digits: the branch colour mixed towards white by depth.
std::string shaded_color_hex(const Prepared& p, std::size_t i);

// The six lower-case hex digits of a colour (low 24 bits); the second form
// writes them at `at`, which has room for six.
void put_hex6(std::string& out, std::uint32_t rgb);
char* put_hex6(char* at, std::uint32_t rgb);

// The colour six hex digits (`shaded_color_hex`) name.
std::uint32_t hex6_rgb(std::string_view hex);

// Writes the colour of a label on a node painted `fill`: white or the dark
// grey as the builder chose (`white`) where that reads, else the fill rule's ink.
void put_label_ink(std::string& out, bool white, std::uint32_t fill);

// The label of node i inside the rectangle, when it is at least 26 x 14, in
// white or the dark grey (`white`), inked to read on `fill`.
void label_in_rect(std::string& out, std::span<const std::string_view> labels, std::size_t i, const Rect& r,
                   bool white, std::uint32_t fill);

// Closes the picture and wraps it into the chart page with the hover data.
void finalize_page(std::string& page, std::string svg, std::string_view title,
                   const std::vector<hover::HoverSlot>& hover_slots);

// The same for any render input with a title and hover slots (the icicle's
// `hover_slots`, the sunburst's `hover`).
template <class Spec>
void finalize(std::string& page, std::string svg, const Spec& spec) {
    if constexpr (requires { spec.hover_slots; }) {
        finalize_page(page, std::move(svg), spec.title, spec.hover_slots);
    } else {
        finalize_page(page, std::move(svg), spec.title, spec.hover);
    }
}

template <class Labels, class Parents>
std::optional<Links> link_nodes(const Labels& labels, const Parents& parents, std::size_t n) {
    Links l;
    l.parent.assign(n, NO_PARENT);
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(n);
    for (std::size_t i = 0; i < n; ++i) index.insert_or_assign(std::string_view(labels[i]), i);

    // Child lists are kept as one array in input order, cut per parent.
    l.first_child.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view parent(parents[i]);
        if (parent.empty()) {
            l.roots.push_back(i);
        } else if (auto it = index.find(parent); it != index.end()) {
            l.parent[i] = it->second;
            ++l.first_child[it->second + 1];
        }
    }
    if (l.roots.empty()) return std::nullopt;
    for (std::size_t i = 1; i <= n; ++i) l.first_child[i] += l.first_child[i - 1];
    l.children.resize(l.first_child[n]);
    {
        std::vector<std::size_t> fill(l.first_child.begin(), l.first_child.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            if (l.parent[i] != NO_PARENT) l.children[fill[l.parent[i]]++] = i;
    }

    l.depth.assign(n, 0);
    l.order = l.roots;
    l.order.reserve(n);
    for (std::size_t k = 0; k < l.order.size(); ++k) {
        const std::size_t node = l.order[k];
        for (std::size_t c : l.kids(node)) {
            l.depth[c] = l.depth[node] + 1;
            l.order.push_back(c);
        }
    }
    for (std::size_t node : l.order) l.deepest = std::max(l.deepest, l.depth[node]);
    return l;
}

}  // namespace tarn::icicle::common
