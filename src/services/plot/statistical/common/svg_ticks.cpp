#include "services/plot/statistical/common/svg_ticks.h"

#include <cmath>

#include "kit/numfmt.h"

namespace tarn::common {
namespace {

// Wrapping 32-bit sum (the edge of a plot rectangle), computed in unsigned so
// it is defined for every input.
std::int32_t add32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

void tick_head(std::string& out, std::int32_t x, std::int32_t y, std::string_view anchor) {
  out += "<text x=\"";
  kit::put_int(out, x);
  out += "\" y=\"";
  kit::put_int(out, y);
  out += "\" text-anchor=\"";
  out += anchor;
  out += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\" class=\"";
}

// `<line x1=".." y1=".." x2=".." y2=".."`, the attributes that follow to be
// added by the caller.
void line_from_to(std::string& out, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                  std::int32_t y2) {
  out += "<line x1=\"";
  kit::put_int(out, x1);
  out += "\" y1=\"";
  kit::put_int(out, y1);
  out += "\" x2=\"";
  kit::put_int(out, x2);
  out += "\" y2=\"";
  kit::put_int(out, y2);
  out += '"';
}

constexpr std::string_view kGridStyle =
    " stroke=\"#6b7280\" stroke-width=\"0.8\" stroke-opacity=\"0.65\" class=\"tw-gl\"";

void grid_tail(std::string& out, bool visible) {
  out += kGridStyle;
  if (!visible) out += " style=\"display:none\"";
  out += "/>";
}

}  // namespace

void svg_tick_x(std::string& out, std::int32_t x, std::int32_t y, double value) {
  tick_head(out, x, y, "middle");
  out += "tw-xt\">";
  if (value >= 10000.0) {
    kit::put_k(out, value);
  } else if (value >= 1000.0) {
    kit::put_i(out, value);
  } else {
    kit::put_f2(out, value);
  }
  out += "</text>";
}

void svg_tick_y(std::string& out, std::int32_t x, std::int32_t y, double value) {
  tick_head(out, x, y, "end");
  out += "tw-yt\">";
  if (std::fabs(value) >= 1000.0) {
    kit::put_i(out, value);
  } else {
    kit::put_f2(out, value);
  }
  out += "</text>";
}

void svg_axis_lines(std::string& out, std::int32_t left, std::int32_t top, std::int32_t width,
                    std::int32_t height) {
  const std::int32_t bottom = add32(top, height);
  const std::int32_t right = add32(left, width);
  line_from_to(out, left, top, left, bottom);
  out += " stroke=\"#6b7280\" stroke-width=\"1\" class=\"tw-ax-y\"/>";
  line_from_to(out, left, bottom, right, bottom);
  out += " stroke=\"#6b7280\" stroke-width=\"1\" class=\"tw-ax-x\"/>";
}

void svg_hgrid_vis(std::string& out, std::int32_t x1, std::int32_t x2, std::int32_t y,
                   bool visible) {
  line_from_to(out, x1, y, x2, y);
  grid_tail(out, visible);
}

void svg_vgrid_vis(std::string& out, std::int32_t x, std::int32_t y1, std::int32_t y2,
                   bool visible) {
  line_from_to(out, x, y1, x, y2);
  grid_tail(out, visible);
}

}  // namespace tarn::common
