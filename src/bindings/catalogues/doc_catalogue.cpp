/*
 * Turns documentation records and machine-learning key records into JSON text. `docs_json` appends
 * one record at a time to a single string, while `ml_keys_json` builds its whole array first and
 * writes it once. Both copy the record texts into JSON values through `text`.
 */
#include "bindings/catalogues/doc_catalogue.h"

#include <string_view>

#include "bindings/doc_registry.h"
#include "bindings/installs.h"
#include "kit/json.h"

namespace tarn::doc_catalogue {

namespace {

json::Value text(std::string_view s) { return json::Value(std::string(s)); }

// Declaration order, not byte order: the one catalogue that keeps it.
json::Value record_value(const records::FnDoc& d) {
    json::Array params;
    params.reserve(d.params.size());
    for (const records::ParamDoc& p : d.params) {
        params.emplace_back(
            json::Object{{"name", text(p.name)}, {"ty", text(p.ty)}, {"en", text(p.en)}, {"fr", text(p.fr)}});
    }
    json::Array aliases;
    aliases.reserve(d.aliases.size());
    for (std::string_view a : d.aliases) aliases.push_back(text(a));
    return json::Value(json::Object{
        {"name", text(d.name)},
        {"category", text(d.category)},
        {"module", text(d.module)},
        {"file", text(d.file)},
        {"en", text(d.en)},
        {"fr", text(d.fr)},
        {"params", json::Value(std::move(params))},
        {"aliases", json::Value(std::move(aliases))},
    });
}

}  // namespace

// Each pointer must be non-null. The output keeps the order of `docs`, and an empty vector gives
// `[]`.
std::string docs_json(const std::vector<const records::FnDoc*>& docs) {
    // Written record by record so the whole catalogue never exists twice.
    std::string out = "[";
    for (std::size_t i = 0; i < docs.size(); ++i) {
        // The comma goes before every record but the first, so three records give two commas and
        // none trails.
        if (i) out.push_back(',');
        json::write(out, record_value(*docs[i]));
    }
    out.push_back(']');
    return out;
}

std::string docs_json() { return docs_json(doc_registry::all_docs()); }

std::string ml_keys_json() {
    // Request and answer keys go through the same lambda, so both lists have the same member names
    // in the same order.
    const auto keys = [](std::span<const records::MlKeyDoc> rows) {
        json::Array out;
        out.reserve(rows.size());
        for (const records::MlKeyDoc& k : rows) {
            // An empty default text means the key has no default and is written as null, so a
            // reader can tell it from a real text.
            out.emplace_back(json::Object{{"name", text(k.name)},
                                          {"type", text(k.type)},
                                          {"default", k.default_value.empty() ? json::Value() : text(k.default_value)},
                                          {"en", text(k.en)}});
        }
        return json::Value(std::move(out));
    };
    json::Array all;
    for (const records::MlEntryKeys& e : installs::installed().ml_keys)
        all.emplace_back(json::Object{{"entry", text(e.entry)}, {"request", keys(e.request)}, {"answer", keys(e.answer)}});
    std::string out;
    json::write(out, json::Value(std::move(all)));
    return out;
}

}  // namespace tarn::doc_catalogue
