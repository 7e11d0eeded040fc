#include "services/plot/apply/layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "kit/numfmt.h"
#include "kit/page_values.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "kit/numread.h"
#include "services/plot/apply/page_text.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/tick_label_hang_js.inc"

constexpr double MIN_SCALE = 0.01;
constexpr double MAX_SCALE = 100.0;

// The chart's picture in its card: the svg child of each card selector.
std::string card_picture() {
    std::string out;
    std::string_view rest = hover::WRAPPER_SELECTORS;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        if (!out.empty()) out += ',';
        out += rest.substr(0, comma);
        out += ">svg";
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return out;
}

// Each tick label turns about its own box. A page that writes many labels
// gives the class to the group holding them (the compact bar page): there
// each text of the group turns, never the group about the row's middle. A
// label's selector weighs what the class alone weighs, so later rules for the
// class still win.
std::string turn_rule(std::string_view cls, std::string_view transform) {
    const std::string c(cls);
    return "." + c + ":where(:not(g)),:where(g." + c +
           ")>text{transform-box:fill-box;transform-origin:center;transform:" + std::string(transform) + "}";
}

std::string angle_rule(std::string_view cls, std::int32_t angle) {
    std::string turn;
    tarn::common::put_rotate_style(turn, angle, tarn::common::TurnNumber::Int);
    return turn_rule(cls, turn);
}

// The last x label often ends at the picture's right edge (its builder keeps
// it inside). Turned about its middle, a label reaches out sideways by half
// its turned box, half of (width * |cos| + height * |sin|), which for a short
// label is more than the half width it reached upright: the last label goes
// back by that excess, a share of its own width and of its font size (its
// box is about 1.15 em tall), and never forward, so it ends no further right
// than it did upright. None for a level or an upright turn.
std::string last_x_label_rule(std::int32_t angle, double sine, double cosine) {
    const double across = 50.0 * (1.0 - std::fabs(cosine)), drop = 0.5 * 1.15 * std::fabs(sine);
    if (drop < 0.005) return {};
    std::string rule =
        ".tw-xt:where(:not(g)):where(:nth-last-child(1 of .tw-xt)):where(:not(:nth-child(1 of .tw-xt))),"
        ":where(g.tw-xt)>text:where(:last-of-type):where(:not(:first-of-type))"
        "{transform:translateX(min(0px,calc(";
    kit::put_f2(rule, across);
    rule += "% - ";
    kit::put_f2(rule, drop);
    rule += "em))) ";
    tarn::common::put_rotate_style(rule, angle, tarn::common::TurnNumber::Int);
    rule += '}';
    return rule;
}

// The x labels turn about their middles. The first label stands by the value
// axis: where its raised end reaches back past its tick (it climbs by half its
// length times the slant's sine and reaches back by half its length times the
// cosine), it would run into the value axis's lowest label. That label hangs
// from the row the upright labels stand in instead: it drops by that climb,
// as a shift along its own slant and one back across (that shift's horizontal
// part), both shares of its own width, so that its middle stays over its
// tick. A label steeper than 60 degrees reaches back ever less and drops ever
// less (none upright on end), rather than run down into the axis title. The
// other labels, away from the value axis, keep their row's middle, and so
// does the first one of a picture whose labels stand in rows
// (`data-tw-label-rows`): it would hang onto the row under it.
std::string x_angle_rule(std::int32_t angle) {
    std::string rules = angle_rule("tw-xt", angle);
    const double turn = static_cast<double>(angle) * std::numbers::pi / 180;
    const double sine = std::sin(turn), cosine = std::cos(turn);
    rules += last_x_label_rule(angle, sine, cosine);
    const double along = (sine < 0 ? -50.0 : 50.0) * std::min(1.0, 2 * std::fabs(cosine));
    if (!(sine * cosine > 0) || std::fabs(along) < 0.005) return rules;
    rules += ".tw-xt:where(:not(g)):where(:nth-child(1 of .tw-xt)):where(:not([data-tw-label-rows] *)),"
             ":where(g.tw-xt)>text:where(:first-of-type):where(:not([data-tw-label-rows] *))"
             "{transform:translateX(";
    kit::put_f2(rules, -cosine * along);
    rules += "%) ";
    tarn::common::put_rotate_style(rules, angle, tarn::common::TurnNumber::Int);
    rules += " translateX(";
    kit::put_f2(rules, along);
    rules += "%)}";
    return rules;
}

// A picture drawn without a viewBox shows its drawing at one pixel a unit and
// cuts it at its own edges; a viewBox of the size it was drawn at makes any
// other size show the whole drawing in proportion, as pictures with a viewBox
// do. The start tag `tag` (from "<svg" up to its ">") gains one when it has
// none and both its sizes are positive; absent where it cannot (a size
// missing, or not a whole number of pixels).
std::optional<std::string> with_drawn_view(std::string_view tag) {
    if (tag.find("viewBox=") != std::string_view::npos) return std::string(tag);
    const std::int32_t w = hover::parse_attr_int(tag, "width=\"");
    const std::int32_t h = hover::parse_attr_int(tag, "height=\"");
    if (w <= 0 || h <= 0) return std::nullopt;
    std::string out(tag);
    out += " viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\"";
    return out;
}

// The width the picture of the start tag `tag` was drawn at: its viewBox's
// (the third of its four numbers), else its width attribute's; 0 where it has
// neither.
double drawn_width(std::string_view tag) {
    const std::size_t view = tag.find("viewBox=\"");
    if (view == std::string_view::npos) return hover::parse_attr_int(tag, "width=\"");
    std::string_view box = tag.substr(view + 9);
    box = box.substr(0, box.find('"'));
    for (int skip = 0; skip < 2; ++skip) {
        const std::size_t gap = box.find_first_of(" ,");
        if (gap == std::string_view::npos) return 0;
        const std::size_t next = box.find_first_not_of(" ,", gap);
        box = box.substr(next == std::string_view::npos ? box.size() : next);
    }
    return kit::read_decimal(box.substr(0, box.find_first_of(" ,"))).value_or(0);
}

// Whether the page's own document scrolls once its picture has grown: a page
// whose first picture is its card's, or one without a picture. A page whose
// first picture lies elsewhere (a dashboard, whose layers and panels are fitted
// to the window by the page itself, about its middle) stays where it stands:
// letting it scroll would align it to the window's left edge and then shrink
// it about its middle, away from the window.
bool scrolls_when_grown(std::string_view page) {
    const std::size_t svg = page.find("<svg");
    return svg == std::string_view::npos || own_picture(page, svg);
}

// A slanted x label hangs from its row once the page is laid out: the
// style turns it about its middle, which leaves half of it over the row.
std::string hang_x_labels(std::string page, std::int32_t angle) {
    if (angle % 180 == 0) return page;
    return put_with_kit(std::move(page), kit_of_imports(TICK_LABEL_HANG_JS_KIT),
                        "<script>" + std::string(TICK_LABEL_HANG_JS) + "</script>");
}

}  // namespace

std::string apply_axis_label_angle(std::string page, std::optional<std::int32_t> x_angle,
                                   std::optional<std::int32_t> y_angle) {
    std::string rules;
    if (x_angle) rules += x_angle_rule(*x_angle);
    if (y_angle) rules += angle_rule("tw-yt", *y_angle);
    page = hover::inject_style(std::move(page), rules);
    return x_angle ? hang_x_labels(std::move(page), *x_angle) : page;
}

std::string apply_rotate_labels(std::string page, std::int32_t angle) {
    return hang_x_labels(hover::inject_style(std::move(page), x_angle_rule(angle)), angle);
}

std::string apply_set_size(std::string page, std::optional<std::int32_t> width, std::optional<std::int32_t> height) {
    const std::size_t start = page.find("<svg");
    if (start == std::string::npos) return page;
    const std::size_t end = page.find('>', start);
    if (end == std::string::npos) return page;
    std::string tag = page.substr(start, end - start);
    const std::string was = tag;
    if (width) tag = replace_attr(tag, "width", std::to_string(*width));
    if (height) tag = replace_attr(tag, "height", std::to_string(*height));
    if (tag == was) return page;
    // A picture without a viewBox would be cut at its new edges (or left with
    // empty room): it keeps the whole drawing in proportion through a viewBox
    // of its old size. A layer of a larger layout (a dashboard's) stays as it
    // is; a picture without two sizes to take the viewBox from has nothing
    // drawn to a size to keep, and takes the new values as they are.
    if (was.find("viewBox=") == std::string::npos) {
        if (!own_picture(page, start)) return page;
        if (const auto viewed = with_drawn_view(was)) {
            tag = *viewed;
            if (width) tag = replace_attr(tag, "width", std::to_string(*width));
            if (height) tag = replace_attr(tag, "height", std::to_string(*height));
        }
    }
    page.replace(start, end - start, tag);
    // A picture made taller than the window stays reachable: the page's own
    // document scrolls down to it (a picture in a frame keeps the frame's
    // window).
    if (own_document_scrolls(page)) {
        page = let_window_scroll(std::move(page), SCROLLS_DOWN);
        if (width && *width > drawn_width(tag)) page = let_window_scroll(std::move(page), SCROLLS_ACROSS);
    }
    return page;
}

std::string apply_set_margin(std::string page, std::int32_t px) {
    // The margin is room inside the picture: the page around it keeps its
    // size, so a chart that fitted its window still fits.
    double gap = static_cast<double>(px) / 80.0;
    if (gap < 0) gap = 0;
    if (gap > 0.7) gap = 0.7;
    std::string ratio;
    kit::put_fixed(ratio, gap, 4);
    return put_step(std::move(page), Step::Margin,
                    {{"window.__tw_margin_px__", std::to_string(px)}, {"window.__tw_bar_gap__", std::move(ratio)}});
}

std::string apply_set_padding(std::string page, std::int32_t px) {
    // The padding grows the card around its picture. A card that then passes
    // the window can be scrolled to (the page hides overflow as built, which
    // would cut it), and one held to the window's width shows its picture
    // whole and smaller rather than cut: a picture drawn without a viewBox
    // takes one of its own size, which shows it as before wherever it keeps
    // that size.
    const bool scrolls = scrolls_when_grown(page);
    const std::size_t start = page.find("<svg");
    const std::size_t end = start == std::string::npos ? start : page.find('>', start);
    if (end != std::string::npos && own_picture(page, start)) {
        const std::string tag = page.substr(start, end - start);
        if (const auto viewed = with_drawn_view(tag); viewed && *viewed != tag)
            page.replace(start, end - start, *viewed);
    }
    page = hover::inject_style(std::move(page), std::string(hover::WRAPPER_SELECTORS) + ",.c3w{padding:" +
                                                    std::to_string(px) + "px!important;box-sizing:border-box}");
    // Only the page's own document scrolls: a chart in a frame keeps the
    // frame's window, where the methods that fit a chart to its window (a
    // legend, a subtitle) rely on it not scrolling.
    if (scrolls) return let_window_scroll(std::move(page), SCROLLS);
    return page;
}

std::string apply_scale(std::string page, double factor) {
    // A zoom, unlike a transform, sizes the picture's box on the page too, so
    // the card around it grows or shrinks with the drawing and hides none of
    // it. Only the card's own picture zooms: pictures placed in boxes of a
    // fixed size (a dashboard's) would be cut by them, and so would a chart in
    // a frame, whose width is the frame's: the page's own document takes the
    // rule, no embedded one. A picture grown larger keeps its own size rather
    // than the window's width, and the window scrolls to it. A factor without
    // a size (NaN, 0, negative, infinite) leaves the page as it is; the rest is
    // held to 1/100 to 100.
    if (!(factor > 0) || !std::isfinite(factor)) return page;
    factor = std::clamp(factor, MIN_SCALE, MAX_SCALE);
    const std::string picture = card_picture();
    std::string style = "<style>" + picture + "{zoom:" + kit::num(factor) + "}";
    if (factor > 1) {
        style += picture + "{width:auto!important;height:auto!important;max-width:none!important}";
        if (scrolls_when_grown(page)) style += SCROLLS;
    }
    style += "</style></head>";
    return hover::inject_before_own_head(std::move(page), style);
}

std::string apply_border_radius(std::string page, std::int32_t px) {
    return hover::inject_style(
        std::move(page),
        std::string(hover::WRAPPER_SELECTORS) + ",.c3w{border-radius:" + std::to_string(px) +
            "px!important;overflow:hidden}");
}

std::string apply_responsive(std::string page) {
    return hover::inject_style(std::move(page),
                                     "svg{width:100%!important;height:auto!important}");
}

std::string apply_bar_gap(std::string page, double ratio) {
    if (ratio < 0) ratio = 0;
    if (ratio > 0.95) ratio = 0.95;
    std::string gap;
    kit::put_fixed(gap, ratio, 4);
    return put_step(std::move(page), Step::BarGap, {{"window.__tw_bar_gap__", std::move(gap)}});
}

}  // namespace tarn::apply
