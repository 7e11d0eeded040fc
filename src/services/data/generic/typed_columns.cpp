#include "services/data/generic/typed_columns.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

#include "core/worker_pool.h"
#include "kit/large_buffer.h"

namespace tarn::generic {

namespace pool = core::worker_pool;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The type a piece's first non-empty field suggests under `rule`.
ColumnType type_of(TypingRule rule, std::string_view field) {
    if (rule == TypingRule::Texts) return ColumnType::Texts;
    if (field.empty()) return ColumnType::Empty;
    if (rule == TypingRule::Frame && flag_word(field) >= 0) return ColumnType::Flags;
    return kit::read_decimal(field).has_value() ? ColumnType::Numbers : ColumnType::Texts;
}

}  // namespace

// One column's buffers. A piece asks for a buffer the first time it writes
// one; the first asker makes it under the lock, the others then find it.
struct TypedColumns::Buffers {
    std::mutex lock;
    kit::UnwrittenDoubles numbers;
    std::vector<std::uint8_t> flags;
    TextViews texts;
    std::atomic<double*> numbers_at{nullptr};
    std::atomic<std::uint8_t*> flags_at{nullptr};
    std::atomic<std::string_view*> texts_at{nullptr};
};

TypedColumns::TypedColumns(TypingRule rule, std::vector<std::uint8_t> used)
    : rule_(rule), used_(std::move(used)), types_(used_.size(), ColumnType::Texts),
      buffers_(std::make_unique<Buffers[]>(used_.size())) {}

TypedColumns::~TypedColumns() = default;

namespace {

template <class T, class List>
T* buffer(std::mutex& lock, std::atomic<T*>& at, List& cells, std::size_t rows) {
    if (T* p = at.load(std::memory_order_acquire)) return p;
    const std::lock_guard<std::mutex> hold(lock);
    if (T* p = at.load(std::memory_order_relaxed)) return p;
    // A large buffer takes huge pages where the system offers them: far
    // fewer faults to fill it. Numbers and texts are left unwritten: every
    // row's cell is written by the piece that reads the row (or by `finish`
    // for a piece that met only empty fields), so a fill here would only
    // touch every page once more, on one thread, while the others wait.
    cells.reserve(rows);
    kit::advise_huge_pages(cells.data(), rows * sizeof(T), kit::WRITTEN_WHOLE_BYTES);
    cells.resize(rows);
    at.store(cells.data(), std::memory_order_release);
    return cells.data();
}

// Grows a buffer already made, keeping its cells.
template <class T, class List>
void grow(std::atomic<T*>& at, List& cells, std::size_t rows) {
    if (at.load(std::memory_order_relaxed) == nullptr) return;
    cells.resize(rows);
    at.store(cells.data(), std::memory_order_relaxed);
}

}  // namespace

double* TypedColumns::numbers(std::size_t k) {
    Buffers& b = buffers_[k];
    return buffer(b.lock, b.numbers_at, b.numbers, rows_);
}

std::uint8_t* TypedColumns::flags(std::size_t k) {
    Buffers& b = buffers_[k];
    return buffer(b.lock, b.flags_at, b.flags, rows_);
}

std::string_view* TypedColumns::texts(std::size_t k) {
    Buffers& b = buffers_[k];
    return buffer(b.lock, b.texts_at, b.texts, rows_);
}

void TypedColumns::size_rows(std::size_t rows) {
    rows_ = rows;
    for (std::size_t k = 0; k < width(); ++k) {
        Buffers& b = buffers_[k];
        grow(b.numbers_at, b.numbers, rows);
        grow(b.flags_at, b.flags, rows);
        grow(b.texts_at, b.texts, rows);
    }
}

void TypedColumns::prepare(std::span<const std::string_view> record) {
    pool::for_each_chunk(std::min(record.size(), width()), 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t k = lo; k < hi; ++k) {
            if (!used_[k]) continue;
            switch (type_of(rule_, record[k])) {
            case ColumnType::Numbers: numbers(k); break;
            case ColumnType::Flags: flags(k); break;
            case ColumnType::Texts: texts(k); break;
            default: break;
            }
        }
    });
}

void TypedColumns::decide(std::span<const PieceTyper> pieces) {
    for (std::size_t k = 0; k < width(); ++k) {
        if (!used_[k]) {
            types_[k] = ColumnType::Unused;
            continue;
        }
        bool texts = false, flags = false, numbers = false;
        for (const PieceTyper& p : pieces) {
            const ColumnType t = p.type(k);
            texts = texts || t == ColumnType::Texts;
            flags = flags || t == ColumnType::Flags;
            numbers = numbers || t == ColumnType::Numbers;
        }
        switch (rule_) {
        case TypingRule::Texts: types_[k] = ColumnType::Texts; break;
        case TypingRule::Numbers:
            // A column of empty fields only has no number to show: texts.
            types_[k] = !texts && numbers ? ColumnType::Numbers : ColumnType::Texts;
            break;
        case TypingRule::Frame:
            types_[k] = texts || (flags && numbers) ? ColumnType::Texts
                        : flags                     ? ColumnType::Flags
                                                    : ColumnType::Numbers;
            break;
        }
    }
}

std::vector<std::size_t> TypedColumns::texts_wanted(const PieceTyper& piece, std::size_t piece_rows) const {
    std::vector<std::size_t> want(width(), 0);
    bool any = false;
    for (std::size_t k = 0; k < width(); ++k) {
        if (types_[k] != ColumnType::Texts) continue;
        const ColumnType t = piece.type(k);
        want[k] = t == ColumnType::Flags || t == ColumnType::Numbers ? piece_rows
                  : t == ColumnType::Texts                           ? piece.rows_untexted(k)
                                                                     : 0;
        any = any || want[k] > 0;
    }
    if (!any) want.clear();
    return want;
}

std::vector<TypedColumn> TypedColumns::finish(std::span<const PieceTyper> pieces,
                                              std::span<const std::size_t> piece_rows,
                                              const std::vector<Block>& blocks) {
    // The rows of a piece that met only empty fields in a column get that
    // column's empty cell; each piece fills its own rows.
    pool::for_each_chunk(pieces.size(), 1, [&](std::size_t c, std::size_t, std::size_t) {
        const PieceTyper& p = pieces[c];
        const std::size_t from = p.first_row(), to = from + piece_rows[c];
        for (std::size_t k = 0; k < width(); ++k) {
            if (p.type(k) != ColumnType::Empty || from == to) continue;
            switch (types_[k]) {
            case ColumnType::Numbers: std::fill(numbers(k) + from, numbers(k) + to, NOT_A_NUMBER); break;
            case ColumnType::Flags: std::fill(flags(k) + from, flags(k) + to, std::uint8_t{0}); break;
            case ColumnType::Texts: std::fill(texts(k) + from, texts(k) + to, std::string_view()); break;
            default: break;
            }
        }
    });
    std::vector<TypedColumn> out(width());
    for (std::size_t k = 0; k < width(); ++k) {
        TypedColumn& c = out[k];
        Buffers& b = buffers_[k];
        c.type = types_[k];
        // A buffer is made on first use: a column without rows may have none.
        switch (c.type) {
        case ColumnType::Numbers:
            numbers(k);
            c.numbers = std::move(b.numbers);
            break;
        case ColumnType::Flags:
            flags(k);
            c.flags = std::move(b.flags);
            break;
        case ColumnType::Texts:
            texts(k);
            c.texts.cells = std::move(b.texts);
            c.texts.blocks = blocks;
            break;
        default: break;
        }
        b.numbers_at = nullptr;
        b.flags_at = nullptr;
        b.texts_at = nullptr;
        kit::UnwrittenDoubles().swap(b.numbers);
        std::vector<std::uint8_t>().swap(b.flags);
        TextViews().swap(b.texts);
    }
    return out;
}

PieceTyper::PieceTyper(TypedColumns& columns, std::size_t first_row, std::string_view text)
    : columns_(&columns), first_(first_row), text_(text), slots_(columns.width()) {
    const ColumnType start = columns.rule() == TypingRule::Texts ? ColumnType::Texts : ColumnType::Empty;
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        if (!columns.used_[k]) {
            slots_[k].type = ColumnType::Unused;
            continue;
        }
        slots_[k].type = start;  // its buffer looked up when first written
    }
}

void PieceTyper::become(Slot& s, std::size_t k, ColumnType type) {
    s.type = type;
    s.numbers = nullptr;
    s.flags = nullptr;
    s.texts = nullptr;
    switch (type) {
    case ColumnType::Numbers: s.numbers = columns_->numbers(k); break;
    case ColumnType::Flags: s.flags = columns_->flags(k); break;
    case ColumnType::Texts: s.texts = columns_->texts(k); break;
    default: break;
    }
}

void PieceTyper::refresh() {
    for (Slot& s : slots_) {
        s.numbers = nullptr;
        s.flags = nullptr;
        s.texts = nullptr;
    }
}

void PieceTyper::change(std::size_t k, std::size_t row, std::string_view field) {
    Slot& s = slots_[k];
    const std::size_t at = first_ + row;
    const bool looked_up = s.numbers != nullptr || s.flags != nullptr || s.texts != nullptr;
    if (!looked_up && s.type != ColumnType::Empty) {
        become(s, k, s.type);
        put(k, row, at, field);
        return;
    }
    switch (s.type) {
    case ColumnType::Numbers:
        if (field.empty()) {
            s.numbers[at] = NOT_A_NUMBER;
            return;
        }
        break;
    case ColumnType::Flags:
        if (field.empty() || flag_word(field) >= 0) {
            s.flags[at] = flag_word(field) == 1 ? 1 : 0;
            return;
        }
        break;
    case ColumnType::Empty: {
        if (field.empty()) return;
        // The rows before were empty: their cells are the empty cell of the
        // type this field begins.
        const ColumnType t = type_of(columns_->rule(), field);
        become(s, k, t);
        if (t == ColumnType::Numbers) std::fill(s.numbers + first_, s.numbers + at, NOT_A_NUMBER);
        if (t == ColumnType::Flags) std::fill(s.flags + first_, s.flags + at, std::uint8_t{0});
        if (t == ColumnType::Texts) std::fill(s.texts + first_, s.texts + at, std::string_view());
        put(k, row, at, field);
        return;
    }
    default: return;
    }
    // A field the guess does not take: the column holds texts from here on,
    // and the rows before want theirs.
    s.untexted = row;
    become(s, k, ColumnType::Texts);
    s.texts[at] = field;
}

}  // namespace tarn::generic
