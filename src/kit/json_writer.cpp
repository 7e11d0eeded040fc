// The JSON writer: compact text of a value (and the description of a value in
// request faults). Strings are written by the kit's one JSON string writer.
#include "kit/json.h"

#include <cmath>
#include <map>

#include "kit/json_string.h"
#include "kit/numfmt.h"

namespace tarn::kit::json {

namespace {

// NaN and the infinities have no JSON spelling, so they are named here before the number formatter
// is reached.
void describe_float(std::string& out, double d) {
    if (std::isnan(d)) {
        out += "NaN";
    } else if (std::isinf(d)) {
        out += d < 0 ? "-inf" : "inf";
    } else {
        kit::put_json_float(out, d);
    }
}

void describe_string(std::string& out, std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\0"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += "\\u{";
                out += hex[c >> 4];
                out += hex[c & 0xF];
                out += '}';
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

}  // namespace

// Scalars are shown with their value, arrays and objects by type name alone, so the text does not
// grow with a container's contents.
std::string describe(const Value& v) {
    std::string out;
    switch (v.kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return v.as_bool() ? "boolean `true`" : "boolean `false`";
    // Signed and unsigned integers share one wording; they are separate cases because each must be
    // read from its own alternative of the variant.
    case Kind::UInt:
        out = "integer `";
        kit::put_uint(out, std::get<std::uint64_t>(v.v));
        out += '`';
        return out;
    case Kind::Int:
        out = "integer `";
        kit::put_int(out, std::get<std::int64_t>(v.v));
        out += '`';
        return out;
    case Kind::Double:
        out = "floating point `";
        describe_float(out, std::get<double>(v.v));
        out += '`';
        return out;
    case Kind::String:
        out = "string ";
        describe_string(out, v.as_string());
        return out;
    case Kind::Array: return "sequence";
    case Kind::Object: return "map";
    }
    return out;
}

// Uses the document form, which repairs malformed UTF-8 but leaves `<` as it is.
void write_string(std::string& out, std::string_view s) { kit::put_json_string(out, s, kit::JSON_DOCUMENT); }

std::string quote(std::string_view s) {
    std::string out;
    write_string(out, s);
    return out;
}

void write_sorted(std::string& out, const Value& v, bool in_script) {
    auto put_string = [&out, in_script](std::string_view s) {
        kit::put_json_string(out, s, in_script ? kit::JSON_IN_SCRIPT : kit::JSON_DOCUMENT);
    };
    if (v.is_array()) {
        out += '[';
        bool first = true;
        for (const Value& item : v.as_array()) {
            if (!first) out += ',';
            first = false;
            write_sorted(out, item, in_script);
        }
        out += ']';
    } else if (v.is_object()) {
        // Holds views and pointers into `v`, so no key or value is copied; `v` must stay unchanged
        // while the map is in use.
        std::map<std::string_view, const Value*> members;
        // A repeated key keeps its last value: {"b":1,"a":2,"b":3} is written as {"a":2,"b":3}.
        for (const Member& m : v.as_object()) members.insert_or_assign(m.first, &m.second);
        out += '{';
        bool first = true;
        for (const auto& [key, value] : members) {
            if (!first) out += ',';
            first = false;
            put_string(key);
            out += ':';
            write_sorted(out, *value, in_script);
        }
        out += '}';
    } else if (v.is_string()) {
        put_string(v.as_string());
    } else {
        // Only null, booleans and numbers get this far, so `write` needs no knowledge of
        // `in_script`.
        write(out, v);
    }
}

// Keeps members in stored order and writes repeated keys each time they occur, unlike
// `write_sorted`. It appends to `out` without clearing it, which lets the recursion build one text
// in a single buffer.
void write(std::string& out, const Value& v) {
    switch (v.kind()) {
    case Kind::Null: out += "null"; return;
    case Kind::Bool: out += v.as_bool() ? "true" : "false"; return;
    case Kind::UInt: kit::put_uint(out, std::get<std::uint64_t>(v.v)); return;
    case Kind::Int: kit::put_int(out, std::get<std::int64_t>(v.v)); return;
    case Kind::Double: kit::put_json_float(out, std::get<double>(v.v)); return;
    case Kind::String: write_string(out, v.as_string()); return;
    case Kind::Array: {
        out += '[';
        bool first = true;
        for (const Value& e : v.as_array()) {
            // The comma goes before each element but the first, so an empty array comes out as []
            // and no comma trails.
            if (!first) out += ',';
            first = false;
            write(out, e);
        }
        out += ']';
        return;
    }
    case Kind::Object: {
        out += '{';
        bool first = true;
        for (const Member& m : v.as_object()) {
            if (!first) out += ',';
            first = false;
            // Keys pass through the same escaping as string values, so a quotation mark in a key
            // cannot end it early.
            write_string(out, m.first);
            out += ':';
            write(out, m.second);
        }
        out += '}';
        return;
    }
    }
}

std::string to_string(const Value& v) {
    std::string out;
    write(out, v);
    return out;
}

}  // namespace tarn::kit::json
