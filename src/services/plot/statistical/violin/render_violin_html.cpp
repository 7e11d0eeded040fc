/*
 * Renders a violin chart from its spec, sending the horizontal variant to its own renderer and the
 * others through one table-driven path. A row of the layout table fixes position, width, drawn
 * side, opacity, label place and extra marks, so the group loop holds little code for single
 * variants. Groups are collected and sorted first, then the value axis is taken over all of them,
 * and the frame is opened with room for the slots. For each group the loop writes the outline,
 * then its marks, then its label, all into the frame's page, which is finally closed and moved out
 * as the result.
 */
#include "services/plot/statistical/violin/render_violin_html.h"

#include <algorithm>
#include <array>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/category_frame.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/violin/density.h"
#include "services/plot/statistical/violin/horizontal.h"
#include "services/plot/statistical/violin/outline.h"
#include "services/plot/statistical/violin/vertical.h"

namespace tarn::violin {
namespace {

constexpr std::int32_t LEFT = 62;
constexpr std::int32_t TOP = 46;
constexpr std::size_t PAGE_BYTES = 18'096;
constexpr std::size_t SLOT_BYTES = 700;

// Where a variant puts violin i in its band of width B.
enum class Place : std::uint8_t {
    Centred,     // 62 + T(i B + B/2)
    StripShift,  // 62 + T(i B) + T(0.42 B): room for the dots right of the flat edge
    Paired,      // 62 + T(floor(i/2) B + B/2): two groups back to back per band
    FlatEdge,    // centred, less half the half-width: a right half centred in its band
};

enum class Sides : std::uint8_t { Both, Left, Alternate, Right };

enum class LabelAt : std::uint8_t { Violin, None, UnderBody };

// ---------------------------------------------------------------------------
// One row per vertical variant: placement, half-width share of the band,
// drawn side, fill-opacity factor, label place, the marks beside each violin,
// the marks after all of them and the seed of the variant's point generator.
// ---------------------------------------------------------------------------
struct VerticalLayout {
    ViolinVariant::Code variant;
    Place place;
    double half_width;
    Sides sides;
    double opacity;
    LabelAt label;
    GroupMarks marks;
    PageMarks after;
    std::uint64_t seed;
};

constexpr std::uint64_t POINT_SEED = 0x9e3779b97f4a7c15;
constexpr std::uint64_t STRIP_SEED = 0xd1b54a32d192ed03;

// clang-format off
constexpr std::array<VerticalLayout, 8> LAYOUTS{{
    {ViolinVariant::Basic,    Place::Centred,    0.42, Sides::Both,      1.0,  LabelAt::Violin,    nullptr,         nullptr,      0},
    {ViolinVariant::Box,      Place::Centred,    0.42, Sides::Both,      1.0,  LabelAt::Violin,    &box_marks,      nullptr,      0},
    {ViolinVariant::Quartile, Place::Centred,    0.42, Sides::Both,      0.55, LabelAt::Violin,    &quartile_marks, nullptr,      0},
    {ViolinVariant::Mean,     Place::Centred,    0.42, Sides::Both,      1.0,  LabelAt::Violin,    &mean_marks,     nullptr,      0},
    {ViolinVariant::Points,   Place::Centred,    0.42, Sides::Both,      0.45, LabelAt::Violin,    &point_marks,    nullptr,      POINT_SEED},
    {ViolinVariant::Strip,    Place::StripShift, 0.3,  Sides::Left,      0.7,  LabelAt::Violin,    &strip_marks,    nullptr,      STRIP_SEED},
    {ViolinVariant::Split,    Place::Paired,     0.45, Sides::Alternate, 1.0,  LabelAt::None,      nullptr,         &split_pairs, 0},
    {ViolinVariant::Half,     Place::FlatEdge,   0.55, Sides::Right,     1.0,  LabelAt::UnderBody, &half_marks,     nullptr,      0},
}};
// clang-format on

const VerticalLayout& layout_of(ViolinVariant::Code variant) {
    // Searched by code, not indexed by it: the table has no horizontal row, so Split is code 7 but
    // stands at index 6.
    for (const VerticalLayout& l : LAYOUTS) {
        if (l.variant == variant) return l;
    }
    // Reached by the horizontal code, which then draws as a box. Indexing by the code works here
    // because Basic and Box are the first two rows.
    return LAYOUTS[ViolinVariant::Box];
}

// Gives the x of the violin's centre line, which for one-sided shapes is the flat edge. With a
// band of 210 and a half-width of 115, FlatEdge puts violin 0 at 62 + 105 - 57 = 110. Paired puts
// violins 2 and 3 both at 62 + 210 + 105 = 377.
std::int32_t position(const VerticalLayout& l, std::size_t i, double band, std::int32_t w) {
    const double at = static_cast<double>(i);
    switch (l.place) {
    case Place::StripShift:
        // The two offsets are truncated separately, which can differ by a pixel from truncating
        // their sum. For violin 1 in a band of 150.75 this gives 62 + 150 + 63 = 275, where the
        // sum would give 276.
        return kit::wrap_add(kit::wrap_add(LEFT, kit::sat_i32(at * band)), kit::sat_i32(0.42 * band));
    case Place::Paired: return kit::wrap_add(LEFT, kit::sat_i32(static_cast<double>(i / 2) * band + 0.5 * band));
    case Place::FlatEdge: return kit::wrap_sub(kit::wrap_add(LEFT, kit::sat_i32(at * band + 0.5 * band)), w / 2);
    case Place::Centred: break;
    }
    return kit::wrap_add(LEFT, kit::sat_i32(at * band + 0.5 * band));
}

std::uint8_t side_of(Sides sides, std::size_t i) {
    switch (sides) {
    case Sides::Both: return BOTH_SIDES;
    case Sides::Left: return LEFT_SIDE;
    // Works together with Place::Paired: groups 2k and 2k + 1 share a centre line, the even one
    // filling the left half and the odd one the right.
    case Sides::Alternate: return i % 2 == 0 ? LEFT_SIDE : RIGHT_SIDE;
    case Sides::Right: break;
    }
    return RIGHT_SIDE;
}

// The order here is the order of the attributes on the path; the mean variant leads with its own
// figure. The keys end up inside attribute names, as in data-kv-Q1, so they must stay free of
// spaces and quotes.
HoverPairs hover_pairs(const GroupStat& g, bool mean_first) {
    const double n = static_cast<double>(g.n);
    if (mean_first) {
        return {{{"Mean", g.mean}, {"Median", g.median}, {"Q1", g.q1}, {"Q3", g.q3}, {"N", n}}};
    }
    return {{{"Median", g.median}, {"Q1", g.q1}, {"Q3", g.q3}, {"Mean", g.mean}, {"N", n}}};
}

}  // namespace

std::string render_vertical(const ViolinSpec& spec) {
    std::vector<GroupStat> groups = sort_groups(group_data(spec), spec.sort_order);
    if (groups.empty()) return {};
    const VerticalLayout& layout = layout_of(spec.variant);
    const std::size_t count = groups.size();

    // One axis serves all groups. The outline spreads its points over the whole plot height, so
    // each density curve below has to be sampled over this same y_lo and span to line up with the
    // ticks.
    const ValueAxis axis = value_axis(groups);
    const double y_lo = axis.lo;
    const double y_hi = axis.hi;
    const double span = axis.span;

    // Split puts two groups in a slot, rounding up: 5 groups take 3 slots, the last one half
    // filled.
    const std::size_t slots =
        layout.variant == ViolinVariant::Split ? std::max<std::size_t>((count + 1) / 2, 1) : count;
    // Decides the right margin, which is 130 with a legend and 20 without; 192 and 82 are those
    // margins plus LEFT. The same two numbers go to finish_frame and must change together with
    // these.
    const bool legend = count >= 2;
    common::Frame f =
        common::Frame::begin(spec.title, spec.width, spec.height, LEFT, TOP,
                             kit::sat_i32(static_cast<double>(spec.width) - (legend ? 192 : 82)),
                             kit::sat_i32(static_cast<double>(spec.height) - 102), PAGE_BYTES + SLOT_BYTES * slots);
    const double band = f.plot_width / static_cast<double>(slots);
    const std::int32_t w = kit::sat_i32(layout.half_width * band);

    // Holds a reference to f and a single generator for the whole page. The marks draw from it
    // group after group, so changing the order of the groups changes where later dots fall. The
    // seed comes from the layout row, not from the request.
    VerticalPage page{f, band, w, y_lo, span, spec.jitter, common::Xorshift64{layout.seed}};
    std::vector<std::string_view> names;
    // The list holds views, so the groups must stay in place and unchanged until finish_frame has
    // read it.
    names.reserve(count);
    for (const GroupStat& g : groups) names.push_back(g.name);
    if (layout.label != LabelAt::None) common::fit_cat_labels(f, names, band, true);
    common::open_axes_y(f, spec.title, spec.gridlines, y_lo, y_hi);
    for (std::size_t i = 0; i < count; ++i) {
        const GroupStat& g = groups[i];
        const PlacedViolin v{g, i, position(layout, i, band, w), common::palette_color(spec.palette, i)};
        f.page += "<g data-series=\"";
        kit::put_uint(f.page, i);
        f.page += "\">";
        const std::vector<double> densities =
            kde_curve(g.sorted, spec.kde_steps, y_lo, span, estimate_bw(g.sorted, spec.bandwidth, axis.unit));
        // The peak is taken per group, so each violin with a positive density reaches the full
        // half-width w at its widest, however many values it has.
        double dmax = 0.0;
        for (double d : densities) dmax = d > dmax ? d : dmax;
        // The floor of 1e-12 keeps a curve of zeros drawable: write_violin_v writes nothing for a
        // dmax of 0, but with the floor it draws a line on the centre. The opacity is a product,
        // so a quartile violin at the default 0.55 is filled at 0.55 * 0.55 = 0.3025.
        const OutlineStyle style{v.cx,
                                 w,
                                 side_of(layout.sides, i),
                                 std::max(dmax, 1e-12),
                                 layout.opacity * spec.fill_opacity_real,
                                 spec.box_stroke_width,
                                 v.colour,
                                 static_cast<std::int32_t>(i)};
        write_violin_v(f, style, densities, g.name, hover_pairs(g, layout.variant == ViolinVariant::Mean));
        // Called after the outline because SVG paints in document order: marks written earlier
        // would lie under the fill.
        if (layout.marks != nullptr) layout.marks(page, v);
        if (layout.label == LabelAt::Violin) {
            common::draw_cat_label_v(f, v.cx, g.name);
        } else if (layout.label == LabelAt::UnderBody) {
            // The position is the flat edge, so the label moves right to stand below the body: for
            // a half-width of 115 by 40 pixels.
            common::draw_cat_label_v(f, kit::wrap_add(v.cx, kit::sat_i32(0.35 * w)), g.name);
        }
        f.page += "</g>";
    }
    // Runs once the last group is closed, so these marks lie over all the violins and outside
    // their data-series elements.
    if (layout.after != nullptr) layout.after(page, groups);

    common::finish_frame(f, names, spec.palette, spec.x_label, spec.y_label, legend ? 130 : 20);
    return std::move(f).html(hover::slots_to_json(spec.hover_slots));
}

std::string render_violin_html(const ViolinSpec& spec) {
    if (spec.variant == ViolinVariant::Horizontal) return horizontal::render(spec);
    return render_vertical(spec);
}

}  // namespace tarn::violin
