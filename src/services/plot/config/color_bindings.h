// Colours pinned to labels for the whole process, and the page edit that
// repaints the marks carrying those labels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/poison_mutex.h"
#include "services/plot/html/page.h"

namespace tarn {

// Inserts the binding script before the first `</body>` of the page and of
// every embedded `srcdoc` document. With no bindings, or when the store's lock
// is poisoned, the page comes back unchanged. Never fails.
std::string apply_global_color_bindings(std::string page);
void apply_global_color_bindings(html::Page& page);

}  // namespace tarn

namespace tarn::config::color_bindings {

// A label (compared byte for byte) and its colour, normally 0xRRGGBB, with
// the opacity a colour text gave it (0xFF: opaque).
struct Binding {
    std::string label;
    std::uint32_t color = 0;
    std::uint8_t alpha = 0xFF;
};

// The colour of a colour text, as the kit's colour reader reads it (the CSS
// colour names in any letter case, #rgb, #rgba, #rrggbb, #rrggbbaa, rgb(),
// hsl(), "transparent"): 0xRRGGBB and the opacity 0 to 0xFF, each rounded.
// Nothing for a text that names no colour ("", "#", "#12345g", "blurple").
struct TextColour {
    std::uint32_t color = 0;
    std::uint8_t alpha = 0xFF;
};
std::optional<TextColour> read_color_text(std::string_view text);

// Merges `pairs` in order: a bound label keeps its position and takes the new
// colour, a new label is appended. False, with nothing changed, when the lock
// is poisoned.
bool bind(std::span<const Binding> pairs);

// Removes every binding. False, with nothing changed, when the lock is poisoned.
bool clear();

// A copy of the bindings in order, or nothing when the lock is poisoned.
std::optional<std::vector<Binding>> snapshot();

// The script element for `bindings` ("<script>...</script>"); the labels are
// written as JSON string literals, the colours as "#" and upper-case digits,
// two more for the opacity of a colour that is not opaque.
std::string binding_script(std::span<const Binding> bindings);

// The lock of the store. Exposed so that the chart method that reports a
// poisoned store, and tests, can see its state.
kit::PoisonMutex& store_lock();

}  // namespace tarn::config::color_bindings
