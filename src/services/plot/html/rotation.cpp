#include "kit/numfmt.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

namespace tarn::hover {

namespace {

constexpr std::string_view WRAP_TAIL =
    "border-radius:12px;overflow:hidden;box-shadow:0 2px 8px rgba(0,0,0,.07),0 0 0 1px rgba(0,0,0,.04)\">";
constexpr std::string_view TURNED_TAIL =
    "border-radius:12px;overflow:visible;box-shadow:0 2px 8px rgba(0,0,0,.07),0 0 0 1px rgba(0,0,0,.04)\">"
    "<div class=\"tw-rot-wrap\"><div class=\"tw-rot-inner\">";
constexpr std::string_view OVERLAY = "<div class=\"tw-sel-ov\"";

// The style block that turns a picture of w × h by `angle`, ending in
// `</style>`.
std::string rotation_style(std::int32_t w, std::int32_t h, std::int32_t angle) {
    bool swap = angle == 90 || angle == 270;
    std::int32_t outer_w = swap ? h : w;
    std::int32_t outer_h = swap ? w : h;

    std::string block = "<style>.tw-rot-wrap{display:inline-block;position:relative;width:";
    kit::put_int(block, outer_w);
    block += "px;height:";
    kit::put_int(block, outer_h);
    block += "px;overflow:visible}.tw-rot-inner{position:absolute;top:50%;left:50%;width:";
    kit::put_int(block, w);
    block += "px;height:";
    kit::put_int(block, h);
    block += "px;transform:translate(-50%,-50%) rotate(";
    kit::put_int(block, angle);
    block +=
        "deg);transform-origin:center center}.tw-rot-inner > svg{display:block}"
        ".tw-rot-inner svg text{transform-box:fill-box;transform-origin:center;transform:rotate(";
    kit::put_int(block, -static_cast<std::int64_t>(angle));
    block += "deg)}</style>";
    return block;
}

// `extract_svg_dims` on a page that records, read from the text as built
// when no step's text stands inside the `<svg` start tags it reads; false
// when one does.
bool recorded_svg_dims(const html::Page& page, std::pair<std::int32_t, std::int32_t>& dims) {
    const std::string_view built = page.built();
    for (std::size_t pos = built.find("<svg"); pos != std::string_view::npos; pos = built.find("<svg", pos + 4)) {
        const std::size_t end = built.find('>', pos);
        if (end == std::string_view::npos || !page.untouched(pos, end + 1)) return false;
        const std::string_view tag = built.substr(pos, end - pos);
        const std::int32_t w = parse_attr_int(tag, "width=\"");
        const std::int32_t h = parse_attr_int(tag, "height=\"");
        if (w > 0 && h > 0) {
            dims = {w, h};
            return true;
        }
    }
    dims = {900, 480};
    return true;
}

}  // namespace

// Only the outer page turns; embedded charts keep their orientation.
std::string apply_rotation(std::string page, std::int32_t angle) {
    if (angle == 0) return page;
    auto [w, h] = extract_svg_dims(page);
    std::string block = rotation_style(w, h, angle);
    block += "</head>";

    std::size_t head = page.find("</head>");
    if (head != std::string::npos) page.replace(head, 7, block);

    std::size_t tail = page.find(WRAP_TAIL);
    if (tail != std::string::npos) {
        page.replace(tail, WRAP_TAIL.size(), TURNED_TAIL);
        std::size_t ov = page.find(OVERLAY);
        if (ov != std::string::npos) page.insert(ov, "</div></div>");
    }
    return page;
}

}  // namespace tarn::hover

namespace tarn::hover {

// On a page that records: the style block recorded before `</head>`, the
// wrapper's tail rewritten where it stands and the overlay's closing tags
// recorded before it, when every one of them lies in the text as built.
html::Page apply_rotation(html::Page page, std::int32_t angle) {
    if (angle == 0) return page;
    std::pair<std::int32_t, std::int32_t> dims;
    if (page.records() && recorded_svg_dims(page, dims)) {
        bool tail_fits = false;
        bool overlay_fits = false;
        const std::size_t tail = page.find_built(WRAP_TAIL, tail_fits);
        const std::size_t overlay =
            tail == std::string::npos ? std::string::npos : page.find_built(OVERLAY, overlay_fits);
        const bool overlay_free = tail == std::string::npos ||
                                  (overlay_fits && (overlay == std::string::npos || page.untouched(overlay, overlay + 1)));
        // The tail is rewritten first: when that cannot be done, nothing is.
        if (tail_fits && overlay_free &&
            (tail == std::string::npos || page.replace_built(tail, WRAP_TAIL.size(), TURNED_TAIL))) {
            if (overlay != std::string::npos) page.replace_built(overlay, 0, "</div></div>");
            page.insert_before_head(rotation_style(dims.first, dims.second, angle));
            return page;
        }
    }
    page.edit([angle](std::string text) { return apply_rotation(std::move(text), angle); });
    return page;
}

}  // namespace tarn::hover
