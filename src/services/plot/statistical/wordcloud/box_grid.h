// Uniform grids of placed word boxes, bubbles and glows that answer the
// placement's overlap and distance tests, and the inking's reach test,
// exactly as a scan over every placed item would, looking only at the items
// whose grid cells meet the candidate's.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarn::wordcloud::common {

// A rectangle of the plane, for the region a grid covers. Items past it
// still count: their cells are clamped to the border cells.
struct Region {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
};

// Cells of a grid over a region: at most 512 by 512, each at least
// `cell_w` by `cell_h` where the region allows.
struct CellPlan {
    Region region;
    std::uint32_t nx = 1;
    std::uint32_t ny = 1;
    double inv_w = 0;  // cells per unit along x (0 for a single column)
    double inv_h = 0;

    CellPlan() = default;
    CellPlan(Region region, double cell_w, double cell_h);
    std::uint32_t column(double x) const;
    std::uint32_t row(double y) const;
};

// Placed word boxes. Two boxes overlap when a.x < b.x + b.w and
// b.x < a.x + a.w and a.y < b.y + b.h and b.y < a.y + a.h (strict); so two
// boxes both of width <= 0, or both of height <= 0, never overlap, and a box
// with a NaN edge overlaps nothing.
class BoxGrid {
public:
    explicit BoxGrid(CellPlan plan);

    bool overlaps(double x, double y, double w, double h) const;
    void add(double x, double y, double w, double h);

private:
    struct Stored {
        double x;
        double y;
        double w;
        double h;
    };
    // Boxes by the signs of their width and height: layer bit 0 for a width
    // <= 0, bit 1 for a height <= 0. A layer that shares a bit with the
    // candidate's layer can hold no box it overlaps.
    struct Layer {
        std::vector<std::vector<std::uint32_t>> cells;
        std::vector<std::uint32_t> big;  // boxes over many cells, looked at by every query
        std::vector<std::uint32_t> all;
    };

    bool meets(const Stored& b, double x, double y, double w, double h) const {
        return x < b.x + b.w && b.x < x + w && y < b.y + b.h && b.y < y + h;
    }

    CellPlan plan_;
    std::vector<Stored> boxes_;
    Layer layers_[4];
    // The box that answered the last query: the next candidate, a step
    // further along the spiral, often meets it again.
    mutable std::uint32_t last_ = UINT32_MAX;
};

// Placed bubbles. A candidate centre (x, y) of radius r is free of bubble k
// when sqrt(dx^2 + dy^2) >= r_k + r + 2.5 (equality free); a comparison with
// NaN is not free, so a bubble of NaN or infinite radius blocks every later
// candidate.
class DiscGrid {
public:
    explicit DiscGrid(CellPlan plan);

    bool free(double x, double y, double r) const;
    void add(double x, double y, double r);
    // Whether some placed bubble blocks every candidate.
    bool blocked() const { return blocked_; }

private:
    struct Stored {
        double x;
        double y;
        double r;
    };

    bool clear(const Stored& b, double x, double y, double r) const {
        const double dx = x - b.x;
        const double dy = y - b.y;
        return std::sqrt(dx * dx + dy * dy) >= b.r + r + 2.5;
    }

    CellPlan plan_;
    std::vector<Stored> discs_;
    std::vector<std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> big_;
    std::vector<std::uint32_t> all_;
    bool blocked_ = false;
};

// Squares about centres (x, y), of half side `reach` each, all known up
// front. Square k meets the box [x0, x1] x [y0, y1] when x_k + reach_k >= x0
// and x_k - reach_k <= x1 and y_k + reach_k >= y0 and y_k - reach_k <= y1;
// so a square of NaN reach meets nothing, and one of negative reach only a
// box wider than it is.
class ReachGrid {
public:
    ReachGrid(std::span<const double> x, std::span<const double> y, std::span<const double> reach);

    // Every square that meets the box, in index order, into `out` (cleared);
    // of more than `most`, the last `most` of them.
    void meeting(double x0, double x1, double y0, double y1, std::vector<std::uint32_t>& out,
                 std::size_t most = SIZE_MAX) const;

private:
    bool meets(std::uint32_t k, double x0, double x1, double y0, double y1) const {
        return x_[k] + reach_[k] >= x0 && x_[k] - reach_[k] <= x1 && y_[k] + reach_[k] >= y0 &&
               y_[k] - reach_[k] <= y1;
    }

    std::span<const double> x_, y_, reach_;
    CellPlan plan_;
    // The squares of each cell, cell by cell: those of cell c are
    // items_[starts_[c] .. starts_[c + 1]).
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> items_;
    // Squares no cell holds (of negative or infinite reach, at infinity, or
    // over many cells), looked at by every query; all of them when there
    // are too few squares for cells to pay.
    std::vector<std::uint32_t> every_;
    mutable std::vector<std::uint32_t> seen_;  // per square, the query that last found it
    mutable std::uint32_t query_ = 0;
};

}  // namespace tarn::wordcloud::common
