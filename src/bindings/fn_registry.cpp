#include "bindings/fn_registry.h"

#include <mutex>

#include "bindings/installs.h"
#include "bindings/name_index.h"
#include "services/ml/bindings/call.h"
#include "services/ml/bindings/helpers.h"
#include "services/plot/html/entrance.h"

namespace tarn::fn_registry {

namespace {

bool has_body(const FnEntry& e) { return e.has_body(); }

// Built on the first look-up; read without locking afterwards. The table
// answers to its own names only: the other names of a function are the
// built-in and user aliases, resolved before the look-up, and no
// documentation record adds one.
const name_index::Index<FnEntry>& index() {
    static std::once_flag once;
    static name_index::Index<FnEntry> built;
    std::call_once(once, [] {
        const std::span<const FnEntry> whole = table();
        const std::span<const FnEntry> blocks[] = {whole};
        built = name_index::build<FnEntry>(blocks, {}, has_body);
    });
    return built;
}

}  // namespace

std::span<const FnEntry> table() { return installs::installed().functions; }

std::vector<const FnEntry*> entries() {
    std::vector<const FnEntry*> out;
    const std::span<const FnEntry> whole = table();
    out.reserve(whole.size());
    for (auto it = whole.rbegin(); it != whole.rend(); ++it)
        if (has_body(*it)) out.push_back(&*it);
    return out;
}

const FnEntry* find(std::string_view name) { return name_index::lookup(index(), name); }

html::Page invoke(const FnEntry& entry, std::string_view request) {
    if (entry.ml != nullptr) return html::Page(ml::helpers::answer(entry.name, entry.ml, request));
    if (entry.kind != FnKind::Chart) return html::Page(entry.fn(request));
    chart_input::Request read = chart_input::Request::read(request);
    return invoke_chart(entry, read);
}

html::Page invoke_chart(const FnEntry& entry, chart_input::Request& request) {
    html::Page page = entry.build(request);
    apply_method_keys(page, request);
    return hover::fit_entrance(std::move(page));
}

}  // namespace tarn::fn_registry
