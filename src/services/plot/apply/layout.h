// Size and spacing of a finished page: tick label angles, the pixel size of
// the picture, margins, padding, corners, scale, a fluid width, and the bar
// layout with a chosen gap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarn::apply {

std::string apply_axis_label_angle(std::string page, std::optional<std::int32_t> x_angle,
                                   std::optional<std::int32_t> y_angle);
std::string apply_rotate_labels(std::string page, std::int32_t angle);

// The first svg start tag's width and height, where given (the page itself
// only). A chart's picture drawn without a viewBox gains one of its old size,
// so that it shows its whole drawing in proportion; a first picture that is
// not its card's (a dashboard's layer) and a call that changes no value leave
// the page as it is. The page's own document then scrolls down to a picture
// taller than the window (a chart page hides its overflow as built).
std::string apply_set_size(std::string page, std::optional<std::int32_t> width, std::optional<std::int32_t> height);
// The plot shrinks by `px` on every side, inside the picture's own size: plain
// bars are laid out again in it with a gap that grows with the margin, lines
// and points are mapped into it, and any other page with a plot box shrinks
// as one picture about the plot's middle. A later call replaces an earlier.
std::string apply_set_margin(std::string page, std::int32_t px);
// Padding on the card (in every document of the page); the page's own
// document can then scroll to a card grown past the window (a dashboard,
// which fits itself to the window, stays where it stands), and a chart's
// picture drawn without a viewBox gains one of its own size.
std::string apply_set_padding(std::string page, std::int32_t px);
// The card's picture, and so the card, `factor` times as large (held to
// 1/100..100), in the page's own document only, which scrolls to a picture
// grown past the window (a dashboard stays where it stands); a factor that is
// not a positive number leaves the page as it is.
std::string apply_scale(std::string page, double factor);
std::string apply_border_radius(std::string page, std::int32_t px);
std::string apply_responsive(std::string page);

// Plain bars (one series, one bar per mark on one baseline, no value below 0)
// laid out again with `ratio` of each slot left empty (clamped to 0..0.95);
// any other page keeps its marks. A later call replaces an earlier.
std::string apply_bar_gap(std::string page, double ratio);

}  // namespace tarn::apply
