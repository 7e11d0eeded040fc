// Hash index by name over a registry, with the documented aliases of its
// records. Shared by the function table (which takes no documented aliases)
// and the chart-method table.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bindings/name_norm.h"
#include "services/records/blocks.h"
#include "services/records/records.h"

namespace tarn::name_index {

template <class T>
using Index = std::unordered_map<std::string_view, const T*>;

// Builds the index of `blocks` (registration order), skipping records for which
// `live` is false:
// - of two records with the same name the one registered first is kept;
// - then, for each documentation record in `docs` (sorted by name) whose name
//   is in the index, each of its aliases is added for the same record unless
//   the alias is already present (a table name or an earlier alias wins).
template <class T, class Live>
Index<T> build(records::Blocks<T> blocks, const std::vector<const records::FnDoc*>& docs, Live live) {
    Index<T> index;
    // Walking from the head and letting each record replace the stored one
    // leaves the first registered record; inserting in registration order
    // without replacement gives the same map with fewer writes.
    for (const auto& block : blocks)
        for (const T& record : block)
            if (live(record)) index.try_emplace(record.name, &record);
    for (const records::FnDoc* doc : docs) {
        auto named = index.find(doc->name);
        if (named == index.end()) continue;
        const T* record = named->second;
        for (std::string_view alias : doc->aliases) index.try_emplace(alias, record);
    }
    return index;
}

// Exact name first, then its snake_case form when that differs (a name
// already in snake_case form is looked up once).
template <class T>
const T* lookup(const Index<T>& index, std::string_view name) {
    if (auto it = index.find(name); it != index.end()) return it->second;
    std::string snake = name_norm::to_snake_case(name);
    if (snake == name) return nullptr;
    if (auto it = index.find(snake); it != index.end()) return it->second;
    return nullptr;
}

}  // namespace tarn::name_index
