/*
 * Turns one JSON text into a `ChartState` and writes part of such a state back out as compact
 * JSON. `from_json` first splits the top level into values paired with their source text, then
 * hands them to `read_field` by their position in `FIELDS`. The helpers throw `Refusal` at the
 * first value of the wrong form, and `from_json` turns that into an empty result with a reason.
 * `StateStorage` keeps the parsed state and not the text, so `load` answers labels, values and
 * hover data while the other twelve fields stay inside.
 */
#include "services/plot/html/state_export.h"

#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "kit/json.h"
#include "kit/json_string.h"
#include "kit/numfmt.h"

namespace tarn::state_export {
namespace {

// A failed field read: the reason, passed back to `from_json`'s caller.
struct Refusal {
    std::string reason;
};

// Being `[[noreturn]]`, it lets a helper that returns a value, such as `integer_of`, end in this
// call without a return after it.
[[noreturn]] void refuse(std::string reason) { throw Refusal{std::move(reason)}; }

// A top-level value with its own text.
struct RawValue {
    json::Value value;
    // A view into the text given to `from_json`, valid while that text lives. It is kept because
    // the parsed value no longer tells how a number was spelled.
    std::string_view text;
};

const json::Array& array_of(const json::Value& v, std::string_view field) {
    if (!v.is_array()) refuse(std::string(field) + ": expected an array");
    return v.as_array();
}

const std::string& string_of(const json::Value& v, std::string_view field) {
    if (!v.is_string()) refuse(std::string(field) + ": expected a string");
    return v.as_string();
}

bool bool_of(const json::Value& v, std::string_view field) {
    if (!v.is_bool()) refuse(std::string(field) + ": expected true or false");
    return v.as_bool();
}

double number_of(const json::Value& v, std::string_view field) {
    if (!v.is_number()) refuse(std::string(field) + ": expected a number");
    return v.as_double();
}

// Integer fields take integer literals only. The reader keeps non-negative
// integers as UInt and negative ones as Int; a fraction or exponent makes a
// Double, which is refused here. "-0" is the one integer literal the reader
// also keeps as a Double, so the value's own text decides it.
std::int64_t integer_of(const json::Value& v, std::string_view text, std::string_view field, std::int64_t lo,
                        std::uint64_t hi, std::uint64_t* wide = nullptr) {
    if (v.kind() == json::Kind::UInt) {
        const std::uint64_t u = std::get<std::uint64_t>(v.v);
        // `lo` needs no test here: a UInt is never negative, and the callers pass a `lo` of zero
        // or below.
        if (u > hi) refuse(std::string(field) + ": out of range");
        if (wide != nullptr) *wide = u;
        // The mask keeps the low 63 bits so that the cast cannot turn negative. It changes nothing
        // for the small ranges; for 18446744073709551615 the result is 9223372036854775807 while
        // `wide` holds the full number.
        return static_cast<std::int64_t>(u & 0x7FFFFFFFFFFFFFFFULL);
    }
    if (v.kind() == json::Kind::Int) {
        const std::int64_t i = std::get<std::int64_t>(v.v);
        // `hi` needs no test here, since the reader keeps just negative integers as Int and no
        // caller's `hi` is below zero. With a `lo` of 0, -1 is refused.
        if (i < lo) refuse(std::string(field) + ": out of range");
        return i;
    }
    if (v.kind() == json::Kind::Double && text == "-0") {
        if (wide != nullptr) *wide = 0;
        return 0;
    }
    refuse(std::string(field) + ": expected an integer");
}

// The text of each element of an array value, in order (the array's own text
// has been read once already, so it is well-formed).
std::vector<std::string_view> element_texts(std::string_view array_text) {
    std::vector<std::string_view> out;
    json::Reader r(array_text);
    r.skip_ws();
    // The parsed elements are thrown away; the reader runs again merely to learn where each one
    // starts and ends.
    json::Value scratch;
    for (auto step = r.open_array(0); step == json::Reader::Step::Item; step = r.after_element()) {
        r.skip_ws();
        // Taken after the blanks are skipped, so that in `[1, -0]` the second text starts at the
        // minus sign and `integer_of` can match it against "-0".
        const std::size_t from = r.pos();
        if (!r.read_value(scratch, 1)) break;
        out.push_back(array_text.substr(from, r.pos() - from));
    }
    return out;
}

std::vector<std::string> strings_of(const json::Value& v, std::string_view field) {
    std::vector<std::string> out;
    const json::Array& a = array_of(v, field);
    out.reserve(a.size());
    for (const json::Value& e : a) out.push_back(string_of(e, field));
    return out;
}

std::array<std::uint8_t, 4> colour_of(const json::Value& v, std::string_view text, std::string_view field) {
    const json::Array& a = array_of(v, field);
    if (a.size() != 4) refuse(std::string(field) + ": expected four components");
    // The parsed components have lost their spelling, so the array's text is split again for
    // `integer_of`. `[255, -0, 12, 255]` gives 255, 0, 12, 255, while 256 or 1.0 in any place
    // refuses the field.
    const std::vector<std::string_view> texts = element_texts(text);
    std::array<std::uint8_t, 4> out{};
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(integer_of(a[i], i < texts.size() ? texts[i] : "", field, 0, 255));
    return out;
}

// Nearest 32-bit float; beyond the float range (past the midpoint between the
// largest float and the next power of two) an infinity.
float to_f32(double d) {
    // This is 2^128 - 2^103, halfway between the largest float, 2^128 - 2^104, and 2^128. The tie
    // itself goes to infinity, hence `>=`. The tests stand before the cast because converting a
    // double beyond the float range is undefined in C++; a zoom of 1e39 thus becomes infinity and
    // is not refused.
    constexpr double ROUNDS_TO_INFINITY = 0x1.ffffffp127;
    if (d >= ROUNDS_TO_INFINITY) return std::numeric_limits<float>::infinity();
    if (d <= -ROUNDS_TO_INFINITY) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

// The order is a contract: it is the order of the values when the state comes as an array, and the
// index is the case number in `read_field`. A field added or moved here has to be added or moved
// in that switch too, and the message about 15 values follows the count.
constexpr std::array<std::string_view, 15> FIELDS{"labels",
                                                  "values",
                                                  "title",
                                                  "hover_data",
                                                  "tooltip_bg_color",
                                                  "tooltip_text_color",
                                                  "orientation",
                                                  "sort_mode",
                                                  "current_chart_kind",
                                                  "is_3d_mode",
                                                  "zoom",
                                                  "filter_threshold",
                                                  "visible_elements",
                                                  "limit_value",
                                                  "images_base64"};

// Fills one field of `s`. The list cases append to what is there, so a field must be read at most
// once into a fresh state. A refusal can leave `s` half filled, which does no harm because
// `from_json` then drops it.
void read_field(ChartState& s, std::size_t index, const json::Value& v, std::string_view text) {
    const std::string_view f = FIELDS[index];
    switch (index) {
    case 0: s.labels = strings_of(v, f); break;
    case 1:
        for (const json::Value& e : array_of(v, f)) s.values.push_back(number_of(e, f));
        break;
    case 2: s.title = string_of(v, f); break;
    case 3:
        for (const json::Value& e : array_of(v, f)) {
            if (!e.is_object()) refuse("hover_data: expected objects");
            std::map<std::string, std::string> entries;
            // The map sorts by key, so entries given as b, a are written a, b by
            // `state_summary_json`. A repeated key overwrites here, whereas `from_json` refuses a
            // repeated field at the top level.
            for (const auto& [key, value] : e.as_object()) entries[key] = string_of(value, f);  // later wins
            s.hover_data.push_back(std::move(entries));
        }
        break;
    case 4: s.tooltip_bg_color = colour_of(v, text, f); break;
    case 5: s.tooltip_text_color = colour_of(v, text, f); break;
    case 6: s.orientation = bool_of(v, f); break;
    case 7: s.sort_mode = static_cast<std::int32_t>(integer_of(v, text, f, INT32_MIN, INT32_MAX)); break;
    case 8: s.current_chart_kind = static_cast<std::uint8_t>(integer_of(v, text, f, 0, 255)); break;
    case 9: s.is_3d_mode = bool_of(v, f); break;
    case 10: s.zoom = to_f32(number_of(v, f)); break;
    case 11: s.filter_threshold = number_of(v, f); break;
    case 12:
        for (const json::Value& e : array_of(v, f)) s.visible_elements.push_back(bool_of(e, f));
        break;
    case 13: {
        std::uint64_t wide = 0;
        // The returned value is dropped because it carries 63 bits; `wide` brings back all 64. It
        // starts at zero and is set on both paths that accept a value, UInt and "-0".
        integer_of(v, text, f, 0, std::numeric_limits<std::uint64_t>::max(), &wide);
        s.limit_value = wide;
        break;
    }
    case 14: s.images_base64 = strings_of(v, f); break;
    default: break;
    }
}

}  // namespace

// Works in two passes: the whole text is checked as JSON first, and the fields are read
// afterwards. A syntax error near the end is therefore reported ahead of a wrongly typed field
// near the start. On success `reason` is left as it was.
std::optional<ChartState> ChartState::from_json(std::string_view text, std::string* reason) {
    // The top level is read member by member (or element by element) through
    // the reader's own steps, keeping each value's text beside it.
    json::Reader r(text);
    r.skip_ws();
    const char first = r.peek();
    if (first != '{' && first != '[') {
        // Neither bracket opens the text, so the result is a refusal either way; the full parse
        // just picks the reason. Malformed text gets the parser's own error, and a well-formed
        // value such as `42` gets the message about the expected form.
        json::Error err;
        if (!json::parse(text, &err)) {
            if (reason != nullptr) *reason = err.text();
        } else if (reason != nullptr) {
            *reason = "expected an object or an array";
        }
        return std::nullopt;
    }
    const bool is_object = first == '{';
    std::vector<std::pair<std::string, RawValue>> items;
    bool read = true;
    for (auto step = is_object ? r.open_object(0) : r.open_array(0); step != json::Reader::Step::End;
         step = is_object ? r.after_member() : r.after_element()) {
        if (step == json::Reader::Step::Fault) {
            read = false;
            break;
        }
        // Stays empty for an array, whose items are told apart by position alone.
        std::string key;
        if (is_object && !r.read_key(key)) {
            read = false;
            break;
        }
        r.skip_ws();
        const std::size_t from = r.pos();
        RawValue raw;
        if (!r.read_value(raw.value, 1)) {
            read = false;
            break;
        }
        raw.text = text.substr(from, r.pos() - from);
        items.emplace_back(std::move(key), std::move(raw));
    }
    if (read) {
        // Blanks after the closing bracket are allowed, but anything else there refuses the text
        // even though the value itself was complete.
        r.skip_ws();
        if (!r.at_end()) read = r.fail_at("trailing characters", r.pos() + 1);
    }
    if (!read) {
        if (reason != nullptr) *reason = r.error().text();
        return std::nullopt;
    }

    ChartState state;
    try {
        if (!is_object) {
            // The count is tested before any value is read, which also keeps the index within
            // `FIELDS` in the loop below.
            if (items.size() != FIELDS.size()) refuse("expected an array of 15 values");
            for (std::size_t i = 0; i < items.size(); ++i)
                read_field(state, i, items[i].second.value, items[i].second.text);
        } else {
            std::array<bool, FIELDS.size()> seen{};
            for (const auto& [key, raw] : items) {
                std::size_t i = 0;
                while (i < FIELDS.size() && FIELDS[i] != key) ++i;
                if (i == FIELDS.size()) continue;  // unknown keys are skipped
                // Tested before the read, since a second read of `values` would append to the
                // first. An unknown key never gets this far, so it may repeat.
                if (seen[i]) refuse("duplicate key " + key);
                seen[i] = true;
                read_field(state, i, raw.value, raw.text);
            }
            // Reports the first gap in the order of `FIELDS`, so an empty object is refused for
            // its missing `labels`.
            for (std::size_t i = 0; i < FIELDS.size(); ++i)
                if (!seen[i]) refuse("missing key " + std::string(FIELDS[i]));
        }
    } catch (const Refusal& refusal) {
        // Only refusals end here; another exception, such as a failed allocation, passes on to the
        // caller.
        if (reason != nullptr) *reason = refusal.reason;
        return std::nullopt;
    }
    return state;
}

bool StateStorage::save(const std::string& key, std::string_view json) {
    // Parsed before the map is touched, so a refused text leaves an earlier state under the same
    // key in place. The reason is not asked for and so is lost to the caller.
    std::optional<ChartState> state = ChartState::from_json(json);
    if (!state) return false;
    // Replaces a state already stored under the key as a whole; nothing is merged.
    states_[key] = std::move(*state);
    return true;
}

std::optional<std::string> StateStorage::load(const std::string& key) const {
    const auto it = states_.find(key);
    if (it == states_.end()) return std::nullopt;
    // Written anew from the stored state at each call, so the spelling and spacing of the saved
    // text do not come back.
    return state_summary_json(it->second);
}

// Labels and values are written even when empty, as `[]`, and their lengths need not agree. Hover
// data is left out altogether when there is none. One label a and one value 1.5 give
// `{"labels":["a"],"values":[1.5]}`.
std::string state_summary_json(const ChartState& state) {
    std::string out;
    // 50 bytes a label and 20 a value, with the sizes multiplied without overflow.
    std::size_t room = 64;
    // The room is a starting size and not a limit: 100 labels and 100 values reserve 64 + 5000 +
    // 2000 = 7064 bytes, and longer text makes the string grow. A list of 2^40 entries or more
    // adds nothing to it.
    if (state.labels.size() < (std::size_t{1} << 40)) room += state.labels.size() * 50;
    if (state.values.size() < (std::size_t{1} << 40)) room += state.values.size() * 20;
    out.reserve(room);
    out += "{\"labels\":[";
    for (std::size_t i = 0; i < state.labels.size(); ++i) {
        if (i != 0) out += ',';
        kit::put_json_str_c1(out, state.labels[i]);
    }
    out += "],\"values\":[";
    for (std::size_t i = 0; i < state.values.size(); ++i) {
        if (i != 0) out += ',';
        kit::put_shortest(out, state.values[i]);
    }
    out += ']';
    if (!state.hover_data.empty()) {
        out += ",\"hover_data\":{";
        for (std::size_t i = 0; i < state.hover_data.size(); ++i) {
            if (i != 0) out += ',';
            out += '"';
            // The list read from the input becomes an object keyed by position, so the third entry
            // stands under "2". An entry without pairs still writes `{}`, which keeps the
            // positions unbroken.
            kit::put_uint(out, i);
            out += "\":{";
            bool first = true;
            for (const auto& [key, value] : state.hover_data[i]) {
                if (!first) out += ',';
                first = false;
                kit::put_json_str_c1(out, key);
                out += ':';
                kit::put_json_str_c1(out, value);
            }
            out += '}';
        }
        out += '}';
    }
    out += '}';
    return out;
}

}  // namespace tarn::state_export
