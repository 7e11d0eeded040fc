#include "services/plot/html/page_edit.h"

#include <vector>

namespace tarn::hover {

namespace {

constexpr std::string_view kSrcdoc = "srcdoc=\"";

// Attribute value to document: only the five entities the encoder writes are
// turned back; any other `&` stays as it is.
std::string decode_attr(std::string_view v) {
    std::string out;
    out.reserve(v.size());
    std::size_t i = 0;
    while (i < v.size()) {
        char c = v[i];
        if (c == '&') {
            std::string_view rest = v.substr(i);
            if (rest.starts_with("&amp;")) { out += '&'; i += 5; continue; }
            if (rest.starts_with("&lt;")) { out += '<'; i += 4; continue; }
            if (rest.starts_with("&gt;")) { out += '>'; i += 4; continue; }
            if (rest.starts_with("&quot;")) { out += '"'; i += 6; continue; }
            if (rest.starts_with("&#39;")) { out += '\''; i += 5; continue; }
        }
        out += c;
        ++i;
    }
    return out;
}

void encode_attr(std::string& out, std::string_view doc) {
    for (char c : doc) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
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
    if (l.text.find(kSrcdoc) != std::string::npos) {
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
            std::size_t at = top.text.find(kSrcdoc, top.pos);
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
