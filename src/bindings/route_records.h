// The fast-path records of `_tarn_call_fast`, in their fixed order: for a few
// builders, a native page renderer that replaces the JSON request when the
// input is large. Each record names a function-table builder and a point
// threshold; the renderers are handed in by the installs of the modules that
// draw the pages, by record name (fast_routes.h gives the installed routes).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "services/records/fast_route_records.h"

namespace tarn::fast_routes {

using records::HierarchyRenderer;
using records::LabeledRenderer;
using records::NativeChartOpts;
using records::OhlcRenderer;
using records::XyRenderer;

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
std::span<const SeriesChartEntry> series_entries();

}  // namespace tarn::fast_routes
