#include "services/plot/statistical/parallel/deluxe.h"

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/parallel/common.h"
#include "services/plot/statistical/theme/apply_chart_theme.h"

namespace tarn::parallel::deluxe {

namespace {

constexpr common::AxisStyle AXIS{"#334155", "1", "#94a3b8", "#94a3b8", true};
// The dark card the variant paints behind the whole picture.
constexpr std::string_view CARD = "#080d1a";
constexpr common::BarLegend LEGEND{"width=\"12\" height=\"3\" rx=\"1\"", " fill-opacity=\"0.9\"", 9, "#94a3b8"};

}  // namespace

std::string render(const ParallelSpec& spec) {
    const std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    std::string svg = common::open(spec, p.n_axes, p.n_rows, CARD);
    // The glow's region is the picture itself: room for the blur around every
    // line, and no larger than what is drawn.
    svg += "<defs><filter id=\"dlxpf\" filterUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"";
    kit::put_int(svg, spec.width);
    svg += "\" height=\"";
    kit::put_int(svg, spec.height);
    svg += "\"><feGaussianBlur stdDeviation=\"3\" result=\"bk\"/>"
           "<feMerge><feMergeNode in=\"bk\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter></defs>";
    for (std::size_t j = 0; j < p.n_axes; ++j) common::write_axis(svg, p, j, spec.axes[j], AXIS);

    // The glow is laid once on the group of every row's lines and dots, as
    // the theme lays its mark filter (theme::MARKS_GROUP): a browser paints
    // one filter, where one per line and dot took it seconds for a few rows.
    svg += "<g ";
    svg += theme::MARKS_GROUP;
    svg += "=\"\" filter=\"url(#dlxpf)\">";

    for (std::size_t i = 0; i < p.n_rows; ++i) {
        const std::vector<double>& values = spec.series[i];
        const std::uint32_t c = common::colour(spec, i);
        std::string head = "<polyline data-idx=\"";
        kit::put_uint(head, i);
        head += "\" data-series=\"";
        kit::put_uint(head, i);
        head += "\" data-lbl=\"";
        kit::escape_xml(head, spec.series_names[i]);
        head += "\" fill=\"none\" stroke=\"";
        kit::put_hex_color(head, c);
        std::string tail = "\" stroke-linejoin=\"round\" points=\"";
        const std::size_t n = values.size() < p.n_axes ? values.size() : p.n_axes;
        for (std::size_t j = 0; j < n; ++j) {
            if (j > 0) tail += ' ';
            common::put_point(tail, p.x(j), p.y(j, values[j]));
        }
        tail += "\"/>";
        svg += head;
        svg += "\" stroke-width=\"5\" stroke-opacity=\"0.08";
        svg += tail;
        svg += head;
        svg += "\" stroke-width=\"1.6\" stroke-opacity=\"0.9";
        svg += tail;
        common::write_dots(svg, p, values, c, kit::clamp_i32(static_cast<std::int64_t>(i)), 3.5, 1.0);
    }
    svg += "</g>";
    common::write_bar_legend(svg, spec, p, LEGEND);
    return common::finalize(std::move(svg), spec, p.fit_names, p.fit_ranges);
}

}  // namespace tarn::parallel::deluxe
