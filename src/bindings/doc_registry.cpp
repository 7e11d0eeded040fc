#include "bindings/doc_registry.h"

#include <algorithm>

#include "bindings/docs/module_function_docs.h"

namespace tarn::doc_registry {

namespace {

// The documentation blocks, in registration order (the order matters only to
// records with equal names). A module that documents functions or methods
// keeps its records in bindings/docs/ and adds its block here.
constexpr std::span<const FnDoc> DOC_BLOCKS[] = {
    std::span<const FnDoc>{docs::MODULE_FUNCTION_DOCS},
};

}  // namespace

Blocks<FnDoc> blocks() { return DOC_BLOCKS; }

std::vector<const FnDoc*> all_docs(Blocks<FnDoc> source) {
    std::vector<const FnDoc*> docs;
    walk_from_head(source, [&](const FnDoc& d) { docs.push_back(&d); });
    std::stable_sort(docs.begin(), docs.end(),
                     [](const FnDoc* a, const FnDoc* b) { return a->name < b->name; });
    return docs;
}

std::vector<const FnDoc*> all_docs() { return all_docs(blocks()); }

const FnDoc* find(std::string_view name) {
    const FnDoc* found = nullptr;
    walk_from_head(blocks(), [&](const FnDoc& d) {
        if (!found && d.name == name) found = &d;
    });
    return found;
}

}  // namespace tarn::doc_registry
