#include "bindings/request_json.h"

#include <cmath>

#include "kit/json.h"
#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::request_json {

namespace {

// Whether the request escaping leaves every byte of `text` as it is.
bool plain(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') return false;
    return true;
}

}  // namespace

void put_request_text(std::string& out, std::string_view text) {
    // Most texts need no escape at all: copied in one piece.
    if (!plain(text)) return kit::put_json_str_plain(out, text);
    out += '"';
    out += text;
    out += '"';
}

void begin_request(std::string& out, std::string_view title) {
    out += "{\"title\":";
    put_request_text(out, title);
}

void put_values(std::string& out, std::span<const double> values) {
    out.reserve(out.size() + 12 + values.size() * 12);
    out += ",\"values\":[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        kit::put_shortest(out, values[i]);
    }
    out += ']';
}

void put_text_labels(std::string& out, std::span<const std::string_view> labels) {
    std::size_t size = 12;
    for (std::string_view label : labels) size += label.size() + 3;
    out.reserve(out.size() + size);
    out += ",\"labels\":[";
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) out += ',';
        put_request_text(out, labels[i]);
    }
    out += ']';
}

void put_number_labels(std::string& out, std::span<const double> labels) {
    out += ",\"labels\":[";
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        kit::put_num_label(out, labels[i]);
        out += '"';
    }
    out += ']';
}

void put_theme(std::string& out, std::string_view theme) {
    out += ",\"theme\":";
    put_request_text(out, theme);
}

void begin_keyword(std::string& out, std::string_view name) {
    out += ',';
    put_request_text(out, name);
    out += ':';
}

void end_request(std::string& out) { out += '}'; }

void put_null(std::string& out) { out += "null"; }

void put_bool(std::string& out, bool value) { out += value ? "true" : "false"; }

void put_int(std::string& out, std::int64_t value) { kit::put_int(out, value); }

void put_float(std::string& out, double value) {
    if (std::isfinite(value)) kit::put_json_float_signed_exp(out, value);
    else put_null(out);
}

void put_text(std::string& out, std::string_view text) { json::write_string(out, text); }

}  // namespace tarn::request_json
