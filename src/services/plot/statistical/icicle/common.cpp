/*
 * Lays out the parallel input lists as a hierarchy and writes the pieces shared by the icicle
 * drawings. prepare_lists links the nodes, rolls values up from the leaves, divides the extent
 * downwards and gives out colour numbers; these steps depend on each other and on the
 * breadth-first order. The resulting Prepared is read by the writers, which append to the caller's
 * string. open_svg must come first and finalize_page last, since one opens the root element that
 * the other closes.
 */
#include "services/plot/statistical/icicle/common.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::icicle::common {

namespace {

// A divisor that is not above this (or NaN) is taken as this.
constexpr double TINY = 1e-12;

double at_least_tiny(double v) { return v > TINY ? v : TINY; }

std::int32_t at_least_one(std::int64_t v) { return kit::clamp_i32(std::max<std::int64_t>(v, 1)); }

}  // namespace

std::optional<Prepared> prepare_lists(std::span<const std::string_view> labels,
                                      std::span<const std::string_view> parents, std::span<const double> values,
                                      std::span<const std::uint32_t> palette, std::int32_t width, std::int32_t height,
                                      bool has_title) {
    // The shortest list decides, so surplus entries in the other lists are ignored.
    const std::size_t n = std::min({labels.size(), parents.size(), values.size()});
    if (n == 0) return std::nullopt;

    std::optional<Links> links = link_nodes(labels, parents, n);
    if (!links) return std::nullopt;
    Links& l = *links;
    // Reads first_child and children, which stay in l; only parent, roots, order and depth are
    // moved out below.
    auto kids = [&l](std::size_t i) { return l.kids(i); };

    Prepared p;
    p.count = n;
    p.labels.assign(labels.begin(), labels.begin() + static_cast<std::ptrdiff_t>(n));
    p.values.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
    p.parent = std::move(l.parent);
    p.roots = std::move(l.roots);
    p.order = std::move(l.order);
    p.depth = std::move(l.depth);
    p.deepest = l.deepest;

    // Roll-up, children before parents: the reverse of the breadth-first order
    // visits every child before its parent.
    for (std::size_t k = p.order.size(); k-- > 0;) {
        const std::size_t node = p.order[k];
        const auto cs = kids(node);
        if (cs.empty()) continue;
        double s = 0;
        for (std::size_t c : cs) s += counted(p.values[c]);
        // A node's own larger value wins: 5 with children 3 and 4 becomes 7, while 10 with the
        // same children stays 10.
        if (s > p.values[node]) p.values[node] = s;
    }

    // Spans.
    double root_sum = 0;
    for (std::size_t r : p.roots) root_sum += counted(p.values[r]);
    // The floor keeps the divisions below defined when the top-level nodes all weigh nothing;
    // their spans then have zero width.
    p.total = at_least_tiny(root_sum);
    p.span.assign(n, Span{});
    double run = 0;
    for (std::size_t r : p.roots) {
        const double x0 = run / p.total;
        p.span[r] = {x0, x0 + counted(p.values[r]) / p.total};
        // Top-level nodes lie side by side: weights 3 and 1 give the spans 0 to 0.75 and 0.75 to
        // 1.
        run += counted(p.values[r]);
    }
    // Breadth-first order guarantees that a node's own span is set before it is divided among its
    // children.
    for (std::size_t node : p.order) {
        const auto cs = kids(node);
        if (cs.empty()) continue;
        double s = 0;
        for (std::size_t c : cs) s += counted(p.values[c]);
        // Shares are taken of the children's sum, not of the parent's value, so children fill the
        // parent's whole width: 3 and 4 under a parent of 10 get 3/7 and 4/7 of it.
        s = at_least_tiny(s);
        const Span parent = p.span[node];
        double x = parent.x0;
        for (std::size_t c : cs) {
            const double w = counted(p.values[c]) * (parent.x1 - parent.x0) / s;
            p.span[c] = {x, x + w};
            x += w;
        }
    }

    // Colour index: one colour per top-level node and per depth-1 node.
    p.colour_index.assign(n, 0);
    std::uint32_t counter = 0;
    for (std::size_t node : p.order) {
        // A top-level node with two children takes numbers 0, 1 and 2, and deeper nodes copy their
        // parent's number, which is already set in this order. Unreached nodes keep 0.
        if (p.depth[node] <= 1) p.colour_index[node] = counter++;
        else p.colour_index[node] = p.colour_index[p.parent[node]];
    }

    if (palette.empty()) p.palette.assign(std::begin(DEFAULT_PALETTE), std::end(DEFAULT_PALETTE));
    else p.palette.assign(palette.begin(), palette.end());

    p.top = has_title ? 38 : 8;
    // Computed in 64 bits so that a width near the lower 32-bit limit cannot overflow, then raised
    // to at least 1.
    p.plot_width = at_least_one(static_cast<std::int64_t>(width) - 8);
    p.plot_height = at_least_one(static_cast<std::int64_t>(height) - (has_title ? 42 : 12));
    // One row per level, counting level 0: a titled chart 520 high has 478 left, so a deepest
    // level of 2 gives rows of about 159.33.
    p.row_height = static_cast<double>(p.plot_height) / (static_cast<double>(p.deepest) + 1.0);
    return p;
}

std::optional<Prepared> prepare(const IcicleSpec& spec) {
    // These vectors end with the call, but the views copied into the result point at the spec's
    // own strings, so the spec must outlive the result.
    const std::vector<std::string_view> labels(spec.labels.begin(), spec.labels.end());
    const std::vector<std::string_view> parents(spec.parents.begin(), spec.parents.end());
    return prepare_lists(labels, parents, spec.values, spec.palette, spec.width, spec.height, !spec.title.empty());
}

void open_svg(std::string& svg, const IcicleSpec& spec, const Prepared& p) {
    tarn::common::svg_open_rescalable(svg, spec.width, spec.height, p.left, p.top, p.plot_width, p.plot_height,
                                      kit::LAYOUT_PLOT);
    tarn::common::svg_heading(svg, spec.title, spec.width / 2, 24);
}

void rect_attrs(std::string& out, const Rect& r) {
    // Built in a local buffer and appended once: one per mark.
    using tarn::common::put;
    // The fixed text takes 29 bytes, within the 48 set aside; the rest is room for the four
    // numbers. Longer attribute text needs a larger buffer.
    char buf[48 + 4 * kit::F2_BYTES];
    char* at = put(buf, R"( x=")");
    at = kit::write_f2(at, r.x);
    at = put(at, R"(" y=")");
    at = kit::write_f2(at, r.y);
    at = put(at, R"(" width=")");
    at = kit::write_f2(at, r.w);
    at = put(at, R"(" height=")");
    at = kit::write_f2(at, r.h);
    *at++ = '"';
    out.append(buf, static_cast<std::size_t>(at - buf));
}

void node_data_attrs(std::string& out, const Prepared& p, std::size_t i) {
    out += R"( data-idx=")";
    kit::put_uint(out, i);
    out += R"(" data-y=")";
    kit::put_f2(out, p.values[i]);
    out += R"(" data-kv-pct=")";
    // Share of the top-level total, not of the parent: a value of 3 in a total of 4 is written as
    // 75 percent.
    kit::put_f2(out, p.values[i] / p.total * 100.0);
    out += R"(%" data-path=".)";
    // The chain from the top-level ancestor down to i: gathered upwards, written downwards.
    std::vector<std::size_t> chain;
    for (std::size_t at = i; at != NO_PARENT; at = p.parent[at]) {
        chain.push_back(at);
        if (chain.size() > p.count) break;  // never for a reached node: its chain ends at a top-level node
    }
    // Each index ends up between two dots, as in .0.2.5., so a search for .2. cannot match node
    // 12.
    for (std::size_t k = chain.size(); k-- > 0;) {
        kit::put_uint(out, chain[k]);
        out += '.';
    }
    out += R"(" data-lbl=")";
    kit::escape_xml(out, p.labels[i]);
    out += '"';
}

char* put_hex6(char* at, std::uint32_t rgb) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    // Takes four bits at a time from bit 20 down to bit 0; bits above the low 24 are ignored.
    for (int k = 0; k < 6; ++k) *at++ = DIGITS[(rgb >> (20 - 4 * k)) & 0xF];
    return at;
}

void put_hex6(std::string& out, std::uint32_t rgb) {
    char buf[6];
    out.append(buf, static_cast<std::size_t>(put_hex6(buf, rgb) - buf));
}

std::string shaded_color_hex(const Prepared& p, std::size_t i) {
    const std::uint32_t base = p.palette[p.colour_index[i] % p.palette.size()];
    const double depth = std::max<double>(p.depth[i], 1.0);
    // Depths 0 and 1 keep the pure colour, depth 2 moves 15 percent towards white (a channel of 0
    // becomes 38), and from depth 6 on the cap of 0.62 holds, so deep nodes keep some of their
    // hue.
    const double t = std::min(0.15 * (depth - 1.0), 0.62);
    std::uint32_t rgb = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double c = static_cast<double>((base >> shift) & 0xFF);
        rgb |= static_cast<std::uint32_t>(std::round(c + (255.0 - c) * t)) << shift;
    }
    std::string out;
    put_hex6(out, rgb);
    return out;
}

std::uint32_t hex6_rgb(std::string_view hex) {
    std::string css = "#";
    css += hex;
    return kit::rgb_of(css, 0xffffff);
}

void put_label_ink(std::string& out, bool white, std::uint32_t fill) {
    tarn::common::put_fill_ink(out, fill, white ? 0xffffff : 0x1f2937, white ? "#fff" : "#1f2937");
}

void label_in_rect(std::string& out, std::span<const std::string_view> labels, std::size_t i, const Rect& r,
                   bool white, std::uint32_t fill) {
    // The negated form also rejects NaN sizes.
    if (!(r.w >= 26) || !(r.h >= 14)) return;
    // The narrowest rectangle let through, 26 wide, gives a budget of 4.
    const std::uint64_t budget = std::max<std::uint64_t>(kit::sat_u64(r.w / 6.5), 1);
    out += R"(<text x=")";
    kit::put_f2(out, r.x + 6);
    out += R"(" y=")";
    kit::put_f2(out, r.y + r.h * 0.5 + 4);
    out += R"(" font-family="Arial,sans-serif" font-size=")";
    out += r.h > 30 ? "11" : "9";
    out += R"(" fill=")";
    put_label_ink(out, white, fill);
    out += R"(" pointer-events="none">)";
    kit::escape_xml(out, kit::utf8_cut(labels[i], budget));
    out += "</text>";
}

void finalize_page(std::string& page, std::string svg, std::string_view title,
                   const std::vector<hover::HoverSlot>& hover_slots) {
    // The root element stays open while marks are added, so nothing may be drawn after this point.
    svg += "</svg>";
    page = hover::build_chart_html(title, svg, hover::slots_to_json(hover_slots));
}

}  // namespace tarn::icicle::common
