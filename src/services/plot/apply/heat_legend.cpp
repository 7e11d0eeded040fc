#include "services/plot/apply/heat_legend.h"

#include <optional>
#include <utility>

#include "kit/numfmt.h"
#include "services/plot/apply/colour.h"
#include "services/plot/apply/page_text.h"
#include "services/plot/html/page_shell.h"

namespace tarn::apply {

namespace {

// Also the marker of a page that already has a strip.
constexpr std::string_view SHADOW = "box-shadow:0 2px 8px rgba(0,0,0,.25),0 0 0 1px rgba(255,255,255,.15)";
// The labels stand beside the strip on its inner side, towards the chart, so
// that a strip at an edge of the clipped wrapper keeps its labels inside it.
constexpr std::string_view LABEL_LOOK = "font-size:10px;color:#94a3b8;font-family:-apple-system,Arial,sans-serif";

struct Stops {
    std::string_view vertical;
    std::string_view horizontal;
};
constexpr Stops COLORBAR_STOPS{"linear-gradient(to top,#00008f,#00ffff,#00ff00,#ffff00,#ff0000)",
                               "linear-gradient(to right,#00008f,#00ffff,#00ff00,#ffff00,#ff0000)"};
constexpr Stops HEATIFY_STOPS{"linear-gradient(to top,#6366f1,#06b6d4,#22c55e,#fbbf24,#ef4444)",
                              "linear-gradient(to right,#6366f1,#06b6d4,#22c55e,#fbbf24,#ef4444)"};

bool is_3d(std::string_view page) { return page.find("class=\"c3w\"") != std::string_view::npos; }

std::pair<double, double> value_range(std::string_view page) {
    std::optional<std::pair<double, double>> r;
    if (is_3d(page)) {
        r = extract_bracket_range(page);
    } else {
        r = extract_attr_range(page, "data-v=\"");
        if (!r) r = extract_attr_range(page, "data-y=\"");
    }
    return r.value_or(std::pair{0.0, 1.0});
}

std::string strip(std::string_view page, std::string_view position, const Stops& stops) {
    struct Place {
        std::string_view name, placement;
        int width, height;
        std::string_view label_side, min_end, max_end;
    };
    static constexpr Place PLACES[] = {
        {"right", "top:50%;right:10px;transform:translateY(-50%)", 14, 150, "right:18px", "bottom:0", "top:0"},
        {"left", "top:50%;left:10px;transform:translateY(-50%)", 14, 150, "left:18px", "bottom:0", "top:0"},
        {"top", "top:10px;left:50%;transform:translateX(-50%)", 150, 14, "top:16px", "left:0", "right:0"},
        {"bottom", "bottom:10px;left:50%;transform:translateX(-50%)", 150, 14, "bottom:16px", "left:0", "right:0"},
    };
    const Place* place = &PLACES[0];
    for (const Place& p : PLACES)
        if (p.name == position) place = &p;
    const auto [lo, hi] = value_range(page);
    std::string out = "<div style=\"position:absolute;";
    out += place->placement;
    out += ";width:" + std::to_string(place->width) + "px;height:" + std::to_string(place->height) + "px;background:";
    out += place->width < place->height ? stops.vertical : stops.horizontal;
    out += ";border-radius:4px;";
    out += SHADOW;
    out += ";z-index:50\">";
    const auto label = [&](std::string_view end, double value) {
        out += "<span style=\"position:absolute;";
        out += place->label_side;
        out += ';';
        out += LABEL_LOOK;
        out += ';';
        out += end;
        out += "\">";
        kit::put_fixed(out, value, 2);
        out += "</span>";
    };
    label(place->min_end, lo);
    label(place->max_end, hi);
    out += "</div>";
    return out;
}

// The strip on the page itself (embedded documents are not touched): inside
// the first `</button></div>` of a 3D page, else at the end of the positioned
// chart wrapper, so its offsets are measured from the chart; a page without
// the shell's wrapper takes it before the last `</div>` ahead of `</body>`.
std::string insert_strip(std::string page, bool three_d, const std::string& bar) {
    if (three_d) {
        constexpr std::string_view ANCHOR = "</button></div>";
        const std::size_t at = page.find(ANCHOR);
        if (at == std::string::npos) return page;
        page.insert(at + std::string_view("</button>").size(), bar);
        return page;
    }
    if (const std::size_t at = hover::wrapper_close(page); at != std::string::npos) {
        page.insert(at, bar);
        return page;
    }
    const std::size_t body = page.find("</body>");
    if (body == std::string::npos) return page;
    const std::size_t div = std::string_view(page).substr(0, body).rfind("</div>");
    if (div == std::string::npos) return page;
    page.insert(div, bar);
    return page;
}

}  // namespace

html::Page apply_colorbar(html::Page page, std::string_view position) {
    page.edit([position](std::string text) { return apply_colorbar(std::move(text), position); });
    return page;
}

std::string apply_colorbar(std::string page, std::string_view position) {
    if (page.find(SHADOW) != std::string::npos) return page;
    const std::string bar = strip(page, position, COLORBAR_STOPS);
    const bool three_d = is_3d(page);
    return insert_strip(std::move(page), three_d, bar);
}

std::string apply_heatify(std::string page, std::string_view position) {
    const bool had_strip = page.find(SHADOW) != std::string::npos;
    const bool three_d = is_3d(page);
    const std::string bar = strip(page, position, HEATIFY_STOPS);
    page = apply_gradient(std::move(page), std::nullopt);
    if (had_strip) return page;
    return insert_strip(std::move(page), three_d, bar);
}

}  // namespace tarn::apply
