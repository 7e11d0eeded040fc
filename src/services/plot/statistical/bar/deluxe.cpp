#include "services/plot/statistical/bar/deluxe.h"

#include <algorithm>
#include <array>

#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/bar/layout_sum.h"
#include "services/plot/statistical/bar/svg_attr.h"
#include "services/plot/statistical/bar/themed_frame.h"
#include "services/plot/statistical/bar/tint.h"
#include "services/plot/statistical/common/escape.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::bar::deluxe {
namespace {

using themed::kLeft;
using themed::kTop;
constexpr int kGridSteps = 5;
constexpr std::array<std::uint32_t, 6> kColors{0x06b6d4, 0x636efa, 0x8b5cf6,
                                               0xf43f5e, 0xf59e0b, 0x10b981};

struct Layout {
  std::size_t n;
  double vmax;
  std::int32_t plot_width;
  std::int32_t plot_height;
};

void defs(std::string& page, const BarSpec& spec, std::size_t n, bool horizontal) {
  page +=
      "<defs><filter id=\"dlxgf\" x=\"-30%\" y=\"-30%\" width=\"160%\" height=\"160%\">"
      "<feGaussianBlur stdDeviation=\"3\" result=\"b\"/>"
      "<feMerge><feMergeNode in=\"b\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>";
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t base = themed::bar_color(spec, i, kColors);
    const std::uint32_t light = tint(base, kWhite, 0.55);
    const std::uint32_t middle = tint(base, light, 0.6);
    page += "<linearGradient id=\"dlxg";
    kit::put_uint(page, i);
    page += horizontal ? "\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">"
                       : "\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">";
    page += "<stop offset=\"0\"";
    attr_color(page, "stop-color", base);
    page += " stop-opacity=\"0.9\"/><stop offset=\"0.6\"";
    attr_color(page, "stop-color", middle);
    page += " stop-opacity=\"0.95\"/><stop offset=\"1\"";
    attr_color(page, "stop-color", light);
    page += " stop-opacity=\"1\"/></linearGradient>";
  }
  page += "</defs>";
}

// The bar's own gradient and the shared glow.
void fill_and_glow(std::string& page, std::size_t i, std::string_view rx) {
  page += " fill=\"url(#dlxg";
  kit::put_uint(page, i);
  page += ")\" rx=\"";
  page += rx;
  page += "\" filter=\"url(#dlxgf)\"/>";
}

void bar_head(std::string& page, std::size_t i, std::string_view label, double v) {
  page += "<rect";
  attr_index(page, "data-idx", i);
  attr_text(page, "data-lbl", label);
  attr_f2(page, "data-v", v);
}

void vertical_body(std::string& page, const BarSpec& spec, const Layout& l) {
  const double slot = l.plot_width / static_cast<double>(l.n);
  const std::int32_t bar_width = kit::sat_i32(0.68 * slot);
  const double offset = (slot - bar_width) * 0.5;
  const std::int32_t baseline = add(kTop, l.plot_height);

  themed::value_scale(page, l.plot_width, l.plot_height, l.vmax, spec.gridlines);

  const std::int32_t drawn_width = std::max(bar_width, 1);
  for (std::size_t i = 0; i < l.n; ++i) {
    const double v = spec.values[i];
    const std::string& label = spec.labels[i];
    const std::int32_t bar_height = kit::sat_i32(l.plot_height * (v / l.vmax));
    const std::int32_t x = add(kLeft, kit::sat_i32(static_cast<double>(i) * slot + offset));
    const std::int32_t y = add(baseline, -static_cast<double>(bar_height));
    const std::int32_t centre = add(x, bar_width / 2);

    bar_head(page, i, label, v);
    attr_i(page, "x", x);
    attr_i(page, "y", y);
    attr_i(page, "width", drawn_width);
    attr_i(page, "height", std::max(bar_height, 1));
    fill_and_glow(page, i, "5");

    page += "<rect";
    attr_i(page, "x", x);
    attr_i(page, "y", y);
    attr_i(page, "width", drawn_width);
    page += " height=\"3\" fill=\"#ffffff\" fill-opacity=\"0.25\" rx=\"2\"/>";

    themed::category_label(page, centre, baseline, label);

    if (bar_height >= 17 && spec.show_values) {
      page += "<text";
      attr_i(page, "x", centre);
      attr_i(page, "y", add(y, 12));
      page +=
          " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
          "fill=\"#ffffff\" fill-opacity=\"0.85\">";
      kit::put_f2(page, v);
      page += "</text>";
    }
  }

  page += "<line";
  attr_i(page, "x1", kLeft);
  attr_i(page, "y1", kTop);
  attr_i(page, "x2", kLeft);
  attr_i(page, "y2", baseline);
  page += " stroke=\"#64748b\" stroke-width=\"1.5\"/><line";
  attr_i(page, "x1", kLeft);
  attr_i(page, "y1", baseline);
  attr_i(page, "x2", add(kLeft, l.plot_width));
  attr_i(page, "y2", baseline);
  page += " stroke=\"#64748b\" stroke-width=\"1.5\"/>";
}

void horizontal_body(std::string& page, const BarSpec& spec, const Layout& l) {
  const double slot = l.plot_height / static_cast<double>(l.n);
  const std::int32_t thickness = kit::sat_i32(0.62 * slot);
  const double offset = (slot - thickness) * 0.5;
  const std::int32_t baseline = add(kTop, l.plot_height);

  for (int j = 0; j <= kGridSteps; ++j) {
    const double fraction = static_cast<double>(j) / kGridSteps;
    const std::int32_t x = add(kLeft, kit::sat_i32(l.plot_width * fraction));
    page += "<line class=\"tw-gl\"";
    attr_i(page, "x1", x);
    attr_i(page, "y1", kTop);
    attr_i(page, "x2", x);
    attr_i(page, "y2", baseline);
    page += " stroke=\"#1e293b\" stroke-width=\"1\"";
    if (!spec.gridlines) page += " style=\"display:none\"";
    page += "/><text";
    attr_i(page, "x", x);
    attr_i(page, "y", add(baseline, 14));
    page +=
        " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
        "fill=\"#64748b\">";
    kit::put_f2(page, fraction * l.vmax);
    page += "</text>";
  }

  for (std::size_t i = 0; i < l.n; ++i) {
    const double v = spec.values[i];
    const std::string& label = spec.labels[i];
    const std::int32_t length = kit::sat_i32(l.plot_width * (v / l.vmax));
    const std::int32_t y = add(kTop, kit::sat_i32(static_cast<double>(i) * slot + offset));

    bar_head(page, i, label, v);
    attr_i(page, "x", kLeft);
    attr_i(page, "y", y);
    attr_i(page, "width", std::max(length, 1));
    attr_i(page, "height", thickness);
    fill_and_glow(page, i, "4");

    page += "<text";
    attr_i(page, "x", kLeft - 6);
    attr_i(page, "y", add(add(y, thickness / 2), 4));
    page +=
        " text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
        "fill=\"#6b7280\">";
    common::escape_xml(page, label);
    page += "</text>";
  }
}

}  // namespace

std::string render(const BarSpec& spec, char orientation) {
  Layout l{};
  l.n = std::min(spec.labels.size(), spec.values.size());
  if (l.n == 0) return {};
  l.vmax = themed::value_max(spec, l.n);
  l.plot_width = add(spec.width, -72);
  l.plot_height = add(spec.height, -90);
  const bool horizontal = orientation == 'h';

  const std::uint64_t id = hover::next_chart_id();
  std::string page;
  page.reserve(18'096 + 300 * l.n);
  hover::html_prefix(page, spec.title, id);
  common::svg_open(page, spec.width, spec.height);
  common::svg_title(page, spec.title, add(l.plot_width / 2, kLeft), 26);
  defs(page, spec, l.n, horizontal);
  if (horizontal) {
    horizontal_body(page, spec, l);
  } else {
    vertical_body(page, spec, l);
  }
  page += "</svg>";
  hover::html_suffix(page, id, hover::slots_to_json(spec.hover));
  return page;
}

}  // namespace tarn::bar::deluxe
