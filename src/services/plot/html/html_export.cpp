/*
 * Builds an interactive page around a caller's SVG and saves it with its style sheet and script.
 * The page carries the style, the state object and the script inline, so it does not load the two
 * files written beside it. The class names in the style, the ids and button handlers in the
 * markup, and the names the script uses form one contract and must change together.
 */
#include "services/plot/html/html_export.h"

#include "kit/files/output_file.h"
#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::html_export {

// Used both inline in the page and as the text of s.css. The tooltip and selection box ignore the
// pointer, so showing them over a mark does not take the mouse events away from it. The zoom
// controls ignore it too until the chart is hovered, so invisible buttons cannot be clicked.
const std::string_view EXPORTER_STYLE =
    "*{margin:0;padding:0;box-sizing:border-box}"
    "body{background:#f5f5f5;font:12px -apple-system,BlinkMacSystemFont,Segoe UI,Roboto}"
    ".chart-container{width:100%;height:100vh;display:flex;align-items:center;justify-content:center;"
    "background:#fff;position:relative;overflow:hidden}"
    ".zoom-controls{position:absolute;top:10px;right:20px;display:flex;gap:8px;z-index:999;"
    "background:hsla(0,0%,100%,.95);padding:8px;border-radius:8px;opacity:0;pointer-events:none;"
    "will-change:opacity;contain:layout}"
    ".chart-container:hover .zoom-controls{opacity:1;pointer-events:auto}"
    "svg{width:90%;height:90%;max-width:1200px;max-height:600px;display:block;contain:layout style paint}"
    "rect[data-index]{pointer-events:auto}circle[data-index]{pointer-events:auto}"
    "polyline[data-index]{pointer-events:auto}"
    ".tooltip{position:fixed;background:rgba(0,0,0,.95);color:#fff;padding:8px 12px;border-radius:4px;"
    "font-size:10px;pointer-events:none;z-index:9999;opacity:0;max-width:280px;will-change:opacity,top,left;"
    "contain:layout;backface-visibility:hidden}"
    ".tooltip.visible{opacity:1}"
    ".tooltip-image{max-width:240px;max-height:180px;margin-top:4px;border-radius:2px;display:block}"
    ".selection-rect{position:absolute;border:2px solid #17b;background:rgba(17,119,180,.06);"
    "pointer-events:none;z-index:900;user-select:none;will-change:width,height,top,left}"
    ".modal{display:none;position:fixed;z-index:2000;inset:0;background:rgba(0,0,0,.4)}"
    ".modal.show{display:flex;align-items:center;justify-content:center}"
    ".modal-content{background:#fefefe;padding:0;border-radius:5px;width:95%;height:95%;max-width:1500px;"
    "max-height:850px;display:flex;flex-direction:column;box-shadow:0 4px 16px rgba(0,0,0,.3)}"
    ".modal-header{display:flex;justify-content:space-between;align-items:center;padding:10px 14px;"
    "border-bottom:1px solid #e0e0e0;background:#f5f5f5}"
    ".modal-header h2{margin:0;font-size:15px;color:#333}"
    ".modal-close{background:0;border:0;font-size:24px;cursor:pointer;color:#999;width:32px;height:32px;"
    "display:flex;align-items:center;justify-content:center;line-height:1;padding:0}"
    ".modal-close:hover{color:#333}"
    ".modal-body{flex:1;overflow:auto;display:flex;align-items:center;justify-content:center;padding:12px;"
    "background:#fff;contain:layout}"
    ".modal-body svg{width:100%;height:100%;max-width:100%;max-height:100%}"
    ".zoom-btn{width:32px;height:32px;border:0;background:#17b;color:#fff;border-radius:3px;cursor:pointer;"
    "font-size:14px;font-weight:600;display:flex;align-items:center;justify-content:center;padding:0;"
    "will-change:background,transform;backface-visibility:hidden}"
    ".zoom-btn:hover{background:#138;transform:scale(1.1)}"
    ".zoom-btn:active{transform:scale(.9)}";

namespace {

// JSON strings of the state object: standard escapes, and < as \u003c so no
// label can end the script element the object stands in.
constexpr kit::JsonStringForm STATE_STRING{true, true, true};

// The position in each list is the data-index of a mark, so the order of labels and values must
// match the SVG.
void put_state_object(std::string& out, const HtmlExporter& e) {
    out += "{\"hover_data\":{},\"labels\":[";
    for (std::size_t i = 0; i < e.labels.size(); ++i) {
        if (i != 0) out += ',';
        kit::put_json_string(out, e.labels[i], STATE_STRING);
    }
    out += "],\"values\":[";
    for (std::size_t i = 0; i < e.values.size(); ++i) {
        if (i != 0) out += ',';
        kit::put_json_float(out, e.values[i]);
    }
    out += "],\"visible_count\":";
    // Counts labels, not values. The script hides marks whose index is at or past this number:
    // with 3 labels, marks 3 and 4 start hidden. A count of 0 makes it fall back to the number of
    // marks, so an SVG without labels shows them all.
    kit::put_uint(out, e.labels.size());
    out += '}';
}

// A FIFO, device or socket at the path is refused, never waited on.
bool write_file(const std::string& path, std::string_view text) {
    // The fault detail is dropped; callers learn only whether the write succeeded.
    kit::FileFault fault;
    return kit::write_output_file(path, text, fault);
}

}  // namespace

// Any byte other than 1 or 2 gives the light theme, so every input maps to a valid value.
Theme theme_from_byte(std::uint8_t byte) {
    if (byte == 1) return Theme::Dark;
    if (byte == 2) return Theme::Third;
    return Theme::Light;
}

std::string HtmlExporter::build_html() const {
    std::string page;
    // Only a size hint. The bound keeps the product from overflowing; past it the text simply
    // grows as it is written.
    const std::size_t label_room = labels.size() < (SIZE_MAX / 100) ? labels.size() * 50 : 0;
    page.reserve(svg.size() + label_room + 15'000);
    page += "<!DOCTYPE html><html><head><meta charset=UTF-8><title>";
    // Escaped, so a caller's title can never add markup to the page.
    kit::escape_xml(page, title);
    page += "</title><style>";
    page += EXPORTER_STYLE;
    page +=
        "</style></head><body><div class=chart-container><div class=zoom-controls>"
        "<button class=zoom-btn onclick=zo()>\u2212</button>"
        "<button class=zoom-btn onclick=zr()>\u2299</button>"
        "<button class=zoom-btn onclick=zi()>+</button>"
        "<button class=zoom-btn onclick=rbs()>\u2715</button>"
        "<button class=zoom-btn onclick=of()>\u26F6</button></div>";
    // The chart must come before the modal, which holds an svg element of its own: the script
    // works on the first svg in the document.
    page += svg;
    page +=
        "</div><div id=tarnwick-modal class=modal><div class=modal-content><div class=modal-header>"
        "<h2>TarnWick</h2><button id=modal-close-btn class=modal-close>&times;</button></div>"
        "<div class=modal-body><svg id=modal-svg></svg></div></div></div>";
    // The state is assigned before the main script, which copies labels, values and hover data as
    // soon as it runs; in the other order it would start with empty lists.
    page += "<script>window.__TARNWICK_STATE__=";
    put_state_object(page, *this);
    page += "</script><script>";
    page += EXPORTER_SCRIPT;
    page += "</script></body></html>";
    return page;
}

// "out/page.html" gives "out" and "page.html" gives ".". A path of slashes only also gives ".".
std::string save_directory(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || path.find_first_not_of('/') == std::string_view::npos) return ".";
    // "/page.html" keeps its files in the root: "" + "/s.css".
    return std::string(path.substr(0, slash));
}

bool HtmlExporter::save(const std::string& path) const {
    // A path that names no file could never hold the page: refused before the
    // style sheet and script are written beside it.
    if (path.empty() || path.back() == '/') return false;
    const std::string dir = save_directory(path);
    // Stops at the first failed write, and the page comes last, so it is written only once both
    // side files are in place. Files already written stay behind after a later failure.
    return write_file(dir + "/s.css", EXPORTER_STYLE) && write_file(dir + "/s.js", EXPORTER_SCRIPT) &&
           write_file(path, build_html());
}

}  // namespace tarn::html_export
