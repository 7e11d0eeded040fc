/*
 * Gathers documentation records from the installed blocks and answers list and name queries with
 * pointers to them. Both queries go through the same walk, so the order in which it visits records
 * decides which of several equal names comes first.
 */
#include "bindings/doc_registry.h"

#include <algorithm>

#include "bindings/installs.h"

namespace tarn::doc_registry {

// The module functions' own block, then every install's, in install order.
records::Blocks<records::FnDoc> blocks() { return installs::installed().docs; }

std::vector<const records::FnDoc*> all_docs(records::Blocks<records::FnDoc> source) {
    std::vector<const records::FnDoc*> docs;
    records::walk_from_head(source, [&](const records::FnDoc& d) { docs.push_back(&d); });
    std::stable_sort(docs.begin(), docs.end(),
                     [](const records::FnDoc* a, const records::FnDoc* b) { return a->name < b->name; });
    return docs;
}

std::vector<const records::FnDoc*> all_docs() { return all_docs(blocks()); }

const records::FnDoc* find(std::string_view name) {
    const records::FnDoc* found = nullptr;
    records::walk_from_head(blocks(), [&](const records::FnDoc& d) {
        // The walk runs on to its end, so the guard keeps a later duplicate from replacing the
        // first match.
        if (!found && d.name == name) found = &d;
    });
    return found;
}

}  // namespace tarn::doc_registry
