// One column of a `Table`, stored by the kind of its cells: numbers as one
// buffer of doubles, texts as views into shared blocks, booleans as one byte
// each. A column holding cells of several kinds keeps a kind byte per cell
// beside the numbers and texts. The buffers are immutable and shared: a result
// table that keeps a column unchanged holds the very buffers of its source,
// which no one ever writes. A `Cell` is made only where a caller asks for one.
//
//   const Column& c = t.column("v");
//   if (c.kind() == Column::Kind::Num) use(c.nums());   // no copy
//   else for (std::size_t i = 0; i < c.size(); ++i) use(c.f64_at(i));
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/large_buffer.h"
#include "services/data/generic/text_cells.h"

namespace tarn::table {

using generic::TextCells;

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

// The position a gather fills with the column's missing cell.
inline constexpr std::size_t MISSING = static_cast<std::size_t>(-1);

class Column {
public:
    // Mixed: per cell one of the three cell kinds, in the order of `Cell`.
    enum class Kind : std::uint8_t { Num, Str, Bool, Mixed };
    enum CellKind : std::uint8_t { NUM = 0, STR = 1, BOOL = 2 };

    Column();  // no cells
    static Column numbers(std::vector<double> values);
    // Numbers held elsewhere (another column's, an unwritten buffer the
    // caller filled), without a copy.
    static Column numbers(kit::SharedDoubles values);
    static Column texts(TextCells texts);
    static Column texts(std::shared_ptr<const TextCells> texts);
    static Column flags(std::vector<std::uint8_t> values);
    static Column flags(std::shared_ptr<const std::vector<std::uint8_t>> values);
    // The narrowest kind that holds the cells.
    static Column of_cells(std::span<const Cell> cells);

    Kind kind() const { return kind_; }
    std::size_t size() const;

    // The buffers: numbers (Num, and Mixed, where a boolean cell holds 1 or
    // 0 and a text cell 0), text views (Str, and Mixed, empty for non-text
    // cells), bytes (Bool values, Mixed cell kinds).
    std::span<const double> nums() const;
    std::span<const std::string_view> strs() const;
    std::span<const std::uint8_t> bytes() const;
    // The blocks the text views point into (Str and Mixed).
    const std::vector<generic::Block>& text_blocks() const;

    CellKind cell_kind(std::size_t i) const;
    // The numeric reading of a cell: the number, 1 or 0, or the text read as
    // a decimal number (0.0 when it does not read as one).
    double f64_at(std::size_t i) const;
    // The text form of a cell.
    void put_str(std::size_t i, std::string& out) const;
    Cell cell(std::size_t i) const;
    // True when some cell is a text.
    bool has_text() const;

    // The numeric reading and the text form of every cell, in order.
    std::vector<double> to_f64() const;
    std::vector<std::string> to_str() const;

    // Cell i of the result is cell positions[i], or `missing` where the
    // position is MISSING. Every other position lies inside the column.
    Column take(std::span<const std::size_t> positions) const;
    Column take(std::span<const std::size_t> positions, const Cell& missing) const;
    // The first k cells (k at most the size).
    Column prefix(std::size_t k) const;

private:
    Kind kind_ = Kind::Num;
    kit::SharedDoubles nums_;
    std::shared_ptr<const TextCells> texts_;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;

    friend class ColumnBuilder;
};

// Cells of any kinds appended one by one; `finish` gives the narrowest column
// that holds them. Only what the cells need is kept: a column of one kind
// costs one buffer of that kind. Texts are copied into blocks that never move,
// or stay in the shared blocks of a column appended whole.
class ColumnBuilder {
public:
    void reserve(std::size_t n);
    void add(const Cell& cell);
    void add_num(double v) { push(Column::NUM, v, {}); }
    void add_bool(bool b) { push(Column::BOOL, b ? 1.0 : 0.0, {}); }
    void add_text(std::string_view text);
    // Appends every cell of `c`.
    void append(const Column& c);
    // n copies of one cell.
    void repeat(const Cell& cell, std::size_t n);
    std::size_t size() const { return count_; }
    Column finish() &&;

private:
    void push(Column::CellKind k, double num, std::string_view text);

    std::size_t count_ = 0;
    std::size_t reserved_ = 0;
    Column::CellKind first_ = Column::NUM;
    bool mixed_ = false;
    bool any_[3] = {false, false, false};
    std::vector<std::uint8_t> kinds_;       // once mixed
    std::vector<double> nums_;              // once a number or boolean came
    generic::TextViews views_;              // once a text came
    std::vector<generic::Block> blocks_;  // of the columns appended
    generic::TextArena own_;                                  // of the texts added
};

// The upper column's cells followed by the lower one's.
Column concat_columns(const Column& upper, const Column& lower);

}  // namespace tarn::table
