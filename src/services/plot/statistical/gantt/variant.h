// The Gantt family's variants, numbered by their row in the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::gantt {

struct GanttVariant {
    enum Code : std::uint8_t { Basic = 0, Progress = 1, Milestone = 2 };
    static constexpr std::size_t COUNT = 3;

    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::gantt
