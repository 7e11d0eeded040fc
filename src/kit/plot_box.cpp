#include "kit/plot_box.h"

#include <cmath>

#include "kit/numfmt.h"
#include "kit/numread.h"
#include "kit/text.h"

namespace tarn::kit {
namespace {

// The blanks an attribute's value may hold around a number (HTML's).
constexpr std::string_view BLANKS = " \t\n\r\f";

// A finite number written with digits: read_decimal also takes the words
// inf and nan, which state no place.
std::optional<double> finite_piece(std::string_view piece) {
    const std::optional<double> v = read_decimal(trim(piece, BLANKS));
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace

void put_plot_box(std::string& out, std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
    out += " data-tw=\"";
    put_int(out, left);
    out += ',';
    put_int(out, top);
    out += ',';
    put_int(out, width);
    out += ',';
    put_int(out, height);
    out += '"';
}

void put_layout(std::string& out, std::string_view word) {
    out += " data-tw-layout=\"";
    out += word;
    out += '"';
}

std::string bars_layout(bool horizontal, std::size_t series) {
    std::string out = horizontal ? "bars h " : "bars v ";
    put_uint(out, series);
    return out;
}

std::optional<PlotBox> read_plot_box(std::string_view value) {
    double parts[4];
    for (double& part : parts) {
        const std::size_t comma = value.find(',');
        const std::optional<double> v = finite_piece(value.substr(0, comma));
        if (!v) return std::nullopt;
        part = *v;
        // The fourth piece may end the value; any other must be followed by a comma.
        if (comma == std::string_view::npos && &part != &parts[3]) return std::nullopt;
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    }
    if (!(parts[2] > 0) || !(parts[3] > 0)) return std::nullopt;
    return PlotBox{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace tarn::kit
