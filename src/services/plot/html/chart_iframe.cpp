/*
 * Turns a chart page into one iframe element by plain text work. The size is read from the page as
 * it came: from a size marker if that parses and is plausible, otherwise from the first believable
 * width and height attributes. Then the card look is flattened, a reset style goes into the head,
 * and the result is escaped into the `srcdoc` value. Width and height end up only as an aspect
 * ratio, so the frame scales with its container. The helpers share no state.
 */
#include "services/plot/html/chart_iframe.h"

#include <algorithm>
#include <optional>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page_edit.h"

namespace tarn::pages {

namespace {

constexpr std::string_view SIZE_MARKER = "name=\"tw-size\" content=\"";
constexpr std::string_view CARD_STYLE =
    "border-radius:12px;overflow:hidden;box-shadow:0 2px 8px rgba(0,0,0,.07),0 0 0 1px rgba(0,0,0,.04)";
constexpr std::string_view FRAME_STYLE = "border-radius:0;overflow:hidden";
// The `!important` flags let these rules win over the page's ordinary declarations, inline styles
// included, so a fixed width in the page cannot overflow the frame.
constexpr std::string_view RESET_STYLE =
    "<style>html,body{margin:0!important;padding:0!important;overflow:hidden!important;background:transparent}"
    "body>div{max-width:100%!important;min-width:0!important}"
    "svg{max-width:100%!important;width:100%!important;height:auto!important;display:block}"
    "canvas,.c3w,.tw-wrap,.chart-container{max-width:100%!important;overflow:hidden!important}</style></head>";

// A plain unsigned decimal that fits 32 bits, with at most one leading "+".
std::optional<std::uint32_t> parse_u32(std::string_view s) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
        // Checking after each digit keeps `v` within 32 bits before the next multiplication, so
        // the 64-bit value cannot wrap however long the digit string is.
        if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<std::uint32_t>(v);
}

// Content "1200x800" gives {1200, 800}. The split is at the first "x", so "1200x800x2" fails
// because `parse_u32` refuses the second one. Only the first marker is tried, and each failure
// returns none, which sends `frame_dims` to its guess.
std::optional<FrameSize> marker_size(std::string_view page) {
    std::size_t at = page.find(SIZE_MARKER);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t start = at + SIZE_MARKER.size();
    std::size_t end = page.find('"', start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view content = page.substr(start, end - start);
    std::size_t x = content.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto w = parse_u32(content.substr(0, x));
    auto h = parse_u32(content.substr(x + 1));
    if (!w || !h) return std::nullopt;
    auto plausible = [](std::uint32_t v) { return v >= 150 && v <= 8000; };
    if (!plausible(*w) || !plausible(*h)) return std::nullopt;
    return FrameSize{*w, *h};
}

bool contains(std::string_view page, std::string_view what) { return page.find(what) != std::string_view::npos; }

// The search resumes behind each match, so inserted text is not searched again. `from` must not be
// empty: an empty needle matches without advancing and the loop would not end.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t at = text.find(from, pos);
        if (at == std::string_view::npos) break;
        out.append(text, pos, at - pos);
        out.append(to);
        pos = at + from.size();
    }
    out.append(text, pos, std::string_view::npos);
    return out;
}

}  // namespace

void put_srcdoc(std::string& out, std::string_view page) { kit::html_attr_esc(out, page); }

// The plain text search also hits longer names that end alike, such as `stroke-width="2"`. The
// floor of 150 passes over such small values, and `parse_u32` refuses "100%" or "640.5"; the
// search then goes on to the next hit.
std::uint32_t sniff_attr(std::string_view page, std::string_view name, std::uint32_t max, std::uint32_t fallback) {
    std::string pattern(name);
    pattern += "=\"";
    std::size_t from = 0;
    for (;;) {
        std::size_t at = page.find(pattern, from);
        if (at == std::string_view::npos) return fallback;
        std::size_t start = at + pattern.size();
        std::size_t end = page.find('"', start);
        if (end != std::string_view::npos) {
            auto v = parse_u32(page.substr(start, end - start));
            if (v && *v >= 150 && *v <= max) return *v;
        }
        from = at + 1;
    }
}

FrameSize frame_dims(std::string_view page) {
    if (auto marked = marker_size(page)) return *marked;
    std::uint32_t width = sniff_attr(page, "width", 2400, 900);
    std::uint32_t base = sniff_attr(page, "height", 2200, 560);
    // With neither attribute found and no extras, the result is 900 by 560 + 80 = 640. A caption
    // and the controls together make it 560 + 116 + 52 = 728. The clamp below applies to the sum:
    // a base of 150 gives 230 and is raised to 360, while 2200 is cut to 1240. Marked sizes skip
    // all of this.
    std::uint32_t allowance = contains(page, "tw-caption") || contains(page, "__tw_caption__") ? 116 : 80;
    if (contains(page, "__twrs__") || contains(page, "__tw_frames__")) allowance += 52;
    std::uint32_t height = std::clamp<std::uint32_t>(base + allowance, 360, 1240);
    return {width, height};
}

std::string chart_iframe(std::string_view page) {
    // A chart whose data gave its family nothing to draw is the empty page:
    // shown as a frame it would be a blank box, so it says so instead.
    if (page.empty()) return std::string(EMPTY_CHART_NOTE);
    const auto [w, h] = frame_dims(page);
    // Both edits must come before `put_srcdoc`: the reset style is markup of the inner page, and
    // its angle brackets have to be escaped along with the rest.
    std::string inner = hover::inject_before_head(replace_all(page, CARD_STYLE, FRAME_STYLE), RESET_STYLE);

    std::string out;
    out.reserve(inner.size() + inner.size() / 16 + 256);
    out += "<iframe srcdoc=\"";
    put_srcdoc(out, inner);
    out += "\" scrolling=\"no\" style=\"width:100%;max-width:100%;aspect-ratio:";
    kit::put_uint(out, w);
    out += '/';
    kit::put_uint(out, h);
    out +=
        ";border:none;display:block;border-radius:8px;overflow:hidden\" frameborder=\"0\" loading=\"lazy\"></iframe>";
    return out;
}

}  // namespace tarn::pages
