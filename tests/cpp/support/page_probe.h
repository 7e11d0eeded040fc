// Test helper: reads the elements of a finished page back as attribute maps,
// so page tests can check parsed attributes instead of whole pages.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarn_test {

struct Element {
    std::map<std::string, std::string> attrs;
    std::string text;  // content up to the closing tag, for text elements

    const std::string& operator[](const std::string& name) const {
        static const std::string MISSING = "<missing>";
        auto it = attrs.find(name);
        return it == attrs.end() ? MISSING : it->second;
    }
    bool has(const std::string& name) const { return attrs.count(name) != 0; }
};

// Every `<tag ...>` element of the page whose start tag contains `marker`, in
// page order.
inline std::vector<Element> elements(std::string_view page, std::string_view tag, std::string_view marker = "") {
    std::vector<Element> found;
    const std::string open = "<" + std::string(tag) + " ";
    std::size_t pos = 0;
    while ((pos = page.find(open, pos)) != std::string_view::npos) {
        const std::size_t end = page.find('>', pos);
        if (end == std::string_view::npos) break;
        const std::string_view start_tag = page.substr(pos, end - pos + 1);
        pos = end + 1;
        if (!marker.empty() && start_tag.find(marker) == std::string_view::npos) continue;
        Element e;
        std::size_t a = open.size();
        while (a < start_tag.size()) {
            const std::size_t eq = start_tag.find("=\"", a);
            if (eq == std::string_view::npos) break;
            const std::size_t close = start_tag.find('"', eq + 2);
            if (close == std::string_view::npos) break;
            std::string_view name = start_tag.substr(a, eq - a);
            while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
            e.attrs[std::string(name)] = std::string(start_tag.substr(eq + 2, close - eq - 2));
            a = close + 1;
        }
        if (start_tag.size() >= 2 && start_tag[start_tag.size() - 2] != '/') {
            const std::size_t text_end = page.find('<', pos);
            if (text_end != std::string_view::npos) e.text = std::string(page.substr(pos, text_end - pos));
        }
        found.push_back(std::move(e));
    }
    return found;
}

inline std::vector<std::string> column(const std::vector<Element>& es, const std::string& attr) {
    std::vector<std::string> out;
    for (const Element& e : es) out.push_back(e[attr]);
    return out;
}

inline std::vector<std::string> texts(const std::vector<Element>& es) {
    std::vector<std::string> out;
    for (const Element& e : es) out.push_back(e.text);
    return out;
}

// The plot rectangle written on the root picture ("left,top,width,height"),
// or "" when the picture carries none.
inline std::string data_tw(std::string_view page) {
    const auto roots = elements(page, "svg", "data-tw=");
    return roots.empty() ? "" : roots[0]["data-tw"];
}

// How many times `what` stands in `text` (overlapping ones included).
inline std::size_t count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// How many of the picture kit's sections in `text` hand `name` out (`name:`
// in their `Object.assign(K,{...})`; a script reading it off the kit writes
// `{name:x}=K`, which is no hand-out).
inline std::size_t handed_out(std::string_view text, std::string_view name) {
    std::size_t n = 0;
    const std::string key = std::string(name) + ":";
    for (std::size_t at = text.find("Object.assign("); at != std::string_view::npos;
         at = text.find("Object.assign(", at + 1)) {
        const std::size_t open = text.find('{', at), close = text.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) break;
        const std::string_view block = text.substr(open, close - open);
        for (std::size_t k = block.find(key); k != std::string_view::npos; k = block.find(key, k + 1))
            if (block[k - 1] == '{' || block[k - 1] == ',') ++n;
    }
    return n;
}

}  // namespace tarn_test
