#include "kit/css_colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "kit/numread.h"

namespace tarn::kit {

namespace {

struct NamedCssColour {
    std::string_view name;
    std::uint32_t rgb;
};

// The named colours of CSS, in alphabetical order (searched by halves).
constexpr std::array<NamedCssColour, 148> NAMED_COLOURS{{
    {"aliceblue", 0xf0f8ff},
    {"antiquewhite", 0xfaebd7},
    {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff},
    {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},
    {"black", 0x000000},
    {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},
    {"blueviolet", 0x8a2be2},
    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},
    {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},
    {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c},
    {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc},
    {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},
    {"goldenrod", 0xdaa520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xadff2f},
    {"grey", 0x808080},
    {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},
    {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},
    {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3},
    {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00},
    {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a},
    {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},
    {"navajowhite", 0xffdead},
    {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},
    {"olive", 0x808000},
    {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},
    {"orangered", 0xff4500},
    {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},
    {"pink", 0xffc0cb},
    {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f},
    {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c},
    {"teal", 0x008080},
    {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},
    {"wheat", 0xf5deb3},
    {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},
    {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
}};

CssColour from_rgb(std::uint32_t rgb, double alpha = 1) {
    return {static_cast<double>((rgb >> 16) & 0xff), static_cast<double>((rgb >> 8) & 0xff),
            static_cast<double>(rgb & 0xff), alpha};
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<CssColour> read_hex(std::string_view digits) {
    std::array<int, 8> d{};
    if (digits.size() > d.size()) return std::nullopt;
    for (std::size_t i = 0; i < digits.size(); ++i)
        if ((d[i] = hex_value(digits[i])) < 0) return std::nullopt;
    switch (digits.size()) {
    case 3:
    case 4: {
        const double alpha = digits.size() == 4 ? (d[3] * 17) / 255.0 : 1.0;
        return CssColour{d[0] * 17.0, d[1] * 17.0, d[2] * 17.0, alpha};
    }
    case 6:
    case 8: {
        const double alpha = digits.size() == 8 ? (d[6] * 16 + d[7]) / 255.0 : 1.0;
        return CssColour{d[0] * 16.0 + d[1], d[2] * 16.0 + d[3], d[4] * 16.0 + d[5], alpha};
    }
    default: return std::nullopt;
    }
}

// One argument of a colour function: a finite number, `percent` set when it
// carries a trailing "%".
struct Argument {
    double value = 0;
    bool percent = false;
};

std::optional<Argument> read_argument(std::string_view token, std::string_view unit = {}) {
    Argument a;
    if (!token.empty() && token.back() == '%') {
        a.percent = true;
        token.remove_suffix(1);
    } else if (!unit.empty() && token.size() > unit.size() && token.substr(token.size() - unit.size()) == unit) {
        token.remove_suffix(unit.size());
    }
    const std::optional<double> v = read_decimal(token);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    a.value = *v;
    return a;
}

double clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

double alpha_of(const Argument& a) { return clamp(a.percent ? a.value / 100 : a.value, 0, 1); }

std::optional<CssColour> read_function(std::string_view name, std::string_view inside) {
    std::array<std::string_view, 4> tokens;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < inside.size()) {
        const char c = inside[i];
        if (is_blank(c) || c == ',' || c == '/') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < inside.size() && !is_blank(inside[end]) && inside[end] != ',' && inside[end] != '/') ++end;
        if (count == tokens.size()) return std::nullopt;
        tokens[count++] = inside.substr(i, end - i);
        i = end;
    }
    if (count < 3) return std::nullopt;
    double alpha = 1;
    if (count == 4) {
        const std::optional<Argument> a = read_argument(tokens[3]);
        if (!a) return std::nullopt;
        alpha = alpha_of(*a);
    }
    if (name == "rgb" || name == "rgba") {
        std::array<double, 3> channel{};
        for (std::size_t k = 0; k < 3; ++k) {
            const std::optional<Argument> a = read_argument(tokens[k]);
            if (!a) return std::nullopt;
            channel[k] = clamp(a->percent ? a->value * 2.55 : a->value, 0, 255);
        }
        return CssColour{channel[0], channel[1], channel[2], alpha};
    }
    if (name == "hsl" || name == "hsla") {
        const std::optional<Argument> h = read_argument(tokens[0], "deg");
        const std::optional<Argument> s = read_argument(tokens[1]);
        const std::optional<Argument> l = read_argument(tokens[2]);
        if (!h || h->percent || !s || !l) return std::nullopt;
        const double hue = std::fmod(std::fmod(h->value, 360.0) + 360.0, 360.0);
        const double sat = clamp(s->value / 100, 0, 1);
        const double light = clamp(l->value / 100, 0, 1);
        // The hue's point on the colour wheel, then lightness and saturation.
        auto part = [&](double n) {
            const double k = std::fmod(n + hue / 30.0, 12.0);
            const double a = sat * std::min(light, 1 - light);
            return (light - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}))) * 255;
        };
        return CssColour{part(0), part(8), part(4), alpha};
    }
    return std::nullopt;
}

double linear(double channel) {
    const double c = channel / 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::optional<CssColour> read_css_colour(std::string_view text) {
    text = trimmed(text);
    if (text.empty() || text.size() > 64) return std::nullopt;
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    const std::string_view s = lower;
    if (s.front() == '#') return read_hex(s.substr(1));
    if (s == "transparent") return CssColour{0, 0, 0, 0};
    if (const std::size_t open = s.find('('); open != std::string_view::npos) {
        if (s.back() != ')') return std::nullopt;
        return read_function(trimmed(s.substr(0, open)), s.substr(open + 1, s.size() - open - 2));
    }
    const auto named = std::lower_bound(NAMED_COLOURS.begin(), NAMED_COLOURS.end(), s,
                                        [](const NamedCssColour& n, std::string_view key) { return n.name < key; });
    if (named != NAMED_COLOURS.end() && named->name == s) return from_rgb(named->rgb);
    return std::nullopt;
}

double relative_luminance(double r, double g, double b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

namespace {

// The luminance of a colour text as the browser shows it over the white of a
// page; white for a text that is no colour.
double shown_luminance(std::string_view text) {
    const std::optional<CssColour> c = read_css_colour(text);
    if (!c) return 1.0;
    auto over_white = [&](double channel) { return channel * c->alpha + 255 * (1 - c->alpha); };
    return relative_luminance(over_white(c->r), over_white(c->g), over_white(c->b));
}

// The linear light of each of the 256 channel values, worked out once: a
// page inks a text on every tile, cell and slice it labels.
const std::array<double, 256>& linear_table() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (std::size_t v = 0; v < t.size(); ++v) t[v] = linear(static_cast<double>(v));
        return t;
    }();
    return table;
}

double luminance_of(std::uint32_t rgb) {
    const std::array<double, 256>& lin = linear_table();
    return 0.2126 * lin[(rgb >> 16) & 0xff] + 0.7152 * lin[(rgb >> 8) & 0xff] + 0.0722 * lin[rgb & 0xff];
}

double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// `v` rounded to the nearest whole number, halves away from zero, as
// `std::lround` rounds: inline for a channel's 0 to 255 (a page blends its
// colours thousands of times), through the library call for anything else.
long round_channel(double v) {
    if (!(v >= 0 && v < 4096)) return std::lround(v);
    const long whole = static_cast<long>(v);  // truncation is the floor here
    return whole + (v - static_cast<double>(whole) >= 0.5 ? 1 : 0);  // the fraction is exact
}

// `rgb` moved the share `t` (0 to 1) of the way to `to`, each channel rounded.
std::uint32_t mixed(std::uint32_t rgb, std::uint32_t to, double t) {
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double from = (rgb >> shift) & 0xff;
        const double end = (to >> shift) & 0xff;
        out |= static_cast<std::uint32_t>(round_channel(from + (end - from) * t)) << shift;
    }
    return out;
}

}  // namespace

double contrast_ratio(std::uint32_t a, std::uint32_t b) { return ratio(luminance_of(a), luminance_of(b)); }

namespace {

// `start` moved the least share of the way to `end` at which `reads` holds
// (contrast grows with the share mixed in); `end` where no share does.
template <class Reads>
std::uint32_t least_mix(std::uint32_t start, std::uint32_t end, Reads reads) {
    double lo = 0.0, hi = 1.0;
    std::uint32_t at_lo = mixed(start, end, lo), at_hi = mixed(start, end, hi);
    // Each channel of a mix moves one way with the share, so once both ends
    // mix to one colour every share between them does too: the halvings
    // left would end on that colour, and are not made.
    bool hi_reads = false;  // known once a halving has moved `hi`
    for (int i = 0; i < 24 && at_lo != at_hi; ++i) {
        const double mid = (lo + hi) / 2;
        const std::uint32_t c = mixed(start, end, mid);
        if (reads(c)) {
            hi = mid;
            at_hi = c;
            hi_reads = true;
        } else {
            lo = mid;
            at_lo = c;
        }
    }
    return hi_reads || reads(at_hi) ? at_hi : end;
}

// The ink of `text_ink` once the background is read: its luminance and
// whether light text reads better on it. A colour that reads is kept; one
// that does not is moved until it reads `aim` : 1.
std::uint32_t ink_on(double behind, bool on_dark, std::uint32_t light, std::uint32_t dark, double aim) {
    const std::uint32_t want = on_dark ? light : dark;
    if (ratio(luminance_of(want), behind) >= LEAST_TEXT_CONTRAST) return want;
    return least_mix(want, on_dark ? 0xffffff : 0x000000,
                     [&](std::uint32_t rgb) { return ratio(luminance_of(rgb), behind) >= aim; });
}

// Contrast of white on a colour of luminance `l` against that of black on it:
// (1.05 / (l + 0.05)) beats ((l + 0.05) / 0.05) exactly when
// (l + 0.05)^2 < 1.05 * 0.05.
bool dark_luminance(double l) { return (l + 0.05) * (l + 0.05) < 1.05 * 0.05; }

}  // namespace

std::uint32_t text_ink(std::string_view background, std::uint32_t light, std::uint32_t dark) {
    const double behind = shown_luminance(background);
    return ink_on(behind, dark_luminance(behind), light, dark, LEAST_TEXT_CONTRAST);
}

namespace {

std::uint32_t search_ink_on_fill(std::uint32_t fill, std::uint32_t colour, double opacity) {
    const double behind = luminance_of(fill);
    const auto contrast_at = [&](std::uint32_t c) {
        return ratio(luminance_of(opacity >= 1.0 ? c : blend_colour(c, opacity, fill)), behind);
    };
    if (contrast_at(colour) >= LEAST_TEXT_CONTRAST) return colour;
    // A grey's channels lie this close together (the slate greys of the
    // library's furniture among them): it has no hue to keep.
    constexpr std::uint32_t grey_spread = 48;
    std::uint32_t lo = 255, hi = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        lo = std::min(lo, (colour >> shift) & 0xff);
        hi = std::max(hi, (colour >> shift) & 0xff);
    }
    const bool on_dark = dark_luminance(behind);
    const std::uint32_t start = hi - lo > grey_spread ? colour : (on_dark ? FILL_LIGHT_INK : FILL_DARK_INK);
    if (start != colour && contrast_at(start) >= LEAST_TEXT_CONTRAST) return start;
    // Toward the far end, a little past the least (a browser blends a shade
    // a unit off).
    return least_mix(start, on_dark ? 0xffffff : 0x000000,
                     [&](std::uint32_t c) { return contrast_at(c) >= LEAST_TEXT_CONTRAST + 0.1; });
}

}  // namespace

namespace {

// The last answers of an ink search, kept: a page inks its labels on the few
// colours of its palette over and over, and a page drawn again asks the same
// questions, so a shade is searched once a fill. Four places a key may stand,
// so that two fills of a page that meet in one place do not turn each other
// out on every label.
struct KeptInk {
    std::uint32_t a = 0, b = 0, c = 0, ink = 0;
    double d = -1;
};
template <class Search>
std::uint32_t kept_ink(std::array<KeptInk, 256>& kept, std::uint32_t& next, std::uint32_t a, std::uint32_t b,
                       std::uint32_t c, double d, Search search) {
    constexpr std::size_t WAYS = 4;
    const std::size_t at =
        ((a * 2654435761u ^ b * 40503u ^ c * 2246822519u ^ static_cast<std::uint32_t>(d * 1024)) >> 24) & ~(WAYS - 1);
    for (std::size_t w = 0; w < WAYS; ++w) {
        const KeptInk& k = kept[at + w];
        if (k.a == a && k.b == b && k.c == c && k.d == d) return k.ink;
    }
    KeptInk& k = kept[at + (next++ % WAYS)];
    k = {a, b, c, search(), d};
    return k.ink;
}

}  // namespace

std::uint32_t ink_on_fill(std::uint32_t fill, std::uint32_t colour, double opacity) {
    thread_local std::array<KeptInk, 256> kept{};
    thread_local std::uint32_t next = 0;
    return kept_ink(kept, next, fill, colour, 0, opacity, [&] { return search_ink_on_fill(fill, colour, opacity); });
}

namespace {

std::uint32_t search_ink_on_chip(std::uint32_t chip, std::uint32_t fill, std::uint32_t colour) {
    std::uint32_t ink = ink_on_fill(chip, colour);
    // Along the edge the browser paints blends of chip and fill, and a blend
    // of two colours can be darker than both. Most of what lies behind the
    // text is the chip: the blends that show the fill up to two fifths (a
    // picture scaled down to a phone blurs the chip's edge that far into
    // the text) are read, not the fill alone, which the text's ends barely
    // touch. Each is read a little past the least, as the browser's blend
    // lands a unit off the one reckoned; where the text does not read, it
    // is taken toward black or white only as far as it must go.
    for (const double share : {0.4, 0.3, 0.2, 0.15, 0.1, 0.05}) {
        const std::uint32_t edge = blend_colour(fill, share, chip);
        const double behind = luminance_of(edge);
        const auto reads = [&](std::uint32_t c) { return ratio(luminance_of(c), behind) >= LEAST_TEXT_CONTRAST + 0.1; };
        if (reads(ink)) continue;
        const std::uint32_t further = least_mix(ink, dark_luminance(behind) ? 0xffffff : 0x000000, reads);
        // Only an ink that still reads on the chip, where the text mostly stands.
        if (contrast_ratio(further, chip) >= LEAST_TEXT_CONTRAST) ink = further;
    }
    return ink;
}

}  // namespace

std::uint32_t ink_on_chip(std::uint32_t chip, std::uint32_t fill, std::uint32_t colour) {
    thread_local std::array<KeptInk, 256> kept{};
    thread_local std::uint32_t next = 0;
    return kept_ink(kept, next, chip, fill, colour, 1.0, [&] { return search_ink_on_chip(chip, fill, colour); });
}

std::uint32_t ink_in_hue(std::uint32_t background, std::uint32_t colour) {
    const double behind = luminance_of(background);
    // A little past the least: a browser blends a shade a unit off.
    return ink_on(behind, dark_luminance(behind), colour, colour, LEAST_TEXT_CONTRAST + 0.1);
}

bool reads_at(std::uint32_t background, std::uint32_t colour, double opacity) {
    return contrast_ratio(blend_colour(colour, opacity, background), background) >= LEAST_TEXT_CONTRAST;
}

std::uint32_t rgb_of(std::string_view text, std::uint32_t fallback) {
    const std::optional<CssColour> c = read_css_colour(text);
    if (!c || c->alpha < 1) return fallback;
    auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(clamp(v, 0, 255))); };
    return channel(c->r) << 16 | channel(c->g) << 8 | channel(c->b);
}

std::uint32_t blend_colour(std::uint32_t over, double opacity, std::uint32_t under) {
    return mixed(under, over, std::min(std::max(opacity, 0.0), 1.0));
}

bool is_dark_colour(std::string_view text) { return dark_luminance(shown_luminance(text)); }

}  // namespace tarn::kit
