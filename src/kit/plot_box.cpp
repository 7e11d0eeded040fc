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

std::string_view bar_rule(BarKind kind) {
    switch (kind) {
    case BarKind::Value: return "rect[data-idx][data-v]";
    case BarKind::Histogram: return "rect[data-idx][data-kv-count]";
    case BarKind::Mark: return "rect[data-idx]";
    case BarKind::Bar: break;
    }
    return "rect[data-idx][data-v],rect[data-idx][data-y]";
}

std::string_view bar_kind_word(BarKind kind) {
    switch (kind) {
    case BarKind::Value: return "value";
    case BarKind::Histogram: return "histogram";
    case BarKind::Mark: return "mark";
    case BarKind::Bar: break;
    }
    return "bar";
}

bool is_bar(BarKind kind, std::string_view tag, const std::function<bool(std::string_view)>& has) {
    // Each selector of the list is `rect[name]...`: the tag, then the names
    // the element must carry, all of them.
    std::string_view rule = bar_rule(kind);
    while (!rule.empty()) {
        const std::size_t comma = rule.find(',');
        std::string_view one = rule.substr(0, comma);
        rule = comma == std::string_view::npos ? std::string_view() : rule.substr(comma + 1);
        const std::size_t open = one.find('[');
        if (one.substr(0, open) != tag) continue;
        bool all = true;
        for (std::size_t at = open; all && at != std::string_view::npos; at = one.find('[', at + 1))
            all = has(one.substr(at + 1, one.find(']', at) - at - 1));
        if (all) return true;
    }
    return false;
}

}  // namespace tarn::kit
