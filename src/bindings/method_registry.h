// The chart-method table: every request key that names a chart method.
#pragma once

#include <string_view>

#include "services/registry/records.h"
#include "services/registry/blocks.h"

namespace tarn::method_registry {

// Every MethodEntry block of the library, in registration order.
registry::Blocks<registry::MethodEntry> blocks();

// Exact name, then its snake_case form. Null when neither is in the table.
const registry::MethodEntry* find(std::string_view name);

// True when no chart method is registered.
bool empty();

}  // namespace tarn::method_registry
