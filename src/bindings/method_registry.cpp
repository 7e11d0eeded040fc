/*
 * Finds chart methods by name through an index built once, by the first look-up or emptiness test,
 * from the method blocks and the documented aliases.
 */
#include "bindings/method_registry.h"

#include <mutex>

#include "bindings/doc_registry.h"
#include "bindings/name_index.h"
#include "services/plot/methods/table.h"

namespace tarn::method_registry {

namespace {

// Rows without a body stay out of the index, so a found method has a non-null fn.
bool has_body(const records::MethodEntry& e) { return e.fn != nullptr; }

const name_index::Index<records::MethodEntry>& index() {
    static std::once_flag once;
    static name_index::Index<records::MethodEntry> built;
    std::call_once(
        once, [] { built = name_index::build<records::MethodEntry>(blocks(), doc_registry::all_docs(), has_body); });
    return built;
}

}  // namespace

records::Blocks<records::MethodEntry> blocks() {
    // The chart-method blocks, in registration order. Each chart-method module
    // adds its block of entries here.
    static const std::span<const records::MethodEntry> METHOD_BLOCKS[] = {
        methods::method_entries(),
    };
    // The returned span views this array, which must therefore be static.
    return METHOD_BLOCKS;
}

const records::MethodEntry* find(std::string_view name) { return name_index::lookup(index(), name); }

bool empty() { return index().empty(); }

}  // namespace tarn::method_registry
