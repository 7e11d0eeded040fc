// The configuration statements that precede the value-label and bar-rounding
// scripts. The script texts themselves live in baked_scripts_interaction.cpp
// and baked_scripts_marks.cpp.
#include "services/plot/html/baked_scripts.h"

#include <charconv>
#include <cmath>

#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::html {

namespace {

// An absent value writes nothing, not even the name, while a present but empty text writes
// `name:"",`. The name goes out bare, without quotes or escaping, so it must already be a valid
// JavaScript property name. The trailing comma is legal in an object literal, so no member needs
// to know whether another follows.
void member_text(std::string& out, std::string_view name, const std::optional<std::string>& v) {
    if (!v) return;
    out.append(name);
    out += ':';
    kit::put_json_str(out, *v);
    out += ',';
}

void member_int(std::string& out, std::string_view name, const std::optional<std::int32_t>& v) {
    if (!v) return;
    out.append(name);
    out += ':';
    kit::put_int(out, *v);
    out += ',';
}

// An empty text is refused, which is how a number ending in a bare `e` or `e+` fails below.
bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Optional sign, digits with an optional fraction (or a fraction alone), an
// optional exponent; nothing else, not even blanks.
bool is_decimal_number(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // The search starts behind the sign: "-1.5e3" splits into the mantissa "1.5" and the exponent
    // "3".
    std::size_t exp = s.find_first_of("eE", i);
    std::string_view mantissa = s.substr(i, exp == std::string_view::npos ? std::string_view::npos : exp - i);
    std::size_t dot = mantissa.find('.');
    if (dot == std::string_view::npos) {
        if (!all_digits(mantissa)) return false;
    } else {
        std::string_view whole = mantissa.substr(0, dot);
        std::string_view frac = mantissa.substr(dot + 1);
        // One side of the dot may be empty, so ".5" and "5." pass, but a lone "." has no digit at
        // all.
        if (whole.empty() && frac.empty()) return false;
        if (!whole.empty() && !all_digits(whole)) return false;
        if (!frac.empty() && !all_digits(frac)) return false;
    }
    if (exp == std::string_view::npos) return true;
    std::string_view e = s.substr(exp + 1);
    if (!e.empty() && (e[0] == '+' || e[0] == '-')) e.remove_prefix(1);
    return all_digits(e);
}

// The grammar is checked first because from_chars also reads "inf" and "nan". It also guarantees
// at least one character, which `body[0]` relies on. The sign is taken off by hand, since
// from_chars refuses a leading '+'.
std::optional<double> finite_decimal(std::string_view s) {
    if (!is_decimal_number(s)) return std::nullopt;
    std::string_view body = s;
    bool negative = false;
    if (body[0] == '+' || body[0] == '-') {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    double v = 0.0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    // "1e999" is well formed but overflows a double: it yields nothing, so the caller keeps it as
    // text.
    if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

}  // namespace

std::string value_label_config(const ValueLabelSettings& s) {
    std::string out = "window.__tw_text__={";
    member_text(out, "format", s.format);
    member_text(out, "position", s.position);
    member_int(out, "angle", s.angle);
    member_int(out, "font_size", s.font_size);
    member_text(out, "color", s.color);
    member_int(out, "uniform_min", s.uniform_min);
    member_text(out, "uniform_mode", s.uniform_mode);
    out += "};";
    return out;
}

// "6" gives `window.__tw_bar_r__=6;`, while "50%" and " 6" (a blank is no part of a number) are
// written as quoted strings.
std::string corner_radius_assignment(std::string_view radius) {
    std::string out = "window.__tw_bar_r__=";
    std::optional<double> number = radius.ends_with('%') ? std::nullopt : finite_decimal(radius);
    if (number) kit::put_shortest(out, *number);
    else kit::put_json_str(out, radius);
    out += ';';
    return out;
}

}  // namespace tarn::html
