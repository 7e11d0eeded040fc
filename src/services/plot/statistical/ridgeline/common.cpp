#include "services/plot/statistical/ridgeline/common.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/first_appearance.h"
#include "services/plot/statistical/common/gaussian_kernel.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/padded_range.h"
#include "services/plot/statistical/common/sort.h"

namespace tarn::ridgeline::common {
namespace {

constexpr std::size_t FEWEST_GRID_POINTS = 40;
constexpr std::size_t LARGEST_SAMPLE = 40;
// Where the title stands (its baseline) and its size, as `open_svg` writes it.
constexpr double TITLE_BASELINE = 24;
constexpr double TITLE_PX = 15;

struct Groups {
    std::vector<std::string> names;
    std::vector<std::vector<double>> values;
};

Groups group_by_category(const RidgelineSpec& spec, std::size_t n) {
    Groups g;
    tarn::common::FirstAppearance index;
    for (std::size_t i = 0; i < n; ++i) {
        const auto [k, fresh] = index.number_of(spec.categories[i]);
        if (fresh) {
            g.names.push_back(spec.categories[i]);
            g.values.emplace_back();
        }
        g.values[k].push_back(spec.values[i]);
    }
    return g;
}

RidgeLayout layout_of(const RidgelineSpec& spec, std::size_t groups, bool spaced, std::int32_t top) {
    RidgeLayout l;
    l.top = top;
    l.right = groups >= 2 ? 130 : 20;
    // Sums of request sizes in 64 bits, held to 32: absurd sizes give a
    // clamped picture.
    l.plot_w = kit::clamp_i32(std::int64_t{spec.w} - l.left - l.right);
    l.plot_h = kit::clamp_i32(std::int64_t{spec.h} - l.top - l.bottom);
    l.row_h = std::max<std::int32_t>(static_cast<std::int32_t>(l.plot_h / static_cast<std::int64_t>(groups)), 1);
    const double overlap = spaced ? 0.05 : spec.overlap;
    l.ridge_h = kit::sat_i32((1.0 + std::clamp(overlap, 0.0, 2.0)) * static_cast<double>(l.row_h));
    l.axis_y = kit::clamp_i32(std::int64_t{spec.h} - l.bottom);
    return l;
}

// A ridge that would rise into the title (one group alone, or a few of a
// tall overlap) or past the picture's top moves the rows down, the least
// that sets every ridge's peak clear of the title's box where it runs under
// it and inside the picture elsewhere: the header keeps its band and the
// ridges share the room left. Where no ridge meets either the rows stay.
void clear_title(const RidgelineSpec& spec, Prepared& p, bool spaced) {
    if (spec.title.empty() || p.names.empty()) return;
    const tarn::common::NameBox title = tarn::common::name_box(spec.title, spec.w / 2, TITLE_BASELINE, 0, TITLE_PX);
    const double clear = title.y1 + 2;
    // The tallest share of the largest density each ridge reaches under the
    // title, and anywhere.
    std::vector<double> under(p.names.size(), -1.0), anywhere(p.names.size(), 0.0);
    const RidgeLayout& was = p.layout;
    for (std::size_t i = 0; i < p.dens.size() && i < under.size(); ++i) {
        for (std::size_t j = 0; j < std::min(p.dens[i].size(), p.xs.size()); ++j) {
            const double x = static_cast<double>(was.left) + (p.xs[j] - p.x_lo) / p.x_span * was.plot_w;
            const double share = p.dens[i][j] / p.max_density;
            if (x >= title.x0 && x <= title.x1) under[i] = std::max(under[i], share);
            anywhere[i] = std::max(anywhere[i], share);
        }
    }
    const auto meets = [&](const RidgeLayout& l) {
        for (std::size_t i = 0; i < under.size(); ++i) {
            const double base = static_cast<double>(l.top) + static_cast<double>(i + 1) * l.row_h;
            if (under[i] >= 0 && base - under[i] * l.ridge_h < clear) return true;
            if (base - anywhere[i] * l.ridge_h < 0) return true;
        }
        return false;
    };
    if (!meets(was)) return;
    const std::int32_t lowest = kit::clamp_i32(std::int64_t{spec.h} - was.bottom - static_cast<std::int64_t>(p.names.size()));
    for (std::int32_t top = was.top + 1; top <= lowest; ++top) {
        RidgeLayout l = layout_of(spec, p.names.size(), spaced, top);
        if (!meets(l)) {
            p.layout = l;
            return;
        }
    }
}

}  // namespace

std::optional<Prepared> prepare(const RidgelineSpec& spec, bool spaced) {
    const std::size_t n = std::min(spec.values.size(), spec.categories.size());
    if (n == 0) return std::nullopt;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = spec.values[i];
        if (!std::isfinite(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (!(lo <= hi)) return std::nullopt;

    Groups g = group_by_category(spec, n);
    std::vector<double> means;
    means.reserve(g.values.size());
    for (const std::vector<double>& values : g.values) {
        double sum = 0.0;
        for (double v : values) sum += v;
        means.push_back(sum / static_cast<double>(values.size()));
    }
    const tarn::common::Order order = tarn::common::sort_indices(means, means.size(), g.names, spec.srt);

    Prepared p;
    p.names.reserve(order.size());
    p.groups.reserve(order.size());
    for (std::size_t i : order) {
        p.names.push_back(std::move(g.names[i]));
        p.groups.push_back(std::move(g.values[i]));
    }

    const tarn::common::PaddedRange range = tarn::common::padded_range(lo, hi, 1e-12, 0.12);
    p.x_lo = range.lo;
    p.x_hi = range.hi;
    p.x_span = range.span;
    const std::size_t points = std::max(spec.n_points, FEWEST_GRID_POINTS);
    p.xs.resize(points);
    for (std::size_t j = 0; j < points; ++j) {
        p.xs[j] = static_cast<double>(j) * p.x_span / static_cast<double>(points - 1) + p.x_lo;
    }

    p.dens.reserve(p.groups.size());
    double top = 0.0;
    for (const std::vector<double>& values : p.groups) {
        const std::size_t m = values.size();
        const std::size_t stride = m <= LARGEST_SAMPLE ? 1 : (m + LARGEST_SAMPLE - 1) / LARGEST_SAMPLE;
        // The bandwidth comes from the sampled values only.
        const double b = spec.bandwidth > 0.0 ? spec.bandwidth : tarn::common::rule_of_thumb_bandwidth(values, stride);
        p.dens.push_back(tarn::common::gaussian_curve(values, stride, b, p.xs));
        for (double d : p.dens.back())
            if (d > top) top = d;
    }
    p.max_density = tarn::common::density_divisor(top);
    p.layout = layout_of(spec, p.names.size(), spaced, spec.title.empty() ? 0 : 36);
    clear_title(spec, p, spaced);
    return p;
}

std::vector<std::size_t> draw_order(std::size_t k, std::span<const std::uint64_t> priority) {
    // Moving each entry to the end in turn leaves the entries in order of their
    // last occurrence behind the others: found in one pass from the back.
    std::vector<bool> moved(k, false);
    std::vector<std::size_t> tail;
    for (std::size_t i = priority.size(); i-- > 0;) {
        const std::uint64_t p = priority[i];
        if (p >= k || moved[p]) continue;
        moved[p] = true;
        tail.push_back(static_cast<std::size_t>(p));
    }
    std::vector<std::size_t> order;
    order.reserve(k);
    for (std::size_t i = k; i-- > 0;)
        if (!moved[i]) order.push_back(i);
    order.insert(order.end(), tail.rbegin(), tail.rend());
    return order;
}

}  // namespace tarn::ridgeline::common
