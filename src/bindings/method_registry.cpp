#include "bindings/method_registry.h"

#include <mutex>

#include "bindings/doc_registry.h"
#include "bindings/name_index.h"

namespace tarn::method_registry {

namespace {

// The chart-method blocks, in registration order. Each chart-method module
// adds its block of entries here.
constexpr std::span<const registry::MethodEntry> METHOD_BLOCKS[] = {
    std::span<const registry::MethodEntry>{},
};

bool has_body(const registry::MethodEntry& e) { return e.fn != nullptr; }

const name_index::Index<registry::MethodEntry>& index() {
    static std::once_flag once;
    static name_index::Index<registry::MethodEntry> built;
    std::call_once(once, [] {
        built = name_index::build<registry::MethodEntry>(blocks(), doc_registry::all_docs(), has_body);
    });
    return built;
}

}  // namespace

registry::Blocks<registry::MethodEntry> blocks() { return METHOD_BLOCKS; }

const registry::MethodEntry* find(std::string_view name) { return name_index::lookup(index(), name); }

bool empty() { return index().empty(); }

}  // namespace tarn::method_registry
