// The hexagonal binning: points to picture pixels, pixels to the nearest
// centre of two interleaved lattices, counts per cell.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"
#include "kit/numfmt.h"
#include "kit/splitmix.h"
#include "services/plot/statistical/hexbin/common.h"

namespace tarn::hexbin::common {
namespace {

constexpr double SQRT3 = 1.7320508075688772;

// Counts per cell in an open-addressing table: the cells of a chart are few
// (a few thousand at most for sensible grid sizes) while the points may be
// millions, so one probe per point into a small table that stays in cache.
class CellCounts {
public:
    CellCounts() { slots_.resize(1024); }

    void add(const CellKey& key, std::uint64_t count) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        Slot& slot = find(key);
        if (!slot.used) {
            slot.used = true;
            slot.key = key;
            ++used_;
        }
        slot.count += count;
    }

    template <class Fn>
    void each(Fn&& fn) const {
        for (const Slot& s : slots_) {
            if (s.used) fn(s.key, s.count);
        }
    }

    std::size_t size() const { return used_; }

private:
    struct Slot {
        CellKey key;
        std::uint64_t count = 0;
        bool used = false;
    };

    static std::uint64_t hash(const CellKey& key) {
        const std::uint64_t col = static_cast<std::uint64_t>(key.col);
        const std::uint64_t row = static_cast<std::uint64_t>(key.row);
        return kit::splitmix64_mix(col * 0x9e3779b97f4a7c15ULL ^ (row << 1 | (key.shifted ? 1 : 0)) ^ (row >> 63));
    }

    Slot& find(const CellKey& key) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = static_cast<std::size_t>(hash(key)) & mask;
        while (slots_[at].used && !(slots_[at].key == key)) at = (at + 1) & mask;
        return slots_[at];
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        for (const Slot& s : old) {
            if (s.used) find(s.key) = s;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// Points per chunk of the parallel count; smaller inputs run on the caller.
constexpr std::size_t CHUNK = std::size_t{1} << 18;

// The most cells of the plain counter grid below (a few megabytes per chunk).
constexpr std::int64_t MOST_GRID_CELLS = std::int64_t{1} << 20;

// Round to nearest, halves away from zero: the same number as std::round,
// without a library call in the loop over the points. Values from 2^52 up
// (and NaN) are whole already and come back as they are.
inline double round_half_away(double v) {
    if (!(std::abs(v) < 4503599627370496.0)) return v;
    double r = static_cast<double>(static_cast<std::int64_t>(v));  // toward zero, exact here
    const double rest = v - r;                                     // exact: same binade or smaller
    if (rest >= 0.5) r += 1.0;
    if (rest <= -0.5) r -= 1.0;
    return r;
}

// Counters for the cells whose centres lie over the plot rectangle, where
// every point of the data window falls: a plain array indexed by column and
// row, so the count of a point costs one increment. Cells outside it (points
// beyond the window) go to the hash table.
struct CellGrid {
    std::int64_t col0 = 0;
    std::int64_t row0 = 0;
    std::int64_t cols = 0;
    std::int64_t rows = 0;

    static CellGrid over(double left, double top, double width, double height, const Lattice& l) {
        CellGrid g;
        if (!(width >= 0 && height >= 0)) return g;
        const double c0 = std::floor(left / l.dx) - 2;
        const double c1 = std::ceil((left + width) / l.dx) + 2;
        const double r0 = std::floor(top / l.dy) - 2;
        const double r1 = std::ceil((top + height) / l.dy) + 2;
        if (!(c1 - c0 < 1e7 && r1 - r0 < 1e7)) return g;
        const std::int64_t cols = static_cast<std::int64_t>(c1 - c0);
        const std::int64_t rows = static_cast<std::int64_t>(r1 - r0);
        if (cols * rows * 2 > MOST_GRID_CELLS) return g;
        g.col0 = static_cast<std::int64_t>(c0);
        g.row0 = static_cast<std::int64_t>(r0);
        g.cols = cols;
        g.rows = rows;
        return g;
    }

    std::size_t size() const { return static_cast<std::size_t>(cols * rows * 2); }

    // The counter of a cell, or -1 when the cell lies outside the grid.
    std::int64_t slot(const CellKey& k) const {
        const std::uint64_t c = static_cast<std::uint64_t>(k.col) - static_cast<std::uint64_t>(col0);
        const std::uint64_t r = static_cast<std::uint64_t>(k.row) - static_cast<std::uint64_t>(row0);
        if (c >= static_cast<std::uint64_t>(cols) || r >= static_cast<std::uint64_t>(rows)) return -1;
        return static_cast<std::int64_t>((r * static_cast<std::uint64_t>(cols) + c) * 2 + (k.shifted ? 1 : 0));
    }

    CellKey key(std::size_t slot) const {
        const std::int64_t s = static_cast<std::int64_t>(slot);
        return {col0 + (s / 2) % cols, row0 + (s / 2) / cols, (s % 2) != 0};
    }
};

}  // namespace

std::pair<double, double> extent(std::span<const double> values, std::size_t n) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < n && k < values.size(); ++k) {
        const double v = values[k];
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    return {lo, hi};
}

Lattice lattice(std::size_t gridsize, double plot_width) {
    const double g = static_cast<double>(std::max<std::size_t>(gridsize, 2));
    Lattice l;
    l.radius = std::max(plot_width / g / 1.5, 2.0);
    l.dx = 1.5 * l.radius;
    l.dy = SQRT3 * l.radius;
    l.inv_dx = 1.0 / l.dx;
    l.inv_dy = 1.0 / l.dy;
    return l;
}

bool drawn_before(double ay, double ax, const CellKey& a, double by, double bx, const CellKey& b) {
    if (ay != by) return ay < by;
    if (ax != bx) return ax < bx;
    if (a.row != b.row) return a.row < b.row;
    if (a.col != b.col) return a.col < b.col;
    return a.shifted < b.shifted;
}

namespace {

// round(v / step), with the division done as a multiplication by 1 / step
// wherever that cannot change the rounded result: the product differs from
// the quotient by a few units in the last place at most, which matters only
// within a hair of a half, where the quotient itself decides.
inline double rounded_steps(double v, double step, double inverse) {
    const double q = v * inverse;
    const double frac = std::abs(q - static_cast<double>(static_cast<std::int64_t>(q)));
    if (!(std::abs(q) < 4503599627370496.0) || std::abs(frac - 0.5) < 1e-6) return round_half_away(v / step);
    return round_half_away(q);
}

}  // namespace

CellKey nearest_cell(double px, double py, const Lattice& l) {
    const double ia = rounded_steps(px, l.dx, l.inv_dx);
    const double ja = rounded_steps(py, l.dy, l.inv_dy);
    const double ib = rounded_steps(px - l.dx / 2, l.dx, l.inv_dx);
    const double jb = rounded_steps(py - l.dy / 2, l.dy, l.inv_dy);
    const double ax = px - ia * l.dx;
    const double ay = py - ja * l.dy;
    const double bx = px - (ib * l.dx + l.dx / 2);
    const double by = py - (jb * l.dy + l.dy / 2);
    const double da = ax * ax + ay * ay;
    const double db = bx * bx + by * by;
    if (db < da) return {kit::sat_i64(ib), kit::sat_i64(jb), true};
    return {kit::sat_i64(ia), kit::sat_i64(ja), false};
}

std::pair<double, double> cell_centre(const CellKey& key, const Lattice& l) {
    double cx = static_cast<double>(key.col) * l.dx;
    double cy = static_cast<double>(key.row) * l.dy;
    if (key.shifted) {
        cx += l.dx / 2;
        cy += l.dy / 2;
    }
    return {cx, cy};
}

std::optional<HexBins> prepare_raw(std::span<const double> x, std::span<const double> y, std::size_t gridsize,
                                   std::int32_t left, std::int32_t top, std::int32_t plot_width,
                                   std::int32_t plot_height, const DataBox& box) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) return std::nullopt;
    const double pw = plot_width;
    const double ph = plot_height;
    const Lattice l = lattice(gridsize, pw);
    const double xr = std::max(box.x1 - box.x0, 1e-9);
    const double yr = std::max(box.y1 - box.y0, 1e-9);
    const double lf = left;
    const double bottom = static_cast<double>(top) + ph;

    const CellGrid grid = CellGrid::over(lf, static_cast<double>(top), pw, ph, l);

    struct Partial {
        CellCounts outside;
        std::vector<std::uint32_t> grid;  // at most CHUNK points per chunk: no overflow
    };
    auto count_range = [&](Partial& part, std::size_t begin, std::size_t end) {
        part.grid.assign(grid.size(), 0);
        for (std::size_t k = begin; k < end; ++k) {
            const double px = lf + (x[k] - box.x0) / xr * pw;
            const double py = bottom - (y[k] - box.y0) / yr * ph;
            const CellKey key = nearest_cell(px, py, l);
            const std::int64_t slot = grid.slot(key);
            if (slot >= 0) {
                ++part.grid[static_cast<std::size_t>(slot)];
            } else {
                part.outside.add(key, 1);
            }
        }
    };

    // Each chunk counts on its own; the counts are summed after, and the
    // cells sorted by position, so neither the threads nor the tables show.
    std::vector<Partial> partial(core::worker_pool::chunk_count(n, CHUNK));
    core::worker_pool::for_each_chunk(
        n, CHUNK, [&](std::size_t c, std::size_t begin, std::size_t end) { count_range(partial[c], begin, end); });
    CellCounts counts;
    std::vector<std::uint64_t> summed(grid.size(), 0);
    for (const Partial& p : partial) {
        for (std::size_t s = 0; s < summed.size(); ++s) summed[s] += p.grid[s];
        p.outside.each([&](const CellKey& key, std::uint64_t count) { counts.add(key, count); });
    }
    for (std::size_t s = 0; s < summed.size(); ++s) {
        if (summed[s] != 0) counts.add(grid.key(s), summed[s]);
    }

    struct Entry {
        Bin bin;
        CellKey key;
    };
    std::vector<Entry> entries;
    entries.reserve(counts.size());
    counts.each([&](const CellKey& key, std::uint64_t count) {
        const auto [cx, cy] = cell_centre(key, l);
        entries.push_back({{cx, cy, static_cast<std::uint32_t>(std::min<std::uint64_t>(count, UINT32_MAX))}, key});
    });
    // Centres come from integer indices, so they are finite: the order is total.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return drawn_before(a.bin.cy, a.bin.cx, a.key, b.bin.cy, b.bin.cx, b.key);
    });
    HexBins out;
    out.radius = l.radius;
    out.bins.reserve(entries.size());
    for (const Entry& e : entries) out.bins.push_back(e.bin);
    out.min = UINT32_MAX;
    out.max = 0;
    for (const Bin& b : out.bins) {
        out.min = std::min(out.min, b.count);
        out.max = std::max(out.max, b.count);
    }
    return out;
}

std::optional<HexBins> prepare(const HexbinSpec& spec, const tarn::common::Frame& frame, const DataBox& box) {
    return prepare_raw(spec.x, spec.y, spec.gridsize, frame.left, frame.top, frame.plot_width, frame.plot_height, box);
}

}  // namespace tarn::hexbin::common
