/*
 * Appends the shared HTML and script fragments of a canvas page to the caller's string; nothing is
 * remembered between calls, so their order shapes the page. The canvas tag stays open from
 * put_canvas_open to put_canvas_close, leaving room for attributes such as those of
 * put_overlay_attrs. The markup and put_canvas_handles must get the same id, which ties the script
 * to its elements.
 */
#include "services/plot/canvas_points/page_frame.h"

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"

namespace tarn::canvas_points {

void put_canvas_open(std::string& page, std::uint64_t id, std::optional<std::string_view> aria_label) {
    page += "<div style=\"position:relative;display:inline-block\"><canvas id=\"twcv";
    kit::put_uint(page, id);
    if (aria_label) {
        page += "\" role=\"img\" aria-label=\"";
        kit::escape_xml(page, *aria_label);
    }
    // Ends whichever attribute came last: the id without a label, else aria-label.
    page += '"';
}

void put_canvas_close(std::string& page, std::uint64_t id, std::int32_t width, std::int32_t height,
                      const CanvasMarkup& m) {
    page += " width=\"";
    kit::put_int(page, width);
    page += "\" height=\"";
    kit::put_int(page, height);
    page += "\" style=\"";
    // Written unescaped, like tip_fade, so a double quote in it would end the attribute early.
    page += m.canvas_style;
    page += "\"></canvas><div id=\"twtip";
    kit::put_uint(page, id);
    page += "\" style=\"position:absolute;pointer-events:none;opacity:0;transition:opacity ";
    page += m.tip_fade;
    page +=
        ";background:#0b0e18;color:#f1f5f9;font:12px -apple-system,Arial,sans-serif;border-radius:8px;"
        "padding:6px 10px;white-space:nowrap;box-shadow:0 4px 16px rgba(0,0,0,.4);z-index:10\"></div></div>";
}

void put_canvas_markup(std::string& page, std::uint64_t id, std::int32_t width, std::int32_t height,
                       const CanvasMarkup& m) {
    put_canvas_open(page, id, m.aria_label);
    page += m.data;
    put_canvas_close(page, id, width, height, m);
}

void put_canvas_handles(std::string& page, std::uint64_t id) {
    // This script must run after the markup exists; otherwise getElementById gives null and
    // getContext throws.
    page += "var cv=document.getElementById('twcv";
    kit::put_uint(page, id);
    page += "'),ctx=cv.getContext('2d');var tip=document.getElementById('twtip";
    kit::put_uint(page, id);
    page += "');";
}

void put_overlay_attrs(std::string& page, std::int64_t pw, std::int64_t ph, double lo, double hi) {
    kit::put_plot_box(page, PLOT_LEFT, PLOT_TOP, pw, ph);
    kit::put_layout(page, kit::LAYOUT_CANVAS);
    page += " data-vr=\"";
    kit::put_script_number(page, lo);
    page += ',';
    kit::put_script_number(page, hi);
    page += '"';
}

int axis_decimals(double range) { return kit::decimals_apart(range / 5.0); }

void put_scale_number(std::string& page, double v, int decimals) {
    if (decimals > 2)
        kit::put_script_number(page, v);
    else
        kit::put_f2(page, v);
}

void put_decimals_attr(std::string& page, int decimals) {
    // Same limit as in put_scale_number, so the attribute appears just when the header numbers are
    // exact.
    if (decimals <= 2) return;
    page += " data-td=\"";
    kit::put_int(page, decimals);
    page += '"';
}

void put_plot_header(std::string& page, std::int64_t pw, std::int64_t ph, std::int32_t width, std::int32_t height) {
    // 56 and 36 repeat PLOT_LEFT and PLOT_TOP, which put_overlay_attrs writes; change them
    // together, or script and overlays place the box differently.
    page += "var pL=56,pT=36,pW=";
    kit::put_int(page, pw);
    page += ",pH=";
    kit::put_int(page, ph);
    page += ",W=";
    kit::put_int(page, width);
    page += ",H=";
    kit::put_int(page, height);
}

}  // namespace tarn::canvas_points
