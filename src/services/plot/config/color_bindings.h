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

// A label (compared byte for byte) and its colour, normally 0xRRGGBB.
struct Binding {
    std::string label;
    std::uint32_t color = 0;
};

// A colour text: every leading '#' dropped, the rest read as an unsigned
// 32-bit hexadecimal number (one optional leading '+'); anything unreadable
// (empty, a sign alone, another character, overflow) gives 0. Not masked.
std::uint32_t parse_color_text(std::string_view text);

// Merges `pairs` in order: a bound label keeps its position and takes the new
// colour, a new label is appended. False, with nothing changed, when the lock
// is poisoned.
bool bind(std::span<const Binding> pairs);

// Removes every binding. False, with nothing changed, when the lock is poisoned.
bool clear();

// A copy of the bindings in order, or nothing when the lock is poisoned.
std::optional<std::vector<Binding>> snapshot();

// The script element for `bindings` ("<script>...</script>"); the labels are
// written as JSON string literals, the colours as "#" and upper-case digits.
std::string binding_script(std::span<const Binding> bindings);

// The lock of the store. Exposed so that the chart method that reports a
// poisoned store, and tests, can see its state.
kit::PoisonMutex& store_lock();

}  // namespace tarn::config::color_bindings
