#include "services/plot/statistical/boxplot/swarm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/boxplot/beeswarm.h"
#include "services/plot/statistical/boxplot/common.h"
#include "services/plot/statistical/common/category_frame.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/xorshift.h"

namespace tarn::boxplot::swarm {
namespace {

constexpr std::int32_t LEFT = 62;
constexpr std::int32_t TOP = 44;
constexpr std::uint64_t STRIP_SEED = 0xdeadbeefcafebabe;
constexpr double STRIP_SAMPLE = 6000.0;
constexpr double SWARM_SAMPLE = 4000.0;
constexpr double SWARM_RADIUS = 3.2;
constexpr int DENSITY_POINTS = 64;

// One group as the drawings see it.
struct Group {
    std::size_t index;
    std::string_view name;
    const std::vector<double>& values;  // input order, non-finite values included
    const box::BoxStats& stats;
    std::int32_t cx;
    std::uint32_t colour;
};

// What a drawing knows of the page: the band each group gets, the value axis
// and the variant's own state.
struct Layout {
    double band;
    ValueAxis axis;
};

// Visits every step-th value from the first, step = max(1, ceil(n / cap)),
// so a group draws about `cap` points whatever its size.
std::size_t sample_step(std::size_t n, double cap) {
    return std::max<std::uint64_t>(1, kit::sat_u64(std::ceil(static_cast<double>(n) / cap)));
}

void median_line(std::string& page, const Group& g, std::int32_t hw, std::int32_t ym) {
    page += "<line";
    common::attr_i(page, "x1", kit::wrap_sub(g.cx, hw));
    common::attr_i(page, "y1", ym);
    common::attr_i(page, "x2", kit::wrap_add(g.cx, hw));
    common::attr_i(page, "y2", ym);
    common::attr_color(page, "stroke", g.colour);
    page += " stroke-opacity=\"0.65\" stroke-width=\"1.6\" stroke-dasharray=\"4,3\"/>";
}

// The start of a point's circle up to its cx value: its hover attributes,
// the label escaped once per group by the caller.
void point_head(std::string& page, std::size_t g, std::string_view label, double v) {
    page += "<circle data-idx=\"";
    kit::put_uint(page, g);
    page += "\" data-lbl=\"";
    page += label;
    page += "\" data-y=\"";
    kit::put_f2(page, v);
    page += '"';
}

class Strip {
public:
    void draw(common::Frame& f, const Group& g, const Layout& l) {
        const std::int32_t hw = kit::sat_i32(0.34 * l.band);
        median_line(f.page, g, hw, row_of(f, l.axis.y_min, l.axis.span, g.stats.median));
        const std::string label = kit::escape_xml(g.name);
        const std::size_t step = sample_step(g.values.size(), STRIP_SAMPLE);
        const double spread = static_cast<double>(hw) * 1.6;
        for (std::size_t k = 0; k < g.values.size(); k += step) {
            const double v = g.values[k];
            if (!std::isfinite(v)) continue;
            const double dx = (generator_.next() - 0.5) * spread * jitter_ * 1.5;
            point_head(f.page, g.index, label, v);
            common::attr_i(f.page, "cx", kit::wrap_add(g.cx, kit::sat_i32(dx)));
            common::attr_i(f.page, "cy", row_of(f, l.axis.y_min, l.axis.span, v));
            f.page += " r=\"3\"";
            common::attr_color(f.page, "fill", g.colour);
            f.page += " fill-opacity=\"0.6\" stroke=\"#fff\" stroke-width=\"0.6\"/>";
        }
    }

    explicit Strip(double jitter) : jitter_(jitter) {}

private:
    double jitter_;
    // One sequence for the whole chart: a point's jitter depends on every
    // finite point drawn before it.
    common::Xorshift64 generator_{STRIP_SEED};
};

// Pixel row of a sampled swarm value. A NaN value sits on the bottom row; an
// infinite one goes well outside the plot, where it can neither touch nor
// push a drawn point (both take part in the placement but are not drawn).
std::int32_t swarm_row(const common::Frame& f, const ValueAxis& axis, double v) {
    if (std::isinf(v)) {
        const std::int64_t a = f.top;
        const std::int64_t b = static_cast<std::int64_t>(f.top) + f.plot_height;
        const std::int64_t far = 8 * static_cast<std::int64_t>(std::ceil(SWARM_RADIUS));
        const std::int64_t above = std::min(a, b) - far;
        constexpr std::int64_t LOWEST = std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(above >= LOWEST ? above : std::max(a, b) + far);
    }
    return row_of(f, axis.y_min, axis.span, v);
}

class Swarm {
public:
    void draw(common::Frame& f, const Group& g, const Layout& l) {
        const std::int32_t hw = kit::sat_i32(0.42 * l.band);
        const double limit = 0.42 * l.band;
        median_line(f.page, g, hw, row_of(f, l.axis.y_min, l.axis.span, g.stats.median));
        const std::string label = kit::escape_xml(g.name);
        const std::size_t step = sample_step(g.values.size(), SWARM_SAMPLE);
        sample_.clear();
        rows_.clear();
        for (std::size_t k = 0; k < g.values.size(); k += step) {
            sample_.push_back(g.values[k]);
            rows_.push_back(swarm_row(f, l.axis, g.values[k]));
        }
        const std::vector<double> offsets = beeswarm_offsets(rows_, SWARM_RADIUS, limit);
        for (std::size_t k = 0; k < sample_.size(); ++k) {
            if (!std::isfinite(sample_[k])) continue;
            point_head(f.page, g.index, label, sample_[k]);
            common::attr_i(f.page, "cx", kit::wrap_add(g.cx, kit::sat_i32(offsets[k])));
            common::attr_i(f.page, "cy", rows_[k]);
            f.page += " r=\"3.20\"";
            common::attr_color(f.page, "fill", g.colour);
            f.page += " fill-opacity=\"0.85\" stroke=\"#fff\" stroke-width=\"0.6\"/>";
        }
    }

private:
    std::vector<double> sample_;
    std::vector<std::int32_t> rows_;
};

// The density outline of the violin overlay: 64 grid points over the whole
// value axis, every finite value adding its Gaussian kernel to every point.
class ViolinOverlay {
public:
    ViolinOverlay(bool notch, double fill_opacity, double stroke_width)
        : notch_(notch), fill_opacity_(fill_opacity), stroke_width_(stroke_width) {}

    void draw(common::Frame& f, const Group& g, const Layout& l) {
        const std::int32_t hb = kit::sat_i32(0.18 * l.band);
        const double hv = static_cast<double>(kit::sat_i32(0.42 * l.band));
        const double y_min = l.axis.y_min;
        const double range = l.axis.y_max - l.axis.y_min;

        f.page += "<path d=\"";
        if (density(g.values, y_min, l.axis.y_max)) {
            // The outline is as wide as the band where the density is
            // largest. Densities of values near 1e12 are near 1e-13: a
            // least largest of 1e-9 drew them all at no width.
            double dmax = 0.0;
            for (double d : densities_) dmax = d > dmax ? d : dmax;
            if (!(dmax > 0.0)) dmax = 1e-9;
            std::int32_t widths[DENSITY_POINTS];
            std::int32_t rows[DENSITY_POINTS];
            for (int i = 0; i < DENSITY_POINTS; ++i) {
                widths[i] = kit::sat_i32(densities_[i] / dmax * hv);
                const double t = static_cast<double>(i) * (range / (DENSITY_POINTS - 1)) + y_min;
                rows[i] = row_of(f, y_min, l.axis.span, t);
            }
            f.page += "M ";
            kit::put_int(f.page, kit::wrap_sub(g.cx, widths[0]));
            f.page += ' ';
            kit::put_int(f.page, rows[0]);
            for (int i = 1; i < DENSITY_POINTS; ++i) {
                f.page += " L ";
                kit::put_int(f.page, kit::wrap_sub(g.cx, widths[i]));
                f.page += ' ';
                kit::put_int(f.page, rows[i]);
            }
            for (int i = DENSITY_POINTS - 1; i >= 0; --i) {
                f.page += " L ";
                kit::put_int(f.page, kit::wrap_add(g.cx, widths[i]));
                f.page += ' ';
                kit::put_int(f.page, rows[i]);
            }
        }
        f.page += " Z\"";
        common::attr_color(f.page, "fill", g.colour);
        f.page += " fill-opacity=\"0.22\"";
        common::attr_color(f.page, "stroke", g.colour);
        f.page += " stroke-width=\"1.4\" stroke-opacity=\"0.85\"/>";

        const BoxGlyph glyph{g.cx, hb, g.colour, notch_, fill_opacity_ + 0.18, stroke_width_, y_min, l.axis.span};
        draw_box_vertical(f, glyph, g.stats, g.name, static_cast<std::int32_t>(g.index));
        draw_outliers_vertical(f, g.cx, g.stats.outliers, g.colour, 3.0, y_min, l.axis.span);
    }

private:
    // The 64 densities of the group's finite values, divided by m * bw *
    // sqrt(2 pi); false when there is no value or no axis to spread them on.
    bool density(const std::vector<double>& values, double y_min, double y_max) {
        finite_.clear();
        for (double v : values) {
            if (std::isfinite(v)) finite_.push_back(v);
        }
        const std::size_t m = finite_.size();
        if (m == 0 || y_min >= y_max) return false;
        const double count = static_cast<double>(m);
        double sum = -0.0;
        for (double x : finite_) sum += x;
        const double mean = sum / count;
        double squares = -0.0;
        for (double x : finite_) squares += (x - mean) * (x - mean);
        const double sd = std::sqrt(squares / std::max(count, 1.0));
        const double range = y_max - y_min;
        const double h = std::pow(count, -0.2) * (1.06 * std::max(sd, 1e-9));
        const double floor = 0.01 * range;
        const double bw = h > floor ? h : floor;  // a NaN side loses
        const double norm = count * bw * std::sqrt(2.0 * std::numbers::pi);
        for (int i = 0; i < DENSITY_POINTS; ++i) {
            const double t = static_cast<double>(i) * (range / (DENSITY_POINTS - 1)) + y_min;
            double total = 0.0;
            for (double x : finite_) {
                const double u = (t - x) / bw;
                total += std::exp((u * -0.5) * u);
            }
            densities_[i] = total / norm;
        }
        return true;
    }

    bool notch_;
    double fill_opacity_;
    double stroke_width_;
    std::vector<double> finite_;
    double densities_[DENSITY_POINTS] = {};
};

// The pipeline the three drawings share: groups in the requested order, the
// value axis of their statistics, one group element per group with the
// drawing and the category label, then the legend and axis titles.
template <class Drawing>
std::string render_groups(const BoxplotSpec& spec, Drawing drawing) {
    if (std::min(spec.label_count(), spec.values.size()) == 0) return {};
    const box::SummarisedCategories cats = summarise(spec);
    const std::size_t n = cats.names.size();
    const bool legend = n >= 2;
    const std::int32_t plot_width = kit::sat_i32(static_cast<double>(spec.width) - (legend ? 192 : 82));
    const std::int32_t plot_height = kit::sat_i32(static_cast<double>(spec.height) - 98);
    const Layout layout{plot_width / static_cast<double>(n), value_axis(cats.stats)};

    common::Frame f = open_page(spec, n, LEFT, TOP, plot_width, plot_height);
    common::fit_cat_labels(f, cats.names, layout.band);
    common::open_axes_y(f, spec.title, spec.gridlines, layout.axis.y_min, layout.axis.y_max);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t cx =
            kit::wrap_add(LEFT, kit::sat_i32(static_cast<double>(i) * layout.band + 0.5 * layout.band));
        const Group g{i, cats.names[i], cats.groups[i], cats.stats[i], cx, common::palette_color(spec.palette, i)};
        f.page += "<g data-series=\"";
        kit::put_uint(f.page, i);
        f.page += "\">";
        drawing.draw(f, g, layout);
        common::draw_cat_label(f, cx, g.name);
        f.page += "</g>";
    }
    common::finish_frame(f, cats.names, spec.palette, spec.x_label, spec.y_label, legend ? 130 : 20);
    return close_page(std::move(f), spec);
}

}  // namespace

std::string render_strip(const BoxplotSpec& spec) { return render_groups(spec, Strip(spec.jitter)); }

std::string render_swarm(const BoxplotSpec& spec) { return render_groups(spec, Swarm()); }

std::string render_violin(const BoxplotSpec& spec) {
    return render_groups(spec, ViolinOverlay(spec.notch, spec.fill_opacity_real, spec.box_stroke_width));
}

}  // namespace tarn::boxplot::swarm
