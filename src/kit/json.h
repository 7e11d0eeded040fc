// The one JSON reader and writer of the library.
//
// Every JSON text the library reads goes through `Reader` (strict RFC 8259,
// nesting limit 127 levels, fault texts with line and column). Values keep their
// number kind (unsigned, signed, double) and objects keep their members in text
// order, duplicates included, because the request readers decide themselves what
// a repeated key means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tarn::kit::json {

struct Value;
using Array = std::vector<Value>;
using Member = std::pair<std::string, Value>;
using Object = std::vector<Member>;  // text order, duplicates kept

enum class Kind : std::uint8_t { Null, Bool, UInt, Int, Double, String, Array, Object };

struct Value {
    // Order matches `Kind`.
    std::variant<std::monostate, bool, std::uint64_t, std::int64_t, double, std::string, Array, Object> v;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v(b) {}
    Value(std::uint64_t u) : v(u) {}
    Value(std::int64_t i) : v(i) {}
    Value(double d) : v(d) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(Array a) : v(std::move(a)) {}
    Value(Object o) : v(std::move(o)) {}

    Kind kind() const { return static_cast<Kind>(v.index()); }
    bool is_null() const { return kind() == Kind::Null; }
    bool is_bool() const { return kind() == Kind::Bool; }
    bool is_number() const {
        auto k = kind();
        return k == Kind::UInt || k == Kind::Int || k == Kind::Double;
    }
    bool is_string() const { return kind() == Kind::String; }
    bool is_array() const { return kind() == Kind::Array; }
    bool is_object() const { return kind() == Kind::Object; }

    bool as_bool() const { return std::get<bool>(v); }
    // Any number kind as a double (integers converted to the nearest double);
    // NaN for a value that is not a number.
    double as_double() const;
    const std::string& as_string() const { return std::get<std::string>(v); }
    const Array& as_array() const { return std::get<Array>(v); }
    const Object& as_object() const { return std::get<Object>(v); }
    Array& as_array() { return std::get<Array>(v); }
    Object& as_object() { return std::get<Object>(v); }

    // First member with this key, or nullptr (also when this is not an object).
    const Value* find(std::string_view key) const;
};

// A fault of the reader or of a conversion: the fault text ("expected `,` or `}`")
// and the position (line from 1, column in bytes within the line).
struct Error {
    std::string message;
    std::size_t line = 1;
    std::size_t column = 0;
    // "{message} at line {line} column {column}"
    std::string text() const;
};

// Deepest accepted nesting of arrays and objects; one more level is
// "recursion limit exceeded".
inline constexpr int MAX_DEPTH = 127;

// Fault texts of the reader that its inline steps below share with the rest of it.
namespace faults {
inline constexpr const char* EOF_VALUE = "EOF while parsing a value";
inline constexpr const char* EOF_LIST = "EOF while parsing a list";
inline constexpr const char* EOF_OBJECT = "EOF while parsing an object";
}  // namespace faults

// A number as read, before it becomes a Value: `kind` says which member holds it
// (UInt: `u`, Int: `i`, Double: `d`).
struct Number {
    Kind kind = Kind::UInt;
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double d = 0.0;
};

// Streaming reader over one text. The request reader drives it member by member;
// everything else uses `parse`.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    void skip_ws() {  // space, tab, line feed, carriage return
        // Compact texts have no white space between tokens: one test decides.
        // Texts written with one space after each comma and colon (Python's
        // json.dumps) take a second one.
        if (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > ' ') return;
        if (pos_ + 1 < text_.size() && text_[pos_] == ' ' && static_cast<unsigned char>(text_[pos_ + 1]) > ' ') {
            ++pos_;
            return;
        }
        skip_ws_run();
    }
    bool at_end() const { return pos_ >= text_.size(); }
    char peek() const { return at_end() ? '\0' : text_[pos_]; }
    void advance(std::size_t n = 1) { pos_ += n; }
    std::size_t pos() const { return pos_; }
    std::string_view text() const { return text_; }

    // Reads one value at `depth` nesting levels already open (0 at the top).
    // Returns false with `error()` set on a fault.
    bool read_value(Value& out, int depth = 0);
    // Reads a string starting at the opening quote; unescaped UTF-8 into `out`
    // (replacing its content). Raw bytes that are not well-formed UTF-8 and a
    // \u escape of a lone trailing surrogate are "invalid unicode code point",
    // so every text a Value holds is valid UTF-8. Not at a quote: "expected value".
    bool read_string(std::string& out);
    // Passes one value at `depth` nesting levels already open, checking it as
    // `read_value` does (the same faults at the same places) without building
    // anything: for values nobody reads.
    bool skip_value(int depth = 0);
    // Number of elements of the list whose first element the reader stands at,
    // when it holds only numbers, strings and literals (a bound to reserve
    // storage with); 0 when it holds nested values or is cut short.
    std::size_t flat_list_length() const;
    // Whether a string of at most 15 bytes, with nothing to unescape, starts
    // at the reader (short strings are held within their text objects).
    bool short_string_follows() const;
    // `read_string` into a new last element of `list`, built in place when the
    // string needs no unescaping.
    bool read_string_into(std::vector<std::string>& list);
    // Reads a number starting at its first byte (`-` or a digit) with its kind:
    // integers without fraction or exponent that fit 64 bits unsigned, or signed
    // when negative, are UInt or Int; everything else (negative zero and longer
    // integers included) a double, correctly rounded. Beyond the range of a
    // double: "number out of range"; below it: zero.
    bool read_number(Number& out);

    // Stepping through a list or an object whose elements the caller reads
    // itself, with the reader's own fault texts and positions. `open_array` and
    // `open_object` stand at the `[` or `{`, with `depth` levels already open
    // around it; `after_element` and `after_member` follow each element or
    // member. `Item`: one follows (white space before it skipped); `End`: the
    // closing bracket has been passed; `Fault`: `error()` is set.
    enum class Step : std::uint8_t { Item, End, Fault };
    Step open_array(int depth);
    Step after_element();
    Step open_object(int depth);
    Step after_member();
    // Reads a member's key and the `:` after it, the reader at the key.
    bool read_key(std::string& key);
    // Reads the elements of a list, from the element the reader stands at,
    // while they are numbers, appending each as a double (integers converted to
    // the nearest double). Returns `End` when the list has closed, `Item` when
    // the element at the reader is not a number, `Fault` on a fault.
    Step read_number_elements(std::vector<double>& out);

    // Records a fault at the current position (or at `at`) and returns false.
    bool fail(std::string message);
    bool fail_at(std::string message, std::size_t at);
    const Error& error() const { return error_; }

    // Line and column of a byte offset, as used in fault positions: the column
    // counts the bytes of the line before the offset. Faults seen at a byte are
    // reported at the offset after it (its column counted from 1); faults at the
    // end of the text at the end (so the empty text gives line 1 column 0).
    std::pair<std::size_t, std::size_t> position_of(std::size_t offset) const;

private:
    void skip_ws_run();
    template <bool Keep>
    bool scan_string(std::string& out);
    bool skip_value(int depth, std::string& scratch);
    bool skip_literal(std::string_view word);
    bool skip_number();
    // Passes numbers from the one the reader stands at while elements of the
    // list are numbers: as `read_number_elements`, keeping nothing.
    Step skip_number_elements();
    // After an element: when the next one is a number after "," or ", " (the
    // separators of written texts), steps to it and answers true; else leaves
    // the reader where it stands for `after_element`.
    bool next_number_element();
    bool read_number_in_full();
    // Inline because the request reader steps through millions of elements.
    Step open(int depth, char close, const char* eof);
    Step after_item(char close, const char* eof, const char* eof_after_comma, const char* expected);
    // `fail_at` for the steps, kept out of their way.
    [[gnu::cold]] Step step_fault(const char* message, std::size_t at);

    std::string_view text_;
    std::size_t pos_ = 0;
    Error error_;
};

inline Reader::Step Reader::open(int depth, char close, const char* eof) {
    if (depth >= MAX_DEPTH) return step_fault("recursion limit exceeded", pos_ + 1);
    ++pos_;
    skip_ws();
    if (at_end()) return step_fault(eof, pos_);
    if (text_[pos_] != close) return Step::Item;
    ++pos_;
    return Step::End;
}

inline Reader::Step Reader::after_item(char close, const char* eof, const char* eof_after_comma, const char* expected) {
    skip_ws();
    if (at_end()) return step_fault(eof, pos_);
    const char c = text_[pos_];
    if (c == close) {
        ++pos_;
        return Step::End;
    }
    if (c != ',') return step_fault(expected, pos_ + 1);
    ++pos_;
    skip_ws();
    if (at_end()) return step_fault(eof_after_comma, pos_);
    if (text_[pos_] == close) return step_fault("trailing comma", pos_ + 1);
    return Step::Item;
}

inline bool Reader::next_number_element() {
    const char* p = text_.data();
    const std::size_t n = text_.size();
    std::size_t i = pos_;
    if (i >= n || p[i] != ',') return false;
    ++i;
    if (i < n && p[i] == ' ') ++i;
    if (i >= n || !(p[i] == '-' || (p[i] >= '0' && p[i] <= '9'))) return false;
    pos_ = i;
    return true;
}

inline Reader::Step Reader::open_array(int depth) { return open(depth, ']', faults::EOF_LIST); }

inline Reader::Step Reader::after_element() {
    return after_item(']', faults::EOF_LIST, faults::EOF_VALUE, "expected `,` or `]`");
}

inline Reader::Step Reader::open_object(int depth) { return open(depth, '}', faults::EOF_OBJECT); }

inline Reader::Step Reader::after_member() {
    return after_item('}', faults::EOF_OBJECT, faults::EOF_OBJECT, "expected `,` or `}`");
}

// Whole-text parse: one value, white space around it, nothing after it
// ("trailing characters"). On a fault returns nullopt and fills `err` if given.
std::optional<Value> parse(std::string_view text, Error* err = nullptr);

// The "found" half of a type fault: "null", "boolean `true`", "integer `5`",
// "floating point `1.0`", "string \"x\"", "sequence", "map".
std::string describe(const Value& v);

// Writer: compact JSON (no spaces). Strings get standard JSON escaping
// (quotation mark, backslash, \b \f \n \r \t, other control characters as
// \u00xx in lower-case hex); other characters are written as UTF-8, and a byte
// that is not well-formed UTF-8 as U+FFFD. Doubles in the JSON float form of
// `kit::put_json_float` (NaN and infinities as null). Members keep their order.
void write(std::string& out, const Value& v);
std::string to_string(const Value& v);
void write_string(std::string& out, std::string_view s);
std::string quote(std::string_view s);  // write_string into a new text
// Compact JSON with every object's members in ascending byte order of their
// keys (a repeated key keeping its last value); strings and keys written as
// `write_string` does, or, with `in_script`, with `<` as \u003c and no other
// change, so the text can stand inside a script element.
void write_sorted(std::string& out, const Value& v, bool in_script = false);

}  // namespace tarn::kit::json

namespace tarn {

// The kit's JSON module goes by its short name everywhere: json::Value,
// json::parse, json::write.
namespace json = kit::json;

}  // namespace tarn
