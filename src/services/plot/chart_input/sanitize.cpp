// Clean-up of the non-finite number tokens that callers write into requests.

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "services/plot/chart_input/parse.h"

namespace tarn::chart_input {
namespace {

constexpr bool is_ident_byte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Bytes at which the copy outside strings has to look closer.
constexpr std::array<bool, 256> kOutsideStops = [] {
    std::array<bool, 256> t{};
    t['"'] = t['-'] = t['I'] = t['N'] = true;
    return t;
}();

// Bytes at which the copy inside a string has to look closer.
constexpr std::array<bool, 256> kInsideStops = [] {
    std::array<bool, 256> t{};
    t['"'] = t['\\'] = true;
    return t;
}();

// Length of the token starting at `at` that is to be replaced, or 0.
std::size_t token_at(std::string_view in, std::size_t at) {
    std::string_view token;
    switch (in[at]) {
    case '-': token = "-Infinity"; break;
    case 'I': token = "Infinity"; break;
    case 'N': token = "NaN"; break;
    default: return 0;
    }
    if (in.size() - at < token.size() || in.compare(at, token.size(), token) != 0) return 0;
    if (at > 0 && is_ident_byte(static_cast<unsigned char>(in[at - 1]))) return 0;
    const std::size_t after = at + token.size();
    if (after < in.size() && is_ident_byte(static_cast<unsigned char>(in[after]))) return 0;
    return token.size();
}

}  // namespace

std::string sanitize_non_finite_json(std::string_view in) {
    if (!std::memchr(in.data(), '-', in.size()) && !std::memchr(in.data(), 'I', in.size()) &&
        !std::memchr(in.data(), 'N', in.size()))
        return std::string(in);

    // The output can only shrink: one allocation of the input's length.
    std::string out;
    out.resize(in.size());
    char* dst = out.data();
    const std::size_t n = in.size();
    std::size_t i = 0;
    bool in_string = false;
    while (i < n) {
        const auto& stops = in_string ? kInsideStops : kOutsideStops;
        std::size_t run = i;
        while (run < n && !stops[static_cast<unsigned char>(in[run])]) ++run;
        std::memcpy(dst, in.data() + i, run - i);
        dst += run - i;
        i = run;
        if (i >= n) break;
        const char c = in[i];
        if (in_string) {
            *dst++ = c;
            ++i;
            if (c == '"') {
                in_string = false;
            } else if (i < n) {  // backslash: the escaped byte is copied as it is
                *dst++ = in[i++];
            }
            continue;
        }
        if (c == '"') {
            *dst++ = c;
            ++i;
            in_string = true;
            continue;
        }
        if (std::size_t len = token_at(in, i)) {
            *dst++ = '0';
            i += len;
        } else {
            *dst++ = c;
            ++i;
        }
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return out;
}

}  // namespace tarn::chart_input
