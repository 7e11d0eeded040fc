/*
 * Tabulates the spots of a placement spiral once, then tracks which of them are still open. The
 * constructor fills the radius and position tables, clears the bit mask and sorts the step numbers
 * into a grid of cells. The block calls use that grid to test just the steps near an item, and
 * next_open reads the resulting bits 64 at a time. Nothing clears a bit again, so a blocked step
 * stays blocked for the life of the table.
 */
#include "services/plot/statistical/wordcloud/spiral_steps.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tarn::wordcloud::common {

SpiralSteps::SpiralSteps(double cx, double cy, double radius_step, double angle_step, double flatten, double end) {
    std::size_t steps = 1;
    // The cap applies before the cast, so a huge quotient still converts. With end 10 and
    // radius_step 4 this gives 4 steps, radii 0, 4, 8 and 12: the last is the first above end.
    if (end > 0) steps = static_cast<std::size_t>(std::min(end / radius_step + 2, double(MAX_KEPT)));
    r_.reserve(steps);
    x_.reserve(steps);
    y_.reserve(steps);
    double r = 0;
    double t = 0;
    for (std::size_t k = 0; k < steps; ++k) {
        r_.push_back(r);
        x_.push_back(cx + r * std::cos(t));
        y_.push_back(cy + flatten * r * std::sin(t));
        r += radius_step;
        t += angle_step;
    }
    last_r_ = r;
    last_t_ = t;
    blocked_.assign((steps + 63) / 64, 0);
    // Spots by cell, of about 4 pixels or a 128th of their extent, for
    // marking the steps under an item.
    Region spots{x_[0], y_[0], x_[0], y_[0]};
    for (std::size_t k = 0; k < steps; ++k) {
        spots.x0 = std::min(spots.x0, x_[k]);
        spots.x1 = std::max(spots.x1, x_[k]);
        spots.y0 = std::min(spots.y0, y_[k]);
        spots.y1 = std::max(spots.y1, y_[k]);
    }
    plan_ = CellPlan(spots, std::max(4.0, (spots.x1 - spots.x0) / 128), std::max(4.0, (spots.y1 - spots.y0) / 128));
    // Counts go one place late so that the running sum turns them into first entries: cells
    // holding 2, 0 and 3 steps give 0, 2, 2, 5.
    start_.assign(std::size_t{plan_.nx} * plan_.ny + 1, 0);
    for (std::size_t k = 0; k < steps; ++k) ++start_[cell_of(k) + 1];
    for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    open_in_cell_.resize(start_.size() - 1);
    for (std::size_t c = 0; c + 1 < start_.size(); ++c) open_in_cell_[c] = start_[c + 1] - start_[c];
    in_cell_.resize(steps);
    std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
    for (std::size_t k = 0; k < steps; ++k) in_cell_[fill[cell_of(k)]++] = static_cast<std::uint32_t>(k);
}

std::size_t SpiralSteps::cell_of(std::size_t k) const {
    return std::size_t{plan_.row(y_[k])} * plan_.nx + plan_.column(x_[k]);
}

std::size_t SpiralSteps::stop_for(double end) const {
    // Also taken when end is NaN. Otherwise the search skips step 0, so the result is at least 1;
    // radii 0, 4, 8, 12 with end 10 give 3.
    if (!(last_r_ > end)) return kept();
    return static_cast<std::size_t>(std::upper_bound(r_.begin() + 1, r_.end(), end) - r_.begin());
}

std::size_t SpiralSteps::next_open(std::size_t k, std::size_t to) const {
    while (k < to) {
        // The shift brings in zeros, so a zero word means no open step from k up to the next
        // multiple of 64. Bits past the last step read as open, hence the min with `to`.
        const std::uint64_t word = ~blocked_[k / 64] >> (k % 64);
        if (word != 0) return std::min(to, k + static_cast<std::size_t>(std::countr_zero(word)));
        k = (k / 64 + 1) * 64;
    }
    return to;
}

template <class Inside>
void SpiralSteps::block_cells(double x0, double y0, double x1, double y1, Inside&& inside) {
    if (all_blocked()) return;
    for (std::uint32_t row = plan_.row(y0); row <= plan_.row(y1); ++row) {
        for (std::uint32_t col = plan_.column(x0); col <= plan_.column(x1); ++col) {
            const std::size_t c = std::size_t{row} * plan_.nx + col;
            // A cell with no open step left is passed over whole, which keeps later calls cheap as
            // the page fills.
            if (open_in_cell_[c] == 0) continue;
            for (std::uint32_t i = start_[c]; i < start_[c + 1]; ++i) {
                const std::uint32_t k = in_cell_[i];
                if (inside(x_[k], y_[k])) mark(k);
            }
        }
    }
}

void SpiralSteps::block_box(double x, double y, double w, double h) {
    const double xe = x + w;
    const double ye = y + h;
    if (!(x < xe && y < ye)) return;  // empty, NaN or lost to rounding
    block_cells(x, y, xe, ye, [&](double px, double py) { return x < px && px < xe && y < py && py < ye; });
}

void SpiralSteps::block_disc(double x, double y, double reach) {
    // A NaN reach fails the comparison and blocks nothing.
    if (!(reach > 0) || !std::isfinite(x) || !std::isfinite(y)) return;
    block_cells(x - reach, y - reach, x + reach, y + reach, [&](double px, double py) {
        const double dx = px - x;
        const double dy = py - y;
        return std::sqrt(dx * dx + dy * dy) < reach;
    });
}

}  // namespace tarn::wordcloud::common
