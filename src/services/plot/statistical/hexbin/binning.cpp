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
    return l;
}

CellKey nearest_cell(double px, double py, const Lattice& l) {
    // std::round takes halves away from zero.
    const double ia = std::round(px / l.dx);
    const double ja = std::round(py / l.dy);
    const double ib = std::round((px - l.dx / 2) / l.dx);
    const double jb = std::round((py - l.dy / 2) / l.dy);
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

    auto count_range = [&](CellCounts& counts, std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k) {
            const double px = lf + (x[k] - box.x0) / xr * pw;
            const double py = bottom - (y[k] - box.y0) / yr * ph;
            counts.add(nearest_cell(px, py, l), 1);
        }
    };

    CellCounts counts;
    const std::size_t chunks = core::worker_pool::chunk_count(n, CHUNK);
    if (chunks <= 1) {
        count_range(counts, 0, n);
    } else {
        // Each chunk counts into its own table; the tables are summed after,
        // and the cells sorted by position, so the threads never show.
        std::vector<CellCounts> partial(chunks);
        core::worker_pool::for_each_chunk(
            n, CHUNK, [&](std::size_t c, std::size_t begin, std::size_t end) { count_range(partial[c], begin, end); });
        for (const CellCounts& p : partial) {
            p.each([&](const CellKey& key, std::uint64_t count) { counts.add(key, count); });
        }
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
    // Top row first, left to right. Centres come from integer indices, so they
    // are finite; the key breaks the ties that only indices near the 64-bit
    // limits could make, so the order never depends on the table.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.bin.cy != b.bin.cy) return a.bin.cy < b.bin.cy;
        if (a.bin.cx != b.bin.cx) return a.bin.cx < b.bin.cx;
        if (a.key.row != b.key.row) return a.key.row < b.key.row;
        if (a.key.col != b.key.col) return a.key.col < b.key.col;
        return a.key.shifted < b.key.shifted;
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
