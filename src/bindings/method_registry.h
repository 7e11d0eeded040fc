// The chart-method table: every request key that names a chart method.
#pragma once

#include <string_view>

#include "services/records/blocks.h"
#include "services/records/records.h"

namespace tarn::method_registry {

// Every MethodEntry block of the library, in registration order.
records::Blocks<records::MethodEntry> blocks();

// Exact name, then its snake_case form. Null when neither is in the table.
const records::MethodEntry* find(std::string_view name);

// True when no chart method is registered.
bool empty();

}  // namespace tarn::method_registry
