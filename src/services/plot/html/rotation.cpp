#include "kit/numfmt.h"
#include "services/plot/html/page_edit.h"

namespace tarn::hover {

namespace {

constexpr std::string_view WRAP_TAIL =
    "border-radius:12px;overflow:hidden;box-shadow:0 2px 8px rgba(0,0,0,.07),0 0 0 1px rgba(0,0,0,.04)\">";
constexpr std::string_view TURNED_TAIL =
    "border-radius:12px;overflow:visible;box-shadow:0 2px 8px rgba(0,0,0,.07),0 0 0 1px rgba(0,0,0,.04)\">"
    "<div class=\"tw-rot-wrap\"><div class=\"tw-rot-inner\">";
constexpr std::string_view OVERLAY = "<div class=\"tw-sel-ov\"";

}  // namespace

// Only the outer page turns; embedded charts keep their orientation.
std::string apply_rotation(std::string page, std::int32_t angle) {
    if (angle == 0) return page;
    auto [w, h] = extract_svg_dims(page);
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
    block += "deg)}</style></head>";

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
