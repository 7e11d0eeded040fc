/*
 * Builds SVG text by appending to the caller's page string, so the order of calls is the order of
 * the marks in the picture. Each text mark begins with the same position head, after which its
 * function adds font, class and escaped content. Tick labels are the exception: they end after the
 * start tag.
 */
#include "services/plot/default/plain_svg.h"

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::plain_svg {

namespace {

// Leaves the tag open after the y attribute: the caller goes on with attributes that begin with a
// space and writes the closing bracket itself.
void text_at(std::string& page, std::int64_t x, std::int64_t y) {
    page += "<text x=\"";
    kit::put_int(page, x);
    page += "\" y=\"";
    kit::put_int(page, y);
    page += '"';
}

constexpr std::string_view AXIS_TITLE_FONT =
    " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#374151\"";

}  // namespace

void title(std::string& page, std::string_view title, std::int64_t x) {
    page += "<title>";
    // The fallback word goes into the title element only; an empty title draws no heading.
    if (title.empty()) page += "Chart";
    else kit::escape_xml(page, title);
    page += "</title>";
    if (title.empty()) return;
    text_at(page, x, 22);
    page +=
        " text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"14\" "
        "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
    kit::escape_xml(page, title);
    page += "</text>";
}

// Shown and hidden lines share the class tw-gl, so hidden ones can be found and shown without
// writing the page anew.
void grid_line(std::string& page, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, bool visible) {
    page += "<line x1=\"";
    kit::put_int(page, x1);
    page += "\" y1=\"";
    kit::put_int(page, y1);
    page += "\" x2=\"";
    kit::put_int(page, x2);
    page += "\" y2=\"";
    kit::put_int(page, y2);
    page += visible ? "\" stroke=\"#e2e8f0\" stroke-width=\"0.5\" class=\"tw-gl\"/>"
                    : "\" stroke=\"#e2e8f0\" stroke-width=\"0.5\" class=\"tw-gl\" style=\"display:none\"/>";
}

// The anchor and cls texts are written unescaped, so they must be plain attribute text.
void tick_open(std::string& page, std::int64_t x, std::int64_t y, std::string_view anchor, std::string_view cls) {
    text_at(page, x, y);
    page += " text-anchor=\"";
    page += anchor;
    page += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\" class=\"";
    page += cls;
    page += "\">";
}

void y_axis_title(std::string& page, std::string_view label, std::int64_t y) {
    if (label.empty()) return;
    text_at(page, 14, y);
    page += AXIS_TITLE_FONT;
    // The turn is about the text's own anchor point, so the label stays centred at height y and
    // reads upwards.
    tarn::common::attr_rotate(page, -90, 14, static_cast<double>(y), tarn::common::TURN_INT_COMMAS);
    page += " class=\"tw-yl\">";
    kit::escape_xml(page, label);
    page += "</text>";
}

void x_axis_title(std::string& page, std::string_view label, std::int64_t x, std::int64_t y) {
    if (label.empty()) return;
    text_at(page, x, y);
    page += AXIS_TITLE_FONT;
    page += " class=\"tw-xl\">";
    kit::escape_xml(page, label);
    page += "</text>";
}

}  // namespace tarn::plain_svg
