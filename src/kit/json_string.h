// JSON string literals: the one writer of a text as a quoted JSON string, in
// the forms the pages and requests need, and the scan both the JSON reader and
// the writer use to pass over plain bytes eight at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarn::kit {

// What differs between the places a JSON string literal is written. Every
// form escapes " and \ and writes \n \r \t as two characters and other control
// bytes as \u00xx (lower-case hex).
struct JsonStringForm {
    bool escape_lt;    // < as \u003c, so a literal inside <script> can never end it
    bool short_bf;     // \b and \f as two characters (else \u0008, \u000c)
    bool repair_utf8;  // a byte that starts no UTF-8 character becomes U+FFFD
};

// JSON documents the kit writes (json::write): valid JSON whatever the bytes.
inline constexpr JsonStringForm JSON_DOCUMENT{false, true, true};
// Texts inserted into page scripts.
inline constexpr JsonStringForm JSON_IN_SCRIPT{true, false, false};
// Texts of requests written from Python arguments, which stand in no script.
inline constexpr JsonStringForm JSON_IN_REQUEST{false, false, false};

// Appends `s` as a JSON string literal, quotes included.
void put_json_string(std::string& out, std::string_view s, const JsonStringForm& form);

// A text as a JSON string literal for scripts inserted into a page: quotes
// included; " and \ escaped, \t \n \r, other controls as \u00xx (lower-case hex),
// and < as \u003c so an inserted text can never end the <script> element.
// Everything else (/, U+007F, non-ASCII) is copied as UTF-8.
void put_json_str(std::string& out, std::string_view s);
std::string json_str(std::string_view s);
// The same literal with < copied unchanged: the request texts written from
// Python arguments (title, labels, theme, top-level keys), which never stand
// inside a script element.
void put_json_str_plain(std::string& out, std::string_view s);

// A text as a JSON string literal for the C interface's outputs: quotes
// included; " and \ escaped, \n \r \t, and every other character below
// U+0020 or from U+007F to U+009F as \u00xx (lower-case hex). Everything else
// is copied; `s` must be well-formed UTF-8.
void put_json_str_c1(std::string& out, std::string_view s);

// Index of the first byte at or after `i` that a string scan must look at: a
// quotation mark, a backslash, a control byte, a byte of a multi-byte
// character, and `<` when `stop_at_lt`; `n` when there is none.
std::size_t scan_json_plain(const char* p, std::size_t i, std::size_t n, bool stop_at_lt = false);

}  // namespace tarn::kit
