/*
 * Turns long frames into wide ones (pivot, crosstab) and wide ones into long (melt). The first two
 * number the distinct texts of two key columns with key_list, add up the rows in a flat grid sized
 * by grid_cells, and hand the grid to wide_frame as one vector per result column. melt repeats the
 * id columns once per value column, lays the value columns end to end, and names the source of
 * each row in a text column; these three parts must use the same row order.
 */
#include "services/data/dframe/combine/reshape.h"

#include <cmath>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "kit/large_buffer.h"
#include "kit/memory_guard.h"
#include "services/data/dframe/aggregate/agg_names.h"
#include "services/data/dframe/combine/gather.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/select/keys.h"

namespace tarn::dframe::combine {

namespace {

using Columns = std::vector<std::pair<std::string, Series>>;

// The distinct texts of a key column, first appearance first, and the key
// position of every row.
struct KeyList {
    // row_groups[i] is the position in `texts` of row i's key, and the grids use it directly as a
    // row or column number.
    keys::Numbering numbering;
    std::vector<std::string> texts;
};

KeyList key_list(const Series& s) {
    KeyList k{keys::by_text(s), {}};
    k.texts = keys::group_texts(s, k.numbering);
    return k;
}

// Cells of an R x K grid; the product is checked before anything is held.
std::size_t grid_cells(std::size_t rows, std::size_t cols, std::size_t arrays) {
    std::size_t cells = 0;
    // A product too large for size_t is reported as lack of memory; wrapped to a small number, it
    // would give a grid that later indexes run past.
    if (__builtin_mul_overflow(rows, cols, &cells)) throw std::bad_alloc();
    kit::require_memory(cells, arrays * sizeof(double));
    return cells;
}

// values[k] goes under the name cols.texts[k] and holds one number per text in `rows`, in the same
// order. The row keys themselves become the first column.
TarnDFrame wide_frame(const std::string& key_name, const KeyList& rows, const KeyList& cols,
                      std::vector<std::vector<double>> values) {
    Columns out;
    push_column(out, key_name, str_series(rows.texts));
    for (std::size_t k = 0; k < cols.texts.size(); ++k) push_column(out, cols.texts[k], Series::f64(std::move(values[k])));
    return TarnDFrame::from_columns(std::move(out), rows.texts.size());
}

}  // namespace

TarnDFrame pivot(const TarnDFrame& f, const std::string& index, const std::string& columns,
                 const std::string& values, const std::string& agg) {
    const Agg how = agg_named(COLUMN_AGGS, agg, "TarnDFrame.pivot");
    const Series& row_col = f.get(index);
    const Series& col_col = f.get(columns);
    const Series& val_col = f.get(values);
    const KeyList rows = key_list(row_col);
    const KeyList cols = key_list(col_col);
    const std::size_t R = rows.texts.size();
    const std::size_t K = cols.texts.size();
    // Four grids are held at once: sum, count, least and greatest.
    const std::size_t cells = grid_cells(R, K, 4);
    std::vector<double> scratch;
    const std::span<const double> v = f64_cells(val_col, scratch);
    std::vector<double> sum(cells, 0.0), count(cells, 0.0);
    // Starting at the infinities lets the first number replace both bounds. A NaN fails both
    // comparisons in the loop and leaves them as they are.
    std::vector<double> lo(cells, std::numeric_limits<double>::infinity());
    std::vector<double> hi(cells, -std::numeric_limits<double>::infinity());
    // The shortest of the three lists sets the end, so no list is read past its last cell.
    const std::size_t n = std::min({rows.numbering.row_groups.size(), cols.numbering.row_groups.size(), v.size()});
    for (std::size_t i = 0; i < n; ++i) {
        // The grid lies row by row: with K = 3, row key 2 and column key 1 share cell 2 * 3 + 1 =
        // 7.
        const std::size_t c = rows.numbering.row_groups[i] * K + cols.numbering.row_groups[i];
        const double x = v[i];
        // A NaN is added and counted like any value, so it turns the cell's sum and mean into NaN,
        // while the least and greatest pass over it.
        sum[c] += x;
        count[c] += 1.0;
        if (x < lo[c]) lo[c] = x;
        if (x > hi[c]) hi[c] = x;
    }
    std::vector<std::vector<double>> out(K, std::vector<double>(R));
    for (std::size_t r = 0; r < R; ++r) {
        for (std::size_t k = 0; k < K; ++k) {
            const std::size_t c = r * K + k;
            // A key pair that occurs in no row stays NaN, for Agg::Count too; crosstab gives 0 for
            // such a pair.
            double value = std::nan("");
            // A cell whose values are all NaN keeps lo above hi: it has no
            // least or greatest value.
            const bool numbers = lo[c] <= hi[c];
            if (count[c] > 0) {
                switch (how) {
                case Agg::Sum: value = sum[c]; break;
                case Agg::Count: value = count[c]; break;
                case Agg::Min: value = numbers ? lo[c] : value; break;
                case Agg::Max: value = numbers ? hi[c] : value; break;
                // What is not listed above gives the mean: values 2 and 4 make 6 / 2 = 3.
                default: value = sum[c] / count[c]; break;
                }
            }
            out[k][r] = value;
        }
    }
    return wide_frame(index, rows, cols, std::move(out));
}

TarnDFrame crosstab(const TarnDFrame& f, const std::string& row_col, const std::string& col_col) {
    const Series& a = f.get(row_col);
    const Series& b = f.get(col_col);
    const KeyList rows = key_list(a);
    const KeyList cols = key_list(b);
    const std::size_t R = rows.texts.size();
    const std::size_t K = cols.texts.size();
    std::vector<double> count(grid_cells(R, K, 1), 0.0);
    const std::size_t n = std::min(rows.numbering.row_groups.size(), cols.numbering.row_groups.size());
    for (std::size_t i = 0; i < n; ++i) count[rows.numbering.row_groups[i] * K + cols.numbering.row_groups[i]] += 1.0;
    std::vector<std::vector<double>> out(K, std::vector<double>(R));
    for (std::size_t r = 0; r < R; ++r) {
        for (std::size_t k = 0; k < K; ++k) out[k][r] = count[r * K + k];
    }
    return wide_frame(row_col, rows, cols, std::move(out));
}

namespace {

// With `times` 0 the result is empty, which melt relies on when it gets no value columns.
template <class T, class Out = std::vector<T>>
Out repeated(std::span<const T> cells, std::size_t times) {
    Out out;
    out.reserve(cells.size() * times);
    for (std::size_t t = 0; t < times; ++t) out.insert(out.end(), cells.begin(), cells.end());
    return out;
}

// `cells` `times` over, one after the other, in an unwritten buffer.
kit::UnwrittenDoubles repeated_numbers(std::span<const double> cells, std::size_t times) {
    kit::UnwrittenDoubles out = kit::large_unwritten(cells.size() * times);
    for (std::size_t t = 0; t < times; ++t) std::copy(cells.begin(), cells.end(), out.data() + t * cells.size());
    return out;
}

Series repeat_column(const Series& s, std::size_t times) {
    if (times == 1) return s;  // the column itself, shared
    switch (s.kind()) {
    case Kind::F64: return Series::f64_shared(repeated_numbers(s.f64s(), times));
    case Kind::Bool: return Series::boolean(repeated(s.bools(), times));
    case Kind::Str: {
        StrCells out;
        out.cells = repeated<std::string_view, generic::TextViews>(s.strs(), times);
        // The views are repeated but the texts are not, so holding the source's blocks once is
        // enough for all copies.
        out.blocks = s.str_blocks();
        return Series::str(std::move(out));
    }
    }
    return {};
}

}  // namespace

TarnDFrame melt(const TarnDFrame& f, const std::vector<std::string>& id_vars,
                const std::vector<std::string>& value_vars) {
    // Starts true, so an empty value_vars takes the number path and ends in an empty value column
    // over n * 0 = 0 rows.
    bool numeric = true;
    for (const std::string& name : value_vars) {
        // An absent name only clears `numeric` here. The error comes from `get` further down,
        // after the id columns have been looked up.
        const Series* s = f.find(name);
        numeric = numeric && s != nullptr && s->kind() == Kind::F64;
    }
    const std::size_t n = static_cast<std::size_t>(f.n_rows());
    const std::size_t v = value_vars.size();
    kit::require_memory(n, v * sizeof(double));
    Columns out;
    // Row i of value column j lands at j * n + i. Repeating whole id columns gives that order, and
    // `variable` and `value` follow it.
    for (const std::string& name : id_vars) push_column(out, name, repeat_column(f.get(name), v));
    // One shared text per value column name, referenced by every row of its block.
    std::string names_block;
    for (const std::string& name : value_vars) names_block += name;
    // The text must be complete before views are taken, since growing it could move the bytes.
    // Names "a" and "bc" make "abc", with views at 0 of length 1 and at 1 of length 2.
    auto block = std::make_shared<std::string>(std::move(names_block));
    StrCells variable;
    variable.cells.reserve(n * v);
    std::size_t at = 0;
    for (const std::string& name : value_vars) {
        variable.cells.insert(variable.cells.end(), n, std::string_view(block->data() + at, name.size()));
        at += name.size();
    }
    variable.blocks.push_back(block);
    Series value;
    if (numeric && v == 1) {
        value = f.get(value_vars[0]);  // one value column: that column itself, shared
    } else if (numeric) {
        kit::UnwrittenDoubles cells = kit::large_unwritten(n * v);
        for (std::size_t j = 0; j < v; ++j) {
            const auto col = f.get(value_vars[j]).f64s();
            std::copy(col.begin(), col.end(), cells.data() + j * n);
        }
        value = Series::f64_shared(std::move(cells));
    } else {
        // One value column that is not F64 makes them all text, the number columns included.
        StrCells cells;
        for (const std::string& name : value_vars) {
            const StrCells part = text_cells(f.get(name));
            cells.cells.insert(cells.cells.end(), part.cells.begin(), part.cells.end());
            // `part` ends with each turn of the loop, so its blocks have to be taken over along
            // with its views.
            cells.blocks.insert(cells.blocks.end(), part.blocks.begin(), part.blocks.end());
        }
        value = Series::str(std::move(cells));
    }
    push_column(out, "variable", Series::str(std::move(variable)));
    push_column(out, "value", std::move(value));
    return TarnDFrame::from_columns(std::move(out), n * v);
}

}  // namespace tarn::dframe::combine
