// Documentation records of functions and chart methods.
#pragma once

#include <string_view>
#include <vector>

#include "bindings/registry_types.h"

namespace tarn::doc_registry {

// Every FnDoc block of the library, in registration order.
Blocks<FnDoc> blocks();

// Every record, sorted by name in byte order (stable: equal names keep
// registry iteration order).
std::vector<const FnDoc*> all_docs();
std::vector<const FnDoc*> all_docs(Blocks<FnDoc> blocks);

// The first record named exactly `name` in registry iteration order, or null.
const FnDoc* find(std::string_view name);

}  // namespace tarn::doc_registry
