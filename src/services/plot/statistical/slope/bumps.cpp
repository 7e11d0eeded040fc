/*
 * Ranks both columns and draws each row as a curve between its two ranks, with a dot at each end.
 * The ranks are taken from the prepared rows, so equal values rank in drawing order. The row
 * writer and the label placement compute the same heights separately and must stay in step.
 */
#include "services/plot/statistical/slope/bumps.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::slope::bumps {
namespace {

// Height of rank r: rank 1 on top, rank n at the foot of the band, a single
// row in the middle.
std::int64_t rank_y(const common::Prepared& p, std::uint64_t r) {
    // Also keeps n - 1 from being zero in the division below.
    if (p.n < 2) return std::int64_t{p.top} + p.plot_h / 2;
    // With top 56, plot_h 414 and 5 rows, rank 3 gives 2 * 414 / 4 = 207 and so the height 263.
    const double step = (static_cast<double>(r) - 1.0) * static_cast<double>(p.plot_h);
    return std::int64_t{p.top} + kit::sat_i32(step / static_cast<double>(p.n - 1));
}

void rows(std::string& svg, const SlopeSpec& spec, const common::Prepared& p) {
    const std::vector<std::uint64_t> left_ranks = ranks_desc(p.lefts);
    const std::vector<std::uint64_t> right_ranks = ranks_desc(p.rights);
    // The control points sit 35% of the way in from each axis: for axes at 100 and 600 that is
    // 175, so x = 275 and 425.
    const std::int64_t bend = kit::sat_i32(static_cast<double>(std::int64_t{p.right_x} - p.left_x) * 0.35);
    for (std::size_t i = 0; i < p.n; ++i) {
        const std::string colour = common::palette_text(spec, i);
        const std::int64_t yl = rank_y(p, left_ranks[i]);
        const std::int64_t yr = rank_y(p, right_ranks[i]);
        common::path_open(svg, p, i);
        common::s_curve(svg, p, yl, yr, bend);
        common::path_close(svg, colour, "stroke-width=\"2.6\" stroke-linecap=\"round\" opacity=\"0.85\"");
        const std::int32_t cyl = kit::clamp_i32(yl);
        const std::int32_t cyr = kit::clamp_i32(yr);
        common::dot(svg, p.left_x, cyl, colour, 5.0);
        common::dot(svg, p.right_x, cyr, colour, 5.0);
        if (!spec.show_text) continue;
        // The figure in brackets is the rank, not the value.
        if (p.shows_left(i)) common::label_left(svg, p, p.left_x, cyl, p.labels[i], static_cast<double>(left_ranks[i]));
        if (p.shows_right(i)) common::label_right(svg, p, p.right_x, cyr, p.labels[i], static_cast<double>(right_ranks[i]));
    }
}

// The labels stand at their ranks' heights.
void rank_places(const SlopeSpec&, const common::Prepared& p, std::vector<std::int64_t>& left,
                 std::vector<std::int64_t>& right) {
    const std::vector<std::uint64_t> left_ranks = ranks_desc(p.lefts);
    const std::vector<std::uint64_t> right_ranks = ranks_desc(p.rights);
    for (std::size_t i = 0; i < p.n; ++i) {
        left[i] = kit::clamp_i32(rank_y(p, left_ranks[i]));
        right[i] = kit::clamp_i32(rank_y(p, right_ranks[i]));
    }
}

}  // namespace

std::vector<std::uint64_t> ranks_desc(std::span<const double> values) {
    const tarn::common::Order order = tarn::common::sort_indices(values, values.size(), {}, "desc");
    std::vector<std::uint64_t> ranks(values.size(), 0);
    // Inverts the order: for 10, 30, 20 it is 1, 2, 0, which gives the ranks 3, 1, 2.
    for (std::size_t place = 0; place < order.size(); ++place) ranks[order[place]] = place + 1;
    return ranks;
}

// Needs rank_places, since the default would test the labels for overlap at the values' heights
// instead of the ranks'.
std::string render(const SlopeSpec& spec) { return common::render_rows(spec, 220, true, &rows, &rank_places); }

}  // namespace tarn::slope::bumps
