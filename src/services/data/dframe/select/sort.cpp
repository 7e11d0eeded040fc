// The multi-key sort: every key column becomes one unsigned 64-bit key per
// row whose order is the column's order, and the rows are sorted by those
// integers with a stable radix sort, the last key column first, so each
// earlier column decides among the rows the later ones left tied.
#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <type_traits>

#include "core/worker_pool.h"
#include "services/data/dframe/select/filter.h"
#include "services/data/dframe/select/keys.h"

namespace tarn::dframe {

namespace {

namespace pool = core::worker_pool;

constexpr unsigned DIGIT_BITS = 11;
constexpr std::size_t BUCKETS = std::size_t{1} << DIGIT_BITS;

std::vector<std::uint64_t> column_keys(const Series& s) {
    const std::size_t n = s.size();
    std::vector<std::uint64_t> out(n);
    const std::size_t len = keys::piece_length(n);
    switch (s.kind()) {
    case Kind::F64: {
        const std::span<const double> v = s.f64s();
        pool::for_each_chunk(n, len, [&](std::size_t, std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) {
                const std::uint64_t b = std::bit_cast<std::uint64_t>(v[i]);
                out[i] = (b >> 63) != 0 ? ~b : b | (std::uint64_t{1} << 63);
            }
        });
        return out;
    }
    case Kind::Bool: {
        const std::span<const std::uint8_t> v = s.bools();
        pool::for_each_chunk(n, len, [&](std::size_t, std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) out[i] = v[i] != 0 ? 1 : 0;
        });
        return out;
    }
    case Kind::Str: break;
    }
    // Dense ranks of the distinct texts in byte order.
    const std::span<const std::string_view> v = s.strs();
    const keys::Numbering g = keys::by_text(s);
    std::vector<std::uint64_t> by_text(g.count());
    std::iota(by_text.begin(), by_text.end(), 0);
    std::sort(by_text.begin(), by_text.end(),
              [&](std::uint64_t a, std::uint64_t b) { return v[g.first_rows[a]] < v[g.first_rows[b]]; });
    std::vector<std::uint64_t> rank(g.count());
    for (std::size_t r = 0; r < by_text.size(); ++r) rank[by_text[r]] = r;
    pool::for_each_chunk(n, len, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) out[i] = rank[g.row_groups[i]];
    });
    return out;
}

// Sorts `rows` stably by `key` (key[i] belongs to rows[i]); both are
// reordered. Row numbers are 32-bit while they fit, which cuts the bytes each
// pass moves.
template <class Row>
void radix_sort(std::vector<std::uint64_t>& key, std::vector<Row>& rows) {
    const std::size_t n = key.size();
    if (n < 2) return;
    const std::size_t len = std::max<std::size_t>(1 << 16, n / pool::worker_count() + 1);
    const std::size_t pieces = pool::chunk_count(n, len);
    // Only the digits where some keys differ need a pass.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> bits(pieces, {0, ~std::uint64_t{0}});
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint64_t any = 0;
        std::uint64_t all = ~std::uint64_t{0};
        for (std::size_t i = lo; i < hi; ++i) {
            any |= key[i];
            all &= key[i];
        }
        bits[c] = {any, all};
    });
    std::uint64_t varying = 0;
    std::uint64_t all = ~std::uint64_t{0};
    for (const auto& [a, b] : bits) {
        varying |= a;
        all &= b;
    }
    varying &= ~all;
    std::vector<unsigned> shifts;
    for (unsigned shift = 0; shift < 64; shift += DIGIT_BITS) {
        if (((varying >> shift) & (BUCKETS - 1)) != 0) shifts.push_back(shift);
    }
    std::vector<std::uint64_t> key2(shifts.size() > 1 ? n : 0);
    std::vector<Row> rows2(shifts.empty() ? 0 : n);
    std::vector<std::array<std::uint64_t, BUCKETS>> counts(pieces);
    for (std::size_t p = 0; p < shifts.size(); ++p) {
        const unsigned shift = shifts[p];
        const bool last = p + 1 == shifts.size();
        pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
            std::array<std::uint64_t, BUCKETS>& h = counts[c];
            h.fill(0);
            for (std::size_t i = lo; i < hi; ++i) ++h[(key[i] >> shift) & (BUCKETS - 1)];
        });
        // Start of every (digit, piece) run: digits in order, pieces in order
        // inside a digit, so equal digits keep their order.
        std::uint64_t at = 0;
        for (std::size_t d = 0; d < BUCKETS; ++d) {
            for (std::size_t c = 0; c < pieces; ++c) {
                const std::uint64_t k = counts[c][d];
                counts[c][d] = at;
                at += k;
            }
        }
        pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
            std::array<std::uint64_t, BUCKETS>& next = counts[c];
            for (std::size_t i = lo; i < hi; ++i) {
                const std::uint64_t to = next[(key[i] >> shift) & (BUCKETS - 1)]++;
                if (!last) key2[to] = key[i];  // the last pass needs only the rows
                rows2[to] = rows[i];
            }
        });
        if (!last) key.swap(key2);
        rows.swap(rows2);
    }
}

template <class Row>
std::vector<std::uint64_t> sort_by_columns(const std::vector<const Series*>& series, std::size_t n) {
    std::vector<Row> rows(n);
    std::iota(rows.begin(), rows.end(), Row{0});
    for (std::size_t c = series.size(); c-- > 0;) {
        if (std::find(series.begin(), series.begin() + static_cast<std::ptrdiff_t>(c), series[c]) !=
            series.begin() + static_cast<std::ptrdiff_t>(c)) {
            continue;  // named before: rows tied there are tied here too
        }
        std::vector<std::uint64_t> own = column_keys(*series[c]);
        std::vector<std::uint64_t> key;
        if (c + 1 == series.size()) {
            key = std::move(own);
        } else {
            key.resize(n);
            pool::for_each_chunk(n, keys::piece_length(n), [&](std::size_t, std::size_t lo, std::size_t hi) {
                for (std::size_t i = lo; i < hi; ++i) key[i] = own[rows[i]];
            });
        }
        radix_sort(key, rows);
    }
    if constexpr (std::is_same_v<Row, std::uint64_t>) {
        return rows;
    } else {
        std::vector<std::uint64_t> out(n);
        pool::for_each_chunk(n, keys::piece_length(n), [&](std::size_t, std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) out[i] = rows[i];
        });
        return out;
    }
}

}  // namespace

std::vector<std::uint64_t> sorted_rows(const TarnDFrame& f, const std::vector<std::string>& cols, bool ascending) {
    std::vector<const Series*> series;
    for (const std::string& name : cols) series.push_back(&f.get(name));
    const std::size_t n = static_cast<std::size_t>(f.n_rows());
    std::vector<std::uint64_t> rows =
        n <= UINT32_MAX ? sort_by_columns<std::uint32_t>(series, n) : sort_by_columns<std::uint64_t>(series, n);
    if (!ascending) std::reverse(rows.begin(), rows.end());
    return rows;
}

}  // namespace tarn::dframe
