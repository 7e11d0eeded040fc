// The HTML page shell every ordinary chart page is written into: a fixed head
// with the tooltip and animation styles, the `twp{N}` wrapper around the chart's
// SVG, the selection overlay, the control panel and the page script with the
// hover data. Page edits, themes and chart methods rely on the exact text here.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::hover {

// The last style block the post pass writes into a built page's head, after
// the builder's own: pictures and frames keep to the window's width. Every
// style block after it was written by an option or a method.
inline constexpr std::string_view RESPONSIVE_STYLE =
    "<style>html,body{max-width:100%;overflow:hidden}body>div{max-width:100%;min-width:0}"
    "svg{max-width:100%;width:100%;height:auto;display:block}"
    "canvas,.c3w,.tw-wrap,.chart-container{max-width:100%;overflow:hidden}</style>";

// The rule that lets a page's own document scroll down to a picture taller
// than the window, the body clipping what stands past its sides as built (a
// chart's picture is held to the window's width): a builder whose picture
// grows with its rows lets the window scroll by it (`let_window_scroll`), as
// the size methods do.
inline constexpr std::string_view SCROLLS_DOWN = "html{overflow:auto!important}";
// The same rule as the style element `let_window_scroll` writes, for a
// builder that writes it with the page's head (`html_prefix`).
inline constexpr std::string_view SCROLLS_DOWN_STYLE = "<style>html{overflow:auto!important}</style>";
static_assert(SCROLLS_DOWN_STYLE.substr(7, SCROLLS_DOWN.size()) == SCROLLS_DOWN);

// Room a page takes besides its title, picture and hover data: everything
// the shell writes around them, and the style blocks the finishing steps
// insert into the head, so that a page is not moved to a larger buffer for a
// few hundred bytes. A builder that reserves room for its marks adds it.
inline constexpr std::size_t SHELL_RESERVE = 24668 + 8192;

// Page counter: 1 when the library is loaded; each page takes one id with a
// fetch-and-add (the first page is twp1). Never reset; wraps after 2^64-1.
extern std::atomic<std::uint64_t> CHART_ID;

// Takes the next page id from `CHART_ID`.
std::uint64_t next_chart_id();

// Page titles and other shell texts: & < > " become entities, the apostrophe stays.
std::string html_attr_esc(std::string_view text);

// The tooltip card's style rules (the card, its rows and navigation, media,
// marks with `data-idx` and the control panel), as every chart page and the
// dashboard page write them.
extern const std::string_view TOOLTIP_STYLE;

// The rules of the second style block that give the marks (`rect`, `circle`,
// `path`, `polygon` and `line` with `data-idx`) their entrance animation and
// hover effects, as the shell writes them; and the same rules without the
// entrance animation, which a page of many marks holds instead (the browser
// stalls while it animates thousands of marks at once). See entrance.h.
extern const std::string_view ENTRANCE_RULES;
extern const std::string_view STILL_RULES;

// How the page script opens: the wrapper's id follows.
inline constexpr std::string_view PAGE_SCRIPT_OPEN = "<script>(function(){\nvar wrap=document.getElementById('twp";

// Whether the picture's links (marks with `data-src` and `data-tgt`) carry
// their own names, or leave them out to be named by the two marks each links
// (`by_ends`: the page script then takes the part that names them).
enum class Links : bool { named, by_ends };

// Appends the page script bound to the wrapper `twp{id}`: it shows the cards
// of `hover_json` (slot i for the mark whose `data-idx` is i) for the marks of
// the wrapper's last `svg`. Ends with "})();</script>".
void put_hover_script(std::string& page, std::uint64_t id, std::string_view hover_json,
                      Links links = Links::named);

// Appends everything before the chart's SVG (doctype, head, styles, hidden
// heading, wrapper start tag `twp{id}`). The caller then writes its SVG.
// `head` is written last in the head (a builder's own style element).
void html_prefix(std::string& page, std::string_view title, std::uint64_t id, std::string_view head = {});

// Appends everything after the chart's SVG: overlay, control panel, page script
// with the hover JSON, closing tags. `id` must be the one given to `html_prefix`.
void html_suffix(std::string& page, std::uint64_t id, std::string_view hover_json, Links links = Links::named);

// The whole page around a finished SVG text, with a fresh page id.
// `head`: more of the head, written last in it (a scroll rule: `SCROLLS_DOWN_STYLE`).
std::string build_chart_html(std::string_view title, std::string_view svg, std::string_view hover_json,
                             std::string_view head = {});

// CSS selectors of the chart wrapper. The page script takes the wrapper's
// `twp{N}` id away once it has found it, so a rule that must keep reaching the
// wrapper afterwards also names it by its place in the shell: the element after
// the hidden heading of the page's main region.
inline constexpr std::string_view WRAPPER_SELECTORS = "[id^='twp'],[role='main']>h1+div";

// Where the chart wrapper's closing tag stands in a page written by this shell
// (an insertion there lands at the end of the positioned wrapper, after the
// page script), or npos when the page does not end the way the shell ends it.
std::size_t wrapper_close(std::string_view page);

}  // namespace tarn::hover
