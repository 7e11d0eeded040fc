#include "services/plot/apply/text.h"

#include <utility>

#include "kit/json_string.h"
#include "kit/page_values.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

#include "services/plot/html/scripts/value_labels_js.inc"

// The kit's sections the value labels take, which a page that lacks them
// takes with it: the plot box section's, whose twRotate the script (one
// expression, which imports nothing) reads by hand for the turn of a label.
constexpr unsigned VALUE_TEXT_KIT = kit_of_imports("box");

// The value labels drawn once the document has been parsed, so that the
// settings of every text script of the page count.
std::string text_script(std::string_view settings) {
    std::string out = "<script>";
    out += settings;
    out += VALUE_LABELS_JS;
    out += "(1);</script>";
    return out;
}

void member_str(std::string& out, std::string_view key, std::optional<std::string_view> v) {
    if (!v) return;
    out += key;
    out += ':';
    kit::put_json_str(out, *v);
    out += ',';
}

void member_int(std::string& out, std::string_view key, std::optional<std::int32_t> v) {
    if (!v) return;
    out += key;
    out += ':';
    out += std::to_string(*v);
    out += ',';
}

constexpr std::string_view MERGE_HEAD = "window.__tw_text__=Object.assign(window.__tw_text__||{},{";

}  // namespace

std::string apply_font(std::string page, std::string_view name) {
    // The name stands between single quotes: a quote or backslash of its own
    // is written as a CSS escape, so it cannot end the string.
    std::string safe;
    for (char c : kit::style_text(name)) {
        if (c == '\'') safe += "\\27 ";
        else if (c == '\\') safe += "\\5c ";
        else safe += c;
    }
    return hover::inject_style(
        std::move(page), "svg text,body{font-family:'" + safe + "',system-ui,sans-serif!important}");
}

std::string apply_font_size(std::string page, std::uint32_t px) {
    return hover::inject_style(std::move(page),
                                     "svg text{font-size:" + std::to_string(px) + "px!important}");
}

std::string apply_text_font(std::string page, std::optional<std::string_view> family, std::optional<std::int32_t> size,
                            std::optional<std::string_view> color) {
    std::string settings(MERGE_HEAD);
    member_str(settings, "font_family", family);
    member_int(settings, "font_size", size);
    member_str(settings, "color", color);
    settings += "});";
    return put_with_kit(std::move(page), VALUE_TEXT_KIT, text_script(settings));
}

std::string apply_text_auto(std::string page, const TextAuto& s) {
    std::string settings = "window.__tw_text__={";
    member_str(settings, "format", s.format);
    member_str(settings, "position", s.position);
    member_int(settings, "angle", s.angle);
    member_int(settings, "font_size", s.font_size);
    member_str(settings, "color", s.color);
    settings += "};";
    return put_with_kit(std::move(page), VALUE_TEXT_KIT, text_script(settings));
}

std::string apply_text_position(std::string page, std::string_view position) {
    std::string settings(MERGE_HEAD);
    settings += "position:";
    kit::put_json_str(settings, position);
    settings += "});";
    return put_with_kit(std::move(page), VALUE_TEXT_KIT, text_script(settings));
}

std::string apply_text_angle(std::string page, std::int32_t degrees) {
    const std::string settings = std::string(MERGE_HEAD) + "angle:" + std::to_string(degrees) + "});";
    return put_with_kit(std::move(page), VALUE_TEXT_KIT, text_script(settings));
}

std::string apply_uniform_text(std::string page, std::int32_t min_size, std::string_view mode) {
    std::string settings = std::string(MERGE_HEAD) + "uniform_min:" + std::to_string(min_size) + ",uniform_mode:";
    kit::put_json_str(settings, mode);
    settings += "});";
    return put_with_kit(std::move(page), VALUE_TEXT_KIT, text_script(settings));
}

template <class P>
P apply_no_value_on(P page) {
    return hover::inject_style(std::move(page), NO_VALUE_RULE);
}

std::string apply_no_value(std::string page) { return apply_no_value_on(std::move(page)); }
html::Page apply_no_value(html::Page page) { return apply_no_value_on(std::move(page)); }

}  // namespace tarn::apply
