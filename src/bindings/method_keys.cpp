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


// Whether the parameter a list given under `key` stands for (the first
// documented parameter, or the parameter named as the key) takes a list: the
// method then reads the list's items; any other parameter does not take it.
bool list_reaches_a_list_parameter(std::string_view key, const MethodLookup& lookup) {
    const records::FnDoc* doc = lookup.find_doc(key);
    if (doc == nullptr || doc->params.empty()) return true;  // nothing known: read it
    const std::string_view ty = doc->params.front().ty;
    return ty.starts_with("list");
}

// The argument of a key whose value is the JSON text `value`; nothing for
// `false`. `true` stands for an empty object, an object for itself; any other
// value is keyed by the first documented parameter of the record named
// exactly as the key, else by the key itself.
std::optional<records::MethodArgument> argument_of(std::string_view key, std::string_view value,
                                                   const MethodLookup& lookup) {
    if (value == "false") return std::nullopt;
    if (value == "true") return records::MethodArgument{"{}", {}};
    if (value.front() == '{') return records::MethodArgument{value, {}};
    std::string_view param = key;
    if (const records::FnDoc* doc = lookup.find_doc(key); doc != nullptr && !doc->params.empty())
        param = doc->params.front().name;
    return records::MethodArgument{value, param};
}

// True when the page already shows `text` as the whole text of an element:
// a builder that drew the request's title itself, without the title class
// the `title` method looks for, would otherwise get a second title.
bool shows_text(const html::Page& page, std::string_view text) {
    std::string needle = ">";
    kit::escape_xml(needle, text);
    needle += "</text>";
    return page.contains(needle);
}

}  // namespace

bool acts_through_builder(std::string_view key) { return chart_input::is_method_field(key); }

void apply(html::Page& page, const chart_input::Request& request, const MethodLookup& lookup) {
    // The request as its records were read: after the clean-up of bare
    // non-finite tokens, which stand for 0 here as they do in the records.
    if (!request.is_object()) return;

    // Byte order of the keys, the last member of a key counting. A value is
    // only looked at when its key names a method.
    std::map<std::string_view, std::size_t> keys;
    for (std::size_t i = 0; i < request.member_count(); ++i) keys.insert_or_assign(request.member_key(i), i);

    for (const auto& [key, index] : keys) {
        // A field's own value acts through the builder; the method's object
        // form under the same key (which the reader leaves to the field's
        // default) runs the method.
        if (acts_through_builder(key) &&
            (request.unwritten_list(index) || !request.member_value(index).starts_with('{')))
            continue;
        const records::MethodEntry* method = lookup.find_method(key);
        if (method == nullptr || method->fn == nullptr) continue;
        // A list the method's parameter cannot take is absent whatever it
        // holds: an empty list stands for it, and a list the fast call read
        // straight into the records need not be written as text.
        const std::string_view value = request.unwritten_list(index) && !list_reaches_a_list_parameter(key, lookup)
                                           ? std::string_view("[]")
                                           : request.member_value(index);
        if (value.empty()) continue;
        if (key == "title" && value.front() == '"') {
            // The member was read with the whole request: it reads again.
            const std::optional<json::Value> title = json::parse(value);
            if (title && title->is_string() && shows_text(page, title->as_string())) continue;
        }
        if (const std::optional<records::MethodArgument> argument = argument_of(key, value, lookup))
            method->fn(page, *argument);
    }
}

std::string argument_text(const records::MethodArgument& argument) {
    const std::optional<json::Value> value = json::parse(argument.json);
    if (!value) return {};
    std::string out;
    if (argument.parameter.empty()) {
        json::write_sorted(out, *value);
        return out;
    }
    out += '{';
    json::write_string(out, argument.parameter);
    out += ':';
    json::write_sorted(out, *value);
    out += '}';
    return out;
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
