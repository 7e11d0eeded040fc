// The steps of a placement spiral, shared by every item of a page: radius
// and angle grow by repeated addition from 0, so step k points at the same
// spot (cx + r cos t, cy + flatten r sin t) for every word or bubble. The
// table holds the spots as far as the longest search of the page may go, and
// marks the steps where no later item can stand (its caller says which), so
// a search passes over them without measuring.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/plot/statistical/wordcloud/box_grid.h"

namespace tarn::wordcloud::common {

class SpiralSteps {
public:
    // Steps kept in the table at most; later ones are worked out by the
    // caller with the same additions, from next_r() and next_t().
    static constexpr std::size_t MAX_KEPT = std::size_t{1} << 18;

    SpiralSteps(double cx, double cy, double radius_step, double angle_step, double flatten, double end);

    std::size_t kept() const { return r_.size(); }
    double r(std::size_t k) const { return r_[k]; }
    double x(std::size_t k) const { return x_[k]; }
    double y(std::size_t k) const { return y_[k]; }
    // The radius and angle after the kept steps.
    double next_r() const { return last_r_; }
    double next_t() const { return last_t_; }
    // The number of candidates of a search that ends after the first step
    // (past step 0) whose radius is above `end`, when that step is kept;
    // kept() otherwise.
    std::size_t stop_for(double end) const;

    // The first step at or after `k` that is not blocked, or `to`.
    std::size_t next_open(std::size_t k, std::size_t to) const;

    // Marks the steps whose spot lies strictly inside the box.
    void block_box(double x, double y, double w, double h);
    // Marks the steps whose spot lies at a distance, computed as
    // sqrt(dx^2 + dy^2), below `reach` from (x, y).
    void block_disc(double x, double y, double reach);
    // Marks every step whose spot `rejects(x, y)` turns down.
    template <class Rejects>
    void block_where(Rejects&& rejects) {
        for (std::size_t k = 0; k < kept(); ++k)
            if (rejects(x_[k], y_[k])) mark(k);
    }
    // Whether every kept step is blocked.
    bool all_blocked() const { return blocked_count_ == kept(); }

private:
    void mark(std::size_t k) {
        const std::uint64_t bit = std::uint64_t{1} << (k % 64);
        if ((blocked_[k / 64] & bit) != 0) return;
        blocked_[k / 64] |= bit;
        ++blocked_count_;
        --open_in_cell_[cell_of(k)];
    }
    std::size_t cell_of(std::size_t k) const;
    template <class Inside>
    void block_cells(double x0, double y0, double x1, double y1, Inside&& inside);

    std::vector<double> r_;
    std::vector<double> x_;
    std::vector<double> y_;
    double last_r_ = 0;
    double last_t_ = 0;
    std::vector<std::uint64_t> blocked_;
    std::size_t blocked_count_ = 0;
    CellPlan plan_;
    std::vector<std::uint32_t> open_in_cell_;  // steps of each cell not blocked yet
    std::vector<std::uint32_t> start_;    // first entry of each cell in `in_cell_`
    std::vector<std::uint32_t> in_cell_;  // steps by cell
};

}  // namespace tarn::wordcloud::common
