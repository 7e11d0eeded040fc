#include "bindings/doc_registry.h"

#include <algorithm>

#include "bindings/installs.h"

namespace tarn::doc_registry {

// The module functions' own block, then every install's, in install order.
registry::Blocks<registry::FnDoc> blocks() { return installs::installed().docs; }

std::vector<const registry::FnDoc*> all_docs(registry::Blocks<registry::FnDoc> source) {
    std::vector<const registry::FnDoc*> docs;
    registry::walk_from_head(source, [&](const registry::FnDoc& d) { docs.push_back(&d); });
    std::stable_sort(docs.begin(), docs.end(),
                     [](const registry::FnDoc* a, const registry::FnDoc* b) { return a->name < b->name; });
    return docs;
}

std::vector<const registry::FnDoc*> all_docs() { return all_docs(blocks()); }

const registry::FnDoc* find(std::string_view name) {
    const registry::FnDoc* found = nullptr;
    registry::walk_from_head(blocks(), [&](const registry::FnDoc& d) {
        if (!found && d.name == name) found = &d;
    });
    return found;
}

}  // namespace tarn::doc_registry
