#include "services/plot/statistical/bar/render_bars_html.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "bindings/utils/minmax.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::bar {
namespace {

constexpr std::int32_t kTop = 36;
constexpr std::size_t kVerticalLabelBytes = 12;
constexpr std::size_t kHorizontalLabelBytes = 18;
constexpr std::size_t kLegendLabelBytes = 14;
// A page of a million bars is already several hundred megabytes and beyond
// what a browser can show; past it the page would grow with the request until
// memory runs out, so the remaining bars are left out (and said so).
constexpr std::size_t kMaxBars = 1'000'000;

// Page geometry is 32-bit; sums wrap instead of overflowing, so absurd sizes
// from a request give an absurd picture, never undefined behaviour.
std::int32_t add32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t sub32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

void attr(std::string& page, std::string_view name, std::int32_t v) {
  page += ' ';
  page += name;
  page += "=\"";
  kit::put_int(page, v);
  page += '"';
}

struct Layout {
  bool horizontal;
  std::int32_t left;
  std::int32_t bottom;  // B
  std::int32_t plot_width;
  std::int32_t plot_height;
};

Layout layout_for(std::int32_t width, std::int32_t height, bool horizontal, bool grouped,
                  bool has_x_label, bool has_y_label) {
  Layout l{};
  l.horizontal = horizontal;
  l.left = horizontal ? 132 : (has_y_label ? 68 : 52);
  const std::int32_t right = grouped ? 148 : 20;
  l.bottom = sub32(height, has_x_label ? 58 : 48);
  l.plot_width = sub32(sub32(width, l.left), right);
  l.plot_height = sub32(l.bottom, kTop);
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

void value_axis(std::string& page, const Layout& l, double vmax, bool gridlines) {
  for (int i = 0; i <= 5; ++i) {
    const double f = static_cast<double>(i) / 5.0;
    if (l.horizontal) {
      const std::int32_t x = add32(l.left, kit::sat_i32(f * l.plot_width));
      common::svg_vgrid_vis(page, x, kTop, l.bottom, gridlines);
      common::svg_tick_x(page, x, add32(l.bottom, 14), f * vmax);
    } else {
      const std::int32_t y = kit::sat_i32((1.0 - f) * l.plot_height);
      if (i >= 1) {
        common::svg_hgrid_vis(page, l.left, add32(l.left, l.plot_width), add32(kTop, y),
                              gridlines);
      }
      common::svg_tick_y(page, sub32(l.left, 4), add32(39, y), f * vmax);
    }
  }
}

void bar_head(std::string& page, std::size_t i, std::int32_t series, double v,
              std::string_view label) {
  page += "<rect data-idx=\"";
  kit::put_uint(page, i);
  page += "\" data-series=\"";
  kit::put_int(page, series);
  page += "\" data-v=\"";
  kit::put_f2(page, v);
  page += "\" data-lbl=\"";
  kit::escape_xml(page, label);
  page += '"';
}

void bar_tail(std::string& page, std::uint32_t color) {
  page += " fill=\"";
  kit::put_hex_color(page, color & 0xFFFFFFu);
  page += "\" rx=\"2\"/>";
}

}  // namespace

void put_value_label(std::string& out, double v) {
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
                             std::span<const double> values, std::int32_t width,
                             std::int32_t height, const std::vector<hover::HoverSlot>& hover,
                             char orientation, std::span<const std::string> color_groups,
                             bool show_values, std::string_view x_label, std::string_view y_label,
                             std::span<const std::uint32_t> palette, std::uint32_t color_hex,
                             bool gridlines, std::string_view sort_order,
                             std::string_view legend_position) {
  const std::size_t pairs = std::min(labels.size(), values.size());
  if (pairs == 0) return {};
  const bool grouped = color_groups.size() >= pairs;
  const std::size_t n = std::min(pairs, kMaxBars);
  if (n < pairs) {
    std::fprintf(stderr, "tarnwick: bar chart limited to its first %zu of %zu bars\n", n, pairs);
  }
  const bool horizontal = orientation == 'h';

  // Labels, values (and groups) travel together; hover slots stay in the
  // order given, slot i describing whichever bar ends up at place i.
  std::vector<std::string> sorted_labels;
  std::vector<double> sorted_values;
  std::vector<std::string> sorted_groups;
  if (grouped) {
    auto r = common::apply_sort_groups(labels, values, color_groups, sort_order);
    sorted_labels = std::move(r.labels);
    sorted_values = std::move(r.values);
    sorted_groups = std::move(r.groups);
  } else {
    auto r = common::apply_sort(labels, values, sort_order);
    sorted_labels = std::move(r.labels);
    sorted_values = std::move(r.values);
  }

  // The scale runs from 0; values beyond the drawn bars still count when the
  // order keeps the lists whole.
  const double vmax = std::max(simd_ops::find_minmax(sorted_values).max, 1.0);

  std::vector<std::string_view> series_names;
  std::vector<std::int32_t> series;
  if (grouped) series = series_of_bars(sorted_groups, n, series_names);

  const Layout l = layout_for(width, height, horizontal, grouped, !x_label.empty(),
                              !y_label.empty());
  const std::uint64_t id = hover::next_chart_id();
  std::string page;
  page.reserve(16'000 + 280 * n);

  hover::html_prefix(page, title, id);
  common::svg_open_rescalable(page, width, height, l.left, kTop, l.plot_width, l.plot_height);
  common::svg_title(page, title, add32(l.left, l.plot_width / 2), 24);
  value_axis(page, l, vmax, gridlines);
  if (!horizontal) {
    for (std::size_t j = 0; j <= n; ++j) {
      const double x = static_cast<double>(j) * l.plot_width / static_cast<double>(n);
      common::svg_vgrid_vis(page, add32(l.left, kit::sat_i32(x)), kTop, l.bottom, gridlines);
    }
  }
  common::svg_axis_lines(page, l.left, kTop, l.plot_width, l.plot_height);
  common::svg_x_label(page, x_label, add32(l.left, l.plot_width / 2),
                      add32(l.bottom, horizontal ? 38 : 42));
  common::svg_y_label(page, y_label, 14, kTop, l.plot_height);

  const double slot = (horizontal ? l.plot_height : l.plot_width) / static_cast<double>(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double v = sorted_values[i];
    const std::string_view label = sorted_labels[i];
    const std::int32_t k = grouped ? series[i] : static_cast<std::int32_t>(i);
    const std::uint32_t color =
        color_hex != 0 ? color_hex
                       : common::palette_color(palette, grouped ? static_cast<std::size_t>(k) : i);
    const double di = static_cast<double>(i);
    if (horizontal) {
      const std::int32_t thickness = kit::sat_i32(0.62 * slot);
      const double offset = (slot - thickness) / 2.0;
      const std::int32_t y = add32(kTop, kit::sat_i32(di * slot + offset));
      const std::int32_t len = kit::sat_i32(v / vmax * l.plot_width);
      const std::int32_t text_y = add32(y, add32(thickness / 2, 4));
      bar_head(page, i, k, v, label);
      page += " x=\"132\"";
      attr(page, "y", y);
      attr(page, "width", std::max(len, 1));
      attr(page, "height", thickness);
      bar_tail(page, color);
      page += "<text x=\"127\"";
      attr(page, "y", text_y);
      page +=
          " text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
          "fill=\"#374151\" class=\"tw-yt\">";
      kit::escape_xml(page, kit::utf8_cut(label, kHorizontalLabelBytes));
      page += "</text>";
      if (show_values && len > 8) {
        page += "<text class=\"tw-val\"";
        attr(page, "data-series", k);
        attr(page, "x", add32(132, add32(len, 4)));
        attr(page, "y", text_y);
        page += " font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\">";
        put_value_label(page, v);
        page += "</text>";
      }
    } else {
      const std::int32_t bar_width = std::max(kit::sat_i32(slot), 2) - 1;
      const std::int32_t x = add32(l.left, kit::sat_i32(di * slot));
      const std::int32_t centre = add32(x, bar_width / 2);
      const std::int32_t h = kit::sat_i32(v / vmax * l.plot_height);
      bar_head(page, i, k, v, label);
      attr(page, "x", x);
      // A negative value has no room below the axis: a 1-pixel bar on it.
      if (h < 0) {
        attr(page, "y", sub32(l.bottom, 1));
        attr(page, "width", bar_width);
        page += " height=\"1\"";
      } else {
        attr(page, "y", sub32(l.bottom, h));
        attr(page, "width", bar_width);
        attr(page, "height", h);
      }
      bar_tail(page, color);
      page += "<text";
      attr(page, "x", centre);
      attr(page, "y", add32(l.bottom, 14));
      page +=
          " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
          "fill=\"#6b7280\" class=\"tw-xt\">";
      kit::escape_xml(page, kit::utf8_cut(label, kVerticalLabelBytes));
      page += "</text>";
      if (show_values && h > 14) {
        page += "<text class=\"tw-val\"";
        attr(page, "data-series", k);
        attr(page, "x", centre);
        attr(page, "y", sub32(sub32(l.bottom, h), 4));
        page +=
            " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
            "fill=\"#374151\">";
        put_value_label(page, v);
        page += "</text>";
      }
    }
  }

  if (grouped && !legend_position.empty() && legend_position != "none") {
    for (std::size_t s = 0; s < series_names.size(); ++s) {
      common::svg_legend_item(page, static_cast<std::int32_t>(s), series_names[s],
                              common::palette_color(palette, s), sub32(width, 136),
                              add32(44, kit::sat_i32(18.0 * static_cast<double>(s))),
                              kLegendLabelBytes);
    }
  }
  page += "</svg>";
  hover::html_suffix(page, id, hover::slots_to_json(hover));
  return page;
}

}  // namespace tarn::bar
