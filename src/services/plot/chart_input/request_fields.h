// The request reader's table of recognised keys: one record per JSON name of
// `ChartArgs` (44) and `ChartOpts` (226), each with the function that reads the
// member's value straight from the JSON reader into its field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kit/json.h"
#include "services/plot/chart_input/types.h"

namespace tarn::chart_input {

inline constexpr std::size_t DATA_FIELD_COUNT = 41;
inline constexpr std::size_t OPTION_FIELD_COUNT = 226;

enum class FieldGroup : std::uint8_t { Data, Option };

struct FieldRule {
    std::string_view key;    // JSON name
    std::string_view field;  // the field's own name (`x` for `x_values`)
    FieldGroup group;
    std::uint16_t slot;  // field index within its record; second names share it
    // Reads the member value at the reader's position (one level, the request
    // object, already open) into the field. Returns false on a JSON syntax fault
    // (the reader holds it). A value that does not convert leaves its fault text
    // in `fault` and is still read to its end, so later syntax faults are found.
    bool (*read)(ChartRequest& into, json::Reader& reader, std::string& fault);
    // Where the field lives, for a caller that fills it from typed data
    // rather than from a text (the fast call): given for the fields that hold
    // a list of numbers, a list of lists of numbers or a list of texts, null
    // for every other field.
    std::optional<NumberList>* (*numbers)(ChartRequest& into) = nullptr;
    std::optional<std::vector<NumberList>>* (*number_rows)(ChartRequest& into) = nullptr;
    std::optional<TextList>* (*texts)(ChartRequest& into) = nullptr;
    // For a list of integers: sets the field from `values` when every one fits
    // the field's integer type (true), else sets nothing (false).
    bool (*integers)(ChartRequest& into, std::span<const std::int64_t> values) = nullptr;
};

// The 44 JSON names of the data fields, in the record's matching order
// (`x_values`, `y_values`, `z_values` included).
std::span<const std::string_view> data_keys();

// The 226 JSON names of the options, in declared order.
std::span<const std::string_view> option_keys();

// The rule of a data or option key (compared byte for byte), or nullptr.
const FieldRule* find_field_rule(std::string_view key);

// True for the fields that are also chart-method names. Their own value is
// the builder's; a JSON object under the key is the method's argument form,
// which the reader leaves out (the field keeps its default) and the
// chart-method step runs.
bool is_method_field(std::string_view key);

}  // namespace tarn::chart_input
