// A second series with its own vertical scale on the right edge of the plot,
// drawn in the browser over a finished chart.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarn::apply {

// A number as a script literal: the shortest plain decimal that reads back as
// the same value; NaN and the infinities as the script's own words "NaN",
// "Infinity" and "-Infinity".
void put_script_num(std::string& out, double v);
// "[a,b,c]" of `put_script_num` forms.
void put_script_nums(std::string& out, std::span<const double> values);

// Inserts the series (`window.__tw_sec_y__`) and the script that draws it
// before the first `</body>` of the page and of every embedded page. Colour
// absent: "#f59e0b"; label absent: no axis title.
std::string apply_secondary_y(std::string page, std::span<const double> values, std::optional<std::string_view> color,
                              std::optional<std::string_view> label);

}  // namespace tarn::apply
