// The frame store: named columns in a fixed order with one row count, never
// changed after construction. A new frame that keeps a column shares it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/worker_pool.h"
#include "services/data/dframe/series.h"
#include "services/data/generic/typed_columns.h"

namespace tarn::dframe {

// Thrown for a column a frame lacks; the binding layer raises KeyError
// "no column '{}'" with the name.
struct NoColumn {
    std::string name;
};

class TarnDFrame {
public:
    TarnDFrame() = default;
    // Columns given in order; a repeated name keeps every position and every
    // position shows the last column given under it. Columns shorter than the
    // longest (or than `min_rows`) are completed with missing cells (NaN, "",
    // false), so every column holds exactly `n_rows` cells.
    static TarnDFrame from_columns(std::vector<std::pair<std::string, Series>> columns, std::uint64_t min_rows = 0);
    // One column per name, typed by the text rule as the file was cut
    // (typed_columns.h), `n_rows` cells each; a column no name shows (the
    // earlier of a repeated name) is `Unused`. A text column's views may point
    // into `source` (a file's `source_size` bytes, held by no column): it
    // keeps them there when its texts are most of those bytes, else it copies
    // its texts into a block of its own, all columns at once on the worker pool.
    static TarnDFrame from_typed_columns(std::vector<std::string> names, std::vector<generic::TypedColumn> columns,
                                         std::uint64_t n_rows, generic::Block source = {},
                                         std::size_t source_size = 0);

    const std::vector<std::string>& order() const { return order_; }
    std::uint64_t n_rows() const { return n_rows_; }
    // Throws NoColumn.
    const Series& get(const std::string& name) const;
    const Series* find(const std::string& name) const;
    std::vector<std::string> numeric_columns() const;
    // Same order, every column gathered at `positions`; a position at or past
    // `n_rows` throws std::out_of_range before anything is built.
    TarnDFrame row_take(std::span<const std::uint64_t> positions) const;
    // Same order, every column rebuilt by `fn` into `n_rows` cells, the
    // columns side by side on the worker pool.
    TarnDFrame map_columns(std::uint64_t n_rows, core::worker_pool::FunctionRef<Series(const Series&)> fn) const;
    // `order` exactly as given, columns shared; throws NoColumn at the first
    // unknown name.
    TarnDFrame select(const std::vector<std::string>& names) const;

private:
    std::vector<std::string> order_;
    std::unordered_map<std::string, Series> cols_;
    std::uint64_t n_rows_ = 0;
};

// Completes a column with missing cells up to `n` cells (unchanged when it
// already holds n).
Series pad_to(const Series& s, std::size_t n);

}  // namespace tarn::dframe
