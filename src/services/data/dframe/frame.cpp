/*
 * Builds frames and derives new ones from them. The order_ list may repeat a name, while cols_
 * holds one series per distinct name, so lookups by any position of a repeated name reach the same
 * series. from_columns evens out column lengths, from_typed_columns turns parsed columns into
 * series, and map_columns rebuilds columns in parallel, which row_take uses after checking its
 * positions. Each builder fills a local frame and returns it whole, so a throw leaves no
 * half-built frame behind.
 */
#include "services/data/dframe/frame.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/worker_pool.h"

namespace tarn::dframe {

namespace pool = core::worker_pool;

Series pad_to(const Series& s, std::size_t n) {
    if (s.size() >= n) return s;
    switch (s.kind()) {
    case Kind::F64: {
        std::vector<double> cells(s.f64s().begin(), s.f64s().end());
        cells.resize(n, std::numeric_limits<double>::quiet_NaN());
        return Series::f64(std::move(cells));
    }
    case Kind::Bool: {
        std::vector<std::uint8_t> cells(s.bools().begin(), s.bools().end());
        cells.resize(n, 0);
        return Series::boolean(std::move(cells));
    }
    case Kind::Str: break;
    }
    // Str: views into the same blocks, completed with empty texts.
    StrCells cells;
    // Only the views are copied, not the text bytes; sharing the blocks on the lines below keeps
    // those bytes alive for the new column.
    cells.cells.assign(s.strs().begin(), s.strs().end());
    cells.cells.resize(n, std::string_view());
    cells.blocks = s.str_blocks();
    return Series::str(std::move(cells));
}

TarnDFrame TarnDFrame::from_columns(std::vector<std::pair<std::string, Series>> columns, std::uint64_t min_rows) {
    TarnDFrame f;
    f.n_rows_ = min_rows;
    // The final row count must be known before the padding starts. Columns of 2 and 5 cells with
    // min_rows 3 give 5 rows, and the first column gains 3 missing cells.
    for (const auto& [name, s] : columns) f.n_rows_ = std::max<std::uint64_t>(f.n_rows_, s.size());
    for (auto& [name, s] : columns) {
        f.order_.push_back(name);
        // A later column of the same name replaces the earlier one, while order_ has already
        // recorded both positions.
        f.cols_.insert_or_assign(name, pad_to(s, f.n_rows_));
    }
    return f;
}

TarnDFrame TarnDFrame::from_typed_columns(std::vector<std::string> names, std::vector<generic::TypedColumn> columns,
                                          std::uint64_t n_rows, generic::Block source, std::size_t source_size) {
    std::vector<Series> typed(columns.size());
    // One column per piece, and each piece writes only its own slots of typed, so the workers need
    // no lock.
    pool::for_each_chunk(columns.size(), 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) {
            generic::TypedColumn& c = columns[i];
            switch (c.type) {
            case generic::ColumnType::Numbers: typed[i] = Series::f64_shared(std::move(c.numbers)); continue;
            case generic::ColumnType::Flags: typed[i] = Series::boolean(std::move(c.flags)); continue;
            case generic::ColumnType::Texts: break;
            // Leaves a default series in the slot; for Unused columns the loop over the names
            // skips it.
            default: continue;
            }
            // A text column keeps only its own bytes, copied out of the file,
            // unless its texts are most of the file: then it keeps the file.
            std::size_t bytes = 0;
            for (std::string_view t : c.texts.cells) bytes += t.size();
            if (!source || !generic::keep_source(bytes, source_size)) {
                typed[i] = Series::str(generic::compact_texts(std::move(c.texts.cells)));
                continue;
            }
            // The column's cells still point into the file's bytes, so it must hold a share of
            // them from here on.
            c.texts.blocks.push_back(source);
            typed[i] = Series::str(std::move(c.texts));
        }
    });
    // Unless kept, the file's bytes go before the names are copied (a name
    // may be huge).
    source.reset();
    TarnDFrame f;
    f.n_rows_ = n_rows;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i < columns.size() && columns[i].type == generic::ColumnType::Unused) continue;
        // A name beyond the last parsed column gets a column of NaN, so that every name in order_
        // can be looked up.
        f.cols_.insert_or_assign(names[i], i < typed.size() ? typed[i]
                                                            : Series::f64(std::vector<double>(
                                                                  n_rows, std::numeric_limits<double>::quiet_NaN())));
    }
    // Moved last, because the loop above still reads the names.
    f.order_ = std::move(names);
    return f;
}

const Series* TarnDFrame::find(const std::string& name) const {
    const auto it = cols_.find(name);
    return it == cols_.end() ? nullptr : &it->second;
}

const Series& TarnDFrame::get(const std::string& name) const {
    const Series* s = find(name);
    if (s == nullptr) throw NoColumn{name};
    return *s;
}

std::vector<std::string> TarnDFrame::numeric_columns() const {
    std::vector<std::string> out;
    for (const std::string& name : order_) {
        // A numeric name that order_ repeats is listed once per position.
        if (get(name).kind() == Kind::F64) out.push_back(name);
    }
    return out;
}

TarnDFrame TarnDFrame::row_take(std::span<const std::uint64_t> positions) const {
    // The largest position of each piece tells whether the piece holds one
    // past the end; only then is the piece searched for it.
    const std::size_t m = positions.size();
    const std::size_t workers = pool::worker_count();
    // About four pieces per worker, rounded up, but never shorter than PARALLEL_FROM / 4, so short
    // inputs are not cut into tiny pieces.
    const std::size_t len = std::max<std::size_t>(PARALLEL_FROM / 4, (m + workers * 4 - 1) / (workers * 4));
    std::vector<std::uint64_t> largest(pool::chunk_count(m, len), 0);
    pool::for_each_chunk(m, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint64_t top = 0;
        for (std::size_t i = lo; i < hi; ++i) top = std::max(top, positions[i]);
        largest[c] = top;
    });
    // Pieces are checked in order, so the error names the first bad position in the input, not the
    // largest. With 5 rows and positions 1, 9, 7 the piece's largest is 9, and the search also
    // stops at 9; with 1, 7, 9 it reports 7.
    for (std::size_t c = 0; c < largest.size(); ++c) {
        if (largest[c] < n_rows_) continue;
        const auto piece = positions.subspan(c * len, std::min(len, m - c * len));
        const std::uint64_t p =
            *std::find_if(piece.begin(), piece.end(), [&](std::uint64_t q) { return q >= n_rows_; });
        throw std::out_of_range("row position " + std::to_string(p) + " past the end of a frame of " +
                                std::to_string(n_rows_) + " rows");
    }
    return map_columns(m, [&](const Series& s) { return s.take(positions); });
}

TarnDFrame TarnDFrame::map_columns(std::uint64_t n_rows, pool::FunctionRef<Series(const Series&)> fn) const {
    // Distinct columns in order (a repeated name shows one column).
    std::vector<const std::string*> names;
    for (const auto& [name, s] : cols_) names.push_back(&name);
    // Sorting fixes which column each piece handles, independent of the hash map's iteration
    // order.
    std::sort(names.begin(), names.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    std::vector<Series> out(names.size());
    pool::for_each_chunk(names.size(), 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        // fn runs on several workers at once, so it must not change shared state without its own
        // locking. Its result should hold n_rows cells, since the length is not checked here.
        for (std::size_t i = lo; i < hi; ++i) out[i] = fn(cols_.at(*names[i]));
    });
    TarnDFrame f;
    f.order_ = order_;
    f.n_rows_ = n_rows;
    for (std::size_t i = 0; i < names.size(); ++i) f.cols_.emplace(*names[i], std::move(out[i]));
    return f;
}

TarnDFrame TarnDFrame::select(const std::vector<std::string>& names) const {
    TarnDFrame f;
    f.n_rows_ = n_rows_;
    // The get call throws at the first unknown name; a name given twice stores the same series
    // again.
    for (const std::string& name : names) f.cols_.insert_or_assign(name, get(name));
    f.order_ = names;
    return f;
}

}  // namespace tarn::dframe
