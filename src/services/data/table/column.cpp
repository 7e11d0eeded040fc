/*
 * Stores a table column as numbers, texts, flags or a mix of them, and reads, gathers and joins
 * such columns. The factory functions wrap finished storage; `ColumnBuilder` takes cells one by
 * one and settles the kind only in `finish`. In a Mixed column three arrays run in parallel by
 * row: `bytes_` holds the cell's kind, `nums_` its number or flag, `texts_` its text. Texts are
 * views, so the blocks they point into have to travel with the column. `take` serves row
 * selection, with MISSING marking a row that has no source.
 */
#include "services/data/table/column.h"

#include <algorithm>

#include "core/worker_pool.h"
#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "kit/numread.h"

namespace tarn::table {

namespace {

// Text that does not read as a decimal counts as 0.0, so "abc" and a written "0" cannot be told
// apart afterwards.
double text_f64(std::string_view text) { return kit::read_decimal(text).value_or(0.0); }

// Long gathers (the rows of a join) run in pieces on the worker pool, each
// piece writing its own cells. Numbers land in a buffer no thread writes
// before its piece does.
template <class T, class Out = std::vector<T>>
Out gather(std::span<const T> from, std::span<const std::size_t> positions, T missing) {
    Out out;
    // Reserving first gives `out` its address without touching the memory, so the huge-page advice
    // comes before the first write; `resize` then stays within that capacity and does not move the
    // buffer.
    out.reserve(positions.size());
    kit::advise_huge_pages(out.data(), positions.size() * sizeof(T));
    out.resize(positions.size());
    const std::size_t workers = core::worker_pool::worker_count();
    // A piece has at least 32768 cells, so short gathers are not split. With 8 workers, 4,000,000
    // positions give pieces of 4,000,000 / 32 + 1 = 125,001 cells, about four per worker.
    const std::size_t len = std::max<std::size_t>(std::size_t{1} << 15, positions.size() / (workers * 4) + 1);
    core::worker_pool::for_each_chunk(positions.size(), len, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) {
            const std::size_t p = positions[i];
            // MISSING is tested before `from` is indexed. Any other position is used unchecked and
            // must be below `from.size()`.
            out[i] = p == MISSING ? missing : from[p];
        }
    });
    return out;
}

bool any_missing(std::span<const std::size_t> positions) {
    return std::find(positions.begin(), positions.end(), MISSING) != positions.end();
}

}  // namespace

void Cell::put_str(std::string& out) const {
    // The case numbers are the positions of the alternatives in the variant `v`: number, text,
    // then flag. Reordering them there would break this switch and the one in `as_f64`.
    switch (v.index()) {
    case 0: kit::put_cell_num(out, num_value()); break;
    case 1: out += str_value(); break;
    default: out += bool_value() ? "true" : "false"; break;
    }
}

std::string Cell::as_str() const {
    if (is_str()) return str_value();
    std::string s;
    put_str(s);
    return s;
}

double Cell::as_f64() const {
    switch (v.index()) {
    case 0: return num_value();
    case 1: return text_f64(str_value());
    default: return bool_value() ? 1.0 : 0.0;
    }
}

Column::Column() = default;

Column Column::numbers(std::vector<double> values) { return numbers(kit::SharedDoubles(std::move(values))); }

// `kind_` keeps its default here, so this relies on a default `Column` being of kind Num.
Column Column::numbers(kit::SharedDoubles values) {
    Column c;
    c.nums_ = std::move(values);
    return c;
}

Column Column::texts(TextCells texts) { return Column::texts(std::make_shared<const TextCells>(std::move(texts))); }

// The pointer must not be null: `size` and the cell readers dereference `texts_` for a Str column
// without a check.
Column Column::texts(std::shared_ptr<const TextCells> texts) {
    Column c;
    c.kind_ = Kind::Str;
    c.texts_ = std::move(texts);
    return c;
}

Column Column::flags(std::vector<std::uint8_t> values) {
    return flags(std::make_shared<const std::vector<std::uint8_t>>(std::move(values)));
}

Column Column::flags(std::shared_ptr<const std::vector<std::uint8_t>> values) {
    Column c;
    c.kind_ = Kind::Bool;
    c.bytes_ = std::move(values);
    return c;
}

Column Column::of_cells(std::span<const Cell> cells) {
    ColumnBuilder b;
    b.reserve(cells.size());
    for (const Cell& cell : cells) b.add(cell);
    return std::move(b).finish();
}

std::size_t Column::size() const {
    switch (kind_) {
    case Kind::Num: return nums_.size();
    case Kind::Str: return texts_->cells.size();
    default: return bytes_->size();
    }
}

std::span<const double> Column::nums() const { return nums_.span(); }

// A Num or Bool column has no `texts_`, so it yields an empty span rather than one as long as the
// column.
std::span<const std::string_view> Column::strs() const {
    return texts_ ? std::span<const std::string_view>(texts_->cells) : std::span<const std::string_view>();
}

std::span<const std::uint8_t> Column::bytes() const {
    return bytes_ ? std::span<const std::uint8_t>(*bytes_) : std::span<const std::uint8_t>();
}

Column::CellKind Column::cell_kind(std::size_t i) const {
    switch (kind_) {
    case Kind::Num: return NUM;
    case Kind::Str: return STR;
    case Kind::Bool: return BOOL;
    case Kind::Mixed: break;
    }
    // In a Mixed column the byte is the cell's kind, whereas in a Bool column it is the flag
    // itself. Code that reads `bytes_` has to look at `kind_` first.
    return static_cast<CellKind>((*bytes_)[i]);
}

double Column::f64_at(std::size_t i) const {
    switch (kind_) {
    case Kind::Num: return nums_[i];
    case Kind::Str: return text_f64(texts_->cells[i]);
    case Kind::Bool: return (*bytes_)[i] ? 1.0 : 0.0;
    case Kind::Mixed: break;
    }
    // Number and flag cells of a Mixed column both read from `nums_`, since `bytes_` is taken up
    // by the kinds.
    return (*bytes_)[i] == STR ? text_f64(texts_->cells[i]) : nums_[i];
}

void Column::put_str(std::size_t i, std::string& out) const {
    switch (cell_kind(i)) {
    case NUM: kit::put_cell_num(out, nums_[i]); break;
    case STR: out += texts_->cells[i]; break;
    case BOOL: out += (kind_ == Kind::Bool ? (*bytes_)[i] != 0 : nums_[i] != 0.0) ? "true" : "false"; break;
    }
}

Cell Column::cell(std::size_t i) const {
    switch (cell_kind(i)) {
    case NUM: return Cell::num(nums_[i]);
    case STR: return Cell::str(std::string(texts_->cells[i]));
    case BOOL: break;
    }
    return Cell::boolean(kind_ == Kind::Bool ? (*bytes_)[i] != 0 : nums_[i] != 0.0);
}

bool Column::has_text() const {
    if (kind_ == Kind::Str) return size() > 0;
    if (kind_ != Kind::Mixed) return false;
    // Mixed does not prove that a text is present: `take` keeps the kind even when the rows picked
    // are all numbers, so the kinds are searched.
    return std::find(bytes_->begin(), bytes_->end(), std::uint8_t{STR}) != bytes_->end();
}

std::vector<double> Column::to_f64() const {
    if (kind_ == Kind::Num) return std::vector<double>(nums_.span().begin(), nums_.span().end());
    std::vector<double> out(size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = f64_at(i);
    return out;
}

std::vector<std::string> Column::to_str() const {
    std::vector<std::string> out(size());
    if (kind_ == Kind::Str) {
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = texts_->cells[i];
        return out;
    }
    for (std::size_t i = 0; i < out.size(); ++i) put_str(i, out[i]);
    return out;
}

const std::vector<generic::Block>& Column::text_blocks() const {
    // The function returns a reference, so a column without texts needs an empty list that
    // outlives the call.
    static const std::vector<generic::Block> none;
    return texts_ ? texts_->blocks : none;
}

// Keeps the column's kind whatever rows are picked. A MISSING position becomes 0.0 in a Num
// column, false in a Bool column, and a number cell of 0.0 in a Mixed one.
Column Column::take(std::span<const std::size_t> positions) const {
    switch (kind_) {
    case Kind::Num: return numbers(gather<double, kit::UnwrittenDoubles>(nums_.span(), positions, 0.0));
    case Kind::Bool: return flags(gather<std::uint8_t>(*bytes_, positions, 0));
    case Kind::Str: return texts(generic::gather_texts(*texts_, positions));
    case Kind::Mixed: break;
    }
    Column c;
    c.kind_ = Kind::Mixed;
    c.bytes_ = std::make_shared<const std::vector<std::uint8_t>>(gather<std::uint8_t>(*bytes_, positions, NUM));
    c.nums_ = gather<double, kit::UnwrittenDoubles>(nums_.span(), positions, 0.0);
    c.texts_ = std::make_shared<const TextCells>(generic::gather_texts(*texts_, positions));
    return c;
}

// Gathers like the other `take`, but fills MISSING positions with the given cell, which can change
// the kind. Numbers {1, 2} taken at {1, MISSING} with the empty text as `missing` give a Mixed
// column of 2 and "".
Column Column::take(std::span<const std::size_t> positions, const Cell& missing) const {
    // The missing cell of a column's own kind keeps the column's storage.
    if (kind_ == Kind::Num && missing.is_num())
        return numbers(gather<double, kit::UnwrittenDoubles>(nums_.span(), positions, missing.num_value()));
    if (kind_ == Kind::Bool && missing.is_bool())
        return flags(gather<std::uint8_t>(*bytes_, positions, missing.bool_value() ? 1 : 0));
    if (kind_ == Kind::Str && missing.is_str() && missing.str_value().empty()) {
        // The positions go to `gather_texts` as they are, so both modules must mark an absent row
        // with the same value.
        static_assert(MISSING == generic::NO_CELL);
        return texts(generic::gather_texts(*texts_, positions, true));
    }
    // With no MISSING position the fill cell is irrelevant, and the plain gather avoids rebuilding
    // the column cell by cell.
    if (!any_missing(positions)) return take(positions);
    ColumnBuilder b;
    b.reserve(positions.size());
    for (std::size_t p : positions) {
        if (p == MISSING) b.add(missing);
        else b.add(cell(p));
    }
    return std::move(b).finish();
}

Column Column::prefix(std::size_t k) const {
    // A `k` past the end is no error; it yields the whole column, with text and byte storage
    // shared through the pointers.
    if (k >= size()) return *this;
    std::vector<std::size_t> positions(k);
    for (std::size_t i = 0; i < k; ++i) positions[i] = i;
    return take(positions);
}

// Only notes the size. `push` allocates an array when its first value arrives, so a column of
// numbers never sets aside room for texts or kinds.
void ColumnBuilder::reserve(std::size_t n) { reserved_ = n; }

// Appends one row, padding the array it writes up to `count_` so that index and row agree. Adding
// 5, "a", 7 leaves `nums_` as {5, 0, 7}, `views_` as {"", "a"} and `kinds_` as NUM, STR, NUM;
// `finish` pads the short tail. The text is kept as a view, so its bytes must be held by `own_` or
// `blocks_`.
void ColumnBuilder::push(Column::CellKind k, double num, std::string_view text) {
    if (count_ == 0) {
        first_ = k;
    } else if (!mixed_ && k != first_) {
        mixed_ = true;
        kinds_.reserve(std::max(reserved_, count_ + 1));
        // Kinds are not recorded while the rows agree, so the first differing cell has to fill in
        // `first_` for the rows before it.
        kinds_.assign(count_, first_);
    }
    if (mixed_) kinds_.push_back(k);
    if (k == Column::STR) {
        if (views_.empty()) views_.reserve(std::max(reserved_, count_ + 1));
        views_.resize(count_, std::string_view());
        views_.push_back(text);
    } else {
        if (nums_.empty()) nums_.reserve(std::max(reserved_, count_ + 1));
        nums_.resize(count_, 0.0);
        nums_.push_back(num);
    }
    any_[k] = true;
    ++count_;
}

void ColumnBuilder::add_text(std::string_view text) { push(Column::STR, 0.0, own_.add(text)); }

void ColumnBuilder::add(const Cell& cell) {
    if (cell.is_num()) add_num(cell.num_value());
    else if (cell.is_bool()) add_bool(cell.bool_value());
    else add_text(cell.str_value());
}

// Pushes the views of `c` without copying their characters, which is why its blocks are taken over
// first. Only Str and Mixed columns have a `texts_` to read them from.
void ColumnBuilder::append(const Column& c) {
    const std::size_t n = c.size();
    if (c.kind() == Column::Kind::Str || c.kind() == Column::Kind::Mixed) {
        // Texts stay in the blocks that hold them.
        blocks_.insert(blocks_.end(), c.texts_->blocks.begin(), c.texts_->blocks.end());
    }
    for (std::size_t i = 0; i < n; ++i) {
        switch (c.cell_kind(i)) {
        case Column::NUM: push(Column::NUM, c.nums()[i], {}); break;
        case Column::STR: push(Column::STR, 0.0, c.strs()[i]); break;
        case Column::BOOL: push(Column::BOOL, c.kind() == Column::Kind::Bool ? c.bytes()[i] : c.nums()[i], {}); break;
        }
    }
}

void ColumnBuilder::repeat(const Cell& cell, std::size_t n) {
    if (cell.is_str()) {
        for (std::size_t i = 0; i < n; ++i) add_text(cell.str_value());
        return;
    }
    const double v = cell.is_num() ? cell.num_value() : (cell.bool_value() ? 1.0 : 0.0);
    const Column::CellKind k = cell.is_num() ? Column::NUM : Column::BOOL;
    for (std::size_t i = 0; i < n; ++i) push(k, v, {});
}

// Picks the plainest kind that holds the cells seen, and moves the arrays out, so the builder is
// spent afterwards. With no cells the result is an empty Num column.
Column ColumnBuilder::finish() && {
    const std::size_t n = count_;
    const int kinds = int{any_[0]} + int{any_[1]} + int{any_[2]};
    if (kinds == 0 || (kinds == 1 && any_[Column::NUM])) return Column::numbers(std::move(nums_));
    if (kinds == 1 && any_[Column::BOOL]) {
        std::vector<std::uint8_t> flags(n);
        // While building, flags sit in `nums_` as numbers; a column of flags alone is packed into
        // bytes here.
        for (std::size_t i = 0; i < n; ++i) flags[i] = nums_[i] != 0.0;
        return Column::flags(std::move(flags));
    }
    TextCells texts{std::move(views_), std::move(blocks_)};
    // The views may point into appended columns' blocks or into the builder's own, so the finished
    // column needs both sets.
    texts.blocks.insert(texts.blocks.end(), own_.blocks().begin(), own_.blocks().end());
    if (kinds == 1) return Column::texts(std::move(texts));
    // Trailing rows of another kind left these arrays short, and the readers index them by row, so
    // both are padded to `n`.
    texts.cells.resize(n, std::string_view());
    nums_.resize(n, 0.0);
    Column c;
    c.kind_ = Column::Kind::Mixed;
    c.nums_ = std::move(nums_);
    c.texts_ = std::make_shared<const TextCells>(std::move(texts));
    c.bytes_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(kinds_));
    return c;
}

// Two Num or two Bool columns are copied in bulk; other pairs go through the builder, where the
// cells decide the kind. {1, 2} above {"x"} becomes Mixed, while an empty Num column above texts
// gives a Str column.
Column concat_columns(const Column& upper, const Column& lower) {
    if (upper.kind() == lower.kind() && upper.kind() != Column::Kind::Mixed) {
        if (upper.kind() == Column::Kind::Num) {
            const std::span<const double> a = upper.nums();
            const std::span<const double> b = lower.nums();
            // The buffer starts unwritten, so the two copies together must cover its whole length.
            kit::UnwrittenDoubles v = kit::large_unwritten(a.size() + b.size());
            std::copy(a.begin(), a.end(), v.data());
            std::copy(b.begin(), b.end(), v.data() + a.size());
            return Column::numbers(std::move(v));
        }
        if (upper.kind() == Column::Kind::Bool) {
            std::vector<std::uint8_t> v(upper.bytes().begin(), upper.bytes().end());
            v.insert(v.end(), lower.bytes().begin(), lower.bytes().end());
            return Column::flags(std::move(v));
        }
    }
    ColumnBuilder b;
    b.reserve(upper.size() + lower.size());
    b.append(upper);
    b.append(lower);
    return std::move(b).finish();
}

}  // namespace tarn::table
