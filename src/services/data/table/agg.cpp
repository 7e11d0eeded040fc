#include "services/data/table/agg.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/worker_pool.h"
#include "kit/int_text.h"
#include "kit/numfmt.h"
#include "services/data/generic/join_pairs.h"
#include "services/data/generic/key_index.h"
#include "services/data/generic/number_key.h"
#include "services/data/generic/row_numbering.h"

namespace tarn::table {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

double plain_sum(std::span<const double> values) {
    double sum = -0.0;
    for (double v : values) sum += v;
    return sum;
}

// The middle of the ascending order (the mean of the two middle values for an
// even count), found by selection: the same values a full sort puts there.
double median(std::span<const double> values) {
    for (double v : values)
        if (std::isnan(v)) return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> copy(values.begin(), values.end());
    const std::size_t n = copy.size();
    const auto mid = copy.begin() + static_cast<std::ptrdiff_t>(n / 2);
    std::nth_element(copy.begin(), mid, copy.end());
    if (n % 2 == 1) return *mid;
    const double below = *std::max_element(copy.begin(), mid);
    return (below + *mid) * 0.5;
}

// The distinct text forms of a column's first n cells in order of first
// appearance, and the number of each cell's text among them.
struct KeyCodes {
    std::vector<std::string> keys;
    std::vector<std::size_t> codes;
};

KeyCodes key_codes(const Column& c, std::size_t n) {
    KeyCodes out;
    out.codes.resize(n);
    switch (c.kind()) {
    case Column::Kind::Str: {
        const std::span<const std::string_view> texts = c.strs();
        generic::KeyIndex<std::string_view> index;
        for (std::size_t i = 0; i < n; ++i) out.codes[i] = index.add(texts[i]);
        out.keys.assign(index.keys().begin(), index.keys().end());
        return out;
    }
    case Column::Kind::Num: {
        // Numbers are numbered by their number keys, which are equal exactly
        // when their texts are; each distinct key is then written once.
        const std::span<const double> x = c.nums().first(n);
        generic::RowNumbering g = generic::number_rows(
            n, [&](std::size_t i) { return generic::number_key(x[i]); },
            [](std::uint64_t, std::uint64_t) { return true; }, true);
        out.codes = std::move(g.row_groups);
        out.keys.resize(g.count());
        for (std::size_t k = 0; k < g.count(); ++k) kit::put_cell_num(out.keys[k], x[g.first_rows[k]]);
        return out;
    }
    default: break;
    }
    // Each cell's text is kept while the index looks at it.
    std::vector<std::string> written(n);
    generic::KeyIndex<std::string_view> index;
    for (std::size_t i = 0; i < n; ++i) {
        c.put_str(i, written[i]);
        out.codes[i] = index.add(written[i]);
    }
    out.keys.assign(index.keys().begin(), index.keys().end());
    return out;
}

// A text column holding each key once per cell, in one block.
Column key_column(const std::vector<std::string>& keys) {
    generic::TextBuilder b;
    for (const std::string& k : keys) b.add(k);
    return Column::texts(std::move(b).finish());
}

// The numeric readings of a column's first n cells, without a copy when the
// column holds numbers.
std::span<const double> readings(const Column& c, std::size_t n, std::vector<double>& scratch) {
    if (c.kind() == Column::Kind::Num) return c.nums().first(n);
    scratch.resize(n);
    for (std::size_t i = 0; i < n; ++i) scratch[i] = c.f64_at(i);
    return scratch;
}

// Whether cell i is the empty text: a missing value (the cell `isna` marks),
// left out of every aggregate as a gap, where any other text keeps its
// numeric reading.
bool blank_text(const Column& c, std::size_t i) {
    switch (c.kind()) {
    case Column::Kind::Str: return c.strs()[i].empty();
    case Column::Kind::Mixed: return c.cell_kind(i) == Column::STR && c.strs()[i].empty();
    default: return false;
    }
}

// The codes and readings of the rows whose value cell is not the empty text,
// in row order. Readings of a column of numbers or booleans (which hold no
// text) are left where they lie; any other column's readings are in
// `scratch`, which is compacted with `codes`.
std::span<const double> without_blanks(const Column& value, std::vector<std::size_t>& codes,
                                       std::span<const double> values, std::vector<double>& scratch) {
    if (value.kind() == Column::Kind::Num || value.kind() == Column::Kind::Bool) return values;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (blank_text(value, i)) continue;
        scratch[kept] = scratch[i];
        codes[kept] = codes[i];
        ++kept;
    }
    codes.resize(kept);
    scratch.resize(kept);
    return scratch;
}

// The values of each group back to back, groups in code order, each in row
// order: group g's values are values[start[g] .. start[g + 1]).
std::vector<double> by_group(std::span<const std::size_t> codes, std::span<const double> values, std::size_t groups,
                             std::vector<std::size_t>& start) {
    start.assign(groups + 1, 0);
    for (std::size_t g : codes) ++start[g + 1];
    for (std::size_t g = 0; g < groups; ++g) start[g + 1] += start[g];
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    std::vector<double> out(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) out[fill[codes[i]]++] = values[i];
    return out;
}

// agg_values of every group at once, reading the rows once in order: the
// same sums, added in the same order, as one list per group would give.
std::vector<double> aggregate(std::span<const std::size_t> codes, std::span<const double> values, std::size_t groups,
                              Agg agg) {
    std::vector<double> out(groups, 0.0);
    if (agg == Agg::Median) {
        std::vector<std::size_t> start;
        const std::vector<double> grouped = by_group(codes, values, groups, start);
        for (std::size_t g = 0; g < groups; ++g)
            out[g] = agg_values(std::span<const double>(grouped).subspan(start[g], start[g + 1] - start[g]), agg);
        return out;
    }
    std::vector<std::size_t> count(groups, 0);
    for (std::size_t g : codes) ++count[g];
    if (agg == Agg::Count) {
        for (std::size_t g = 0; g < groups; ++g) out[g] = static_cast<double>(count[g]);
        return out;
    }
    if (agg == Agg::Min || agg == Agg::Max) {
        const bool is_min = agg == Agg::Min;
        out.assign(groups, is_min ? INF : -INF);
        // Whether a group met a number: one of NaN only has no least value.
        std::vector<std::uint8_t> met(groups, 0);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const double v = values[i];
            double& m = out[codes[i]];
            if (is_min ? v < m : v > m) m = v;
            met[codes[i]] |= static_cast<std::uint8_t>(v == v);
        }
        for (std::size_t g = 0; g < groups; ++g)
            if (met[g] == 0) out[g] = std::numeric_limits<double>::quiet_NaN();
        return out;
    }
    out.assign(groups, -0.0);
    for (std::size_t i = 0; i < codes.size(); ++i) out[codes[i]] += values[i];
    // A group whose every value was missing: the sum of nothing, no mean.
    for (std::size_t g = 0; g < groups; ++g) {
        if (count[g] == 0) out[g] = agg == Agg::Mean ? std::numeric_limits<double>::quiet_NaN() : 0.0;
        else if (agg == Agg::Mean) out[g] /= static_cast<double>(count[g]);
    }
    return out;
}

// The least (greatest) value, NaN skipped; NaN when none is a number.
double extreme(std::span<const double> values, bool is_min) {
    double m = is_min ? INF : -INF;
    bool met = false;
    for (double v : values) {
        if (is_min ? v < m : v > m) m = v;
        met = met || v == v;
    }
    return met ? m : std::numeric_limits<double>::quiet_NaN();
}

Table pivot_by(const Table& t, std::string_view index_col, std::string_view columns_col, std::string_view values_col,
               Agg agg);

// The missing cell of a column, chosen by its first cell.
Cell missing_cell(const Column* column) {
    if (column == nullptr || column->size() == 0) return Cell::num(std::numeric_limits<double>::quiet_NaN());
    switch (column->cell_kind(0)) {
    case Column::STR: return Cell::str(std::string());
    case Column::BOOL: return Cell::boolean(false);
    case Column::NUM: break;
    }
    return Cell::num(std::numeric_limits<double>::quiet_NaN());
}

std::size_t checked_product(std::size_t a, std::size_t b) {
    std::size_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) throw std::bad_alloc();
    return out;
}

// The pairs of a join and its key column: the text of each pair's left key.
struct KeyedPairs {
    generic::JoinPairs pairs;  // the right rows left out when every right column is in `gathered`
    Column key;
    // Right columns gathered on the way, by the place of each in the list
    // the caller gave; the others are the caller's to gather from the pairs.
    std::vector<std::optional<Column>> gathered;
};

// The right columns a sorted look-up gathers as it merges, straight into
// their final lists: numbers, texts and booleans, each with the missing cell
// of its own kind (the one `missing_cell` gives) where a left row has no
// match. Any other column is gathered afterwards from the pairs.
class DirectGather {
public:
    DirectGather(std::span<const Column* const> columns, std::size_t rows) {
        for (const Column* c : columns) {
            Target t;
            t.from = c;
            t.from_nums = c->nums().data();
            t.from_texts = c->strs().data();
            t.from_flags = c->bytes().data();
            const bool cells = c->size() > 0;
            switch (c->kind()) {
            case Column::Kind::Num: t.nums = kit::large_unwritten(rows); break;
            case Column::Kind::Str:
                if (cells) generic::size_large(t.texts, rows);
                else t.direct = false;
                break;
            case Column::Kind::Bool:
                if (cells) t.flags.resize(rows);
                else t.direct = false;
                break;
            case Column::Kind::Mixed: t.direct = false; break;
            }
            all_ = all_ && t.direct;
            targets_.push_back(std::move(t));
        }
    }
    bool covers_all() const { return all_; }
    // Rows lo .. hi all take right row r (NO_PAIR: no match).
    void fill(std::size_t lo, std::size_t hi, std::uint64_t r) {
        const bool match = r != generic::NO_PAIR;
        for (Target& t : targets_) {
            if (!t.direct) continue;
            switch (t.from->kind()) {
            case Column::Kind::Num: {
                const double v = match ? t.from_nums[r] : std::numeric_limits<double>::quiet_NaN();
                double* const to = t.nums.data();
                std::fill(to + lo, to + hi, v);
                break;
            }
            case Column::Kind::Str: {
                const std::string_view v = match ? t.from_texts[r] : std::string_view();
                std::string_view* const to = t.texts.data();
                std::fill(to + lo, to + hi, v);
                break;
            }
            case Column::Kind::Bool: {
                const std::uint8_t v = match ? t.from_flags[r] : 0;
                std::fill(t.flags.begin() + static_cast<std::ptrdiff_t>(lo),
                          t.flags.begin() + static_cast<std::ptrdiff_t>(hi), v);
                break;
            }
            case Column::Kind::Mixed: break;
            }
        }
    }
    std::vector<std::optional<Column>> finish() && {
        std::vector<std::optional<Column>> out;
        for (Target& t : targets_) {
            if (!t.direct) {
                out.emplace_back();
                continue;
            }
            switch (t.from->kind()) {
            case Column::Kind::Num: out.emplace_back(Column::numbers(std::move(t.nums))); break;
            case Column::Kind::Str:
                out.emplace_back(Column::texts(TextCells{std::move(t.texts), t.from->text_blocks()}));
                break;
            default: out.emplace_back(Column::flags(std::move(t.flags))); break;
            }
        }
        return out;
    }

private:
    struct Target {
        const Column* from = nullptr;
        const double* from_nums = nullptr;
        const std::string_view* from_texts = nullptr;
        const std::uint8_t* from_flags = nullptr;
        bool direct = true;
        kit::UnwrittenDoubles nums;
        generic::TextViews texts;
        std::vector<std::uint8_t> flags;
    };
    std::vector<Target> targets_;
    bool all_ = true;
};

// The texts of the left keys of pairs without a match, one per run of such
// pairs with one key, as a walk over the pairs meets them.
class OwnTexts {
public:
    [[gnu::noinline]] void note(std::size_t pair, double key) {
        const std::uint64_t k = generic::number_key(key);
        if (at_.empty() || k != last_) b_.add_written([key](std::string& block) { kit::put_cell_num(block, key); });
        last_ = k;
        at_.emplace_back(pair, b_.size() - 1);
    }
    bool empty() const { return at_.empty(); }
    // Gives every noted pair its view in `to`; the texts, whose blocks the
    // views need.
    TextCells give(std::string_view* to) && {
        TextCells own = std::move(b_).finish();
        for (const auto& [pair, t] : at_) to[pair] = own.cells[t];
        return own;
    }

private:
    generic::TextBuilder b_;
    std::vector<std::pair<std::size_t, std::size_t>> at_;  // (pair, own text)
    std::uint64_t last_ = 0;
};

// The blocks that the texts of a result column, written in pieces on the
// worker pool, each piece into blocks of its own, lie in.
class BlockPile {
public:
    template <class Blocks>
    void keep(const Blocks& written) {
        const std::lock_guard<std::mutex> hold(lock_);
        blocks_.insert(blocks_.end(), written.begin(), written.end());
    }
    std::vector<generic::Block> take() && { return std::move(blocks_); }

private:
    std::mutex lock_;
    std::vector<generic::Block> blocks_;
};

// The text of a number key, into a piece's arena: whole numbers written in
// place, any other through `scratch`.
std::string_view key_text(generic::TextArena& texts, std::string& scratch, double key) {
    if (std::int64_t whole = 0; kit::cell_whole(key, whole))
        return texts.add_written(kit::INT_BYTES, [whole](char* at) { return kit::write_int(at, whole); });
    scratch.clear();
    kit::put_cell_num(scratch, key);
    return texts.add(scratch);
}

// The key column of pairs whose left rows hold their keys in order: each
// pair's key is its left row's (a match has an equal key, and equal keys have
// equal texts), and the pairs of one key follow each other, so a piece of
// pairs writes one text per run of pairs with one left cell and gives the
// run its view at once (the texts go into blocks that never move).
Column ordered_key_texts(const generic::JoinPairs& p, std::span<const double> left_keys) {
    namespace pool = core::worker_pool;
    BlockPile blocks;
    TextCells cells;
    generic::size_large(cells.cells, p.size());
    pool::for_each_chunk(p.size(), generic::join_piece_rows(p.size()), [&](std::size_t, std::size_t lo, std::size_t hi) {
        // The lists' places held here, not read for every pair: a view
        // written through them could otherwise be taken to change them.
        std::string_view* const to = cells.cells.data();
        const std::uint64_t* const left_rows = p.left.data();
        const bool every_left_row = p.every_left_row;
        const double* const keys = left_keys.data();
        generic::TextArena texts;
        std::string text;
        std::uint64_t cell = 0;
        std::string_view view;
        for (std::size_t k = lo; k < hi; ++k) {
            const std::size_t i = every_left_row ? k : left_rows[k];
            const auto bits = std::bit_cast<std::uint64_t>(keys[i]);
            if (k == lo || bits != cell) {
                view = key_text(texts, text, keys[i]);
                cell = bits;
            }
            to[k] = view;
        }
        blocks.keep(texts.blocks());
    });
    cells.blocks = std::move(blocks).take();
    return Column::texts(std::move(cells));
}

// What a piece of a sorted left look-up does with the left rows the merge
// walks: the rows of one key (equal keys, equal texts) lie in one run and
// share their code, so a run's key text is written once, when the merge
// meets its first row, and the run is filled at its end: its key views and
// the cell of its right row (the one right row of its code) in each right
// column. The pairs keep the right rows only when some right column is
// gathered from them afterwards.
class LookupPiece {
public:
    LookupPiece(std::size_t lo, std::size_t hi, const std::vector<std::uint64_t>& right_of_code, const double* keys,
                std::uint64_t* right, std::string_view* views, DirectGather& gather, BlockPile& blocks)
        : run_lo_(lo), hi_(hi), right_of_code_(right_of_code.data()), keys_(keys), right_(right), views_(views),
          gather_(gather), blocks_(blocks) {}
    void row(std::size_t j, std::uint32_t code, bool new_key) {
        if (!new_key) return;
        if (j != run_lo_) close_run(j);
        run_lo_ = j;
        view_ = key_text(texts_, text_, keys_[j]);
        right_row_ = code == generic::NO_GROUP ? generic::NO_PAIR : right_of_code_[code];
    }
    void done() {
        close_run(hi_);
        blocks_.keep(texts_.blocks());
    }

private:
    void close_run(std::size_t end) {
        std::fill(views_ + run_lo_, views_ + end, view_);
        gather_.fill(run_lo_, end, right_row_);
        if (right_ != nullptr) std::fill(right_ + run_lo_, right_ + end, right_row_);
    }

    std::size_t run_lo_;
    std::size_t hi_;
    const std::uint64_t* right_of_code_;
    const double* keys_;
    std::uint64_t* right_;
    std::string_view* views_;
    DirectGather& gather_;
    BlockPile& blocks_;
    generic::TextArena texts_;
    std::string text_;
    std::string_view view_;
    std::uint64_t right_row_ = generic::NO_PAIR;
};

// Numbers on both sides: matched by their number keys, whose equality is that
// of their texts, with the smaller side's distinct keys indexed. A text is
// written once per distinct key of the indexed side and once per left row
// kept without a match, in pieces on the worker pool.
KeyedPairs number_pairs(const Column& left_key, const Column& right_key, bool left_mode, std::size_t per_pair,
                        std::span<const Column* const> gather_right) {
    namespace pool = core::worker_pool;
    const std::span<const double> lx = left_key.nums();
    const std::span<const double> rx = right_key.nums();
    const auto key_of = [&](generic::Side side, std::size_t row) {
        return generic::number_key(side == generic::Side::Left ? lx[row] : rx[row]);
    };
    const auto same = [](generic::Side, std::uint64_t, generic::Side, std::uint64_t) { return true; };
    // Number keys follow the numbers' order, so keys sorted by value are
    // merged in one pass instead of indexed.
    const auto rank = [lx, rx](generic::Side side, std::size_t row) {
        return generic::ordered_bits(generic::number_key(side == generic::Side::Left ? lx[row] : rx[row]));
    };
    const auto same_cell = [lx, rx](generic::Side side, std::size_t a, std::size_t b) {
        const std::span<const double> x = side == generic::Side::Left ? lx : rx;
        return std::bit_cast<std::uint64_t>(x[a]) == std::bit_cast<std::uint64_t>(x[b]);
    };
    std::optional<generic::SideCodes> sorted;
    if (std::optional<generic::SortedIndex> index = generic::sorted_index(lx.size(), rx.size(), rank)) {
        // A left look-up into distinct right keys: every left row is one
        // pair, whose right row and key text the merge gives at once.
        if (left_mode && index->codes.indexed == generic::Side::Right && index->codes.groups == rx.size()) {
            kit::require_memory(lx.size(), per_pair);
            KeyedPairs out;
            out.pairs.every_left_row = true;
            DirectGather gather(gather_right, lx.size());
            if (!gather.covers_all()) generic::size_large(out.pairs.right, lx.size());
            TextCells cells;
            generic::size_large(cells.cells, lx.size());
            BlockPile blocks;
            std::uint64_t* const right = gather.covers_all() ? nullptr : out.pairs.right.data();
            std::string_view* const views = cells.cells.data();
            const auto piece = [&](std::size_t lo, std::size_t hi) {
                return LookupPiece(lo, hi, index->codes.first_rows, lx.data(), right, views, gather, blocks);
            };
            const bool in_order = generic::sorted_probe(*index, lx.size(), rank, same_cell, piece);
            if (in_order) {
                cells.blocks = std::move(blocks).take();
                out.key = Column::texts(std::move(cells));
                out.gathered = std::move(gather).finish();
                return out;
            }
        } else {
            sorted = generic::sorted_codes(std::move(*index), lx.size(), rx.size(), rank, same_cell);
        }
    }
    const bool in_order = sorted.has_value();
    const generic::SideCodes codes = sorted ? std::move(*sorted) : generic::code_sides(lx.size(), rx.size(), key_of, same);
    KeyedPairs out;
    out.pairs = generic::pair_rows(codes.left, generic::group_rows(codes.right, codes.groups), left_mode, per_pair);
    const generic::JoinPairs& p = out.pairs;
    if (in_order) {
        out.key = ordered_key_texts(p, lx);
        return out;
    }

    // Texts written in pieces, each piece into a block of its own.
    BlockPile blocks;
    // The text of every code, from the row that opened it.
    const std::span<const double> indexed = codes.indexed == generic::Side::Right ? rx : lx;
    std::vector<std::string_view> code_text(codes.groups);
    const std::size_t group_piece = std::max<std::size_t>(std::size_t{1} << 14, generic::join_piece_rows(codes.groups));
    pool::for_each_chunk(codes.groups, group_piece, [&](std::size_t, std::size_t lo, std::size_t hi) {
        generic::TextBuilder b;
        b.reserve(hi - lo, (hi - lo) * 8);
        for (std::size_t g = lo; g < hi; ++g) {
            b.add_written([&](std::string& block) { kit::put_cell_num(block, indexed[codes.first_rows[g]]); });
        }
        const TextCells written = std::move(b).finish();
        std::copy(written.cells.begin(), written.cells.end(), code_text.begin() + static_cast<std::ptrdiff_t>(lo));
        blocks.keep(written.blocks);
    });
    // Each pair's key: its code's text, or, for a left row kept without a
    // match, that row's own text, written once for a run of such rows with
    // one key (equal keys, equal texts). One walk over the pairs: an own
    // text's view is known once its piece's block stops growing, so those
    // pairs are noted (`OwnTexts`, kept out of the walk's loop) and given
    // their views after it.
    TextCells cells;
    generic::size_large(cells.cells, p.size());
    const std::size_t pair_piece = generic::join_piece_rows(p.size());
    pool::for_each_chunk(p.size(), pair_piece, [&](std::size_t, std::size_t lo, std::size_t hi) {
        // The lists' places held here, not read for every pair: a view
        // written through them could otherwise be taken to change them.
        std::string_view* const to = cells.cells.data();
        const std::string_view* const texts = code_text.data();
        const std::uint32_t* const left_codes = codes.left.data();
        const std::uint64_t* const left_rows = p.left.data();
        const bool every_left_row = p.every_left_row;
        const double* const keys = lx.data();
        OwnTexts own;
        for (std::size_t k = lo; k < hi; ++k) {
            const std::size_t i = every_left_row ? k : left_rows[k];
            const std::uint32_t g = left_codes[i];
            if (g != generic::NO_GROUP) to[k] = texts[g];
            else own.note(k, keys[i]);
        }
        if (own.empty()) return;
        blocks.keep(std::move(own).give(to).blocks);
    });
    cells.blocks = std::move(blocks).take();
    out.key = Column::texts(std::move(cells));
    return out;
}

// Any other pair of key columns: matched by the texts of their cells, each
// distinct text of a side numbered once.
KeyedPairs text_pairs(const Column& left_key, const Column& right_key, bool left_mode, std::size_t per_pair) {
    // Texts sorted by their bytes on both sides are merged in one pass.
    std::optional<generic::SideCodes> sorted;
    if (left_key.kind() == Column::Kind::Str && right_key.kind() == Column::Kind::Str) {
        const std::span<const std::string_view> lt = left_key.strs(), rt = right_key.strs();
        sorted = generic::sorted_code_sides(lt.size(), rt.size(), [&](generic::Side side, std::size_t row) {
            return side == generic::Side::Left ? lt[row] : rt[row];
        });
    }
    KeyCodes lk;
    generic::CodeList left_codes, right_codes;
    std::size_t groups = 0;
    if (sorted) {
        left_codes = std::move(sorted->left);
        right_codes = std::move(sorted->right);
        groups = sorted->groups;
    } else {
        lk = key_codes(left_key, left_key.size());
        const KeyCodes rk = key_codes(right_key, right_key.size());
        generic::KeyIndex<std::string_view> right_group;
        for (const std::string& key : rk.keys) right_group.add(key);
        std::vector<std::uint32_t> match(lk.keys.size());
        for (std::size_t d = 0; d < lk.keys.size(); ++d) {
            const std::size_t g = right_group.find(lk.keys[d], MISSING);
            match[d] = g == MISSING ? generic::NO_GROUP : static_cast<std::uint32_t>(g);
        }
        left_codes.resize(lk.codes.size());
        for (std::size_t i = 0; i < lk.codes.size(); ++i) left_codes[i] = match[lk.codes[i]];
        right_codes.resize(rk.codes.size());
        for (std::size_t j = 0; j < rk.codes.size(); ++j) right_codes[j] = static_cast<std::uint32_t>(rk.codes[j]);
        groups = rk.keys.size();
    }
    KeyedPairs out;
    out.pairs = generic::pair_rows(left_codes, generic::group_rows(right_codes, groups), left_mode, per_pair);
    const generic::JoinPairs& p = out.pairs;
    // The key column holds texts: the left texts themselves when they are
    // texts, else each distinct key written once.
    if (left_key.kind() == Column::Kind::Str) {
        const std::span<const std::size_t> left_pos(p.left.data(), p.left.size());
        out.key = p.every_left_row ? left_key : left_key.take(left_pos);
        return out;
    }
    const Column keys = key_column(lk.keys);
    std::vector<std::size_t> key_pos(p.size());
    for (std::size_t r = 0; r < key_pos.size(); ++r) key_pos[r] = lk.codes[p.every_left_row ? r : p.left[r]];
    out.key = keys.take(key_pos);
    return out;
}

}  // namespace

Agg agg_named(std::string_view word, std::string_view method) {
    if (const auto agg = generic::find_word<Agg>(AGG_WORDS, word)) return *agg;
    throw TableError(TableError::Kind::Value, generic::unknown_word<Agg>(method, "aggregation", word, AGG_WORDS));
}

double agg_values(std::span<const double> values, Agg agg) {
    if (agg == Agg::Min || agg == Agg::Max) return extreme(values, agg == Agg::Min);
    const std::size_t n = values.size();
    if (n == 0) return agg == Agg::Mean || agg == Agg::Median ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    switch (agg) {
    case Agg::Mean: return plain_sum(values) / static_cast<double>(n);
    case Agg::Count: return static_cast<double>(n);
    case Agg::Median: return median(values);
    default: return plain_sum(values);
    }
}

Table groupby_agg(const Table& t, std::string_view group_col, std::string_view value_col, std::string_view agg) {
    const Agg how = agg_named(agg, "Table.groupby_agg");
    const Column& key = t.column(group_col);
    const Column& value = t.column(value_col);
    const std::size_t n = std::min(key.size(), value.size());
    KeyCodes groups = key_codes(key, n);
    std::vector<double> scratch;
    // The codes are needed no more after the aggregate: compacted in place.
    const std::span<const double> values = without_blanks(value, groups.codes, readings(value, n, scratch), scratch);
    std::vector<double> out = aggregate(groups.codes, values, groups.keys.size(), how);
    Table result;
    result.put(std::string(group_col), key_column(groups.keys));
    result.put(std::string(value_col), Column::numbers(std::move(out)));
    result.rows = groups.keys.size();
    return result;
}

Table pivot(const Table& t, std::string_view index_col, std::string_view columns_col, std::string_view values_col,
            std::string_view agg) {
    return pivot_by(t, index_col, columns_col, values_col, agg_named(agg, "Table.pivot"));
}

namespace {

Table pivot_by(const Table& t, std::string_view index_col, std::string_view columns_col, std::string_view values_col,
               Agg agg) {
    const Column& index = t.column(index_col);
    const Column& across = t.column(columns_col);
    const Column& value = t.column(values_col);
    Table::require_rows(index_col, index, t.rows);
    Table::require_rows(columns_col, across, t.rows);
    Table::require_rows(values_col, value, t.rows);
    const std::size_t rows = static_cast<std::size_t>(t.rows);
    const KeyCodes row_keys = key_codes(index, rows);
    const KeyCodes col_keys = key_codes(across, rows);
    std::vector<double> scratch;
    const std::span<const double> readings_of_rows = readings(value, rows, scratch);
    const std::size_t r = row_keys.keys.size();
    const std::size_t c = col_keys.keys.size();
    // Pairs in one flat list per cell of the result: refused as MemoryError
    // before anything is built when the result cannot be held.
    const std::size_t cell_count = checked_product(r, c);
    require_memory(cell_count, sizeof(double) + 2 * sizeof(std::size_t) + 1);
    std::vector<std::size_t> pair(rows);
    for (std::size_t i = 0; i < rows; ++i) pair[i] = col_keys.codes[i] * r + row_keys.codes[i];
    // A pair occurs even where its every value is missing (the empty text):
    // such a cell is the aggregate of no values, not the 0 of a pair that
    // never occurs.
    std::vector<std::uint8_t> occurs(cell_count, 0);
    for (std::size_t p : pair) occurs[p] = 1;
    const std::span<const double> values = without_blanks(value, pair, readings_of_rows, scratch);
    std::vector<std::size_t> start;
    const std::vector<double> grouped = by_group(pair, values, cell_count, start);
    Table result;
    result.put(std::string(index_col), key_column(row_keys.keys));
    for (std::size_t j = 0; j < c; ++j) {
        std::vector<double> column(r);
        for (std::size_t k = 0; k < r; ++k) {
            const std::size_t p = j * r + k;
            const std::span<const double> list(grouped.data() + start[p], start[p + 1] - start[p]);
            column[k] = occurs[p] == 0 ? 0.0 : agg_values(list, agg);
        }
        result.put(col_keys.keys[j], Column::numbers(std::move(column)));
    }
    result.rows = r;
    return result;
}

}  // namespace

GroupedBar to_grouped_bar(const Table& t, std::string_view index_col, std::string_view columns_col,
                          std::string_view values_col, std::string_view agg) {
    const Table p = pivot_by(t, index_col, columns_col, values_col, agg_named(agg, "Table.to_grouped_bar"));
    GroupedBar out;
    out.category_labels = p.col_str(index_col);
    const std::size_t labels = out.category_labels.size();
    for (const std::string& name : p.order)
        if (name != index_col) out.series_names.push_back(name);
    const std::size_t value_count = checked_product(labels, out.series_names.size());
    require_memory(value_count, sizeof(double));
    out.values.assign(value_count, 0.0);
    for (std::size_t s = 0; s < out.series_names.size(); ++s) {
        const std::vector<double> series = p.col_f64(out.series_names[s]);
        for (std::size_t k = 0; k < series.size() && k < labels; ++k) out.values[s * labels + k] = series[k];
    }
    return out;
}

Table join(const Table& left, const Table& right, std::string_view on, std::string_view how) {
    const bool left_mode = how == "left";
    const Column& left_key = left.column(on);
    const Column& right_key = right.column(on);

    std::vector<std::string> left_values;
    for (const std::string& name : left.order)
        if (name != on) left_values.push_back(name);
    std::vector<std::string> right_values;
    for (const std::string& name : right.order)
        if (name != on) right_values.push_back(name);

    // Output names, settled once: a right column named like a left value
    // column takes "right_" in front, again until the name is free.
    const std::unordered_set<std::string> left_names(left_values.begin(), left_values.end());
    std::unordered_set<std::string> taken(left_names);
    taken.insert(std::string(on));
    for (const std::string& name : right_values)
        if (!left_names.contains(name)) taken.insert(name);
    std::unordered_map<std::string, std::string> out_name;
    for (const std::string& name : right_values) {
        if (out_name.contains(name)) continue;
        if (!left_names.contains(name)) {
            out_name[name] = name;
            continue;
        }
        std::string renamed = "right_" + name;
        while (taken.contains(renamed)) renamed = "right_" + renamed;
        taken.insert(renamed);
        out_name[name] = renamed;
    }

    // Every cell read below lies inside its column.
    const std::size_t left_rows = left_key.size();
    const std::size_t right_rows = right_key.size();
    for (const std::string& name : left_values) Table::require_rows(name, left.column(name), left_rows);
    for (const std::string& name : right_values) Table::require_rows(name, right.column(name), right_rows);

    // The right columns, each once, for a join that gathers them on its way.
    std::vector<const Column*> right_columns;
    std::unordered_map<std::string, std::size_t> right_place;
    for (const std::string& name : right_values) {
        if (right_place.emplace(name, right_columns.size()).second) right_columns.push_back(&right.column(name));
    }

    const std::size_t per_pair = (left_values.size() + right_values.size() + 3) * sizeof(double);
    KeyedPairs kp = left_key.kind() == Column::Kind::Num && right_key.kind() == Column::Kind::Num
                        ? number_pairs(left_key, right_key, left_mode, per_pair, right_columns)
                        : text_pairs(left_key, right_key, left_mode, per_pair);
    const generic::JoinPairs& pairs = kp.pairs;
    const std::span<const std::size_t> left_pos(pairs.left.data(), pairs.left.size());
    const std::span<const std::size_t> right_pos(pairs.right.data(), pairs.right.size());

    Table result;
    result.put(std::string(on), kp.key);
    for (const std::string& name : left_values) {
        if (result.columns.contains(name)) {
            result.order.push_back(name);
            continue;
        }
        // Every left row once and in order: the left column as it stands.
        const Column& c = left.column(name);
        result.put(name, pairs.every_left_row ? c.prefix(left_rows) : c.take(left_pos));
    }
    for (const std::string& name : right_values) {
        const std::string& o = out_name[name];
        if (result.columns.contains(o)) {
            result.order.push_back(o);
            continue;
        }
        const std::size_t place = right_place.at(name);
        if (place < kp.gathered.size() && kp.gathered[place]) {
            result.put(o, std::move(*kp.gathered[place]));
            continue;
        }
        const Column& c = right.column(name);
        result.put(o, c.take(right_pos, missing_cell(&c)));
    }
    result.rows = pairs.every_left_row ? left_rows : pairs.size();
    return result;
}

Table concat(const Table& top, const Table& bottom) {
    std::vector<std::string> order = top.order;
    std::unordered_set<std::string> present(order.begin(), order.end());
    for (const std::string& name : bottom.order)
        if (present.insert(name).second) order.push_back(name);
    Table result;
    result.order = order;
    const auto missing_part = [](const Cell& cell, std::uint64_t n) {
        ColumnBuilder b;
        b.reserve(static_cast<std::size_t>(n));
        b.repeat(cell, static_cast<std::size_t>(n));
        return std::move(b).finish();
    };
    for (const std::string& name : order) {
        if (result.columns.contains(name)) continue;
        const Column* upper = top.find(name);
        const Column* lower = bottom.find(name);
        const Column up = upper != nullptr ? *upper : missing_part(missing_cell(lower), top.rows);
        const Column down = lower != nullptr ? *lower : missing_part(missing_cell(upper), bottom.rows);
        result.columns.emplace(name, concat_columns(up, down));
    }
    result.rows = top.rows + bottom.rows;
    return result;
}

Table describe(const Table& t) {
    std::vector<std::string> names;
    std::vector<double> count, mean, min, max, std;
    for (const std::string& name : t.order) {
        const Column& c = t.column(name);
        if (c.size() == 0) continue;
        // Empty texts are missing values, left out; any other text makes the
        // column no numeric column, and so does holding empty texts only.
        std::vector<double> x;
        bool numeric = true;
        if (!c.has_text()) {
            x = c.to_f64();
        } else {
            for (std::size_t i = 0; i < c.size() && numeric; ++i) {
                if (blank_text(c, i)) continue;
                numeric = c.cell_kind(i) != Column::STR;
                x.push_back(c.f64_at(i));
            }
        }
        if (!numeric || x.empty()) continue;
        const double n = static_cast<double>(x.size());
        const double m = plain_sum(x) / n;
        double squares = -0.0;
        for (double v : x) squares += (v - m) * (v - m);
        names.push_back(name);
        count.push_back(n);
        mean.push_back(m);
        // NaN skipped: the least stays above the greatest only in a column of
        // NaN only, which has no least or greatest value.
        double least = INF, greatest = -INF;
        for (double v : x) {
            if (v < least) least = v;
            if (v > greatest) greatest = v;
        }
        const bool numbers = least <= greatest;
        min.push_back(numbers ? least : std::numeric_limits<double>::quiet_NaN());
        max.push_back(numbers ? greatest : std::numeric_limits<double>::quiet_NaN());
        std.push_back(std::sqrt(squares / n));
    }
    Table result;
    result.rows = names.size();
    result.put("column", key_column(names));
    result.put("count", Column::numbers(std::move(count)));
    result.put("mean", Column::numbers(std::move(mean)));
    result.put("min", Column::numbers(std::move(min)));
    result.put("max", Column::numbers(std::move(max)));
    result.put("std", Column::numbers(std::move(std)));
    return result;
}

}  // namespace tarn::table
