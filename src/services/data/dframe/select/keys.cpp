/*
 * Groups rows by equal keys, tests cells against wanted texts and copies chosen rows into new
 * columns. Numbering pairs a hash with an equality, and the two must agree: rows that count as
 * equal have to hash alike. Choosing works in two stages, first flags with a start offset per
 * piece of rows, then pieces that each write from their own offset. KeptFrame holds the output
 * columns: it is built first, filled through its targets and closed once by finish.
 */
#include "services/data/dframe/select/keys.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "services/data/generic/large_list.h"
#include "services/data/generic/row_index.h"
#include "services/data/generic/row_numbering.h"

namespace tarn::dframe::keys {

namespace {

namespace pool = core::worker_pool;

// Numbers rows [0, n) by `hash` and `eq` in first-appearance order; without
// `with_rows` only the first rows are kept.
template <class Hash, class Eq>
Numbering number_rows(std::size_t n, Hash hash, Eq eq, bool with_rows) {
    return generic::number_rows(n, hash, eq, with_rows);
}

bool same_cells(std::span<const ColumnRef> cols, std::size_t a, std::size_t b) {
    for (const ColumnRef& k : cols) {
        switch (k.kind) {
        case Kind::F64:
            // Compared by bits, as in the single-column case of by_cells: 0.0 and -0.0 differ, and
            // a NaN equals a NaN of the same bits, which == would deny.
            if (std::bit_cast<std::uint64_t>(k.f64[a]) != std::bit_cast<std::uint64_t>(k.f64[b])) return false;
            break;
        case Kind::Bool:
            if (k.bools[a] != k.bools[b]) return false;
            break;
        case Kind::Str:
            if (k.strs[a] != k.strs[b]) return false;
            break;
        }
    }
    return true;
}

}  // namespace

// Groups cells that read the same as text, where by_cells goes by the stored cells. The equality
// functions receive row numbers, not cell values.
Numbering by_text(const Series& s, bool with_rows) {
    const std::size_t n = s.size();
    switch (s.kind()) {
    case Kind::F64: {
        const std::span<const double> v = s.f64s();
        return number_rows(
            n, [&](std::size_t i) { return number_key(v[i]); },
            // The hash is the number key itself: equal hashes, equal texts.
            [](std::uint64_t, std::uint64_t) { return true; }, with_rows);
    }
    case Kind::Bool: {
        const std::span<const std::uint8_t> v = s.bools();
        // Any non-zero byte counts as true, in the hash and in the equality alike.
        return number_rows(
            n, [&](std::size_t i) { return std::uint64_t{v[i] != 0}; },
            [&](std::uint64_t a, std::uint64_t b) { return (v[a] != 0) == (v[b] != 0); }, with_rows);
    }
    case Kind::Str: break;
    }
    const std::span<const std::string_view> v = s.strs();
    const FxHasher hasher;
    return number_rows(
        n, [&](std::size_t i) { return static_cast<std::uint64_t>(hasher(v[i])); },
        [&](std::uint64_t a, std::uint64_t b) { return v[a] == v[b]; }, with_rows);
}

Numbering by_cells(std::span<const ColumnRef> cols, std::size_t n, bool with_rows) {
    // One number or text column: its own cells are the key, without the
    // per-column dispatch of the row hash.
    if (cols.size() == 1) {
        const ColumnRef& k = cols[0];
        switch (k.kind) {
        case Kind::F64:
            // The bits are the hash: equal hashes, equal cells.
            return number_rows(
                n, [&](std::size_t i) { return std::bit_cast<std::uint64_t>(k.f64[i]); },
                [](std::uint64_t, std::uint64_t) { return true; }, with_rows);
        case Kind::Str: {
            const FxHasher hasher;
            return number_rows(
                n, [&](std::size_t i) { return static_cast<std::uint64_t>(hasher(k.strs[i])); },
                [&](std::uint64_t a, std::uint64_t b) { return k.strs[a] == k.strs[b]; }, with_rows);
        }
        // A lone Bool column takes the general path below.
        case Kind::Bool: break;
        }
    }
    return number_rows(
        n, [&](std::size_t i) { return row_hash(cols, i); },
        [&](std::uint64_t a, std::uint64_t b) { return same_cells(cols, a, b); }, with_rows);
}

std::vector<std::string> group_texts(const Series& s, const Numbering& g) {
    std::vector<std::string> out;
    out.reserve(g.count());
    // Every cell of a group has the same text when the numbering came from by_text, so the first
    // row speaks for the group; entry i belongs to group i.
    for (std::uint64_t r : g.first_rows) out.push_back(s.value_str(static_cast<std::size_t>(r)));
    return out;
}

std::vector<std::uint8_t> text_member(const Series& s, const std::vector<std::string>& values) {
    const std::size_t n = s.size();
    std::vector<std::uint8_t> out(n, 0);
    const std::size_t len = piece_length(n);
    // Runs the member test over pieces of rows, possibly at the same time. Each row writes only
    // its own byte, and the tests only read what was prepared before the call.
    auto each = [&](auto&& member) {
        pool::for_each_chunk(n, len, [&](std::size_t, std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) out[i] = member(i) ? 1 : 0;
        });
    };
    switch (s.kind()) {
    case Kind::F64: {
        // The number keys whose text is one of the values: a value names a
        // key only when the key's text reads exactly as the value.
        generic::RowIndex wanted(values.size() * 4);
        const auto any = [](std::uint64_t) { return true; };
        for (const std::string& t : values) {
            double d = 0;
            // The empty text stands for a missing number.
            if (t.empty()) {
                // The stored 0 is a filler, since the search only asks whether the key is present.
                wanted.add(generic::NAN_NUMBER_KEY, 0, any);
            } else if (parse_num(t, d) && !std::isnan(d) && format_num(d) == t) {
                // Reached only when the number prints back as the same text: "05" may parse as 5
                // but is not how 5 is written, so it selects nothing.
                wanted.add(number_key(d), 0, any);
            }
        }
        const std::span<const double> v = s.f64s();
        // No value can match, and `out` is already all zero.
        if (wanted.size() == 0) break;
        each([&](std::size_t i) { return wanted.find(number_key(v[i]), any) != generic::RowIndex::NONE; });
        break;
    }
    case Kind::Bool: {
        bool want_true = false;
        bool want_false = false;
        for (const std::string& t : values) {
            // Texts other than "true" and "false" match no cell.
            want_true = want_true || t == "true";
            want_false = want_false || t == "false";
        }
        const std::span<const std::uint8_t> v = s.bools();
        each([&](std::size_t i) { return v[i] != 0 ? want_true : want_false; });
        break;
    }
    case Kind::Str: {
        const std::unordered_set<std::string_view, FxHasher> wanted(values.begin(), values.end());
        const std::span<const std::string_view> v = s.strs();
        // Counts distinct values, so {"a", "a"} also takes this path, which compares directly and
        // hashes no cell.
        if (wanted.size() == 1) {
            const std::string_view only = *wanted.begin();
            each([&](std::size_t i) { return v[i] == only; });
        } else {
            each([&](std::size_t i) { return wanted.count(v[i]) != 0; });
        }
        break;
    }
    }
    return out;
}

// Turns flags into ascending row numbers. Piece c fills the slots from starts[c] up to starts[c +
// 1]: with starts 0, 3, 5 the first piece writes slots 0 to 2 and the second 3 and 4, so pieces
// never share a slot.
std::vector<std::uint64_t> chosen_positions(const RowChoice& choice) {
    std::vector<std::uint64_t> out(choice.kept());
    const std::uint8_t* const flags = choice.flags.data();
    std::uint64_t* const to = out.data();
    if (choice.kept() == 0) return out;
    pool::for_each_chunk(choice.rows, choice.piece, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint32_t at[generic::PICK_BLOCK];
        std::size_t written = choice.starts[c];
        for (std::size_t b = lo; b < hi; b += generic::PICK_BLOCK) {
            const std::size_t e = std::min(hi, b + generic::PICK_BLOCK);
            // The cap keeps a piece from writing into the slots of the next one.
            const std::size_t k = std::min(generic::pick_flags(flags, b, e, at), choice.starts[c + 1] - written);
            // The picked offsets count from the block's start: offsets 0 and 5 in a block at row
            // 4096 give rows 4096 and 4101.
            for (std::size_t j = 0; j < k; ++j) to[written + j] = b + at[j];
            written += k;
        }
    });
    return out;
}

// Sets up output columns of `room` rows and the source and target pointers for filling them. These
// point into the frame's columns, so the frame has to outlive this object, and `room` must be no
// less than the count later given to finish.
KeptFrame::KeptFrame(const TarnDFrame& f, std::size_t room) : f_(f), room_(room) {
    // One room per distinct column (a repeated name shows one column).
    rooms_.reserve(f.order().size());
    for (const std::string& name : f.order()) {
        const Series* s = &f.get(name);
        if (std::any_of(rooms_.begin(), rooms_.end(), [s](const Room& r) { return r.source == s; })) continue;
        Room& r = rooms_.emplace_back();
        r.source = s;
        switch (s->kind()) {
        case Kind::F64:
            // The numbers start out unwritten, so each kept slot has to be filled before finish.
            r.numbers = kit::large_unwritten(room);
            targets_.push_back(generic::KeptColumn::numbers(s->f64s().data(), r.numbers.data()));
            break;
        case Kind::Bool:
            generic::size_large(r.flags, room);
            targets_.push_back(generic::KeptColumn::bytes(s->bools().data(), r.flags.data()));
            break;
        case Kind::Str:
            generic::size_large(r.texts.cells, room);
            // The copied views still point at the source's text, which these shared blocks keep
            // alive.
            r.texts.blocks = s->str_blocks();
            targets_.push_back(generic::KeptColumn::views(s->strs().data(), r.texts.cells.data()));
            break;
        }
    }
}

// Moves the rooms out, hence callable only on an object being given up. The first `kept` slots
// must have been written by then; the tail is cut off.
TarnDFrame KeptFrame::finish(std::size_t kept) && {
    std::vector<std::pair<const Series*, Series>> made;
    made.reserve(rooms_.size());
    for (Room& r : rooms_) {
        switch (r.source->kind()) {
        case Kind::F64:
            kit::keep_first(r.numbers, kept);
            made.emplace_back(r.source, Series::f64_shared(std::move(r.numbers)));
            break;
        case Kind::Bool: {
            const auto first = r.flags.begin();
            made.emplace_back(r.source, Series::boolean(std::vector<std::uint8_t>(first, first + static_cast<std::ptrdiff_t>(kept))));
            break;
        }
        case Kind::Str:
            kit::keep_first(r.texts.cells, kept);
            made.emplace_back(r.source, Series::str(std::move(r.texts)));
            break;
        }
    }
    return f_.map_columns(kept, [&](const Series& s) {
        for (const auto& [source, kept] : made) {
            // Returned as a copy, not moved, because a column shown under a repeated name can be
            // asked for again. This `kept` is the finished column and hides the row count.
            if (source == &s) return kept;
        }
        return Series();
    });
}

TarnDFrame chosen_rows(const TarnDFrame& f, const RowChoice& choice) {
    const std::uint8_t* const flags = choice.flags.data();
    return kept_rows(f, choice, [flags](std::size_t lo, std::size_t hi, std::uint32_t* at) {
        return generic::pick_flags(flags, lo, hi, at);
    });
}

// About four pieces per worker, to even out the load, but at least 4096 rows each. With 8 workers,
// 1000000 rows give 1000000 / 32 + 1 = 31251 rows a piece, so 32 pieces; 10000 rows give pieces of
// 4096. The result is never zero, even for no rows.
std::size_t piece_length(std::size_t n) { return std::max<std::size_t>(4096, n / (pool::worker_count() * 4) + 1); }

}  // namespace tarn::dframe::keys
