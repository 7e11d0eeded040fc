#include "services/plot/statistical/theme/apply_chart_theme.h"

#include "services/plot/statistical/theme/chart_theme.h"
#include "services/plot/statistical/theme/theme_filters.h"
#include "services/plot/statistical/theme/theme_styles.h"

namespace tarn::theme {
namespace {

constexpr std::string_view k3dContainer = "class=\"c3w\"";
constexpr std::string_view CHART_ID_ANCHOR = "id=\"tw";
constexpr std::string_view NO_CHART_ID = "tw-0";

// The selectors that get the mark filter, after ".tw-t-<key>".
constexpr std::string_view MARK_SELECTORS[] = {
    " svg circle[data-idx]",    " svg ellipse[data-idx]",     " svg path[data-idx]",    " svg polygon[data-idx]",
    " svg polyline[data-idx]",  " svg circle[data-series]",   " svg path[data-series]", " svg g[data-series] polygon",
    " svg g[data-series] path", " svg g[data-series] circle",
};

// Filter references that dedicated renderers write; the theme points them at
// its own mark filter.
constexpr std::string_view RENDERER_FILTERS[] = {"filter=\"url(#dlxgf)\"", "filter=\"url(#prsf)\""};

void replace_first(std::string& page, std::string_view anchor, std::string_view replacement) {
    const std::size_t at = page.find(anchor);
    if (at != std::string::npos) page.replace(at, anchor.size(), replacement);
}

void replace_all(std::string& page, std::string_view anchor, std::string_view replacement) {
    std::size_t at = page.find(anchor);
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(page.size());
    std::size_t from = 0;
    while (at != std::string::npos) {
        out.append(page, from, at - from);
        out += replacement;
        from = at + anchor.size();
        at = page.find(anchor, from);
    }
    out.append(page, from, std::string::npos);
    page = std::move(out);
}

// The value of the first id attribute that begins with "tw": the chart
// wrapper's id on every ordinary chart page.
std::string chart_id_of(const std::string& page) {
    const std::size_t at = page.find(CHART_ID_ANCHOR);
    if (at == std::string::npos) return std::string(NO_CHART_ID);
    const std::size_t start = at + 4;  // after id="
    const std::size_t end = page.find('"', start);
    if (end == std::string::npos) return std::string(NO_CHART_ID);
    return page.substr(start, end - start);
}

// The chart id without its leading "tw" repetitions (twp7 -> p7, tw-0 -> -0).
// The filter ids built from it stand in a single-quoted attribute and in CSS
// url() references, so any character beyond letters, digits, '-' and '_' is
// written as '_'; page ids of chart pages never hold one.
std::string id_rest(std::string_view chart_id) {
    while (chart_id.starts_with("tw")) chart_id.remove_prefix(2);
    std::string rest(chart_id);
    for (char& c : rest) {
        const bool safe =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!safe) c = '_';
    }
    return rest;
}

std::string themed_3d_page(std::string page, const ThemeStyle& style) {
    std::string css = "body{}.c3w{box-shadow:";
    css += style.box_shadow;
    css += "!important}.c3w canvas{filter:";
    css += style.canvas_filter;
    css += "!important}</style>";
    replace_first(page, "</style>", css);
    return page;
}

std::string themed_svg_page(std::string page, ChartTheme::Code code, const ThemeStyle& style) {
    const std::string_view key = ChartTheme::key(code);
    const std::string chart_id = chart_id_of(page);
    const std::string mark_id = std::string(key) + "-" + id_rest(chart_id);
    const std::string bar_id = mark_id + "-f";
    const std::string theme_class = "tw-t-" + std::string(key);

    std::string css;
    for (std::size_t i = 0; i < std::size(MARK_SELECTORS); ++i) {
        if (i) css += ',';
        css += '.';
        css += theme_class;
        css += MARK_SELECTORS[i];
    }
    css += "{filter:url(#" + mark_id + ") ";
    css += style.mark_shadow;
    css += "!important}." + theme_class + " svg rect[data-idx]{filter:url(#" + bar_id + ") ";
    css += style.mark_shadow;
    css += "!important}";
    if (page.find(MARKS_GROUP) != std::string::npos) {
        // Chromium paints a filter per element it lies on: on a group it is
        // painted once for all the marks, which on many marks is the
        // difference between seconds and milliseconds before the page shows.
        const std::string group = "." + theme_class + " svg g[" + std::string(MARKS_GROUP) + "]";
        css += group + "{filter:url(#" + mark_id + ") ";
        css += style.mark_shadow;
        css += "!important}" + group + " [data-idx]," + group + " [data-series]{filter:none!important}";
    }
    // The marks' glow spreads over the furniture's grey texts near them (a
    // bar's name under it): they take a deeper grey, and under a background
    // method's colours a halo in the background's colour, which holds the
    // glow off their glyphs. Texts on marks keep their paint.
    css += ":where(." + theme_class + " svg text:is([fill='#6b7280'],[fill='#64748b'])"
           ":not([data-idx],[data-tw-own-ink])){fill:#4b5563;paint-order:stroke;stroke:var(--tw-ground);"
           "stroke-width:.25em;stroke-linejoin:round}";

    const std::string id_attr = "id=\"" + chart_id + "\"";
    replace_all(page, id_attr, id_attr + " class=\"" + theme_class + "\"");
    replace_first(page, "</title>", "</title><style>" + css + "</style>");
    replace_first(page, "</svg>", "<defs>" + mark_filter(code, mark_id) + bar_filter(code, bar_id) + "</defs></svg>");
    const std::string own_filter = "filter=\"url(#" + mark_id + ")\"";
    for (std::string_view fixed : RENDERER_FILTERS) replace_all(page, fixed, own_filter);
    return page;
}

}  // namespace

void apply_chart_theme(html::Page& page, std::string_view name) {
    // A theme without a style of its own leaves the page as it is.
    if (theme_style(ChartTheme::from_str(name)) == nullptr) return;
    page.edit([name](std::string text) { return apply_chart_theme(std::move(text), name); });
}

std::string apply_chart_theme(std::string page, std::string_view name) {
    const ChartTheme::Code code = ChartTheme::from_str(name);
    const ThemeStyle* style = theme_style(code);
    if (style == nullptr) return page;
    if (page.find(k3dContainer) != std::string::npos) return themed_3d_page(std::move(page), *style);
    return themed_svg_page(std::move(page), code, *style);
}

}  // namespace tarn::theme
