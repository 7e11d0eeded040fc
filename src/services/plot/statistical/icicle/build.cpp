/*
 * Turns a parsed request into an icicle page and draws the rectangular variants itself. Control
 * runs from build through fill_spec to render_icicle_html, which has common::prepare lay out the
 * hierarchy once, appends the marks to one SVG string and wraps that into the page. The rank
 * variant adds a step: depth_ranks orders each level by value and rank_color_hex turns the rank
 * into a fill. The prepared labels are views into the spec's strings, so the spec must stay alive
 * and unchanged until the page is finished.
 */
#include "services/plot/statistical/icicle/build.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/icicle/radial.h"

namespace tarn::icicle {

namespace {

using common::Prepared;
using common::Rect;

constexpr std::uint32_t RANK_STOPS[] = {0x6366f1, 0x06b6d4, 0x22c55e, 0xfbbf24, 0xef4444};

template <class T>
T take_or(std::optional<T>& field, T fallback) {
    return field ? std::move(*field) : std::move(fallback);
}

// The horizontal variant's label: centred in its column, cut to the column.
void horizontal_label(std::string& svg, const Prepared& p, std::size_t i, const Rect& r, bool white,
                      std::uint32_t fill) {
    // Written as negated comparisons so that a NaN size also leaves the label out.
    if (!(p.row_height > 22) || !(r.h > 14)) return;
    // Allows 6.5 units of column width per step of the cut: a 65 wide column gives a budget of 10,
    // and a very narrow one still gets 1.
    const std::uint64_t budget = std::max<std::uint64_t>(kit::sat_u64(p.row_height / 6.5), 1);
    svg += R"(<text x=")";
    kit::put_f2(svg, r.x + p.row_height * 0.5);
    svg += R"(" y=")";
    kit::put_f2(svg, r.y + r.h * 0.5 + 4);
    svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="10" fill=")";
    common::put_label_ink(svg, white, fill);
    svg += R"(" pointer-events="none">)";
    kit::escape_xml(svg, kit::utf8_cut(p.labels[i], budget));
    svg += "</text>";
}

void draw_rectangles(std::string& svg, const IcicleSpec& spec, const Prepared& p) {
    const double pw = p.plot_width, ph = p.plot_height, rh = p.row_height;
    const double left = p.left, top = p.top;
    std::vector<double> ranks;
    // Filled for the rank variant alone; the other variants leave it empty and must not index it.
    if (spec.variant == IcicleVariant::Rank) ranks = depth_ranks(p);
    // Parents come before their children in this order, and unreached nodes are absent, so they
    // get no mark.
    for (std::size_t i : p.order) {
        if (p.depth[i] > common::MAX_DRAWN_DEPTH) continue;
        const common::Span s = p.span[i];
        const double d = p.depth[i];
        // Fills get paler from depth 2 on, so white text is asked for only on the two
        // full-strength levels.
        const bool light = p.depth[i] < 2;
        switch (spec.variant) {
        case IcicleVariant::Gapped: {
            const double length = (s.x1 - s.x0) * pw;
            // Leaves the switch and the loop pass together, so a skipped node writes neither mark
            // nor label. The limit is tested before the gap is taken off: a length of 5 still
            // leaves a bar 1 wide.
            if (!(length >= 5)) continue;
            // Insets the bar by 2 at both ends and by 1 above and below; rows thinner than 2 would
            // make the height negative, hence the floor at 0.
            const Rect r{left + s.x0 * pw + 2, top + d * rh + 1, std::max(length - 4, 0.0), std::max(rh - 2, 0.0)};
            svg += "<rect";
            common::node_data_attrs(svg, p, i);
            common::rect_attrs(svg, r);
            svg += R"( rx="3" fill="#)";
            // Branch numbers keep counting past the palette, so they wrap: with 20 colours, branch
            // 21 takes colour 1.
            const std::uint32_t colour = p.palette[p.colour_index[i] % p.palette.size()];
            common::put_hex6(svg, colour);
            svg += R"("/>)";
            common::label_in_rect(svg, p.labels, i, r, true, colour & 0xffffff);
            break;
        }
        case IcicleVariant::Horizontal: {
            // The axes are swapped against the other variants: depth picks the column along x, and
            // the span is scaled by the plot height along y.
            const Rect r{left + d * rh, top + s.x0 * ph, rh, (s.x1 - s.x0) * ph};
            if (!(r.h >= 0.5)) continue;
            svg += "<rect";
            common::node_data_attrs(svg, p, i);
            common::rect_attrs(svg, r);
            svg += R"( fill="#)";
            const std::string hex = common::shaded_color_hex(p, i);
            svg += hex;
            svg += R"(" stroke="#fff" stroke-width="1"/>)";
            horizontal_label(svg, p, i, r, light, common::hex6_rgb(hex));
            break;
        }
        default: {  // basic and rank
            const Rect r{left + s.x0 * pw, top + d * rh, (s.x1 - s.x0) * pw, rh};
            if (!(r.w >= 0.5)) continue;
            const bool rank = spec.variant == IcicleVariant::Rank;
            svg += "<rect";
            common::node_data_attrs(svg, p, i);
            common::rect_attrs(svg, r);
            svg += R"( fill="#)";
            // Only the rank branch may read ranks; the other one uses the branch colour lightened
            // by depth.
            const std::string hex = rank ? rank_color_hex(ranks[i]) : common::shaded_color_hex(p, i);
            svg += hex;
            svg += R"(" stroke="#fff" stroke-width="1"/>)";
            common::label_in_rect(svg, p.labels, i, r, rank || light, common::hex6_rgb(hex));
            break;
        }
        }
    }
}

}  // namespace

std::vector<double> depth_ranks(const Prepared& p) {
    // The members of each level in index order, gathered in one pass (the
    // same lists a pass per level would give, without its cost on deep trees).
    std::vector<std::size_t> first(static_cast<std::size_t>(p.deepest) + 2, 0);
    // Counts are stored one slot late so that the running sum turns them into start offsets:
    // depths 0, 1, 1 give {0, 1, 2} and then {0, 1, 3}, so level 1 occupies members 1 to 2.
    for (std::size_t i = 0; i < p.count; ++i) ++first[p.depth[i] + 1];
    for (std::size_t l = 1; l < first.size(); ++l) first[l] += first[l - 1];
    std::vector<std::size_t> members(p.count);
    {
        // A separate copy serves as write cursors, because first is needed unchanged below as the
        // level bounds.
        std::vector<std::size_t> fill(first.begin(), first.end() - 1);
        for (std::size_t i = 0; i < p.count; ++i) members[fill[p.depth[i]]++] = i;
    }
    std::vector<double> rank(p.count, 0.0);
    for (std::size_t l = 0; l + 1 < first.size(); ++l) {
        const auto begin = members.begin() + static_cast<std::ptrdiff_t>(first[l]);
        const auto end = members.begin() + static_cast<std::ptrdiff_t>(first[l + 1]);
        const std::size_t k = static_cast<std::size_t>(end - begin);
        // A node alone on its level takes the top rank; the general formula would divide by k - 1
        // = 0.
        if (k == 1) rank[*begin] = 1.0;
        if (k < 2) continue;
        // NaN compares as equal to everything: keep it in place with a
        // comparison that is a strict weak order (NaN sorts as the smallest).
        std::stable_sort(begin, end, [&](std::size_t a, std::size_t b) {
            const double va = p.values[a], vb = p.values[b];
            // Testing vb first makes two NaNs compare as not less in both directions, which the
            // sort requires.
            if (std::isnan(vb)) return false;
            if (std::isnan(va)) return true;
            return va < vb;
        });
        // Spreads positions evenly, whatever the gaps between values: 10, 30, 20, 40 get ranks 0,
        // 2/3, 1/3, 1. Equal values keep index order and still get different ranks.
        for (std::size_t j = 0; j < k; ++j) rank[*(begin + static_cast<std::ptrdiff_t>(j))] = double(j) / double(k - 1);
    }
    return rank;
}

std::string rank_color_hex(double r) {
    // std::clamp would pass a NaN through, and converting that to int below is undefined, so it
    // becomes 0 first.
    r = std::clamp(std::isnan(r) ? 0.0 : r, 0.0, 1.0);
    const double t = 4 * r;
    // Five stops make four segments. The cap matters at r = 1, where t = 4: segment 3 with f = 1
    // gives the last stop, and s + 1 stays inside the array.
    const int s = std::min(static_cast<int>(std::floor(t)), 3);
    const double f = t - s;
    std::uint32_t rgb = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double a = static_cast<double>((RANK_STOPS[s] >> shift) & 0xFF);
        const double b = static_cast<double>((RANK_STOPS[s + 1] >> shift) & 0xFF);
        // Mixes one channel at a time. For r = 0.125, f is 0.5 between the first two stops, so red
        // goes from 99 towards 6, reaches 52.5 and rounds to 53.
        rgb |= static_cast<std::uint32_t>(std::round(a + (b - a) * f)) << shift;
    }
    std::string out;
    common::put_hex6(out, rgb);
    return out;
}

IcicleSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    IcicleSpec s;
    s.title = std::move(title);
    s.hover_slots = opts.hj();
    s.variant = IcicleVariant::from_str(opts.variant ? std::string_view(*opts.variant) : IcicleVariant::default_key());
    s.palette = opts.pal();
    // A missing list becomes an empty one, which later makes the layout return none and the page
    // text stay empty. Unequal lengths are left for the layout to cut.
    s.labels = take_or(args.labels, {});
    s.parents = take_or(args.parents, {});
    s.values = take_or(args.values, {});
    s.width = opts.width.value_or(760);
    s.height = opts.height.value_or(520);
    return s;
}

void render_icicle_html(std::string& out, const IcicleSpec& spec) {
    // Clearing first means that a hierarchy without a layout leaves an empty text, not what the
    // caller's string held before.
    out.clear();
    const std::optional<Prepared> p = common::prepare(spec);
    if (!p) return;
    std::string svg;
    const std::size_t per_node = spec.variant == IcicleVariant::Radial ? 260 : 240;
    // Only an estimate to save regrowth; longer labels or deep ancestor chains simply make the
    // string grow.
    svg.reserve(p->count * per_node + 1536);
    common::open_svg(svg, spec, *p);
    if (spec.variant == IcicleVariant::Radial) radial::draw(svg, spec, *p);
    else draw_rectangles(svg, spec, *p);
    common::finalize(out, std::move(svg), spec);
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const IcicleSpec spec = fill_spec(std::move(args), std::move(title), opts);
        std::string page;
        render_icicle_html(page, spec);
        return html::finished(std::move(page), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("icicle");
    }
}

}  // namespace tarn::icicle
