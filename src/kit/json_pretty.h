// The two-space pretty JSON writer of the documents people keep and hand
// around: dashboard states and their elements, and the index of the named
// store. One member per line, two spaces of indentation per level, a colon
// and a space between a key and its value, "{}" and "[]" for empty
// containers, no newline after the last bracket.
//
//   PrettyWriter w(out);
//   w.begin_object();
//   w.key("version"); w.uint(1);
//   w.key("pts"); w.begin_array(); ... w.end_array();
//   w.end_object();
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::kit::json {

class PrettyWriter {
public:
    // Writes into `out`; `depth` is the nesting level the first value stands
    // at (0 for a whole document), so a writer can continue the indentation
    // of a document another writer opened.
    explicit PrettyWriter(std::string& out, int depth = 0) : out_(out), depth_(depth) {}

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }

    // The key of the next member of the open object; its value follows.
    void key(std::string_view k);

    // Values. Texts as JSON strings (the kit's document form: short escapes
    // for \b \f \n \r \t, other controls as \u00xx, everything else as
    // UTF-8); floats in the JSON number form with a signed exponent (1.0,
    // 0.00001, 1e-6, 1e+16), non-finite ones as null.
    void string(std::string_view s);
    void number(double v);
    void integer(std::int64_t v);
    void uinteger(std::uint64_t v);
    void null();

    std::string& out() { return out_; }

private:
    void open(char bracket);
    void close(char bracket);
    // Line break and indentation before a value that is an element of the
    // open container (nothing after a key).
    void before_value();
    void newline(int depth);

    std::string& out_;
    int depth_;
    // One flag per open container: whether it has a member yet.
    std::vector<bool> filled_;
    bool after_key_ = false;
};

}  // namespace tarn::kit::json
