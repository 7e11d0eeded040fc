/*
 * Saves model records to the registry and loads them back by name. Saving builds a record from the
 * request, hands it to the registry and answers with the name and version of the record that comes
 * back. Loading takes a name and an optional version and answers with the stored fields. Registry
 * failures are turned into refusals, while a model that is not there is a normal answer.
 */
#include "services/ml/bindings/persistence.h"

#include "kit/files/file_fault.h"
#include "kit/json.h"
#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "services/ml/bindings/helpers.h"
#include "services/ml/bindings/record_defaults.h"
#include "services/ml/registry/registry.h"

namespace tarn::ml::persistence {

namespace json = kit::json;

namespace {

// Names, kinds and payloads are free text, so they are escaped as JSON strings; a payload that is
// itself JSON comes back as a string, not as a nested object.
void put_text(std::string& out, std::string_view s) { kit::put_json_string(out, s, kit::JSON_DOCUMENT); }

}  // namespace

std::string ml_save_model(const helpers::Call& request) {
    const json::Value req = helpers::parse_call(request);
    const helpers::RecordOptions options("ml_save_model", req);
    registry::ModelRecord rec;
    rec.name = options.text("name");
    rec.kind = options.text("kind");
    rec.payload = options.text("payload");
    // One value of the wrong type empties the whole map or list.
    if (const json::Value* p = helpers::member(req, "params"); p != nullptr && p->is_object()) {
        // The params {"a":"1","b":2} end up empty, not as {"a":"1"}, and the save still goes
        // ahead. A missing member, or one that is not an object, leaves the map empty too.
        for (const json::Member& m : p->as_object()) {
            if (!m.second.is_string()) {
                rec.params.clear();
                break;
            }
            rec.params[m.first] = m.second.as_string();
        }
    }
    if (const json::Value* m = helpers::member(req, "metrics"); m != nullptr && m->is_object()) {
        for (const json::Member& e : m->as_object()) {
            if (!e.second.is_number()) {
                rec.metrics.clear();
                break;
            }
            rec.metrics[e.first] = e.second.as_double();
        }
    }
    if (const json::Value* t = helpers::member(req, "tags"); t != nullptr && t->is_array()) {
        for (const json::Value& e : t->as_array()) {
            if (!e.is_string()) {
                rec.tags.clear();
                break;
            }
            rec.tags.push_back(e.as_string());
        }
    }
    registry::ModelRecord stored;
    try {
        // The record is moved away here, so the answer below is written from stored, which also
        // holds the version.
        stored = registry::save_record(std::move(rec));
    } catch (const registry::NotWritten& e) {
        throw helpers::Refused{std::string("cannot write the model registry: ") + e.what()};
    } catch (const kit::FileError& e) {
        throw helpers::Refused{e.what()};  // a registry folder that is not the user's own
    }
    std::string out = "{\"name\":";
    put_text(out, stored.name);
    out += ",\"version\":";
    kit::put_uint(out, stored.version);
    out += "}";
    return out;
}

std::string ml_load_model(const helpers::Call& request) {
    const json::Value req = helpers::parse_call(request);
    const std::string name(helpers::RecordOptions("ml_load_model", req).text("name"));
    // Stays empty unless the member is an unsigned integer, so a version sent as the text "2"
    // counts as no version given.
    std::optional<std::uint32_t> version;
    if (const json::Value* v = helpers::member(req, "version"); v != nullptr && v->kind() == json::Kind::UInt)
        version = static_cast<std::uint32_t>(std::get<std::uint64_t>(v->v));  // its lowest 32 bits
    std::optional<registry::ModelRecord> found;
    try {
        found = registry::find_record(name, version);
    } catch (const registry::NotRead& e) {
        throw helpers::Refused{e.what()};
    } catch (const kit::FileError& e) {
        throw helpers::Refused{e.what()};  // a registry folder that is not the user's own
    }
    // Returned instead of thrown, so a caller can tell an absent model from a registry that could
    // not be read.
    if (!found) return "{\"found\":false}";
    // Params, metrics and tags of the record are not part of this answer.
    std::string out = "{\"found\":true,\"name\":";
    put_text(out, found->name);
    out += ",\"version\":";
    kit::put_uint(out, found->version);
    out += ",\"kind\":";
    put_text(out, found->kind);
    out += ",\"payload\":";
    put_text(out, found->payload);
    out += "}";
    return out;
}

}  // namespace tarn::ml::persistence
