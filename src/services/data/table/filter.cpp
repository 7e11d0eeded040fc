#include "services/data/table/filter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>
#include <unordered_set>

#include "services/data/generic/kept_rows.h"
#include "services/data/generic/large_list.h"

namespace tarn::table {

namespace {

std::size_t count_set(std::span<const std::uint8_t> mask) {
    std::size_t n = 0;
    for (const std::uint8_t m : mask) n += m != 0 ? 1 : 0;
    return n;
}

// The numbers at the set entries of `mask`, in order: each number is written
// at the next free place, which moves on only for a set entry (no branch per
// row), until the `kept` places are full.
kit::UnwrittenDoubles kept_numbers(std::span<const double> x, const std::uint8_t* mask, std::size_t kept) {
    kit::UnwrittenDoubles out = kit::large_unwritten(kept);
    double* at = out.data();
    double* const end = at + kept;
    for (std::size_t i = 0; i < x.size() && at != end; ++i) {
        *at = x[i];
        at += mask[i] != 0 ? 1 : 0;
    }
    return out;
}

// Whether every column holds cells of one kind for each of the `n` rows: then
// the kept rows are written for every column in one pass.
bool plain_columns(const Table& t, std::size_t n) {
    for (const auto& [name, c] : t.columns) {
        if (c.size() != n || c.kind() == Column::Kind::Mixed) return false;
    }
    return true;
}

// Room for the kept cells of every column of a table of plain columns: the
// targets the kept rows are written to, then the table they make.
class KeptTable {
public:
    // Room for `room` rows.
    KeptTable(const Table& t, std::size_t room) : t_(t) {
        rooms_.reserve(t.columns.size());
        for (const auto& [name, c] : t.columns) {
            Room& r = rooms_.emplace_back(Room{&name, &c, {}, {}, {}});
            switch (c.kind()) {
            case Column::Kind::Num:
                r.numbers = kit::large_unwritten(room);
                targets_.push_back(generic::KeptColumn::numbers(c.nums().data(), r.numbers.data()));
                break;
            case Column::Kind::Bool:
                generic::size_large(r.flags, room);
                targets_.push_back(generic::KeptColumn::bytes(c.bytes().data(), r.flags.data()));
                break;
            case Column::Kind::Str:
                generic::size_large(r.texts.cells, room);
                targets_.push_back(generic::KeptColumn::views(c.strs().data(), r.texts.cells.data()));
                break;
            case Column::Kind::Mixed: break;
            }
        }
    }
    std::span<const generic::KeptColumn> targets() const { return targets_; }
    // The table of the first `kept` rows written.
    Table finish(std::size_t kept) && {
        Table out;
        out.order = t_.order;
        for (Room& r : rooms_) {
            switch (r.source->kind()) {
            case Column::Kind::Num:
                kit::keep_first(r.numbers, kept);
                out.columns.emplace(*r.name, Column::numbers(std::move(r.numbers)));
                break;
            case Column::Kind::Bool: {
                const auto first = r.flags.begin();
                out.columns.emplace(*r.name, Column::flags(std::vector<std::uint8_t>(
                                                 first, first + static_cast<std::ptrdiff_t>(kept))));
                break;
            }
            case Column::Kind::Str: {
                // The views point into the source's blocks.
                kit::keep_first(r.texts.cells, kept);
                TextCells texts{std::move(r.texts.cells), r.source->text_blocks()};
                out.columns.emplace(*r.name, Column::texts(std::move(texts)));
                break;
            }
            case Column::Kind::Mixed: break;
            }
        }
        out.rows = kept;
        return out;
    }

private:
    struct Room {
        const std::string* name;
        const Column* source;
        kit::UnwrittenDoubles numbers;
        kit::UnwrittenBytes flags;
        TextCells texts;
    };
    const Table& t_;
    std::vector<Room> rooms_;
    std::vector<generic::KeptColumn> targets_;
};

// Every row kept: the columns as they stand, shared.
Table every_row(const Table& t, std::size_t rows) {
    Table out = t;
    out.rows = rows;
    return out;
}

// The kept rows of a table of plain columns, as `rows` counted them and
// `pick` picks them (generic/kept_rows.h).
template <class Pick>
Table kept_rows(const Table& t, const generic::KeptRows& rows, Pick&& pick) {
    const std::size_t kept = rows.kept();
    if (kept == rows.rows) return every_row(t, kept);
    KeptTable room(t, kept);
    generic::write_kept(rows, room.targets(), pick);
    return std::move(room).finish(kept);
}

}  // namespace

Table row_mask(const Table& t, const std::vector<std::uint8_t>& mask) {
    if (plain_columns(t, mask.size())) {
        const std::uint8_t* const flags = mask.data();
        return kept_rows(t, generic::count_flags(mask, generic::kept_piece_rows(mask.size())),
                         [flags](std::size_t lo, std::size_t hi, std::uint32_t* at) {
                             return generic::pick_flags(flags, lo, hi, at);
                         });
    }
    const std::size_t total = count_set(mask);
    // Positions of the set entries, written without a branch per row; made
    // only for a column that is not numbers.
    std::vector<std::size_t> kept;
    const auto positions = [&]() -> const std::vector<std::size_t>& {
        if (kept.size() == total) return kept;
        kept.resize(total + 1);
        std::size_t k = 0;
        for (std::size_t i = 0; i < mask.size(); ++i) {
            kept[k] = i;
            k += mask[i] != 0 ? 1 : 0;
        }
        kept.resize(total);
        return kept;
    };
    Table out;
    out.order = t.order;
    for (const std::string& name : t.order) {
        if (out.columns.contains(name)) continue;
        const Column& c = t.column(name);
        // A shorter column keeps the set entries that it holds.
        const std::size_t reach = std::min(c.size(), mask.size());
        const std::size_t inside = reach == mask.size() ? total : count_set({mask.data(), reach});
        if (inside == c.size()) {
            out.columns.emplace(name, c);
        } else if (c.kind() == Column::Kind::Num) {
            out.columns.emplace(name, Column::numbers(kept_numbers(c.nums().first(reach), mask.data(), inside)));
        } else {
            out.columns.emplace(name, c.take(std::span<const std::size_t>(positions().data(), inside)));
        }
    }
    out.rows = total;
    return out;
}

namespace {

// mask[i] = whether the text form of cell i is one of `wanted`.
template <class Wanted>
std::vector<std::uint8_t> text_mask(const Column& c, Wanted&& wanted) {
    std::vector<std::uint8_t> mask(c.size());
    if (c.kind() == Column::Kind::Str) {
        const std::span<const std::string_view> texts = c.strs();
        for (std::size_t i = 0; i < texts.size(); ++i) mask[i] = wanted(texts[i]);
        return mask;
    }
    std::string text;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        text.clear();
        c.put_str(i, text);
        mask[i] = wanted(std::string_view(text));
    }
    return mask;
}

template <class Test>
void compare_all(std::span<const double> x, std::uint8_t* mask, Test test) {
    for (std::size_t i = 0; i < x.size(); ++i) mask[i] = test(x[i]);
}

}  // namespace

Table filter_eq(const Table& t, std::string_view name, const Cell& value) {
    const std::string want = value.as_str();
    return row_mask(t, text_mask(t.column(name), [&](std::string_view text) { return text == want; }));
}

namespace {

// The rows are written as they are tested, where that is likely to pay: the
// tested numbers are then read from memory once. Else the test is made once
// per row, kept as a bit, and the bits pick the rows as every column is
// written.
template <class Test>
Table kept_where(const Table& t, std::span<const double> x, Test test) {
    if (!generic::write_as_tested(x, test)) {
        const generic::KeptBits rows = generic::mark_bits(x, test);
        const std::uint64_t* const words = rows.words.data();
        return kept_rows(t, rows, [words](std::size_t lo, std::size_t hi, std::uint32_t* at) {
            return generic::pick_bits(words, lo, hi, at);
        });
    }
    KeptTable room(t, x.size());
    const generic::KeptBits rows = generic::mark_and_write(x, test, room.targets());
    if (rows.kept() == rows.rows) return every_row(t, rows.rows);
    return std::move(room).finish(rows.kept());
}

}  // namespace

Table filter_cmp(const Table& t, std::string_view name, Compare op, double value) {
    const Column& c = t.column(name);
    std::vector<double> scratch;
    const std::span<const double> x = c.kind() == Column::Kind::Num ? c.nums() : (scratch = c.to_f64());
    if (plain_columns(t, x.size())) {
        switch (op) {
        case Compare::Gt: return kept_where(t, x, [value](auto v) { return v > value; });
        case Compare::Lt: return kept_where(t, x, [value](auto v) { return v < value; });
        case Compare::Ge: return kept_where(t, x, [value](auto v) { return v >= value; });
        case Compare::Le: return kept_where(t, x, [value](auto v) { return v <= value; });
        }
    }
    std::vector<std::uint8_t> mask(x.size());
    switch (op) {
    case Compare::Gt: compare_all(x, mask.data(), [value](double v) { return v > value; }); break;
    case Compare::Lt: compare_all(x, mask.data(), [value](double v) { return v < value; }); break;
    case Compare::Ge: compare_all(x, mask.data(), [value](double v) { return v >= value; }); break;
    case Compare::Le: compare_all(x, mask.data(), [value](double v) { return v <= value; }); break;
    }
    return row_mask(t, mask);
}

Table filter_in(const Table& t, std::string_view name, const std::vector<std::string>& values) {
    const std::unordered_set<std::string_view> wanted(values.begin(), values.end());
    return row_mask(t, text_mask(t.column(name), [&](std::string_view text) { return wanted.contains(text); }));
}

namespace {

// The sort order as one strict total order: keys ascending with NaN below
// every number, equal keys by position. Sorting (key, position) pairs by it
// gives the stable ascending order; its mirror is the descending order.
struct KeyPos {
    double key;
    std::size_t pos;
};

bool ascending(const KeyPos& a, const KeyPos& b) {
    const bool na = std::isnan(a.key);
    const bool nb = std::isnan(b.key);
    if (na != nb) return na;
    if (!na && a.key != b.key) return a.key < b.key;
    return a.pos < b.pos;
}

std::vector<KeyPos> key_positions(const std::vector<double>& keys) {
    std::vector<KeyPos> out(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) out[i] = {keys[i], i};
    return out;
}

std::vector<std::size_t> positions(const std::vector<KeyPos>& kp) {
    std::vector<std::size_t> out(kp.size());
    for (std::size_t i = 0; i < kp.size(); ++i) out[i] = kp[i].pos;
    return out;
}

}  // namespace

namespace {

// The key as an unsigned word in the same order: NaN lowest, -0.0 as 0.0
// (they compare equal), negative numbers below positive ones.
std::uint64_t order_word(double key) {
    if (std::isnan(key)) return 0;
    if (key == 0.0) key = 0.0;
    const auto bits = std::bit_cast<std::uint64_t>(key);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// Stable ascending order of the words: least significant digit first, each
// pass a stable counting sort; passes whose digit is the same for every word
// are skipped.
std::vector<std::size_t> radix_order(std::span<const double> keys) {
    constexpr int DIGIT = 11;
    constexpr int PASSES = (64 + DIGIT - 1) / DIGIT;
    constexpr std::size_t BUCKETS = std::size_t{1} << DIGIT;
    const std::size_t n = keys.size();
    std::vector<KeyPos> a(n), b(n);
    std::vector<std::size_t> counts(PASSES * BUCKETS, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t w = order_word(keys[i]);
        a[i] = {std::bit_cast<double>(w), i};
        for (int p = 0; p < PASSES; ++p) ++counts[p * BUCKETS + ((w >> (p * DIGIT)) & (BUCKETS - 1))];
    }
    for (int p = 0; p < PASSES; ++p) {
        std::size_t* count = counts.data() + p * BUCKETS;
        if (std::find(count, count + BUCKETS, n) != count + BUCKETS) continue;
        std::size_t total = 0;
        for (std::size_t d = 0; d < BUCKETS; ++d) total += std::exchange(count[d], total);
        for (const KeyPos& kp : a) {
            const std::uint64_t w = std::bit_cast<std::uint64_t>(kp.key);
            b[count[(w >> (p * DIGIT)) & (BUCKETS - 1)]++] = kp;
        }
        a.swap(b);
    }
    return positions(a);
}

}  // namespace

std::vector<std::size_t> sort_order(const std::vector<double>& keys, bool desc) {
    std::vector<std::size_t> order;
    if (keys.size() > 256) {
        order = radix_order(keys);
    } else {
        std::vector<KeyPos> kp = key_positions(keys);
        std::sort(kp.begin(), kp.end(), ascending);
        order = positions(kp);
    }
    if (desc) std::reverse(order.begin(), order.end());
    return order;
}

// The first `n` places of `sort_order(keys, desc)`, without ordering the rest.
std::vector<std::size_t> first_places(const std::vector<double>& keys, bool desc, std::size_t n) {
    std::vector<KeyPos> kp = key_positions(keys);
    n = std::min(n, kp.size());
    const auto descending = [](const KeyPos& a, const KeyPos& b) { return ascending(b, a); };
    if (desc) std::partial_sort(kp.begin(), kp.begin() + static_cast<std::ptrdiff_t>(n), kp.end(), descending);
    else std::partial_sort(kp.begin(), kp.begin() + static_cast<std::ptrdiff_t>(n), kp.end(), ascending);
    kp.resize(n);
    return positions(kp);
}

namespace {

Table gather(const Table& t, const std::vector<std::size_t>& perm) {
    Table out;
    out.order = t.order;
    for (const std::string& name : t.order) {
        if (out.columns.contains(name)) continue;
        out.columns.emplace(name, t.column(name).take(perm));
    }
    out.rows = perm.size();
    return out;
}

// The key column's numeric reading, after the check that every column holds
// all rows.
std::vector<double> row_keys(const Table& t, std::string_view name) {
    std::vector<double> keys = t.col_f64(name);
    Table::require_rows(name, t.column(name), t.rows);
    t.require_rows(t.rows);
    keys.resize(static_cast<std::size_t>(t.rows));
    return keys;
}

}  // namespace

Table sort_by(const Table& t, std::string_view name, bool desc) {
    return gather(t, sort_order(row_keys(t, name), desc));
}

Table top_n(const Table& t, std::string_view name, std::uint64_t n, bool desc) {
    const std::vector<double> keys = row_keys(t, name);
    return gather(t, first_places(keys, desc, static_cast<std::size_t>(std::min<std::uint64_t>(n, keys.size()))));
}

}  // namespace tarn::table
