// How a fuzzer input becomes one call of the function table: the first byte
// picks a row of the table (in its fixed registration order, so a saved input
// keeps naming the same entry as families are added), the rest is the request
// text. A row without a body passes the input on to the next row that has one,
// so every byte reaches a builder and each family is fuzzed from the day its
// body is filled in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "bindings/fn_registry.h"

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

}  // namespace tarn::fuzz
