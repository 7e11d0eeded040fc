#include "services/plot/apply/overlay_kit.h"

#include <cmath>
#include <utility>

#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/methods/format.h"

namespace tarn::apply::overlay {

namespace {

#include "services/plot/apply/scripts/overlay_kit_js.inc"

// After the helpers: the target, the first picture or else the layer over a
// canvas line; a page with neither draws nothing.
constexpr std::string_view TARGET = "var S=document.querySelector('svg')||canvasLayer();if(!S)return;\n";

// A function of `params` whose body is `first`, the helpers, the target and
// then `steps`.
std::string kit_function(std::string_view params, std::string_view first, std::string_view steps) {
    std::string out = "(function(";
    out += params;
    out += "){";
    out += first;
    out += OVERLAY_KIT_JS;
    out += TARGET;
    out += steps;
    out += "\n})";
    return out;
}

}  // namespace

void Config::key(std::string_view k) {
    if (out_.size() > 1) out_ += ',';
    if (quoted_) out_ += '"';
    out_ += k;
    if (quoted_) out_ += '"';
    out_ += ':';
}

Config& Config::num(std::string_view k, double v) {
    key(k);
    methods::put_num(out_, v);
    return *this;
}

Config& Config::count(std::string_view k, std::uint64_t v) {
    key(k);
    out_ += std::to_string(v);
    return *this;
}

Config& Config::text(std::string_view k, std::string_view s) {
    key(k);
    methods::put_script_str(out_, s);
    return *this;
}

Config& Config::opt_text(std::string_view k, std::optional<std::string_view> s) {
    if (s) return text(k, *s);
    return raw(k, "null");
}

Config& Config::raw(std::string_view k, std::string_view literal) {
    key(k);
    out_ += literal;
    return *this;
}

double clamp_unit(double v) { return std::isnan(v) ? v : v < 0 ? 0 : v > 1 ? 1 : v; }

double clamp_percent(double v) { return std::isnan(v) ? v : v < 0 ? 0 : v > 100 ? 100 : v; }

std::string page_script(std::string_view feature, std::string_view steps) {
    std::string guard = "var C=window.__tw_";
    guard += feature;
    guard += "__;if(!C)return;";
    return kit_function("", guard, steps) + "();";
}

std::string page_function(std::string_view params, std::string_view steps) { return kit_function(params, "", steps); }

template <class P>
P add_on(P page, std::string_view feature, std::string_view config, std::string_view script) {
    std::string head = "window.__tw_";
    head += feature;
    head += "__=";
    head += config;
    head += ';';
    return insert(std::move(page), head, script);
}

std::string add(std::string page, std::string_view feature, std::string_view config, std::string_view script) {
    return add_on(std::move(page), feature, config, script);
}
html::Page add(html::Page page, std::string_view feature, std::string_view config, std::string_view script) {
    return add_on(std::move(page), feature, config, script);
}

template <class P>
P insert_on(P page, std::string_view head, std::string_view body, std::string_view tail) {
    return hover::inject_script(std::move(page), head, body, tail);
}

std::string insert(std::string page, std::string_view head, std::string_view body, std::string_view tail) {
    return insert_on(std::move(page), head, body, tail);
}
html::Page insert(html::Page page, std::string_view head, std::string_view body, std::string_view tail) {
    return insert_on(std::move(page), head, body, tail);
}

}  // namespace tarn::apply::overlay
