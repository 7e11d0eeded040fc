/*
 * Gives every node's label a place beside its circle, greedily in node order. Each label starts
 * above its circle; if that place meets a label already placed or another node's circle, the other
 * sides are tried, then all four at growing offsets. A placed label is not moved again, so earlier
 * nodes have first choice. A label that finds no clear place stays above its circle, marked as not
 * apart for the caller to handle.
 */
#include "services/plot/statistical/wordcloud/network_labels.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "services/plot/statistical/wordcloud/common.h"

namespace tarn::wordcloud::common {
namespace {

struct Box {
    double l = 0, t = 0, r = 0, b = 0;
};

// A circle's edge reaches half its stroke beyond its radius.
constexpr double HALF_STROKE = 0.4;

// One axis with a gap of at least LABEL_GAP is enough; a gap of exactly that size counts as apart.
bool apart(const Box& a, const Box& b) {
    return a.r + LABEL_GAP <= b.l || b.r + LABEL_GAP <= a.l || a.b + LABEL_GAP <= b.t || b.b + LABEL_GAP <= a.t;
}

// Measures from the centre to the nearest point of the box: with a box from 10 to 30, a centre at
// 4 gives dx 6 and one at 20 gives 0.
bool clear_of_circle(const Box& a, double cx, double cy, double r) {
    const double dx = std::max({a.l - cx, 0.0, cx - a.r}), dy = std::max({a.t - cy, 0.0, cy - a.b});
    const double reach = r + HALF_STROKE + LABEL_GAP;
    return dx * dx + dy * dy >= reach * reach;
}

// A label's letters with their anchor.
struct Letters {
    NodeLabel at;
    Box box;
};

Letters letters(NodeLabel at, double w, double above, double below) {
    const double l = at.anchor == LabelAnchor::middle ? at.x - w / 2 : at.anchor == LabelAnchor::start ? at.x : at.x - w;
    return {at, {l, at.y - above, l + w, at.y + below}};
}

// A label's width and its letters' reach above and below the baseline.
struct Extent {
    double w, above, below;
};

Extent extent_of(const LabelledNodes& nodes, std::size_t j) {
    const double font = nodes.fonts[j];
    const InkBand band = ink_band(nodes.words[j]);
    return {text_box_width(nodes.words[j], font, 0), band.above * font, band.below * font};
}

// A label's letters on one side of its circle (0 above, 1 below, 2 right,
// 3 left), `offset` from its edge.
Letters side_of(const LabelledNodes& nodes, std::size_t j, const Extent& e, int side, double offset) {
    const double cx = nodes.x[j], cy = nodes.y[j], r = nodes.r[j];
    const double w = e.w, above = e.above, below = e.below;
    // The baseline is shifted, not the box: with above 8 and below 2 it lies at cy + 3, so the
    // letters span cy - 5 to cy + 5.
    const double level = cy + (above - below) / 2;  // letters centred on the circle's middle
    switch (side) {
        case 0: return letters({cx, cy - r - offset, LabelAnchor::middle}, w, above, below);
        case 1: return letters({cx, cy + r + offset + above, LabelAnchor::middle}, w, above, below);
        case 2: return letters({cx + r + offset, level, LabelAnchor::start}, w, above, below);
        default: return letters({cx - r - offset, level, LabelAnchor::end}, w, above, below);
    }
}

}  // namespace

std::vector<NodeLabel> place_node_labels(const LabelledNodes& nodes) {
    const std::size_t n = std::min({nodes.x.size(), nodes.y.size(), nodes.r.size(), nodes.words.size(), nodes.fonts.size()});
    // Each label's measures, read once: a moved label tries up to twenty places.
    std::vector<Extent> extents(n);
    // Computed for all nodes beforehand, because the search compares a moved label with the places
    // later labels would take by default.
    std::vector<Letters> first(n);
    for (std::size_t j = 0; j < n; ++j) {
        extents[j] = extent_of(nodes, j);
        first[j] = side_of(nodes, j, extents[j], 0, LABEL_OFFSET);
    }
    std::vector<Box> placed;
    placed.reserve(n);
    std::vector<NodeLabel> out;
    out.reserve(n);
    const auto clear = [&](std::size_t j, const Box& box, bool of_later) {
        for (const Box& p : placed)
            if (!apart(box, p)) return false;
        for (std::size_t k = 0; k < n; ++k)
            if (k != j && !clear_of_circle(box, nodes.x[k], nodes.y[k], nodes.r[k])) return false;
        if (of_later)
            for (std::size_t k = j + 1; k < n; ++k)
                if (!apart(box, first[k].box)) return false;
        return true;
    };
    const auto inside = [&](const Box& b) {
        return b.l >= 0 && b.r <= nodes.width && b.t >= nodes.top && b.b <= nodes.height;
    };
    for (std::size_t j = 0; j < n; ++j) {
        Letters pick = first[j];
        // This first place is not tested against the picture's bounds or its own circle, so an
        // apart label may still reach outside.
        bool apart_of_earlier = n <= MAX_MOVED_LABELS && clear(j, pick.box, false);
        if (n <= MAX_MOVED_LABELS && !apart_of_earlier) {
            std::optional<Letters> found, fallback;
            for (int step = 0; step <= LABEL_STEPS && !found; ++step) {
                // Step 0 skips the side above, which is the place that has just failed.
                for (int side = step == 0 ? 1 : 0; side < 4 && !found; ++side) {
                    const Letters c = side_of(nodes, j, extents[j], side, LABEL_OFFSET + step * LABEL_STEP);
                    // Its own circle is no other node's: a moved label keeps off it too.
                    if (!inside(c.box) || !clear_of_circle(c.box, nodes.x[j], nodes.y[j], nodes.r[j]) ||
                        !clear(j, c.box, false))
                        continue;
                    // A place that covers a later label's default is only kept in reserve; the
                    // search goes on to larger offsets for one that disturbs nobody.
                    if (clear(j, c.box, true)) found = c;
                    else if (!fallback) fallback = c;
                }
            }
            if (found) pick = *found;
            else if (fallback) pick = *fallback;
            apart_of_earlier = found || fallback;
        }
        // Recorded even when it overlaps, so that later labels keep clear of it.
        placed.push_back(pick.box);
        pick.at.left = pick.box.l;
        pick.at.top = pick.box.t;
        pick.at.right = pick.box.r;
        pick.at.bottom = pick.box.b;
        pick.at.apart = apart_of_earlier;
        out.push_back(pick.at);
    }
    return out;
}

}  // namespace tarn::wordcloud::common
