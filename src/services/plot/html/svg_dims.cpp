/*
 * Finds the first `<svg` start tag whose width and height both read as positive whole numbers,
 * falling back to 900 by 480.
 */
#include <charconv>

#include "services/plot/html/page_edit.h"

namespace tarn::hover {

std::int32_t parse_attr_int(std::string_view text, std::string_view key) {
    std::size_t at = text.find(key);
    // Zero stands for a missing, unclosed, empty, non-numeric or too large value as well as for a
    // written 0, so `extract_svg_dims` takes positive results only.
    if (at == std::string_view::npos) return 0;
    std::size_t start = at + key.size();
    std::size_t end = text.find('"', start);
    if (end == std::string_view::npos) return 0;
    std::string_view v = text.substr(start, end - start);
    if (v.empty()) return 0;
    bool negative = false;
    if (v[0] == '+' || v[0] == '-') {
        negative = v[0] == '-';
        v.remove_prefix(1);
    }
    if (v.empty()) return 0;
    // Units, fractions and a second sign are refused whole: "100%", "12.5" and "--5" all give 0.
    for (char c : v)
        if (c < '0' || c > '9') return 0;
    // Read the magnitude in 64 bits so that -2147483648 is accepted and
    // anything longer than 32 bits is refused.
    std::uint64_t mag = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), mag);
    if (ec != std::errc() || ptr != v.data() + v.size()) return 0;
    if (negative) {
        if (mag > 2147483648ULL) return 0;
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(mag));
    }
    if (mag > 2147483647ULL) return 0;
    return static_cast<std::int32_t>(mag);
}

std::pair<std::int32_t, std::int32_t> extract_svg_dims(std::string_view page) {
    std::size_t pos = page.find("<svg");
    while (pos != std::string_view::npos) {
        std::size_t end = page.find('>', pos);
        std::string_view tag = page.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        std::int32_t w = parse_attr_int(tag, "width=\"");
        std::int32_t h = parse_attr_int(tag, "height=\"");
        if (w > 0 && h > 0) return {w, h};
        // Steps past the four characters just matched, so a tag without usable sizes is not found
        // again.
        pos = page.find("<svg", pos + 4);
    }
    return {900, 480};
}

}  // namespace tarn::hover
