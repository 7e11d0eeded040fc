/*
 * Turns a series of numbers into bins, group numbers and pair counts, and writes the SVG pieces
 * that the renderers string together into a page. A renderer calls compute_bins first, derives its
 * pixel geometry from the number of bins, then appends markup in paint order through open_chart,
 * the tick and axis helpers and the bar helpers. The markup functions share no state beyond the
 * page string, but some begin or end inside an open attribute, so the order of calls matters.
 * to_px and px_add saturate, so extreme sizes give clamped positions instead of overflow.
 */
#include "services/plot/statistical/histogram/common.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "core/minmax.h"
#include "core/worker_pool.h"
#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/extent.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::histogram {
namespace {

// Series shorter than this are counted on the calling thread.
constexpr std::size_t PARALLEL_COUNT_FROM = 200'000;
// No parallel counting chunk is shorter than this.
constexpr std::size_t COUNT_CHUNK_FLOOR = 65'536;
// (group, bin) tables up to this many cells are counted densely.
constexpr std::uint64_t DENSE_PAIRS = 1u << 20;

// Floor under the extent in compute_bins and bin_to_edges: a bin width derived from it stays above
// zero and can be divided by.
constexpr double MIN_SPAN = 1e-12;

// Adds the bins of `chunk` to `counts` (n bins from lo, reciprocal width r).
void count_into(std::span<std::uint64_t> counts, std::span<const double> chunk, double lo, double r) {
    // There must be at least one bin, since size() - 1 would wrap at zero; compute_bins passes at
    // least 2.
    const std::uint64_t last = counts.size() - 1;
    for (double v : chunk) {
        if (!std::isfinite(v)) continue;
        // The maximum itself gives n, one past the end, and the cap moves it into the last bin.
        // With lo 0, width 2.5 and 4 bins, the value 10 gives 4 and is counted in bin 3.
        const std::uint64_t i = std::min(kit::sat_u64((v - lo) * r), last);
        ++counts[i];
    }
}

// The automatic count is the base-2 logarithm rounded up, plus one, held to 5..128. 1000 values
// give 10 + 1 = 11 bins, while 4 values give 3 and are raised to 5. n_values is the full length of
// the series, NaN entries included.
std::uint64_t bin_count(std::size_t n_values, std::uint64_t bins) {
    if (bins == 0) {
        const std::uint64_t k = kit::sat_u64(std::ceil(std::log2(static_cast<double>(n_values))));
        return std::clamp<std::uint64_t>(k + 1, 5, 128);
    }
    if (bins == 1) return 2;
    return std::min(bins, MAX_BINS);
}

}  // namespace

HistogramBins compute_bins(std::span<const double> values, std::uint64_t bins) {
    const simd_ops::MinMax mm = simd_ops::find_minmax(values);
    // Without a finite extent there is no bin width to compute. The renderers recognise this case
    // by the empty counts.
    if (!std::isfinite(mm.min) || !std::isfinite(mm.max)) return {};
    const std::uint64_t n = bin_count(values.size(), bins);
    double lo = mm.min;
    double span = std::max(mm.max - mm.min, MIN_SPAN);
    // Equal values leave no extent to divide, so a window reaching `half` to either side replaces
    // it, with the value at its centre.
    if (mm.max == mm.min) {
        const double half = common::equal_values_half(mm.min);
        lo = mm.min - half;
        span = 2.0 * half;
    }
    const double w = span / static_cast<double>(n);
    // One reciprocal turns the division per value into a multiplication. Pool chunks get the same
    // lo and r, so a value's bin does not depend on its chunk.
    const double r = 1.0 / w;

    HistogramBins out;
    out.edges.reserve(n + 1);
    // Each edge is computed from its index, not by adding w repeatedly, so rounding errors do not
    // build up along the axis.
    for (std::uint64_t j = 0; j <= n; ++j) out.edges.push_back(static_cast<double>(j) * w + lo);
    out.counts.assign(n, 0);

    if (values.size() < PARALLEL_COUNT_FROM) {
        count_into(out.counts, values, lo, r);
        return out;
    }
    // Counts are integers: chunks counted apart and added give the serial counts.
    const std::size_t workers = core::worker_pool::worker_count();
    // An equal share per worker, rounded up, but no shorter than the floor: 200,000 values on 8
    // workers would be 25,000 each, so chunks of 65,536 are used instead.
    const std::size_t len = std::max(COUNT_CHUNK_FLOOR, (values.size() + workers - 1) / workers);
    const std::size_t chunks = core::worker_pool::chunk_count(values.size(), len);
    // One row of n counters per chunk, so no two chunks write the same cell and no lock is needed.
    // The rows are added up after for_each_chunk has returned.
    std::vector<std::uint64_t> partial(chunks * n, 0);
    core::worker_pool::for_each_chunk(values.size(), len, [&](std::size_t c, std::size_t begin, std::size_t end) {
        count_into(std::span<std::uint64_t>(partial).subspan(c * n, n), values.subspan(begin, end - begin), lo, r);
    });
    for (std::size_t c = 0; c < chunks; ++c) {
        for (std::uint64_t i = 0; i < n; ++i) out.counts[i] += partial[c * n + i];
    }
    return out;
}

// n must be at least 1, because n - 1 is unsigned. This divides where count_into multiplies by a
// reciprocal, so the two may round a value lying on an edge differently.
std::size_t bin_of(double v, double lo, double width, std::size_t n) {
    return static_cast<std::size_t>(std::min<std::uint64_t>(kit::sat_u64((v - lo) / width), n - 1));
}

HistogramBins bin_to_edges(std::span<const double> values, std::span<const double> edges) {
    HistogramBins out;
    out.edges.assign(edges.begin(), edges.end());
    if (edges.size() < 2) return out;
    const std::size_t n = edges.size() - 1;
    out.counts.assign(n, 0);
    if (values.empty()) return out;
    const double lo = edges.front();
    // The outer edges alone set the width: from 0 to 12 with 4 bins it is 3, and the value 7 goes
    // to bin 2. Callers must therefore pass evenly spaced edges.
    const double w = std::max(edges.back() - lo, MIN_SPAN) / static_cast<double>(n);
    for (double v : values) {
        if (std::isfinite(v)) ++out.counts[bin_of(v, lo, w, n)];
    }
    return out;
}

GroupIndex group_indices(std::span<const std::string> groups, std::size_t n) {
    GroupIndex out;
    out.of.reserve(n);
    // The keys are views into `groups`, not copies; the map is gone before the caller's strings
    // can be.
    std::unordered_map<std::string_view, std::size_t> found;
    found.reserve(std::min(n, groups.size()) + 1);
    for (std::size_t j = 0; j < n; ++j) {
        const std::string_view key = j < groups.size() ? std::string_view(groups[j]) : std::string_view();
        // The next free number is offered with each key and kept only if the key is new. Texts a,
        // b, a with n = 5 give 0, 1, 0, 2, 2: the two values past the end share the empty text's
        // group.
        const auto [at, added] = found.try_emplace(key, out.names.size());
        if (added) out.names.emplace_back(key);
        out.of.push_back(at->second);
    }
    return out;
}

// Every key must be below key_count, since the dense table is indexed without a check.
std::vector<PairCount> count_keys(std::span<const std::uint64_t> keys, std::uint64_t key_count) {
    std::vector<PairCount> out;
    if (key_count <= DENSE_PAIRS) {
        std::vector<std::uint64_t> table(key_count, 0);
        for (std::uint64_t k : keys) ++table[k];
        for (std::uint64_t k = 0; k < key_count; ++k) {
            if (table[k] != 0) out.push_back({k, table[k]});
        }
        return out;
    }
    // Equal keys stand together once sorted, so each run is one pair and its length the count: 7,
    // 3, 7 becomes (3, 1), (7, 2).
    std::vector<std::uint64_t> sorted(keys.begin(), keys.end());
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
        out.push_back({sorted[i], j - i});
        i = j;
    }
    return out;
}

std::int32_t to_px(double v) { return kit::sat_i32(v); }

std::int32_t px_add(std::int64_t a, std::int64_t b) {
    // Both parts are 32-bit values, so the 64-bit sum cannot overflow.
    return kit::clamp_i32(a + b);
}

// The slot is truncated before the gap is taken off: 12.9 with a gap of 2 gives 10, and 1.5 with a
// gap of 2 gives the minimum of 1.
std::int32_t bar_width(double slot, std::int32_t gap) {
    const std::int64_t w = static_cast<std::int64_t>(to_px(slot)) - std::max<std::int64_t>(gap, 0);
    return kit::clamp_i32(std::max<std::int64_t>(w, 1));
}

kit::TickForm bin_form(double lo, double hi) { return kit::tick_form(lo, hi, hi - lo, kit::TickBase::TwoDecimals); }

void put_range(std::string& page, double lo, double hi) {
    const kit::TickForm form = bin_form(lo, hi);
    kit::put_tick(page, lo, form);
    page += "&#8211;";  // an en dash, as a reference: the page stays ASCII
    kit::put_tick(page, hi, form);
}

void put_opacity(std::string& page, std::uint8_t opacity) {
    page += "0.";
    kit::put_int(page, to_px(static_cast<double>(opacity) / 255.0 * 100.0 + 0.5));
}

double labelled_edge(std::span<const double> edges, std::uint64_t t) {
    return t < edges.size() ? edges[t] : (edges.empty() ? 0.0 : edges.back());
}

// The smallest positive distance between neighbouring labels decides the form. Repeated edges, at
// distance 0, are passed over, and 0.0 in `closest` means none found yet. `step` must be at least
// 1, or the loop would not advance.
kit::TickForm edge_form(std::span<const double> edges, std::uint64_t n, std::uint64_t step) {
    double closest = 0.0;
    for (std::uint64_t t = step; t <= n; t += step) {
        const double gap = std::fabs(labelled_edge(edges, t) - labelled_edge(edges, t - step));
        if (gap > 0.0 && (closest == 0.0 || gap < closest)) closest = gap;
    }
    return kit::tick_form(labelled_edge(edges, 0), labelled_edge(edges, n), closest, kit::TickBase::TwoDecimals);
}

void x_edge_labels(std::string& page, std::int32_t left, std::int32_t y, double slot, std::size_t n,
                   std::span<const double> edges, std::string_view fill) {
    // 20 bins give 2.5, rounded up to 3, so positions 0, 3, ... 18 are labelled. The last edge
    // gets a label only when the step divides n.
    const std::uint64_t step = std::max<std::uint64_t>(kit::sat_u64(std::ceil(static_cast<double>(n) * 0.125)), 1);
    const kit::TickForm form = edge_form(edges, n, step);
    for (std::uint64_t t = 0; t <= n; t += step) {
        const double v = labelled_edge(edges, t);
        page += "<text x=\"";
        kit::put_int(page, px_add(left, to_px(static_cast<double>(t) * slot)));
        page += "\" y=\"";
        kit::put_int(page, y);
        page += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"";
        page += fill;
        page += "\" class=\"tw-xt\">";
        kit::put_tick(page, v, form);
        page += "</text>";
    }
}

void open_chart(std::string& page, const HistogramSpec& spec, std::int32_t left, std::int32_t pw) {
    common::svg_open(page, spec.width, spec.height);
    common::svg_title(page, spec.title, px_add(left, pw / 2), 26);
}

void axes_and_titles(std::string& page, const HistogramSpec& spec, std::int32_t left, std::int32_t top, std::int32_t pw,
                     std::int32_t ph) {
    common::svg_axis_lines(page, left, top, pw, ph);
    common::svg_x_label(page, spec.x_label, px_add(left, pw / 2), px_add(spec.height, -4));
    common::svg_y_label(page, spec.y_label, 14, top, ph);
}

void y_fifth_ticks(std::string& page, bool gridlines, std::int32_t left, std::int32_t top, std::int32_t pw,
                   std::int32_t ph, double top_value) {
    const kit::TickForm form = common::y_tick_form(0.0, top_value, 5);
    for (int k = 0; k <= 5; ++k) {
        const double frac = static_cast<double>(k) / 5.0;
        // SVG y grows downward, hence 1 - frac: with ph 200 the tick k = 1 stands 160 below the
        // top.
        const std::int32_t y = px_add(top, to_px(static_cast<double>(ph) * (1.0 - frac)));
        if (k >= 1) common::svg_hgrid_vis(page, left, px_add(left, pw), y, gridlines);
        common::svg_tick_y(page, left - 4, px_add(y, 4), frac * top_value, form);
    }
}

void put_box(std::string& page, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    page += "\" x=\"";
    kit::put_int(page, x);
    page += "\" y=\"";
    kit::put_int(page, y);
    page += "\" width=\"";
    kit::put_int(page, w);
    page += "\" height=\"";
    kit::put_int(page, h);
}

void bar_fill(std::string& page, std::string_view color, std::uint8_t opacity) {
    page += "\" fill=\"";
    page += color;
    page += "\" fill-opacity=\"";
    put_opacity(page, opacity);
    page += "\" rx=\"2\" stroke=\"#fff\" stroke-width=\"0.4\"/>";
}

// xs needs one entry more than heights. The next bin starts at the same x, so its first line is
// the vertical riser: xs 0, 10, 20 with heights 5, 8 over baseline 100 run (0, 95), (10, 95), (10,
// 92), (20, 92).
void step_tops(std::string& page, std::span<const std::int32_t> xs, std::span<const std::int32_t> heights,
               std::int32_t baseline, std::string_view line_to) {
    for (std::size_t j = 0; j < heights.size(); ++j) {
        // Negated in 64 bits, since the negative of the lowest 32-bit value does not fit in 32.
        const std::int32_t top = px_add(baseline, -static_cast<std::int64_t>(heights[j]));
        page += line_to;
        kit::put_int(page, xs[j]);
        page += ' ';
        kit::put_int(page, top);
        page += line_to;
        kit::put_int(page, xs[j + 1]);
        page += ' ';
        kit::put_int(page, top);
    }
}

// The opacity becomes a weight from 0 to 1 for the blend with white, so that count_label can
// choose its ink by the colour seen, not the colour set.
std::uint32_t shown_fill(std::uint32_t colour, std::uint8_t opacity) {
    return kit::blend_colour(colour, static_cast<double>(opacity) / 255.0, 0xffffff);
}

void count_label(std::string& page, std::int32_t x, std::int32_t y, std::string_view anchor, std::uint64_t count,
                 std::uint32_t fill) {
    page += "<text class=\"tw-val\" x=\"";
    kit::put_int(page, x);
    page += "\" y=\"";
    kit::put_int(page, y);
    page += "\" text-anchor=\"";
    page += anchor;
    page += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"";
    tarn::common::put_fill_ink(page, fill, 0xffffff, "#fff");
    page += "\">";
    kit::put_uint(page, count);
    page += "</text>";
}

}  // namespace tarn::histogram
