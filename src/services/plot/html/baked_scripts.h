// Scripts that the `Chart` constructor bakes into a page for the process-wide
// interactive settings. Each is one self-running function expression guarded
// by its own window flag, so a page baked twice still behaves once. All but
// the stagger script and the value labels end in "})()" and are followed by
// ";" where they are concatenated; the stagger script already ends in "();".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarn::html {

// Fade-in delay of 30 ms per mark (guard `__twa__`).
extern const std::string_view STAGGER_SCRIPT;
// Dashed cross-hair lines following the pointer (guard `__twc__`).
extern const std::string_view CROSSHAIR_SCRIPT;
// Wheel zoom, drag panning and double-click reset on the viewBox (guard `__twz__`).
extern const std::string_view ZOOM_SCRIPT;
// Download button that saves the page as chart.html (guard `__twe__`).
extern const std::string_view EXPORT_BUTTON_SCRIPT;
// Value labels on data marks, configured by `window.__tw_text__` (guard
// `__twt__`): a function expression, which the page as built calls with `()`
// (drawn at once) and the text methods with `(1)` (drawn once the document is
// parsed).
extern const std::string_view VALUE_LABEL_SCRIPT;
// Corner radius on every rectangle of one data point (the picture kit's
// twBarRule("mark"), from the plot box section, which goes before it), from
// `window.__tw_bar_r__` (guard `__twbr__`).
extern const std::string_view BAR_ROUNDING_SCRIPT;
// Classes unclassed tick labels as `tw-xt` / `tw-yt` by where they stand to
// the plot box (guard `__twac__`); it reads the box by the picture kit's plot
// box section (plot_box_kit.h), which goes before it.
extern const std::string_view AXIS_TICK_CLASSIFIER_SCRIPT;

// The value-label settings; absent members are not written.
struct ValueLabelSettings {
    std::optional<std::string> format;
    std::optional<std::string> position;
    std::optional<std::int32_t> angle;
    std::optional<std::int32_t> font_size;
    std::optional<std::string> color;
    std::optional<std::int32_t> uniform_min;
    std::optional<std::string> uniform_mode;
};

// "window.__tw_text__={format:\"...\",angle:45,};" (each present member
// followed by a comma; texts as JSON string literals safe inside a script).
std::string value_label_config(const ValueLabelSettings& s);

// "window.__tw_bar_r__={};" with the radius as a number when the text reads as
// a finite decimal number and does not end in "%", else as a string literal.
std::string corner_radius_assignment(std::string_view radius);

}  // namespace tarn::html
