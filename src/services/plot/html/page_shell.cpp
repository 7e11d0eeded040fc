#include "services/plot/html/page_shell.h"

#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page_script.h"
#include "services/plot/html/plot_box_kit.h"

namespace tarn::hover {

std::atomic<std::uint64_t> CHART_ID{1};

std::uint64_t next_chart_id() { return CHART_ID.fetch_add(1, std::memory_order_seq_cst); }

std::string html_attr_esc(std::string_view text) { return kit::html_attr_esc(text); }

namespace {

constexpr std::string_view DEFAULT_TITLE = "TarnWick Chart";

constexpr std::string_view HEAD = "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>";

}  // namespace

// Tooltip card, marks and control panel. The card follows the pointer and
// lets it through to the marks beneath, so that it always describes the mark
// under the pointer; only a card pinned by a click takes the pointer, for its
// buttons and links.
const std::string_view TOOLTIP_STYLE =
    "#tw-tip{position:absolute;z-index:999999;pointer-events:none;opacity:0;"
    "transition:opacity .15s,transform .15s;transform:translateY(6px) scale(.97);"
    "background:#0b0e18;color:#f1f5f9;"
    "font-family:-apple-system,BlinkMacSystemFont,'Segoe UI',Roboto,sans-serif;font-size:13px;"
    "border-radius:10px;min-width:160px;max-width:340px;"
    "box-shadow:0 4px 20px rgba(0,0,0,.45),0 0 0 1px rgba(255,255,255,.08);overflow:hidden}"
    "#tw-tip.tw-vis{opacity:1;transform:translateY(0) scale(1)}"
    "#tw-tip.tw-pin{pointer-events:auto}"
    ".tw-nav{display:flex;align-items:center;justify-content:space-between;padding:5px 10px;"
    "border-top:1px solid rgba(255,255,255,.08)}"
    ".tw-nav-btn{cursor:pointer;padding:0 10px;border-radius:5px;height:22px;line-height:22px;"
    "font-size:18px;background:rgba(255,255,255,.10);color:#e2e8f0;user-select:none;flex-shrink:0}"
    ".tw-nav-btn:hover{background:rgba(255,255,255,.22)}"
    ".tw-nav-dis{opacity:.25;pointer-events:none}"
    ".tw-nav-ctr{flex:1;text-align:center;font-size:11px;color:#94a3b8}"
    ".tw-head{padding:10px 14px 6px;font-weight:700;font-size:14px;color:#e2e8f0;"
    "border-bottom:1px solid rgba(255,255,255,.08)}"
    ".tw-head-av{display:flex;align-items:center;gap:8px}"
    "#tw-tip .tw-avatar{width:26px;height:26px;border-radius:50%;object-fit:cover;flex-shrink:0}"
    ".tw-subtitle{padding:0 14px 8px;font-size:11.5px;font-style:italic;color:#cbd5e1;line-height:1.4}"
    ".tw-body{padding:8px 14px 12px}"
    ".tw-row{display:flex;justify-content:space-between;align-items:baseline;gap:14px;padding:3px 0;"
    "border-bottom:1px solid rgba(255,255,255,.04)}"
    ".tw-row:last-child{border-bottom:none}"
    ".tw-key{color:#94a3b8;font-size:12px;white-space:nowrap}"
    ".tw-val{font-weight:600;font-size:12px;color:#f8fafc;text-align:right;word-break:break-all}"
    "#tw-tip img{display:block;width:100%;max-height:210px;object-fit:contain;"
    "border-top:1px solid rgba(255,255,255,.07)}"
    "#tw-tip video{display:block;width:100%;border-top:1px solid rgba(255,255,255,.07)}"
    ".tw-html{padding:8px 14px;font-size:12px;border-top:1px solid rgba(255,255,255,.07)}"
    "[data-idx]{cursor:pointer;transition:opacity .25s,filter .2s,transform .25s}"
    "[data-idx]:hover{filter:brightness(1.12) saturate(1.08)}"
    ".tw-cpanel{position:absolute;bottom:10px;left:50%;transform:translateX(-50%);"
    "background:#0b0e18;color:#f1f5f9;border-radius:10px;padding:8px 16px;font-size:12px;"
    "font-family:-apple-system,Arial,sans-serif;box-shadow:0 8px 24px rgba(0,0,0,.4);z-index:20;"
    "white-space:nowrap;display:none}"
    ".tw-cls-x{cursor:pointer;color:#94a3b8;margin-left:6px;font-size:13px}"
    ".tw-cls-x:hover{color:#f87171}";

const std::string_view ENTRANCE_RULES =
    "svg rect[data-idx]{transform-box:fill-box;transform-origin:bottom center;"
    "animation:tw-bar .5s cubic-bezier(.22,.61,.36,1) both}"
    "svg rect[data-idx]:hover{transform:scaleY(1.03);filter:brightness(1.12) saturate(1.1)}"
    "svg circle[data-idx]{transform-box:fill-box;transform-origin:center;"
    "animation:tw-pop .42s cubic-bezier(.34,1.56,.64,1) both}"
    "svg circle[data-idx]:hover{transform:scale(1.3);filter:brightness(1.15)}"
    "svg path[data-idx]{transform-box:fill-box;transform-origin:center;"
    "animation:tw-arc .48s cubic-bezier(.22,.61,.36,1) both}"
    "svg path[data-idx]:hover{filter:brightness(1.1) drop-shadow(0 2px 8px rgba(0,0,0,.2))}"
    "svg polygon[data-idx]{transform-box:fill-box;transform-origin:center;"
    "animation:tw-fn .48s cubic-bezier(.22,.61,.36,1) both}"
    "svg line[data-idx]{animation:tw-i .45s cubic-bezier(.22,.61,.36,1) both}";

const std::string_view STILL_RULES =
    "svg rect[data-idx]{transform-box:fill-box;transform-origin:bottom center}"
    "svg rect[data-idx]:hover{transform:scaleY(1.03);filter:brightness(1.12) saturate(1.1)}"
    "svg circle[data-idx]{transform-box:fill-box;transform-origin:center}"
    "svg circle[data-idx]:hover{transform:scale(1.3);filter:brightness(1.15)}"
    "svg path[data-idx]{transform-box:fill-box;transform-origin:center}"
    "svg path[data-idx]:hover{filter:brightness(1.1) drop-shadow(0 2px 8px rgba(0,0,0,.2))}"
    "svg polygon[data-idx]{transform-box:fill-box;transform-origin:center}";

namespace {

// High-contrast and screen-reader rules. Their place differs between the two
// forms of the shell: end of block A for the one-call page, end of block B for
// the two halves.
constexpr std::string_view STYLE_ACCESS =
    "@media (prefers-contrast: more){"
    ".tw-xt,.tw-yt,.tw-xl,.tw-yl{fill:#1f2937!important}"
    ".tw-ax-x,.tw-ax-y{stroke:#000000!important;stroke-width:1.5!important}"
    ".tw-gl{stroke:#94a3b8!important}}"
    ".tw-sr-only{position:absolute;width:1px;height:1px;padding:0;margin:-1px;overflow:hidden;"
    "clip:rect(0,0,0,0);white-space:nowrap;border:0}";

// Page body and the entrance keyframes: the start of block B.
constexpr std::string_view STYLE_B_OPEN =
    "body{margin:0;background:transparent;display:flex;justify-content:center;padding:0}"
    "@keyframes tw-i{from{opacity:0;transform:translateY(8px) scale(.94)}}"
    "@keyframes tw-bar{from{opacity:0;transform:scaleY(0)}}"
    // Points pop in to their own opacity: the end of the animation names none,
    // so an invisible hover marker (opacity 0) stays invisible.
    "@keyframes tw-pop{0%{opacity:0;transform:scale(0)}70%{transform:scale(1.08)}"
    "100%{transform:scale(1)}}"
    "@keyframes tw-arc{from{opacity:0;transform:scale(.82) rotate(-6deg)}}"
    "@keyframes tw-fn{from{opacity:0;transform:scaleX(.7) translateY(8px)}}";

// The background rule: the end of block B.
constexpr std::string_view STYLE_B_CLOSE = ".tw-bg{fill:#ffffff}";

constexpr std::string_view MAIN_OPEN = "<div role=\"main\"><h1 class=\"tw-sr-only\">";
constexpr std::string_view WRAP_OPEN = "</h1><div id=\"twp";
constexpr std::string_view WRAP_STYLE =
    "\" style=\"position:relative;display:inline-block;border-radius:12px;overflow:hidden;"
    "box-shadow:0 2px 8px rgba(0,0,0,.07),0 0 0 1px rgba(0,0,0,.04)\">";

constexpr std::string_view PANELS =
    "<div class=\"tw-sel-ov\" style=\"display:none\"></div><div class=\"tw-cpanel\"></div>";
constexpr std::string_view SCRIPT_WRAP =
    "');if(!wrap)return;wrap.removeAttribute('id');\n"
    "var svg=wrap.querySelector('svg:last-of-type')||wrap.querySelector('svg');if(!svg)return;var data=";
constexpr std::string_view DATA_END = ";\n\n";
constexpr std::string_view CLOSE = "</div></div></body></html>";


void put_title(std::string& page, std::string_view title) {
    page += kit::html_attr_esc(title.empty() ? DEFAULT_TITLE : title);
}

// Everything in front of the chart's SVG: the head with the title and both
// style blocks, the hidden page heading and the opened wrapper with its page
// id. `access_in_a` puts the accessibility rules at the end of block A.
void write_prefix(std::string& page, std::string_view title, std::uint64_t id, bool access_in_a,
                  std::string_view head = {}) {
    page += HEAD;
    put_title(page, title);
    page += "</title><style>";
    kit::append_text(page, TOOLTIP_STYLE);
    if (access_in_a) kit::append_text(page, STYLE_ACCESS);
    page += "</style><style>";
    page += STYLE_B_OPEN;
    kit::append_text(page, ENTRANCE_RULES);
    page += STYLE_B_CLOSE;
    if (!access_in_a) kit::append_text(page, STYLE_ACCESS);
    page += "</style>";
    // The page script's rescale of the value axis and the tick classifier
    // read the plot box by the kit's section; in the head, where a step
    // looking for the kit's sections on the page as built finds it at once.
    kit::append_text(page, plot_box_kit().text);
    kit::append_text(page, head);
    page += "</head><body>";
    page += MAIN_OPEN;
    put_title(page, title);
    page += WRAP_OPEN;
    kit::put_uint(page, id);
    page += WRAP_STYLE;
}

}  // namespace

void html_prefix(std::string& page, std::string_view title, std::uint64_t id, std::string_view head) {
    write_prefix(page, title, id, false, head);
}

void put_hover_script(std::string& page, std::uint64_t id, std::string_view hover_json, Links links) {
    page += PAGE_SCRIPT_OPEN;
    kit::put_uint(page, id);
    page += SCRIPT_WRAP;
    kit::append_text(page, hover_json);
    page += DATA_END;
    kit::append_text(page, PAGE_SCRIPT_MARKS);
    if (links == Links::by_ends) kit::append_text(page, PAGE_SCRIPT_LINK_NAMES);
    kit::append_text(page, PAGE_SCRIPT_REST);
}

void html_suffix(std::string& page, std::uint64_t id, std::string_view hover_json, Links links) {
    page += PANELS;
    put_hover_script(page, id, hover_json, links);
    page += CLOSE;
}

std::string build_chart_html(std::string_view title, std::string_view svg, std::string_view hover_json,
                             std::string_view head) {
    std::uint64_t id = next_chart_id();
    std::string page;
    kit::reserve_large(page, svg.size() + (title.empty() ? DEFAULT_TITLE.size() : title.size()) + hover_json.size() +
                                 head.size() + SHELL_RESERVE);
    write_prefix(page, title, id, true, head);
    kit::append_text(page, svg);
    html_suffix(page, id, hover_json);
    return page;
}

std::size_t wrapper_close(std::string_view page) {
    // The shell ends with the wrapper's and the main region's closing tags;
    // later edits may only add text between them and the first `</body>`.
    constexpr std::string_view DIV = "</div>";
    const std::size_t body = page.find("</body>");
    if (body == std::string_view::npos) return std::string_view::npos;
    const std::size_t main_close = page.substr(0, body).rfind(DIV);
    if (main_close == std::string_view::npos || main_close < DIV.size()) return std::string_view::npos;
    const std::size_t at = main_close - DIV.size();
    return page.substr(at, DIV.size()) == DIV ? at : std::string_view::npos;
}

}  // namespace tarn::hover
