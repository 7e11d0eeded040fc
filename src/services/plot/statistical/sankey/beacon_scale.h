// The marks of the beacon's vertical time scale: hour ticks and the two end
// badges.
#pragma once

#include <string>
#include <string_view>

namespace tarn::sankey::beacon {

// Two coordinate attributes of a beacon mark in the two-decimal form:
// `x_name` (the text before the first value, such as `<text x="`), x,
// `y_name`, y and the closing quote.
void put_xy(std::string& page, std::string_view x_name, double x, std::string_view y_name, double y);

// A small white disc centred on (x, y) with the hour number in it (the hours
// truncated to a whole number).
void tick(std::string& out, double x, double y, double hours);

// An end badge centred on (x, y): a shadowed white disc, an arrow pointing up
// (d = -1) or down (d = +1), and the word TIME beyond it on that side.
void time_badge(std::string& out, double x, double y, double d);

}  // namespace tarn::sankey::beacon
