// What every gauge style shares: the layout of the dial, the opening of the
// picture, the arc, caption, value and range-label writers, and the page
// closing (which the bullet family uses for its pages too).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/gauge/spec.h"

namespace tarn::gauge::common {

struct GaugeGeometry {
    std::vector<GaugeBand> bands;  // starts as fractions of the range; never empty
    double range = 1e-9;           // max(max - min, 1e-9)
    double fraction = 0;           // of the value, clamped to 0..1 (not a number: 0)
    double comparison_fraction = 0;
    double cx = 0;
    double cy = 0;
    double r = 0;
    double thickness = 0;  // 0.18 r

    // Colour of the last band whose start is at most `f`; the first band's
    // colour when none is.
    std::uint32_t band_colour(double f) const;
    std::uint32_t value_colour() const { return band_colour(fraction); }
    // The point at angle a (radians, counter-clockwise, y pointing down) on a
    // circle of `radius` around the centre.
    double x_at(double radius, double a) const;
    double y_at(double radius, double a) const;
};

// Centre at (0.5 width, centre_height x height), radius radius_factor x
// min(width, height).
GaugeGeometry prepare_with(const GaugeInput& input, double centre_height, double radius_factor);

// Root element, background and (when not empty) the title at (width / 2, 28).
void open_svg(std::string& svg, const GaugeInput& input);
// One arc from angle a0 to a1, stroked with round caps.
void arc_path(std::string& svg, std::uint32_t colour, double cx, double cy, double r, double a0, double a1,
              double width, double opacity);
// The gauge's label as a grey caption centred on (x, y); nothing for an empty
// label. One that may run past the picture is classed `tw-nm` and fitted by
// the page (`finalize`).
void label_text(std::string& svg, const GaugeInput& input, double x, double y);
// Whether the label may run past the picture.
bool label_fitted(const GaugeInput& input);
// The input's value with one decimal in bold, a two-digit font size.
void value_text(std::string& svg, const GaugeInput& input, int size, double x, double y);
// The minimum and maximum with no decimals beside the ends of the half circle,
// in grey: centred 10 beyond the ends, or, for a `clear` above 0, each ending
// (starting) `clear` outside the arc's own line, away from the arc.
void min_max_labels(std::string& svg, const GaugeInput& input, const GaugeGeometry& g, double clear = 0);

// Appends "</svg>" (and the script fitting the label where `fitted`) and
// returns the page with the title and the hover slots.
std::string finalize(std::string svg, std::string_view title, const std::vector<hover::HoverSlot>& hover,
                     bool fitted = false);
// The same for any render input with a `title` and `hover` slots.
template <typename Input>
std::string finalize(std::string svg, const Input& input) {
    return finalize(std::move(svg), input.title, input.hover);
}
// The same for the gauge's own input, whose label may need fitting.
inline std::string finalize(std::string svg, const GaugeInput& input) {
    return finalize(std::move(svg), input.title, input.hover, label_fitted(input));
}

// Path data "M x0 y0 A r r 0 0 1 x1 y1" of the dial's circle from angle a0 to
// a1, for pieces that never pass half a turn.
void short_arc_d(std::string& svg, const GaugeGeometry& g, double a0, double a1);

}  // namespace tarn::gauge::common
