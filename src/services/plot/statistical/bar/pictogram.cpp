#include "services/plot/statistical/bar/pictogram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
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
    std::int64_t total_columns = 0;
    for (std::size_t i = 0; i < n; ++i) {
        groups.push_back(group_of(spec.values[i], g));
        total_columns += groups.back().columns;
    }
    const std::int64_t n64 = static_cast<std::int64_t>(n);
    const std::int32_t width = std::max(spec.width, px((total_columns + n64) * g.pitch + 120));
    const std::int32_t height = std::max(spec.height, px(g.column_height + 120));

    common::Frame f = common::Frame::open(spec.title, width, height, MARGIN, MARGIN,
                                          px(static_cast<std::int64_t>(width) - 2 * MARGIN),
                                          px(static_cast<std::int64_t>(height) - 2 * MARGIN), kit::LAYOUT_PLOT);
    f.page.reserve(18'096 + 800 * n);
    common::svg_title(f.page, spec.title, px((static_cast<std::int64_t>(width) - 120) / 2 + 60), 26);

    const std::int64_t label_y = g.column_height + 78;
    // The key stands under the group names: above the columns it would run
    // through the values written over them.
    if (!spec.unit_description.empty()) {
        f.page += "<text x=\"50\"";
        common::attr_i(f.page, "y", px(label_y + 22));
        f.page += " font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#6b7280\">Each icon = ";
        kit::put_f2(f.page, g.units);
        f.page += ' ';
        kit::escape_xml(f.page, spec.unit_description);
        f.page += "</text>";
    }

    // Names that may run into each other or out of the picture are fitted by
    // the page once laid out.
    {
        std::vector<double> centres(n);
        std::int64_t x = g.pitch / 2 + MARGIN;
        for (std::size_t i = 0; i < n; ++i) {
            centres[i] = px(x + groups[i].columns * g.pitch / 2);
            x += (groups[i].columns + 1) * g.pitch;
        }
        if (common::centred_names_crowd(std::span(spec.labels).first(n), centres, 10, 2, width - 2.0))
            f.fitted_names = ".tw-xt";
    }
    const bool fitted = !f.fitted_names.empty();

    // The bottom icon's top edge; 2 * (icon / 2) keeps odd icon sizes on whole pixels.
    const std::int64_t first_icon_y = MARGIN + g.column_height - g.gap - 2 * (g.icon / 2);
    std::int64_t group_x = g.pitch / 2 + MARGIN;
    for (std::size_t i = 0; i < n; ++i) {
        const Group& grp = groups[i];
        const std::string& label = spec.labels[i];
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
            f.page +=
                " y=\"56\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"11\" "
                "font-weight=\"700\" fill=\"#1f2937\">";
            kit::put_f2(f.page, spec.values[i]);
            f.page += "</text>";
        }
        f.page += "<text";
        common::attr_i(f.page, "x", centre);
        common::attr_i(f.page, "y", px(label_y));
        f.page +=
            " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
            "fill=\"#475569\"";
        f.page += fitted ? " class=\"tw-xt\">" : ">";
        kit::escape_xml(f.page, label);
        f.page += "</text>";
        group_x += (grp.columns + 1) * g.pitch;
    }
    return std::move(f).html("[]");
}

}  // namespace tarn::bar::pictogram
