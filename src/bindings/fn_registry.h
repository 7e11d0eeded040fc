// The function table: every name that `_tarn_call` and `_tarn_call_fast`
// accept, with its body and kind.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/records/records.h"

namespace tarn::fn_registry {

using records::FnEntry;
using records::FnKind;

// The whole table in registration order with the bodies the installs gave,
// rows without a body included. The first use runs the installs.
std::span<const FnEntry> table();

// The entries that have a body, in iteration order: the reverse of the
// registration order.
std::vector<const FnEntry*> entries();

// Exact name, then its snake_case form. Null when neither is in the table.
const FnEntry* find(std::string_view name);

// Runs the entry; after a chart builder the request's chart-method keys are
// applied to the page.
std::string invoke(const FnEntry& entry, std::string_view request);

// Applies the chart-method keys of `request` to `page` (defined in
// method_keys.cpp).
std::string apply_method_keys(std::string page, std::string_view request);

}  // namespace tarn::fn_registry
