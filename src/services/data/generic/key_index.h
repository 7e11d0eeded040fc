// Numbers for the distinct keys of a column, in order of first appearance:
// an open-addressed table of 32-bit slots over a list of the keys, for the
// grouping, pivot and join of `Table` (one look-up per row).
//
//   KeyIndex<std::string_view> index;
//   for (std::string_view k : texts) codes.push_back(index.add(k));
//   index.keys();   // the distinct texts, first appearance first
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "kit/splitmix.h"

namespace tarn::generic {

inline std::uint64_t mix_word(std::uint64_t h, std::uint64_t w) {
    return (std::rotl(h, 5) ^ w) * 0x517cc1b727220a95ULL;
}

inline std::uint64_t key_hash(std::uint64_t v) { return kit::splitmix64_mix(v); }

inline std::uint64_t key_hash(std::string_view text) {
    std::uint64_t h = text.size();
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, text.data() + i, 8);
        h = mix_word(h, w);
    }
    std::uint64_t w = 0;
    if (i < text.size()) std::memcpy(&w, text.data() + i, text.size() - i);
    return key_hash(mix_word(h, w));
}

template <class Key>
class KeyIndex {
public:
    // The number of `key`, a new one (the count of keys so far) when it is
    // not yet known.
    std::size_t add(const Key& key) {
        if ((keys_.size() + 1) * 2 > slots_.size()) grow();
        const std::uint64_t h = key_hash(key);
        for (std::size_t at = static_cast<std::size_t>(h) & mask_;; at = (at + 1) & mask_) {
            const std::uint32_t s = slots_[at];
            if (s == 0) {
                keys_.push_back(key);
                hashes_.push_back(h);
                slots_[at] = static_cast<std::uint32_t>(keys_.size());
                return keys_.size() - 1;
            }
            if (hashes_[s - 1] == h && keys_[s - 1] == key) return s - 1;
        }
    }
    // The number of `key`, or `none` when it is not known.
    std::size_t find(const Key& key, std::size_t none) const {
        if (keys_.empty()) return none;
        const std::uint64_t h = key_hash(key);
        for (std::size_t at = static_cast<std::size_t>(h) & mask_;; at = (at + 1) & mask_) {
            const std::uint32_t s = slots_[at];
            if (s == 0) return none;
            if (hashes_[s - 1] == h && keys_[s - 1] == key) return s - 1;
        }
    }
    const std::vector<Key>& keys() const { return keys_; }

private:
    void grow() {
        const std::size_t cap = std::max<std::size_t>(64, slots_.size() * 2);
        slots_.assign(cap, 0);
        mask_ = cap - 1;
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            std::size_t at = static_cast<std::size_t>(hashes_[k]) & mask_;
            while (slots_[at] != 0) at = (at + 1) & mask_;
            slots_[at] = static_cast<std::uint32_t>(k + 1);
        }
    }

    std::vector<std::uint32_t> slots_;  // key number + 1, 0 free
    std::size_t mask_ = 0;
    std::vector<Key> keys_;
    std::vector<std::uint64_t> hashes_;
};

}  // namespace tarn::generic
