/*
 * Writes hover slots as JSON and reads them back. One writer serves both output forms, which
 * differ only in whether absent texts are dropped or written as null. The reader accepts each slot
 * as an object or as a seven-element array, and both ways end in the same per-field reader.
 * Readers return false at the first fault, after storing its message, and the callers pass that
 * straight up, so a list is returned whole or not at all.
 */
#include "services/plot/html/hover_json.h"

#include <array>

#include "kit/json_string.h"
#include "kit/text.h"

namespace tarn::hover {

void json_str(std::string& out, std::string_view text) { kit::put_json_str(out, text); }

namespace {

// Rows are written as two-element arrays rather than as object members, so their order and
// repeated keys survive: [["a","1"],["a","2"]].
void put_rows(std::string& out, const std::vector<KvRow>& rows) {
    out += '[';
    bool first = true;
    for (const auto& [k, v] : rows) {
        if (!first) out += ',';
        first = false;
        out += '[';
        json_str(out, k);
        out += ',';
        json_str(out, v);
        out += ']';
    }
    out += ']';
}

// The page form leaves absent optional fields out; the stored form writes them
// as null so every slot has the same keys.
void put_field(std::string& out, std::string_view key, const std::optional<std::string>& v, bool write_absent) {
    // The key text carries its own leading comma and colon, so skipping a field leaves no stray
    // comma. This relies on the title, which is always written, coming first.
    if (!v && !write_absent) return;
    out += key;
    if (v) json_str(out, *v);
    else out += "null";
}

std::string write_slots(const std::vector<HoverSlot>& slots, bool write_absent) {
    std::string out;
    out.reserve(slots.size() * 160 + 4);
    out += '[';
    bool first = true;
    for (const HoverSlot& s : slots) {
        if (!first) out += ',';
        first = false;
        out += "{\"title\":";
        json_str(out, s.title);
        put_field(out, ",\"avatar\":", s.avatar, write_absent);
        put_field(out, ",\"subtitle\":", s.subtitle, write_absent);
        out += ",\"kv\":";
        put_rows(out, s.kv);
        put_field(out, ",\"image\":", s.image, write_absent);
        put_field(out, ",\"video\":", s.video, write_absent);
        put_field(out, ",\"html\":", s.html, write_absent);
        out += '}';
    }
    out += ']';
    return out;
}

}  // namespace

std::string slots_to_json(const std::vector<HoverSlot>& slots) { return write_slots(slots, false); }

std::string slots_to_stored_json(const std::vector<HoverSlot>& slots) { return write_slots(slots, true); }

namespace {

using OptText = std::optional<std::string>;

// Always returns false, so a reader can record the fault and leave in one statement. The message
// is dropped when the caller passed no error target.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool type_fault(std::string* error, const json::Value& found, std::string_view wanted) {
    return fail(error, "invalid type: " + json::describe(found) + ", expected " + std::string(wanted));
}

bool read_text(const json::Value& v, std::string& out, std::string* error) {
    if (!v.is_string()) return type_fault(error, v, "a string");
    out = v.as_string();
    return true;
}

// Null clears the field, which makes the stored form's nulls read back as absent texts; an empty
// string stays present and empty.
bool read_opt_text(const json::Value& v, OptText& out, std::string* error) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    if (!v.is_string()) return type_fault(error, v, "a string or null");
    out = v.as_string();
    return true;
}

// On a fault, rows read so far remain in `out`; the slot they belong to is then discarded by
// read_hover_slots.
bool read_pairs(const json::Value& v, std::vector<KvRow>& out, std::string* error) {
    if (!v.is_array()) return type_fault(error, v, "a sequence");
    const json::Array& items = v.as_array();
    out.clear();
    out.reserve(items.size());
    for (const json::Value& item : items) {
        if (!item.is_array()) return type_fault(error, item, "a tuple of size 2");
        const json::Array& pair = item.as_array();
        if (pair.size() != 2)
            return fail(error, "invalid length " + std::to_string(pair.size()) + ", expected a tuple of size 2");
        KvRow row;
        if (!read_text(pair[0], row.first, error) || !read_text(pair[1], row.second, error)) return false;
        out.push_back(std::move(row));
    }
    return true;
}

// Keys of the object form, in declared order.
enum Field { TITLE, AVATAR, SUBTITLE, KV, IMAGE, VIDEO, HTML, FIELD_COUNT };
// Indexed by Field, so the names must keep the order of the enum. The array form uses the same
// numbers as positions, so reordering the enum also changes which element is read as which field.
constexpr std::array<std::string_view, FIELD_COUNT> FIELD_NAMES{"title", "avatar", "subtitle", "kv",
                                                                "image", "video",  "html"};

bool read_field(Field f, const json::Value& v, HoverSlot& slot, std::string* error) {
    switch (f) {
    case TITLE: return read_text(v, slot.title, error);
    case AVATAR: return read_opt_text(v, slot.avatar, error);
    case SUBTITLE: return read_opt_text(v, slot.subtitle, error);
    case KV: return read_pairs(v, slot.kv, error);
    case IMAGE: return read_opt_text(v, slot.image, error);
    case VIDEO: return read_opt_text(v, slot.video, error);
    case HTML: return read_opt_text(v, slot.html, error);
    default: return false;
    }
}

// Keys may come in any order, and unknown ones are ignored. Only title and kv are required:
// {"title":"A","kv":[]} is a full slot, while {"title":"A"} fails with a missing `kv`. An optional
// key left out keeps the empty value of the fresh slot.
bool read_object_form(const json::Object& obj, HoverSlot& slot, std::string* error) {
    std::array<bool, FIELD_COUNT> seen{};
    for (const auto& [key, value] : obj) {
        for (int f = 0; f < FIELD_COUNT; ++f) {
            if (key != FIELD_NAMES[f]) continue;
            // Checked before the value is read, so a repeated key is refused rather than
            // overwriting the first.
            if (seen[f]) return fail(error, "duplicate field `" + key + "`");
            seen[f] = true;
            if (!read_field(static_cast<Field>(f), value, slot, error)) return false;
        }
    }
    if (!seen[TITLE]) return fail(error, "missing field `title`");
    if (!seen[KV]) return fail(error, "missing field `kv`");
    return true;
}

// Fields are known by position alone, so all seven must be there, with null for absent texts:
// ["A",null,null,[],null,null,null].
bool read_array_form(const json::Array& items, HoverSlot& slot, std::string* error) {
    if (items.size() != FIELD_COUNT)
        return fail(error,
                    "invalid length " + std::to_string(items.size()) + ", expected struct HoverSlot with 7 elements");
    for (int f = 0; f < FIELD_COUNT; ++f)
        if (!read_field(static_cast<Field>(f), items[f], slot, error)) return false;
    return true;
}

}  // namespace

std::optional<std::vector<HoverSlot>> read_hover_slots(const json::Value& list, std::string* error) {
    if (!list.is_array()) {
        type_fault(error, list, "a sequence");
        return std::nullopt;
    }
    std::vector<HoverSlot> slots;
    slots.reserve(list.as_array().size());
    for (const json::Value& element : list.as_array()) {
        // A new slot for each element, so nothing carries over from the one before.
        HoverSlot slot;
        bool ok = false;
        if (element.is_object()) ok = read_object_form(element.as_object(), slot, error);
        else if (element.is_array()) ok = read_array_form(element.as_array(), slot, error);
        else ok = type_fault(error, element, "struct HoverSlot");
        if (!ok) return std::nullopt;
        slots.push_back(std::move(slot));
    }
    return slots;
}

// Syntax faults from the parser and shape faults from the slot reader reach the caller through the
// same `error` text.
std::optional<std::vector<HoverSlot>> read_hover_slots_text(std::string_view text, std::string* error) {
    json::Error err;
    std::optional<json::Value> doc = json::parse(text, &err);
    if (!doc) {
        if (error) *error = err.text();
        return std::nullopt;
    }
    return read_hover_slots(*doc, error);
}

}  // namespace tarn::hover
