/*
 * Edits a finished page as plain text to clip its picture to a circle or a regular polygon, or to
 * write a stamp over it. Both masks find the first svg start tag, put a clip path definition right
 * after it and point the tag at that definition by id. A page without a complete svg start tag
 * comes back unmasked. The stamp is built as one text element and handed over for insertion before
 * a closing svg tag, so it paints above what was drawn earlier.
 */
#include "services/plot/apply/masks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/numfmt.h"
#include "kit/numread.h"
#include "kit/text.h"
#include "services/plot/apply/page_text.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

// Held to 0..1; NaN passes (and is written "NaN").
double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Scales by 100 before writing, so 0.48 is written as 48 percent.
void put_percent(std::string& out, double fraction) {
    kit::put_f1(out, fraction * 100);
    out += '%';
}

// The span of the first `<svg` start tag, or nothing.
std::optional<std::pair<std::size_t, std::size_t>> svg_open_tag(std::string_view page) {
    const std::size_t svg = page.find("<svg");
    if (svg == std::string_view::npos) return std::nullopt;
    const std::size_t gt = page.find('>', svg);
    if (gt == std::string_view::npos) return std::nullopt;
    return std::pair{svg, gt};
}

// One half of a vertex ("74.00") as a fraction with four decimals ("0.7400");
// a half that does not read as a number counts as 0.
void put_fraction(std::string& out, std::string_view percent) {
    kit::put_fixed(out, kit::read_decimal(percent).value_or(0.0) / 100, 4);
}

}  // namespace

// A missing centre falls back to the middle and a missing radius to 0.48; given values are held to
// 0..1 first.
std::string apply_mask_circle(std::string page, std::optional<double> cx, std::optional<double> cy,
                              std::optional<double> r) {
    const auto tag = svg_open_tag(page);
    if (!tag) return page;
    std::string defs = "<defs><clipPath id=\"tw-cm\"><circle cx=\"";
    put_percent(defs, clamp01(cx.value_or(0.5)));
    defs += "\" cy=\"";
    put_percent(defs, clamp01(cy.value_or(0.5)));
    defs += "\" r=\"";
    put_percent(defs, clamp01(r.value_or(0.48)));
    defs += "\"/></clipPath></defs>";
    const auto [open, gt] = *tag;
    // The definition goes in behind the tag before the tag itself is changed: the other order
    // would shift gt and misplace it.
    page.insert(gt + 1, defs);
    // Only the start tag is searched, so a clip-path on an inner element does not count; one
    // already on the tag stays the only one.
    if (std::string_view(page).substr(open, gt - open + 1).find("clip-path") == std::string_view::npos)
        page.insert(gt, " clip-path=\"url(#tw-cm)\"");
    return page;
}

// Vertices lie on a circle of radius 48 about (50, 50), so they stay within 2..98 percent. Four
// sides without rotation give 0.9800,0.5000 then 0.5000,0.9800 then 0.0200,0.5000 then
// 0.5000,0.0200.
std::string poly_points(std::uint64_t sides, double rotation) {
    // Fewer than 3 sides, 0 included, become a triangle, which also keeps the division below from
    // a zero.
    const std::uint64_t n = std::min(std::max<std::uint64_t>(sides, 3), MAX_POLY_SIDES);
    const double step = 2 * std::numbers::pi / static_cast<double>(n);
    const double offset = rotation * std::numbers::pi / 180;
    std::string out;
    // A vertex takes 13 characters, such as 0.9800,0.5000, and a blank.
    out.reserve(n * 14);
    for (std::uint64_t j = 0; j < n; ++j) {
        const double angle = static_cast<double>(j) * step + offset;
        // The vertex in percent with two decimals, then as fractions.
        const std::string x = kit::fmt_fixed(std::cos(angle) * 48 + 50, 2);
        const std::string y = kit::fmt_fixed(std::sin(angle) * 48 + 50, 2);
        if (j > 0) out += ' ';
        put_fraction(out, x);
        out += ',';
        put_fraction(out, y);
    }
    return out;
}

std::string apply_mask_poly(std::string page, std::uint64_t sides, double rotation) {
    const auto tag = svg_open_tag(page);
    if (!tag) return page;
    std::string defs = "<defs><clipPath id=\"tw-poly\" clipPathUnits=\"objectBoundingBox\"><polygon points=\"";
    defs += poly_points(sides, rotation);
    defs += "\"/></clipPath></defs>";
    const auto [open, gt] = *tag;
    // Inserted first, while gt still holds; the attribute then goes in at the earlier position,
    // just after the tag's name.
    page.insert(gt + 1, defs);
    page.insert(open + 4, " clip-path=\"url(#tw-poly)\"");
    return page;
}

std::string apply_stamp(std::string page, const Stamp& s) {
    std::string fragment = "<text x=\"";
    kit::put_f1(fragment, s.x);
    fragment += "%\" y=\"";
    kit::put_f1(fragment, s.y);
    fragment += "%\" text-anchor=\"middle\" dominant-baseline=\"middle\" font-size=\"";
    kit::put_fixed0(fragment, s.size);
    fragment += "\" font-weight=\"900\" fill=\"";
    kit::escape_xml(fragment, s.color);
    // In the face the chart's own texts are written in, on the page and in
    // its exports alike.
    if (const std::string_view family = picture_font_family(page); !family.empty()) {
        // The leading quote ends the fill value; without a family the opacity piece ends it
        // instead.
        fragment += "\" font-family=\"";
        fragment += family;
    }
    fragment += "\" opacity=\"";
    kit::put_fixed3(fragment, clamp01(s.opacity));
    // The pointer passes through the stamp to the marks beneath.
    fragment += "\" pointer-events=\"none\" style=\"user-select:none;letter-spacing:0.08em;\">";
    fragment += escape_text(s.text);
    fragment += "</text></svg>";
    return hover::inject_before_svg_close(std::move(page), fragment);
}

}  // namespace tarn::apply
