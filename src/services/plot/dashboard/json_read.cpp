/*
 * Reads single typed values by skipping white space and peeking at one character, so that a value
 * of the wrong type is still unread when wrong_type takes over to parse and name it. The integer
 * readers also keep the token as written, since the parsed number alone does not tell 2 from 2.0.
 * Outputs of the scalar number readers are assigned only on success.
 */
#include "services/plot/dashboard/json_read.h"

namespace tarn::dashboard::json_read {

namespace {

// Looks at the first character only; read_number judges the rest of the token.
bool is_number_start(char c) { return c == '-' || (c >= '0' && c <= '9'); }

// A number token, with whether it was written as an integer literal (no
// fraction, no exponent).
struct NumberToken {
    json::Number num;
    // A view, not a copy: it lasts only as long as the text it was cut from.
    std::string_view text;
    bool integer_literal = false;
};

bool read_token(json::Reader& r, NumberToken& out) {
    // Taken before read_number moves the position; callers skip white space first, or it would end
    // up in the token text.
    const std::size_t start = r.pos();
    if (!r.read_number(out.num)) return false;
    out.text = r.text().substr(start, r.pos() - start);
    out.integer_literal = out.text.find_first_of(".eE") == std::string_view::npos;
    return true;
}

json::Value value_of(const json::Number& n) {
    switch (n.kind) {
    case json::Kind::UInt: return json::Value(n.u);
    case json::Kind::Int: return json::Value(n.i);
    default: return json::Value(n.d);
    }
}

bool fault(json::Reader& r, const char* what, const std::string& found, std::string_view expected) {
    return r.fail(std::string(what) + found + ", expected " + std::string(expected));
}

// An integer literal too long for 64 bits reads as a double: still an
// integer, out of range for any integer field.
bool out_of_range(json::Reader& r, const NumberToken& t, std::string_view expected) {
    return fault(r, "invalid value: ", "integer `" + std::string(t.text) + "`", expected);
}

}  // namespace

bool wrong_type(json::Reader& r, int depth, std::string_view expected) {
    json::Value found;
    // A malformed value keeps the reader's own syntax error instead of becoming a type fault.
    if (!r.read_value(found, depth)) return false;
    return fault(r, "invalid type: ", json::describe(found), expected);
}

bool f64(json::Reader& r, int depth, double& out) {
    r.skip_ws();
    if (!is_number_start(r.peek())) return wrong_type(r, depth, "f64");
    json::Number n;
    if (!r.read_number(n)) return false;
    // Integers are accepted too, but beyond 2^53 they may round: 9007199254740993 becomes
    // 9007199254740992.
    out = n.kind == json::Kind::UInt ? static_cast<double>(n.u)
          : n.kind == json::Kind::Int ? static_cast<double>(n.i)
                                      : n.d;
    return true;
}

bool text(json::Reader& r, int depth, std::string& out) {
    r.skip_ws();
    if (r.peek() != '"') return wrong_type(r, depth, "a string");
    return r.read_string(out);
}

bool i64(json::Reader& r, int depth, std::int64_t& out) {
    r.skip_ws();
    if (!is_number_start(r.peek())) return wrong_type(r, depth, "i64");
    NumberToken t;
    if (!read_token(r, t)) return false;
    if (!t.integer_literal) return fault(r, "invalid type: ", json::describe(value_of(t.num)), "i64");
    switch (t.num.kind) {
    case json::Kind::Int: out = t.num.i; return true;
    case json::Kind::UInt:
        // Checked before the cast: 9223372036854775807 passes, 9223372036854775808 is a value
        // fault.
        if (t.num.u > static_cast<std::uint64_t>(INT64_MAX))
            return fault(r, "invalid value: ", json::describe(value_of(t.num)), "i64");
        out = static_cast<std::int64_t>(t.num.u);
        return true;
    default:
        if (t.num.d == 0.0) {  // "-0"
            out = 0;
            return true;
        }
        return out_of_range(r, t, "i64");
    }
}

bool u64(json::Reader& r, int depth, std::uint64_t& out, std::string_view expected, std::uint64_t max) {
    r.skip_ws();
    if (!is_number_start(r.peek())) return wrong_type(r, depth, expected);
    NumberToken t;
    if (!read_token(r, t)) return false;
    if (!t.integer_literal) return fault(r, "invalid type: ", json::describe(value_of(t.num)), expected);
    switch (t.num.kind) {
    case json::Kind::UInt:
        // The limit is inclusive: with a max of 255, 255 is stored and 256 refused.
        if (t.num.u > max) return fault(r, "invalid value: ", json::describe(value_of(t.num)), expected);
        out = t.num.u;
        return true;
    case json::Kind::Int: return fault(r, "invalid value: ", json::describe(value_of(t.num)), expected);
    default:
        // An integer literal arrives here as a double either for "-0", which counts as zero, or
        // for being too long.
        if (t.num.d == 0.0) {
            out = 0;
            return true;
        }
        return out_of_range(r, t, expected);
    }
}

// The caller provides room for n doubles; after a fault the leading ones may already be
// overwritten.
bool numbers(json::Reader& r, int depth, double* out, std::size_t n) {
    const std::string tuple = "a tuple of size " + std::to_string(n);
    r.skip_ws();
    if (r.peek() != '[') return wrong_type(r, depth, tuple);
    json::Reader::Step step = r.open_array(depth);
    std::size_t got = 0;
    for (; step == json::Reader::Step::Item; step = r.after_element()) {
        // Tested before the element is read, so [1,2,3] with n = 2 faults without touching out[2].
        if (got == n) return r.fail_at("trailing characters", r.pos() + 1);
        if (!f64(r, depth + 1, out[got++])) return false;
    }
    if (step == json::Reader::Step::Fault) return false;
    // A short array shows only at its end: [1] with n = 2 reports length 1.
    if (got < n) return r.fail("invalid length " + std::to_string(got) + ", expected " + tuple);
    return true;
}

bool skip(json::Reader& r, int depth) {
    // The value is parsed in full and dropped, so broken JSON under an unknown key still fails the
    // document.
    json::Value skipped;
    return r.read_value(skipped, depth);
}

bool at_document_end(json::Reader& r) {
    r.skip_ws();
    if (!r.at_end()) return r.fail_at("trailing characters", r.pos() + 1);
    return true;
}

}  // namespace tarn::dashboard::json_read
