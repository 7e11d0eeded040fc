// Documentation records of functions and chart methods.
#pragma once

#include <string_view>
#include <vector>

#include "services/registry/records.h"
#include "services/registry/blocks.h"

namespace tarn::doc_registry {

// Every FnDoc block of the library, in registration order.
registry::Blocks<registry::FnDoc> blocks();

// Every record, sorted by name in byte order (stable: equal names keep
// registry iteration order).
std::vector<const registry::FnDoc*> all_docs();
std::vector<const registry::FnDoc*> all_docs(registry::Blocks<registry::FnDoc> blocks);

// The first record named exactly `name` in registry iteration order, or null.
const registry::FnDoc* find(std::string_view name);

}  // namespace tarn::doc_registry
