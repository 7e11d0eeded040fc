/*
 * Draws one caller-defined line by writing a self-contained script into the page, with the line's
 * numbers as literals. The script opens a function, declares the style and geometry in a single
 * var statement, runs the shared frame code and then the body for the chosen kind of line. That
 * order matters, because the later parts use what the earlier ones declare.
 */
#include "services/plot/apply/overlay_trace.h"

#include <utility>

#include "kit/numfmt.h"
#include "kit/page_values.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/trace_frame_js.inc"
#include "services/plot/apply/scripts/trace_polyline_js.inc"
#include "services/plot/apply/scripts/trace_rule_js.inc"
#include "services/plot/apply/scripts/trace_segment_js.inc"

constexpr std::string_view DEFAULT_COLOR = "#ef4444";

// The sections of the picture kit a line's script takes, whichever its kind:
// its frame's imports (the kinds' own scripts import nothing).
constexpr unsigned TRACE_KIT = kit_of_imports(TRACE_FRAME_JS_KIT);

// The leading comma continues the open var statement, so this must follow an earlier declaration:
// x1 at 0.12345678 appends ",x1=0.1235".
void put_fraction(std::string& out, std::string_view name, double v) {
    out += ',';
    out += name;
    out += '=';
    kit::put_fixed(out, v, 4);
}

}  // namespace

std::string apply_trace(std::string page, const TraceLine& line) {
    // Given values win over the end points and the vertical flag, which are then ignored.
    const bool polyline = line.values.has_value();
    if (polyline && line.values->size() < 2) return page;
    std::string head = "(function(){var C=";
    kit::put_script_str(head, line.color.value_or(DEFAULT_COLOR));
    head += ",W=";
    kit::put_num(head, line.width.value_or(2.0));
    head += ",D=";
    const std::string_view dash = line.dash.value_or("");
    head += dash == "dashed" ? "\"6,4\"" : dash == "dotted" ? "\"2,4\"" : "null";
    std::string_view body;
    if (polyline) {
        head += ",V=[";
        for (std::size_t i = 0; i < line.values->size(); ++i) {
            if (i > 0) head += ',';
            kit::put_num(head, (*line.values)[i]);
        }
        head += ']';
        body = TRACE_POLYLINE_JS;
    } else {
        put_fraction(head, "x1", line.x1);
        put_fraction(head, "y1", line.y1);
        // A vertical rule has a single x, so x2 is not declared for it.
        if (!line.vertical) put_fraction(head, "x2", line.x2);
        put_fraction(head, "y2", line.y2);
        body = line.vertical ? TRACE_RULE_JS : TRACE_SEGMENT_JS;
    }
    head += ';';
    head += TRACE_FRAME_JS;
    return put_with_kit(std::move(page), TRACE_KIT, "<script>" + head + std::string(body) + "})();</script>");
}

}  // namespace tarn::apply
