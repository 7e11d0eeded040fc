/*
 * Builds new frames and columns from one or two frames that it only reads. Updating and filling
 * from a second frame are one shared walk over the columns, told apart by small predicates that
 * choose the cell. Quantile binning and interpolation each split into a function on plain numbers
 * and a wrapper that puts the result back into a frame. Loop bodies given to `for_ranges` write
 * only the slots belonging to their own range, so the ranges do not depend on each other.
 */
#include "services/data/dframe/combine/combine.h"

#include <bit>
#include <cmath>
#include <utility>

#include "services/data/dframe/combine/gather.h"
#include "services/data/dframe/select/keys.h"
#include "services/data/dframe/transform/derive.h"

namespace tarn::dframe::combine {

namespace {

using Columns = std::vector<std::pair<std::string, Series>>;

// Rewrites the shared columns of one kind on both sides; `take(mine, theirs)`
// says whether this frame's cell gives way to the other's.
template <class TakeF64, class TakeStr>
TarnDFrame overlay(const TarnDFrame& self, const TarnDFrame& other, TakeF64 take_f64, TakeStr take_str) {
    // Rows pair by position. Those past the shorter frame keep this frame's cells, and the result
    // keeps this frame's row count.
    const std::size_t n = static_cast<std::size_t>(std::min(self.n_rows(), other.n_rows()));
    Columns cols;
    for (const std::string& name : self.order()) {
        const Series& a = self.get(name);
        const Series* b = other.find(name);
        // Bool columns pass through unchanged: the predicates know a missing cell only as NaN or
        // empty text.
        if (b == nullptr || a.kind() != b->kind() || a.kind() == Kind::Bool) {
            cols.emplace_back(name, a);
            continue;
        }
        const std::size_t m = std::min({n, a.size(), b->size()});
        if (a.kind() == Kind::F64) {
            std::vector<double> cells(a.f64s().begin(), a.f64s().end());
            const auto theirs = b->f64s();
            for (std::size_t i = 0; i < m; ++i) {
                if (take_f64(cells[i], theirs[i])) cells[i] = theirs[i];
            }
            cols.emplace_back(name, Series::f64(std::move(cells)));
        } else {
            StrCells cells = *a.str_buffer();
            const auto theirs = b->strs();
            bool used = false;
            for (std::size_t i = 0; i < m; ++i) {
                if (take_str(cells.cells[i], theirs[i])) {
                    cells.cells[i] = theirs[i];
                    used = true;
                }
            }
            // Cells taken from the other frame still point into its text blocks, so the new column
            // must hold those blocks too. Without a taken cell they are left out and not kept
            // alive for nothing.
            if (used) cells.blocks.insert(cells.blocks.end(), b->str_blocks().begin(), b->str_blocks().end());
            cols.emplace_back(name, Series::str(std::move(cells)));
        }
    }
    return TarnDFrame::from_columns(std::move(cols), self.n_rows());
}

}  // namespace

TarnDFrame update(const TarnDFrame& self, const TarnDFrame& other) {
    // A missing cell on the other side never overwrites: [1, 2] updated with [NaN, 5] gives [1,
    // 5].
    return overlay(
        self, other, [](double, double theirs) { return !std::isnan(theirs); },
        [](std::string_view, std::string_view theirs) { return !theirs.empty(); });
}

TarnDFrame combine_first(const TarnDFrame& self, const TarnDFrame& other) {
    // The other's value counts only where this cell is missing: [NaN, 2] with [7, 8] gives [7, 2].
    return overlay(
        self, other, [](double mine, double) { return std::isnan(mine); },
        [](std::string_view mine, std::string_view) { return mine.empty(); });
}

TarnDFrame compare(const TarnDFrame& self, const TarnDFrame& other) {
    const std::size_t n = static_cast<std::size_t>(std::min(self.n_rows(), other.n_rows()));
    Columns cols;
    for (const std::string& name : self.order()) {
        const Series* b = other.find(name);
        if (b == nullptr) continue;
        const Series& a = self.get(name);
        // One byte per row, so that separate ranges can write neighbouring rows without sharing a
        // packed bit word.
        std::vector<std::uint8_t> differ(n, 0);
        const std::size_t m = std::min({n, a.size(), b->size()});
        if (a.kind() == Kind::F64 && b->kind() == Kind::F64) {
            const auto x = a.f64s(), y = b->f64s();
            for_ranges(m, [&](std::size_t lo, std::size_t hi) {
                // NaN == NaN is false, so two NaN cells need their own test to count as equal.
                for (std::size_t i = lo; i < hi; ++i) differ[i] = !(x[i] == y[i] || (std::isnan(x[i]) && std::isnan(y[i])));
            });
        } else if (a.kind() == Kind::Bool && b->kind() == Kind::Bool) {
            const auto x = a.bools(), y = b->bools();
            for (std::size_t i = 0; i < m; ++i) differ[i] = x[i] != y[i];
        } else {
            const StrCells x = text_cells(a), y = text_cells(*b);
            for_ranges(m, [&](std::size_t lo, std::size_t hi) {
                for (std::size_t i = lo; i < hi; ++i) differ[i] = x.cells[i] != y.cells[i];
            });
        }
        cols.emplace_back(name, Series::boolean(std::move(differ)));
    }
    return TarnDFrame::from_columns(std::move(cols), n);
}

Factors factorize(const TarnDFrame& f, const std::string& col) {
    const Series& s = f.get(col);
    // Each row's group number doubles as its index into `uniques`: the texts b, a, b give codes 0,
    // 1, 0 and uniques b, a.
    const keys::Numbering numbering = keys::by_text(s);
    Factors out;
    out.uniques = keys::group_texts(s, numbering);
    out.codes.assign(numbering.row_groups.begin(), numbering.row_groups.end());
    return out;
}

std::vector<double> quantile_bins(const std::vector<double>& values, std::uint64_t q) {
    // Keeps `q - 1` below from wrapping.
    if (q == 0) q = 1;
    const std::size_t n = values.size();
    std::vector<std::pair<std::uint64_t, std::uint64_t>> order(n);
    for_ranges(n, [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) {
            const std::uint64_t bits = std::bit_cast<std::uint64_t>(values[i]);
            // Makes unsigned order match numeric order: setting the top bit lifts positives above
            // all negatives, and inverting negatives puts larger magnitudes first. Thus -2.0,
            // -1.0, -0.0, 0.0 sort in that order. The row index as second member settles ties.
            order[i] = {(bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63), i};
        }
    });
    sort_pairs(order);
    std::vector<double> bins(n);
    for_ranges(n, [&](std::size_t lo, std::size_t hi) {
        for (std::size_t p = lo; p < hi; ++p) {
            // The product needs 128 bits: q may be as large as 2^64 - 1.
            const unsigned __int128 scaled = static_cast<unsigned __int128>(p) * q / n;
            // Five values with q = 2 scale to 0, 0, 0, 1, 1. With q above the row count some bin
            // numbers stay unused: two values and q = 10 give 0 and 5.
            const std::uint64_t bin = scaled < q - 1 ? static_cast<std::uint64_t>(scaled) : q - 1;
            // Sorted positions map to distinct rows, so ranges never write the same slot, and the
            // bins come out in row order.
            bins[order[p].second] = static_cast<double>(bin);
        }
    });
    return bins;
}

TarnDFrame qcut(const TarnDFrame& f, const std::string& col, std::uint64_t q) {
    std::vector<double> bins = quantile_bins(f.get(col).to_f64_vec(), q);
    return push_derived(f, col, "qbin", Series::f64(std::move(bins)));
}

std::vector<double> interpolate_values(std::vector<double> x) {
    const std::size_t n = x.size();
    std::size_t s = 0;
    while (s < n) {
        if (!std::isnan(x[s])) {
            ++s;
            continue;
        }
        std::size_t e = s + 1;
        while (e < n && std::isnan(x[e])) ++e;
        // [s, e) is now the whole run of NaN. A run that spans the entire column matches no branch
        // and stays NaN.
        if (e < n && s == 0) {
            for (std::size_t k = 0; k < e; ++k) x[k] = x[e];
        } else if (e < n) {
            // `b` is the last number before the gap. For [1, NaN, NaN, 4], b = 0 and e = 3, so the
            // cells become 1/3 * 3 + 1 = 2 and 2/3 * 3 + 1 = 3.
            const std::size_t b = s - 1;
            const double c = x[b], g = x[e];
            for (std::size_t k = s; k < e; ++k) {
                x[k] = static_cast<double>(k - b) / static_cast<double>(e - b) * (g - c) + c;
            }
        } else if (s > 0) {
            for (std::size_t k = s; k < n; ++k) x[k] = x[s - 1];
        }
        s = e;
    }
    return x;
}

TarnDFrame interpolate(const TarnDFrame& f, const std::string& col) {
    // The column comes back as F64 whatever its kind was, at its old position.
    const Series filled = Series::f64(interpolate_values(f.get(col).to_f64_vec()));
    Columns cols;
    for (const std::string& name : f.order()) cols.emplace_back(name, name == col ? filled : f.get(name));
    return TarnDFrame::from_columns(std::move(cols), f.n_rows());
}

}  // namespace tarn::dframe::combine
