// The fast routes of `_tarn_call_fast` as installed: the central records
// (route_records.h) with the renderers the installs gave. A route is taken
// only when the input has strictly more points than the record's threshold.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "bindings/route_records.h"

namespace tarn::fast_routes {

// The records with the renderers the installs gave (the first use runs them).
std::span<const NativeChartEntry> native_entries();
std::span<const LabeledChartEntry> labeled_entries();
std::span<const OhlcChartEntry> ohlc_entries();
std::span<const HierarchyChartEntry> hierarchy_entries();

// The first record of each registry whose name equals `name` byte for byte
// (no snake_case step), or null.
const NativeChartEntry* find_native(std::string_view name);
const LabeledChartEntry* find_labeled(std::string_view name);
const OhlcChartEntry* find_ohlc(std::string_view name);
const HierarchyChartEntry* find_hierarchy(std::string_view name);

// Strictly more points than the threshold.
constexpr bool above(std::size_t count, std::size_t threshold) { return count > threshold; }

// Whether `labels` labels can carry `values` values: with `cols` column
// labels (cols > 0) each label is a row of `cols` cells.
constexpr bool labels_cover(std::size_t labels, std::size_t values, std::size_t cols) {
    if (cols == 0) return labels >= values;
    // labels * cols >= values, without overflow.
    return labels >= values / cols + (values % cols != 0 ? 1 : 0);
}

}  // namespace tarn::fast_routes
