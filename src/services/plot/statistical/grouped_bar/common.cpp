#include "services/plot/statistical/grouped_bar/common.h"

#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/bar_range.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/series_axes.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::grouped_bar {
namespace {

constexpr std::size_t CAPTION_BYTES = 16;
constexpr std::size_t LEGEND_LABEL_BYTES = 20;
constexpr std::int64_t LEGEND_ROW = 22;

bool draws_legend(std::string_view position) { return !position.empty() && position != "none"; }

}  // namespace

std::vector<NamedSeries> series_from_values(std::span<const std::string> names, std::span<const double> values,
                                            std::size_t label_count) {
    std::vector<NamedSeries> out;
    if (label_count == 0) return out;
    const std::size_t wanted =
        !names.empty() ? names.size() : values.size() / label_count + (values.size() % label_count != 0 ? 1 : 0);
    const std::size_t count = bar::series_that_fit(wanted, label_count);
    out.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        std::vector<double> row(label_count, 0.0);
        const std::size_t base = k * label_count;  // within the cell bound: no wrap-around
        for (std::size_t i = 0; i < label_count && base + i < values.size(); ++i) row[i] = values[base + i];
        out.emplace_back(names.empty() ? std::string() : names[k], std::move(row));
    }
    return out;
}

Prepared prepare(const GroupedBarSpec& spec, double value_pixels) {
    const std::size_t n = spec.labels.size();
    const std::size_t series_count = bar::series_that_fit(spec.series.size(), n);
    const std::span<const NamedSeries> series = spec.series.first(series_count);

    std::vector<double> totals(n, 0.0);
    for (const NamedSeries& s : series) {
        const std::size_t m = std::min(n, s.second.size());
        for (std::size_t k = 0; k < m; ++k) totals[k] += s.second[k];
    }
    Prepared p{common::sort_indices(totals, n, spec.labels, spec.sort_order), series_count, 0.0};

    double least = 0.0;
    if (spec.stacked) {
        // The drawn parts only: the positive parts pile up from 0 and the
        // negative ones hang down from it, each pile its own length.
        std::vector<double> up(n, 0.0);
        std::vector<double> down(n, 0.0);
        for (const NamedSeries& s : series) {
            const std::size_t m = std::min(n, s.second.size());
            for (std::size_t k = 0; k < m; ++k) {
                const double v = s.second[k];
                if (!std::isfinite(v)) continue;
                if (v > 0) up[k] += v;
                else if (v < 0) down[k] += v;
            }
        }
        for (const double sum : up) p.vmax = std::fmax(p.vmax, sum);
        for (const double sum : down) least = std::fmin(least, sum);
    } else {
        for (const NamedSeries& s : series) {
            const std::size_t m = std::min(n, s.second.size());
            for (std::size_t k = 0; k < m; ++k) {
                const double v = s.second[k];
                if (std::isfinite(v)) {
                    p.vmax = std::fmax(p.vmax, v);
                    least = std::fmin(least, v);
                }
            }
        }
    }
    const double most = p.vmax;
    p.vmax = common::floored_top(p.vmax, 0.0, 1.0, value_pixels);
    if (least < 0.0) {
        const common::BarRange range = common::bar_range(least, most, p.vmax, 6);
        p.vlo = range.lo;
        p.vmax = range.hi;
    }
    return p;
}

common::Frame open_page(const GroupedBarSpec& spec, const Prepared& p, std::int32_t left, std::int32_t top,
                        std::int64_t plot_width, std::int64_t plot_height) {
    const std::size_t reserve =
        common::page_reserve(kit::sat_mul_u64(spec.labels.size(), p.series_count), BYTES_PER_BAR, FIXED_BYTES);
    return common::open_plot(spec.title, spec.width, spec.height, left, top, plot_width, plot_height, reserve,
                             bar::series_names(spec.series, p.series_count), spec.orientation == 'h');
}

void bar_head(std::string& page, std::uint64_t idx, std::size_t s, double value, std::string_view name,
              std::string_view label, double x, double y, double width, double height, std::uint32_t color) {
    page += "<rect data-idx=\"";
    kit::put_uint(page, idx);
    page += "\" data-series=\"";
    kit::put_uint(page, s);
    page += "\" data-v=\"";
    kit::put_f2(page, value);
    page += "\" data-lbl=\"";
    kit::escape_xml(page, name);
    page += " &#8212; ";
    kit::escape_xml(page, label);
    page += "\" x=\"";
    kit::put_f2(page, x);
    page += "\" y=\"";
    kit::put_f2(page, y);
    page += "\" width=\"";
    kit::put_f2(page, width);
    page += "\" height=\"";
    kit::put_f2(page, height);
    page += "\" fill=\"";
    kit::put_hex_color(page, color);
    page += '"';
}

void value_label(std::string& page, double x, double y, std::string_view anchor, double value) {
    page += "<text class=\"tw-val\" x=\"";
    kit::put_f2(page, x);
    page += "\" y=\"";
    kit::put_f2(page, y);
    page += "\" text-anchor=\"";
    page += anchor;
    page += "\" font-family=\"Arial,sans-serif\" font-size=\"8\" fill=\"#1a202c\">";
    kit::put_f2(page, value);
    page += "</text>";
}

void caption_tail(std::string& page, std::string_view anchor, std::string_view css_class, std::string_view label,
                  bool whole) {
    page += "\" text-anchor=\"";
    page += anchor;
    page += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\" class=\"";
    page += css_class;
    page += "\">";
    kit::escape_xml(page, whole ? label : kit::utf8_cut(label, CAPTION_BYTES));
    page += "</text>";
}

bool captions_crowd(const GroupedBarSpec& spec, double pitch, bool across) {
    constexpr double FONT_PX = 9;
    if (!across) return common::names_crowd_down(spec.labels.size(), pitch, FONT_PX);
    return common::names_crowd_across(spec.labels, pitch, FONT_PX,
                                      [](std::string_view label) { return kit::utf8_cut(label, CAPTION_BYTES); });
}

std::string close_page(common::Frame&& f, const GroupedBarSpec& spec, const Prepared& p) {
    if (draws_legend(spec.legend_position)) {
        const common::LegendRoom room{static_cast<double>(kit::clamp_i32(std::int64_t{f.left} + f.plot_width + 12)), f.top + 8.0,
                                      f.width - 4.0, f.height - 8.0, LEGEND_ROW, LEGEND_LABEL_BYTES};
        common::svg_legend_column(
            f.page, p.series_count, room, [&](std::size_t s) { return std::string_view(spec.series[s].first); },
            [&](std::size_t s) { return common::palette_color(spec.palette, s); });
    }
    static const std::vector<hover::HoverSlot> NO_SLOTS;
    return std::move(f).html(hover::slots_to_json(spec.hover ? *spec.hover : NO_SLOTS));
}

}  // namespace tarn::grouped_bar
