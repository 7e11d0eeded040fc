// How a fuzzer input becomes one call of the function table: the first byte
// picks a row of the table (in its fixed registration order, so a saved input
// keeps naming the same entry as families are added), the rest is the request
// text. A row without a body passes the input on to the next row that has one,
// so every byte reaches a builder and each family is fuzzed from the day its
// body is filled in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bindings/fn_registry.h"
#include "kit/json.h"

namespace tarn::fuzz {

struct Call {
    const records::FnEntry* entry = nullptr;  // null: nothing to call (an empty input)
    std::string_view request;
};

inline Call decode(std::span<const std::uint8_t> input) {
    const std::span<const records::FnEntry> table = fn_registry::table();
    if (input.empty() || table.empty()) return {};
    const std::size_t first = input[0] % table.size();
    for (std::size_t k = 0; k < table.size(); ++k) {
        const records::FnEntry& row = table[(first + k) % table.size()];
        if (row.has_body())
            return {&row, std::string_view(reinterpret_cast<const char*>(input.data()) + 1, input.size() - 1)};
    }
    return {};
}

// Counts of machine-learning requests that are work budgets (repeats, folds,
// bins, terms) are held to 10,000, so the fuzzer's time-out still finds real
// hangs instead of work that was asked for. The request comes back unchanged
// unless such a count was larger; then `storage` holds the clamped text.
inline std::string_view clamp_work(const records::FnEntry& entry, std::string_view request, std::string& storage) {
    constexpr std::uint64_t LIMIT = 10'000;
    constexpr std::string_view COUNTS[] = {"k", "n", "n_repeats", "n_bins", "n_quantiles", "degree"};
    if (entry.kind != records::FnKind::Ml) return request;
    std::optional<kit::json::Value> parsed = kit::json::parse(request);
    if (!parsed || !parsed->is_object()) return request;
    bool clamped = false;
    for (kit::json::Member& m : parsed->as_object())
        for (std::string_view key : COUNTS)
            if (m.first == key && m.second.kind() == kit::json::Kind::UInt &&
                std::get<std::uint64_t>(m.second.v) > LIMIT) {
                m.second = kit::json::Value(LIMIT);
                clamped = true;
            }
    if (!clamped) return request;
    storage = kit::json::to_string(*parsed);
    return storage;
}

}  // namespace tarn::fuzz
