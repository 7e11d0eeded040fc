// How a fuzzer input becomes one call of the function table: the first byte
// picks a row of the table (in its fixed registration order, so a saved input
// keeps naming the same entry as families are added), the rest is the request
// text. A row without a body passes the input on to the next row that has one,
// so every byte reaches a builder and each family is fuzzed from the day its
// body is filled in.
//
// The machine-learning entries take their counts of trees, stages, epochs,
// runs, repeats, folds, bins and terms as budgets of work: a request asking for
// 10^12 trees runs that long. The fuzzer clamps those counts to 10,000, so
// that its time-out still finds real hangs; the rest of such a request reaches
// the entry as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bindings/fn_registry.h"
#include "kit/json.h"

namespace tarn::fuzz {

struct Call {
    const records::FnEntry* entry = nullptr;  // null: nothing to call (an empty input)
    std::string_view input;                   // the request as the input holds it
    std::string clamped;                      // the request with its work counts clamped
    bool was_clamped = false;

    std::string_view request() const { return was_clamped ? std::string_view(clamped) : input; }
};

inline constexpr std::uint64_t MOST_WORK = 10000;

// The top-level keys of machine-learning requests that count work.
inline constexpr std::string_view WORK_COUNTS[] = {"n_estimators", "max_iter",    "k",      "n",     "n_repeats",
                                                   "n_bins",       "n_quantiles", "degree", "n_init"};

// A machine-learning request whose top-level work count exceeds MOST_WORK,
// written again with MOST_WORK there; otherwise nothing.
inline bool clamp_work_counts(std::string_view request, std::string& out) {
    auto parsed = kit::json::parse(request);
    if (!parsed || !parsed->is_object()) return false;
    bool changed = false;
    for (kit::json::Member& m : parsed->as_object()) {
        bool counts = false;
        for (std::string_view key : WORK_COUNTS) counts = counts || m.first == key;
        if (!counts) continue;
        if (m.second.kind() == kit::json::Kind::UInt && std::get<std::uint64_t>(m.second.v) > MOST_WORK) {
            m.second = kit::json::Value(MOST_WORK);
            changed = true;
        }
    }
    if (changed) out = kit::json::to_string(*parsed);
    return changed;
}

inline Call decode(std::span<const std::uint8_t> input) {
    const std::span<const records::FnEntry> table = fn_registry::table();
    if (input.empty() || table.empty()) return {};
    const std::size_t first = input[0] % table.size();
    for (std::size_t k = 0; k < table.size(); ++k) {
        const records::FnEntry& row = table[(first + k) % table.size()];
        if (!row.has_body()) continue;
        Call call{&row, std::string_view(reinterpret_cast<const char*>(input.data()) + 1, input.size() - 1), {}, false};
        if (row.kind == records::FnKind::Ml) call.was_clamped = clamp_work_counts(call.input, call.clamped);
        return call;
    }
    return {};
}

}  // namespace tarn::fuzz
