#include "services/plot/statistical/bar/render_bars_html.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/minmax.h"
#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "kit/page_room.h"
#include "kit/read_once.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/bar_end_label.h"
#include "services/plot/statistical/common/bar_range.h"
#include "services/plot/statistical/common/value_floor.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::bar {
namespace {

constexpr std::int32_t TOP = 36;
constexpr std::size_t VERTICAL_LABEL_BYTES = 12;
constexpr std::size_t HORIZONTAL_LABEL_BYTES = 18;
constexpr std::size_t LEGEND_LABEL_BYTES = 14;
// A page of a million bars is already several hundred megabytes and beyond
// what a browser can show; past it the page would grow with the request until
// memory runs out, so the remaining bars are left out (and said so).
constexpr std::size_t MAX_BARS = 1'000'000;
// Handed-over labels taking this much memory are read once from a copy given
// back behind the bars (at two megabytes of labels the page is some thirty
// or more), checked every READ_ONCE_STEP bars.
constexpr std::size_t READ_ONCE_BYTES = std::size_t{2} << 20;
constexpr std::size_t READ_ONCE_STEP = 1024;
// The page after its bars, but for the hover data: legend, closing tags and
// the page's scripts, at most.
constexpr std::size_t TAIL_BYTES = 64 * 1024;
// How near its end a large page is written into small pages
// (kit::small_pages_near_end), judged every READ_ONCE_STEP bars.
constexpr std::size_t NEAR_END_BYTES = std::size_t{6} << 20;

struct Layout {
    bool horizontal;
    std::int32_t left;
    std::int32_t bottom;  // B
    std::int32_t plot_width;
    std::int32_t plot_height;
};

Layout layout_for(std::int32_t width, std::int32_t height, bool horizontal, bool grouped, bool has_x_label,
                  bool has_y_label) {
    Layout l{};
    l.horizontal = horizontal;
    l.left = horizontal ? 132 : (has_y_label ? 68 : 52);
    const std::int32_t right = grouped ? 148 : 20;
    l.bottom = kit::wrap_sub(height, has_x_label ? 58 : 48);
    l.plot_width = kit::wrap_sub(kit::wrap_sub(width, l.left), right);
    l.plot_height = kit::wrap_sub(l.bottom, TOP);
    return l;
}

// Series of a grouped chart: distinct group names of the drawn bars in order of
// first appearance; bar i's series is the position of its group name.
std::vector<std::int32_t> series_of_bars(std::span<const std::string> groups, std::size_t n,
                                         std::vector<std::string_view>& names) {
    std::vector<std::int32_t> series(n);
    std::unordered_map<std::string_view, std::int32_t> index;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view g = groups[i];
        auto [it, added] = index.try_emplace(g, static_cast<std::int32_t>(names.size()));
        if (added) names.push_back(g);
        series[i] = it->second;
    }
    return series;
}

void value_axis(std::string& page, const Layout& l, const common::BarRange& range, bool gridlines) {
    const double first = range.below_zero() ? range.lo : 0.0;
    const kit::TickForm form =
        l.horizontal ? common::x_tick_form(first, range.hi, 5) : common::y_tick_form(first, range.hi, 5);
    for (int i = 0; i <= 5; ++i) {
        const double f = static_cast<double>(i) / 5.0;
        const double value = range.below_zero() ? common::axis_value(range.lo, range.span(), f) : f * range.hi;
        if (l.horizontal) {
            const std::int32_t x = kit::wrap_add(l.left, kit::sat_i32(f * l.plot_width));
            common::svg_vgrid_vis(page, x, TOP, l.bottom, gridlines);
            common::svg_tick_x(page, x, kit::wrap_add(l.bottom, 14), value, form);
        } else {
            const std::int32_t y = kit::sat_i32((1.0 - f) * l.plot_height);
            if (i >= 1) {
                common::svg_hgrid_vis(page, l.left, kit::wrap_add(l.left, l.plot_width), kit::wrap_add(TOP, y),
                                      gridlines);
            }
            common::svg_tick_y(page, kit::wrap_sub(l.left, 4), kit::wrap_add(39, y), value, form);
        }
    }
}

// Texts of one bar that the shared kit writes before the bar is laid out:
// the value in two decimals, the label escaped, the escaped axis label (the
// label cut to a number of bytes; the same text when the label is that short)
// and, when drawn, the value label.
struct BarTexts {
    std::string value;
    std::string label;
    std::string cut;
    std::string_view axis;
    std::string value_label;

    // A crowded row's names are written whole (the page fits them): nothing
    // is cut for them.
    void fill(double v, std::string_view raw_label, std::size_t axis_bytes, bool whole) {
        value.clear();
        kit::put_f2(value, v);
        label.clear();
        kit::escape_xml(label, raw_label);
        const std::string_view raw_cut = kit::utf8_cut(raw_label, axis_bytes);
        if (whole || raw_cut.size() == raw_label.size()) {
            axis = label;
        } else {
            // A shortened name ends in an ellipsis after the bytes it keeps;
            // the whole name is its tooltip, from which the page's name
            // fitting reads it as it reads the names it shortens itself.
            cut.clear();
            kit::escape_xml(cut, raw_cut);
            cut += "&#8230;<title>";
            cut += label;
            cut += "</title>";
            axis = cut;
        }
    }

    void fill_value_label(double v, bool shown) {
        value_label.clear();
        if (shown) put_value_label(value_label, v);
    }

    std::size_t bytes() const { return value.size() + label.size() + axis.size() + value_label.size(); }
};

// A colour as the page writes it, "#rrggbb" (always seven bytes).
using ColourText = std::array<char, 7>;

// Colour texts of colours 0 to count - 1 (of the palette, or the single
// colour), written once by the kit.
std::vector<ColourText> colour_texts(std::span<const std::uint32_t> palette, std::uint32_t color_hex,
                                     std::size_t count) {
    std::vector<ColourText> texts(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string hex = kit::hex_color(color_hex != 0 ? color_hex : common::palette_color(palette, i));
        hex.copy(texts[i].data(), texts[i].size());
    }
    return texts;
}

// Room for one bar: its rectangle, axis text and value label hold under 500
// bytes of literal markup and at most 13 integers; the texts and the colour
// come on top.
constexpr std::size_t BAR_MARKUP_BYTES = 500 + 13 * common::INT_BYTES;


char* put_bar_head(char* at, std::size_t index, std::int32_t series, const BarTexts& t) {
    at = common::put(at, "<rect data-idx=\"");
    at = common::put_uint(at, index);
    at = common::put(at, "\" data-series=\"");
    at = common::put_int(at, series);
    at = common::put(at, "\" data-v=\"");
    at = common::put(at, t.value);
    at = common::put(at, "\" data-lbl=\"");
    at = common::put(at, t.label);
    return common::put(at, "\"");
}

char* put_bar_tail(char* at, const ColourText& colour) {
    at = common::put(at, " fill=\"");
    at = common::put(at, std::string_view(colour.data(), colour.size()));
    return common::put(at, "\" rx=\"2\"/>");
}

// The value label of a lying bar at (x, y), anchored at its end or its start:
// inside the bar in an ink that reads on it, else in grey beside it.
char* put_lying_value(char* at, std::int32_t series, std::int32_t x, std::int32_t y, bool to_end, bool inside,
                      const ColourText& colour, std::string_view text) {
    using common::put;
    at = put(at, "<text class=\"tw-val\" data-series=\"");
    at = common::put_int(at, series);
    at = put(at, "\" x=\"");
    at = common::put_int(at, x);
    at = put(at, "\" y=\"");
    at = common::put_int(at, y);
    at = put(at, to_end ? "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\""
                        : "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"");
    if (inside) {
        at = kit::write_hex_color(at, common::ink_on_bar(std::string_view(colour.data(), colour.size())));
    } else {
        at = put(at, "#6b7280");
    }
    at = put(at, "\">");
    at = put(at, text);
    return put(at, "</text>");
}

// Page size before the post-pass, so the page is written (and later edited)
// without being moved: the page shell, axes and slack for the post-pass's
// style blocks, then per bar its rectangle and axis text (each holding the
// label), the column's grid line and the value label when they are drawn, the
// legend and the hover JSON. A page that outgrows the estimate is simply
// reallocated.
std::size_t page_bytes_estimate(std::span<const std::string> labels, bool horizontal, bool show_values,
                                std::size_t legend_items, std::size_t hover_json_bytes) {
    constexpr std::size_t SHELL_BYTES = 32'000;
    constexpr std::size_t BAR_BYTES = 280;  // rectangle and axis text without the label
    constexpr std::size_t COLUMN_GRID_BYTES = 160;
    constexpr std::size_t VALUE_LABEL_BYTES = 170;
    constexpr std::size_t LEGEND_ITEM_BYTES = 260;
    std::size_t per_bar = BAR_BYTES;
    if (!horizontal) per_bar += COLUMN_GRID_BYTES;
    if (show_values) per_bar += VALUE_LABEL_BYTES;
    std::size_t label_bytes = 0;
    for (const std::string& label : labels) label_bytes += label.size();
    return SHELL_BYTES + hover_json_bytes + labels.size() * per_bar + 2 * label_bytes +
           legend_items * LEGEND_ITEM_BYTES;
}

// A bar's drawn length: on an axis that runs below zero a value too small
// for a pixel still gets one, on its own side of the zero line.
std::int32_t visible_length(std::int32_t length, double v, const common::BarRange& range) {
    if (length != 0 || !range.below_zero() || !(v != 0.0) || !std::isfinite(v)) return length;
    return v < 0 ? -1 : 1;
}

}  // namespace

void put_value_label(std::string& out, double v) {
    if (v <= -1000.0) {
        out += '-';
        put_value_label(out, -v);
        return;
    }
    if (v >= 1000.0) {
        const double thousands = v / 1000.0;
        if (thousands >= 10.0) {
            kit::put_k(out, v);
        } else {
            kit::put_f2(out, thousands);
            out += 'k';
        }
        return;
    }
    kit::put_f2(out, v);
}

std::string render_bars_html(std::string_view title, std::span<const std::string> labels,
                             std::span<const double> values, std::int32_t width, std::int32_t height,
                             const std::vector<hover::HoverSlot>& hover, char orientation,
                             std::span<const std::string> color_groups, bool show_values, std::string_view x_label,
                             std::string_view y_label, std::span<const std::uint32_t> palette, std::uint32_t color_hex,
                             bool gridlines, std::string_view sort_order, std::string_view legend_position,
                             HandedLists handed) {
    const std::size_t pairs = std::min(labels.size(), values.size());
    if (pairs == 0) return {};
    const bool grouped = color_groups.size() >= pairs;
    const std::size_t n = std::min(pairs, MAX_BARS);
    if (n < pairs) {
        std::fprintf(stderr, "tarnwick: bar chart limited to its first %zu of %zu bars\n", n, pairs);
    }
    const bool horizontal = orientation == 'h';

    // Labels, values (and groups) travel together; hover slots stay in the
    // order given, slot i describing whichever bar ends up at place i. An order
    // that keeps the lists whole draws straight from the request's lists.
    std::span<const std::string> bar_labels = labels;
    std::span<const double> bar_values = values;
    std::span<const std::string> bar_groups = color_groups;
    common::LabeledGroups sorted;
    if (!common::sort_keeps_whole(sort_order)) {
        if (grouped) {
            sorted = common::apply_sort_groups(labels, values, color_groups, sort_order);
        } else {
            auto r = common::apply_sort(labels, values, sort_order);
            sorted.labels = std::move(r.labels);
            sorted.values = std::move(r.values);
        }
        bar_labels = sorted.labels;
        bar_values = sorted.values;
        bar_groups = sorted.groups;
        handed = {&sorted.labels, &sorted.values};
    }

    // The scale runs from 0, or from below it when a value is negative; values
    // beyond the drawn bars still count when the order keeps the lists whole.
    // Read on the calling thread: against writing a bar's markup the scan is
    // a few hundredths of the time, and a page that handed it to the worker
    // pool would start the pool's threads (their stacks, heaps and the
    // threading library's code, most of a megabyte) for it.
    const simd_ops::MinMax extent = simd_ops::find_minmax_on(bar_values, 1);
    const Layout l = layout_for(width, height, horizontal, grouped, !x_label.empty(), !y_label.empty());
    const double vmax =
        common::floored_top(extent.max, 0.0, 1.0, horizontal ? l.plot_width : l.plot_height);
    common::BarRange range{0.0, vmax};
    if (extent.min < 0.0) {
        const simd_ops::MinMax finite = simd_ops::find_finite_minmax_on(bar_values, 1);
        range = common::bar_range(finite.min, finite.max, vmax, 5);
    }
    const double span = range.span();

    std::vector<std::string_view> series_names;
    std::vector<std::int32_t> series;
    if (grouped) series = series_of_bars(bar_groups, n, series_names);

    const std::uint64_t id = hover::next_chart_id();
    const std::string hover_json = hover::slots_to_json(hover);
    std::string page;
    kit::reserve_page(page, page_bytes_estimate(bar_labels.first(n), horizontal, show_values, series_names.size(),
                                                 hover_json.size()));

    hover::html_prefix(page, title, id);
    // The kind of layout, for the layout methods: bars and their orientation,
    // one bar to a category (colour groups colour bars, they set no bars
    // side by side).
    common::svg_open_rescalable(page, width, height, l.left, TOP, l.plot_width, l.plot_height,
                                horizontal ? "bars h 1" : "bars v 1");
    common::svg_title(page, title, kit::wrap_add(l.left, l.plot_width / 2), 24);
    value_axis(page, l, range, gridlines);
    if (!horizontal) {
        common::MarkupWriter w(page);
        const common::IntText top(TOP);
        const common::IntText bottom(l.bottom);
        for (std::size_t j = 0; j <= n; ++j) {
            const double x = static_cast<double>(j) * l.plot_width / static_cast<double>(n);
            char* at = w.room(common::GRID_LINE_BYTES);
            w.keep(common::put_vgrid_vis(at, kit::wrap_add(l.left, kit::sat_i32(x)), top, bottom, gridlines));
        }
        w.flush();
    }
    common::svg_axis_lines(page, l.left, TOP, l.plot_width, l.plot_height);
    // Where the bars stand: the plot's bottom (left) edge, or the zero line
    // inside the plot when some run below it.
    const std::int32_t zero_x = kit::wrap_add(l.left, kit::sat_i32(-range.lo / span * l.plot_width));
    const std::int32_t zero_y = kit::wrap_sub(l.bottom, kit::sat_i32(-range.lo / span * l.plot_height));
    if (range.below_zero()) {
        if (horizontal) {
            common::svg_zero_line(page, zero_x, TOP, zero_x, l.bottom);
        } else {
            common::svg_zero_line(page, l.left, zero_y, kit::wrap_add(l.left, l.plot_width), zero_y);
        }
    }
    common::svg_x_label(page, x_label, kit::wrap_add(l.left, l.plot_width / 2),
                        kit::wrap_add(l.bottom, horizontal ? 38 : 42));
    common::svg_y_label(page, y_label, 14, TOP, l.plot_height);

    bool crowded = false;
    {
        using common::put;
        using common::put_int;
        // Bars take the colour of their group, else colours in turn, cycling
        // through the palette.
        const std::vector<ColourText> colours = colour_texts(
            palette, color_hex, grouped ? series_names.size() : std::min(n, common::palette_size(palette)));
        std::size_t next_colour = 0;
        common::MarkupWriter w(page);
        BarTexts t;
        const double slot = (horizontal ? l.plot_height : l.plot_width) / static_cast<double>(n);
        // Numbers every bar of the chart repeats.
        const std::int32_t thickness = kit::sat_i32(0.62 * slot);
        const common::IntText thickness_text(thickness);
        const std::int32_t bar_width = std::max(kit::sat_i32(slot), 2) - 1;
        const common::IntText bar_width_text(bar_width);
        const common::IntText axis_text_y(kit::wrap_add(l.bottom, 14));
        // Names that would run into each other are written whole and fitted
        // by the page once laid out; names that fit stay as cut here.
        if (horizontal) {
            crowded = common::names_crowd_down(n, slot, 10);
        } else {
            crowded = common::names_crowd_across(bar_labels.first(n), slot, 9, [](std::string_view name) {
                return kit::utf8_cut(name, VERTICAL_LABEL_BYTES);
            });
        }
        // Of a crowded row, the names the page will not keep are left out of
        // the layout from the start.
        std::size_t keep_every = 1;
        if (crowded && horizontal) keep_every = common::names_kept_every(1.15 * 10, slot);
        if (crowded && !horizontal) {
            double need = 0;
            for (std::size_t i = 0; i < n; ++i) need = common::names_least_room(need, bar_labels[i], 9);
            keep_every = common::names_kept_every(need, slot);
        }
        const auto name_end = [&](std::size_t i) {
            return keep_every > 1 && i % keep_every != 0 ? std::string_view("\" display=\"none\">")
                                                          : std::string_view("\">");
        };
        const common::IntText zero_x_text(zero_x);
        // The labels of many bars are read from here on from a copy of their
        // own, given back behind the bars as they are written, and so are the
        // values; the lists they came from go at once.
        std::optional<kit::TextsReadOnce> names;
        kit::ReadOnceBuffer values_read;
        if (handed.labels != nullptr && n * sizeof(std::string) >= READ_ONCE_BYTES) {
            names.emplace(bar_labels.first(n));
            kit::give_back(*handed.labels);
            if (handed.values != nullptr) values_read = kit::ReadOnceBuffer(bar_values.data(), n * sizeof(double));
        }
        const std::size_t bars_from = page.size();
        const std::size_t rest_bytes = hover_json.size() + TAIL_BYTES;
        bool near_end = page.capacity() < kit::LARGE_BUFFER_BYTES;
        for (std::size_t i = 0; i < n; ++i) {
            const double v = bar_values[i];
            if (!near_end && i % READ_ONCE_STEP == 0 && i > 0) {
                // The bars left, at the bytes a bar took so far.
                const double left = static_cast<double>(page.size() - bars_from) / static_cast<double>(i) *
                                        static_cast<double>(n - i) +
                                    static_cast<double>(rest_bytes);
                if (left <= static_cast<double>(NEAR_END_BYTES)) {
                    kit::small_pages_near_end(page, static_cast<std::size_t>(left));
                    near_end = true;
                }
            }
            if (names && i % READ_ONCE_STEP == 0) {
                names->passed(i);
                values_read.passed(i * sizeof(double));
            }
            const std::int32_t k = grouped ? series[i] : static_cast<std::int32_t>(i);
            const ColourText& colour = colours[grouped ? static_cast<std::size_t>(k) : next_colour];
            if (++next_colour == colours.size()) next_colour = 0;
            const double di = static_cast<double>(i);
            t.fill(v, names ? (*names)[i] : std::string_view(bar_labels[i]),
                   horizontal ? HORIZONTAL_LABEL_BYTES : VERTICAL_LABEL_BYTES, crowded);
            if (horizontal) {
                const double offset = (slot - thickness) / 2.0;
                const std::int32_t y = kit::wrap_add(TOP, kit::sat_i32(di * slot + offset));
                // A negative bar reaches from the zero line to the left.
                const std::int32_t len =
                    visible_length(std::clamp(kit::sat_i32(v / span * l.plot_width), -l.plot_width, l.plot_width), v,
                                   range);
                const std::int32_t text_y = kit::wrap_add(y, kit::wrap_add(thickness / 2, 4));
                const bool value_shown = show_values && (len > 8 || len < -8);
                t.fill_value_label(v, value_shown);
                char* at = w.room(BAR_MARKUP_BYTES + t.bytes() + colour.size());
                at = put_bar_head(at, i, k, t);
                at = put(at, " x=\"");
                at = len < 0 ? put_int(at, kit::wrap_add(zero_x, len)) : put(at, zero_x_text);
                at = put(at, "\" y=\"");
                at = put_int(at, y);
                at = put(at, "\" width=\"");
                at = put_int(at, len < 0 ? -len : std::max(len, 1));
                at = put(at, "\" height=\"");
                at = put(at, thickness_text);
                at = put(at, "\"");
                at = put_bar_tail(at, colour);
                at = put(at, "<text x=\"127\" y=\"");
                at = put_int(at, text_y);
                at = put(at,
                         "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
                         "fill=\"#374151\" class=\"tw-yt");
                at = put(at, name_end(i));
                at = put(at, t.axis);
                at = put(at, "</text>");
                if (value_shown && len < 0) {
                    // Before the bar's end, or inside it where the plot's left
                    // edge leaves no room.
                    const std::int32_t end = kit::wrap_add(zero_x, len);
                    const std::int32_t before = kit::wrap_sub(end, 4);
                    const bool inside =
                        before - common::VALUE_CHAR_WIDTH * static_cast<double>(t.value_label.size()) < l.left;
                    at = put_lying_value(at, k, inside ? kit::wrap_add(end, 4) : before, text_y, !inside, inside,
                                         colour, t.value_label);
                } else if (value_shown) {
                    const std::int32_t after = kit::wrap_add(zero_x, kit::wrap_add(len, 4));
                    const bool inside = common::runs_past(after, t.value_label.size(), width);
                    at = put_lying_value(at, k, inside ? kit::wrap_sub(after, 8) : after, text_y, inside, inside,
                                         colour, t.value_label);
                }
                w.keep(at);
            } else {
                const std::int32_t x = kit::wrap_add(l.left, kit::sat_i32(di * slot));
                const std::int32_t centre = kit::wrap_add(x, bar_width / 2);
                // A negative bar hangs from the zero line.
                const std::int32_t h = visible_length(
                    std::clamp(kit::sat_i32(v / span * l.plot_height), -l.plot_height, l.plot_height), v, range);
                const bool value_shown = show_values && (h > 14 || h < -14);
                t.fill_value_label(v, value_shown);
                char* at = w.room(BAR_MARKUP_BYTES + t.bytes() + colour.size());
                at = put_bar_head(at, i, k, t);
                at = put(at, " x=\"");
                at = put_int(at, x);
                at = put(at, "\" y=\"");
                at = put_int(at, h < 0 ? zero_y : kit::wrap_sub(zero_y, h));
                at = put(at, "\" width=\"");
                at = put(at, bar_width_text);
                at = put(at, "\" height=\"");
                at = put_int(at, h < 0 ? -h : h);
                at = put(at, "\"");
                at = put_bar_tail(at, colour);
                at = put(at, "<text x=\"");
                at = put_int(at, centre);
                at = put(at, "\" y=\"");
                at = put(at, axis_text_y);
                at = put(at,
                         "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
                         "fill=\"#6b7280\" class=\"tw-xt");
                at = put(at, name_end(i));
                at = put(at, t.axis);
                at = put(at, "</text>");
                if (value_shown) {
                    at = put(at, "<text class=\"tw-val\" data-series=\"");
                    at = put_int(at, k);
                    at = put(at, "\" x=\"");
                    at = put_int(at, centre);
                    at = put(at, "\" y=\"");
                    // Above a bar's top, below a hanging bar's foot, or just
                    // inside the foot where the plot ends under it (the
                    // category names stand there), in an ink for the bar.
                    const std::int32_t foot = kit::wrap_sub(zero_y, h);
                    const bool inside = h < 0 && kit::wrap_add(foot, 12) > l.bottom;
                    at = put_int(at, inside ? kit::wrap_sub(foot, 4)
                                 : h < 0    ? kit::wrap_add(foot, 12)
                                            : kit::wrap_sub(kit::wrap_sub(zero_y, h), 4));
                    if (inside) {
                        at = put(at, "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"");
                        at = kit::write_hex_color(at, common::ink_on_bar(std::string_view(colour.data(), colour.size())));
                        at = put(at, "\">");
                    } else {
                        at = put(at,
                                 "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
                                 "fill=\"#374151\">");
                    }
                    at = put(at, t.value_label);
                    at = put(at, "</text>");
                }
                w.keep(at);
            }
        }
        if (names) {
            names->passed(n);
            values_read.passed(n * sizeof(double));
        }
        w.flush();
        if (!near_end) kit::small_pages_near_end(page, rest_bytes);
    }

    if (grouped && !legend_position.empty() && legend_position != "none") {
        const common::LegendRoom room{width - 136.0, 44, width - 4.0, height - 8.0, 18, LEGEND_LABEL_BYTES};
        common::svg_legend_column(
            page, series_names.size(), room, [&](std::size_t s) { return std::string_view(series_names[s]); },
            [&](std::size_t s) { return common::palette_color(palette, s); });
    }
    page += "</svg>";
    if (horizontal && range.below_zero()) common::put_lying_bars_rule(page);
    if (crowded) common::put_name_fit(page, horizontal ? ".tw-yt" : ".tw-xt");
    hover::html_suffix(page, id, hover_json);
    return page;
}

}  // namespace tarn::bar
