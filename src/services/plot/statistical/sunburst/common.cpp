/*
 * Lays out a hierarchy as concentric rings and writes the SVG text for its slices and labels. The
 * layout sums values from the leaves up, splits the full turn from the roots down, and takes
 * whole-pixel radii and a centre from the picture size. The slice writers then read that layout,
 * or plain numbers from it, and append to the caller's string, so they must be called in the order
 * their text is to stand in the markup. The last step wraps the closed picture into a page. Angles
 * are radians and grow clockwise, since y points down in SVG.
 */
#include "services/plot/statistical/sunburst/common.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string_view>
#include <utility>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/icicle/common.h"

namespace tarn::sunburst::common {

namespace {

using icicle::common::counted;

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// A slice at least this wide is a whole turn.
constexpr double WHOLE_TURN = TWO_PI - 1e-9;

// The comparison is false for NaN too, so NaN also gives 1e-12. Results are used as divisors: when
// all values are zero the shares come out as zero instead of NaN.
double at_least_tiny(double v) { return v > 1e-12 ? v : 1e-12; }

// The outline is built in a local buffer and appended once: a page holds one
// per slice, and many small appends cost more than the numbers themselves.
using tarn::common::put;
using tarn::common::put_int;

// Writes no terminator and returns the new end, as the other buffer writers here do. The caller's
// buffer must have room for two numbers and the space.
char* put_point(char* at, double x, double y) {
    at = kit::write_f2(at, x);
    *at++ = ' ';
    return kit::write_f2(at, y);
}

// " A r r 0 {large} {sweep} " then the point.
char* arc_to(char* at, std::int32_t r, char large, char sweep, double x, double y) {
    at = put(at, " A ");
    at = put_int(at, r);
    *at++ = ' ';
    at = put_int(at, r);
    at = put(at, " 0 ");
    *at++ = large;
    *at++ = ' ';
    *at++ = sweep;
    *at++ = ' ';
    return put_point(at, x, y);
}

}  // namespace

// Works in passes that depend on each other: link the rows, sum values upwards, split angles
// downwards, pass the branch number down, then fix the radii. Nodes that no root reaches are
// absent from the order and keep zero angles.
std::optional<Prepared> prepare_with_hole(const SunburstSpec& spec, double ratio) {
    // Lists of unequal length are cut to the shortest, so each row below n has a label, a parent
    // and a value.
    const std::size_t n = std::min({spec.labels.size(), spec.parents.size(), spec.values.size()});
    if (n == 0) return std::nullopt;
    Prepared p;
    p.count = n;
    p.labels.assign(spec.labels.begin(), spec.labels.begin() + static_cast<std::ptrdiff_t>(n));

    std::optional<icicle::common::Links> links = icicle::common::link_nodes(spec.labels, spec.parents, n);
    if (!links) return std::nullopt;
    // The parent reference and the kids lambda read from l until the end of the function, so l
    // must stay in place. Only the roots, the order and the depths are moved out of it.
    icicle::common::Links& l = *links;
    const std::vector<std::size_t>& parent = l.parent;
    auto kids = [&l](std::size_t i) { return l.kids(i); };
    p.roots = std::move(l.roots);
    p.order = std::move(l.order);
    p.depth = std::move(l.depth);
    p.max_depth = l.deepest;

    // Aggregation, children before parents (the reverse breadth-first order);
    // a leaf's empty sum is -0.0, so a negative leaf becomes -0.0.
    p.values.assign(spec.values.begin(), spec.values.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t k = p.order.size(); k-- > 0;) {
        const std::size_t node = p.order[k];
        double s = -0.0;
        for (std::size_t c : kids(node))
            if (!std::isnan(p.values[c])) s += p.values[c];
        // A node's own value stays unless its children add up to more: 5 over children 3 and 4
        // becomes 7, while 10 over the same children stays 10. A NaN value stays NaN, as the
        // comparison fails.
        if (s > p.values[node]) p.values[node] = s;
    }

    double root_sum = 0;
    for (std::size_t r : p.roots) root_sum += counted(p.values[r]);
    p.total = at_least_tiny(root_sum);
    p.angles.assign(n, {0.0, 0.0});
    // Minus a quarter turn is the top of the circle. Roots of 30 and 10 make a total of 40, so the
    // first runs from -90 to 180 degrees and the second from there to 270.
    double a = -std::numbers::pi / 2.0;
    for (std::size_t r : p.roots) {
        const double end = a + counted(p.values[r]) * TWO_PI / p.total;
        p.angles[r] = {a, end};
        a = end;
    }
    // The breadth-first order sets a parent's angles before they are split among its children.
    for (std::size_t node : p.order) {
        const auto cs = kids(node);
        if (cs.empty()) continue;
        double s = 0;
        for (std::size_t c : cs) s += counted(p.values[c]);
        // The divisor is the children's sum, not the parent's value, so children fill the parent's
        // whole span: 3 and 4 under a parent of 10 get 3/7 and 4/7 of it.
        s = at_least_tiny(s);
        const auto [start, end] = p.angles[node];
        double at = start;
        for (std::size_t c : cs) {
            const double next = at + counted(p.values[c]) * (end - start) / s;
            p.angles[c] = {at, next};
            at = next;
        }
    }

    // Branch: the breadth-first order passes each root's subtree after its
    // root, and a child's branch is its parent's.
    p.branch.assign(n, 0);
    for (std::size_t k = 0; k < p.roots.size(); ++k) p.branch[p.roots[k]] = static_cast<std::uint32_t>(k);
    for (std::size_t node : p.order)
        if (p.depth[node] > 0) p.branch[node] = p.branch[parent[node]];

    const std::int64_t band = spec.title.empty() ? 0 : 28;
    // A title takes 28 pixels off the height before the smaller side is chosen. A titled 700 x 700
    // picture has size 672, and its centre lies at y = 364.
    const std::int64_t size = std::min<std::int64_t>(static_cast<std::int64_t>(spec.height) - band, spec.width);
    p.r_hole = kit::sat_i32(ratio * static_cast<double>(size));
    p.r_max = kit::sat_i32(0.46 * static_cast<double>(size));
    const std::int64_t levels = static_cast<std::int64_t>(p.max_depth) + 1;
    // Integer division drops the remainder, so the rings may end short of the outer radius: (309 -
    // 60) / 3 levels gives 83. When there are more levels than pixels the width is held at 1, and
    // the rings may then run past the outer radius.
    const std::int64_t q = (static_cast<std::int64_t>(p.r_max) - p.r_hole) / levels;
    p.ring_width = kit::clamp_i32(std::max<std::int64_t>(q, 1));
    p.cx = spec.width / 2;
    p.cy = kit::clamp_i32((static_cast<std::int64_t>(spec.height) + band) / 2);

    if (spec.palette.empty())
        p.palette.assign(std::begin(icicle::common::DEFAULT_PALETTE), std::end(icicle::common::DEFAULT_PALETTE));
    else p.palette = spec.palette;
    return p;
}

void open_svg(std::string& svg, const SunburstSpec& spec) {
    tarn::common::svg_open(svg, spec.width, spec.height);
    tarn::common::svg_heading(svg, spec.title, spec.width / 2, 22);
}

// The share is of the roots' total, not of the parent: 10 out of 40 is written as 25 percent. The
// label has no length limit, so it goes straight to the string and not through the fixed buffer.
void slice_data_attrs(std::string& svg, const Prepared& p, std::size_t i) {
    char buf[64 + 2 * kit::F2_BYTES + tarn::common::INT_BYTES];
    char* at = put(buf, R"( data-idx=")");
    at = tarn::common::put_uint(at, i);
    at = put(at, R"(" data-y=")");
    at = kit::write_f2(at, p.values[i]);
    at = put(at, R"(" data-kv-pct=")");
    at = kit::write_f2(at, p.values[i] / p.total * 100.0);
    at = put(at, R"(%" data-lbl=")");
    svg.append(buf, static_cast<std::size_t>(at - buf));
    kit::escape_xml(svg, p.labels[i]);
    svg += '"';
}

// Goes out along the outer radius with sweep 1, steps in along the closing edge and returns on the
// inner radius with sweep 0, so the outline closes where it began.
void arc_path(std::string& svg, std::int32_t cx, std::int32_t cy, std::int32_t r_in, std::int32_t r_out, double a0,
              double a1) {
    const double R = r_out, r = r_in;
    const double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    // Five points and four radii at most: well within the buffer.
    char buf[16 * kit::F2_BYTES + 8 * tarn::common::INT_BYTES];
    char* at = put(buf, "M ");
    at = put_point(at, cx + R * c0, cy + R * s0);
    if (a1 - a0 >= WHOLE_TURN) {
        const double am = a0 + (a1 - a0) * 0.5;
        const double cm = std::cos(am), sm = std::sin(am);
        at = arc_to(at, r_out, '0', '1', cx + R * cm, cy + R * sm);
        at = arc_to(at, r_out, '0', '1', cx + R * c1, cy + R * s1);
        at = put(at, " L ");
        at = put_point(at, cx + r * c1, cy + r * s1);
        at = arc_to(at, r_in, '0', '0', cx + r * cm, cy + r * sm);
        at = arc_to(at, r_in, '0', '0', cx + r * c0, cy + r * s0);
    } else {
        // SVG needs this flag to choose between the two arcs joining the same ends. It is 1 above
        // half a turn, and both radii share it because they span the same angle.
        const char large = a1 - a0 > std::numbers::pi ? '1' : '0';
        at = arc_to(at, r_out, large, '1', cx + R * c1, cy + R * s1);
        at = put(at, " L ");
        at = put_point(at, cx + r * c1, cy + r * s1);
        at = arc_to(at, r_in, large, '0', cx + r * c0, cy + r * s0);
    }
    at = put(at, " Z");
    svg.append(buf, static_cast<std::size_t>(at - buf));
}

void label_arc(std::string& svg, const Prepared& p, std::size_t i, bool light, std::uint32_t fill) {
    const std::int64_t w = p.ring_width;
    // With a hole of 60 and rings of 83, a node at depth 1 has its middle radius at 60 + 83 + 41 =
    // 184.
    const double rm = static_cast<double>(kit::clamp_i32(p.r_hole + w * p.depth[i] + w / 2));
    const auto [a0, a1] = p.angles[i];
    const double length = (a1 - a0) * rm;
    // Written as a negated test so that a NaN length is turned away as well.
    if (!(length >= 24)) return;
    const double m = a0 + (a1 - a0) * 0.5;
    // Allows about one character for 6.5 pixels of arc: 65 pixels give 10. The loop below turns
    // that count into bytes, stepping over whole UTF-8 characters and by at least one byte, so it
    // cannot stall.
    const std::uint64_t k = std::clamp<std::uint64_t>(kit::sat_u64(length / 6.5), 2, 16);
    const std::string_view label = p.labels[i];
    std::size_t bytes = 0;
    for (std::uint64_t c = 0; c < k && bytes < label.size(); ++c)
        bytes += std::max<std::size_t>(kit::utf8_char_len(label, bytes), 1);
    // A name is written level: where its slice lies to the side of the
    // centre it has the ring's depth across, not its length, and is cut to
    // that rather than reach into the next ring.
    const bool small = p.ring_width <= 28;
    // This is 1 for a slice straight to the side and near 0 at the top or bottom. A ring of 83
    // leaves 79 pixels at the side and 158 where the cosine is 0.5; near zero the check is
    // skipped, which also avoids the division.
    const double across = std::fabs(std::cos(m));
    if (across > 1e-9) {
        const double room = (static_cast<double>(w) - 4) / across;
        while (bytes > 0 && tarn::common::name_width_bound(label.substr(0, bytes), small ? 8 : 10) > room)
            bytes = kit::utf8_cut(label, bytes - 1).size();
        if (bytes == 0) return;
    }
    char buf[160 + 2 * kit::F2_BYTES];
    char* at = put(buf, R"(<text x=")");
    at = kit::write_f2(at, p.cx + rm * std::cos(m));
    at = put(at, R"(" y=")");
    // The y of SVG text is its baseline, so 4 pixels more bring the small letters down to about
    // the middle of the ring.
    at = kit::write_f2(at, p.cy + rm * std::sin(m) + 4);
    at = put(at, R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size=")");
    at = put(at, small ? "8" : "10");
    at = put(at, R"(" fill=")");
    svg.append(buf, static_cast<std::size_t>(at - buf));
    icicle::common::put_label_ink(svg, light, fill);
    svg += R"(" pointer-events="none">)";
    kit::escape_xml(svg, label.substr(0, bytes));
    svg += "</text>";
}

void rings_page(std::string& out, std::string_view title, std::string_view svg,
                const std::vector<hover::HoverSlot>& hover) {
    // A ring is as tall as it is wide: in a window wider than it is tall it
    // may reach past the window's foot, and the window scrolls down to it.
    const std::string json = hover::slots_to_json(hover);
    // Taken once and given to both the prefix and the suffix, so the two halves of the page carry
    // the same id.
    const std::uint64_t id = hover::next_chart_id();
    out.reserve(svg.size() + json.size() + 16384);
    hover::html_prefix(out, title, id, hover::SCROLLS_DOWN_STYLE);
    out += svg;
    hover::html_suffix(out, id, json);
}

}  // namespace tarn::sunburst::common
