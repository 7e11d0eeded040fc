#include "services/plot/statistical/facet/facet_page.h"

#include <algorithm>
#include <limits>

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::facet {
namespace {

// Spacing of the page's CSS, in pixels.
constexpr std::int64_t GAP = 14;           // grid gap
constexpr std::int64_t BODY_SPACING = 32;  // 16 pixels of body padding on each side
constexpr std::int64_t LABEL = 22;         // label under each frame
constexpr std::int64_t TITLE = 27;         // 15-pixel title text and its 12-pixel margin

using Wide = __int128;

// Sizes from absurd requests are clamped to the 64-bit range instead of
// wrapping around.
std::int64_t clamp64(Wide v) {
    const Wide lo = std::numeric_limits<std::int64_t>::min();
    const Wide hi = std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::clamp(v, lo, hi));
}

struct ContentSize {
    std::int64_t width;
    std::int64_t height;
};

ContentSize content_size(const Layout& layout, std::size_t group_count) {
    const Wide cols = static_cast<Wide>(layout.cols);
    const Wide rows = std::max<Wide>(1, (static_cast<Wide>(group_count) + cols - 1) / cols);
    const Wide width = cols * layout.cell_width + GAP * (cols - 1) + BODY_SPACING;
    const Wide height = rows * (static_cast<Wide>(layout.cell_height) + LABEL) + GAP * (rows - 1) + BODY_SPACING +
                        (layout.title.empty() ? 0 : TITLE);
    return {clamp64(width), clamp64(height)};
}

}  // namespace

void append_cell(std::string& grid, std::string_view cell_page, std::string_view label, const Layout& layout) {
    grid += "<div class=\"tw-facet-cell\" style=\"width:";
    kit::put_int(grid, layout.cell_width);
    grid += "px\"><iframe class=\"tw-facet-frame\" style=\"width:";
    kit::put_int(grid, layout.cell_width);
    grid += "px;height:";
    kit::put_int(grid, layout.cell_height);
    grid += "px;border:0;background:transparent\" loading=\"lazy\" srcdoc=\"";
    grid += kit::html_attr_esc(cell_page);
    grid += "\"></iframe><div class=\"tw-facet-label\">";
    grid += kit::html_text_esc(label);
    grid += "</div></div>";
}

std::string facet_page(const Layout& layout, std::size_t group_count, std::string_view grid) {
    const std::string title = kit::html_text_esc(layout.title);
    const ContentSize size = content_size(layout, group_count);
    std::string page;
    page.reserve(grid.size() + 2 * title.size() + 1024);
    page += "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>";
    page += title;
    page += "</title><meta name=\"tw-content-size\" content=\"";
    kit::put_int(page, size.width);
    page += 'x';
    kit::put_int(page, size.height);
    page += "\"><style>*{box-sizing:border-box}";
    page +=
        "body{margin:0;padding:16px;font-family:-apple-system,BlinkMacSystemFont,'Segoe UI',Roboto,"
        "sans-serif;background:transparent}";
    page += ".tw-facet-title{font-size:15px;font-weight:600;margin:0 0 12px;color:inherit}";
    page += ".tw-facet-grid{display:grid;grid-template-columns:repeat(";
    kit::put_uint(page, layout.cols);
    page += ",minmax(";
    kit::put_int(page, layout.cell_width);
    page += "px,1fr));gap:14px}.tw-facet-cell{display:flex;flex-direction:column;align-items:center}";
    // The label is the page's soft text: three quarters of the page's ink,
    // and on a background a method paints, that background's soft ink, which
    // reads there at full strength.
    page +=
        ".tw-facet-label{margin-top:4px;font-size:12px;font-weight:500;"
        "color:var(--tw-ink-soft,color-mix(in srgb,currentColor 75%,transparent));text-align:center}";
    page += "</style></head><body>";
    if (!layout.title.empty()) {
        page += "<p class=\"tw-facet-title tw-ttl\">";
        page += title;
        page += "</p>";
    }
    page += "<div class=\"tw-facet-grid\">";
    page += grid;
    page += "</div></body></html>";
    return page;
}

}  // namespace tarn::facet
