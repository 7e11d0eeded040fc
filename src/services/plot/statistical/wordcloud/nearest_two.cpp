#include "services/plot/statistical/wordcloud/nearest_two.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace tarn::wordcloud::nearest {
namespace {

// The best two candidates seen so far, in order.
struct Best {
    std::array<double, 2> d2{};
    std::array<std::uint32_t, 2> index{};
    std::uint8_t count = 0;

    void offer(double d, std::uint32_t i) {
        if (count < 2) {
            d2[count] = d;
            index[count] = i;
            ++count;
            if (count == 2 && comes_first(d2[1], index[1], d2[0], index[0])) {
                std::swap(d2[0], d2[1]);
                std::swap(index[0], index[1]);
            }
            return;
        }
        if (!comes_first(d, i, d2[1], index[1])) return;
        if (comes_first(d, i, d2[0], index[0])) {
            d2[1] = d2[0];
            index[1] = index[0];
            d2[0] = d;
            index[0] = i;
        } else {
            d2[1] = d;
            index[1] = i;
        }
    }

    NearestTwo answer() const { return {index[0], index[1], count}; }
};

// Kind of a coordinate: finite, +infinity, -infinity, not a number.
int kind(double v) {
    if (std::isfinite(v)) return 0;
    if (v != v) return 3;
    return v > 0 ? 1 : 2;
}

// The lowest three point numbers of a group, ascending.
struct Lowest3 {
    std::array<std::uint32_t, 3> index{};
    std::uint8_t count = 0;
    void add(std::uint32_t i) {  // called in ascending order
        if (count < 3) index[count++] = i;
    }
    // Offers the group's two lowest members other than `self` at distance d.
    void offer_to(Best& best, double d, std::uint32_t self) const {
        std::uint8_t given = 0;
        for (std::uint8_t k = 0; k < count && given < 2; ++k) {
            if (index[k] == self) continue;
            best.offer(d, index[k]);
            ++given;
        }
    }
};

constexpr std::uint32_t NO_POINT = 0xFFFFFFFFu;

// The distinct finite points with their members, and the best two candidates
// of each among the other distinct points.
struct Locations {
    std::vector<double> x, y;
    std::vector<std::uint32_t> member_begin;  // into `members`, one more entry than locations
    std::vector<std::uint32_t> members;       // point numbers, ascending within a location
};

// Offers location b's two lowest members to `best`, seen from location a.
void offer_location(const Locations& loc, std::size_t a, std::size_t b, Best& best) {
    const double d = squared_distance(loc.x[a], loc.y[a], loc.x[b], loc.y[b]);
    const std::uint32_t begin = loc.member_begin[b];
    const std::uint32_t end = std::min<std::uint32_t>(loc.member_begin[b + 1], begin + 2);
    for (std::uint32_t k = begin; k < end; ++k) best.offer(d, loc.members[k]);
}

std::vector<Best> others_plain(const Locations& loc) {
    const std::size_t count = loc.x.size();
    std::vector<Best> out(count);
    for (std::size_t a = 0; a < count; ++a)
        for (std::size_t b = 0; b < count; ++b)
            if (b != a) offer_location(loc, a, b, out[a]);
    return out;
}

// The grid search over distinct finite points. Cells are squares of side
// `cell` in coordinates scaled by 1/4 (so no extent overflows); a location's
// search visits rings of cells outwards and stops once every cell not yet
// visited lies farther than its second candidate, with a margin that covers
// the rounding of the cell numbers.
std::vector<Best> others_grid(const Locations& loc) {
    const std::size_t count = loc.x.size();
    double min_x = loc.x[0] * 0.25, max_x = min_x, min_y = loc.y[0] * 0.25, max_y = min_y;
    for (std::size_t a = 1; a < count; ++a) {
        min_x = std::min(min_x, loc.x[a] * 0.25);
        max_x = std::max(max_x, loc.x[a] * 0.25);
        min_y = std::min(min_y, loc.y[a] * 0.25);
        max_y = std::max(max_y, loc.y[a] * 0.25);
    }
    const double extent_x = max_x - min_x;
    const double extent_y = max_y - min_y;
    const double n = static_cast<double>(count);
    const double cell =
        std::max(std::sqrt(extent_x) * std::sqrt(extent_y) / std::sqrt(n), std::max(extent_x, extent_y) / n);
    // Extents near the smallest doubles would make the cell numbers inexact:
    // such points are measured pair by pair.
    if (!(cell >= 1e-280) || !std::isfinite(cell)) return others_plain(loc);

    const std::size_t cols = std::min<std::size_t>(static_cast<std::size_t>(extent_x / cell) + 1, count + 1);
    const std::size_t rows = std::min<std::size_t>(static_cast<std::size_t>(extent_y / cell) + 1, count + 1);
    std::vector<std::uint32_t> col_of(count), row_of(count);
    std::vector<std::uint32_t> cell_start(cols * rows + 1, 0);
    for (std::size_t a = 0; a < count; ++a) {
        col_of[a] = static_cast<std::uint32_t>(
            std::min<double>(std::floor((loc.x[a] * 0.25 - min_x) / cell), static_cast<double>(cols - 1)));
        row_of[a] = static_cast<std::uint32_t>(
            std::min<double>(std::floor((loc.y[a] * 0.25 - min_y) / cell), static_cast<double>(rows - 1)));
        ++cell_start[row_of[a] * cols + col_of[a] + 1];
    }
    for (std::size_t c = 0; c < cols * rows; ++c) cell_start[c + 1] += cell_start[c];
    std::vector<std::uint32_t> cell_items(count);
    {
        std::vector<std::uint32_t> fill(cell_start.begin(), cell_start.end() - 1);
        for (std::size_t a = 0; a < count; ++a) cell_items[fill[row_of[a] * cols + col_of[a]]++] = a;
    }

    const double side = cell * 4.0;  // a cell's side in true coordinates
    std::vector<Best> out(count);
    for (std::size_t a = 0; a < count; ++a) {
        Best& best = out[a];
        const std::int64_t ca = col_of[a], ra = row_of[a];
        const std::int64_t last_col = static_cast<std::int64_t>(cols) - 1;
        const std::int64_t last_row = static_cast<std::int64_t>(rows) - 1;
        auto visit = [&](std::int64_t c, std::int64_t r) {
            if (c < 0 || c > last_col || r < 0 || r > last_row) return;
            const std::size_t at = static_cast<std::size_t>(r) * cols + static_cast<std::size_t>(c);
            for (std::uint32_t k = cell_start[at]; k < cell_start[at + 1]; ++k)
                if (cell_items[k] != a) offer_location(loc, a, cell_items[k], best);
        };
        for (std::int64_t ring = 0;; ++ring) {
            if (ring == 0) {
                visit(ca, ra);
            } else {
                for (std::int64_t c = ca - ring; c <= ca + ring; ++c) {
                    visit(c, ra - ring);
                    visit(c, ra + ring);
                }
                for (std::int64_t r = ra - ring + 1; r <= ra + ring - 1; ++r) {
                    visit(ca - ring, r);
                    visit(ca + ring, r);
                }
            }
            if (ca - ring <= 0 && ca + ring >= last_col && ra - ring <= 0 && ra + ring >= last_row) break;
            if (best.count == 2 && ring >= 1) {
                // Every cell not yet visited is at least `ring` cells away.
                const double gap = static_cast<double>(ring) * side * (1.0 - 1e-6);
                if (best.d2[1] < gap * gap) break;
            }
        }
    }
    return out;
}

}  // namespace

std::vector<NearestTwo> nearest_two_plain(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    std::vector<NearestTwo> out(n);
    for (std::size_t p = 0; p < n; ++p) {
        Best best;
        for (std::size_t q = 0; q < n; ++q)
            if (q != p) best.offer(squared_distance(x[p], y[p], x[q], y[q]), static_cast<std::uint32_t>(q));
        out[p] = best.answer();
    }
    return out;
}

std::vector<NearestTwo> nearest_two(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    std::vector<NearestTwo> out(n);
    if (n < 2) return out;

    // Points with a coordinate that is not finite are at distance +infinity or
    // not-a-number from every point, which depends only on the kinds of the two
    // points' coordinates: they are answered by kind, 16 kinds of (x, y).
    std::array<Lowest3, 16> by_kind{};
    std::array<std::uint32_t, 16> kind_example;
    kind_example.fill(NO_POINT);
    std::vector<std::uint32_t> finite;
    finite.reserve(n);
    for (std::size_t p = 0; p < n; ++p) {
        const int k = kind(x[p]) * 4 + kind(y[p]);
        by_kind[k].add(static_cast<std::uint32_t>(p));
        if (kind_example[k] == NO_POINT) kind_example[k] = static_cast<std::uint32_t>(p);
        if (k == 0) finite.push_back(static_cast<std::uint32_t>(p));
    }
    auto offer_kinds = [&](std::size_t p, Best& best, bool finite_too) {
        for (int k = finite_too ? 0 : 1; k < 16; ++k) {
            if (kind_example[k] == NO_POINT) continue;
            const std::uint32_t e = kind_example[k];
            by_kind[k].offer_to(best, squared_distance(x[p], y[p], x[e], y[e]), static_cast<std::uint32_t>(p));
        }
    };

    // Distinct finite points (-0 and +0 are one coordinate: every distance
    // measured from them is the same).
    std::sort(finite.begin(), finite.end(), [&](std::uint32_t a, std::uint32_t b) {
        const double xa = x[a] + 0.0, xb = x[b] + 0.0, ya = y[a] + 0.0, yb = y[b] + 0.0;
        if (xa != xb) return xa < xb;
        if (ya != yb) return ya < yb;
        return a < b;
    });
    Locations loc;
    loc.members = finite;
    for (std::size_t k = 0; k < finite.size(); ++k) {
        const std::uint32_t p = finite[k];
        if (k == 0 || x[p] + 0.0 != loc.x.back() || y[p] + 0.0 != loc.y.back()) {
            loc.x.push_back(x[p] + 0.0);
            loc.y.push_back(y[p] + 0.0);
            loc.member_begin.push_back(static_cast<std::uint32_t>(k));
        }
    }
    loc.member_begin.push_back(static_cast<std::uint32_t>(finite.size()));

    const std::size_t locations = loc.x.size();
    std::vector<Best> others;
    if (locations > 48)
        others = others_grid(loc);
    else if (locations > 1)
        others = others_plain(loc);
    else
        others.resize(locations);

    for (std::size_t a = 0; a < locations; ++a) {
        Lowest3 own;
        for (std::uint32_t k = loc.member_begin[a]; k < loc.member_begin[a + 1] && own.count < 3; ++k)
            own.add(loc.members[k]);
        for (std::uint32_t k = loc.member_begin[a]; k < loc.member_begin[a + 1]; ++k) {
            const std::uint32_t p = loc.members[k];
            Best best;
            own.offer_to(best, 0.0, p);
            for (std::uint8_t t = 0; t < others[a].count; ++t) best.offer(others[a].d2[t], others[a].index[t]);
            offer_kinds(p, best, false);
            out[p] = best.answer();
        }
    }
    for (std::size_t p = 0; p < n; ++p) {
        if (kind(x[p]) == 0 && kind(y[p]) == 0) continue;
        Best best;
        offer_kinds(p, best, true);
        out[p] = best.answer();
    }
    return out;
}

}  // namespace tarn::wordcloud::nearest
