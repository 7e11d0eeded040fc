/*
 * Gives read access to the four fast-route tables that the installs fill, as whole spans or by
 * exact name. Every accessor goes through installs::installed(), so the first call from here may
 * run all the installs.
 */
#include "bindings/fast_routes.h"

#include "bindings/installs.h"

namespace tarn::fast_routes {

namespace {

// Linear scan; the result points into the process-wide table and stays valid. A matching row is
// returned even when its renderer is still null, so callers must check that too.
template <class T>
const T* first_named(std::span<const T> rows, std::string_view name) {
    for (const T& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

}  // namespace

std::span<const NativeChartEntry> native_entries() { return installs::installed().native_routes; }
std::span<const LabeledChartEntry> labeled_entries() { return installs::installed().labeled_routes; }
std::span<const OhlcChartEntry> ohlc_entries() { return installs::installed().ohlc_routes; }
std::span<const HierarchyChartEntry> hierarchy_entries() { return installs::installed().hierarchy_routes; }

const NativeChartEntry* find_native(std::string_view name) { return first_named(native_entries(), name); }
const LabeledChartEntry* find_labeled(std::string_view name) { return first_named(labeled_entries(), name); }
const OhlcChartEntry* find_ohlc(std::string_view name) { return first_named(ohlc_entries(), name); }
const HierarchyChartEntry* find_hierarchy(std::string_view name) { return first_named(hierarchy_entries(), name); }

}  // namespace tarn::fast_routes
