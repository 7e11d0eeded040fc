// The differential check of the call path, shared by the tests and the
// differential fuzzer: one request through the library's call path and through
// the previous one (tests/oracle/previous_path.h), both starting from the same
// page counters, and the first difference between their pages, if any. The
// previous path reads the request as the library now reads it: its bare
// non-finite tokens cleaned up to 0 also for the chart-method keys, and its
// missing numbers (a null in a list of numbers) written as 0; its finished page
// has its entrance animation fitted to its marks, as every page the library
// hands out (services/plot/html/entrance.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bindings/fn_registry.h"
#include "oracle/compare.h"
#include "oracle/previous_path.h"
#include "services/plot/chart_input/sanitize.h"
#include "services/plot/html/entrance.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/scene3d/js_3d.h"

namespace tarn::oracle {

// Empty when both paths give the same page for the function-table row `name`
// (or when no row of that name has a body); else where they part.
inline std::string path_difference(std::string_view name, std::string_view request, std::string* page = nullptr) {
    const std::uint64_t page_id = hover::CHART_ID.load();
    const std::uint32_t scene_id = js_3d::ID3D.load();
    std::optional<std::string> before =
        path::call(name, missing_numbers_as_zero(chart_input::sanitize_non_finite_json(request)));
    if (!before) return {};
    *before = hover::fit_entrance(std::move(*before));
    hover::CHART_ID.store(page_id);
    js_3d::ID3D.store(scene_id);
    std::string now = fn_registry::invoke(*fn_registry::find(name), request).finish();
    if (now == *before) {
        if (page != nullptr) *page = std::move(now);
        return {};
    }
    std::size_t at = 0;
    while (at < now.size() && at < before->size() && now[at] == (*before)[at]) ++at;
    const std::size_t from = at < 80 ? 0 : at - 80;
    return std::string(name) + " at byte " + std::to_string(at) + "\n  now:    " + now.substr(from, 200) +
           "\n  before: " + before->substr(from, 200);
}

}  // namespace tarn::oracle
