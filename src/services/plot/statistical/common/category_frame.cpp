/*
 * Writes the parts that charts with named categories share, all appended to the frame's page, so
 * the order of calls is the order of painting. open_axes_y has to come first, since it writes the
 * svg opening; the label functions add names one at a time, and finish_frame adds the legend and
 * the axis titles. The fit functions draw nothing: they test whether the names crowd and record
 * the result in the frame's fitted_names.
 */
#include "services/plot/statistical/common/category_frame.h"

#include "kit/numfmt.h"
#include "kit/text.h"

#include <vector>
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::common {
namespace {

constexpr std::size_t BOX_LABEL_BYTES = 22;
constexpr std::size_t VIOLIN_LABEL_BYTES = 14;
constexpr std::size_t LEGEND_LABEL_BYTES = 14;
constexpr std::int32_t LEGEND_ROW = 22;

void cat_label(Frame& f, std::int32_t x, std::string_view name, std::size_t max_bytes) {
    std::string& page = f.page;
    page += "<text x=\"";
    kit::put_int(page, x);
    page += "\" y=\"";
    kit::put_int(page, kit::wrap_add(kit::wrap_add(f.top, f.plot_height), 16));
    page +=
        "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
        "fill=\"#6b7280\" class=\"tw-xt\">";
    kit::escape_xml(page, kit::utf8_cut(name, max_bytes));
    page += "</text>";
}

// Must stay equal to the font size written by cat_label, or the crowding test measures text of
// another size than the page shows.
constexpr double CAT_LABEL_PX = 10;

// These wrap the cuts cat_label makes, so that crowding is judged on the shortened names as drawn.
// A changed limit reaches both through the shared constants.
std::string_view box_cut(std::string_view name) { return kit::utf8_cut(name, BOX_LABEL_BYTES); }
std::string_view violin_cut(std::string_view name) { return kit::utf8_cut(name, VIOLIN_LABEL_BYTES); }

template <class Name>
void fit_cat_with(Frame& f, std::span<const Name> names, double slot, bool violin) {
    // The crowding test is given owned strings, so names held as views are copied first; the
    // overload for strings passes its span straight on.
    std::vector<std::string> copies;
    copies.reserve(names.size());
    for (const Name& n : names) copies.emplace_back(n);
    // The value is the class selector of the labels cat_label writes. It is only set here, never
    // cleared, so names that fit leave the field as it was.
    if (names_crowd_across(copies, slot, CAT_LABEL_PX, violin ? &violin_cut : &box_cut)) f.fitted_names = ".tw-xt";
}

template <class Name>
void finish_with(Frame& f, std::span<const Name> names, std::span<const std::uint32_t> palette,
                 std::string_view x_label, std::string_view y_label, std::int32_t right_margin) {
    // A single name needs no legend, and a right margin of 30 or less leaves no column for one.
    // With width 600 and margin 120 the column starts at 492 and its room ends at 596.
    if (names.size() >= 2 && right_margin > 30) {
        const std::int32_t x = kit::wrap_add(kit::wrap_sub(f.width, right_margin), 12);
        const LegendRoom room{static_cast<double>(x), static_cast<double>(f.top), static_cast<double>(f.width) - 4.0,
                              static_cast<double>(f.height) - 8.0, LEGEND_ROW, LEGEND_LABEL_BYTES};
        svg_legend_column(
            f.page, names.size(), room, [&](std::size_t i) { return std::string_view(names[i]); },
            [&](std::size_t i) { return palette_color(palette, i); });
    }
    svg_x_label(f.page, x_label, kit::wrap_add(f.left, f.plot_width / 2), kit::wrap_sub(f.height, 4));
    svg_y_label(f.page, y_label, 14, f.top, f.plot_height);
}

}  // namespace

void open_axes_y(Frame& f, std::string_view title, bool gridlines, double y_min, double y_max) {
    svg_open(f.page, f.width, f.height);
    svg_title(f.page, title, kit::wrap_add(f.left, f.plot_width / 2), 26);
    const std::int32_t right = kit::wrap_add(f.left, f.plot_width);
    const std::int32_t tick_x = kit::wrap_sub(f.left, 4);
    // One form is chosen from the whole range and used for every tick, so the numbers along the
    // axis are written alike.
    const kit::TickForm form = y_tick_form(y_min, y_max, 5);
    for (int i = 0; i <= 5; ++i) {
        const double level = static_cast<double>(i) / 5.0;
        // Svg y grows downward, so the level is turned over: with top 40 and plot height 300,
        // level 0.2 lands at 280, and on an axis from 0 to 50 its tick reads 10.
        const std::int32_t y = kit::wrap_add(f.top, kit::sat_i32(static_cast<double>(f.plot_height) * (1.0 - level)));
        // The bottom level gets a tick value but no gridline.
        if (i > 0) svg_hgrid_vis(f.page, f.left, right, y, gridlines);
        svg_tick_y(f.page, tick_x, kit::wrap_add(y, 4), level * (y_max - y_min) + y_min, form);
    }
    svg_axis_lines(f.page, f.left, f.top, f.plot_width, f.plot_height);
}

// The violin flag must match the label function used afterwards: true for draw_cat_label_v, false
// for draw_cat_label.
void fit_cat_labels(Frame& f, std::span<const std::string> names, double slot, bool violin) {
    if (names_crowd_across(names, slot, CAT_LABEL_PX, violin ? &violin_cut : &box_cut)) f.fitted_names = ".tw-xt";
}

void fit_cat_labels(Frame& f, std::span<const std::string_view> names, double slot, bool violin) {
    fit_cat_with(f, names, slot, violin);
}

void draw_cat_label(Frame& f, std::int32_t x, std::string_view name) { cat_label(f, x, name, BOX_LABEL_BYTES); }

void draw_cat_label_v(Frame& f, std::int32_t x, std::string_view name) { cat_label(f, x, name, VIOLIN_LABEL_BYTES); }

// The text is anchored at its end, so x is where the name stops and longer names grow to the left.
// The caller chooses the byte limit here.
void draw_row_label(Frame& f, std::int32_t x, std::int32_t y, std::string_view name, std::size_t max_bytes) {
    std::string& page = f.page;
    page += "<text x=\"";
    kit::put_int(page, x);
    page += "\" y=\"";
    kit::put_int(page, y);
    page +=
        "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#6b7280\" "
        "class=\"tw-yt\">";
    kit::escape_xml(page, kit::utf8_cut(name, max_bytes));
    page += "</text>";
}

void finish_frame(Frame& f, std::span<const std::string> names, std::span<const std::uint32_t> palette,
                  std::string_view x_label, std::string_view y_label, std::int32_t right_margin) {
    finish_with(f, names, palette, x_label, y_label, right_margin);
}

void finish_frame(Frame& f, std::span<const std::string_view> names, std::span<const std::uint32_t> palette,
                  std::string_view x_label, std::string_view y_label, std::int32_t right_margin) {
    finish_with(f, names, palette, x_label, y_label, right_margin);
}

}  // namespace tarn::common
