#include "services/plot/html/entrance.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/text.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"

namespace tarn::hover {

namespace {

constexpr std::size_t NONE = std::string_view::npos;

// Both forms of the shell's mark rules begin with this text.
constexpr std::string_view RULES_START = "svg rect[data-idx]{transform-box:fill-box;transform-origin:bottom center";

// Searches key on two bytes two places apart that page data (numbers,
// packed points, other markup) hardly holds: "x" and "{" of the rules' first
// selector, "-" and "d" of `data-idx`, "c" and the quote of `srcdoc=`.
constexpr std::size_t RULES_PAIR = 16;
constexpr std::string_view MARK_ATTRIBUTE = "data-idx=";
constexpr std::size_t MARK_PAIR = 4;  // its "-"
constexpr std::string_view SRCDOC = "srcdoc=";
constexpr std::size_t SRCDOC_PAIR = 5;
constexpr std::string_view ANIMATED_KINDS[] = {"rect", "circle", "path", "polygon", "line"};

// How markup stands in a document embedded `depth` levels deep: every
// `srcdoc` attribute it passed through wrote its `&` as "&amp;" and its `"`
// as "&quot;" (and perhaps its `<` as "&lt;"). A quote of the document's own
// attributes is therefore "&", "amp;" depth - 1 times, "quot;"; a quote
// written one level deeper is escaped once more and never reads as one.
std::string quote_at(std::size_t depth) {
    if (depth == 0) return "\"";
    std::string quote = "&";
    for (std::size_t i = 1; i < depth; ++i) quote += "amp;";
    quote += "quot;";
    return quote;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Where the element name after the last tag opening in [from, at) starts, or
// NONE. A document's own `<` stands as itself or, in an embedded document, as
// "&lt;" escaped fewer than `depth` times over; one escaped `depth` times or
// more was already an entity in the document (the text of an attribute).
std::size_t name_after_opening(std::string_view text, std::size_t from, std::size_t at, std::size_t depth) {
    const void* raw = at > from ? ::memrchr(text.data() + from, '<', at - from) : nullptr;
    const std::size_t plain =
        raw == nullptr ? NONE : static_cast<std::size_t>(static_cast<const char*>(raw) - text.data()) + 1;
    if (depth == 0) return plain;
    const std::size_t low = plain == NONE ? from : plain;
    for (std::size_t end = at; end > low;) {
        const std::size_t lt = text.substr(low, end - low).rfind("lt;");
        if (lt == NONE) break;
        std::size_t amp = low + lt;
        std::size_t times = 0;
        while (amp >= low + 4 && text.compare(amp - 4, 4, "amp;") == 0) {
            amp -= 4;
            ++times;
        }
        if (amp > low && text[amp - 1] == '&' && times < depth) return low + lt + 3;
        end = low + lt;
    }
    return plain;
}

bool animated_kind(std::string_view text, std::size_t name, std::size_t attribute) {
    for (std::string_view kind : ANIMATED_KINDS) {
        const std::size_t after = name + kind.size();
        if (after < attribute && text.compare(name, kind.size(), kind) == 0 && is_space(text[after])) return true;
    }
    return false;
}

// The next `attribute` (MARK_ATTRIBUTE and its quote) at or after `from`, or
// NONE. Its "-" is the byte the bulk of a large page holds least (packed
// points, bars drawn by the page's script, path data of positive numbers hold
// none), so the search runs from one "-" to the next at the speed of memchr;
// where dashes stand close together (style rules, scripts, negative numbers:
// a few in a row within a short reach of each other, which is most of a
// small page) the next stretch is searched by the rare pair instead, which
// reads such text faster than a call per dash.
std::size_t next_mark_attribute(std::string_view scope, std::string_view attribute, std::size_t from) {
    constexpr int DENSE = 8;         // close dashes in a row that start no attribute
    constexpr std::size_t NEAR = 128;  // how close a dash stands to the last one to count as such
    constexpr std::size_t STRETCH = 16 * 1024;
    std::size_t start = from;  // where the attribute may start
    int misses = 0;
    while (start + attribute.size() <= scope.size()) {
        if (misses == DENSE) {
            const std::size_t end = std::min(scope.size(), start + STRETCH + attribute.size() - 1);
            const std::size_t found = kit::find_rare(scope.substr(0, end), attribute, start, MARK_PAIR);
            if (found != NONE) return found;
            start = end - (attribute.size() - 1);
            misses = 0;
            continue;
        }
        const std::size_t dash_from = start + MARK_PAIR;
        const void* dash = std::memchr(scope.data() + dash_from, '-', scope.size() - dash_from);
        if (dash == nullptr) return NONE;
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(dash) - scope.data()) - MARK_PAIR;
        if (scope[at] == attribute[0] && scope.compare(at, attribute.size(), attribute) == 0) return at;
        misses = at - start < NEAR ? misses + 1 : 0;
        start = at + 1;
    }
    return NONE;
}

// The animated marks written in [from, to) of a document embedded `depth`
// levels deep, its own only (those of the documents embedded in it quote their
// attributes otherwise), counted up to `stop_after` + 1. A start tag always
// lies between two `data-idx` attributes, so the text is read about once.
std::size_t count_marks(std::string_view text, std::size_t from, std::size_t to, std::size_t depth,
                        std::size_t stop_after) {
    const std::string attribute = std::string(MARK_ATTRIBUTE) + quote_at(depth);
    const std::string_view scope = text.substr(0, to);
    std::size_t count = 0;
    std::size_t searched = from;
    while (count <= stop_after) {
        const std::size_t at = next_mark_attribute(scope, attribute, searched);
        if (at == NONE) break;
        if (at > searched && is_space(text[at - 1])) {
            const std::size_t name = name_after_opening(text, searched, at, depth);
            if (name != NONE && animated_kind(text, name, at)) ++count;
        }
        searched = at + attribute.size();
    }
    return count;
}

// One place of the page where the mark rules change form.
struct Rewrite {
    std::size_t at;
    std::size_t length;
    std::string_view text;
};

// The rewrite that fits the rules starting at `at` (RULES_START) to the marks
// of their document, counted by `marks(stop_after)`; none when they already
// fit, or when they are not the shell's rules as written.
template <class Marks>
std::optional<Rewrite> fitting(std::string_view text, std::size_t at, Marks&& marks) {
    const std::string_view rules = text.substr(at);
    const bool moving = rules.starts_with(ENTRANCE_RULES);
    if (!moving && !rules.starts_with(STILL_RULES)) return std::nullopt;
    const bool still = marks(ENTRANCE_MARK_LIMIT) > ENTRANCE_MARK_LIMIT;
    if (moving && still) return Rewrite{at, ENTRANCE_RULES.size(), STILL_RULES};
    if (!moving && !still) return Rewrite{at, STILL_RULES.size(), ENTRANCE_RULES};
    return std::nullopt;
}

// The rewrites of every document of the page: the page itself, then each
// document embedded in a `srcdoc` attribute, at any depth. A document's rules
// stand in its head, before the first document embedded in it.
std::vector<Rewrite> rewrites_of(std::string_view page) {
    struct Document {
        std::size_t begin;
        std::size_t end;
        std::size_t depth;
    };
    std::vector<Document> documents{{0, page.size(), 0}};
    std::vector<Rewrite> rewrites;
    for (std::size_t k = 0; k < documents.size(); ++k) {
        const Document doc = documents[k];
        const std::string quote = quote_at(doc.depth);
        const std::string open = std::string(SRCDOC) + quote;
        const std::string_view scope = page.substr(0, doc.end);
        auto next_frame = [&](std::size_t from) {
            return doc.depth == 0 ? find_srcdoc(scope, from) : kit::find_rare(scope, open, from, SRCDOC_PAIR);
        };
        std::size_t head_end = doc.end;
        for (std::size_t at = next_frame(doc.begin); at != NONE;) {
            const std::size_t value = at + open.size();
            const std::size_t close = scope.find(quote, value);
            if (close == NONE) break;
            head_end = std::min(head_end, at);
            documents.push_back({value, close, doc.depth + 1});
            at = next_frame(close + quote.size());
        }
        const std::size_t rules = kit::find_rare(page.substr(0, head_end), RULES_START, doc.begin, RULES_PAIR);
        if (rules == NONE) continue;
        const std::size_t body = rules + RULES_START.size();
        const auto marks = [&](std::size_t stop_after) {
            return count_marks(page, body, doc.end, doc.depth, stop_after);
        };
        if (const std::optional<Rewrite> r = fitting(page.substr(0, doc.end), rules, marks)) rewrites.push_back(*r);
    }
    std::sort(rewrites.begin(), rewrites.end(), [](const Rewrite& a, const Rewrite& b) { return a.at < b.at; });
    return rewrites;
}

std::string rewritten(std::string page, const std::vector<Rewrite>& rewrites) {
    if (rewrites.empty()) return page;
    if (rewrites.size() == 1) {
        page.replace(rewrites[0].at, rewrites[0].length, rewrites[0].text);
        return page;
    }
    std::size_t size = page.size();
    for (const Rewrite& r : rewrites) size = size - r.length + r.text.size();
    std::string out;
    out.reserve(size);
    std::size_t from = 0;
    for (const Rewrite& r : rewrites) {
        out.append(page, from, r.at - from);
        out += r.text;
        from = r.at + r.length;
    }
    out.append(page, from, std::string::npos);
    return out;
}

}  // namespace

std::string fit_entrance(std::string page) {
    const std::vector<Rewrite> rewrites = rewrites_of(page);
    return rewritten(std::move(page), rewrites);
}

html::Page fit_entrance(html::Page page) {
    const auto on_text = [&page] { page.edit([](std::string text) { return fit_entrance(std::move(text)); }); };
    if (!page.records()) {
        on_text();
        return page;
    }
    // A page that records holds no frames: one document, the builder's text
    // with the steps' text recorded into it. The rules stand in the builder's
    // head; marks may also stand in a step's text, and a tag never spans two
    // pieces (steps write at the anchors between tags). A 3D page is drawn by
    // its script and holds neither.
    if (page.scene3d()) return page;
    const std::string_view built = page.built();
    const std::size_t at = kit::find_rare(built, RULES_START, 0, RULES_PAIR);
    if (at == NONE) return page;
    if (!page.untouched(at, at + std::min(ENTRANCE_RULES.size(), built.size() - at))) {
        // A step rewrote bytes of the rules: decided on the page as it stands.
        on_text();
        return page;
    }
    // The marks are counted from the rules on, as on the page's text
    // (`rewrites_of`): the head in front of them, style rules dense with
    // dashes, is not read.
    const std::size_t body = at + RULES_START.size();
    const auto marks = [&page, built, body](std::size_t stop_after) {
        std::size_t count = 0;
        std::size_t built_end = 0;  // where the last piece of the builder's text ended in it
        page.pieces([&](std::string_view piece, bool own) {
            std::size_t from = 0;
            if (own) {
                // A step may stand for bytes of the builder's text: where a
                // piece of it starts is read from its place.
                const auto start = static_cast<std::size_t>(piece.data() - built.data());
                built_end = start + piece.size();
                if (start < body) from = std::min(piece.size(), body - start);
            } else if (built_end < body) {
                return;  // a step's text in front of the rules
            }
            if (count <= stop_after && from < piece.size())
                count += count_marks(piece, from, piece.size(), 0, stop_after - count);
        });
        return count;
    };
    const std::optional<Rewrite> r = fitting(built, at, marks);
    if (r && !page.replace_built(r->at, r->length, r->text)) on_text();
    return page;
}

}  // namespace tarn::hover
