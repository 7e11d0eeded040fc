#include "services/plot/statistical/heatmap/core.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/extent.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/heatmap/common.h"

namespace tarn::heatmap {
namespace {

// The note that the colours run on a log scale, in the accent, a shade of it
// that reads on the heatmap's light ground.
const std::uint32_t LOG_INK = kit::ink_in_hue(0xf8f9fa, 0x6366f1);

constexpr std::size_t AXIS_LABEL_BYTES = 14;
// A colour bar has at most one step per pixel of its length (more would only
// draw over each other), at least the default 64 and never more than this.
constexpr std::int64_t MAX_BAR_STEPS = 4096;

std::size_t bar_steps(std::size_t asked, std::int64_t length) {
    return std::min<std::size_t>(asked, static_cast<std::size_t>(std::clamp<std::int64_t>(length, 64, MAX_BAR_STEPS)));
}

std::int32_t clamp64(std::int64_t v) { return kit::clamp_i32(v); }

bool spells_right(std::string_view s) { return s.size() == 5 && kit::ascii_lower(s) == "right"; }

// Everything the picture's parts share, worked out once.
struct Layout {
    std::size_t rows = 0;
    std::size_t cols = 0;
    double vmin = 0;
    double vmax = 1;
    double range = 1;
    double absmax = 1;
    double lmin = 0;
    double lrange = 1;
    bool vertical_bar = false;
    std::int32_t W = 0;
    std::int32_t H = 0;
    std::int32_t L = 0;
    std::int32_t T = 0;
    std::int32_t AW = 0;
    std::int32_t AH = 0;
    std::vector<std::int32_t> X;
    std::vector<std::int32_t> Y;
};

// The edges of `count` cells `pitch` apart from 0. Cells that would reach
// past `area` at that pitch (more than it holds at the least pitch) share it
// to the pixel instead, so that none is drawn past the picture.
std::vector<std::int32_t> even_edges(std::size_t count, std::int64_t pitch, std::int64_t area) {
    std::vector<std::int32_t> at(count + 1);
    const auto n = static_cast<std::int64_t>(std::min<std::size_t>(count, INT32_MAX));
    const bool over = n > 0 && pitch > area / n;
    for (std::size_t i = 0; i <= count; ++i) {
        const auto k = static_cast<std::int64_t>(std::min<std::size_t>(i, INT32_MAX));
        at[i] = clamp64(over ? k * area / n : k * pitch);
    }
    return at;
}

Layout lay_out(const HeatmapSpec& s) {
    Layout g;
    g.rows = s.rows();
    g.cols = s.cols();
    const ValueRange vr = finite_range(s.values, g.rows * g.cols);
    g.vmin = vr.min;
    g.vmax = vr.max;
    g.range = std::max(g.vmax - g.vmin, 1e-12);
    g.absmax = std::max(std::max(std::abs(g.vmin), std::abs(g.vmax)), 1e-12);
    g.lmin = std::log(1.0 + std::max(g.vmin, 0.0));
    g.lrange = std::max(std::log(1.0 + std::max(g.vmax, 0.0)) - g.lmin, 1e-12);
    g.vertical_bar = !s.categorical && spells_right(s.colorbar_position);
    const std::int64_t right = g.vertical_bar ? 90 : 24;
    const auto rows = static_cast<std::int64_t>(std::min<std::size_t>(g.rows, INT32_MAX));
    const auto cols = static_cast<std::int64_t>(std::min<std::size_t>(g.cols, INT32_MAX));
    g.W = s.width;
    g.L = clamp64(std::int64_t{s.left_extra} + 100);
    g.T = clamp64(std::int64_t{s.top_extra} + 88);
    g.AW = clamp64(std::max<std::int64_t>(std::int64_t{g.W} - s.left_extra - right - 100, 40));
    const std::int64_t cw = std::max<std::int64_t>(g.AW / cols, 4);
    g.H = s.height >= 1 ? s.height : clamp64(std::int64_t{s.top_extra} + cw * rows + 140);
    g.AH = clamp64(std::max<std::int64_t>(std::int64_t{g.H} - s.top_extra - 140, 40));
    const std::int64_t ch = std::max<std::int64_t>(g.AH / rows, 4);
    if (s.widths.size() == g.cols) {
        g.X = cumulative(s.widths, g.cols, g.AW);
    } else {
        g.X = even_edges(g.cols, cw, g.AW);
    }
    if (s.ranges.size() == g.rows) {
        g.Y = cumulative(s.ranges, g.rows, g.AH);
    } else {
        g.Y = even_edges(g.rows, ch, g.AH);
    }
    return g;
}

std::uint32_t categorical_color(const HeatmapSpec& s, double v) {
    const std::span<const std::uint32_t> pal = s.palette.empty() ? default_palette() : s.palette;
    std::size_t i = 0;
    if (std::isfinite(v)) i = ((std::bit_cast<std::uint64_t>(v) & 0xff) * 177) % 256;
    if (i >= pal.size()) i %= pal.size();
    return pal[i];
}

std::uint32_t color_of(const HeatmapSpec& s, const Layout& g, double v) {
    if (s.categorical) return categorical_color(s, v);
    double t = 0.5;
    if (std::isfinite(v)) {
        if (s.diverging) {
            t = v / g.absmax * 0.5 + 0.5;
        } else if (s.log_colors) {
            t = (std::log(1.0 + std::max(v, 0.0)) - g.lmin) / g.lrange;
        } else {
            t = (v - g.vmin) / g.range;
        }
    }
    return cell_color(s, std::clamp(t, 0.0, 1.0));
}

void put_i(std::string& out, std::int64_t v) { kit::put_int(out, v); }

// The colour bar's labels take one tick form for the whole bar, so values
// near 1e-9 do not all read "0.00" and values near 1e12 stay short enough
// to stand inside the picture; ranges the two-decimal form tells apart keep it.
kit::TickForm bar_form(double lo, double hi, std::size_t labels) {
    return kit::tick_form(lo, hi, (hi - lo) / static_cast<double>(labels - 1), kit::TickBase::TwoDecimals);
}

void put_bar_label(std::string& svg, std::int64_t x, std::int64_t y, std::string_view anchor, std::string_view fill,
                   std::string_view cls, double value, const kit::TickForm& form) {
    svg += R"(<text x=")";
    put_i(svg, x);
    svg += R"(" y=")";
    put_i(svg, y);
    svg += R"(" text-anchor=")";
    svg += anchor;
    svg += R"(" font-family="Arial,sans-serif" font-size="9" fill=")";
    svg += fill;
    svg += R"(" class=")";
    svg += cls;
    svg += R"(">)";
    kit::put_tick(svg, value, form);
    svg += "</text>";
}

// White segments where neighbouring cells straddle one of the evenly spaced levels.
void put_contours(std::string& svg, const HeatmapSpec& s, const Layout& g) {
    const std::size_t levels = s.contour_levels;
    auto value = [&](std::size_t r, std::size_t c) { return s.values[r * g.cols + c]; };
    auto straddles = [](double a, double b, double level) { return (b - level) * (a - level) < 0; };
    for (std::size_t k = 1; k <= levels; ++k) {
        const double level =
            static_cast<double>(k) / static_cast<double>(levels + 1) * (g.vmax - g.vmin) + g.vmin;
        if (g.cols > 1) {
            for (std::size_t r = 0; r < g.rows; ++r) {
                for (std::size_t c = 0; c + 1 < g.cols; ++c) {
                    if (!straddles(value(r, c), value(r, c + 1), level)) continue;
                    const std::int32_t x =
                        kit::sat_i32(double(g.L) + g.X[c] + 0.5 * (double(g.X[c + 1]) - double(g.X[c])));
                    svg += R"(<line x1=")";
                    put_i(svg, x);
                    svg += R"(" y1=")";
                    put_i(svg, std::int64_t{g.T} + g.Y[r]);
                    svg += R"(" x2=")";
                    put_i(svg, x);
                    svg += R"(" y2=")";
                    put_i(svg, std::int64_t{g.T} + g.Y[r + 1]);
                    svg += R"(" stroke="#ffffff" stroke-width="1.2" stroke-opacity="0.85"/>)";
                }
            }
        }
        if (g.rows > 1) {
            for (std::size_t c = 0; c < g.cols; ++c) {
                for (std::size_t r = 0; r + 1 < g.rows; ++r) {
                    if (!straddles(value(r, c), value(r + 1, c), level)) continue;
                    const std::int64_t y = (std::int64_t{g.Y[r]} + 2 * std::int64_t{g.T} + g.Y[r + 2]) / 2;
                    svg += R"(<line x1=")";
                    put_i(svg, std::int64_t{g.L} + g.X[c]);
                    svg += R"(" y1=")";
                    put_i(svg, y);
                    svg += R"(" x2=")";
                    put_i(svg, std::int64_t{g.L} + g.X[c + 1]);
                    svg += R"(" y2=")";
                    put_i(svg, y);
                    svg += R"(" stroke="#ffffff" stroke-width="1.2" stroke-opacity="0.85"/>)";
                }
            }
        }
    }
}

void put_color_bar(std::string& svg, const HeatmapSpec& s, const Layout& g) {
    const double absmax = std::max(std::abs(g.vmin), std::abs(g.vmax));
    double lo = s.diverging ? -absmax : g.vmin;
    double hi = s.diverging ? absmax : g.vmax;
    // A matrix of one value draws every cell in the colour of the scale's
    // foot (of its middle, for zeros on a diverging scale): the bar reads from
    // there over the axis of equal values, whose figures read apart.
    if (hi == lo && std::isfinite(lo)) {
        const double margin = tarn::common::equal_values_margin(lo);
        if (s.diverging) lo = -margin;
        hi = lo + 2 * margin;
    }
    std::size_t n = s.bins == 0 ? 64 : s.bins == 1 ? 2 : s.bins;
    const std::int64_t W = g.W;
    if (!g.vertical_bar) {
        const std::int64_t S = std::int64_t{g.W} - s.left_extra - 124;
        n = bar_steps(n, S);
        const double step = static_cast<double>(S) / static_cast<double>(n);
        const std::int64_t step_w = std::max<std::int64_t>(std::int64_t{kit::sat_i32(step)} + 1, 1);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t rgb = cell_color(s, static_cast<double>(i) / static_cast<double>(n - 1));
            svg += R"(<rect x=")";
            put_i(svg, kit::sat_i32(double(g.L) + double(i) * step));
            svg += R"(" y=")";
            put_i(svg, std::int64_t{g.H} - 44);
            svg += R"(" width=")";
            put_i(svg, step_w);
            svg += R"(" height="12" fill=")";
            kit::put_hex_color(svg, rgb);
            svg += R"(" stroke="none"/>)";
        }
        const kit::TickForm form = bar_form(lo, hi, 3);
        put_bar_label(svg, g.L, std::int64_t{g.H} - 22, "middle", "#6b7280", "tw-xt", lo, form);
        put_bar_label(svg, std::int64_t{g.L} + S / 2, std::int64_t{g.H} - 22, "middle", "#6b7280", "tw-xt",
                      (hi + lo) * 0.5, form);
        put_bar_label(svg, W - 24, std::int64_t{g.H} - 22, "middle", "#6b7280", "tw-xt", hi, form);
        if (s.log_colors) {
            svg += R"(<text x=")";
            put_i(svg, W - 24);
            svg += R"(" y=")";
            put_i(svg, std::int64_t{g.H} - 48);
            svg += R"(" text-anchor="end" font-family="Arial,sans-serif" font-size="9" fill=")";
            kit::put_hex_color(svg, LOG_INK);
            svg += R"(" font-weight="700">log scale</text>)";
        }
        return;
    }
    const std::int64_t B = std::max<std::int64_t>(std::int64_t{g.H} - s.top_extra - 140, 20);
    n = bar_steps(n, B);
    const std::int64_t BX = W - 76;
    const double step = static_cast<double>(B) / static_cast<double>(n);
    const std::int64_t step_h = std::max<std::int64_t>(std::int64_t{kit::sat_i32(step)} + 1, 1);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t rgb = cell_color(s, 1.0 - static_cast<double>(i) / static_cast<double>(n - 1));
        svg += R"(<rect x=")";
        put_i(svg, BX);
        svg += R"(" y=")";
        put_i(svg, std::int64_t{g.T} + kit::sat_i32(double(i) * step));
        svg += R"(" width="16" height=")";
        put_i(svg, step_h);
        svg += R"(" fill=")";
        kit::put_hex_color(svg, rgb);
        svg += R"(" stroke="none"/>)";
    }
    svg += R"(<rect x=")";
    put_i(svg, BX);
    svg += R"(" y=")";
    put_i(svg, g.T);
    svg += R"(" width="16" height=")";
    put_i(svg, B);
    svg += R"(" fill="none" stroke="#94a3b8" stroke-width="0.6"/>)";
    const kit::TickForm form = bar_form(lo, hi, 5);
    for (double f : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const std::int64_t ty = std::int64_t{g.T} + kit::sat_i32(f * static_cast<double>(B));
        svg += R"(<line x1=")";
        put_i(svg, W - 60);
        svg += R"(" y1=")";
        put_i(svg, ty);
        svg += R"(" x2=")";
        put_i(svg, W - 56);
        svg += R"(" y2=")";
        put_i(svg, ty);
        svg += R"(" stroke="#64748b" stroke-width="0.8"/>)";
        put_bar_label(svg, W - 53, ty + 3, "start", "#475569", "tw-yt", hi - f * (hi - lo), form);
    }
    if (s.log_colors) {
        svg += R"(<text x=")";
        put_i(svg, W - 68);
        svg += R"(" y=")";
        put_i(svg, std::int64_t{s.top_extra} + 82);
        svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="9" fill=")";
        kit::put_hex_color(svg, LOG_INK);
        svg += R"(" font-weight="700">log</text>)";
    }
}

// An axis name cut to its bytes, keeping the whole name in its tooltip
// where it was cut (the cells carry it cut too).
void put_axis_name(std::string& svg, std::string_view name) {
    put_cut_label(svg, name, AXIS_LABEL_BYTES);
    if (kit::utf8_cut(name, AXIS_LABEL_BYTES).size() == name.size()) return;
    svg += "<title>";
    kit::escape_xml(svg, name);
    svg += "</title>";
}

// How far the grid goes down so that the column names, rising from just
// above it, stay under the title (inside the picture without one): only
// names turned steeply (the temporal page's) can rise that high.
std::int32_t names_lift(const HeatmapSpec& s) {
    if (!s.matrix_usable()) return 0;
    double longest = 0;
    for (std::size_t i = 0; i < s.cols(); ++i) longest = std::max(longest, name_width(s.col_label(i)));
    const double rise = longest * std::abs(std::sin(static_cast<double>(s.label_rotation) * std::numbers::pi / 180.0));
    const double room = s.title.empty() ? 76.0 : 50.0;  // from the names' foot to the top, to the title's foot
    return rise > room ? kit::sat_i32(std::ceil(rise - room)) : 0;
}

// Which rows of names may crowd, and of each every how many names the
// picture writes into its layout (the others `display="none"`, for the
// page's fitting to start from): 0 where the names fit as drawn. Names one
// under another (and turned ones, which stand their columns' width times
// the turn's sine apart) keep one a line and a gap apart; level column names
// keep at least half the share of the row their first letters need.
struct NameThinning {
    std::size_t rows = 0;
    std::size_t cols = 0;
};
NameThinning name_thinning(const HeatmapSpec& s, const Layout& g) {
    constexpr double FONT_PX = 9;
    const double line = 1.15 * FONT_PX + 3;
    double row_pitch = INFINITY, col_pitch = INFINITY;
    for (std::size_t r = 0; r < g.rows; ++r) row_pitch = std::min<double>(row_pitch, g.Y[r + 1] - g.Y[r]);
    for (std::size_t c = 0; c < g.cols; ++c) col_pitch = std::min<double>(col_pitch, g.X[c + 1] - g.X[c]);
    const auto every_line = [&](double pitch) {
        const double k = std::ceil(line / std::max(pitch, 1e-9));
        return k >= 1 && k < 1e15 ? static_cast<std::size_t>(k) : std::size_t{1};
    };
    NameThinning t;
    if (tarn::common::names_crowd_down(g.rows, row_pitch, FONT_PX)) t.rows = every_line(row_pitch);
    const double sine = std::abs(std::sin(static_cast<double>(s.label_rotation) * std::numbers::pi / 180.0));
    if (sine < 1e-6) {
        double need = 0;
        bool crowd = false;
        for (std::size_t c = 0; g.cols > 1 && c < g.cols; ++c) {
            const std::string_view name = kit::utf8_cut(s.col_label(c), AXIS_LABEL_BYTES);
            crowd = crowd || tarn::common::name_crowds_at(name, col_pitch, FONT_PX);
            need = tarn::common::names_least_room(need, name, FONT_PX);
        }
        if (crowd) t.cols = tarn::common::names_kept_every(need, col_pitch);
    } else if (tarn::common::names_crowd_down(g.cols, col_pitch * sine, FONT_PX)) {
        t.cols = every_line(col_pitch * sine);
    }
    return t;
}

// ` display="none"` for name `i` of a row kept every `every` names.
std::string_view left_out(std::size_t i, std::size_t every) {
    return every > 1 && i % every != 0 ? std::string_view(R"( display="none")") : std::string_view();
}

}  // namespace

std::string core_picture(const HeatmapSpec& s) {
    if (!s.matrix_usable()) return {};
    const Layout g = lay_out(s);
    const NameThinning thin = name_thinning(s, g);
    std::string svg;
    svg.reserve(kit::sat_add_u64(kit::sat_mul_u64(kit::sat_mul_u64(g.rows, g.cols), 220), 2048));
    open_picture(svg, g.W, g.H);
    tarn::common::svg_heading(svg, s.title, g.W / 2, 22);

    // Each column name ends over its column's middle, just above the grid,
    // and rises to the left from there (a positive turn in the picture's
    // downward y), so the whole name stands above the cells.
    const std::int64_t label_y = std::int64_t{s.top_extra} + 80;
    for (std::size_t i = 0; i < g.cols; ++i) {
        const std::int64_t x = std::int64_t{g.L} + (std::int64_t{g.X[i]} + g.X[i + 1]) / 2;
        svg += R"(<text x=")";
        put_i(svg, x);
        svg += R"(" y=")";
        put_i(svg, label_y);
        svg += R"(" text-anchor="end" font-family="Arial,sans-serif" font-size="9" fill="#4b5563" class="tw-xt")";
        tarn::common::attr_rotate(svg, static_cast<double>(s.label_rotation), static_cast<double>(x),
                                  static_cast<double>(label_y), tarn::common::TURN_INT_COMMAS);
        // A crowded column's name ending past the picture's right edge (a
        // grid wider than the picture) could not be shown whole either.
        svg += thin.cols > 0 && x > g.W - 2 ? std::string_view(R"( display="none")") : left_out(i, thin.cols);
        svg += '>';
        put_axis_name(svg, s.col_label(i));
        svg += "</text>";
    }

    // The texts every cell of a column (of a row) shares, made once.
    auto int_text = [](std::int64_t v) {
        std::string t;
        kit::put_int(t, v);
        return t;
    };
    // The card names its cell whole, whatever the axes cut.
    auto data_label = [](std::string_view label) { return kit::escape_xml(label); };
    struct Column {
        std::int64_t x;
        std::int64_t w;
        std::string head;  // data-c, x and width
    };
    std::vector<Column> columns(g.cols);
    for (std::size_t c = 0; c < g.cols; ++c) {
        Column& col = columns[c];
        col.x = std::int64_t{g.L} + g.X[c];
        col.w = std::max<std::int64_t>(std::int64_t{g.X[c + 1]} - g.X[c], 1);
        col.head = R"(" data-c=")" + data_label(s.col_label(c)) + R"(" x=")" + int_text(col.x);
    }
    const std::string_view cell_tail =
        s.borderless ? R"(" stroke="none"/>)" : R"(" rx="2" stroke="#e2e8f0" stroke-width="0.4"/>)";
    const std::int32_t label_min = s.annotate ? 10 : s.value_min_cell;
    for (std::size_t r = 0; r < g.rows; ++r) {
        const std::int64_t y = std::int64_t{g.T} + g.Y[r];
        const std::int64_t h = std::max<std::int64_t>(std::int64_t{g.Y[r + 1]} - g.Y[r], 1);
        svg += R"(<text x=")";
        put_i(svg, std::int64_t{s.left_extra} + 95);
        svg += R"(" y=")";
        put_i(svg, y + h / 2 + 3);
        svg += R"(" text-anchor="end" font-family="Arial,sans-serif" font-size="9" fill="#4b5563" class="tw-yt")";
        // Likewise a crowded row's name standing under the picture's foot.
        svg += thin.rows > 0 && y + h / 2 + 3 > g.H ? std::string_view(R"( display="none")") : left_out(r, thin.rows);
        svg += '>';
        put_axis_name(svg, s.labels[r]);
        svg += "</text>";
        const std::string row_label = R"(" data-r=")" + data_label(s.labels[r]);
        const std::string row_place = R"(" y=")" + int_text(y);
        const std::string row_height = R"(" height=")" + int_text(h) + R"(" fill=")";
        for (std::size_t c = 0; c < g.cols; ++c) {
            const Column& col = columns[c];
            const std::size_t k = r * g.cols + c;
            const double v = s.values[k];
            const std::uint32_t rgb = color_of(s, g, v);
            svg += R"(<rect data-idx=")";
            kit::put_uint(svg, k);
            svg += R"(" data-v=")";
            const std::size_t value_at = svg.size();
            kit::put_f2(svg, v);
            const std::size_t value_len = svg.size() - value_at;
            svg += row_label;
            svg += col.head;
            svg += row_place;
            svg += R"(" width=")";
            put_i(svg, col.w);
            svg += row_height;
            kit::put_hex_color(svg, rgb);
            svg += cell_tail;
            const bool labelled = s.show_values ? (col.w >= label_min && h >= label_min)
                                                : (s.annotate && col.w >= 10 && h >= 10);
            if (!labelled) continue;
            svg += R"(<text class="tw-val" x=")";
            put_i(svg, col.x + col.w / 2);
            svg += R"(" y=")";
            put_i(svg, y + h / 2);
            svg += R"(" text-anchor="middle" dominant-baseline="central" font-family="Arial,sans-serif" )"
                   R"(font-size="9" fill=")";
            svg += ink_on(rgb);
            svg += R"(">)";
            svg.append(svg, value_at, value_len);
            svg += "</text>";
        }
    }
    if (!s.categorical) {
        if (s.contour && s.contour_levels > 0) put_contours(svg, s, g);
        put_color_bar(svg, s, g);
    }
    svg += "</svg>";
    return svg;
}

void fit_crowded_names(std::string& svg, const HeatmapSpec& s) {
    if (!s.matrix_usable() || svg.empty()) return;
    const NameThinning thin = name_thinning(s, lay_out(s));
    std::string rows;
    if (thin.rows > 0) {
        rows += ".tw-yt[x='";
        put_i(rows, std::int64_t{s.left_extra} + 95);
        rows += "']";
    }
    if (thin.cols > 0) {
        if (!rows.empty()) rows += ';';
        rows += ".tw-xt[y='";
        put_i(rows, std::int64_t{s.top_extra} + 80);
        rows += "']";
    }
    if (!rows.empty()) tarn::common::put_name_fit(svg, rows);
}

std::string render_core(const HeatmapSpec& spec) {
    const std::int32_t lift = names_lift(spec);
    HeatmapSpec lower;
    if (lift > 0) {
        lower = spec;
        lower.top_extra = kit::clamp_i32(std::int64_t{spec.top_extra} + lift);
    }
    std::string svg = core_picture(lift > 0 ? lower : spec);
    if (svg.empty()) return {};
    fit_crowded_names(svg, lift > 0 ? lower : spec);
    return hover::build_chart_html(spec.title, svg, hover_data(spec.hover_json));
}

}  // namespace tarn::heatmap
