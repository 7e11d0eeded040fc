#include "services/plot/statistical/pie/labels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_legend.h"

namespace tarn::pie::common {
namespace {

constexpr std::size_t OUTSIDE_LABEL_BYTES = 16;
constexpr std::size_t LEGEND_LABEL_BYTES = 22;

// 100 f + 0.5 truncated: 12.5 % reads 13%.
void put_whole_pct(std::string& out, double fraction) {
    kit::put_int(out, kit::sat_i32(100.0 * fraction + 0.5));
    out += '%';
}

// Whether a share of `font_px` letters written at `rho` from the centre of
// a slice of `angle` radians stands inside it: across, the slice's chord
// there holds its width; along the radius, a line's height stays inside the
// ring. A share on a slice too thin or a pie too small for it would stand
// over the slice's edges and its neighbours' shares; its tooltip still
// gives it.
bool share_fits(std::string_view share, double angle, double rho, const PieLayout& layout, double font_px) {
    const double width = 0.7 * font_px * static_cast<double>(share.size());
    const double chord = angle >= std::numbers::pi ? 2.0 * rho : 2.0 * rho * std::sin(angle / 2.0);
    return chord >= width && layout.outer - layout.inner >= 1.2 * font_px;
}

// The ink of a share on a slice that shows `bare`, darkened on the whole to
// `shown` under a hatch: a dark ink dark enough for the hatched slice, and
// white only where it reads on the bare colour between the hatch's lines
// too (else the dark ink the bare colour takes).
std::uint32_t share_ink(std::uint32_t bare, std::uint32_t shown) {
    const std::uint32_t ink = kit::ink_on_fill(shown, 0xffffff);
    if (bare == shown || ink != 0xffffff || kit::reads_at(bare, ink, 1.0)) return ink;
    return kit::ink_on_fill(bare, 0xffffff);
}

}  // namespace

void write_slice_label(std::string& out, const PieSpec& spec, const PiePiece& piece, const PieLayout& layout,
                       const SliceText& slice) {
    const double cm = std::cos(slice.mid), sm = std::sin(slice.mid);
    if (piece.labeled) {
        const double x1 = slice.cx + (layout.outer + 4.0) * cm, y1 = slice.cy + (layout.outer + 4.0) * sm;
        const double x2 = slice.cx + (layout.outer + 34.0) * cm, y2 = slice.cy + (layout.outer + 34.0) * sm;
        out += R"(<line x1=")";
        kit::put_f2(out, x1);
        out += R"(" y1=")";
        kit::put_f2(out, y1);
        out += R"(" x2=")";
        kit::put_f2(out, x2);
        out += R"(" y2=")";
        kit::put_f2(out, y2);
        out += R"(" stroke=")";
        kit::put_hex_color(out, slice.color);
        out += R"(" stroke-width="1" opacity="0.6"/>)";
        const bool right = cm >= 0.0;
        const double tx = right ? x2 + 6.0 : x2 - 6.0;
        const std::string_view anchor = right ? "start" : "end";
        out += R"(<text class="tw-val" x=")";
        kit::put_f2(out, tx);
        out += R"(" y=")";
        kit::put_f2(out, y2 - 3.0);
        out += R"(" text-anchor=")";
        out += anchor;
        out += R"(" font-family="-apple-system,Arial,sans-serif" font-size="12" font-weight="700" fill=")";
        kit::put_hex_color(out, slice.color);
        out += R"(">)";
        put_whole_pct(out, slice.fraction);
        out += R"(</text><text x=")";
        kit::put_f2(out, tx);
        out += R"(" y=")";
        kit::put_f2(out, y2 + 11.0);
        out += R"(" text-anchor=")";
        out += anchor;
        out += R"(" font-family="Arial,sans-serif" font-size="10" fill="#64748b">)";
        kit::escape_xml(out, kit::utf8_cut(slice.label, OUTSIDE_LABEL_BYTES));
        out += "</text>";
        return;
    }
    // A NaN fraction fails the comparison and gets no label.
    if (!spec.show_pct || !(slice.fraction >= spec.min_label_frac)) return;
    const double rho = layout.inner > 0.0 ? (layout.outer + layout.inner) / 2.0 : 0.66 * layout.outer;
    std::string share;
    put_whole_pct(share, slice.fraction);
    if (!share_fits(share, slice.angle, rho, layout, 11)) return;
    out += R"(<text class="tw-val" x=")";
    kit::put_f2(out, slice.cx + rho * cm);
    out += R"(" y=")";
    kit::put_f2(out, slice.cy + rho * sm);
    out += R"(" text-anchor="middle" dominant-baseline="central" font-family="Arial,sans-serif" font-size="11" )"
           R"(font-weight="700" fill=")";
    const std::uint32_t ink = share_ink(slice.color, slice.shown);
    if (ink == 0xffffff) out += "#fff";
    else kit::put_hex_color(out, ink);
    out += '"';
    // A dark share on a hatched slice would cross the hatch's dark lines:
    // it stands on a halo of the slice's own colour, on which it reads.
    if (ink != 0xffffff && slice.shown != slice.color) kit::put_fixed_halo(out, slice.color);
    out += R"( pointer-events="none">)";
    out += share;
    out += "</text>";
}

void write_center_texts(std::string& out, const PiePiece& piece, const PieLayout& layout) {
    if (piece.center_text.empty()) return;
    const double fs = layout.inner > 0.0 ? std::min(std::max(0.55 * layout.inner, 14.0), 36.0) : 22.0;
    out += R"(<text class="tw-val" x=")";
    kit::put_f2(out, layout.cx);
    out += R"(" y=")";
    kit::put_f2(out, layout.cy);
    out += R"(" text-anchor="middle" dominant-baseline="central" font-family="-apple-system,Arial,sans-serif" )"
           R"(font-weight="800" font-size=")";
    kit::put_f2(out, fs);
    out += R"(" fill="#1a202c" pointer-events="none">)";
    kit::escape_xml(out, piece.center_text);
    out += "</text>";
    if (piece.center_subtext.empty()) return;
    out += R"(<text x=")";
    kit::put_f2(out, layout.cx);
    out += R"(" y=")";
    kit::put_f2(out, layout.cy + 0.85 * fs);
    out += R"(" text-anchor="middle" dominant-baseline="central" font-family="Arial,sans-serif" font-weight="600" )"
           R"(font-size="11" fill="#6b7280" letter-spacing="0.08em" pointer-events="none">)";
    kit::escape_xml(out, piece.center_subtext);
    out += "</text>";
}

namespace {

// One entry of the legend: its swatch at (x, y) and its name with its share;
// in a column too narrow for the share, the swatch alone, named by its
// tooltip.
void legend_entry(std::string& out, const PieSpec& spec, const PiePiece& piece, std::size_t i, std::int64_t x,
                  std::int64_t y, std::string_view name, bool cut, std::string_view whole, double share,
                  bool lettered = true) {
    out += R"(<g data-legend="1" data-series=")";
    kit::put_uint(out, i);
    out += R"(">)";
    if (!lettered) {
        out += "<title>";
        kit::escape_xml(out, whole);
        out += " (";
        kit::put_f2(out, share);
        out += "%)</title>";
    }
    out += R"(<rect x=")";
    kit::put_int(out, x);
    out += R"(" y=")";
    kit::put_int(out, y);
    out += R"(" width="13" height="13" rx="3" fill=")";
    kit::put_hex_color(out, tarn::common::palette_color(spec.palette, i + piece.color_offset));
    if (!lettered) {
        out += R"("/></g>)";
        return;
    }
    out += R"("/><text x=")";
    kit::put_int(out, x + 17);
    out += R"(" y=")";
    kit::put_int(out, y + 11);
    out += R"(" font-family="Arial,sans-serif" font-size="11" fill="#374151">)";
    kit::escape_xml(out, name);
    if (cut) out += "&#8230;";
    out += " (";
    kit::put_f2(out, share);
    out += "%)";
    if (cut) {
        out += "<title>";
        kit::escape_xml(out, whole);
        out += "</title>";
    }
    out += "</text></g>";
}

}  // namespace

namespace {

// The legend's room for an entry's name beside its swatch and share.
constexpr double LEGEND_FONT_PX = 11;
double share_room() { return tarn::common::name_width_bound(" (00.00%)", LEGEND_FONT_PX); }

// Entry i's name, cut to its bytes as it stood and shortened only where it
// would pass `room` (always fitted to it in a wrapped legend), with its share.
void fitted_entry(std::string& out, const PieSpec& spec, const PiePiece& piece, std::span<const std::string> labels,
                  std::span<const double> values, double total, bool wrapped, std::size_t i, double room,
                  std::int64_t x, std::int64_t y) {
    const std::string_view bytes = kit::utf8_cut(labels[i], LEGEND_LABEL_BYTES);
    const tarn::common::FittedName shown = wrapped || tarn::common::name_overruns(bytes, room, LEGEND_FONT_PX)
                                               ? tarn::common::fit_legend_name(labels[i], LEGEND_LABEL_BYTES, room, LEGEND_FONT_PX)
                                               : tarn::common::FittedName{bytes, false};
    legend_entry(out, spec, piece, i, x, y, shown.name, shown.cut, labels[i], 100.0 * values[i] / total,
                 !wrapped || room >= LEGEND_FONT_PX);
}

}  // namespace

bool write_legend_grid(std::string& out, const PieSpec& spec, const PiePiece& piece, std::span<const std::string> labels,
                       std::span<const double> values, double total, double top, double bottom, double left,
                       double right) {
    const std::size_t n = std::min(labels.size(), values.size());
    const tarn::common::LegendGrid grid = tarn::common::legend_grid(n, top, bottom, left, right, 22.0, 16.0);
    if (!grid.wrapped) return false;
    // A name is shortened to its column, keeping its whole text in the tooltip.
    const double room = grid.column_width - 17 - 6 - share_room();
    for (std::size_t i = 0; i < n; ++i)
        fitted_entry(out, spec, piece, labels, values, total, true, i, room, kit::sat_i32(grid.x(i, left)),
                     kit::sat_i32(grid.y(i, top)));
    return true;
}

void write_legend(std::string& out, const PieSpec& spec, const PiePiece& piece, std::span<const std::string> labels,
                  std::span<const double> values, double total) {
    const std::size_t n = std::min(labels.size(), values.size());
    const std::int32_t lx = kit::sat_i32(piece.x + 0.66 * piece.width);
    // A legend of more entries than its column holds stands in columns
    // within the picture, its names shortened to their column.
    if (write_legend_grid(out, spec, piece, labels, values, total, piece.y + 30.0, piece.y + piece.height - 8.0, lx,
                          piece.x + piece.width - 4.0))
        return;
    // A name is shortened to the room its entry leaves it before the
    // picture's edge, keeping its whole text in the tooltip.
    const double room = piece.x + piece.width - 4.0 - lx - 17 - 6 - share_room();
    const std::int32_t ly =
        kit::sat_i32(piece.y + std::max(30.0, (piece.height - 22.0 * static_cast<double>(n)) / 2.0));
    for (std::size_t i = 0; i < n; ++i)
        fitted_entry(out, spec, piece, labels, values, total, false, i, room, lx,
                     static_cast<std::int64_t>(ly) + 22 * static_cast<std::int64_t>(i));
}

}  // namespace tarn::pie::common
