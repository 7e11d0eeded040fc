// The HTML exporter of the C interface: wraps an SVG picture the embedding
// program already has into an interactive, self-contained page (tooltips from
// labels and values, drag selection, zoom buttons), or saves that page with a
// copy of its style sheet (s.css) and script (s.js) beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/html/state_export.h"

namespace tarn::html_export {

enum class Theme : std::uint8_t { Light = 0, Dark = 1, Third = 2 };

// The page's style sheet, also written to s.css.
extern const std::string_view EXPORTER_STYLE;
// The page's script, also written to s.js.
extern const std::string_view EXPORTER_SCRIPT;

struct HtmlExporter {
    std::string title = "TarnWick";
    // Kept with the handle; no output depends on them.
    std::int32_t width = 0;
    std::int32_t height = 0;
    Theme theme = Theme::Light;
    std::string svg;
    std::vector<std::string> labels;
    std::vector<double> values;
    std::optional<state_export::ChartState> state;

    std::string build_html() const;
    // Writes s.css, s.js and the page; false at the first write that fails
    // (a FIFO, device or socket at one of the three paths is refused, never
    // waited on).
    bool save(const std::string& path) const;
};

// Theme byte of the C interface: 1 dark, 2 the third theme, anything else light.
Theme theme_from_byte(std::uint8_t byte);

// The directory a page path's s.css and s.js go to: the path without its last
// component, or "." when it has no directory part.
std::string save_directory(std::string_view path);

}  // namespace tarn::html_export
