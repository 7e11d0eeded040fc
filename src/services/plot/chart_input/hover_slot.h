// One mark's tooltip record, and the lenient reader of the `hover_json` request
// option that turns a caller's JSON into such records.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/json.h"

namespace tarn::hover {

using KvRow = std::pair<std::string, std::string>;

// Fields in declared order; the stored and array forms of the record follow it.
struct HoverSlot {
    std::string title;                    // the card's head line
    std::optional<std::string> avatar;    // small round picture in the head
    std::optional<std::string> subtitle;  // italic line under the head
    std::vector<KvRow> kv;                // one card row per pair; keys may repeat
    std::optional<std::string> image;     // picture under the rows
    std::optional<std::string> video;     // video under the picture
    std::optional<std::string> html;      // HTML fragment at the end of the card

    bool operator==(const HoverSlot&) const = default;

    // Builder step: appends the row (key, value) and returns the slot, so a
    // renderer can chain one call per row.
    HoverSlot& add_kv(std::string_view key, std::string value) &;
    HoverSlot&& add_kv(std::string_view key, std::string value) &&;
};

// The same builder step as a function: appends (key, value) to `slot`'s rows and
// returns the slot. A borrowed value is copied, an owned one moved in.
HoverSlot kv(HoverSlot slot, std::string_view key, std::string value);
HoverSlot kv(HoverSlot slot, std::string_view key, std::string_view value);
HoverSlot kv(HoverSlot slot, std::string_view key, const char* value);

// Rows of one `kv` array of the `hover_json` option. Never fails: an item that
// is not an array gives no row; an array gives one row whose key and value are
// its first and second elements when those are strings, else empty texts.
std::vector<KvRow> read_kv_rows(const json::Value& items);

// Slots from the text of the `hover_json` option: empty when the text is not
// valid JSON or not an array; otherwise one slot per element (an object gives
// its `title`, `kv`, `image`, `video` and `html`; anything else an empty slot).
std::vector<HoverSlot> parse_hover_json(std::string_view text);

}  // namespace tarn::hover
