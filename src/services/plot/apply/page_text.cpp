/*
 * Reads and rewrites the markup of a chart page by plain text searches, with no parse of the
 * document and no state kept between calls. Most lookups settle on the first match in page order,
 * while the attribute range and the series colours are gathered over the whole page. What is
 * absent or cut short comes back as an empty optional, an empty view, false or the text unchanged,
 * so callers test the result and no exception marks a miss. Both range readers take their numbers
 * through one strict parser, and the functions on an element's text share one finder, so a test
 * for a title and its replacement agree on which element is meant.
 */
#include "services/plot/apply/page_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include "kit/plot_box.h"
#include "kit/text.h"

namespace tarn::apply {

namespace {

constexpr std::string_view WS = " \t\r\n\f\v";

std::string_view trim(std::string_view s) { return kit::trim(s, WS); }

// A decimal floating-point number filling the whole text: an optional sign,
// digits with an optional point (a leading or trailing point allowed), an
// optional exponent, or "inf", "infinity" and "nan" in any case.
std::optional<double> parse_number(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::string_view body = s;
    bool neg = false;
    if (body.front() == '+' || body.front() == '-') {
        neg = body.front() == '-';
        body.remove_prefix(1);
    }
    // The sign is already taken off, and from_chars accepts a minus of its own, so without this
    // test "--5" would read as 5 and "+-5" as -5.
    if (body.empty() || body.front() == '+' || body.front() == '-') return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    // Tested before the error code: "12px" stops at the p and is refused whole instead of read as
    // 12. Text with no number at all stops at its first character and leaves here too.
    if (end != body.data() + body.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Beyond the double range: overflow to infinity, underflow to zero,
        // as a decimal reader rounds.
        const std::size_t e = body.find_first_of("eE");
        // from_chars leaves v as it was when the value is out of range, so the sign of the
        // exponent picks the result: "1e-400" gives 0 and "1e400" gives infinity.
        const bool small = e != std::string_view::npos && body.substr(e + 1).starts_with('-');
        v = small ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return neg ? -v : v;
}

}  // namespace

// Quotes pass through unchanged, so the result suits the content of an element and not a quoted
// attribute value.
std::string escape_text(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// Changes the first match only and writes the value as given, so the caller escapes it. The name
// is matched as plain text: "width" is also found inside "stroke-width", and a leading space in
// the name ties it to a whole attribute.
std::string replace_attr(std::string_view text, std::string_view name, std::string_view value) {
    std::string search(name);
    search += "=\"";
    const std::size_t at = text.find(search);
    if (at == std::string_view::npos) return std::string(text);
    const std::size_t open_end = at + search.size();
    const std::size_t close = text.find('"', open_end);
    if (close == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size() + value.size());
    out.append(text.substr(0, open_end));
    out.append(value);
    out.append(text.substr(close));
    return out;
}

// The first font family at or after the start of the first picture, which may stand on an element
// inside it. The result is a view into the page and lasts only as long as that text does.
std::string_view picture_font_family(std::string_view page) {
    constexpr std::string_view NAME = " font-family=\"";
    const std::size_t svg = page.find("<svg");
    if (svg == std::string_view::npos) return {};
    const std::size_t at = page.find(NAME, svg);
    if (at == std::string_view::npos) return {};
    const std::size_t from = at + NAME.size();
    const std::size_t end = page.find('"', from);
    if (end == std::string_view::npos) return {};
    return page.substr(from, end - from);
}

// Only finds the first such attribute and cuts out its value; whether the value makes a plot box
// is left to the kit's reader, whose answer is passed on.
std::optional<PlotRect> parse_plot_rect(std::string_view page) {
    constexpr std::string_view KEY = "data-tw=\"";
    const std::size_t at = page.find(KEY);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t start = at + KEY.size();
    const std::size_t close = page.find('"', start);
    if (close == std::string_view::npos) return std::nullopt;
    return kit::read_plot_box(page.substr(start, close - start));
}

// The prefix runs up to and including the opening quote, since the value is read from its end to
// the next quote. With values "3", "x" and "-1.5" the result is {-1.5, 3}: text that is no number
// is passed over.
std::optional<std::pair<double, double>> extract_attr_range(std::string_view page, std::string_view prefix) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    // An empty prefix matches at every position, and the loop would stay on the same quote for
    // ever.
    if (prefix.empty()) return std::nullopt;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t at = page.find(prefix, pos);
        if (at == std::string_view::npos) break;
        const std::size_t start = at + prefix.size();
        const std::size_t close = page.find('"', start);
        if (close == std::string_view::npos) return std::nullopt;
        if (std::optional<double> v = parse_number(page.substr(start, close - start)); v && !std::isnan(*v)) {
            lo = std::min(lo, *v);
            hi = std::max(hi, *v);
        }
        pos = close;
    }
    // Still infinite when no number was found, and also when one of the values was itself
    // infinite; either way there is no range to give.
    if (!std::isfinite(lo) || !std::isfinite(hi)) return std::nullopt;
    return std::pair{lo, hi};
}

namespace {

// Where the content of the first element of class word `cls` begins and ends.
std::optional<std::pair<std::size_t, std::size_t>> find_text_class(std::string_view page, std::string_view cls) {
    // The class word closes its attribute: `class="{cls}">` on a picture's
    // text, `class="tw-facet-title {cls}">` on a page's own heading.
    std::string tail(cls);
    tail += "\">";
    // Searched by the class word's last letter and the tag's end two places
    // after it, which markup holds far more rarely than the word's first
    // letter (the `t` of every `tw-` class, `text`, `transform`).
    const auto find = [&](std::size_t from) {
        // The tail is the class word plus two characters, so size minus 3 is the place of the
        // word's last letter. An empty word has no such letter and the subtraction would wrap
        // around, hence the plain search.
        return cls.empty() ? page.find(tail, from) : kit::find_rare(page, tail, from, tail.size() - 3);
    };
    constexpr std::string_view ATTR = "class=\"";
    std::size_t at = 0;
    for (std::size_t from = 0;; from = at + 1) {
        at = find(from);
        if (at == std::string_view::npos) return std::nullopt;
        if (page.substr(0, at).ends_with(ATTR)) break;
        // Without a space before it the match is the end of a longer word, as "ttl" in "tw-ttl",
        // and the search goes on one character later.
        if (at == 0 || page[at - 1] != ' ') continue;
        const std::size_t attr = page.rfind(ATTR, at);
        // The first quote after the nearest class attribute opens must be the one that ends this
        // word. That rules out a match in the value of another attribute, where the class value
        // has closed earlier.
        if (attr != std::string_view::npos && page.find('"', attr + ATTR.size()) == at + cls.size()) break;
    }
    const std::size_t content = at + tail.size();
    const std::size_t open = page.rfind('<', at);
    if (open == std::string_view::npos) return std::nullopt;
    // The tag's name gives the closing tag to look for: "<text x=..." leads to "</text>". The
    // first one after the content is taken, so the element must not hold another of its own name.
    const std::string_view name = page.substr(open + 1, page.find_first_of(" \t\r\n\f/>", open + 1) - open - 1);
    std::string closing = "</";
    closing += name;
    closing += '>';
    const std::size_t close = page.find(closing, content);
    if (close == std::string_view::npos) return std::nullopt;
    return std::pair{content, close};
}

}  // namespace

// Edits the page in place. When the element is found, `drawn` receives its earlier text unescaped,
// even if nothing changes; when it is not, both page and `drawn` are left alone.
bool replace_text_class_in(std::string& page, std::string_view cls, std::string_view text, std::string* drawn) {
    const auto at = find_text_class(page, cls);
    if (!at) return false;
    const auto [content, close] = *at;
    // An element that already reads as the text keeps its own escaping (a
    // page heading writes quotes as entities too).
    std::string was = kit::unescape_xml(std::string_view(page).substr(content, close - content));
    const bool same = was == text;
    if (drawn) *drawn = std::move(was);
    if (!same) page.replace(content, close - content, escape_text(text));
    return true;
}

std::optional<std::string> replace_text_class(std::string_view page, std::string_view cls, std::string_view text,
                                              std::string* drawn) {
    std::string out(page);
    if (!replace_text_class_in(out, cls, text, drawn)) return std::nullopt;
    return out;
}

bool holds_text_class(std::string_view page, std::string_view cls) { return find_text_class(page, cls).has_value(); }

// Lists each pair of series number and colour once, sorted by series.
std::vector<std::pair<std::uint64_t, std::string>> collect_series_colors(std::string_view page) {
    constexpr std::string_view KEY = "data-series=\"";
    struct PairHash {
        std::size_t operator()(const std::pair<std::uint64_t, std::string>& p) const {
            return std::hash<std::string>()(p.second) ^ (std::hash<std::uint64_t>()(p.first) * 0x9e3779b97f4a7c15ULL);
        }
    };
    std::unordered_set<std::pair<std::uint64_t, std::string>, PairHash> taken;
    std::vector<std::pair<std::uint64_t, std::string>> out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t at = page.find(KEY, pos);
        if (at == std::string_view::npos) break;
        const std::size_t start = at + KEY.size();
        const std::size_t close = page.find('"', start);
        if (close == std::string_view::npos) break;
        // Moved on before any of the skips below, so that a value that is refused cannot be found
        // again.
        pos = close;
        std::string_view digits = page.substr(start, close - start);
        // from_chars takes no plus sign, so "+3" is read as 3 only with the sign removed.
        if (digits.starts_with('+')) digits.remove_prefix(1);
        std::uint64_t series = 0;
        if (digits.empty()) continue;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), series);
        if (ec != std::errc() || end != digits.data() + digits.size()) continue;
        // Attributes may stand on either side of the series number, so the colours are looked for
        // in the whole tag, from the last "<" before it to the next ">".
        const std::size_t lt = page.rfind('<', at);
        const std::size_t tag_start = lt == std::string_view::npos ? 0 : lt;
        const std::size_t gt = page.find('>', close);
        const std::string_view tag =
            page.substr(tag_start, (gt == std::string_view::npos ? page.size() : gt) - tag_start);
        for (std::string_view key : {std::string_view("fill=\"#"), std::string_view("stroke=\"#")}) {
            const std::size_t k = tag.find(key);
            if (k == std::string_view::npos) continue;
            // Steps back onto the "#", which the key includes, so the colour keeps it:
            // fill="#1f77b4" gives "#1f77b4". Paints in another form, such as "none", do not match
            // the key.
            const std::size_t hash = k + key.size() - 1;
            const std::size_t q = tag.find('"', hash);
            if (q == std::string_view::npos) continue;
            std::pair<std::uint64_t, std::string> p{series, std::string(tag.substr(hash, q - hash))};
            if (taken.insert(p).second) out.push_back(std::move(p));
        }
    }
    // A stable sort keeps the colours of one series in the order the page first shows them.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// Takes the first such list up to its first closing bracket. From ",Z=[4, null, 1]" it gives {1,
// 4}, as entries that are no numbers are skipped.
std::optional<std::pair<double, double>> extract_bracket_range(std::string_view page) {
    constexpr std::string_view KEY = ",Z=[";
    const std::size_t at = page.find(KEY);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t start = at + KEY.size();
    const std::size_t close = page.find(']', start);
    if (close == std::string_view::npos) return std::nullopt;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    std::string_view rest = page.substr(start, close - start);
    for (;;) {
        const std::size_t comma = rest.find(',');
        // Trimmed because the parser refuses blanks around a number. At the last entry the comma
        // is npos and the substring is all that remains.
        if (std::optional<double> v = parse_number(trim(rest.substr(0, comma))); v && !std::isnan(*v)) {
            lo = std::min(lo, *v);
            hi = std::max(hi, *v);
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (!std::isfinite(lo) || !std::isfinite(hi)) return std::nullopt;
    return std::pair{lo, hi};
}

}  // namespace tarn::apply
