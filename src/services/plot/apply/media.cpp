/*
 * Lays one text, video or image element over a finished chart by building an SVG fragment as a
 * string and injecting it before the closing svg tag. The fractions in the overlay are held to
 * 0..1 and scaled by the picture's size, which is read from the page first. A circle shape adds a
 * clip path ahead of the element, and the element then refers to it by an identifier numbered for
 * this call.
 */
#include "services/plot/apply/media.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/media_overlay.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"

namespace tarn::apply {

namespace {

// NaN is tested by name because both comparisons are false for it, and it would otherwise reach
// the attributes as a coordinate.
double unit(double v) { return std::isnan(v) ? 0.0 : v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v; }

// The leading space lets calls follow an element name or one another directly.
void attr(std::string& out, std::string_view name, double v, int decimals) {
    out += ' ';
    out += name;
    out += "=\"";
    kit::put_fixed(out, v, decimals);
    out += '"';
}

}  // namespace

std::string apply_add_media(std::string page, const MediaOverlay& m) {
    // The size must be read here, since `page` is moved from in the last statement.
    const auto [pw, ph] = hover::extract_svg_dims(page);
    const double W = pw, H = ph;
    const double X = unit(m.x) * W, Y = unit(m.y) * H;
    const double Wd = unit(m.width) * W, Hd = unit(m.height) * H;
    const double opacity = unit(m.opacity);
    const std::uint64_t n = hover::next_chart_id();
    const bool circle = kit::ascii_lower(m.shape) == "circle";

    std::string fragment;
    std::string clip;
    if (circle) {
        // The number keeps clip identifiers apart when several overlays land in one document,
        // where `url(#...)` would otherwise find another overlay's ellipse.
        const std::string id = "tw-media-clip-" + std::to_string(n);
        fragment += "<clipPath id=\"" + id + "\"><ellipse";
        // On a picture 800 wide, x 0.1 and width 0.5 give X 80 and Wd 400, so the centre is at 280
        // and the radius is 200.
        attr(fragment, "cx", X + Wd / 2, 2);
        attr(fragment, "cy", Y + Hd / 2, 2);
        attr(fragment, "rx", Wd / 2, 2);
        attr(fragment, "ry", Hd / 2, 2);
        fragment += "/></clipPath>";
        clip = " clip-path=\"url(#" + id + ")\"";
    }
    // The kind is compared exactly, unlike the shape: "Text" falls through to the image branch.
    if (m.kind == "text") {
        fragment += "<g" + clip + "><text";
        attr(fragment, "x", X + Wd / 2, 2);
        attr(fragment, "y", Y + Hd / 2, 2);
        fragment +=
            " text-anchor=\"middle\" dominant-baseline=\"middle\" font-family=\"-apple-system,Arial,sans-serif\"";
        // Half the box height, but at least 8: a box 40 high gives 20, one 10 high gives 8.
        attr(fragment, "font-size", std::max(Hd / 2, 8.0), 1);
        fragment += " fill=\"#1e293b\"";
        attr(fragment, "opacity", opacity, 3);
        fragment += '>';
        kit::escape_xml(fragment, m.src);
        fragment += "</text></g>";
    } else if (m.kind == "video") {
        fragment += "<foreignObject";
        attr(fragment, "x", X, 2);
        attr(fragment, "y", Y, 2);
        attr(fragment, "width", Wd, 2);
        attr(fragment, "height", Hd, 2);
        attr(fragment, "opacity", opacity, 3);
        fragment += clip;
        fragment += "><video xmlns=\"http://www.w3.org/1999/xhtml\" src=\"";
        kit::escape_xml(fragment, media_overlay::resolve_src("video", m.src));
        fragment += "\" width=\"100%\" height=\"100%\" style=\"object-fit:cover;";
        if (circle) fragment += "border-radius:50%;";
        fragment += "\" autoplay loop muted playsinline></video></foreignObject>";
    } else {
        fragment += "<image";
        attr(fragment, "x", X, 2);
        attr(fragment, "y", Y, 2);
        attr(fragment, "width", Wd, 2);
        attr(fragment, "height", Hd, 2);
        attr(fragment, "opacity", opacity, 3);
        fragment += " preserveAspectRatio=\"xMidYMid slice\" href=\"";
        kit::escape_xml(fragment, media_overlay::resolve_src("image", m.src));
        fragment += '"';
        fragment += clip;
        fragment += "/>";
    }
    // The closing tag is part of the fragment, so further content has to be appended above this
    // line to stay inside the picture.
    fragment += "</svg>";
    return hover::inject_before_svg_close(std::move(page), fragment);
}

}  // namespace tarn::apply
