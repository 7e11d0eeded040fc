#include "_py/doc_texts.h"

#include <deque>
#include <mutex>
#include <optional>

#include "bindings/doc_registry.h"
#include "bindings/installs.h"

namespace tarn::py {

namespace {

using records::FnDoc;

constexpr std::size_t WIDTH = 72;  // help() indents the text by 4
constexpr std::string_view SIGNATURE_END = ")\n--\n\n";

// `text` in lines of at most WIDTH characters (a longer word stands alone),
// each after `indent` spaces.
void put_wrapped(std::string& out, std::string_view text, std::size_t indent) {
    std::size_t column = 0;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (word.empty()) continue;
        std::size_t chars = 0;  // characters, not bytes: accented words count once per letter
        for (const char c : word) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        if (column > 0 && column + 1 + chars > WIDTH) {
            out += '\n';
            column = 0;
        }
        if (column == 0) {
            out.append(indent, ' ');
            column = indent;
        } else {
            out += ' ';
            ++column;
        }
        out += word;
        column += chars;
    }
}

// One entry of a "Parameters" or "Returns" list.
void put_item(std::string& out, std::string_view name, std::string_view type, std::string_view text) {
    out += '\n';
    out += name;
    if (!type.empty()) {
        out += " : ";
        out += type;
    }
    if (!text.empty()) {
        out += '\n';
        put_wrapped(out, text, 4);
    }
}

void put_heading(std::string& out, std::string_view heading) {
    out += "\n\n";
    out += heading;
    out += '\n';
    out.append(heading.size(), '-');
}

// The summary and the parameters of a record.
std::string record_text(const FnDoc& d) {
    std::string out;
    put_wrapped(out, d.en, 0);
    if (!d.params.empty()) {
        put_heading(out, "Parameters");
        for (const records::ParamDoc& p : d.params) put_item(out, p.name, p.ty, p.en);
    }
    return out;
}

// The name a record gives a Python callable of `owner`, or nothing when the
// record documents something else. Chart methods and the dataset's are named
// bare, each in its own category; the other classes' as "Class.method"; the
// module functions bare, outside those categories and the ml_* entries.
std::optional<std::string_view> name_for(const FnDoc& d, std::string_view owner) {
    const bool qualified = d.name.find('.') != std::string_view::npos;
    if (owner == "Chart") return d.category == "chart_method" && !qualified ? std::optional(d.name) : std::nullopt;
    if (owner == "Dataset") return d.category == "data" && !qualified ? std::optional(d.name) : std::nullopt;
    if (owner.empty()) {
        const bool elsewhere = d.category == "chart_method" || d.category == "data_method" || d.category == "data" ||
                               d.name.starts_with("ml_");
        return elsewhere || qualified ? std::nullopt : std::optional(d.name);
    }
    if (d.name.size() > owner.size() && d.name.starts_with(owner) && d.name[owner.size()] == '.')
        return d.name.substr(owner.size() + 1);
    return std::nullopt;
}

// The record of the Python name `name` of `owner`: the one of that name, else
// the one that lists it among its aliases.
const FnDoc* record_of(const std::vector<const FnDoc*>& docs, std::string_view owner, std::string_view name) {
    for (const FnDoc* d : docs)
        if (name_for(*d, owner) == name) return d;
    for (const FnDoc* d : docs) {
        if (!name_for(*d, owner)) continue;
        for (const std::string_view alias : d->aliases)
            if (alias == name) return d;
    }
    return nullptr;
}

// A module function whose name starts with an underscore is the plain form of
// the record without it ("_demo" of "demo", "_params_json" of "params").
const FnDoc* module_record_of(const std::vector<const FnDoc*>& docs, std::string_view name) {
    if (const FnDoc* d = record_of(docs, "", name)) return d;
    if (!name.starts_with('_')) return nullptr;
    name.remove_prefix(1);
    if (const FnDoc* d = record_of(docs, "", name)) return d;
    if (!name.ends_with("_json")) return nullptr;
    name.remove_suffix(5);
    return record_of(docs, "", name);
}

// Texts kept for the process: the definitions point at them.
const char* kept(std::string text) {
    static std::mutex mutex;
    static auto* texts = new std::deque<std::string>();  // never freed
    std::lock_guard lock(mutex);
    texts->push_back(std::move(text));
    return texts->back().c_str();
}

}  // namespace

void add_record_docs(std::vector<PyMethodDef>& defs, std::string_view owner) {
    const std::vector<const FnDoc*> docs = doc_registry::all_docs();
    for (PyMethodDef& def : defs) {
        if (def.ml_name == nullptr) break;
        const std::string_view name = def.ml_name;
        const FnDoc* d = owner.empty() ? module_record_of(docs, name) : record_of(docs, owner, name);
        if (d == nullptr || d->en.empty()) continue;
        // The text signature stays first, as the interpreter reads it.
        std::string text;
        if (def.ml_doc != nullptr) {
            const std::string_view old = def.ml_doc;
            const std::size_t end = old.find(SIGNATURE_END);
            if (old.starts_with(name) && old.size() > name.size() && old[name.size()] == '(' &&
                end != std::string_view::npos)
                text = old.substr(0, end + SIGNATURE_END.size());
        }
        text += record_text(*d);
        def.ml_doc = kept(std::move(text));
    }
}

const char* class_doc(std::string_view name, std::string_view signature) {
    std::string text(signature);
    if (const FnDoc* d = doc_registry::find(name); d != nullptr && !d->en.empty()) text += record_text(*d);
    return kept(std::move(text));
}

void add_property_docs(PyGetSetDef* defs, std::string_view owner) {
    const std::vector<const FnDoc*> docs = doc_registry::all_docs();
    for (PyGetSetDef* def = defs; def->name != nullptr; ++def)
        if (const FnDoc* d = record_of(docs, owner, def->name); d != nullptr && !d->en.empty())
            def->doc = kept(record_text(*d));
}

std::string ml_entry_doc(std::string_view entry) {
    const FnDoc* d = doc_registry::find(entry);
    if (d == nullptr) return {};
    std::string out = record_text(*d);
    for (const records::MlEntryKeys& keys : installs::installed().ml_keys) {
        if (keys.entry != entry) continue;
        if (!keys.request.empty()) {
            put_heading(out, "Parameters");
            for (const records::MlKeyDoc& k : keys.request) {
                std::string type(k.type);
                if (!k.default_value.empty()) type += ", default " + std::string(k.default_value);
                put_item(out, k.name, type, k.en);
            }
        }
        if (!keys.answer.empty()) {
            put_heading(out, "Returns");
            out += "\nThe answer as the JSON text of an object with these keys (or the one key";
            out += "\n\"error\" when the call is refused):";
            for (const records::MlKeyDoc& k : keys.answer) put_item(out, k.name, k.type, k.en);
        }
    }
    return out;
}

}  // namespace tarn::py
