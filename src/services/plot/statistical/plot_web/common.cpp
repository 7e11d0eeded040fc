/*
 * Holds the number formatting, grouping, range finding and markup pieces used to build web plot
 * pictures and their tooltip cards. The writers append to a string the caller owns, so the order
 * of calls is the order of the markup. Grouping gives one result indexed two ways, point to group
 * and group to points, and ranges feed the meter bars.
 */
#include "services/plot/statistical/plot_web/common.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/statistical/common/distinct_texts.h"
#include "services/plot/statistical/common/sort.h"

namespace tarn::plot_web::common {

// Because the size is tested before rounding, a value just under a limit keeps the decimals of its
// own band: 9.996 gives "10.00", not "10.0".
void put_val(std::string& out, double v) {
    const double a = std::fabs(v);
    if (a >= 1000) {
        kit::put_fixed(out, v, 0);
    } else if (a >= 10) {
        kit::put_fixed(out, v, 1);
    } else if (a >= 1) {
        kit::put_fixed(out, v, 2);
    } else if (a >= 0.001) {
        kit::put_fixed(out, v, 4);
    } else {
        kit::put_exp(out, v, 2);
    }
}

void put_root(std::string& svg, std::int64_t w, std::int64_t h) {
    svg += "<svg id=\"pw\" xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    kit::put_int(svg, w);
    svg += "\" height=\"";
    kit::put_int(svg, h);
    svg += "\" viewBox=\"0 0 ";
    kit::put_int(svg, w);
    svg += ' ';
    kit::put_int(svg, h);
    svg += '"';
    kit::put_layout(svg, kit::LAYOUT_NONE);
    svg += "><rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>";
}

void put_tick_val(std::string& out, double v) {
    // The infinities are kept out of the short form and go through the value form.
    if (std::isfinite(v) && std::fabs(v) >= 1e6) kit::put_compact(out, v);
    else put_val(out, v);
}

std::string fmt_val(double v) {
    std::string s;
    put_val(s, v);
    return s;
}

std::size_t point_count(const PlotWebSpec& spec) {
    // The sizes are not counted here, so a short size list does not drop points; a caller must
    // check its length before indexing it.
    return std::min({spec.x.size(), spec.y.size(), spec.labels.size(), spec.groups.size()});
}

// Groups b, a, b give names b and a, point numbers 0, 1, 0 and members {0, 2} and {1}. The names
// are views, so the texts behind them must outlive the result.
Groups group_points(const PlotWebSpec& spec, std::size_t n) {
    Groups g;
    tarn::common::DistinctTexts distinct;
    g.of_point.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = distinct.add(spec.groups[i]);
        // Numbers are given out in order of first appearance, so a number equal to the list count
        // marks a new group.
        if (k == g.members.size()) g.members.emplace_back();
        g.of_point[i] = k;
        g.members[k].push_back(i);
    }
    g.names = distinct.names();
    std::vector<double> xs;
    for (std::vector<std::size_t>& list : g.members) {
        if (list.size() < 2) continue;
        xs.clear();
        for (std::size_t i : list) xs.push_back(spec.x[i]);
        // The order refers to positions within this group's list, not to point numbers; the next
        // step maps it back onto the points.
        const tarn::common::Order order = tarn::common::sort_indices(xs, xs.size(), {}, "asc");
        list = tarn::common::sorted(list, order);
    }
    g.shown.reserve(g.names.size());
    for (std::string_view name : g.names) {
        std::string spaced(name);
        std::replace(spaced.begin(), spaced.end(), '_', ' ');
        g.shown.push_back(kit::escape_xml(spaced));
    }
    return g;
}

Range range_of(const double* values, std::size_t n) {
    // Starts inverted so that the first value replaces both ends. With no usable value lo stays
    // above hi, which a test of lo < hi treats as no range.
    Range r{INFINITY, -INFINITY};
    for (std::size_t i = 0; i < n; ++i) {
        const double v = values[i];
        if (std::isnan(v)) continue;
        r.lo = std::min(r.lo, v);
        r.hi = std::max(r.hi, v);
    }
    return r;
}

int meter_percent(double v, double lo, double hi) {
    // For v = 42 in 18..72 this is 24 / 54 x 100 = 44.4, cut to 44. The lo < hi test also keeps a
    // flat range from dividing by zero.
    const double p = lo < hi ? (v - lo) / (hi - lo) * 100 : 50;
    // Must come before the cast, since converting NaN to int is undefined.
    if (std::isnan(p)) return 0;
    return static_cast<int>(std::clamp(p, 0.0, 100.0));
}

void put_colour_alpha(std::string& out, std::uint32_t rgb, std::string_view alpha) {
    kit::put_hex_color(out, rgb);
    out += alpha;
}

void put_group_chip(std::string& card, std::uint32_t rgb, std::string_view shown_group) {
    card += "<div class=\"pw-ap\" style=\"background:";
    put_colour_alpha(card, rgb, "22");
    card += ";color:";
    kit::put_hex_color(card, rgb);
    card += ";border:1px solid ";
    put_colour_alpha(card, rgb, "44");
    card += "\">";
    // Appended as it is, so the caller must pass text already escaped, such as an entry of
    // Groups::shown.
    card += shown_group;
    card += "</div>";
}

void put_meter_row(std::string& card, std::string_view name, double value, int percent, std::string_view bar) {
    card += "<div class=\"pw-mr\"><div class=\"pw-ml\"><span>";
    kit::escape_xml(card, name);
    card += "</span><span style=\"color:#94a3b8\">";
    put_val(card, value);
    card += "</span></div><div class=\"pw-mbg\"><div class=\"pw-mb\" style=\"width:";
    kit::put_int(card, percent);
    card += "%;background:";
    card += bar;
    card += "\"></div></div></div>";
}

// The class names must stay in step with those written by the chip and meter row functions above.
const std::string_view CARD_STYLE =
    "<style>.pw-ap{display:inline-block;padding:2px 8px;border-radius:20px;font-size:9px;font-weight:700;"
    "letter-spacing:.08em;text-transform:uppercase;margin-bottom:8px}.pw-mr{margin-bottom:7px}.pw-ml{font-size:9px;"
    "color:#475569;margin-bottom:3px;display:flex;justify-content:space-between}.pw-mbg{background:#0f172a;"
    "border-radius:3px;height:6px;overflow:hidden}.pw-mb{height:6px;border-radius:3px}.pw-rt{margin-top:10px;"
    "padding:5px 8px;border-radius:6px;font-size:9px;font-weight:700;text-align:center;"
    "background:rgba(255,255,255,0.04);border:1px solid}</style>";

}  // namespace tarn::plot_web::common
