/*
 * Derives ready-to-use values from optional request fields, so that a caller need not handle an
 * absent hover text, palette or orientation itself, and expands numbered labels into plain texts.
 */
#include "services/plot/chart_input/types.h"

#include <string_view>

#include "kit/text.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::chart_input {

TextList NumberedTexts::texts() const {
    TextList out;
    out.reserve(numbers.size());
    // Names a, b with numbers 0, 1, 0 give a, b, a. The index is unchecked, so each number must be
    // below the size of `names`.
    for (const std::uint32_t n : numbers) out.push_back(names[n]);
    return out;
}

std::vector<hover::HoverSlot> ChartOpts::hj() const {
    if (!hover_json || hover_json->empty()) return {};
    return hover::parse_hover_json(*hover_json);
}

std::vector<std::uint32_t> ChartOpts::pal() const {
    if (palette && !palette->empty()) return *palette;
    return utils::global_pal();
}

bool ChartOpts::is_horiz() const {
    if (!orientation) return false;
    static constexpr std::string_view HORIZONTAL[] = {"h", "hbar", "hbox", "barh", "horiz", "rotated", "horizontal"};
    const std::string word = kit::ascii_lower(*orientation);
    for (std::string_view accepted : HORIZONTAL)
        if (word == accepted) return true;
    return false;
}

}  // namespace tarn::chart_input
