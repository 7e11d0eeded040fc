// The fast-path records of `_tarn_call_fast`: for a few builders, a native
// page renderer that replaces the JSON request when the input is large. Each
// record names a function-table builder; its route is taken only when the
// input has strictly more points than the record's threshold.
//
// The records and their order are fixed here; the renderers are handed in by
// the installs of the modules that draw the pages, by record name.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "services/registry/fast_route_records.h"

namespace tarn::fast_routes {

using registry::HierarchyRenderer;
using registry::LabeledRenderer;
using registry::NativeRenderOpts;
using registry::OhlcRenderer;
using registry::XyRenderer;

// A central record: the builder a route serves and its threshold.
struct RouteRecord {
    std::string_view name;
    std::size_t threshold;
};

// An installed route. A record whose renderer no install gave stays null: the
// call goes on as if the input were small.
template <class Renderer>
struct RouteEntry {
    std::string_view name;
    Renderer renderer;
    std::size_t threshold;
};
using NativeChartEntry = RouteEntry<XyRenderer>;
using LabeledChartEntry = RouteEntry<LabeledRenderer>;
using OhlcChartEntry = RouteEntry<OhlcRenderer>;
using HierarchyChartEntry = RouteEntry<HierarchyRenderer>;

// Series totals are counted against no renderer: such calls take the JSON route.
using SeriesChartEntry = RouteRecord;

// The central records of each registry, in their fixed order.
std::span<const RouteRecord> native_records();
std::span<const RouteRecord> labeled_records();
std::span<const RouteRecord> ohlc_records();
std::span<const RouteRecord> hierarchy_records();

// The records with the renderers the installs gave (the first use runs them).
std::span<const NativeChartEntry> native_entries();
std::span<const LabeledChartEntry> labeled_entries();
std::span<const OhlcChartEntry> ohlc_entries();
std::span<const HierarchyChartEntry> hierarchy_entries();
std::span<const SeriesChartEntry> series_entries();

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
