/*
 * Builds columns and orders row pairs for code that combines frames. take_or_missing picks the
 * cell type and the missing value from the column's kind, and gather fills the result in separate
 * ranges through for_ranges. Text cells are views into shared blocks, so each function that
 * returns texts hands on the blocks together with the views.
 */
#include "services/data/dframe/combine/gather.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>
#include <vector>

#include "kit/large_buffer.h"

namespace tarn::dframe::combine {

namespace {

template <class Out, class Src>
Out gather(const Src& src, std::span<const std::uint64_t> rows, typename Out::value_type missing) {
    using T = typename Out::value_type;
    // Large number columns take huge pages (a few faults instead of one per
    // 4 KiB), first written by the threads that fill them.
    Out out;
    if constexpr (std::is_same_v<Out, kit::UnwrittenDoubles>) out = kit::large_unwritten(rows.size());
    else out.resize(rows.size());
    const std::size_t n = src.size();
    // The places are read once: a text view written through the list could
    // otherwise be taken to move them, and they would be read for every cell.
    T* const to = out.data();
    const auto* const from = src.data();
    const std::uint64_t* const at = rows.data();
    for_ranges(rows.size(), [=](std::size_t lo, std::size_t hi) {
        // One test covers both missing cases, since NO_ROW is the largest 64-bit number and so is
        // not below n. With n = 3, rows {2, NO_ROW, 5} give cell 2, missing, missing.
        for (std::size_t i = lo; i < hi; ++i) to[i] = at[i] < n ? T(from[at[i]]) : missing;
    });
    return out;
}

}  // namespace

Series take_or_missing(const Series& s, std::span<const std::uint64_t> rows) {
    switch (s.kind()) {
    case Kind::F64: return Series::f64_shared(gather<kit::UnwrittenDoubles>(s.f64s(), rows, std::nan("")));
    case Kind::Bool: return Series::boolean(gather<std::vector<std::uint8_t>>(s.bools(), rows, 0));
    case Kind::Str: {
        StrCells out;
        out.cells = gather<generic::TextViews>(s.strs(), rows, std::string_view{});
        // The gathered views still point into the source's blocks, so the result has to hold them
        // to outlive `s`.
        out.blocks = s.str_blocks();
        return Series::str(std::move(out));
    }
    }
    return {};
}

}  // namespace tarn::dframe::combine

namespace tarn::dframe::combine {

StrCells text_cells(const Series& s) {
    if (s.kind() == Kind::Str) return *s.str_buffer();
    return *str_series(s.to_str_vec()).str_buffer();
}

Series join_texts(StrCells a, const StrCells& b) {
    a.cells.insert(a.cells.end(), b.cells.begin(), b.cells.end());
    for (const generic::Block& blk : b.blocks) {
        // Both sides may share a block, as when a column is joined to itself; it is held once.
        if (std::find(a.blocks.begin(), a.blocks.end(), blk) == a.blocks.end()) a.blocks.push_back(blk);
    }
    return Series::str(std::move(a));
}

void sort_pairs(std::vector<std::pair<std::uint64_t, std::uint64_t>>& pairs) {
    namespace pool = core::worker_pool;
    const std::size_t n = pairs.size();
    const std::size_t workers = pool::worker_count();
    if (n < PARALLEL_FROM || workers < 2) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    // Sorted runs, then merged two by two until one run is left.
    std::size_t len = (n + workers * 2 - 1) / (workers * 2);
    pool::for_each_chunk(n, len, [&](std::size_t, std::size_t lo, std::size_t hi) {
        std::sort(pairs.begin() + static_cast<std::ptrdiff_t>(lo), pairs.begin() + static_cast<std::ptrdiff_t>(hi));
    });
    std::vector<std::pair<std::uint64_t, std::uint64_t>> buffer(n);
    auto* from = &pairs;
    auto* to = &buffer;
    for (; len < n; len *= 2) {
        const std::size_t merges = (n + 2 * len - 1) / (2 * len);
        pool::for_each_chunk(merges, 1, [&](std::size_t m, std::size_t, std::size_t) {
            const std::size_t lo = m * 2 * len;
            // The last merge may have a short second run or none; capping at n then leaves mid
            // equal to hi and the first run is just copied.
            const std::size_t mid = std::min(n, lo + len);
            const std::size_t hi = std::min(n, lo + 2 * len);
            std::merge(from->begin() + static_cast<std::ptrdiff_t>(lo), from->begin() + static_cast<std::ptrdiff_t>(mid),
                       from->begin() + static_cast<std::ptrdiff_t>(mid), from->begin() + static_cast<std::ptrdiff_t>(hi),
                       to->begin() + static_cast<std::ptrdiff_t>(lo));
        });
        std::swap(from, to);
    }
    // Each pass swaps the two buffers, so after an odd number of passes (8 runs take 3) the sorted
    // list sits in `buffer`.
    if (from != &pairs) pairs.swap(buffer);
}

}  // namespace tarn::dframe::combine
