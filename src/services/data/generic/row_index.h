// Distinct keys of rows, numbered in order of first appearance and found
// again by a 64-bit hash: the numbering of rows by equal keys (groups,
// distinct values, duplicates, codes) and the key index of the joins of
// `Table` and `TarnDFrame` share it.
//
// A slot holds the hash beside its group number, so a look-up reads one cache
// line. Where the hash does not decide the key (texts, several columns), the
// caller confirms a match with `same(first row of the group)`; where the hash
// is the key itself (a number key, the bits of a number) `same` answers true.
//
//   RowIndex index(n);
//   for (std::size_t r = 0; r < n; ++r)
//       group[r] = index.add(hash(r), r, [&](std::uint64_t first) { return equal(first, r); });
//   index.find(hash_of(other), [&](std::uint64_t first) { return equal_to(first, other); });
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarn::generic {

class RowIndex {
public:
    static constexpr std::uint64_t NONE = ~std::uint64_t{0};

    // Room for `expected` keys before the first growth.
    explicit RowIndex(std::size_t expected = 0) { resize(capacity_for(expected)); }

    // The group of `row`, whose key hashes to `h`: the first group of that
    // hash whose first row `same` accepts, or a new group opened by `row`.
    template <class Same>
    std::uint64_t add(std::uint64_t h, std::uint64_t row, Same&& same) {
        std::size_t at = slot_of(h);
        for (; slots_[at].group != 0; at = (at + 1) & mask_) {
            const Slot& s = slots_[at];
            if (s.hash == h && same(firsts_[s.group - 1])) return s.group - 1;
        }
        const std::uint64_t g = firsts_.size();
        firsts_.push_back(row);
        hashes_.push_back(h);
        slots_[at] = Slot{h, g + 1};
        if (firsts_.size() * 2 > slots_.size()) resize(slots_.size() * 2);
        return g;
    }

    // The group whose key hashes to `h` and whose first row `same` accepts,
    // or NONE.
    template <class Same>
    std::uint64_t find(std::uint64_t h, Same&& same) const {
        for (std::size_t at = slot_of(h); slots_[at].group != 0; at = (at + 1) & mask_) {
            const Slot& s = slots_[at];
            if (s.hash == h && same(firsts_[s.group - 1])) return s.group - 1;
        }
        return NONE;
    }

    // Asks for the cache line of hash h's first slot ahead of its look-up.
    void prefetch(std::uint64_t h) const { __builtin_prefetch(&slots_[slot_of(h)]); }

    std::size_t size() const { return firsts_.size(); }
    // The first row of every group, in group order.
    const std::vector<std::uint64_t>& first_rows() const { return firsts_; }
    std::vector<std::uint64_t>& first_rows() { return firsts_; }
    std::uint64_t hash_of(std::uint64_t group) const { return hashes_[group]; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint64_t group = 0;  // group number + 1; 0 for a free slot
    };

    static std::size_t capacity_for(std::size_t keys) {
        std::size_t cap = 16;
        while (cap < keys * 2) cap *= 2;
        return cap;
    }
    // The top bits of a multiplicative mix, after folding the high half of
    // the hash into the low one (bits of whole numbers differ only at the top).
    std::size_t slot_of(std::uint64_t h) const {
        return static_cast<std::size_t>(((h ^ (h >> 29)) * 0x9E3779B97F4A7C15ULL) >> shift_);
    }
    void resize(std::size_t cap) {
        mask_ = cap - 1;
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(cap));
        slots_.assign(cap, Slot{});
        for (std::uint64_t g = 0; g < firsts_.size(); ++g) {
            std::size_t at = slot_of(hashes_[g]);
            while (slots_[at].group != 0) at = (at + 1) & mask_;
            slots_[at] = Slot{hashes_[g], g + 1};
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    unsigned shift_ = 60;
    std::vector<std::uint64_t> firsts_;
    std::vector<std::uint64_t> hashes_;
};

}  // namespace tarn::generic
