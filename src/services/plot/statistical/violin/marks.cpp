/*
 * Appends the marks that set the upright violin variants apart, from boxes and quartile lines to
 * jittered dots and the names of split pairs. The marks are written as SVG text into the page
 * buffer of a shared VerticalPage, and values become pixel rows through its one mapping. Later
 * marks cover earlier ones, so the order of the appends matters. The dot marks also advance the
 * page's random generator, so the dots of one group depend on how many were drawn before.
 */
#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/violin/vertical.h"

namespace tarn::violin {
namespace {

constexpr double DOT_CAP = 6000.0;

// Every k-th value from the first, k = max(1, ceil(n / 6000)): about 6000
// dots per group whatever its size.
std::size_t thinning(std::size_t n) {
    // Rounding up keeps a group at 6000 dots or fewer: 6000 values give a step of 1, 6001 a step
    // of 2 and thus 3001 dots, 15000 a step of 3 and 5000 dots. The step is at least 1 because the
    // callers' loops advance by it.
    return std::max<std::uint64_t>(1, kit::sat_u64(std::ceil(static_cast<double>(n) / DOT_CAP)));
}

// Leaves the tag open: the caller must append the stroke attributes and the closing "/>".
void line(std::string& page, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    page += "<line";
    common::attr_i(page, "x1", x1);
    common::attr_i(page, "y1", y1);
    common::attr_i(page, "x2", x2);
    common::attr_i(page, "y2", y2);
}

}  // namespace

// Rows count downwards, so the scaled value is subtracted from the bottom edge. With top 46, plot
// height 400, y_lo 0 and span 10, the value 2.5 lies 100 above the bottom of 446, at row 346.
std::int32_t VerticalPage::row(double v) const {
    const std::int32_t bottom = kit::wrap_add(frame.top, frame.plot_height);
    return kit::wrap_sub(bottom, kit::sat_i32(frame.plot_height * (v - y_lo) / span));
}

void box_marks(VerticalPage& p, const PlacedViolin& v) {
    std::string& page = p.frame.page;
    const GroupStat& g = v.group;
    // Half the box width, at least 3: a violin half-width of 50 gives 9 and thus a box 18 wide.
    const std::int32_t bh = kit::sat_i32(std::max(0.18 * p.w, 3.0));
    const std::int32_t y1 = p.row(g.q1);
    const std::int32_t y3 = p.row(g.q3);
    const std::int32_t height = kit::wrap_sub(std::max(y1, y3), std::min(y1, y3));
    page += "<rect";
    common::attr_i(page, "x", kit::wrap_sub(v.cx, bh));
    common::attr_i(page, "y", std::min(y1, y3));
    common::attr_i(page, "width", kit::wrap_add(bh, bh));
    // Quartiles that fall on the same row still show as a bar 2 high.
    common::attr_i(page, "height", height < 2 ? 2 : height);
    page += " fill=\"#1a202c\" fill-opacity=\"0.85\" rx=\"2\"/>";
    // The whisker reaches from the smallest to the largest value, with no outlier rule.
    line(page, v.cx, p.row(g.min), v.cx, p.row(g.max));
    page += " stroke=\"#1a202c\" stroke-width=\"1\" stroke-opacity=\"0.55\"/>";
    page += "<circle";
    common::attr_i(page, "cx", v.cx);
    common::attr_i(page, "cy", p.row(g.median));
    page += " r=\"2.6\" fill=\"#fff\"/>";
}

// Draws three dashed lines over the full violin width, whatever the density at that row. The
// median's is twice as thick as those of the quartiles and fully opaque.
void quartile_marks(VerticalPage& p, const PlacedViolin& v) {
    struct Level {
        double value;
        double width;
        double opacity;
    };
    const Level levels[] = {{v.group.q1, 1.2, 0.7}, {v.group.median, 2.4, 1.0}, {v.group.q3, 1.2, 0.7}};
    std::string& page = p.frame.page;
    for (const Level& l : levels) {
        const std::int32_t y = p.row(l.value);
        line(page, kit::wrap_sub(v.cx, p.w), y, kit::wrap_add(v.cx, p.w), y);
        common::attr_color(page, "stroke", v.colour);
        common::attr_f2(page, "stroke-width", l.width);
        common::attr_f2(page, "stroke-opacity", l.opacity);
        page += " stroke-dasharray=\"4 3\"/>";
    }
}

// Marks two different statistics: the dashed line is the mean, the dot on the centre line is the
// median.
void mean_marks(VerticalPage& p, const PlacedViolin& v) {
    std::string& page = p.frame.page;
    const std::int32_t y = p.row(v.group.mean);
    line(page, kit::wrap_sub(v.cx, p.w), y, kit::wrap_add(v.cx, p.w), y);
    page += " stroke=\"#facc15\" stroke-width=\"2\" stroke-dasharray=\"6 3\"/>";
    page += "<circle";
    common::attr_i(page, "cx", v.cx);
    common::attr_i(page, "cy", p.row(v.group.median));
    page += " r=\"3\" fill=\"#fff\" stroke=\"#1a202c\" stroke-width=\"1\"/>";
}

// Scatters dots on both sides of the centre line. The minimum spread of 2 is applied before the
// jitter share, so a jitter of 0 still puts all dots exactly on the centre. With w = 40, full
// jitter and a draw of 0.75, r is 0.25 and the dot moves 11 to the right.
void point_marks(VerticalPage& p, const PlacedViolin& v) {
    std::string& page = p.frame.page;
    // A NaN jitter counts as none.
    const double share = std::min(1.0, std::max(0.0, p.jitter));
    const double spread = std::max(0.55 * p.w, 2.0) * share;
    // Kept in input order, so thinning picks by position in the request and not by rank.
    const std::vector<double>& values = v.group.values;
    const std::size_t step = thinning(values.size());
    for (std::size_t k = 0; k < values.size(); k += step) {
        const double r = p.rng.next() - 0.5;
        page += "<circle";
        common::attr_i(page, "cx", kit::wrap_add(kit::sat_i32(2 * r * spread), v.cx));
        common::attr_i(page, "cy", p.row(values[k]));
        page += " r=\"1.80\"";
        common::attr_color(page, "fill", v.colour);
        page += " fill-opacity=\"0.60\" stroke=\"#fff\" stroke-width=\"0.8\"/>";
    }
}

// Places the dots in a strip that starts right of the centre, beside the violin's middle. With w =
// 50, band = 100 and a share of 0.5, a draw of 0.5 gives 14 + 0.5 * 34 * 0.5 = 22.5 right of the
// centre.
void strip_marks(VerticalPage& p, const PlacedViolin& v) {
    std::string& page = p.frame.page;
    const double base = static_cast<double>(kit::wrap_add(v.cx, kit::sat_i32(0.28 * p.w)));
    const double width = static_cast<double>(kit::sat_i32(0.34 * p.band));
    // Held to 0.5 ... 1; a NaN jitter counts as 0.5.
    const double share = p.jitter >= 0.5 ? std::min(p.jitter, 1.0) : 0.5;
    // Thinning the sorted list takes values at even steps of rank, starting with the minimum.
    const std::vector<double>& sorted = v.group.sorted;
    const std::size_t step = thinning(sorted.size());
    for (std::size_t k = 0; k < sorted.size(); k += step) {
        const double x = p.rng.next() * width * share + base;
        page += "<circle";
        common::attr_f2(page, "cx", x);
        common::attr_i(page, "cy", p.row(sorted[k]));
        page += " r=\"3.4\"";
        common::attr_color(page, "fill", v.colour);
        page += " fill-opacity=\"0.75\" stroke=\"#fff\" stroke-width=\"0.7\"/>";
    }
}

// Both lines start at the centre and run only to the right. The mean's is shorter, thinner and
// dashed, so the two remain distinguishable when they fall on one row.
void half_marks(VerticalPage& p, const PlacedViolin& v) {
    std::string& page = p.frame.page;
    const std::int32_t y_median = p.row(v.group.median);
    line(page, v.cx, y_median, kit::wrap_add(v.cx, kit::sat_i32(0.7 * p.w)), y_median);
    page += " stroke=\"#1a202c\" stroke-width=\"2\"/>";
    const std::int32_t y_mean = p.row(v.group.mean);
    line(page, v.cx, y_mean, kit::wrap_add(v.cx, kit::sat_i32(0.5 * p.w)), y_mean);
    common::attr_color(page, "stroke", v.colour);
    page += " stroke-width=\"1.4\" stroke-dasharray=\"5 3\" stroke-opacity=\"0.85\"/>";
}

void split_pairs(VerticalPage& p, std::span<const GroupStat> groups) {
    common::Frame& f = p.frame;
    const std::int32_t bottom = kit::wrap_add(f.top, f.plot_height);
    // Five groups make three pairs, the last with a single name. Without groups the count is still
    // 1, and the extra bound in both loops keeps them from reading a group that does not exist.
    const std::size_t pairs = std::max<std::size_t>((groups.size() + 1) / 2, 1);
    // A pair's names that may run into the next pair's or past the picture
    // are fitted by the page (thinned, shortened, the whole in the tooltip).
    const auto pair_name = [&](std::size_t j) {
        return 2 * j + 1 < groups.size() ? groups[2 * j].name + " | " + groups[2 * j + 1].name : groups[2 * j].name;
    };
    bool fitted = false;
    for (std::size_t j = 0; j < pairs && 2 * j < groups.size() && !fitted; ++j) {
        const double cx = f.left + static_cast<double>(j) * p.band + 0.5 * p.band;
        const common::NameBox box = common::name_box(pair_name(j), cx, 0, 0, 10);
        // One name that does not fit switches fitting on for all pairs. A text 60 wide in a band
        // of 62 counts as too wide, since 3 are kept free between neighbours; a lone pair is
        // tested only against the picture's edges.
        fitted = box.x0 < 0 || box.x1 > f.width || (pairs > 1 && box.x1 - box.x0 + 3 > p.band);
    }
    // This selector must match the class written on the text elements below.
    if (fitted) f.fitted_names = ".tw-nm";
    for (std::size_t j = 0; j < pairs && 2 * j < groups.size(); ++j) {
        const std::int32_t cx = kit::wrap_add(f.left, kit::sat_i32(static_cast<double>(j) * p.band + 0.5 * p.band));
        line(f.page, cx, f.top, cx, bottom);
        f.page += " stroke=\"#6b7280\" stroke-width=\"0.6\" stroke-dasharray=\"3 3\"/>";
        f.page += "<text";
        common::attr_i(f.page, "x", cx);
        common::attr_i(f.page, "y", kit::wrap_add(bottom, 16));
        f.page += " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#6b7280\"";
        f.page += fitted ? " class=\"tw-nm\">" : ">";
        kit::escape_xml(f.page, pair_name(j));
        f.page += "</text>";
    }
}

}  // namespace tarn::violin
