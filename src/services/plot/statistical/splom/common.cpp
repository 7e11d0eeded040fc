#include "services/plot/statistical/splom/common.h"

#include <algorithm>
#include <limits>

#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/html/page_shell.h"

namespace tarn::splom::common {
namespace {

// The name cut to what fits `room` pixels (a cell's width, or the cells
// up to the next name written) at `per_char` pixels a byte.
void put_cut_name(std::string& out, double room, std::string_view name, double per_char) {
    const std::uint64_t limit = kit::sat_u64(std::max((room - 8) / per_char, 1.0));
    kit::escape_xml(out, kit::utf8_cut(name, static_cast<std::size_t>(std::min<std::uint64_t>(limit, SIZE_MAX))));
}

// Of names standing a cell apart, every k-th is written where the cells are
// too narrow (and, for names on the diagonal, too short) for the least of a
// name beside the next (`names_kept_every_apart`): 200 names in cells of
// 4 px wrote their first letters over one another. The least of a column
// heading (9 px: a letter of 6 px and a gap) and of a
// diagonal name (11 px bold: a letter of 6.5 px, a line of 13 px).
constexpr double HEADING_LEAST = 8;
constexpr double DIAGONAL_LEAST_W = 8.5;
constexpr double DIAGONAL_LEAST_H = 13;

}  // namespace

bool names_diagonal(const SplomLayout& l, std::size_t i) {
    // Two names on the diagonal k cells apart stand clear once they are
    // apart along either side.
    const std::size_t k = std::min(tarn::common::names_kept_every_apart(DIAGONAL_LEAST_W, l.cell_w),
                                   tarn::common::names_kept_every_apart(DIAGONAL_LEAST_H, l.cell_h));
    return i % k == 0;
}

std::optional<SplomLayout> prepare(const SplomSpec& spec) {
    const std::size_t n = spec.axes.size();
    if (n < 2 || spec.rows.empty()) return std::nullopt;
    SplomLayout l;
    l.n_dims = n;
    std::size_t usable = 0;
    for (const std::vector<double>& row : spec.rows) usable += row.size() >= n ? 1 : 0;
    if (usable == 0) return std::nullopt;
    l.columns.assign(n, {});
    for (std::vector<double>& column : l.columns) column.reserve(usable);
    for (const std::vector<double>& row : spec.rows) {
        if (row.size() < n) continue;
        for (std::size_t j = 0; j < n; ++j) l.columns[j].push_back(row[j]);
    }
    l.n_rows = usable;
    l.mins.resize(n);
    l.maxs.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
        double lo = std::numeric_limits<double>::infinity();
        double hi = -std::numeric_limits<double>::infinity();
        for (double v : l.columns[j]) {
            if (lo > v) lo = v;
            if (hi < v) hi = v;
        }
        const double pad = std::max(hi - lo, 1e-9) * 0.08;
        l.mins[j] = lo - pad;
        l.maxs[j] = hi + pad;
    }
    const double dims = static_cast<double>(n);
    l.cell_w = std::max(static_cast<double>(spec.width) - 58, 1.0) / dims;
    l.cell_h = std::max(static_cast<double>(spec.height) - 58, 1.0) / dims;
    return l;
}

void open_svg(std::string& picture, const SplomSpec& spec) {
    picture += "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"group\" width=\"";
    kit::put_int(picture, spec.width);
    picture += "\" height=\"";
    kit::put_int(picture, spec.height);
    picture += "\" viewBox=\"0 0 ";
    kit::put_int(picture, spec.width);
    picture += ' ';
    kit::put_int(picture, spec.height);
    picture += '"';
    kit::put_layout(picture, kit::LAYOUT_NONE);
    picture += "><rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>";
    if (!spec.title.empty()) {
        picture += "<text x=\"";
        kit::put_int(picture, spec.width / 2);
        picture +=
            "\" y=\"22\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"15\" "
            "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(picture, spec.title);
        picture += "</text>";
    }
}

void put_cell_box(std::string& picture, const SplomLayout& l, std::size_t r, std::size_t c) {
    picture += " x=\"";
    kit::put_f2(picture, l.left + static_cast<double>(c) * l.cell_w);
    picture += "\" y=\"";
    kit::put_f2(picture, l.top + static_cast<double>(r) * l.cell_h);
    picture += "\" width=\"";
    kit::put_f2(picture, l.cell_w);
    picture += "\" height=\"";
    kit::put_f2(picture, l.cell_h);
    picture += '"';
}

void cell_border(std::string& picture, const SplomLayout& l, std::size_t r, std::size_t c) {
    picture += "<rect";
    put_cell_box(picture, l, r, c);
    picture += " fill=\"none\" stroke=\"#e2e8f0\" stroke-width=\"0.6\"/>";
}

namespace {

// Cells under about two names' least sides let their neighbours' dots reach
// over a name on the diagonal: there the names are written after every cell,
// on a halo of the diagonal's fill.
bool names_on_halos(const SplomLayout& l) {
    return l.cell_w < 2 * DIAGONAL_LEAST_W || l.cell_h < 2 * DIAGONAL_LEAST_H;
}

void put_diagonal_name(std::string& picture, const SplomLayout& l, std::size_t i, std::string_view name,
                       bool halo) {
    picture += "<text x=\"";
    kit::put_f2(picture, l.left + static_cast<double>(i) * l.cell_w + l.cell_w / 2);
    picture += "\" y=\"";
    kit::put_f2(picture, l.top + static_cast<double>(i) * l.cell_h + l.cell_h / 2 + 4);
    picture +=
        "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"11\" font-weight=\"600\" "
        "fill=\"#334155\" pointer-events=\"none\"";
    if (halo) picture += " stroke=\"#f1f5f9\" stroke-width=\"3\" stroke-linejoin=\"round\" paint-order=\"stroke\"";
    picture += '>';
    put_cut_name(picture, l.cell_w, name, 6.5);
    picture += "</text>";
}

}  // namespace

void diagonal_label(std::string& picture, const SplomLayout& l, std::size_t i, std::string_view name) {
    picture += "<rect";
    put_cell_box(picture, l, i, i);
    picture += " fill=\"#f1f5f9\"/>";
    if (names_diagonal(l, i) && !names_on_halos(l)) put_diagonal_name(picture, l, i, name, false);
}

void late_diagonal_names(std::string& picture, const SplomLayout& l, std::span<const std::string> names) {
    if (!names_on_halos(l)) return;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names_diagonal(l, i)) put_diagonal_name(picture, l, i, names[i], true);
}

void axis_labels(std::string& picture, const SplomLayout& l, std::span<const std::string> names) {
    const std::size_t step = tarn::common::names_kept_every_apart(HEADING_LEAST, l.cell_w);
    for (std::size_t i = 0; i < names.size(); i += step) {
        picture += "<text x=\"";
        kit::put_f2(picture, l.left + static_cast<double>(i) * l.cell_w + l.cell_w / 2);
        picture += "\" y=\"";
        kit::put_f2(picture, l.top - 8);
        picture +=
            "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#64748b\" "
            "class=\"tw-xt\">";
        put_cut_name(picture, static_cast<double>(step) * l.cell_w, names[i], 6);
        picture += "</text>";
    }
}

std::pair<double, double> cell_point_px(const SplomLayout& l, std::size_t r, std::size_t c, double x, double y) {
    const double px =
        l.left + static_cast<double>(c) * l.cell_w + (x - l.mins[c]) / std::max(l.maxs[c] - l.mins[c], 1e-9) * l.cell_w;
    const double py = l.top + static_cast<double>(r + 1) * l.cell_h -
                      (y - l.mins[r]) / std::max(l.maxs[r] - l.mins[r], 1e-9) * l.cell_h;
    return {px, py};
}

PageStart open_page(std::string& page, const SplomSpec& spec, std::size_t picture_bytes) {
    PageStart start;
    start.hover = spec.hover_slots.empty() ? std::string("[]") : hover::slots_to_json(spec.hover_slots);
    start.id = hover::next_chart_id();
    kit::reserve_large(page, kit::sat_add_u64(kit::sat_add_u64(picture_bytes, start.hover.size()), hover::SHELL_RESERVE));
    // A matrix is about as tall as it is wide: in a window wider than it is
    // tall its last rows may reach past the window's foot, and the window
    // scrolls down to them (the rule written with the head).
    hover::html_prefix(page, spec.title, start.id, hover::SCROLLS_DOWN_STYLE);
    return start;
}

std::string finalize(std::string page, const PageStart& start) {
    page += "</svg>";
    hover::html_suffix(page, start.id, start.hover);
    return page;
}

}  // namespace tarn::splom::common
