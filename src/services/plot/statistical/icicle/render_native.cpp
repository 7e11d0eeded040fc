/*
 * Prepares the hierarchy, packs its values into one string, writes a bare rectangle per visible
 * node and closes with a script that colours them. The node index ties the parts together: it is
 * the rectangle's data-idx, the key in CELLS and the position in the unpacked values. The page's
 * id joins the canvas, the script and the apply function.
 */
#include "services/plot/statistical/icicle/render_native.h"

#include "core/minmax.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/canvas_points/live_hooks.h"
#include "services/plot/canvas_points/pack.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/icicle/common.h"

namespace tarn::icicle {

NativeIciclePage render_icicle_family_native(std::string_view title, std::span<const std::string_view> labels,
                                             std::span<const std::string_view> parents, std::span<const double> values,
                                             const records::NativeChartOpts& opts) {
    NativeIciclePage out;
    out.id = hover::next_chart_id();
    std::string& page = out.page;
    const std::optional<common::Prepared> p =
        common::prepare_lists(labels, parents, values, {}, opts.width, opts.height, !title.empty());
    // With nothing to prepare, the page is the empty shell, and lo and range keep their defaults
    // of 0 and 1.
    if (!p) {
        hover::html_prefix(page, title, out.id);
        hover::html_suffix(page, out.id, "[]");
        return out;
    }

    const simd_ops::MinMax mm = simd_ops::find_minmax(p->values);
    const double spread = mm.max - mm.min;
    out.lo = mm.min;
    // The floor keeps the range above zero when all values are equal, so scaling by it cannot
    // divide by zero.
    out.range = spread > 1e-12 ? spread : 1e-12;
    const std::string packed = canvas_points::pack_scalar_i16(p->values, 1000, out.lo, out.range);

    page.reserve(p->count * 60 + 8192 + packed.size());
    hover::html_prefix(page, title, out.id);
    tarn::common::svg_canvas_open(page, "twicsvg", out.id, opts.width, opts.height, title);
    const double pw = p->plot_width, rh = p->row_height;
    for (std::size_t i : p->order) {
        const common::Span s = p->span[i];
        const common::Rect r{p->left + s.x0 * pw, p->top + p->depth[i] * rh, (s.x1 - s.x0) * pw, rh};
        // A node under half a pixel wide gets no rectangle but keeps its packed value, so later
        // indexes do not shift and CELLS may have gaps.
        if (!(r.w >= 0.5)) continue;
        page += R"(<rect class="cell" data-idx=")";
        kit::put_uint(page, i);
        page += '"';
        common::rect_attrs(page, r);
        page += R"( fill="#eeeeee" stroke="#fff" stroke-width="1"/>)";
    }
    page += "</svg><script>(function(){var svg=document.getElementById('twicsvg";
    kit::put_uint(page, out.id);
    page +=
        "');var CELLS=[];var els=svg.querySelectorAll('rect.cell');"
        "for(var k=0;k<els.length;k++){CELLS[parseInt(els[k].getAttribute('data-idx'))]=els[k];}";
    page += canvas_points::B64_DECODER;
    page += "var V=b64('";
    page += packed;
    page += "');";
    canvas_points::push_color_patch_js(page, out.id);
    // The first colouring goes through the same function later recolouring uses, passing each
    // index from 0 up with the unpacked values.
    page += "window['tw_apply_";
    kit::put_uint(page, out.id);
    page += "'](Array.from({length:V.length},function(_,i){return i;}),V);})();</script>";
    hover::html_suffix(page, out.id, "[]");
    return out;
}

}  // namespace tarn::icicle
