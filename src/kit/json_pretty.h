// The two-space pretty JSON writer of the documents people keep and hand
// around: dashboard states and their elements, and the index of the named
// store. One member per line, two spaces of indentation per level, a colon
// and a space between a key and its value, "{}" and "[]" for empty
// containers, no newline after the last bracket.
//
//   std::string out;
//   {
//       PrettyWriter w(out);
//       w.begin_object();
//       w.key("version"); w.uinteger(1);
//       w.key("pts"); w.begin_array(); ... w.end_array();
//       w.end_object();
//       w.finish();  // `out` holds the document once the writer is finished or gone
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::kit::json {

// The starts of the member lines of one record shape at one depth: the
// separator, line break, indentation, quoted key and ": " of each key (keys
// that need no escape). Made once and reused for every record of that shape,
// so a member costs one copy before its value.
class KeyLines {
public:
    KeyLines(std::span<const std::string_view> keys, int depth);
    int depth() const { return depth_; }
    // Line start of key `i`, with the comma that separates it from the
    // member before it.
    std::string_view with_comma(std::size_t i) const { return {lines_[i].text.data(), lines_[i].size}; }
    // Lines up to this length are stored in fixed-size slots and copied whole.
    static constexpr std::size_t SLOT = 48;
    const char* slot(std::size_t i) const { return lines_[i].text.data(); }

private:
    struct Line {
        std::vector<char> text;  // at least SLOT bytes, the line then padding
        std::size_t size = 0;
    };
    int depth_;
    std::vector<Line> lines_;
};

class PrettyWriter {
public:
    // Appends to `out`; `depth` is the nesting level the first value stands
    // at (0 for a whole document), so a writer can continue the indentation
    // of a document another writer opened. While the writer works, `out`
    // holds spare room past the text; `finish` (or the destructor) cuts it.
    explicit PrettyWriter(std::string& out, int depth = 0);
    ~PrettyWriter() { finish(); }
    PrettyWriter(const PrettyWriter&) = delete;
    PrettyWriter& operator=(const PrettyWriter&) = delete;

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }

    // The key of the next member of the open object; its value follows.
    void key(std::string_view k);
    // Key `i` of `lines` (keys that need no escape: the field names of a
    // record), which were made for the depth the writer is at (`depth()`):
    // the same text as `key`, written in one copy.
    void key_line(const KeyLines& lines, std::size_t i);
    // The nesting depth members of the open container are written at.
    int depth() const { return depth_; }

    // Values. Texts as JSON strings (the kit's document form: short escapes
    // for \b \f \n \r \t, other controls as \u00xx, everything else as
    // UTF-8); floats in the JSON number form with a signed exponent (1.0,
    // 0.00001, 1e-6, 1e+16), non-finite ones as null.
    void string(std::string_view s);
    void number(double v);
    void integer(std::int64_t v);
    void uinteger(std::uint64_t v);
    void null();

    // Cuts `out` to the text written; the writer takes no more values.
    void finish();

private:
    void open(char bracket);
    void close(char bracket);
    // Line break and indentation before a value that is an element of the
    // open container (nothing after a key).
    void before_value();
    // A comma (when asked), a line break and `depth` levels of indentation.
    void newline(int depth, bool comma);
    void put_text(std::string_view s);
    void write_plain_key(std::string_view k);
    // Room for `n` more bytes at `at()`.
    void room(std::size_t n) {
        if (out_.size() - len_ < n) grow(n);
    }
    void grow(std::size_t n);
    char* at() { return out_.data() + len_; }
    void put(char c) {
        room(1);
        out_[len_++] = c;
    }
    void put(const char* p, std::size_t n);

    std::string& out_;
    std::size_t len_;  // bytes of `out_` written; the rest is spare room
    bool finished_ = false;
    int depth_;
    // One flag per open container: whether it has a member yet.
    std::vector<char> filled_;
    bool after_key_ = false;
    std::string scratch_;  // texts that need escapes, before they are copied in
};

}  // namespace tarn::kit::json
