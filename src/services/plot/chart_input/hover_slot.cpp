/*
 * Builds tooltip records in two ways: row by row from code, or in bulk from JSON text. The reader
 * parses the text, adds one slot per array element and fills it through helpers that turn a
 * missing or wrongly typed member into an empty or absent field. Slots match marks by position, so
 * an unusable element still takes its place.
 */
#include "services/plot/chart_input/hover_slot.h"

namespace tarn::hover {

HoverSlot& HoverSlot::add_kv(std::string_view key, std::string value) & {
    kv.emplace_back(std::string(key), std::move(value));
    return *this;
}

// Chained on a temporary, this overload keeps the result an rvalue, so the finished slot can be
// moved rather than copied into its destination.
HoverSlot&& HoverSlot::add_kv(std::string_view key, std::string value) && {
    kv.emplace_back(std::string(key), std::move(value));
    return std::move(*this);
}

HoverSlot kv(HoverSlot slot, std::string_view key, std::string value) {
    slot.kv.emplace_back(std::string(key), std::move(value));
    return slot;
}

HoverSlot kv(HoverSlot slot, std::string_view key, std::string_view value) {
    return kv(std::move(slot), key, std::string(value));
}

// Takes string literals, which would otherwise be ambiguous between the two overloads above. A
// null pointer becomes an empty value, because constructing a `std::string` from null is
// undefined.
HoverSlot kv(HoverSlot slot, std::string_view key, const char* value) {
    return kv(std::move(slot), key, std::string(value ? value : ""));
}

namespace {

std::string string_or_empty(const json::Value* v) { return v && v->is_string() ? v->as_string() : std::string(); }

// The last member of that name: a caller's object behaves as a map, where a
// later key replaces an earlier one.
const json::Value* last_member(const json::Object& obj, std::string_view key) {
    const json::Value* found = nullptr;
    for (const auto& [k, v] : obj)
        if (k == key) found = &v;
    return found;
}

std::optional<std::string> optional_string(const json::Object& obj, std::string_view key) {
    const json::Value* v = last_member(obj, key);
    if (v && v->is_string()) return v->as_string();
    return std::nullopt;
}

}  // namespace

std::vector<KvRow> read_kv_rows(const json::Value& items) {
    std::vector<KvRow> rows;
    if (!items.is_array()) return rows;
    for (const json::Value& item : items.as_array()) {
        if (!item.is_array()) continue;
        const json::Array& pair = item.as_array();
        // Size checks come before indexing, so short arrays still give a row: [] gives two empty
        // texts and ["a", 5] gives "a" with an empty value.
        rows.emplace_back(string_or_empty(pair.size() > 0 ? &pair[0] : nullptr),
                          string_or_empty(pair.size() > 1 ? &pair[1] : nullptr));
    }
    return rows;
}

std::vector<HoverSlot> parse_hover_json(std::string_view text) {
    std::vector<HoverSlot> slots;
    std::optional<json::Value> doc = json::parse(text);
    if (!doc || !doc->is_array()) return slots;
    const json::Array& elements = doc->as_array();
    slots.reserve(elements.size());
    for (const json::Value& element : elements) {
        HoverSlot& slot = slots.emplace_back();
        if (!element.is_object()) continue;  // keeps later slots on their marks
        const json::Object& obj = element.as_object();
        // The type is tested on the last duplicate alone: with "title" given as "A" and then as 5,
        // the title stays empty and does not fall back to "A".
        if (const json::Value* t = last_member(obj, "title"); t && t->is_string()) slot.title = t->as_string();
        if (const json::Value* rows = last_member(obj, "kv"); rows && rows->is_array()) slot.kv = read_kv_rows(*rows);
        slot.image = optional_string(obj, "image");
        slot.video = optional_string(obj, "video");
        slot.html = optional_string(obj, "html");
    }
    return slots;
}

}  // namespace tarn::hover
