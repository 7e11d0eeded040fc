#include "services/plot/statistical/bubble/render_bubble_html.h"

#include <array>
#include <string_view>
#include <vector>

#include "services/plot/default/scatter/render_scatter_canvas.h"
#include "services/plot/statistical/bubble/drawings.h"

namespace tarn::bubble {
namespace {

using Renderer = std::string (*)(const BubbleSpec&);
using theme::ChartTheme;

// The many-point page: equal-sized points on a canvas, coloured by category.
std::string render_canvas(const BubbleSpec& s) {
    std::vector<std::string_view> categories(s.categories.begin(), s.categories.end());
    scatter::ScatterCanvasInput in;
    in.title = s.title;
    in.x = s.x;
    in.y = s.y;
    in.categories = categories;
    in.palette = s.palette;
    in.x_label = s.x_label;
    in.y_label = s.y_label;
    in.colour = s.color_hex;
    in.width = s.width;
    in.height = s.height;
    in.gridlines = s.gridlines;
    in.show_regression = false;
    in.regression_type = "linear";
    return scatter::render_scatter_canvas_html_id(in).page;
}

// Row v draws variant v when no chart theme claims the page.
constexpr std::array<Renderer, BubbleVariant::COUNT> VARIANT_ROUTES{{
    &basic::render,
    &categorical::render,
    &labeled::render,
    &outlined::render,
    &negative::render,
    &split::render,
    &burst::render,
    &radial_rows::render,
}};

struct ThemeRoute {
    ChartTheme::Code theme;
    Renderer render;
};

// Chart themes with a renderer of their own take every variant.
constexpr std::array<ThemeRoute, 2> THEME_ROUTES{{
    {ChartTheme::Deluxe, &deluxe::render},
    {ChartTheme::Prism, &plasma::render},
}};

Renderer renderer_for(const BubbleSpec& s) {
    for (const ThemeRoute& t : THEME_ROUTES) {
        if (t.theme == s.theme) return t.render;
    }
    // Basic bubbles that carry categories are drawn as categorical ones.
    const BubbleVariant::Code key =
        s.variant == BubbleVariant::Basic && !s.categories.empty() ? BubbleVariant::Categorical : s.variant;
    const bool plain = key == BubbleVariant::Basic || key == BubbleVariant::Categorical;
    if (plain && s.x.size() > CANVAS_ABOVE) return &render_canvas;
    return VARIANT_ROUTES[key];
}

}  // namespace

std::string render_bubble_html(const BubbleSpec& spec) { return renderer_for(spec)(spec); }

}  // namespace tarn::bubble
