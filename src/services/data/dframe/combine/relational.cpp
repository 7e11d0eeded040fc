#include "services/data/dframe/combine/relational.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "core/worker_pool.h"
#include "kit/large_buffer.h"
#include "services/data/dframe/combine/gather.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/select/keys.h"

namespace tarn::dframe::combine {

namespace {

namespace pool = core::worker_pool;

using Columns = std::vector<std::pair<std::string, Series>>;

// Pieces of the left rows for the pairing: enough for every worker to take
// several, none so small that the bookkeeping shows.
std::size_t piece_rows(std::size_t n) {
    const std::size_t workers = pool::worker_count();
    return std::max<std::size_t>(PARALLEL_FROM / 4, (n + workers * 8 - 1) / (workers * 8));
}

std::vector<std::uint64_t> row_hashes(std::span<const ColumnRef> keys, std::size_t n) {
    std::vector<std::uint64_t> h(n);
    for_ranges(n, [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) h[i] = row_hash(keys, i);
    });
    return h;
}

// The right rows grouped by row hash: one group per distinct hash, each
// group's rows ascending; looked up by open addressing on the hash itself.
// A slot is 16 bytes: the hash and either the one row that has it (a key
// that occurs once on the right is found in one read) or its group.
class RightIndex {
public:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint64_t value = EMPTY;  // row << 1 for a single row, group << 1 | 1 for several
    };

    explicit RightIndex(const std::vector<std::uint64_t>& hashes) {
        const std::size_t n = hashes.size();
        std::size_t cap = 16;
        while (cap < n * 2) cap <<= 1;
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(cap));
        mask_ = cap - 1;
        slots_.assign(cap, Slot{});
        std::vector<std::uint64_t> row_slot(n);
        std::vector<std::uint64_t> sizes;  // rows per group
        for (std::size_t r = 0; r < n; ++r) {
            const std::size_t s = place(hashes[r]);
            Slot& slot = slots_[s];
            if (slot.value == EMPTY) {
                slot.hash = hashes[r];
                slot.value = static_cast<std::uint64_t>(r) << 1;
            } else if ((slot.value & 1) == 0) {
                slot.value = (static_cast<std::uint64_t>(sizes.size()) << 1) | 1;
                sizes.push_back(2);
            } else {
                ++sizes[slot.value >> 1];
            }
            row_slot[r] = s;
        }
        starts_.assign(sizes.size() + 1, 0);
        for (std::size_t g = 0; g < sizes.size(); ++g) starts_[g + 1] = starts_[g] + sizes[g];
        rows_.resize(starts_.back());
        std::vector<std::uint64_t> at(starts_.begin(), starts_.end() - 1);
        for (std::size_t r = 0; r < n; ++r) {
            const Slot& slot = slots_[row_slot[r]];
            if ((slot.value & 1) != 0) rows_[at[slot.value >> 1]++] = r;
        }
    }

    // Asks for the cache line of hash h's first slot ahead of its lookup.
    void prefetch(std::uint64_t h) const { __builtin_prefetch(&slots_[slot_of(h)]); }

    // The slot of hash h, or null when no right row has it.
    const Slot* find(std::uint64_t h) const {
        std::size_t s = slot_of(h);
        while (slots_[s].value != EMPTY) {
            if (slots_[s].hash == h) return &slots_[s];
            s = (s + 1) & mask_;
        }
        return nullptr;
    }

    // Whether some hash is shared by several right rows.
    bool has_groups() const { return starts_.size() > 1; }
    static bool single(const Slot& slot) { return (slot.value & 1) == 0; }
    static std::uint64_t row(const Slot& slot) { return slot.value >> 1; }
    std::span<const std::uint64_t> rows(const Slot& slot) const {
        const std::size_t g = static_cast<std::size_t>(slot.value >> 1);
        return {rows_.data() + starts_[g], rows_.data() + starts_[g + 1]};
    }

private:
    static constexpr std::uint64_t EMPTY = ~std::uint64_t{0};

    std::size_t slot_of(std::uint64_t h) const {
        return static_cast<std::size_t>(((h ^ (h >> 29)) * 0x9E3779B97F4A7C15ULL) >> shift_) & mask_;
    }
    std::size_t place(std::uint64_t h) const {
        std::size_t s = slot_of(h);
        while (slots_[s].value != EMPTY && slots_[s].hash != h) s = (s + 1) & mask_;
        return s;
    }

    unsigned shift_ = 60;
    std::size_t mask_ = 0;
    std::vector<Slot> slots_;
    std::vector<std::uint64_t> starts_;
    std::vector<std::uint64_t> rows_;
};

bool cells_equal(const ColumnRef& a, std::size_t i, const ColumnRef& b, std::size_t j) {
    switch (a.kind) {
    case Kind::F64: return std::bit_cast<std::uint64_t>(a.f64[i]) == std::bit_cast<std::uint64_t>(b.f64[j]);
    case Kind::Bool: return a.bools[i] == b.bools[j];
    case Kind::Str: return a.strs[i] == b.strs[j];
    }
    return false;
}

struct Pairs {
    // Every left row once, in order (a left join on right keys that are all
    // distinct): `left` stays empty and stands for 0, 1, 2, ...
    bool every_left_row = false;
    std::vector<std::uint64_t> left;
    std::vector<std::uint64_t> right;  // NO_ROW for a kept left row without a match
};

// Every left row looks up its hash and pairs with the right rows of equal
// keys; `equal(l, r)` compares the keys of two rows of one hash. The pairs
// of each piece of left rows are counted first, then written straight into
// their places (no list grows and none is copied).
template <class Equal>
Pairs pair_rows(std::span<const ColumnRef> lk, const RightIndex& index, std::size_t n_left, bool keep_unmatched,
                Equal equal) {
    const std::size_t len = piece_rows(n_left);
    // Calls emit(l, r) for every pair of the left rows [lo, hi), in order. The
    // hashes of the next AHEAD rows are computed and their slots asked for
    // before they are needed, so the lookups overlap instead of waiting for
    // memory one after the other.
    const auto walk = [&](std::size_t lo, std::size_t hi, auto&& emit) {
        constexpr std::size_t AHEAD = 16;
        std::uint64_t ahead[AHEAD];
        for (std::size_t l = lo; l < std::min(hi, lo + AHEAD); ++l) {
            ahead[l % AHEAD] = row_hash(lk, l);
            index.prefetch(ahead[l % AHEAD]);
        }
        for (std::size_t l = lo; l < hi; ++l) {
            const std::uint64_t h = ahead[l % AHEAD];
            if (l + AHEAD < hi) {
                ahead[l % AHEAD] = row_hash(lk, l + AHEAD);
                index.prefetch(ahead[l % AHEAD]);
            }
            bool matched = false;
            if (const RightIndex::Slot* slot = index.find(h)) {
                if (RightIndex::single(*slot)) {
                    const std::uint64_t r = RightIndex::row(*slot);
                    if (equal(l, r)) {
                        emit(l, r);
                        matched = true;
                    }
                } else {
                    for (std::uint64_t r : index.rows(*slot)) {
                        if (!equal(l, r)) continue;
                        emit(l, r);
                        matched = true;
                    }
                }
            }
            if (!matched && keep_unmatched) emit(l, NO_ROW);
        }
    };
    Pairs out;
    if (!index.has_groups()) {
        // At most one right row per left row: one lookup pass gives every
        // left row its match, then the matched rows are kept in order.
        std::vector<std::uint64_t> match(n_left, NO_ROW);
        pool::for_each_chunk(n_left, len, [&](std::size_t, std::size_t lo, std::size_t hi) {
            walk(lo, hi, [&](std::size_t l, std::uint64_t r) { match[l] = r; });
        });
        if (keep_unmatched) {
            out.every_left_row = true;
            out.right = std::move(match);
            return out;
        }
        out.left = keys::select_rows(n_left, [&](std::size_t l) { return match[l] != NO_ROW; });
        out.right.resize(out.left.size());
        for_ranges(out.left.size(), [&](std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) out.right[i] = match[out.left[i]];
        });
        return out;
    }
    std::vector<std::size_t> at(pool::chunk_count(n_left, len) + 1, 0);
    pool::for_each_chunk(n_left, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::size_t count = 0;
        walk(lo, hi, [&](std::size_t, std::uint64_t) { ++count; });
        at[c + 1] = count;
    });
    for (std::size_t c = 1; c < at.size(); ++c) at[c] += at[c - 1];
    out.left.resize(at.back());
    out.right.resize(at.back());
    pool::for_each_chunk(n_left, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::size_t i = at[c];
        walk(lo, hi, [&](std::size_t l, std::uint64_t r) {
            out.left[i] = l;
            out.right[i++] = r;
        });
    });
    return out;
}

Pairs pair_rows(std::span<const ColumnRef> lk, std::span<const ColumnRef> rk, std::size_t n_left,
                std::size_t n_right, bool keep_unmatched) {
    bool comparable = true;
    for (std::size_t i = 0; i < lk.size(); ++i) comparable = comparable && lk[i].kind == rk[i].kind;
    const RightIndex index(row_hashes(rk, n_right));
    if (!comparable) return pair_rows(lk, index, n_left, keep_unmatched, [](std::size_t, std::size_t) { return false; });
    // One number or flag key: its row hash is the cell's bits times an odd
    // number, which no two cells share, so an equal hash is an equal key.
    if (lk.size() == 1 && lk[0].kind != Kind::Str) {
        return pair_rows(lk, index, n_left, keep_unmatched, [](std::size_t, std::size_t) { return true; });
    }
    return pair_rows(lk, index, n_left, keep_unmatched, [&](std::size_t l, std::size_t r) {
        for (std::size_t i = 0; i < lk.size(); ++i) {
            if (!cells_equal(lk[i], l, rk[i], r)) return false;
        }
        return true;
    });
}

std::vector<std::string> unique_names(std::vector<std::string> names) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (std::string& n : names) {
        if (seen.insert(n).second) out.push_back(std::move(n));
    }
    return out;
}

std::string right_name(const std::string& name, const std::unordered_set<std::string>& taken) {
    return taken.count(name) != 0 ? "right_" + name : name;
}

}  // namespace

TarnDFrame merge(const TarnDFrame& left, const TarnDFrame& right, std::vector<std::string> keys,
                 const std::string& how) {
    keys = unique_names(std::move(keys));
    std::vector<ColumnRef> lk, rk;
    for (const std::string& k : keys) lk.push_back(ColumnRef::of(left.get(k)));
    for (const std::string& k : keys) rk.push_back(ColumnRef::of(right.get(k)));
    const std::unordered_set<std::string> key_set(keys.begin(), keys.end());
    std::vector<std::string> left_rest, right_rest;
    for (const std::string& n : left.order())
        if (key_set.count(n) == 0) left_rest.push_back(n);
    for (const std::string& n : right.order())
        if (key_set.count(n) == 0) right_rest.push_back(n);
    const std::unordered_set<std::string> left_names(left_rest.begin(), left_rest.end());
    // Names are settled before any row is paired: a clash costs nothing.
    std::vector<std::string> out_names;
    for (const auto* list : {&keys, &left_rest}) out_names.insert(out_names.end(), list->begin(), list->end());
    for (const std::string& n : right_rest) out_names.push_back(right_name(n, left_names));
    {
        std::unordered_set<std::string> seen;
        for (const std::string& n : out_names) {
            if (!seen.insert(n).second) throw FrameValueError{"duplicate column name '" + n + "'"};
        }
    }
    const Pairs pairs = pair_rows(lk, rk, static_cast<std::size_t>(left.n_rows()),
                                  static_cast<std::size_t>(right.n_rows()), how == "left");
    Columns cols;
    cols.reserve(out_names.size());
    std::size_t at = 0;
    // Every left row once and in order: the left columns are the result's
    // as they stand, shared instead of gathered.
    for (const auto* list : {&keys, &left_rest}) {
        for (const std::string& n : *list) {
            const Series& s = left.get(n);
            cols.emplace_back(out_names[at++], pairs.every_left_row ? s : s.take(pairs.left));
        }
    }
    for (const std::string& n : right_rest) cols.emplace_back(out_names[at++], take_or_missing(right.get(n), pairs.right));
    return TarnDFrame::from_columns(std::move(cols), pairs.right.size());
}

std::vector<std::uint64_t> asof_rows(const std::vector<double>& x, const std::vector<double>& r,
                                     const std::string& direction) {
    enum class Dir { Backward, Forward, Nearest };
    const Dir dir = direction == "forward" ? Dir::Forward : direction == "nearest" ? Dir::Nearest : Dir::Backward;
    const std::size_t n = r.size();
    std::vector<std::uint64_t> out(x.size(), NO_ROW);
    const auto count_at_or_below = [&](double v) {
        return static_cast<std::size_t>(
            std::partition_point(r.begin(), r.end(), [v](double key) { return key <= v; }) - r.begin());
    };
    // Ascending left keys against right keys without NaN: k only grows, so
    // each piece searches once and then walks (the same k as every search).
    const auto ordered = [](const std::vector<double>& v, bool ascending) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (std::isnan(v[i]) || (ascending && i > 0 && v[i - 1] > v[i])) return false;
        }
        return true;
    };
    const bool walk = ordered(x, true) && ordered(r, false);
    for_ranges(x.size(), [&](std::size_t lo, std::size_t hi) {
        std::size_t k = walk ? count_at_or_below(x[lo]) : 0;
        for (std::size_t j = lo; j < hi; ++j) {
            const double v = x[j];
            if (walk) {
                while (k < n && r[k] <= v) ++k;
            } else {
                k = count_at_or_below(v);
            }
            switch (dir) {
            case Dir::Forward:
                if (k > 0 && r[k - 1] == v) out[j] = k - 1;
                else if (k < n) out[j] = k;
                break;
            case Dir::Nearest:
                if (n == 0) break;
                if (k == 0) out[j] = 0;
                else if (k == n) out[j] = n - 1;
                else out[j] = std::fabs(r[k] - v) < std::fabs(r[k - 1] - v) ? k : k - 1;
                break;
            case Dir::Backward:
                if (k > 0) out[j] = k - 1;
                break;
            }
        }
    });
    return out;
}

TarnDFrame join_asof(const TarnDFrame& left, const TarnDFrame& right, const std::string& left_on,
                     const std::optional<std::string>& right_on, const std::string& direction) {
    const std::string& rkey = right_on ? *right_on : left_on;
    const std::vector<double> x = left.get(left_on).to_f64_vec();
    const std::vector<double> r = right.get(rkey).to_f64_vec();
    for (std::size_t i = 1; i < r.size(); ++i) {
        if (r[i - 1] > r[i]) throw FrameValueError{"join_asof: other's '" + rkey + "' column must be sorted ascending"};
    }
    const std::unordered_set<std::string> left_names(left.order().begin(), left.order().end());
    Columns cols;
    for (const std::string& n : left.order()) cols.emplace_back(n, left.get(n));
    std::vector<std::string> rest;
    for (const std::string& n : right.order()) {
        if (n == rkey) continue;
        rest.push_back(n);
        push_column(cols, right_name(n, left_names), Series{});
    }
    const std::vector<std::uint64_t> rows = asof_rows(x, r, direction);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        cols[left.order().size() + i].second = take_or_missing(right.get(rest[i]), rows);
    }
    return TarnDFrame::from_columns(std::move(cols), left.n_rows());
}

std::vector<std::string> column_union(const TarnDFrame& left, const TarnDFrame& right) {
    std::vector<std::string> names = left.order();
    const std::unordered_set<std::string> have(names.begin(), names.end());
    for (const std::string& n : right.order())
        if (have.count(n) == 0) names.push_back(n);
    return names;
}

namespace {

StrCells empty_texts(std::uint64_t n) {
    StrCells out;
    out.cells.assign(static_cast<std::size_t>(n), std::string_view{});
    return out;
}

}  // namespace

Series concat_column(const TarnDFrame& left, const TarnDFrame& right, const std::string& name) {
    const Series* a = left.find(name);
    const Series* b = right.find(name);
    if (a == nullptr) return join_texts(empty_texts(left.n_rows()), text_cells(*b));
    if (b == nullptr) return join_texts(text_cells(*a), empty_texts(right.n_rows()));
    if (a->kind() == Kind::F64) {
        std::vector<double> scratch;
        const std::span<const double> head = a->f64s();
        const std::span<const double> tail = f64_cells(*b, scratch);
        kit::UnwrittenDoubles out = kit::large_unwritten(head.size() + tail.size());
        double* o = out.data();
        for_ranges(out.size(), [&](std::size_t lo, std::size_t hi) {
            // The piece's part of the head, then its part of the tail.
            const std::size_t mid = std::clamp(head.size(), lo, hi);
            if (lo < mid) std::memcpy(o + lo, head.data() + lo, (mid - lo) * sizeof(double));
            if (mid < hi) std::memcpy(o + mid, tail.data() + (mid - head.size()), (hi - mid) * sizeof(double));
        });
        return Series::f64_shared(std::move(out));
    }
    if (a->kind() == Kind::Bool && b->kind() == Kind::Bool) {
        std::vector<std::uint8_t> out(a->bools().begin(), a->bools().end());
        out.insert(out.end(), b->bools().begin(), b->bools().end());
        return Series::boolean(std::move(out));
    }
    return join_texts(text_cells(*a), text_cells(*b));
}

TarnDFrame concat(const TarnDFrame& left, const TarnDFrame& right) {
    const std::vector<std::string> names = column_union(left, right);
    std::vector<Series> built(names.size());
    pool::for_each_chunk(names.size(), 1, [&](std::size_t i, std::size_t, std::size_t) {
        built[i] = concat_column(left, right, names[i]);
    });
    Columns cols;
    for (std::size_t i = 0; i < names.size(); ++i) cols.emplace_back(names[i], std::move(built[i]));
    return TarnDFrame::from_columns(std::move(cols), left.n_rows() + right.n_rows());
}

TarnDFrame align_to_columns(const std::vector<std::string>& names, const TarnDFrame& frame) {
    Columns cols;
    Series missing;
    for (const std::string& n : names) {
        if (const Series* s = frame.find(n)) {
            cols.emplace_back(n, *s);
            continue;
        }
        if (missing.size() != frame.n_rows()) {
            missing = Series::f64(std::vector<double>(static_cast<std::size_t>(frame.n_rows()), std::nan("")));
        }
        cols.emplace_back(n, missing);
    }
    return TarnDFrame::from_columns(std::move(cols), frame.n_rows());
}

}  // namespace tarn::dframe::combine
