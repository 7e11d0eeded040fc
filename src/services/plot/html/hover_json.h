// The hover data of a page: the JSON array of slots the page script reads, and
// the strict reader of stored slot lists (dashboard states).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/json.h"
#include "services/plot/chart_input/hover_slot.h"

namespace tarn::hover {

// Appends `text` as a JSON string literal safe inside a <script> element
// (`<` written as \u003c, no raw line breaks).
void json_str(std::string& out, std::string_view text);

// Page form: `[{"title":..,"avatar":..,"subtitle":..,"kv":[[k,v],..],"image":..,
// "video":..,"html":..},..]` with absent fields left out; "[]" for no slots.
std::string slots_to_json(const std::vector<HoverSlot>& slots);

// Stored form: every slot with all seven keys, absent texts as null.
std::string slots_to_stored_json(const std::vector<HoverSlot>& slots);

// Strict reader of a slot list in the stored (object) form or the seven-element
// array form. On the first fault: nullopt, with the fault text in `error`.
std::optional<std::vector<HoverSlot>> read_hover_slots(const json::Value& list, std::string* error = nullptr);
std::optional<std::vector<HoverSlot>> read_hover_slots_text(std::string_view text, std::string* error = nullptr);

}  // namespace tarn::hover
