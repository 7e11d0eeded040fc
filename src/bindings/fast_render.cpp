/*
 * Writes a fixed-size SVG chart as text. The constructor settles the whole geometry from the chart
 * kind, and render() only reads it, appending the head, title, grid and axes to one string in
 * drawing order. The values reach the picture solely through their maximum, which sets the numbers
 * beside the grid lines.
 */
#include "bindings/fast_render.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::fast_render {
namespace {

constexpr std::size_t RESERVED_BYTES = 64 * 1024;

// Takes the margin off both sides and keeps at least 1, so a margin too wide for the picture can't
// give a zero or negative extent. For kind 0 the width gives 1000 - 2 * 300 = 400 and the height
// 800 - 600 = 200.
std::int32_t plot_extent(std::int32_t size, std::int32_t margin) {
    const float extent = std::max(1.0F, static_cast<float>(size) - 2.0F * static_cast<float>(margin));
    return kit::sat_i32(extent);
}

// Starts with a space, so calls can follow an element name or another attribute directly. The name
// is written unescaped and must be a plain attribute name.
void attr(std::string& out, std::string_view name, std::int64_t v) {
    out += ' ';
    out += name;
    out += "=\"";
    kit::put_int(out, v);
    out += '"';
}

}  // namespace

// Members are initialised in declaration order, so width, height and margin must stay declared
// before the two plot extents computed from them. Those extents are not updated if the public
// fields change later.
FastChartRenderer::FastChartRenderer(std::int32_t chart_kind, std::string title_text,
                                     std::vector<std::string> label_texts, std::vector<double> value_list)
    : title(std::move(title_text)),
      labels(std::move(label_texts)),
      values(std::move(value_list)),
      width(chart_kind == 0 ? 1000 : 1600),
      height(chart_kind == 0 ? 800 : 900),
      margin(chart_kind == 0 ? 300 : 80),
      plot_width(plot_extent(width, margin)),
      plot_height(plot_extent(height, margin)) {}

std::string FastChartRenderer::render() const {
    double scale_max = 0.0;
    for (double v : values)
        if (v > scale_max) scale_max = v;  // NaN compares false and is skipped
    // The floor of 1 covers empty, all-negative and small data: the grid then reads 0 to 1 in
    // steps of 0.2.
    scale_max = std::max(scale_max, 1.0);
    const double step = scale_max / 5.0;

    std::string out;
    out.reserve(RESERVED_BYTES);
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\"";
    attr(out, "width", width);
    attr(out, "height", height);
    out += " viewBox=\"0 0 ";
    kit::put_int(out, width);
    out += ' ';
    kit::put_int(out, height);
    out += "\" style=\"background:white\">";
    out +=
        "<defs><style>text{font-family:Arial,sans-serif;font-size:12px}.title{font-size:18px;font-weight:bold}"
        ".label{font-size:11px;fill:#666}.axis{stroke:#333;stroke-width:1.5}.grid{stroke:#e0e0e0;stroke-width:0.5}"
        "</style></defs>";
    out += "<text";
    attr(out, "x", width / 2);
    out += " y=\"30\" class=\"title\" text-anchor=\"middle\">";
    // The title is escaped, so a caller's text can never add markup to the picture.
    kit::escape_xml(out, title);
    out += "</text>";

    const std::int64_t m = margin;
    for (int i = 0; i <= 5; ++i) {
        // SVG y grows downwards, so i = 0 lands on the bottom edge and i = 5 on the top. For kind
        // 0 (margin 300, plot height 200), i = 1 gives 0.8 * 200 = 160 and y = 460.
        const double t = (static_cast<double>(i) / -5.0 + 1.0) * static_cast<double>(plot_height);
        const std::int64_t y = m + kit::sat_i32(t);
        out += "<line";
        attr(out, "x1", m - 5);
        attr(out, "y1", y);
        attr(out, "x2", m + plot_width);
        attr(out, "y2", y);
        out += " class=\"grid\"/><text";
        attr(out, "x", m - 10);
        attr(out, "y", y + 4);
        out += " class=\"label\" text-anchor=\"end\">";
        kit::put_f1(out, step * static_cast<double>(i));
        out += "</text>";
    }
    out += "<line";
    attr(out, "x1", m);
    attr(out, "y1", m);
    attr(out, "x2", m);
    attr(out, "y2", m + plot_height);
    out += " class=\"axis\"/><line";
    attr(out, "x1", m);
    attr(out, "y1", m + plot_height);
    attr(out, "x2", m + plot_width);
    attr(out, "y2", m + plot_height);
    out += " class=\"axis\"/></svg>";
    return out;
}

}  // namespace tarn::fast_render
