/*
 * Adds the movable heatmap frame by writing the chosen column names, row names and colour into a
 * configuration for a fixed browser script. The names are first turned into script array literals,
 * and the overlay kit then inserts configuration and script together.
 */
#include "services/plot/apply/overlay_cadrage.h"

#include <utility>

#include "kit/page_values.h"
#include "services/plot/apply/overlay_kit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/overlay_cadrage_js.inc"

// An empty span gives `[]`. A length above 1 means an item already follows the opening bracket, so
// a comma is due.
std::string text_list(std::span<const std::string> items) {
    std::string out = "[";
    for (const std::string& s : items) {
        if (out.size() > 1) out += ',';
        kit::put_script_str(out, s);
    }
    return out + ']';
}

}  // namespace

std::string apply_cadrage(std::string page, std::span<const std::string> cols,
                          std::optional<std::span<const std::string>> rows, std::optional<std::string_view> color) {
    static const std::string SCRIPT = overlay::page_script("cadrage", OVERLAY_CADRAGE_JS);
    // The lists go in through `raw` because they are already script text; `text` would turn each
    // into one string. Absent rows become null, which stays distinct from an empty list.
    const std::string cfg = overlay::Config(false)
                                .raw("c", text_list(cols))
                                .raw("r", rows ? text_list(*rows) : std::string("null"))
                                .text("f", color.value_or(CADRAGE_COLOR))
                                .done();
    return overlay::add(std::move(page), "cadrage", cfg, SCRIPT);
}

}  // namespace tarn::apply
