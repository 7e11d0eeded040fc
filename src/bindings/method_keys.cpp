// Chart-method keys of a chart request, applied to the page a chart builder
// returned (the last step of fn_registry::invoke).
#include "bindings/fn_registry.h"
#include "bindings/method_registry.h"

namespace tarn::fn_registry {

std::string apply_method_keys(std::string page, std::string_view request) {
    // No chart method is registered yet, so no request key can name one.
    // Once the chart-method modules add their blocks, this walks the request's
    // top-level keys in byte order and runs each key that names a method.
    if (method_registry::empty()) return page;
    (void)request;
    return page;
}

}  // namespace tarn::fn_registry
