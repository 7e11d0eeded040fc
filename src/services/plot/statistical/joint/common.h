// The pieces of the joint page: the numbers of an axis key, the page of one
// marginal panel, and the iframe that holds a panel page.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/json.h"

namespace tarn::joint::common {

// The request's members by key (the last of repeated keys).
const json::Value* member(const json::Object& request, std::string_view key);

// The numbers of the first of `key` and `fallback` that holds an array (the
// array's non-number elements skipped); empty when neither does.
std::vector<double> axis_values(const json::Object& request, std::string_view key, std::string_view fallback);

// The centre panel's request: the request without the joint plot's own keys,
// `variant` set to the panel variant (left out without one), `values` set to
// the x numbers when the request has none, the centre size and an empty
// title; compact, keys in byte order.
std::string centre_request(const json::Object& request, std::optional<std::string_view> panel_variant,
                           const std::vector<double>& xs, std::int64_t cw, std::int64_t ch);

// A marginal panel's request over `values`: the numbers under every key a
// family may read them from, `length` wide and 130 high.
std::string region_request(std::string_view variant, std::span<const double> values, std::int64_t length,
                           std::string_view colorscale, const json::Value& palette, std::int64_t bins,
                           const json::Value& colour);

// The marginal panel of `values` drawn `length` wide and 130 high by the
// family's builder; the empty text when the family has none.
std::string build_region(std::string_view family, std::string_view variant, std::span<const double> values,
                         std::int64_t length, std::string_view colorscale, const json::Value& palette,
                         std::int64_t bins, const json::Value& colour);

// An iframe of w x h pixels whose srcdoc is the escaped page.
std::string cell_iframe(std::int64_t w, std::int64_t h, std::string_view page);

}  // namespace tarn::joint::common
