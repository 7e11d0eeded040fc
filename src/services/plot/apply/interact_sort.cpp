/*
 * Each edit writes its settings as globals ahead of a fixed script and adds both to the page as
 * one element. Choices from a closed list pass through `one_of` first, so the scripts meet known
 * words alone, while the free-text group name is quoted by `json_str`.
 */
#include "services/plot/apply/interact_sort.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_script_helpers.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/sort_bars_js.inc"
#include "services/plot/apply/scripts/tab_group_js.inc"

// The first entry of `known` is the default, so the order of the lists below matters. Matching is
// exact: `Asc` is not `asc` and falls back to `desc`. The result views either the caller's text or
// a string literal, so it stays valid after the local array is gone, but no longer than the
// caller's text.
template <std::size_t N>
std::string_view one_of(std::string_view text, const std::string_view (&known)[N]) {
    return std::find(std::begin(known), std::end(known), text) != std::end(known) ? text : known[0];
}

}  // namespace

std::string_view sort_order(std::string_view order) {
    constexpr std::string_view ORDERS[] = {"desc", "asc", "alpha", "alpha_desc", "none"};
    return one_of(order, ORDERS);
}

std::string_view group_position(std::string_view position) {
    constexpr std::string_view POSITIONS[] = {"top", "bottom", "left", "right"};
    return one_of(position, POSITIONS);
}

std::string apply_sort_by(std::string page, std::string_view order) {
    std::string fragment = "<script>window.__tw_sort__=";
    fragment += json_str(sort_order(order));
    fragment += ';';
    fragment += SORT_BARS_JS;
    fragment += "</script>";
    return put_with_kit(std::move(page), kit_of_imports(SORT_BARS_JS_KIT), fragment);
}

std::string apply_group(std::string page, std::string_view name, std::string_view position) {
    std::string fragment = "<script>window.__tw_group_name__=";
    fragment += json_str(name);
    fragment += ";window.__tw_group_pos__=";
    fragment += json_str(group_position(position));
    fragment += ';';
    fragment += TAB_GROUP_JS;
    fragment += "</script></body>";
    return hover::inject_before_body(std::move(page), fragment);
}

}  // namespace tarn::apply
