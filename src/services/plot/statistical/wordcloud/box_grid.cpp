#include "services/plot/statistical/wordcloud/box_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarn::wordcloud::common {
namespace {

constexpr double MAX_CELLS_PER_SIDE = 512;
// An item over more cells than this is kept in the list every query reads.
constexpr std::uint64_t BIG_ITEM_CELLS = 64;

// Cells along one side: the side over the wanted cell size, within 1..512.
std::uint32_t cells_along(double side, double cell) {
    if (!(side > 0) || !std::isfinite(side)) return 1;
    double n = (cell > 0 && std::isfinite(cell)) ? std::ceil(side / cell) : MAX_CELLS_PER_SIDE;
    if (!(n >= 1)) n = 1;
    return static_cast<std::uint32_t>(std::min(n, MAX_CELLS_PER_SIDE));
}

// The cell of `v` along a side of `n` cells from `origin`, clamped to the
// border cells (NaN goes to cell 0; callers keep NaN away).
std::uint32_t cell_index(double v, double origin, double inv, std::uint32_t n) {
    const double c = std::floor((v - origin) * inv);
    if (!(c > 0)) return 0;
    if (c >= n - 1) return n - 1;
    return static_cast<std::uint32_t>(c);
}

// Widens an interval by a rounding slack so that cell ranges never miss an
// item the exact test would meet.
double widen(double v) { return 1e-9 * std::max(1.0, std::abs(v)); }

}  // namespace

CellPlan::CellPlan(Region r, double cell_w, double cell_h) : region(r) {
    nx = cells_along(r.x1 - r.x0, cell_w);
    ny = cells_along(r.y1 - r.y0, cell_h);
    inv_w = nx > 1 ? nx / (r.x1 - r.x0) : 0;
    inv_h = ny > 1 ? ny / (r.y1 - r.y0) : 0;
}

std::uint32_t CellPlan::column(double x) const { return nx > 1 ? cell_index(x, region.x0, inv_w, nx) : 0; }
std::uint32_t CellPlan::row(double y) const { return ny > 1 ? cell_index(y, region.y0, inv_h, ny) : 0; }

namespace {

struct CellRange {
    std::uint32_t c0, c1, r0, r1;
    std::uint64_t count() const { return std::uint64_t{c1 - c0 + 1} * (r1 - r0 + 1); }
};

CellRange range_of(const CellPlan& plan, double lo_x, double hi_x, double lo_y, double hi_y) {
    return {plan.column(lo_x - widen(lo_x)), plan.column(hi_x + widen(hi_x)), plan.row(lo_y - widen(lo_y)),
            plan.row(hi_y + widen(hi_y))};
}

// The closed cell range of a box's extent (its edges in either order). The
// edges are the very values the overlap test compares, and cells grow with
// the coordinate, so two boxes that overlap share a cell: no slack needed.
CellRange box_range(const CellPlan& plan, double x, double y, double w, double h) {
    const double xe = x + w;
    const double ye = y + h;
    return {plan.column(std::min(x, xe)), plan.column(std::max(x, xe)), plan.row(std::min(y, ye)),
            plan.row(std::max(y, ye))};
}

int layer_of(double w, double h) { return (w > 0 ? 0 : 1) | (h > 0 ? 0 : 2); }

}  // namespace

BoxGrid::BoxGrid(CellPlan plan) : plan_(plan) {}

bool BoxGrid::overlaps(double x, double y, double w, double h) const {
    const double xe = x + w;
    const double ye = y + h;
    if (std::isnan(x) || std::isnan(xe) || std::isnan(y) || std::isnan(ye)) return false;
    const int own = layer_of(w, h);
    if (last_ < boxes_.size()) {
        const Stored& b = boxes_[last_];
        if ((layer_of(b.w, b.h) & own) == 0 && meets(b, x, y, w, h)) return true;
    }
    const CellRange range = box_range(plan_, x, y, w, h);
    auto found = [&](std::uint32_t k) {
        if (!meets(boxes_[k], x, y, w, h)) return false;
        last_ = k;
        return true;
    };
    for (int l = 0; l < 4; ++l) {
        if ((l & own) != 0) continue;
        const Layer& layer = layers_[l];
        if (layer.all.empty()) continue;
        if (range.count() >= layer.all.size()) {
            for (std::uint32_t k : layer.all)
                if (found(k)) return true;
            continue;
        }
        for (std::uint32_t k : layer.big)
            if (found(k)) return true;
        for (std::uint32_t r = range.r0; r <= range.r1; ++r) {
            for (std::uint32_t c = range.c0; c <= range.c1; ++c) {
                for (std::uint32_t k : layer.cells[std::size_t{r} * plan_.nx + c])
                    if (found(k)) return true;
            }
        }
    }
    return false;
}

void BoxGrid::add(double x, double y, double w, double h) {
    const double xe = x + w;
    const double ye = y + h;
    // A box with a NaN edge fails every overlap comparison.
    if (std::isnan(x) || std::isnan(xe) || std::isnan(y) || std::isnan(ye)) return;
    const auto k = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back({x, y, w, h});
    Layer& layer = layers_[layer_of(w, h)];
    layer.all.push_back(k);
    const CellRange range = box_range(plan_, x, y, w, h);
    if (range.count() > BIG_ITEM_CELLS) {
        layer.big.push_back(k);
        return;
    }
    if (layer.cells.empty()) layer.cells.resize(std::size_t{plan_.nx} * plan_.ny);
    for (std::uint32_t r = range.r0; r <= range.r1; ++r)
        for (std::uint32_t c = range.c0; c <= range.c1; ++c) layer.cells[std::size_t{r} * plan_.nx + c].push_back(k);
}

DiscGrid::DiscGrid(CellPlan plan) : plan_(plan) {}

bool DiscGrid::free(double x, double y, double r) const {
    if (blocked_) return false;
    if (all_.empty()) return true;
    // A bubble k can only be in the way when its centre lies within
    // max(r_k + 2.5, 0) + max(r, 0) of (x, y); both squares are searched.
    const double reach = std::max(r, 0.0);
    const CellRange range = range_of(plan_, x - reach, x + reach, y - reach, y + reach);
    if (range.count() >= all_.size()) {
        for (std::uint32_t k : all_)
            if (!clear(discs_[k], x, y, r)) return false;
        return true;
    }
    for (std::uint32_t k : big_)
        if (!clear(discs_[k], x, y, r)) return false;
    for (std::uint32_t row = range.r0; row <= range.r1; ++row) {
        for (std::uint32_t c = range.c0; c <= range.c1; ++c) {
            for (std::uint32_t k : cells_[std::size_t{row} * plan_.nx + c])
                if (!clear(discs_[k], x, y, r)) return false;
        }
    }
    return true;
}

void DiscGrid::add(double x, double y, double r) {
    // NaN compares false, and nothing finite reaches an infinite radius.
    if (std::isnan(x) || std::isnan(y) || !(r < std::numeric_limits<double>::infinity())) {
        blocked_ = true;
        return;
    }
    // Never in the way: an infinitely negative radius, or a centre at
    // infinity (every finite candidate is infinitely far from it).
    if (r == -std::numeric_limits<double>::infinity() || !std::isfinite(x) || !std::isfinite(y)) return;
    const auto k = static_cast<std::uint32_t>(discs_.size());
    discs_.push_back({x, y, r});
    all_.push_back(k);
    const double reach = std::max(r + 2.5, 0.0);
    const CellRange range = range_of(plan_, x - reach, x + reach, y - reach, y + reach);
    if (range.count() > BIG_ITEM_CELLS) {
        big_.push_back(k);
        return;
    }
    if (cells_.empty()) cells_.resize(std::size_t{plan_.nx} * plan_.ny);
    for (std::uint32_t row = range.r0; row <= range.r1; ++row)
        for (std::uint32_t c = range.c0; c <= range.c1; ++c) cells_[std::size_t{row} * plan_.nx + c].push_back(k);
}

namespace {

// Below this many squares a query reads them all: the grid would cost more
// than it saves.
constexpr std::size_t FEW_SQUARES = 32;

// Whether square k can be held in cells: a finite square of reach >= 0 (the
// overlap test then compares the very edges its cells are taken from).
bool cellable(double x, double y, double reach) {
    return reach >= 0 && std::isfinite(x - reach) && std::isfinite(x + reach) && std::isfinite(y - reach) &&
           std::isfinite(y + reach);
}

}  // namespace

ReachGrid::ReachGrid(std::span<const double> x, std::span<const double> y, std::span<const double> reach)
    : x_(x), y_(y), reach_(reach), seen_(reach.size(), 0) {
    const auto n = static_cast<std::uint32_t>(std::min({x.size(), y.size(), reach.size()}));
    std::vector<std::uint32_t> held;
    Region region{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                  -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    std::vector<double> sides;
    for (std::uint32_t k = 0; k < n; ++k) {
        if (std::isnan(reach[k]) || std::isnan(x[k]) || std::isnan(y[k])) continue;  // meets nothing
        if (n < FEW_SQUARES || !cellable(x[k], y[k], reach[k])) {
            every_.push_back(k);
            continue;
        }
        held.push_back(k);
        region = {std::min(region.x0, x[k] - reach[k]), std::min(region.y0, y[k] - reach[k]),
                  std::max(region.x1, x[k] + reach[k]), std::max(region.y1, y[k] + reach[k])};
        sides.push_back(2 * reach[k]);
    }
    if (held.empty()) return;
    // Cells about the size of a middling square, and not many more of them
    // than there are squares.
    std::nth_element(sides.begin(), sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2), sides.end());
    const double area = (region.x1 - region.x0) * (region.y1 - region.y0);
    const double cell = std::max(sides[sides.size() / 2], std::sqrt(area / static_cast<double>(held.size())));
    plan_ = CellPlan(region, cell, cell);
    const std::size_t cells = std::size_t{plan_.nx} * plan_.ny;
    std::vector<CellRange> ranges;
    ranges.reserve(held.size());
    starts_.assign(cells + 1, 0);
    std::vector<std::uint32_t> kept;
    kept.reserve(held.size());
    for (const std::uint32_t k : held) {
        const CellRange r = {plan_.column(x[k] - reach[k]), plan_.column(x[k] + reach[k]), plan_.row(y[k] - reach[k]),
                             plan_.row(y[k] + reach[k])};
        if (r.count() > BIG_ITEM_CELLS) {
            every_.push_back(k);
            continue;
        }
        kept.push_back(k);
        ranges.push_back(r);
        for (std::uint32_t row = r.r0; row <= r.r1; ++row)
            for (std::uint32_t c = r.c0; c <= r.c1; ++c) ++starts_[std::size_t{row} * plan_.nx + c + 1];
    }
    std::sort(every_.begin(), every_.end());
    for (std::size_t c = 0; c < cells; ++c) starts_[c + 1] += starts_[c];
    items_.resize(starts_[cells]);
    std::vector<std::uint32_t> fill(starts_.begin(), starts_.end() - 1);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const CellRange& r = ranges[i];
        for (std::uint32_t row = r.r0; row <= r.r1; ++row)
            for (std::uint32_t c = r.c0; c <= r.c1; ++c) items_[fill[std::size_t{row} * plan_.nx + c]++] = kept[i];
    }
}

void ReachGrid::meeting(double x0, double x1, double y0, double y1, std::vector<std::uint32_t>& out,
                        std::size_t most) const {
    out.clear();
    // A comparison with NaN fails: such a box meets nothing.
    if (std::isnan(x0) || std::isnan(x1) || std::isnan(y0) || std::isnan(y1) || most == 0) return;
    // Each list holds its squares in index order and is read from its end:
    // a square among the last `most` that meet the box is among the last
    // `most` of every list that holds it, so each list stops at that many.
    std::size_t taken = 0;
    for (std::size_t i = every_.size(); i-- > 0 && taken < most;)
        if (meets(every_[i], x0, x1, y0, y1)) {
            out.push_back(every_[i]);
            ++taken;
        }
    if (items_.empty()) {
        std::reverse(out.begin(), out.end());
        return;
    }
    // Cells grow with the coordinate, and a held square's cells are taken
    // from the very edges the test compares: a square that meets the box
    // has a cell in the box's range (the box's edges in either order).
    const std::uint32_t c0 = plan_.column(std::min(x0, x1)), c1 = plan_.column(std::max(x0, x1));
    const std::uint32_t r0 = plan_.row(std::min(y0, y1)), r1 = plan_.row(std::max(y0, y1));
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    for (std::uint32_t row = r0; row <= r1; ++row) {
        for (std::uint32_t c = c0; c <= c1; ++c) {
            const std::size_t cell = std::size_t{row} * plan_.nx + c;
            taken = 0;
            for (std::uint32_t i = starts_[cell + 1]; i-- > starts_[cell] && taken < most;) {
                const std::uint32_t k = items_[i];
                if (seen_[k] == query_) continue;
                seen_[k] = query_;
                if (meets(k, x0, x1, y0, y1)) {
                    out.push_back(k);
                    ++taken;
                }
            }
        }
    }
    std::sort(out.begin(), out.end());
    if (out.size() > most) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(most));
}

}  // namespace tarn::wordcloud::common
