/*
 * Reads decimal text into a double and writes a double as cell text. Reading takes the sign off,
 * accepts the words for infinity and NaN in any letter case, checks the rest against a strict
 * grammar and only then calls from_chars. A number beyond the range of a double still reads, as
 * infinity or zero, and the sign goes back on last. Writing appends to the caller's string.
 */
#include "kit/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "kit/numfmt.h"

namespace tarn::kit {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// `lower` must already be in lower case, as only `text` is folded, and only its ASCII letters.
bool equals_folded(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

// Decides overflow against underflow for a digit text that from_chars found
// out of range: the decimal exponent of its leading non-zero digit, plus the
// written exponent, is far above zero for an overflow and far below for an
// underflow.
bool leading_exponent_positive(std::string_view body) {
    // Relies on the grammar check in parse_decimal: whatever follows the mantissa is taken for an
    // exponent. In 0.001e-400 the first non-zero digit gives -3, the sum is -403, so it
    // underflows; 123e400 gives 2 + 400 and overflows.
    std::size_t int_len = 0;
    while (int_len < body.size() && is_digit(body[int_len])) ++int_len;
    std::int64_t leading = 0;
    bool found = false;
    for (std::size_t k = 0; k < int_len && !found; ++k) {
        if (body[k] != '0') {
            leading = static_cast<std::int64_t>(int_len - 1 - k);
            found = true;
        }
    }
    std::size_t i = int_len;
    if (i < body.size() && body[i] == '.') {
        ++i;
        for (std::int64_t m = 1; i < body.size() && is_digit(body[i]); ++i, ++m) {
            if (!found && body[i] != '0') {
                leading = -m;
                found = true;
            }
        }
    }
    std::int64_t exponent = 0;
    if (i < body.size()) {
        ++i;  // 'e' or 'E'
        bool negative = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) negative = body[i++] == '-';
        // Digits past 2^40 are dropped, so an endless exponent cannot overflow the integer and
        // still outweighs the leading digit's place.
        for (; i < body.size(); ++i)
            if (exponent < (std::int64_t{1} << 40)) exponent = exponent * 10 + (body[i] - '0');
        if (negative) exponent = -exponent;
    }
    return leading + exponent > 0;
}

}  // namespace

// `out` is written only when the answer is true. Blanks are not skipped, so a padded text is
// refused.
bool parse_decimal(std::string_view text, double& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::string_view body = text.substr(i);
    const double sign = negative ? -1.0 : 1.0;
    if (equals_folded(body, "inf") || equals_folded(body, "infinity")) {
        out = sign * std::numeric_limits<double>::infinity();
        return true;
    }
    if (equals_folded(body, "nan")) {
        out = std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
        return true;
    }
    // Grammar check: digits [. digits] | . digits, then [e [sign] digits].
    std::size_t j = 0;
    std::size_t mantissa_digits = 0;
    while (j < body.size() && is_digit(body[j])) ++j, ++mantissa_digits;
    if (j < body.size() && body[j] == '.') {
        ++j;
        while (j < body.size() && is_digit(body[j])) ++j, ++mantissa_digits;
    }
    if (mantissa_digits == 0) return false;
    if (j < body.size() && (body[j] == 'e' || body[j] == 'E')) {
        ++j;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
        std::size_t exp_digits = 0;
        while (j < body.size() && is_digit(body[j])) ++j, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    if (j != body.size()) return false;
    double value = 0.0;
    const auto res = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars reports both extremes with the same error and leaves `value` alone, so the
        // text itself has to tell them apart.
        value = leading_exponent_positive(body) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (res.ec != std::errc() || res.ptr != body.data() + body.size()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

void put_cell_num(std::string& out, double v) {
    if (std::isnan(v)) {
        out += "NaN";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-inf" : "inf";
        return;
    }
    const double t = std::trunc(v);
    // 2^63 is exact as a double; the range is [-2^63, 2^63).
    constexpr double LIMIT = 9223372036854775808.0;
    // The range test must come before the cast, which is undefined for a double that does not fit.
    // 3.0000000001 lies within the tolerance and goes out as 3; 2.5 and 1e300 go to put_shortest.
    if (std::fabs(v - t) < 1e-9 && t >= -LIMIT && t < LIMIT) {
        put_int(out, static_cast<std::int64_t>(t));
        return;
    }
    put_shortest(out, v);
}

std::string fmt_cell_num(double v) {
    std::string s;
    put_cell_num(s, v);
    return s;
}

}  // namespace tarn::kit
