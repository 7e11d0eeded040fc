/*
 * Writes the root element of a chart picture, its background and its title texts as markup
 * appended to a string. The root openers share small helpers that leave a tag or even a quote
 * unfinished, so the next piece must follow at once. The background goes in straight after the
 * root tag, so whatever is drawn later lies over it. Caller text is XML-escaped where it enters
 * the page, and an empty title or axis label draws no visible text.
 */
#include "services/plot/statistical/common/svg_document.h"

#include <algorithm>

#include "kit/css_colour.h"
#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::common {
namespace {

constexpr std::string_view ROOT_HEAD = "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"group\" width=\"";
constexpr std::string_view BACKGROUND = "<rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>";

// The root's opening and its pixel size, the closing quote of the height
// to be written by the caller.
void root_open(std::string& out, std::int32_t width, std::int32_t height) {
    // The tag stops inside the height value because callers continue differently: some go on to a
    // viewBox, the fixed picture only closes the quote.
    out += ROOT_HEAD;
    kit::put_int(out, width);
    out += "\" height=\"";
    kit::put_int(out, height);
}

// The viewBox equals the pixel size, so one drawing unit is one pixel until the picture is shown
// at another size.
void root_sizes(std::string& out, std::int32_t width, std::int32_t height) {
    root_open(out, width, height);
    out += "\" viewBox=\"0 0 ";
    kit::put_int(out, width);
    out += ' ';
    kit::put_int(out, height);
    out += '"';
}

// The layout word, the end of the root's tag and the background.
void root_close(std::string& out, std::string_view layout) {
    kit::put_layout(out, layout);
    out += '>';
    out += BACKGROUND;
}

// `<text x="{x}" y="{y}"`, the attributes that follow to be added by the caller.
void text_at(std::string& out, std::int32_t x, std::int32_t y) {
    // Leaves the tag open, so a caller must add its attributes, the ">" and the closing tag.
    out += "<text x=\"";
    kit::put_int(out, x);
    out += "\" y=\"";
    kit::put_int(out, y);
    out += '"';
}

}  // namespace

void svg_open(std::string& out, std::int32_t width, std::int32_t height, std::string_view layout) {
    root_sizes(out, width, height);
    root_close(out, layout);
}

// The two sizes act as a scale: a 1600 by 1200 view in an 800 by 600 picture is shown at half
// size, and marks are placed in view units.
void svg_open_scaled(std::string& out, std::int32_t width, std::int32_t height, double view_width,
                     double view_height) {
    root_open(out, width, height);
    out += "\" viewBox=\"0 0 ";
    kit::put_f2(out, view_width);
    out += ' ';
    kit::put_f2(out, view_height);
    out += '"';
    root_close(out, kit::LAYOUT_NONE);
}

void svg_open_fixed(std::string& out, std::int32_t width, std::int32_t height) {
    root_open(out, width, height);
    out += '"';
    root_close(out, kit::LAYOUT_NONE);
}

void svg_open_rescalable(std::string& out, std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top,
                         std::int32_t plot_width, std::int32_t plot_height, std::string_view layout,
                         std::span<const std::string_view> series) {
    // `root_close` can't be used here, since the series names have to be written between the
    // layout word and the end of the tag.
    root_sizes(out, width, height);
    kit::put_plot_box(out, left, top, plot_width, plot_height);
    kit::put_layout(out, layout);
    if (!series.empty()) {
        // The names are built as JSON first and XML-escaped as a whole afterwards. The JSON's own
        // double quotes would otherwise end the attribute; a script reading the attribute gets
        // them back unescaped and can parse the array.
        std::string names = "[";
        for (std::size_t k = 0; k < series.size(); ++k) {
            if (k > 0) names += ',';
            kit::put_json_string(names, series[k], kit::JSON_DOCUMENT);
        }
        names += ']';
        out += " data-tw-series=\"";
        kit::escape_xml(out, names);
        out += '"';
    }
    out += '>';
    out += BACKGROUND;
}

void svg_title(std::string& out, std::string_view title, std::int32_t x, std::int32_t y, std::string_view card) {
    // The title child is written even for an empty title, so the picture still has an accessible
    // name; only the visible text is skipped below.
    out += "<title>";
    if (title.empty()) {
        out += "Chart";
    } else {
        kit::escape_xml(out, title);
    }
    out += "</title>";
    if (title.empty()) return;
    text_at(out, x, y);
    out += " text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"15\" font-weight=\"700\" ";
    if (card.empty()) {
        out += "fill=\"#1a202c\"";
    } else {
        std::string ink;
        // The card colour decides between a light ink (0xe2e8f0) and a dark one (0x1a202c).
        kit::put_hex_color(ink, kit::text_ink(card, 0xe2e8f0, 0x1a202c));
        // The ink is written twice because a fill attribute yields to any stylesheet rule, while
        // an inline style outranks ordinary ones.
        out += "fill=\"" + ink + "\" style=\"fill:" + ink + "\"";
    }
    out += " class=\"tw-ttl\">";
    kit::escape_xml(out, title);
    out += "</text>";
}

std::int32_t title_centre(std::string_view title, std::int32_t x, std::int32_t width) {
    // A 15-pixel bold letter is drawn at most about 8 pixels wide.
    constexpr double LETTER = 8.0;
    std::size_t letters = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped, so a two-byte letter counts once.
    for (const char c : title) letters += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    // Half the estimated width plus a 2-pixel margin: 10 letters give 8 * 10 / 2 + 2 = 42.
    const double half = LETTER * static_cast<double>(letters) / 2.0 + 2.0;
    const double w = width;
    // This test must come before the clamp, whose lower bound may not exceed its upper one. With
    // 10 letters and width 80, 84 >= 80 returns 40.
    if (2.0 * half >= w) return width / 2;
    // In a 400-pixel picture those 10 letters keep their centre within 42 to 358, so x = 20 moves
    // to 42 and x = 200 stays.
    return static_cast<std::int32_t>(std::clamp(static_cast<double>(x), half, w - half));
}

void svg_heading(std::string& out, std::string_view title, std::int32_t x, std::int32_t y) {
    if (title.empty()) return;
    text_at(out, x, y);
    out +=
        " text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" "
        "font-size=\"15\" font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
    kit::escape_xml(out, title);
    out += "</text>";
}

NameBox heading_box(std::string_view title, std::int32_t x, std::int32_t y) {
    // Has to change together with the font size in `svg_heading`, or the box no longer matches the
    // drawn text.
    constexpr double HEADING_PX = 15;  // the font-size svg_heading writes
    return name_box(title, x, y, 0, HEADING_PX);
}

// The id joins prefix and number, so prefix "p" and id 7 give "p7". The prefix is copied without
// escaping and must be fit for an attribute as it stands.
void svg_canvas_open(std::string& out, std::string_view id_prefix, std::uint64_t id, std::int32_t width,
                     std::int32_t height, std::string_view title) {
    out += R"(<svg id=")";
    out += id_prefix;
    kit::put_uint(out, id);
    out += R"(" width=")";
    kit::put_int(out, width);
    out += R"(" height=")";
    kit::put_int(out, height);
    out += '"';
    kit::put_layout(out, kit::LAYOUT_CANVAS);
    // As a block the picture leaves the text line, where an inline one would sit on the baseline
    // with a gap below it.
    out += R"( style="display:block"><rect class="tw-bg" width="100%" height="100%"/>)";
    if (title.empty()) return;
    out += R"(<text x=")";
    kit::put_int(out, width / 2);
    out += R"(" y="22" text-anchor="middle" font-family="-apple-system,Arial,sans-serif" font-weight="700" )"
           R"(font-size="15" fill="#1a202c" class="tw-ttl">)";
    kit::escape_xml(out, title);
    out += "</text>";
}

void svg_x_label(std::string& out, std::string_view label, std::int32_t x, std::int32_t y) {
    if (label.empty()) return;
    text_at(out, x, y);
    out +=
        " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
        "fill=\"#6b7280\" class=\"tw-xl\">";
    kit::escape_xml(out, label);
    out += "</text>";
}

// The anchor is the middle of the plot height: top 38 and height 301 give 38 + 150 = 188.
void svg_y_label(std::string& out, std::string_view label, std::int32_t x, std::int32_t top, std::int32_t height) {
    if (label.empty()) return;
    // Wrapping 32-bit arithmetic, done in unsigned so an extreme top never
    // overflows a signed int.
    const auto y = static_cast<std::int32_t>(static_cast<std::uint32_t>(top) + static_cast<std::uint32_t>(height / 2));
    text_at(out, x, y);
    out +=
        " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
        "fill=\"#6b7280\"";
    // The turn is about the text's own anchor, so the label stays centred on that point; a turn
    // about the origin would carry it away from the axis.
    attr_rotate(out, -90, x, y, TURN_INT_COMMAS);
    out += " class=\"tw-yl\">";
    kit::escape_xml(out, label);
    out += "</text>";
}

}  // namespace tarn::common
