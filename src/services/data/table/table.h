// `Table`: a small table of named columns of cells, never changed once
// built. Every operation reads a source table and builds a new one; the
// binding layer converts Python values to cells and back.
//
// Columns are typed and immutable (column.h), so a result shares every column
// it keeps unchanged with its source: nothing done to a result is ever seen in
// the source, because no one writes a column after it is built.
//
// Columns may differ in length. Operations that walk rows by position up to
// the row count (head, row export, sorting, pivot, join) first check that every
// column they read holds that many cells and otherwise raise
// `TableError::Value` naming the column, so no column is ever read past its end.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kit/memory_guard.h"
#include "services/data/table/column.h"

namespace tarn::table {

// What an operation raises; the binding layer maps the kind to the Python
// exception of the same name.
struct TableError : std::runtime_error {
    enum class Kind { Key, Value, Type };
    Kind kind;
    // The whole message, a NUL byte of a caller's name included.
    std::string message;
    TableError(Kind k, const std::string& text) : std::runtime_error(text), kind(k), message(text) {}
};

// KeyError "no column '{}'".
[[noreturn]] void no_column(std::string_view name);

struct Table {
    std::vector<std::string> order;                   // presentation order; a name may repeat
    std::unordered_map<std::string, Column> columns;  // one entry per distinct name
    std::uint64_t rows = 0;

    // The cells of a column, or the KeyError of an absent name.
    const Column& column(std::string_view name) const;
    const Column* find(std::string_view name) const;
    std::vector<double> col_f64(std::string_view name) const;
    std::vector<std::string> col_str(std::string_view name) const;

    // ValueError "column '{}' holds {} cells, fewer than the {} rows read" for
    // the first column (in column order) shorter than `k`.
    void require_rows(std::uint64_t k) const;
    // The same for one column.
    static void require_rows(std::string_view name, const Column& column, std::uint64_t k);
    // Stores a column under a name, appending the name to the order; a
    // repeated name replaces the earlier column and stands twice in the order.
    void put(const std::string& name, Column column);
};

// Results whose size comes from the caller (a huge pivot or join) are checked
// before anything is built, so they fail cleanly instead of exhausting memory.
using kit::require_memory;

// Builds a table from named columns in order; the row count is the longest
// column's length, a repeated name replaces the earlier cells.
Table from_columns(std::vector<std::pair<std::string, Cells>> columns);
Table from_columns(std::vector<std::pair<std::string, Column>> columns);

// Column access and export.
Table select(const Table& t, const std::vector<std::string>& names);
Table head(const Table& t, std::uint64_t n);
// A copy (what `pipe` hands on): the columns are shared.
Table copy(const Table& t);

// `Table.from_csv`: the file's columns in header order, a column of numbers
// when every field reads as one, else of texts. Raises `loader::CsvError`.
Table from_csv(std::string_view path);

}  // namespace tarn::table
