#include "services/plot/statistical/bar/pictogram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::bar::pictogram {
namespace {

constexpr std::int32_t MARGIN = 60;
constexpr std::int32_t MIN_ICON = 8;
constexpr std::int64_t MIN_COLUMN_HEIGHT = 80;
// Below a row's columns: its names, a gap, and the next row's values.
constexpr std::int64_t ROW_GAP = 60;

// Icon and column arithmetic is 64-bit: icon sizes and icons per column come
// from the request and their products pass the 32-bit range long before they
// pass this one. Positions are saturated to 32 bits only when written.
struct Geometry {
    std::int64_t icon;
    std::int64_t gap;
    std::int64_t pitch;  // icon + gap: from one icon to the next, across and up
    std::int64_t per_column;
    std::int64_t column_height;
    double units;  // value of one icon
};

Geometry geometry_of(const BarSpec& spec) {
    Geometry g{};
    g.icon = std::max<std::int64_t>(spec.icon_size, MIN_ICON);
    g.gap = kit::sat_i32(static_cast<double>(g.icon) * 0.18);
    g.pitch = g.icon + g.gap;
    g.per_column = std::max<std::int64_t>(spec.max_icons_per_column, 1);
    g.column_height = std::max(g.gap + g.per_column * g.pitch, MIN_COLUMN_HEIGHT);
    g.units = std::fmax(spec.units_per_icon, 1.0);  // NaN counts as 1
    return g;
}

struct Group {
    std::int64_t icons;    // after the cap
    std::int64_t columns;  // at least 1
    bool capped;
};

Group group_of(double value, const Geometry& g) {
    const std::int64_t wanted = kit::sat_i32(std::round(value / g.units));
    Group grp{};
    grp.capped = wanted > MAX_ICONS_PER_GROUP;
    grp.icons = std::clamp<std::int64_t>(wanted, 0, MAX_ICONS_PER_GROUP);
    grp.columns = std::max<std::int64_t>((grp.icons + g.per_column - 1) / g.per_column, 1);
    return grp;
}

std::int32_t px(std::int64_t v) { return kit::sat_i32(static_cast<double>(v)); }

void icon(std::string& page, std::size_t i, std::string_view label, std::int64_t x, std::int64_t y, const Geometry& g,
          std::uint32_t color) {
    page += "<rect";
    common::attr_index(page, "data-idx", i);
    common::attr_text(page, "data-lbl", label);
    common::attr_text(page, "data-group", label);
    common::attr_i(page, "x", px(x));
    common::attr_i(page, "y", px(y));
    common::attr_i(page, "width", px(g.icon));
    common::attr_i(page, "height", px(g.icon));
    page += " rx=\"3\"";
    common::attr_color(page, "fill", color);
    page += "/>";
}

// The groups in rows. One row of every group is the picture's natural form;
// a row wider than twice the asked width (a phone would show it at a few per
// cent, its texts a pixel apart) is broken into rows stacked downward, each
// group whole in one of them, and the picture grows downward instead.
struct Rows {
    std::vector<std::size_t> starts;  // the first group of each row
    std::int64_t widest = 0;          // the widest row's groups with their gaps, px
};

Rows rows_of(std::span<const Group> groups, const Geometry& g, std::int32_t asked_width) {
    Rows r;
    r.starts.push_back(0);
    std::int64_t all = 0;
    for (const Group& grp : groups) all += (grp.columns + 1) * g.pitch;
    const std::int64_t bound = std::max<std::int64_t>(2 * std::int64_t{asked_width}, 900) - 2 * MARGIN;
    if (all <= bound) {
        r.widest = all;
        return r;
    }
    std::int64_t row = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::int64_t w = (groups[i].columns + 1) * g.pitch;
        if (row > 0 && row + w > bound) {
            r.starts.push_back(i);
            r.widest = std::max(r.widest, row);
            row = 0;
        }
        row += w;
    }
    r.widest = std::max(r.widest, row);
    return r;
}

// The top of row `r`, from the first row's. A position past the 32-bit range
// is written saturated, so the offset is held at 2^40: a column height near
// the 64-bit range added to it stays in range.
std::int64_t row_top(std::size_t r, std::int64_t row_pitch) {
    return static_cast<std::int64_t>(std::fmin(static_cast<double>(r) * static_cast<double>(row_pitch), 0x1p40));
}

}  // namespace

std::string render(const BarSpec& spec) {
    const std::size_t pairs = std::min(spec.labels.size(), spec.values.size());
    if (pairs == 0) return {};
    const std::size_t n = std::min(pairs, MAX_GROUPS);
    if (n < pairs) {
        std::fprintf(stderr, "tarnwick: pictogram chart limited to its first %zu of %zu groups\n", n, pairs);
    }

    const Geometry g = geometry_of(spec);
    std::vector<Group> groups;
    groups.reserve(n);
    for (std::size_t i = 0; i < n; ++i) groups.push_back(group_of(spec.values[i], g));
    const Rows rows = rows_of(groups, g, spec.width);
    const std::size_t row_count = rows.starts.size();
    const bool stacked = row_count > 1;
    // From one row's top to the next: the column, its names under it, and
    // room for the next row's values over its columns.
    const std::int64_t row_pitch = g.column_height + ROW_GAP;
    const std::int64_t last_row_y = row_top(row_count - 1, row_pitch);
    const std::int32_t width = std::max(spec.width, px(rows.widest + 2 * MARGIN));
    const std::int32_t height = std::max(spec.height, px(last_row_y + g.column_height + 120));

    // A picture grown downward lets the window scroll down to its last row.
    common::Frame f = common::Frame::open(spec.title, width, height, MARGIN, MARGIN,
                                          px(static_cast<std::int64_t>(width) - 2 * MARGIN),
                                          px(static_cast<std::int64_t>(height) - 2 * MARGIN), kit::LAYOUT_PLOT,
                                          stacked ? hover::SCROLLS_DOWN_STYLE : std::string_view{});
    f.page.reserve(18'096 + 800 * n);
    common::svg_title(f.page, spec.title, px((static_cast<std::int64_t>(width) - 120) / 2 + 60), 26);

    const std::int64_t label_y = g.column_height + 78;
    // The key stands under the group names (of the last row): above the
    // columns it would run through the values written over them.
    if (!spec.unit_description.empty()) {
        f.page += "<text x=\"50\"";
        common::attr_i(f.page, "y", px(last_row_y + label_y + 22));
        f.page += " font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#6b7280\">Each icon = ";
        kit::put_f2(f.page, g.units);
        f.page += ' ';
        kit::escape_xml(f.page, spec.unit_description);
        f.page += "</text>";
    }

    // Where each group starts across and which row it stands in.
    std::vector<std::int64_t> starts_x(n);
    std::vector<std::size_t> row_of(n);
    for (std::size_t r = 0; r < row_count; ++r) {
        const std::size_t end = r + 1 < row_count ? rows.starts[r + 1] : n;
        std::int64_t x = g.pitch / 2 + MARGIN;
        for (std::size_t i = rows.starts[r]; i < end; ++i) {
            starts_x[i] = x;
            row_of[i] = r;
            x += (groups[i].columns + 1) * g.pitch;
        }
    }
    // Names that may run into each other or out of the picture are fitted by
    // the page once laid out: one row of names is thinned as one, names of
    // stacked rows are each shortened to their group's room.
    bool fitted = false;
    for (std::size_t r = 0; r < row_count && !fitted; ++r) {
        const std::size_t first = rows.starts[r], end = r + 1 < row_count ? rows.starts[r + 1] : n;
        std::vector<double> centres;
        centres.reserve(end - first);
        for (std::size_t i = first; i < end; ++i) centres.push_back(px(starts_x[i] + groups[i].columns * g.pitch / 2));
        fitted = common::centred_names_crowd(std::span(spec.labels).subspan(first, end - first), centres, 10, 2,
                                             width - 2.0);
    }
    if (fitted) f.fitted_names = ".tw-xt";

    for (std::size_t i = 0; i < n; ++i) {
        const Group& grp = groups[i];
        const std::string& label = spec.labels[i];
        const std::int64_t dy = row_top(row_of[i], row_pitch);
        const std::int64_t group_x = starts_x[i];
        // The bottom icon's top edge; 2 * (icon / 2) keeps odd icon sizes on whole pixels.
        const std::int64_t first_icon_y = dy + MARGIN + g.column_height - g.gap - 2 * (g.icon / 2);
        const std::uint32_t color = spec.color_hex != 0 ? spec.color_hex : common::palette_color(spec.palette, i);
        for (std::int64_t j = 0; j < grp.columns; ++j) {
            const std::int64_t in_column = std::min(g.per_column, grp.icons - j * g.per_column);
            const std::int64_t x = group_x + j * g.pitch;
            for (std::int64_t k = 0; k < in_column; ++k) {
                icon(f.page, i, label, x, first_icon_y - k * g.pitch, g, color);
            }
        }
        const std::int32_t centre = px(group_x + grp.columns * g.pitch / 2);
        if (spec.show_values || grp.capped) {
            f.page += "<text";
            common::attr_i(f.page, "x", centre);
            common::attr_i(f.page, "y", px(dy + 56));
            f.page +=
                " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"11\" "
                "font-weight=\"700\" fill=\"#1f2937\">";
            kit::put_f2(f.page, spec.values[i]);
            f.page += "</text>";
        }
        f.page += "<text";
        common::attr_i(f.page, "x", centre);
        common::attr_i(f.page, "y", px(dy + label_y));
        f.page +=
            " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
            "fill=\"#475569\"";
        if (fitted && stacked) common::attr_f2(f.page, "data-tw-room", static_cast<double>((grp.columns + 1) * g.pitch - 4));
        f.page += fitted ? " class=\"tw-xt\">" : ">";
        kit::escape_xml(f.page, label);
        f.page += "</text>";
    }
    return std::move(f).html("[]");
}

}  // namespace tarn::bar::pictogram
