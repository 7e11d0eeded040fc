// Documentation records of functions and chart methods.
#pragma once

#include <string_view>
#include <vector>

#include "services/records/blocks.h"
#include "services/records/records.h"

namespace tarn::doc_registry {

// Every FnDoc block of the library, in registration order.
records::Blocks<records::FnDoc> blocks();

// Every record, sorted by name in byte order (stable: equal names keep
// registry iteration order).
std::vector<const records::FnDoc*> all_docs();
std::vector<const records::FnDoc*> all_docs(records::Blocks<records::FnDoc> blocks);

// The first record named exactly `name` in registry iteration order, or null.
const records::FnDoc* find(std::string_view name);

}  // namespace tarn::doc_registry
