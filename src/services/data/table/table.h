// `Table`: a small table of named columns of cells, never changed once
// built. Every operation reads a source table and builds a new one; the
// binding layer converts Python values to cells and back.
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
#include <variant>
#include <vector>

#include "kit/memory_guard.h"

namespace tarn::table {

// One table value: a number, a text or a boolean, in this order of variants.
struct Cell {
    std::variant<double, std::string, bool> v;

    static Cell num(double x) { return Cell{x}; }
    static Cell str(std::string s) { return Cell{std::move(s)}; }
    static Cell boolean(bool b) { return Cell{b}; }

    bool is_num() const { return v.index() == 0; }
    bool is_str() const { return v.index() == 1; }
    bool is_bool() const { return v.index() == 2; }
    double num_value() const { return std::get<0>(v); }
    const std::string& str_value() const { return std::get<1>(v); }
    bool bool_value() const { return std::get<2>(v); }

    // The text form: the text itself, "true"/"false", or the number's cell form.
    std::string as_str() const;
    void put_str(std::string& out) const;
    // The numeric reading: the number, 1 or 0, or the text read as a decimal
    // number (0.0 when it does not read as one).
    double as_f64() const;
};

using Cells = std::vector<Cell>;

// What an operation raises; the binding layer maps the kind to the Python
// exception of the same name.
struct TableError : std::runtime_error {
    enum class Kind { Key, Value, Type };
    Kind kind;
    TableError(Kind k, const std::string& message) : std::runtime_error(message), kind(k) {}
};

// KeyError "no column '{}'".
[[noreturn]] void no_column(std::string_view name);

struct Table {
    std::vector<std::string> order;                // presentation order; a name may repeat
    std::unordered_map<std::string, Cells> cells;  // one entry per distinct name
    std::uint64_t rows = 0;

    // The cells of a column, or the KeyError of an absent name.
    const Cells& column(std::string_view name) const;
    const Cells* find(std::string_view name) const;
    std::vector<double> col_f64(std::string_view name) const;
    std::vector<std::string> col_str(std::string_view name) const;

    // ValueError "column '{}' holds {} cells, fewer than the {} rows read" for
    // the first column (in column order) shorter than `k`.
    void require_rows(std::uint64_t k) const;
    // The same for one column.
    static void require_rows(std::string_view name, const Cells& column, std::uint64_t k);
};

// Results whose size comes from the caller (a huge pivot or join) are checked
// before anything is built, so they fail cleanly instead of exhausting memory.
using kit::require_memory;

// n copies of one cell.
Cells repeat_cell(const Cell& cell, std::size_t n);

// Builds a table from named columns in order; the row count is the longest
// column's length, a repeated name replaces the earlier cells.
Table from_columns(std::vector<std::pair<std::string, Cells>> columns);

// Column access and export.
Table select(const Table& t, const std::vector<std::string>& names);
Table head(const Table& t, std::uint64_t n);
// A full copy (what `pipe` hands on).
Table copy(const Table& t);

// `Table.from_csv`: the file's columns in header order, a column of numbers
// when every field reads as one, else of texts. Raises `loader::CsvError`.
Table from_csv(std::string_view path);

}  // namespace tarn::table
