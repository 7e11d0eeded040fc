// The request reader as it stood before its fast paths (number lists read
// straight into their fields, strings scanned sixteen bytes at a time), kept
// unchanged as the oracle of the differential tests and of the differential
// fuzzer: both feed the same texts to it and to the library's reader and
// compare every answer, fault texts and positions included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kit/json.h"
#include "services/plot/chart_input/types.h"

namespace tarn::oracle {

using json::Error;
using json::MAX_DEPTH;
using json::Value;

// Streaming reader over one text. The request reader drives it member by member;
// everything else uses `parse`.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    void skip_ws();  // space, tab, line feed, carriage return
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

inline Reader::Step Reader::open_array(int depth) { return open(depth, ']', json::faults::EOF_LIST); }

inline Reader::Step Reader::after_element() {
    return after_item(']', json::faults::EOF_LIST, json::faults::EOF_VALUE, "expected `,` or `]`");
}

inline Reader::Step Reader::open_object(int depth) { return open(depth, '}', json::faults::EOF_OBJECT); }

inline Reader::Step Reader::after_member() {
    return after_item('}', json::faults::EOF_OBJECT, json::faults::EOF_OBJECT, "expected `,` or `}`");
}

// Whole-text parse as `json::parse` did it.
std::optional<Value> parse(std::string_view text, Error* err = nullptr);

// A request as `parse_all` read it: true with the records filled, or false with
// the fault (the records are then left as they were). Non-finite tokens are
// cleaned first, as `parse_all` does.
bool read_request(std::string_view text, chart_input::ChartRequest& out, Error& error);

}  // namespace tarn::oracle
