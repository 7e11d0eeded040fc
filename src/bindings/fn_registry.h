// The function table: every name that `_tarn_call` and `_tarn_call_fast`
// accept, with its body and kind.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"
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

// Runs the entry on a request text: a chart builder gets the request read
// once, and the request's chart-method keys are then applied to its page; any
// other entry gets the text and answers a text (handed back as the page).
html::Page invoke(const FnEntry& entry, std::string_view request);

// Runs a chart builder on a request already read, then applies the request's
// chart-method keys to its page; the finished page's marks then decide its
// entrance animation (services/plot/html/entrance.h).
html::Page invoke_chart(const FnEntry& entry, chart_input::Request& request);

// Applies the chart-method keys of `request` to `page` (defined in
// method_keys.cpp).
void apply_method_keys(html::Page& page, const chart_input::Request& request);

}  // namespace tarn::fn_registry
