#include "services/plot/html/page_edit.h"

#include <vector>

namespace tarn::hover {

namespace {

constexpr std::string_view kSrcdoc = "srcdoc=\"";

// The next `srcdoc="` at or after `from`. Every page is searched for it in
// full, and a chart page is mostly markup that is dense in `s`, `d`, `o`, `=`
// and `"` (every attribute, `data-series`, `class`), where a search keyed on
// the first letter stops at almost every mark. The `c` of `srcdoc` is several
// times rarer there, so the search stops only at its occurrences and checks
// the whole text around each.
std::size_t find_srcdoc(std::string_view text, std::size_t from) {
    constexpr std::size_t kKey = 2;  // position of the first `c` in `srcdoc="`
    for (std::size_t at = text.find(kSrcdoc[kKey], from + kKey); at != std::string_view::npos;
         at = text.find(kSrcdoc[kKey], at + 1)) {
        if (text.substr(at - kKey).starts_with(kSrcdoc)) return at - kKey;
    }
    return std::string_view::npos;
}

struct Entity {
    std::string_view text;
    char c;
};

// The five entities the encoder writes, and the only ones decoded.
constexpr Entity kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};

// Attribute value to document: only the five entities the encoder writes are
// turned back; any other `&` stays as it is. Text between ampersands is copied
// in runs.
std::string decode_attr(std::string_view v) {
    std::string out;
    out.reserve(v.size());
    std::size_t i = 0;
    for (std::size_t amp = v.find('&'); amp != std::string_view::npos; amp = v.find('&', i)) {
        out += v.substr(i, amp - i);
        std::string_view rest = v.substr(amp);
        i = amp + 1;
        char decoded = '&';
        for (const Entity& e : kEntities) {
            if (!rest.starts_with(e.text)) continue;
            decoded = e.c;
            i = amp + e.text.size();
            break;
        }
        out += decoded;
    }
    out += v.substr(i);
    return out;
}

// Document to attribute value; text between the encoded characters is copied
// in runs.
void encode_attr(std::string& out, std::string_view doc) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        for (const Entity& e : kEntities) {
            if (e.c != doc[i]) continue;
            out += doc.substr(run, i - run);
            out += e.text;
            run = i + 1;
            break;
        }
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
