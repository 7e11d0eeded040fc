#include "services/plot/statistical/area/render_area_html.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/memory_guard.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/statistical/area/common.h"
#include "services/plot/statistical/common/finalize.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::area {
namespace {

constexpr std::int32_t LEFT = 56;
constexpr std::int32_t TOP = 42;
constexpr std::size_t LABEL_BYTES = 12;
constexpr std::size_t LEGEND_BYTES = 18;
constexpr std::size_t MOST_MARKERS = 30;  // per series
constexpr std::size_t MOST_LABELS = 12;

double value_at(const decimate::Series& s, std::size_t i) { return i < s.values.size() ? s.values[i] : 0.0; }

// The series in page order: by their totals when the keyword sorts, else as
// the request gave them.
std::vector<const decimate::Series*> page_order(const AreaSpec& spec) {
    const std::size_t count = spec.series.size();
    std::vector<const decimate::Series*> order;
    order.reserve(count);
    if (spec.sort_order == "none" || spec.sort_order.empty() || count < 2) {
        for (const decimate::Series& s : spec.series) order.push_back(&s);
        return order;
    }
    std::vector<double> totals;
    std::vector<std::string> names;
    totals.reserve(count);
    names.reserve(count);
    for (const decimate::Series& s : spec.series) {
        double total = 0;
        for (double v : s.values) total += v;
        totals.push_back(total);
        names.push_back(s.name);
    }
    for (std::size_t k : common::sort_indices(totals, count, names, spec.sort_order)) order.push_back(&spec.series[k]);
    return order;
}

// What the areas are drawn from: the series in page order, their stacks, the
// column totals and the value range.
class Plot {
public:
    // `pixels`: the plot's height, which the values are drawn over.
    Plot(const AreaSpec& spec, const AreaStyle& style, double pixels)
        : mode_(style.mode), series_(page_order(spec)), n_(spec.labels.size()) {
        if (mode_ != AreaStyle::Overlay) stack();
        find_range(pixels);
    }

    std::size_t labels() const { return n_; }
    std::size_t count() const { return series_.size(); }
    const decimate::Series& series(std::size_t s) const { return *series_[s]; }
    double lo() const { return lo_; }
    double hi() const { return hi_; }
    double span() const { return span_; }

    // The value drawn for series s at label i.
    double plotted(std::size_t s, std::size_t i) const {
        switch (mode_) {
        case AreaStyle::Overlay: return value_at(*series_[s], i);
        case AreaStyle::Percent: return totals_[i] > 0 ? stacks_[s * n_ + i] / totals_[i] * 100 : 0.0;
        default: return stacks_[s * n_ + i];
        }
    }

private:
    void stack() {
        stacks_.resize(series_.size() * n_);
        totals_.assign(n_, 0.0);
        for (std::size_t s = 0; s < series_.size(); ++s) {
            for (std::size_t i = 0; i < n_; ++i) {
                double v = value_at(*series_[s], i);
                // Missing values count as nothing; only the signed mode keeps
                // negative values.
                v = mode_ == AreaStyle::Signed ? (std::isnan(v) ? 0.0 : v) : std::fmax(v, 0.0);
                totals_[i] += v;
                stacks_[s * n_ + i] = totals_[i];
            }
        }
    }

    void find_range(double pixels) {
        switch (mode_) {
        case AreaStyle::Overlay:
            // Every value, also those past the last label (never drawn).
            for (const decimate::Series* s : series_) {
                for (double v : s->values) {
                    if (!std::isfinite(v)) continue;
                    lo_ = std::min(lo_, v);
                    hi_ = std::max(hi_, v);
                }
            }
            break;
        case AreaStyle::Stacked:
            // At least 1, unless every stack would then stand within a
            // pixel of the foot.
            for (std::size_t i = 0; i < n_; ++i) {
                const double v = stacks_[(series_.size() - 1) * n_ + i];
                if (!std::isnan(v)) hi_ = std::max(hi_, v);
            }
            hi_ = common::floored_top(hi_, 0.0, 1.0, pixels);
            break;
        case AreaStyle::Percent: hi_ = 100; break;
        case AreaStyle::Signed:
            for (double v : stacks_) {
                if (std::isnan(v)) continue;
                lo_ = std::min(lo_, v);
                hi_ = std::max(hi_, v);
            }
            break;
        }
        if ((mode_ == AreaStyle::Overlay || mode_ == AreaStyle::Signed) && std::fabs(hi_ - lo_) < 1e-9) hi_ = lo_ + 1;
        span_ = std::fmax(hi_ - lo_, 1e-9);
    }

    AreaStyle::Mode mode_;
    std::vector<const decimate::Series*> series_;
    std::size_t n_;
    std::vector<double> stacks_;  // stack of series s at label i: [s * n + i]
    std::vector<double> totals_;
    double lo_ = 0;
    double hi_ = 0;
    double span_ = 1;
};

// Picture coordinates of the plot box.
struct Geometry {
    double plot_height;
    double dx;  // between neighbouring labels
    double lo;
    double span;

    double x(std::size_t i) const { return LEFT + static_cast<double>(i) * dx; }

    // Values outside the range are held at the plot edges, and so is a value
    // whose place in the range is not a number (stacks overflowing to infinity).
    double y(double v) const {
        double t = (v - lo) / span;
        if (std::isnan(t)) t = 0;
        return TOP + plot_height * (1 - std::min(1.0, std::max(0.0, t)));
    }
    double zero_line() const { return TOP + plot_height * (1 - (0 - lo) / span); }
};

void put_color(std::string& page, std::uint32_t rgb) { kit::put_hex_color(page, rgb); }

void gradients(std::string& page, const AreaSpec& spec, std::size_t count) {
    page += "<defs>";
    for (std::size_t s = 0; s < count; ++s) {
        const std::uint32_t color = common::palette_color(spec.palette, s);
        page += "<linearGradient id=\"twAreaG";
        kit::put_uint(page, s);
        page += "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"";
        put_color(page, color);
        page += "\" stop-opacity=\"0.65\"/><stop offset=\"1\" stop-color=\"";
        put_color(page, color);
        page += "\" stop-opacity=\"0.02\"/></linearGradient>";
    }
    page += "</defs>";
}

// One area per series, the last series first so that the first lies on top.
void areas(std::string& page, const AreaSpec& spec, const AreaStyle& style, const Plot& plot, const Geometry& g) {
    const std::size_t n = plot.labels();
    const double opacity = style.opacity ? *style.opacity : style.gradient ? 1.0 : 0.35;
    std::vector<Point> upper(n);
    std::vector<Point> lower(n);
    for (std::size_t s = plot.count(); s-- > 0;) {
        for (std::size_t i = 0; i < n; ++i) upper[i] = {g.x(i), g.y(plot.plotted(s, i))};
        page += "<path data-series=\"";
        kit::put_uint(page, s);
        page += "\" d=\"M";
        kit::put_f2(page, upper[0].x);
        page += ',';
        kit::put_f2(page, upper[0].y);
        append_curve(page, upper, style.curve);
        if (style.mode != AreaStyle::Overlay && s > 0) {
            // Back along the top of the stack below.
            for (std::size_t i = 0; i < n; ++i) lower[i] = {g.x(n - 1 - i), g.y(plot.plotted(s - 1, n - 1 - i))};
            append_point(page, 'L', lower[0]);
            append_curve(page, lower, style.curve);
        } else {
            append_point(page, 'L', {g.x(n - 1), g.zero_line()});
            append_point(page, 'L', {g.x(0), g.zero_line()});
        }
        page += " Z\" fill=\"";
        if (style.gradient) {
            page += "url(#twAreaG";
            kit::put_uint(page, s);
            page += ')';
        } else {
            put_color(page, common::palette_color(spec.palette, s));
        }
        page += "\" fill-opacity=\"";
        kit::put_f2(page, opacity);
        page += "\" stroke=\"";
        if (style.outline) {
            page += "#1a1a1a";
        } else {
            put_color(page, common::palette_color(spec.palette, s));
        }
        page += "\" stroke-width=\"";
        page += style.outline ? "2.00" : "1.50";
        page += "\"/>";
    }
}

// Invisible markers that carry the tooltips: at most MOST_MARKERS per series,
// each holding the series' own value, not the stacked one.
void markers(std::string& page, const AreaSpec& spec, const Plot& plot, const Geometry& g) {
    const std::size_t n = plot.labels();
    const std::size_t step = std::max<std::size_t>(1, (n + MOST_MARKERS - 1) / MOST_MARKERS);
    for (std::size_t s = 0; s < plot.count(); ++s) {
        const decimate::Series& series = plot.series(s);
        std::string name;
        kit::escape_xml(name, series.name);
        for (std::size_t i = 0; i < n; i += step) {
            page += "<circle data-series=\"";
            kit::put_uint(page, s);
            page += "\" data-idx=\"";
            kit::put_uint(page, s * n + i);
            page += "\" data-y=\"";
            kit::put_f2(page, value_at(series, i));
            page += "\" data-lbl=\"";
            page += name;
            page += "\" cx=\"";
            kit::put_f2(page, g.x(i));
            page += "\" cy=\"";
            kit::put_f2(page, g.y(plot.plotted(s, i)));
            page += "\" r=\"2.5\" fill=\"";
            put_color(page, common::palette_color(spec.palette, s));
            page += "\" stroke=\"#fff\" stroke-width=\".8\" opacity=\"0\"/>";
        }
    }
}

void category_labels(std::string& page, const AreaSpec& spec, const Geometry& g, std::int32_t y) {
    const std::size_t n = spec.labels.size();
    const std::size_t step = std::max<std::size_t>(1, (n + MOST_LABELS - 1) / MOST_LABELS);
    for (std::size_t i = 0; i < n; i += step) {
        page += "<text x=\"";
        kit::put_f2(page, g.x(i));
        page += "\" y=\"";
        kit::put_int(page, y);
        page +=
            "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"8\" fill=\"#6b7280\" "
            "class=\"tw-xt\">";
        kit::escape_xml(page, kit::utf8_cut(spec.labels[i], LABEL_BYTES));
        page += "</text>";
    }
}

// One entry: its swatch, see-through as the areas are, with its top-left at
// (x, y) and its name beside it; a name shortened to its column keeps the
// whole name as the entry's tooltip.
void legend_entry(std::string& page, const AreaSpec& spec, std::size_t s, std::int64_t x, std::int64_t y,
                  std::string_view whole, common::FittedName shown, bool lettered) {
    page += "<g data-legend=\"1\" data-series=\"";
    kit::put_uint(page, s);
    page += "\">";
    if (shown.cut || !lettered) {
        page += "<title>";
        kit::escape_xml(page, whole);
        page += "</title>";
    }
    page += "<rect x=\"";
    kit::put_int(page, kit::clamp_i32(x));
    page += "\" y=\"";
    kit::put_int(page, kit::clamp_i32(y));
    page += "\" width=\"12\" height=\"12\" rx=\"2\" fill=\"";
    put_color(page, common::palette_color(spec.palette, s));
    page += "\" fill-opacity=\".5\"/>";
    if (lettered) {
        page += "<text x=\"";
        kit::put_int(page, kit::clamp_i32(x + 16));
        page += "\" y=\"";
        kit::put_int(page, kit::clamp_i32(y + 10));
        page += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#374151\">";
        kit::escape_xml(page, shown.name);
        if (shown.cut) page += "&#8230;";
        page += "</text>";
    }
    page += "</g>";
}

// One row per series, also for a single series; rows of more series than
// the picture's height holds stand in columns within the legend's room.
void legend(std::string& page, const AreaSpec& spec, const Plot& plot) {
    constexpr double FONT_PX = 9;
    const std::int64_t swatch_x = static_cast<std::int64_t>(spec.width) - 146;
    const common::LegendGrid grid = common::legend_grid(plot.count(), TOP + 6.0, spec.height - 8.0,
                                                        static_cast<double>(swatch_x), spec.width - 4.0, 18, 14);
    const double room = grid.column_width - 16 - 4;
    for (std::size_t s = 0; s < plot.count(); ++s) {
        const std::string_view name = plot.series(s).name;
        if (!grid.wrapped) {
            const std::int64_t row = TOP + 18 * static_cast<std::int64_t>(s);
            legend_entry(page, spec, s, swatch_x, row + 6, name, {kit::utf8_cut(name, LEGEND_BYTES), false}, true);
            continue;
        }
        legend_entry(page, spec, s, common::legend_px(grid.x(s, static_cast<double>(swatch_x))),
                     common::legend_px(grid.y(s, TOP + 6.0)), name,
                     common::fit_legend_name(name, LEGEND_BYTES, room, FONT_PX), room >= FONT_PX);
    }
}

}  // namespace

std::string render_with_style(const AreaSpec& spec, const AreaStyle& style) {
    const std::size_t n = spec.labels.size();
    const std::size_t count = spec.series.size();
    if (n < 2 || count == 0) return {};

    // Refused before anything is built when the page could not be held.
    kit::require_memory(kit::sat_mul_u64(n, count), 60);
    const std::size_t reserve = common::page_reserve(kit::sat_mul_u64(n, count), 60, 16048);
    const std::int32_t width = spec.width;
    const std::int32_t height = spec.height;
    const std::int32_t plot_width = kit::clamp_i32(static_cast<std::int64_t>(width) - 216);
    const std::int32_t plot_height = kit::clamp_i32(static_cast<std::int64_t>(height) - 94);
    const Plot plot(spec, style, plot_height);
    const std::int32_t centre_x = kit::clamp_i32(static_cast<std::int64_t>(plot_width) / 2 + LEFT);

    common::Frame frame =
        common::Frame::begin(spec.title, width, height, LEFT, TOP, plot_width, plot_height, reserve);
    std::string& page = frame.page;
    // An area is the line on its top edge with the fill below it: the layout
    // methods map it by its axes as they do a line.
    common::svg_open_rescalable(page, width, height, LEFT, TOP, plot_width, plot_height, kit::LAYOUT_LINES);
    common::svg_title(page, spec.title, centre_x, 26);
    frame.y_grid_rc(spec.gridlines, plot.lo(), plot.hi());
    common::svg_axis_lines(page, LEFT, TOP, plot_width, plot_height);
    common::svg_x_label(page, spec.x_label, centre_x, kit::clamp_i32(static_cast<std::int64_t>(height) - 4));
    common::svg_y_label(page, spec.y_label, 14, TOP, plot_height);
    if (style.gradient) gradients(page, spec, count);

    const Geometry geometry{static_cast<double>(plot_height),
                            static_cast<double>(plot_width) / static_cast<double>(n - 1), plot.lo(), plot.span()};
    areas(page, spec, style, plot, geometry);
    markers(page, spec, plot, geometry);
    category_labels(page, spec, geometry, kit::clamp_i32(static_cast<std::int64_t>(TOP) + plot_height + 14));
    legend(page, spec, plot);
    return common::finalize(std::move(frame), spec.hover);
}

}  // namespace tarn::area
