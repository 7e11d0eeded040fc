/*
 * Builds each widget as one string by appending to a local buffer. Caller texts are escaped by
 * put_esc, either directly as element content or through esc before attr, while event_attr escapes
 * the id itself. The functions share no state, and dropdown_html joins the options made by
 * option_html.
 */
#include "webapp/components.h"

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::webapp::components {

namespace {

// Leaves > and the single quote as they are, so the result fits element text and double-quoted
// attributes but not single-quoted ones.
void put_esc(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        default: out += c;
        }
    }
}

// Writes the value unchanged: callers pass it through esc first, or give a fixed word or a number.
void attr(std::string& out, std::string_view name, std::string_view escaped_value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += escaped_value;
    out += '"';
}

// An event attribute: `twSendEvent('{id}', {value})`, the id written as the
// content of a script string and that script as an attribute value, so any id
// reaches the page script as the text it is.
void event_attr(std::string& out, std::string_view name, std::string_view id, std::string_view value) {
    // Script escaping comes first because the browser undoes the attribute escaping before it
    // reads the script.
    std::string quoted;
    kit::push_js_str(quoted, id);
    out += ' ';
    out += name;
    out += "=\"twSendEvent('";
    put_esc(out, quoted);
    out += "', ";
    // A script expression written as it stands, so it must hold no double quote, which would end
    // the attribute.
    out += value;
    out += ")\"";
}

}  // namespace

std::string esc(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    put_esc(out, text);
    return out;
}

std::string number(double v) {
    std::string out;
    kit::put_shortest_named(out, v);
    return out;
}

std::string button_html(std::string_view id, std::string_view label) {
    std::string out = "<button";
    attr(out, "id", esc(id));
    // The inner quotes make the value the literal text click, whereas this.value in other widgets
    // is evaluated when the event fires.
    event_attr(out, "onclick", id, "'click'");
    out += '>';
    put_esc(out, label);
    out += "</button>";
    return out;
}

std::string slider_html(std::string_view id, double min, double max, double step, double value) {
    std::string out = "<input";
    attr(out, "type", "range");
    attr(out, "id", esc(id));
    attr(out, "min", number(min));
    attr(out, "max", number(max));
    attr(out, "step", number(step));
    attr(out, "value", number(value));
    event_attr(out, "oninput", id, "this.value");
    out += '>';
    return out;
}

std::string checkbox_html(std::string_view id, std::string_view label, bool checked) {
    std::string out = "<label";
    attr(out, "for", esc(id));
    out += "><input";
    attr(out, "type", "checkbox");
    attr(out, "id", esc(id));
    if (checked) out += " checked";
    event_attr(out, "onchange", id, "this.checked ? 'true' : 'false'");
    out += "> ";
    put_esc(out, label);
    out += "</label>";
    return out;
}

std::string option_html(std::string_view option, std::string_view selected) {
    std::string out = "<option";
    attr(out, "value", esc(option));
    // Compared before escaping. Each option equal to selected gets the mark, and if none is equal
    // no option is marked.
    if (option == selected) out += " selected";
    out += '>';
    put_esc(out, option);
    out += "</option>";
    return out;
}

std::string dropdown_html(std::string_view id, std::span<const std::string_view> options, std::string_view selected) {
    std::string out = "<select";
    attr(out, "id", esc(id));
    event_attr(out, "onchange", id, "this.value");
    out += '>';
    for (std::string_view option : options) out += option_html(option, selected);
    out += "</select>";
    return out;
}

std::string text_input_html(std::string_view id, std::string_view value, std::string_view placeholder) {
    std::string out = "<input";
    attr(out, "type", "text");
    attr(out, "id", esc(id));
    attr(out, "value", esc(value));
    attr(out, "placeholder", esc(placeholder));
    event_attr(out, "oninput", id, "this.value");
    out += '>';
    return out;
}

}  // namespace tarn::webapp::components
