// Frozen: src/services/plot/utils/grid_pages.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include "services/plot/utils/grid_pages.h"

#include <optional>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/html/grid_page.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::oracle::path::utils {
using namespace ::tarn::utils;

namespace {

// Text content of an element: `&` and `<` as entities (so a heading cannot
// open markup of its own).
void put_content(std::string& out, std::string_view text) {
    // Each source byte is looked at once, so the ampersand of an entity just written is not
    // escaped again. Text that already holds an entity shows literally: `a&lt;b` becomes
    // `a&amp;lt;b`.
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else out += c;
    }
}

// A double-quoted attribute value: `&` first, then `"`.
void put_attr(std::string& out, std::string_view text) {
    // `<` and `>` pass through, since they cannot end a quoted value; the result is only fit for a
    // place between double quotes.
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
}

// Stops in the middle of the `.tw-prog` rule: build_slideshow must append the width number next,
// then the text that starts with `px;`.
constexpr std::string_view SLIDESHOW_HEAD =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
    "body{margin:0;padding:24px;background:#f0f2f5;display:flex;flex-direction:column;align-items:center;"
    "font-family:system-ui}"
    ".tw-ctrl{display:flex;gap:10px;margin-top:14px;align-items:center}"
    ".tw-btn{cursor:pointer;background:#6366f1;color:#fff;border:none;border-radius:8px;padding:7px 20px;"
    "font-size:14px;font-weight:600}"
    ".tw-btn:hover{background:#4f46e5}"
    ".tw-ctr{color:#64748b;font-size:13px;min-width:64px;text-align:center}"
    ".tw-prog{width:";

// Playback: show(i) wraps around both ways, the progress bar fills over one
// interval while playing, and viewers who prefer reduced motion start paused.
constexpr std::string_view PLAYBACK_SCRIPT_HEAD =
    "<script>(function(){var idx=0,timer=null,playing=true;"
    "var slides=document.querySelectorAll('[id^=\"tw-s-\"]');var n=slides.length;if(!n)return;"
    "var reduce=!!(window.matchMedia&&window.matchMedia('(prefers-reduced-motion: reduce)').matches);"
    "var ctr=document.getElementById('tw-c'),bar=document.getElementById('tw-b'),pb=document.getElementById('tw-play');"
    "var T=";
// Starts with the semicolon that ends `var T=`, so the interval has to be written directly before
// it. The double modulo in show is needed because `%` keeps the sign in JavaScript: with 3 slides,
// show(-1) gives -1, then 2, then index 2, the last slide. The 20 ms delay lets the bar's reset to
// 0% take effect before its transition is switched on. A click while playing calls play again,
// which restarts the timer and gives the new slide a full interval.
constexpr std::string_view PLAYBACK_SCRIPT_TAIL =
    ";function show(i){idx=((i%n)+n)%n;for(var k=0;k<n;k++)slides[k].style.display=k===idx?'':'none';"
    "ctr.textContent=(idx+1)+' / '+n;bar.style.transition='none';bar.style.width='0%';"
    "if(playing)setTimeout(function(){if(!playing)return;bar.style.transition='width '+T+'ms linear';bar.style.width='100%';},20);}"
    "function play(){clearInterval(timer);playing=true;pb.textContent='\\u275a\\u275a';"
    "pb.setAttribute('aria-label','Pause slideshow');timer=setInterval(function(){show(idx+1);},T);}"
    "function pause(){clearInterval(timer);timer=null;playing=false;pb.textContent='\\u25b6';"
    "pb.setAttribute('aria-label','Play slideshow');bar.style.transition='none';}"
    "document.getElementById('tw-p').addEventListener('click',function(){show(idx-1);if(playing)play();});"
    "document.getElementById('tw-n').addEventListener('click',function(){show(idx+1);if(playing)play();});"
    "pb.addEventListener('click',function(){if(playing)pause();else play();});"
    "show(0);if(reduce)pause();else play();})();</script>";

}  // namespace

std::string build_grid(std::string_view request) {
    const auto req = chart_input::parse_all(request);
    const auto& opts = req.opts;
    // Absent means 2 columns, and an explicit 0 is raised to 1.
    std::uint64_t cols = opts.cols ? (*opts.cols == 0 ? 1 : *opts.cols) : 2;
    // The comparison comes before the cast, so a negative gap turns into 0 instead of wrapping to
    // a huge unsigned number.
    std::uint32_t gap = opts.gap ? (*opts.gap < 1 ? 0u : static_cast<std::uint32_t>(*opts.gap)) : 16u;
    std::string background;
    // The request's background wins whenever it is present, even as an empty string; GLOBAL_BG is
    // consulted only without one.
    if (opts.background) background = *opts.background;
    else if (GLOBAL_BG) background = *GLOBAL_BG;
    else background = "transparent";
    // A named static list lets the reference below bind to either operand; a temporary there would
    // make the conditional copy all the pages.
    static const std::vector<std::string> NONE;
    const std::vector<std::string>& charts = req.args.charts ? *req.args.charts : NONE;
    // The title is passed as a present value even when empty, whereas build_slideshow drops an
    // empty one.
    return pages::build_grid_page(charts, cols, std::optional<std::string>(req.title), gap, background);
}

std::string build_slideshow(std::string_view request) {
    const auto req = chart_input::parse_all(request);
    // Without slides the answer is an empty string, not an empty page. From here on there is at
    // least one slide, which the starting counter `1 / n` relies on.
    if (!req.args.charts || req.args.charts->empty()) return {};
    const auto& charts = *req.args.charts;
    const auto& opts = req.opts;
    const std::int32_t width = opts.width.value_or(900);
    const std::int32_t height = opts.height.value_or(520);
    const std::uint32_t interval = opts.interval_ms.value_or(2500);
    std::optional<std::string> heading;
    // An empty title counts as absent and falls back to the label; if that is empty too, no
    // heading is drawn.
    if (!req.title.empty()) heading = req.title;
    else if (opts.label && !opts.label->empty()) heading = *opts.label;
    const std::size_t n = charts.size();

    // Size estimate to avoid regrowth, not a limit: one 16000-byte chart adds 16000 + 1000 + 320,
    // so 21416 bytes are reserved with the base.
    std::size_t total = 4096;
    for (const auto& c : charts) total += c.size() + c.size() / 16 + 320;
    std::string out;
    out.reserve(total);
    out += SLIDESHOW_HEAD;
    kit::put_int(out, width);
    out +=
        "px;height:4px;background:#e2e8f0;border-radius:2px;margin-top:10px;overflow:hidden}"
        ".tw-bar{height:100%;background:#6366f1;border-radius:2px;width:0%}</style></head><body>";
    if (heading) {
        out +=
            "<div style=\"color:#1e293b;font-family:system-ui;font-size:22px;font-weight:700;text-align:center;"
            "margin-bottom:16px\">";
        put_content(out, *heading);
        out += "</div>";
    }
    out += "<div role=\"region\" aria-label=\"";
    // The same heading is escaped separately here because a double quote would end the attribute.
    if (heading) put_attr(out, *heading);
    else out += "Slideshow";
    out += "\">";
    for (std::size_t i = 0; i < n; ++i) {
        // The script finds slides by the `tw-s-` prefix and shows them in document order; ids
        // count from 0, titles from 1.
        out += "<iframe id=\"tw-s-";
        kit::put_uint(out, i);
        out += "\" title=\"Slide ";
        kit::put_uint(out, i + 1);
        out += " of ";
        kit::put_uint(out, n);
        out += "\" style=\"";
        // Only the first slide starts visible, in step with the counter's initial 1.
        if (i > 0) out += "display:none;";
        out += "width:";
        kit::put_int(out, width);
        out += "px;height:";
        kit::put_int(out, height);
        out += "px;border:none;border-radius:12px;overflow:hidden;box-shadow:0 2px 12px rgba(0,0,0,.1)\" srcdoc=\"";
        // As the slideshow writes its slides now: < and > as entities too.
        kit::html_attr_esc(out, charts[i]);
        out += "\"></iframe>";
    }
    out +=
        "</div><div class=\"tw-ctrl\">"
        "<button class=\"tw-btn\" id=\"tw-p\" aria-label=\"Previous slide\">&#9664;</button>"
        "<button class=\"tw-btn\" id=\"tw-play\" aria-label=\"Pause slideshow\">&#10074;&#10074;</button>"
        "<div class=\"tw-ctr\" id=\"tw-c\" role=\"status\" aria-live=\"polite\">1 / ";
    kit::put_uint(out, n);
    out +=
        "</div><button class=\"tw-btn\" id=\"tw-n\" aria-label=\"Next slide\">&#9654;</button></div>"
        "<div class=\"tw-prog\"><div class=\"tw-bar\" id=\"tw-b\"></div></div>";
    // The script looks up slides and buttons as soon as it runs, so it must follow their markup;
    // placed earlier it would find no slides and return.
    out += PLAYBACK_SCRIPT_HEAD;
    kit::put_uint(out, interval);
    out += PLAYBACK_SCRIPT_TAIL;
    out += "</body></html>";
    return out;
}

}  // namespace tarn::oracle::path::utils
