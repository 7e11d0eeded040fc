/*
 * Reads the map document in three layers. `parse_countries` cuts out one `<path` tag at a time,
 * `extract_attr` takes its attributes, and `parse_path_data` turns the `d` text into rings by way
 * of a token list. This is text searching rather than general XML reading, so it depends on the
 * document's fixed layout. Tags or numbers it cannot use are passed over without an error.
 */
#include "services/plot/map/svg_parser.h"

#include <charconv>
#include <system_error>

namespace tarn::map::svg_parser {

namespace {

enum class Kind : unsigned char { Number, MoveAbs, MoveRel, LineAbs, LineRel, Close };

// `value` has a meaning only for `Kind::Number`; command tokens leave it at 0.
struct Token {
    Kind kind;
    double value = 0;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the number text at `s`: an optional '-', digits with at most one
// '.', then optionally 'e' or 'E', an optional sign and digits.
std::size_t number_length(std::string_view s) {
    // A second '.' or a '-' after the digits ends the number, so "1.5.2" splits into 1.5 and .2,
    // and "10-5" into 10 and -5.
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    bool point = false;
    while (i < s.size() && (is_digit(s[i]) || (s[i] == '.' && !point))) {
        if (s[i] == '.') point = true;
        ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        while (i < s.size() && is_digit(s[i])) ++i;
    }
    return i;
}

// The number text as a double (locale-independent), or nothing when it is
// no valid number ("-", ".", "1e").
std::optional<double> read_number(std::string_view text) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: for "1e" the conversion stops before the 'e', so the text is
    // refused. A number outside the range of a double is refused too.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<Kind> command_of(char c) {
    switch (c) {
    case 'M': return Kind::MoveAbs;
    case 'm': return Kind::MoveRel;
    case 'L': return Kind::LineAbs;
    case 'l': return Kind::LineRel;
    case 'Z':
    case 'z': return Kind::Close;
    default: return std::nullopt;
    }
}

std::vector<Token> tokenize(std::string_view d) {
    std::vector<Token> tokens;
    tokens.reserve(d.size() / 4);
    std::size_t i = 0;
    while (i < d.size()) {
        const char c = d[i];
        if (const std::optional<Kind> command = command_of(c)) {
            tokens.push_back({*command});
            ++i;
            continue;
        }
        if (is_digit(c) || c == '.' || c == '-') {
            const std::size_t n = number_length(d.substr(i));
            if (const auto v = read_number(d.substr(i, n))) tokens.push_back({Kind::Number, *v});
            // Moves on even when the number was refused. The length is at least 1 here, since the
            // character just tested is itself part of it, so the loop cannot stall.
            i += n;
            continue;
        }
        ++i;  // separators, other letters, a '+' before a number
    }
    return tokens;
}

}  // namespace

std::optional<std::string> extract_attr(std::string_view tag, std::string_view name) {
    std::string pattern(name);
    pattern += "=\"";
    const std::size_t at = tag.find(pattern);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t from = at + pattern.size();
    const std::size_t to = tag.find('"', from);
    if (to == std::string_view::npos) return std::nullopt;
    // An empty value such as `title=""` gives an empty string, which differs from the nothing
    // returned for a missing attribute.
    return std::string(tag.substr(from, to - from));
}

// For "m10,10 5,0 0,5 z" the ring is (10,10), (15,10), (15,15). The close then returns the current
// point to (10,10), so a following "m1,1" starts the next ring at (11,11).
std::vector<Ring> parse_path_data(std::string_view d) {
    const std::vector<Token> tokens = tokenize(d);
    std::vector<Ring> rings;
    Ring ring;
    // Sums in doubles, rounded to floats only when a point is stored, so the
    // rounding does not build up along a ring.
    double cx = 0, cy = 0, sx = 0, sy = 0;
    auto finish = [&] {
        if (ring.size() >= 3) rings.push_back(std::move(ring));
        // A moved-from vector has no guaranteed content, so the ring is reset explicitly. Calling
        // `finish` with an empty ring stores nothing, which lets a move right after a close call
        // it again.
        ring = Ring{};
    };
    auto put = [&] { ring.emplace_back(static_cast<float>(cx), static_cast<float>(cy)); };
    const std::size_t n = tokens.size();
    std::size_t i = 0;
    while (i < n) {
        const Token& t = tokens[i];
        switch (t.kind) {
        case Kind::Number:
            if (i + 1 < n && tokens[i + 1].kind == Kind::Number) {
                cx += t.value;
                cy += tokens[i + 1].value;
                put();
                i += 2;
            } else {
                // A number without a partner is dropped and the current point stays where it was.
                ++i;
            }
            break;
        case Kind::MoveAbs:
        case Kind::MoveRel:
            // A move ends the ring before it, even one that was never closed.
            finish();
            if (i + 2 < n && tokens[i + 1].kind == Kind::Number && tokens[i + 2].kind == Kind::Number) {
                if (t.kind == Kind::MoveAbs) {
                    cx = tokens[i + 1].value;
                    cy = tokens[i + 2].value;
                } else {
                    cx += tokens[i + 1].value;
                    cy += tokens[i + 2].value;
                }
                // The ring's first point is remembered so that a close can return to it.
                sx = cx;
                sy = cy;
                put();
                i += 3;
            } else {
                ++i;
            }
            break;
        case Kind::Close:
            finish();
            cx = sx;
            cy = sy;
            ++i;
            break;
        case Kind::LineAbs:
        case Kind::LineRel: ++i; break;
        }
    }
    // Stores a last ring that the text leaves without a close.
    finish();
    return rings;
}

std::vector<CountryShape> parse_countries(std::string_view document) {
    std::vector<CountryShape> shapes;
    shapes.reserve(260);
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = document.find("<path", pos);
        if (open == std::string_view::npos) break;
        const std::size_t close = document.find("/>", open);
        if (close == std::string_view::npos) break;
        // The 5 is the length of "<path", so `tag` holds just the attributes.
        const std::string_view tag = document.substr(open + 5, close - open - 5);
        pos = close + 2;
        std::optional<std::string> id = extract_attr(tag, "id");
        // The id is checked before `d` is read, so paths without a usable id cost no coordinate
        // parsing.
        if (!id || id->size() != 2 || (*id)[0] < 'A' || (*id)[0] > 'Z' || (*id)[1] < 'A' || (*id)[1] > 'Z') continue;
        std::optional<std::string> d = extract_attr(tag, "d");
        if (!d) continue;
        std::vector<Ring> rings = parse_path_data(*d);
        if (rings.empty()) continue;
        shapes.push_back({std::move(*id), extract_attr(tag, "title").value_or(std::string{}), std::move(rings)});
    }
    return shapes;
}

}  // namespace tarn::map::svg_parser
