#include "services/plot/html/page_edit.h"

#include <utility>
#include <vector>

namespace tarn::hover {

namespace {

constexpr std::string_view kSrcdoc = "srcdoc=\"";

// Every page is searched in full for `srcdoc="`, and a chart page is mostly
// markup dense in the letters of that text (every attribute, `data-series`,
// `class`), where a plain search stops at almost every mark. The page is
// therefore looked at in blocks first: `srcdoc="` can start in a block only if
// some `c` stands two places before a `"` at the matching place (its ending
// `c="`), a pair that chart markup hardly holds otherwise. That test has no
// branch inside, so the compiler turns it into vector compares; only blocks
// that pass it are searched properly.
constexpr std::size_t kBlock = 1024;
constexpr std::size_t kPairAt = 5;  // the `c` of the final `c="`

// False only when no `srcdoc="` starts in [at, at + kBlock) of `text`, which
// must reach at least kSrcdoc.size() - 1 characters past that range.
bool block_may_hold(std::string_view text, std::size_t at) {
    const char* p = text.data() + at + kPairAt;
    unsigned char pairs = 0;
    for (std::size_t i = 0; i < kBlock; ++i) pairs |= (p[i] == 'c') & (p[i + 2] == '"');
    return pairs != 0;
}

// The first `srcdoc="` at or after `from`, or npos.
std::size_t find_srcdoc(std::string_view text, std::size_t from) {
    std::size_t at = from;
    for (; at + kBlock + kSrcdoc.size() - 1 <= text.size(); at += kBlock) {
        if (!block_may_hold(text, at)) continue;
        std::size_t found = text.substr(0, at + kBlock + kSrcdoc.size() - 1).find(kSrcdoc, at);
        if (found != std::string_view::npos) return found;
    }
    return text.find(kSrcdoc, at);  // the rest, shorter than a block
}

// The five entities `encode_attr` writes, at the start of `rest`: the
// character each stands for and its length; length 0 for anything else.
std::pair<char, std::size_t> leading_entity(std::string_view rest) {
    if (rest.starts_with("&amp;")) return {'&', 5};
    if (rest.starts_with("&lt;")) return {'<', 4};
    if (rest.starts_with("&gt;")) return {'>', 4};
    if (rest.starts_with("&quot;")) return {'"', 6};
    if (rest.starts_with("&#39;")) return {'\'', 5};
    return {'&', 0};
}

// Attribute value to document: only the five entities the encoder writes are
// turned back; any other `&` stays as it is. Text between ampersands is copied
// in runs.
std::string decode_attr(std::string_view v) {
    std::string out;
    out.reserve(v.size());
    std::size_t i = 0;
    for (std::size_t amp = v.find('&'); amp != std::string_view::npos; amp = v.find('&', i)) {
        out += v.substr(i, amp - i);
        auto [c, length] = leading_entity(v.substr(amp));
        out += c;
        i = amp + (length == 0 ? 1 : length);
    }
    out += v.substr(i);
    return out;
}

// The entity a character is written as inside an attribute value, or the
// empty text when it stays as it is.
std::string_view entity_of(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        case '\'': return "&#39;";
        default: return {};
    }
}

// Document to attribute value; text between the encoded characters is copied
// in runs.
void encode_attr(std::string& out, std::string_view doc) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        std::string_view entity = entity_of(doc[i]);
        if (entity.empty()) continue;
        out += doc.substr(run, i - run);
        out += entity;
        run = i + 1;
    }
    out += doc.substr(run);
}

// One document being rebuilt: its edited text, how far the scan has come, and
// the output so far. Embedded documents are handled with an explicit stack so
// that deeply nested pages cannot exhaust the thread's stack.
struct Level {
    std::string text;
    std::size_t pos = 0;
    std::string out;
    bool copying = false;  // false: text holds no embedded document, return it as is
};

Level open_level(std::string doc, const Edit& edit) {
    Level l;
    l.text = edit(std::move(doc));
    if (find_srcdoc(l.text, 0) != std::string_view::npos) {
        l.copying = true;
        l.out.reserve(l.text.size());
    }
    return l;
}

}  // namespace

std::string apply_deep(std::string page, const Edit& edit) {
    std::vector<Level> stack;
    stack.push_back(open_level(std::move(page), edit));
    for (;;) {
        Level& top = stack.back();
        std::string finished;
        bool done = false;
        if (!top.copying) {
            finished = std::move(top.text);
            done = true;
        } else {
            std::size_t at = find_srcdoc(top.text, top.pos);
            std::size_t value = at == std::string::npos ? at : at + kSrcdoc.size();
            std::size_t close = value == std::string::npos ? value : top.text.find('"', value);
            if (close == std::string::npos) {
                top.out.append(top.text, top.pos, std::string::npos);
                finished = std::move(top.out);
                done = true;
            } else {
                top.out.append(top.text, top.pos, value - top.pos);
                std::string inner = decode_attr(std::string_view(top.text).substr(value, close - value));
                top.pos = close;  // the closing quote is copied after the inner document
                stack.push_back(open_level(std::move(inner), edit));
                continue;
            }
        }
        if (done) {
            stack.pop_back();
            if (stack.empty()) return finished;
            Level& parent = stack.back();
            encode_attr(parent.out, finished);
            parent.out += '"';
            parent.pos += 1;
        }
    }
}

namespace {

std::string replace_first(std::string doc, std::string_view anchor, std::string_view fragment) {
    std::size_t at = doc.find(anchor);
    if (at != std::string::npos) doc.replace(at, anchor.size(), fragment);
    return doc;
}

}  // namespace

std::string inject_before_head(std::string page, std::string_view fragment) {
    return apply_deep(std::move(page), [fragment](std::string d) { return replace_first(std::move(d), "</head>", fragment); });
}

std::string inject_before_body(std::string page, std::string_view fragment) {
    return apply_deep(std::move(page), [fragment](std::string d) { return replace_first(std::move(d), "</body>", fragment); });
}

std::string inject_before_svg_close(std::string page, std::string_view fragment) {
    return apply_deep(std::move(page), [fragment](std::string d) { return replace_first(std::move(d), "</svg>", fragment); });
}

std::string insert_after_svg_open(std::string page, std::string_view fragment) {
    return apply_deep(std::move(page), [fragment](std::string d) {
        std::size_t open = d.find("<svg");
        if (open == std::string::npos) return d;
        std::size_t end = d.find('>', open);
        if (end == std::string::npos) return d;
        d.insert(end + 1, fragment);
        return d;
    });
}

}  // namespace tarn::hover
