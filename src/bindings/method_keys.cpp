#include "bindings/method_keys.h"

#include <map>
#include <optional>

#include "bindings/doc_registry.h"
#include "bindings/fn_registry.h"
#include "bindings/method_registry.h"
#include "kit/json.h"
#include "kit/text.h"
#include "services/plot/chart_input/request_fields.h"
#include "services/plot/methods/table.h"

namespace tarn::method_keys {

namespace {



// The argument object text for a key's value; nothing for `false`.
std::optional<std::string> argument_text(std::string_view key, const json::Value& value, const MethodLookup& lookup) {
    if (value.is_bool()) {
        if (!value.as_bool()) return std::nullopt;
        return std::string("{}");
    }
    std::string out;
    if (value.is_object()) {
        json::write_sorted(out, value);
        return out;
    }
    // Any other value is keyed by the first documented parameter of the
    // record named exactly as the key, else by the key itself.
    std::string_view param = key;
    if (const records::FnDoc* doc = lookup.find_doc(key); doc != nullptr && !doc->params.empty())
        param = doc->params.front().name;
    out += '{';
    json::write_string(out, param);
    out += ':';
    json::write_sorted(out, value);
    out += '}';
    return out;
}

// True when the page already shows `text` as the whole text of an element:
// a builder that drew the request's title itself, without the title class
// the `title` method looks for, would otherwise get a second title.
bool shows_text(std::string_view page, std::string_view text) {
    std::string needle = ">";
    kit::escape_xml(needle, text);
    needle += "</text>";
    return page.find(needle) != std::string_view::npos;
}

}  // namespace

bool acts_through_builder(std::string_view key) { return chart_input::is_method_field(key); }

void apply(html::Page& page, const chart_input::Request& request, const MethodLookup& lookup) {
    if (!request.is_standard_object()) return;

    std::map<std::string_view, std::string_view> keys;  // byte order, last value wins
    for (const chart_input::RequestMember& m : request.members()) keys.insert_or_assign(m.key, m.value);

    for (const auto& [key, text] : keys) {
        // A field's own value acts through the builder; the method's object
        // form under the same key (which the reader leaves to the field's
        // default) runs the method.
        if (acts_through_builder(key) && !text.starts_with('{')) continue;
        const records::MethodEntry* method = lookup.find_method(key);
        if (method == nullptr || method->fn == nullptr) continue;
        // The member was read with the whole request: it reads again.
        const std::optional<json::Value> value = json::parse(text);
        if (!value) continue;
        if (key == "title" && value->is_string() && shows_text(page.text(), value->as_string())) continue;
        std::optional<std::string> args = argument_text(key, *value, lookup);
        if (!args) continue;
        page.edit([&](std::string p) { return method->fn(p, *args); });
    }
}

}  // namespace tarn::method_keys

namespace tarn::fn_registry {

void apply_method_keys(html::Page& page, const chart_input::Request& request) {
    // With no chart method registered no key can name one.
    if (method_registry::empty()) return;
    // A bare value under an alias key belongs to the first parameter of the
    // alias's method: the record named as the key, else the record of the
    // chart method that has the key among its Python names.
    static constexpr method_keys::MethodLookup registries{&method_registry::find, [](std::string_view key) {
                                                              const records::FnDoc* doc = doc_registry::find(key);
                                                              return doc != nullptr ? doc : methods::doc_of_name(key);
                                                          }};
    method_keys::apply(page, request, registries);
}

}  // namespace tarn::fn_registry
