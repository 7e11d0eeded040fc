// Columns typed while a file is cut into fields. Each piece of the file types
// every field as it meets it and writes the cell at its row of one buffer per
// column, sized once for every row of the file: a column of numbers or flags
// never holds a list of its field texts.
//
// The rules that decide a column's type:
//  - Texts: every column keeps its texts.
//  - Numbers (the table's): numbers when every non-empty field reads as a
//    decimal number and one is non-empty (an empty field is NaN); else
//    texts, a column without a non-empty field among them.
//  - Frame: flags when every non-empty field is true or false in any case of
//    letters and one is non-empty; else numbers when every non-empty field
//    reads as a decimal number (an empty field is NaN, a column without a
//    non-empty field is all NaN); else texts.
//
// A piece keeps its own guess per column. When a guess turns to texts midway,
// or the pieces' guesses disagree, the rows already typed need their texts:
// the reader cuts those rows of the piece once more (`texts_wanted`).
//
//   TypedColumns cols(TypingRule::Numbers, {1, 1});
//   cols.size_rows(rows);                       // every piece's rows counted first
//   PieceTyper piece(cols, first_row, text);    // one per piece, on its worker
//   piece.put(k, row, first_row + row, field); ...
//   cols.decide(pieces); cols.texts_wanted(piece, rows) ... cut again, put_text(k, row, field)
//   std::vector<TypedColumn> out = cols.finish(pieces, piece_rows, blocks);
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "kit/large_buffer.h"
#include "kit/numread.h"
#include "services/data/generic/text_cells.h"

namespace tarn::generic {

enum class TypingRule : std::uint8_t { Texts, Numbers, Frame };

// What a column holds; within a piece, what it holds so far. Empty: only empty
// fields so far (the table's and the frame's rules). Unused: a field no column shows (the
// earlier field of a repeated name), neither typed nor kept.
enum class ColumnType : std::uint8_t { Empty, Flags, Numbers, Texts, Unused };

// 1 for "true", 0 for "false", in any case of letters; -1 for any other text.
inline int flag_word(std::string_view text) {
    const auto lower = [&](std::size_t i) { return static_cast<char>(text[i] | 0x20); };
    if (text.size() == 4 && lower(0) == 't' && lower(1) == 'r' && lower(2) == 'u' && lower(3) == 'e') return 1;
    if (text.size() == 5 && lower(0) == 'f' && lower(1) == 'a' && lower(2) == 'l' && lower(3) == 's' &&
        lower(4) == 'e')
        return 0;
    return -1;
}

struct TypedColumn {
    ColumnType type = ColumnType::Texts;
    kit::UnwrittenDoubles numbers;    // a Numbers column
    std::vector<std::uint8_t> flags;  // a Flags column
    TextCells texts;                  // a Texts column
};

class PieceTyper;

class TypedColumns {
public:
    // `used[k]` false: field k is read but no column shows it.
    TypedColumns(TypingRule rule, std::vector<std::uint8_t> used);
    ~TypedColumns();

    TypingRule rule() const { return rule_; }
    std::size_t width() const { return used_.size(); }
    std::size_t rows() const { return rows_; }

    // Every buffer holds `rows` cells from now on: set once before the pieces
    // write, or grown (the cells written kept) while a single run writes.
    void size_rows(std::size_t rows);
    // Makes, all at once, the buffers the fields of one record (the first)
    // ask for, so the pieces seldom make one while the others wait.
    void prepare(std::span<const std::string_view> record);

    // After every piece ran: each column's type.
    void decide(std::span<const PieceTyper> pieces);
    // Per column, how many of the piece's first rows need their texts cut
    // once more (0 for none); empty when no column needs any.
    std::vector<std::size_t> texts_wanted(const PieceTyper& piece, std::size_t piece_rows) const;
    // The text of row `row` (of the file) of column k, cut again.
    void put_text(std::size_t k, std::size_t row, std::string_view field) { texts(k)[row] = field; }

    // The columns, `rows()` cells each; a Texts column keeps `blocks`, which
    // its views may point into.
    std::vector<TypedColumn> finish(std::span<const PieceTyper> pieces, std::span<const std::size_t> piece_rows,
                                    const std::vector<Block>& blocks);

private:
    friend class PieceTyper;
    struct Buffers;

    // The buffer of column k, made (`rows()` cells) on first use.
    double* numbers(std::size_t k);
    std::uint8_t* flags(std::size_t k);
    std::string_view* texts(std::size_t k);

    TypingRule rule_;
    std::vector<std::uint8_t> used_;
    std::vector<ColumnType> types_;
    std::size_t rows_ = 0;
    std::unique_ptr<Buffers[]> buffers_;
};

// The guesses and cells of one piece of the file, whose rows start at
// `first_row`. `text`: the bytes most fields lie in (the file's), every one
// of which may be read; numbers there are read from the bytes around them.
class PieceTyper {
public:
    PieceTyper(TypedColumns& columns, std::size_t first_row, std::string_view text = {});

    std::size_t first_row() const { return first_; }
    ColumnType type(std::size_t k) const { return slots_[k].type; }
    // The first rows of the piece whose texts a column turned texts has not.
    std::size_t rows_untexted(std::size_t k) const { return slots_[k].untexted; }

    // Field k of the piece's record `row` (counted from the piece's first),
    // which is row `at` of the file (first_row() + row).
    void put(std::size_t k, std::size_t row, std::size_t at, std::string_view field) {
        // Only the buffer of the slot's type is set, once it was looked up.
        Slot& s = slots_[k];
        if (s.texts != nullptr) {
            s.texts[at] = field;
            return;
        }
        if (s.numbers != nullptr && kit::read_decimal_in(field, text_, s.numbers[at])) return;
        if (s.type != ColumnType::Unused) change(k, row, field);
    }

    // The buffers moved (the columns grew): looks them up again when next
    // written.
    void refresh();

private:
    struct Slot {
        ColumnType type = ColumnType::Texts;
        std::size_t untexted = 0;
        double* numbers = nullptr;
        std::uint8_t* flags = nullptr;
        std::string_view* texts = nullptr;
    };

    // A field the slot's guess does not take at once: an empty one, a flag,
    // or one that changes the guess.
    void change(std::size_t k, std::size_t row, std::string_view field);
    void become(Slot& s, std::size_t k, ColumnType type);

    TypedColumns* columns_;
    std::size_t first_;
    std::string_view text_;
    std::vector<Slot> slots_;
};

}  // namespace tarn::generic
