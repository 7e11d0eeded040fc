// The request reader as it stood before its fast paths; see previous_reader.h.
// Copied from the library at that point and changed only in its names.
#include "oracle/previous_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/chart_input/chart_opts_fields.h"
#include "services/plot/chart_input/convert.h"
#include "services/plot/chart_input/lenient.h"
#include "services/plot/chart_input/request_fields.h"
#include "services/plot/chart_input/sanitize.h"

namespace tarn::oracle {

using json::Array;
using json::Kind;
using json::Member;
using json::Object;

namespace {

using json::faults::EOF_OBJECT;
using json::faults::EOF_VALUE;
constexpr const char* EOF_STRING = "EOF while parsing a string";
constexpr const char* CONTROL_CHAR = "control character (\\u0000-\\u001F) found while parsing a string";
constexpr const char* INVALID_CODE_POINT = "invalid unicode code point";
constexpr const char* LONE_LEADING = "lone leading surrogate in hex escape";

// High bit of every byte of `w` equal to `c`. Only the lowest flagged byte is
// exact (borrows run upwards), which is all a scan uses.
constexpr std::uint64_t flag_equal(std::uint64_t w, unsigned char c) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    const std::uint64_t x = w ^ (ones * c);
    return (x - ones) & ~x;
}

std::size_t scan_json_plain(const char* p, std::size_t i, std::size_t n, bool stop_at_lt = false) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        const std::uint64_t lt_mask = stop_at_lt ? ~std::uint64_t{0} : 0;
        while (n - i >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            // Per byte: a quotation mark, a backslash, below 0x20 (the borrow
            // of w - 0x20 leaves the high bit set), or the high bit itself.
            std::uint64_t m = flag_equal(w, '"') | flag_equal(w, '\\') | ((w - ones * 0x20) & ~w) | w |
                              (flag_equal(w, '<') & lt_mask);
            m &= highs;
            if (m != 0) return i + static_cast<std::size_t>(std::countr_zero(m) >> 3);
            i += 8;
        }
    }
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80 || (stop_at_lt && c == '<')) return i;
    }
    return n;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// High bit of every byte of `x` that is zero (exact per byte, no carries).
inline std::uint64_t zero_bytes(std::uint64_t x) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((x & low7) + low7) | x | low7);
}

inline std::uint64_t bytes_equal(std::uint64_t w, unsigned char c) {
    return zero_bytes(w ^ (0x0101010101010101ULL * c));
}

// Number of flagged bytes in a mask of high bits (no popcount instruction is
// assumed on the target).
inline std::size_t count_flagged(std::uint64_t m) {
    return static_cast<std::size_t>(((m >> 7) * 0x0101010101010101ULL) >> 56);
}

// Index of the quotation mark that closes a string whose content starts at
// `i` (escaped characters skipped); `n` when the text ends first.
std::size_t skip_string(const char* p, std::size_t i, std::size_t n) {
    for (;;) {
        if constexpr (std::endian::native == std::endian::little) {
            while (n - i >= 8) {
                std::uint64_t w;
                std::memcpy(&w, p + i, 8);
                std::uint64_t m = bytes_equal(w, '"') | bytes_equal(w, '\\');
                if (m != 0) {
                    i += static_cast<std::size_t>(std::countr_zero(m) >> 3);
                    break;
                }
                i += 8;
            }
        }
        while (i < n && p[i] != '"' && p[i] != '\\') ++i;
        if (i >= n || p[i] == '"') return i;
        i += 2;  // the backslash and the escaped byte
        if (i >= n) return n;
    }
}

// Number of elements of the array whose content starts at `i` when it holds
// only numbers, strings and literals, so that a large list is allocated once
// at its final size instead of growing (and moving) step by step; 0 when it
// holds nested values or ends early, which the reading proper then reports.
// The count never exceeds one element per two bytes of text.
std::size_t count_flat_elements(const char* p, std::size_t i, std::size_t n) {
    std::size_t start = i;
    std::size_t commas = 0;
    for (;;) {
        if constexpr (std::endian::native == std::endian::little) {
            while (n - i >= 8) {
                std::uint64_t w;
                std::memcpy(&w, p + i, 8);
                std::uint64_t comma = bytes_equal(w, ',');
                std::uint64_t other =
                    bytes_equal(w, '"') | bytes_equal(w, ']') | bytes_equal(w, '[') | bytes_equal(w, '{');
                if (other == 0) {
                    commas += count_flagged(comma);
                    i += 8;
                    continue;
                }
                int skip = std::countr_zero(other) >> 3;
                commas += count_flagged(comma & ((std::uint64_t{1} << (8 * skip)) - 1));
                i += static_cast<std::size_t>(skip);
                break;
            }
        }
        for (; i < n; ++i) {
            char c = p[i];
            if (c == ',') ++commas;
            else if (c == '"' || c == ']' || c == '[' || c == '{') break;
        }
        if (i >= n) return 0;
        char c = p[i];
        if (c == ']') return std::min(commas + 1, (i - start + 1) / 2);
        if (c != '"') return 0;
        i = skip_string(p, i + 1, n);
        if (i >= n) return 0;
        ++i;
    }
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the four hex digits of a \u escape whose 'u' stands at i - 1.
// Faults name the offending byte.
bool read_hex4(Reader& r, std::size_t i, std::uint32_t& cp) {
    std::string_view t = r.text();
    cp = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        if (i + k >= t.size()) return r.fail_at(EOF_STRING, t.size());
        int h = hex_value(t[i + k]);
        if (h < 0) return r.fail_at("invalid escape", i + k + 1);
        cp = cp * 16 + static_cast<std::uint32_t>(h);
    }
    return true;
}

// One escape starting at the backslash at `i`; appends its character and
// returns the index after it, or 0 on a fault.
std::size_t read_escape(Reader& r, std::size_t i, std::string& out) {
    std::string_view t = r.text();
    if (i + 1 >= t.size()) return r.fail_at(EOF_STRING, t.size()), 0;
    switch (t[i + 1]) {
    case '"': out += '"'; return i + 2;
    case '\\': out += '\\'; return i + 2;
    case '/': out += '/'; return i + 2;
    case 'b': out += '\b'; return i + 2;
    case 'f': out += '\f'; return i + 2;
    case 'n': out += '\n'; return i + 2;
    case 'r': out += '\r'; return i + 2;
    case 't': out += '\t'; return i + 2;
    case 'u': break;
    default: return r.fail_at("invalid escape", i + 2), 0;
    }
    std::uint32_t cp;
    if (!read_hex4(r, i + 2, cp)) return 0;
    std::size_t next = i + 6;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return r.fail_at(INVALID_CODE_POINT, next), 0;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        // A leading surrogate must be followed at once by an escaped trailing one.
        if (next >= t.size()) return r.fail_at(EOF_STRING, t.size()), 0;
        if (t[next] != '\\') return r.fail_at(LONE_LEADING, next + 1), 0;
        if (next + 1 >= t.size()) return r.fail_at(EOF_STRING, t.size()), 0;
        if (t[next + 1] != 'u') return r.fail_at("unexpected end of hex escape", next + 2), 0;
        std::uint32_t low;
        if (!read_hex4(r, next + 2, low)) return 0;
        if (low < 0xDC00 || low > 0xDFFF) return r.fail_at(LONE_LEADING, next + 6), 0;
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        next += 6;
    }
    kit::utf8_append(out, cp);
    return next;
}

// Decimal exponent of the leading digit of a number text that from_chars found
// out of range: at 0 or above it overflowed, below it underflowed.
long long leading_exponent(std::string_view num) {
    std::size_t i = num[0] == '-' ? 1 : 0;
    std::size_t int_start = i;
    while (i < num.size() && is_digit(num[i])) ++i;
    long long lead;
    if (i - int_start > 1 || num[int_start] != '0') {
        lead = static_cast<long long>(i - int_start) - 1;
    } else {
        lead = 0;
        if (i < num.size() && num[i] == '.') {
            ++i;
            long long zeros = 0;
            while (i < num.size() && num[i] == '0') ++i, ++zeros;
            lead = -(zeros + 1);
        }
    }
    while (i < num.size() && num[i] != 'e' && num[i] != 'E') ++i;
    long long exp = 0;
    if (i < num.size()) {
        ++i;
        bool neg = false;
        if (num[i] == '+' || num[i] == '-') neg = num[i++] == '-';
        for (; i < num.size(); ++i) exp = std::min(exp * 10 + (num[i] - '0'), 1000000000LL);
        if (neg) exp = -exp;
    }
    return lead + exp;
}

// A number as read, before it becomes a Value.
struct Number {
    Kind kind = Kind::UInt;
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double d = 0.0;
};

Value to_value(const Number& num) {
    switch (num.kind) {
    case Kind::UInt: return Value(num.u);
    case Kind::Int: return Value(num.i);
    default: return Value(num.d);
    }
}

// Powers of ten that a double holds exactly.
constexpr double EXACT_POW10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool read_number(Reader& r, Number& num) {
    std::string_view t = r.text();
    const char* p = t.data();
    std::size_t n = t.size();
    std::size_t start = r.pos();
    std::size_t i = start;
    bool neg = p[i] == '-';
    if (neg) ++i;
    if (i >= n) return r.fail_at("invalid number", n);
    std::size_t int_start = i;
    if (p[i] == '0') {
        ++i;
        if (i < n && is_digit(p[i])) return r.fail_at("invalid number", i + 1);
    } else if (is_digit(p[i])) {
        while (i < n && is_digit(p[i])) ++i;
    } else {
        return r.fail_at("invalid number", i + 1);
    }
    std::size_t int_end = i;
    std::size_t frac_start = i, frac_end = i;
    bool whole = true;
    if (i < n && p[i] == '.') {
        whole = false;
        ++i;
        frac_start = i;
        while (i < n && is_digit(p[i])) ++i;
        frac_end = i;
        if (i == frac_start) return r.fail_at("invalid number", std::min(i + 1, n));
    }
    long long exp = 0;
    if (i < n && (p[i] == 'e' || p[i] == 'E')) {
        whole = false;
        ++i;
        bool exp_neg = false;
        if (i < n && (p[i] == '+' || p[i] == '-')) exp_neg = p[i++] == '-';
        std::size_t from = i;
        while (i < n && is_digit(p[i])) {
            exp = std::min(exp * 10 + (p[i] - '0'), 1000000000LL);
            ++i;
        }
        if (i == from) return r.fail_at("invalid number", std::min(i + 1, n));
        if (exp_neg) exp = -exp;
    }
    std::size_t int_digits = int_end - int_start;
    if (whole) {
        if (int_digits <= 19 || (int_digits == 20 && p[int_start] == '1')) {
            std::uint64_t acc = 0;
            bool fits = true;
            for (std::size_t k = int_start; k < int_end; ++k) {
                if (__builtin_mul_overflow(acc, 10u, &acc) ||
                    __builtin_add_overflow(acc, static_cast<std::uint64_t>(p[k] - '0'), &acc)) {
                    fits = false;
                    break;
                }
            }
            if (fits && !neg) {
                num.kind = Kind::UInt;
                num.u = acc;
                r.advance(i - start);
                return true;
            }
            if (fits && acc != 0 && acc <= (std::uint64_t{1} << 63)) {
                num.kind = Kind::Int;
                num.i = static_cast<std::int64_t>(0 - acc);
                r.advance(i - start);
                return true;
            }
        }
        // Negative zero and integers beyond 64 bits are doubles.
    }
    num.kind = Kind::Double;
    // Short decimals: the digits as an exact integer m (at most 15 digits, so
    // below 2^53) and one multiplication or division by an exact power of ten,
    // which IEEE arithmetic rounds correctly.
    std::size_t frac_digits = frac_end - frac_start;
    if (int_digits + frac_digits <= 15) {
        std::uint64_t m = 0;
        for (std::size_t k = int_start; k < int_end; ++k) m = m * 10 + static_cast<std::uint64_t>(p[k] - '0');
        for (std::size_t k = frac_start; k < frac_end; ++k) m = m * 10 + static_cast<std::uint64_t>(p[k] - '0');
        long long e10 = exp - static_cast<long long>(frac_digits);
        if (e10 >= -22 && e10 <= 22) {
            double d = static_cast<double>(m);
            d = e10 < 0 ? d / EXACT_POW10[-e10] : d * EXACT_POW10[e10];
            num.d = neg ? -d : d;
            r.advance(i - start);
            return true;
        }
    }
    double d = 0.0;
    auto res = std::from_chars(p + start, p + i, d);
    if (res.ec == std::errc::result_out_of_range) {
        if (leading_exponent(t.substr(start, i - start)) >= 0) return r.fail_at("number out of range", i);
        d = neg ? -0.0 : 0.0;  // below the smallest double
    } else if (res.ec != std::errc() || res.ptr != p + i) {
        return r.fail_at("invalid number", i);
    } else if (std::isinf(d)) {
        return r.fail_at("number out of range", i);
    }
    num.d = d;
    r.advance(i - start);
    return true;
}

bool read_literal(Reader& r, std::string_view word, Value& out, Value literal) {
    std::string_view t = r.text();
    std::size_t i = r.pos();
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (i + k >= t.size()) return r.fail_at(EOF_VALUE, t.size());
        if (t[i + k] != word[k]) return r.fail_at("expected ident", i + k + 1);
    }
    out = std::move(literal);
    r.advance(word.size());
    return true;
}

bool read_array(Reader& r, Value& out, int depth) {
    Array& arr = out.v.emplace<Array>();
    Reader::Step step = r.open_array(depth);
    if (step == Reader::Step::Item) {
        if (std::size_t count = count_flat_elements(r.text().data(), r.pos(), r.text().size())) arr.reserve(count);
    }
    for (; step == Reader::Step::Item; step = r.after_element()) {
        // Strings and numbers, the bulk of request data, are built in place
        // with their own kind rather than assigned over a null.
        char first = r.peek();
        if (first == '"') {
            arr.emplace_back(std::string());
            if (!r.read_string(std::get<std::string>(arr.back().v))) return false;
        } else if (first == '-' || is_digit(first)) {
            Number num;
            if (!read_number(r, num)) return false;
            switch (num.kind) {
            case Kind::UInt: arr.emplace_back(num.u); break;
            case Kind::Int: arr.emplace_back(num.i); break;
            default: arr.emplace_back(num.d); break;
            }
        } else {
            arr.emplace_back();
            if (!r.read_value(arr.back(), depth + 1)) return false;
        }
    }
    return step == Reader::Step::End;
}

bool read_object(Reader& r, Value& out, int depth) {
    Object& obj = out.v.emplace<Object>();
    Reader::Step step = r.open_object(depth);
    for (; step == Reader::Step::Item; step = r.after_member()) {
        Member& m = obj.emplace_back();
        if (!r.read_key(m.first) || !r.read_value(m.second, depth + 1)) return false;
    }
    return step == Reader::Step::End;
}

}  // namespace

void Reader::skip_ws() {
    const char* p = text_.data();
    std::size_t n = text_.size();
    std::size_t i = pos_;
    while (i < n && (p[i] == ' ' || p[i] == '\n' || p[i] == '\r' || p[i] == '\t')) ++i;
    pos_ = i;
}

bool Reader::read_value(Value& out, int depth) {
    skip_ws();
    if (at_end()) return fail(EOF_VALUE);
    switch (text_[pos_]) {
    case '"': return read_string(out.v.emplace<std::string>());
    case '[': return read_array(*this, out, depth);
    case '{': return read_object(*this, out, depth);
    case 't': return read_literal(*this, "true", out, Value(true));
    case 'f': return read_literal(*this, "false", out, Value(false));
    case 'n': return read_literal(*this, "null", out, Value());
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': {
        Number num;
        if (!read_number(*this, num)) return false;
        out = to_value(num);
        return true;
    }
    default: return fail_at("expected value", pos_ + 1);
    }
}

bool Reader::read_string(std::string& out) {
    out.clear();
    if (at_end()) return fail(EOF_VALUE);
    if (text_[pos_] != '"') return fail_at("expected value", pos_ + 1);
    const char* p = text_.data();
    std::size_t n = text_.size();
    std::size_t i = pos_ + 1;
    std::size_t run = i;  // start of the bytes not yet appended
    for (;;) {
        i = scan_json_plain(p, i, n);
        if (i >= n) return fail_at(EOF_STRING, n);
        unsigned char c = static_cast<unsigned char>(p[i]);
        if (c == '"') {
            out.append(p + run, i - run);
            pos_ = i + 1;
            return true;
        }
        if (c == '\\') {
            out.append(p + run, i - run);
            i = read_escape(*this, i, out);
            if (i == 0) return false;
            run = i;
            continue;
        }
        if (c < 0x20) return fail_at(CONTROL_CHAR, i + 1);
        // Invalid UTF-8 is refused here, so every text a Value holds is valid.
        std::size_t len = kit::utf8_char_len(text_, i);
        if (len == 0) return fail_at(INVALID_CODE_POINT, i + 1);
        i += len;
    }
}

Reader::Step Reader::step_fault(const char* message, std::size_t at) {
    fail_at(message, at);
    return Step::Fault;
}

bool Reader::read_key(std::string& key) {
    if (peek() != '"') return fail_at("key must be a string", pos_ + 1);
    if (!read_string(key)) return false;
    skip_ws();
    if (at_end()) return fail(EOF_OBJECT);
    if (text_[pos_] != ':') return fail_at("expected `:`", pos_ + 1);
    ++pos_;
    return true;
}

bool Reader::fail(std::string message) { return fail_at(std::move(message), pos_); }

bool Reader::fail_at(std::string message, std::size_t at) {
    error_.message = std::move(message);
    auto [line, column] = position_of(at);
    error_.line = line;
    error_.column = column;
    return false;
}

std::pair<std::size_t, std::size_t> Reader::position_of(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    const char* p = text_.data();
    std::size_t line = 1 + static_cast<std::size_t>(std::count(p, p + offset, '\n'));
    std::size_t line_start = offset;
    while (line_start > 0 && p[line_start - 1] != '\n') --line_start;
    return {line, offset - line_start};
}

std::optional<Value> parse(std::string_view text, Error* err) {
    Reader r(text);
    Value v;
    bool ok = r.read_value(v, 0);
    if (ok) {
        r.skip_ws();
        if (!r.at_end()) ok = r.fail_at("trailing characters", r.pos() + 1);
    }
    if (!ok) {
        if (err) *err = r.error();
        return std::nullopt;
    }
    return v;
}

namespace {

using namespace chart_input;

enum class FieldGroup : std::uint8_t { Data, Option };

struct FieldRule {
    std::string_view key;
    std::string_view field;
    FieldGroup group;
    std::uint16_t slot;
    bool (*read)(ChartRequest& into, Reader& reader, std::string& fault);
};

constexpr std::size_t DATA_FIELD_COUNT = 41;
constexpr std::size_t OPTION_FIELD_COUNT = 226;

// Levels open around a member value: the request object.
constexpr int MEMBER_DEPTH = 1;

// ---- element readers: one value at `depth` open levels into `out` ----------
// All return false only on a syntax fault; a conversion fault goes to `fault`.

template <class T>
requires std::is_arithmetic_v<T>
bool read_elem(Reader& r, int depth, T& out, std::string& fault, Value& scratch) {
    if (!r.read_value(scratch, depth)) return false;
    convert(scratch, out, fault);
    return true;
}

bool read_elem(Reader& r, int depth, std::string& out, std::string& fault, Value& scratch) {
    r.skip_ws();
    if (r.peek() == '"') return r.read_string(out);
    if (!r.read_value(scratch, depth)) return false;
    convert(scratch, out, fault);
    return true;
}

bool read_elem(Reader& r, int depth, std::optional<std::string>& out, std::string& fault, Value& scratch) {
    r.skip_ws();
    if (r.peek() == '"') return r.read_string(out.emplace());
    if (!r.read_value(scratch, depth)) return false;
    if (scratch.is_null()) {
        out.reset();
        return true;
    }
    convert(scratch, out.emplace(), fault);
    return true;
}

bool read_elem(Reader& r, int depth, Annotation& out, std::string& fault, Value& scratch) {
    if (!r.read_value(scratch, depth)) return false;
    convert(scratch, out, fault);
    return true;
}

template <class T>
bool read_elem(Reader& r, int depth, std::vector<T>& out, std::string& fault, Value& scratch) {
    r.skip_ws();
    if (r.peek() != '[') {
        if (!r.read_value(scratch, depth)) return false;
        fault = invalid_type(scratch, "a sequence");
        return true;
    }
    Reader::Step step = r.open_array(depth);
    for (; step == Reader::Step::Item; step = r.after_element()) {
        if (fault.empty()) {
            if (!read_elem(r, depth + 1, out.emplace_back(), fault, scratch)) return false;
            if (!fault.empty()) out.pop_back();
        } else if (!r.read_value(scratch, depth + 1)) {  // refused already: only well-formedness counts
            return false;
        }
    }
    return step == Reader::Step::End;
}

// ---- field readers ----------------------------------------------------------

template <class T>
bool read_field(Reader& r, std::optional<T>& field, std::string& fault) {
    Value scratch;
    r.skip_ws();
    if (r.peek() == 'n') {  // only null starts with n
        if (!r.read_value(scratch, MEMBER_DEPTH)) return false;
        field.reset();
        return true;
    }
    T value{};
    if (!read_elem(r, MEMBER_DEPTH, value, fault, scratch)) return false;
    if (fault.empty()) field = std::move(value);
    return true;
}

template <auto Member>
bool read_arg(ChartRequest& q, Reader& r, std::string& fault) {
    return read_field(r, q.args.*Member, fault);
}

template <auto Member>
bool read_opt_strict(ChartRequest& q, Reader& r, std::string& fault) {
    return read_field(r, q.opts.*Member, fault);
}

template <auto Member>
bool read_opt_pixels(ChartRequest& q, Reader& r, std::string& fault) {
    Value v;
    r.skip_ws();
    if (!r.read_value(v, MEMBER_DEPTH)) return false;
    if (v.is_null()) {
        (q.opts.*Member).reset();
        return true;
    }
    std::int32_t px = 0;
    if (convert_pixels(v, px, fault)) q.opts.*Member = px;
    return true;
}

template <auto Member>
bool read_opt_lenient_percent(ChartRequest& q, Reader& r, std::string&) {
    Value v;
    r.skip_ws();
    if (!r.read_value(v, MEMBER_DEPTH)) return false;
    q.opts.*Member = read_fill_opacity(v);
    return true;
}

template <auto Member>
bool read_opt_lenient_indices(ChartRequest& q, Reader& r, std::string&) {
    Value v;
    r.skip_ws();
    if (!r.read_value(v, MEMBER_DEPTH)) return false;
    q.opts.*Member = deser_opt_usize_vec(v);
    return true;
}

// ---- tables -----------------------------------------------------------------

#define TARN_ARG(name, slot) \
    FieldRule { #name, #name, FieldGroup::Data, slot, &read_arg < &ChartArgs::name> }
#define TARN_ARG_AS(key, name, slot) \
    FieldRule { #key, #name, FieldGroup::Data, slot, &read_arg < &ChartArgs::name> }

// In the record's matching order.
const std::array<FieldRule, 44> DATA_RULES = {{
    TARN_ARG(labels, 0),
    TARN_ARG(values, 1),
    TARN_ARG(x, 2),
    TARN_ARG_AS(x_values, x, 2),
    TARN_ARG(y, 3),
    TARN_ARG_AS(y_values, y, 3),
    TARN_ARG(z, 4),
    TARN_ARG_AS(z_values, z, 4),
    TARN_ARG(x_labels, 5),
    TARN_ARG(series, 6),
    TARN_ARG(matrix, 7),
    TARN_ARG(parents, 8),
    TARN_ARG(categories, 9),
    TARN_ARG(categories2, 10),
    TARN_ARG(x_categories, 11),
    TARN_ARG(y_categories, 12),
    TARN_ARG(category_series, 13),
    TARN_ARG(open, 14),
    TARN_ARG(high, 15),
    TARN_ARG(low, 16),
    TARN_ARG(close, 17),
    TARN_ARG(volume, 18),
    TARN_ARG(sizes, 19),
    TARN_ARG(overlay, 20),
    TARN_ARG(left, 21),
    TARN_ARG(right, 22),
    TARN_ARG(start, 23),
    TARN_ARG(end, 24),
    TARN_ARG(size, 25),
    TARN_ARG(charts, 26),
    TARN_ARG(value, 27),
    TARN_ARG(lats, 28),
    TARN_ARG(lons, 29),
    TARN_ARG(axes, 30),
    TARN_ARG(words, 31),
    TARN_ARG(frequencies, 32),
    TARN_ARG(data, 33),
    TARN_ARG(mesh_i, 34),
    TARN_ARG(mesh_j, 35),
    TARN_ARG(mesh_k, 36),
    TARN_ARG(u, 37),
    TARN_ARG(v, 38),
    TARN_ARG(w, 39),
    TARN_ARG(field, 40),
}};

#undef TARN_ARG
#undef TARN_ARG_AS

// Slots are filled in by position when the index is built.
#define TARN_OPT_RULE(key, type, reader) \
    FieldRule{#key, #key, FieldGroup::Option, 0, &read_opt_##reader<&ChartOpts::key>},
const FieldRule OPTION_RULES_IN_ORDER[] = {TARN_CHART_OPTS(TARN_OPT_RULE)};
#undef TARN_OPT_RULE

static_assert(std::size(OPTION_RULES_IN_ORDER) == OPTION_FIELD_COUNT);

struct KeyIndex {
    std::array<FieldRule, OPTION_FIELD_COUNT> options{};
    std::array<std::string_view, DATA_RULES.size()> data_names{};
    std::array<std::string_view, OPTION_FIELD_COUNT> option_names{};
    std::unordered_map<std::string_view, const FieldRule*> by_key;

    KeyIndex() {
        by_key.reserve(2 * (DATA_RULES.size() + OPTION_FIELD_COUNT));
        for (std::size_t i = 0; i < DATA_RULES.size(); ++i) {
            data_names[i] = DATA_RULES[i].key;
            by_key.emplace(DATA_RULES[i].key, &DATA_RULES[i]);
        }
        for (std::size_t i = 0; i < OPTION_FIELD_COUNT; ++i) {
            options[i] = OPTION_RULES_IN_ORDER[i];
            options[i].slot = static_cast<std::uint16_t>(i);
            option_names[i] = options[i].key;
            by_key.emplace(options[i].key, &options[i]);
        }
    }
};

const KeyIndex& key_index() {
    static const KeyIndex index;
    return index;
}

const FieldRule* find_field_rule(std::string_view key) {
    const auto& by_key = key_index().by_key;
    auto it = by_key.find(key);
    return it == by_key.end() ? nullptr : it->second;
}

// The first fault of one record's fields in text order: a field given a second
// time (also after a null) or a value that did not convert.
template <std::size_t N>
struct FieldFaults {
    std::bitset<N> seen;
    std::string first;

    void note(const FieldRule& rule, std::string fault) {
        if (!first.empty()) return;
        if (seen[rule.slot]) {
            first = "duplicate field `" + std::string(rule.field) + "`";
            return;
        }
        seen[rule.slot] = true;
        first = std::move(fault);
    }
};

// "invalid type: {found}, expected {wanted}" for the value at the reader's
// position, reported at its first byte. Arrays and objects are named without
// being read; other values are read first, so a malformed one reports its
// syntax fault instead. Always returns false.
bool wrong_type(Reader& r, std::string_view wanted, int depth) {
    r.skip_ws();
    const std::size_t at = r.pos();
    if (r.at_end()) return r.fail(json::faults::EOF_VALUE);
    std::string found;
    if (r.peek() == '[') {
        found = "sequence";
    } else if (r.peek() == '{') {
        found = "map";
    } else {
        json::Value v;
        if (!r.read_value(v, depth)) return false;
        found = json::describe(v);
    }
    return r.fail_at("invalid type: " + found + ", expected " + std::string(wanted), at + 1);
}

bool read_request(Reader& r, ChartRequest& req) {
    r.skip_ws();
    if (r.at_end()) return r.fail(json::faults::EOF_VALUE);
    if (r.peek() != '{') return wrong_type(r, "struct All", 0);

    FieldFaults<DATA_FIELD_COUNT> data_faults;
    FieldFaults<OPTION_FIELD_COUNT> option_faults;
    bool have_title = false;
    std::string key;
    json::Value ignored;

    Reader::Step step = r.open_object(0);
    for (; step == Reader::Step::Item; step = r.after_member()) {
        if (!r.read_key(key)) return false;
        r.skip_ws();

        if (key == "title") {
            if (have_title) return r.fail_at("duplicate field `title`", r.pos());
            have_title = true;
            if (r.peek() != '"' || r.at_end()) return wrong_type(r, "a string", 1);
            if (!r.read_string(req.title)) return false;
        } else if (const FieldRule* rule = find_field_rule(key);
                   rule != nullptr && !(r.peek() == '{' && chart_input::is_method_field(key))) {
            // (A chart method's argument object under a key that is also a
            // field is left to the method: the reader's rule, kept here too.)
            std::string fault;
            if (!rule->read(req, r, fault)) return false;
            if (rule->group == FieldGroup::Data) data_faults.note(*rule, std::move(fault));
            else option_faults.note(*rule, std::move(fault));
        } else {
            if (!r.read_value(ignored, 1)) return false;
            ignored = json::Value();
        }
    }
    if (step == Reader::Step::Fault) return false;

    // The reader has just passed the closing brace: columns name the brace itself.
    const std::size_t closing_brace = r.pos();
    if (!data_faults.first.empty()) return r.fail_at(std::move(data_faults.first), closing_brace);
    if (!option_faults.first.empty()) return r.fail_at(std::move(option_faults.first), closing_brace);

    r.skip_ws();
    if (!r.at_end()) return r.fail_at("trailing characters", r.pos() + 1);
    return true;
}

}  // namespace

bool read_request(std::string_view text, chart_input::ChartRequest& out, Error& error) {
    std::string cleaned;
    if (const std::size_t first = chart_input::first_non_finite_token(text); first != std::string_view::npos) {
        cleaned = chart_input::sanitize_from(text, first);
        text = cleaned;
    }
    Reader reader(text);
    if (read_request(reader, out)) return true;
    error = reader.error();
    return false;
}

}  // namespace tarn::oracle
