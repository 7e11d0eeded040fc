#include "services/ml/sorting.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarn::ml::sorting {

namespace {

constexpr std::uint64_t SIGN = std::uint64_t{1} << 63;

// Unsigned keys in the ascending ranking of their values: negative numbers
// flipped whole, positive ones with the sign bit set, every NaN the largest.
std::uint64_t ascending_key(double v) {
    if (std::isnan(v)) return std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    return (bits & SIGN) != 0 ? ~bits : bits | SIGN;
}

double value_of(std::uint64_t key) {
    if (key == std::numeric_limits<std::uint64_t>::max()) return std::numeric_limits<double>::quiet_NaN();
    return std::bit_cast<double>((key & SIGN) != 0 ? key & ~SIGN : ~key);
}

constexpr unsigned DIGIT_BITS = 11;
constexpr std::size_t DIGITS = (64 + DIGIT_BITS - 1) / DIGIT_BITS;
constexpr std::size_t BUCKETS = std::size_t{1} << DIGIT_BITS;

template <class Item, class Key>
void radix_sort(std::vector<Item>& items, Key key) {
    if (items.size() < 2) return;
    std::vector<std::array<std::size_t, BUCKETS>> counts(DIGITS);
    for (auto& c : counts) c.fill(0);
    for (const Item& it : items) {
        const std::uint64_t k = key(it);
        for (std::size_t d = 0; d < DIGITS; ++d) ++counts[d][(k >> (d * DIGIT_BITS)) & (BUCKETS - 1)];
    }
    std::vector<Item> other(items.size());
    for (std::size_t d = 0; d < DIGITS; ++d) {
        std::array<std::size_t, BUCKETS>& c = counts[d];
        // A digit all keys share needs no pass.
        if (std::find_if(c.begin(), c.end(), [](std::size_t v) { return v != 0; })[0] == items.size()) continue;
        std::size_t start = 0;
        for (std::size_t& slot : c) {
            const std::size_t count = slot;
            slot = start;
            start += count;
        }
        for (const Item& it : items) other[c[(key(it) >> (d * DIGIT_BITS)) & (BUCKETS - 1)]++] = it;
        items.swap(other);
    }
}

struct Keyed {
    std::uint64_t key;
    std::size_t at;
};

}  // namespace

bool ranks_before(double a, double b) { return ascending_key(a) < ascending_key(b); }

void sort_ascending(std::span<double> values) {
    if (values.size() < 64) {
        std::sort(values.begin(), values.end(), ranks_before);
        return;
    }
    std::vector<std::uint64_t> keys(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) keys[i] = ascending_key(values[i]);
    radix_sort(keys, [](std::uint64_t k) { return k; });
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = value_of(keys[i]);
}

std::vector<std::size_t> descending_order(std::span<const double> values) {
    // The items start in position order and every pass is stable, so equal
    // keys end in position order.
    std::vector<Keyed> items(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i] == 0.0 ? 0.0 : values[i];
        const std::uint64_t k = ascending_key(v);
        items[i] = {std::isnan(v) ? k : ~k, i};
    }
    radix_sort(items, [](const Keyed& it) { return it.key; });
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) order[i] = items[i].at;
    return order;
}

double select(std::span<double> values, std::size_t k) {
    auto at = values.begin() + static_cast<std::ptrdiff_t>(k);
    std::nth_element(values.begin(), at, values.end(), ranks_before);
    return *at;
}

}  // namespace tarn::ml::sorting
