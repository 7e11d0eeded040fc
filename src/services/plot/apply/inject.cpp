/*
 * Edits a finished page as plain text: it finds tags by exact search, splices fragments in and
 * returns the new text. The nonce is process-wide state behind a mutex, and `apply_csp_safe` reads
 * it at the moment it runs, so a later `set_csp_nonce` does not change pages already gathered.
 * Scripts that are to be gathered must be in the page before that call.
 */
#include "services/plot/apply/inject.h"

#include <cstdlib>
#include <mutex>
#include <utility>

#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

// Accepts 1 to 256 characters. `apply_csp_safe` writes the nonce unescaped into a double-quoted
// attribute, and no accepted character can end that attribute.
bool nonce_ok(std::string_view s) {
    if (s.empty() || s.size() > 256) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '/' || c == '=' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

struct NonceSetting {
    std::mutex lock;
    std::string value;
};

NonceSetting& nonce_setting() {
    // Initialised once even when threads race for the first call, and never deleted, so it stays
    // usable while other static objects are destroyed at exit.
    static NonceSetting* setting = [] {
        auto* s = new NonceSetting{};
        s->value = DEFAULT_CSP_NONCE;
        if (const char* env = std::getenv("TARNWICK_CSP_NONCE"); env != nullptr && nonce_ok(env)) s->value = env;
        return s;
    }();
    return *setting;
}

// One pass from left to right; inserted text is not searched again, so replacing `&` with `&amp;`
// ends. `from` must not be empty: an empty match would never move `pos` forward.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, pos)) {
        out.append(text.substr(pos, at - pos));
        out.append(to);
        pos = at + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace

std::string apply_inject_css(std::string page, std::string_view css) {
    return hover::inject_style(std::move(page), css);
}

std::string apply_inject_js(std::string page, std::string_view js) {
    std::string fragment = "<script>";
    fragment += js;
    fragment += "</script></body>";
    return hover::inject_before_body(std::move(page), fragment);
}

std::string csp_nonce() {
    NonceSetting& s = nonce_setting();
    std::lock_guard<std::mutex> hold(s.lock);
    // The copy is made while the lock is held, so the caller's text is unaffected by a later set.
    return s.value;
}

bool set_csp_nonce(std::string_view nonce) {
    if (!nonce_ok(nonce)) return false;
    NonceSetting& s = nonce_setting();
    std::lock_guard<std::mutex> hold(s.lock);
    s.value = nonce;
    return true;
}

std::string apply_csp_safe(std::string page) {
    constexpr std::string_view OPEN = "<script>";
    constexpr std::string_view CLOSE = "</script>";
    std::string kept;
    std::string code;
    std::size_t pos = 0;
    for (;;) {
        // Matches the bare tag alone, so a script element with attributes, such as a JSON data
        // block, stays where it is.
        const std::size_t open = page.find(OPEN, pos);
        if (open == std::string::npos) break;
        const std::size_t close = page.find(CLOSE, open + OPEN.size());
        // An element that is never closed ends the scan, and its text stays in the page through
        // the final append.
        if (close == std::string::npos) break;
        kept.append(page, pos, open - pos);
        code.append(page, open + OPEN.size(), close - open - OPEN.size());
        // The semicolon ends a last statement written without one, and the line break ends a
        // trailing `//` comment; otherwise either could run into the next script's code.
        code += ";\n";
        pos = close + CLOSE.size();
    }
    // Even an empty script element adds a separator, so empty `code` means no element was found.
    if (code.empty()) return page;
    kept.append(page, pos, std::string::npos);
    // The length includes the separators: a single script of 118 characters gives `tw-csp-120`.
    const std::string id = "tw-csp-" + std::to_string(code.size());
    std::string fragment = "<script type=\"application/json\" id=\"" + id + "\">";
    fragment += replace_all(code, CLOSE, "<\\/script>");
    fragment += "</script><script nonce=\"" + csp_nonce() + "\">eval(document.getElementById('" + id +
                "').textContent)</script></body>";
    return hover::inject_before_body(std::move(kept), fragment);
}

std::string apply_a11y(std::string page, std::string_view title, std::string_view desc) {
    const std::size_t svg = page.find("<svg");
    if (svg == std::string::npos) return page;
    const std::size_t gt = page.find('>', svg);
    if (gt == std::string::npos) return page;
    // The ampersand goes first; in the other order the `&` of a fresh `&quot;` would be escaped
    // again. The title `A & "B"` becomes `A &amp; &quot;B&quot;`.
    const std::string label = replace_all(replace_all(title, "&", "&amp;"), "\"", "&quot;");
    auto text = [](std::string_view s) { return replace_all(replace_all(s, "&", "&amp;"), "<", "&lt;"); };
    std::string out;
    out.reserve(page.size() + title.size() * 2 + desc.size() + 64);
    out.append(page, 0, gt);
    out += " aria-label=\"" + label + "\"><title>" + text(title) + "</title><desc>" + text(desc) + "</desc>";
    // Skips the tag's own `>`, since the inserted text has already written one after `aria-label`.
    out.append(page, gt + 1, std::string::npos);
    return out;
}

}  // namespace tarn::apply
