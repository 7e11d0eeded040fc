/*
 * Draws each row as a fan of curves that falls from a fine timeline at the top and gathers at the
 * row's peak period, with a stem running on to the plot's bottom and a slanted name below. A first
 * pass reduces every row to its peak figures, because the depth scale and the gaps in the grid
 * depend on all rows together. A second pass writes fans, stems and hover slots, and a last one
 * writes the names over the finished dots. Axis j stands at step 10j throughout.
 */
#include "services/plot/statistical/parallel/lineage.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_end.h"
#include "services/plot/statistical/parallel/common.h"

namespace tarn::parallel::lineage {

namespace {

// The figures of one movement.
struct Movement {
    std::size_t peak = 0;     // peak period
    double activity = 0;      // peak value, at least 0
    std::size_t buildup = 1;  // periods of build-up before the peak, at least 1
};

// Looks at no more values than there are axes. For 0, 0, 4, 20, 45, 72, 30 the peak is period 5
// with activity 72, and the build-up is 3: 45, 20 and 4 exceed 0.5, the 0 before them ends the
// run. An empty row keeps peak 0, activity 0 and build-up 1.
Movement figures(std::span<const double> v, std::size_t axes) {
    Movement m;
    const std::size_t n = std::min(axes, v.size());
    double best = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        // The strict comparison keeps the first of equal peaks, and a NaN never wins.
        if (v[i] > best) {
            best = v[i];
            m.peak = i;
        }
    }
    if (n > 0) m.activity = v[m.peak] > 0 ? v[m.peak] : 0.0;
    std::size_t count = 0;
    for (std::size_t i = m.peak; i > 0 && v[i - 1] > 0.5; --i) ++count;
    m.buildup = std::max<std::size_t>(count, 1);
    return m;
}

void put_xy(std::string& svg, std::string_view x, std::string_view y) {
    svg += x;
    svg += ' ';
    svg += y;
}

std::string f2(double v) { return kit::fmt_f2(v); }

}  // namespace

// Needs at least two steps, or the division is by zero. With 111 steps, a width of 1100 and a left
// edge of 50, step 10 lands at 150.
double Timeline::x(std::size_t step) const {
    return static_cast<double>(step) / static_cast<double>(steps - 1) * plot_w + left;
}

// Writes one dot per step, larger on every tenth, where an axis stands. Label j is centred over
// the dot of step 10j.
void timeline_dots(std::string& svg, std::span<const std::string> labels, std::int32_t top, const Timeline& line,
                   double y, bool fitted) {
    const std::string cy = f2(y);
    for (std::size_t i = 0; i < line.steps; ++i) {
        svg += "<circle cx=\"";
        kit::put_f2(svg, line.x(i));
        svg += "\" cy=\"";
        svg += cy;
        svg += i % 10 == 0 ? "\" r=\"3.00\"" : "\" r=\"1.40\"";
        svg += " fill=\"#fff\" stroke=\"#334155\" stroke-width=\"1\"/>";
    }
    // Names are written only for a row of dots lying above `top`; they stand 10 above the dots.
    if (!(static_cast<double>(top) > y) || labels.empty()) return;
    const std::string ly = f2(y - 10);
    for (std::size_t j = 0; j < labels.size(); ++j) {
        svg += "<text x=\"";
        kit::put_f2(svg, line.x(10 * j));
        svg += "\" y=\"";
        svg += ly;
        svg += "\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"9\" "
               "fill=\"#64748b\"";
        svg += fitted ? " class=\"tw-nm\">" : ">";
        kit::escape_xml(svg, labels[j]);
        svg += "</text>";
    }
}

std::string render(const ParallelSpec& spec) {
    const std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    const std::size_t l = p.n_axes;
    const std::size_t n = p.n_rows;
    // Ten steps per gap between axes plus the last one: 12 axes give 111 steps, 0 to 110. The
    // frame guarantees two axes, so there are at least 11 steps.
    const Timeline line{p.margin_left, p.plot_w, 10 * l - 9};
    // Under a title the fans start lower, so that the period names over the
    // top row of dots stand clear of the title's letters.
    const double drop = spec.title.empty() ? 0 : 22;
    // The drop is also taken off the height, so the bottom edge stays put. With a top margin of 44
    // and a title, the fans start at 66, the dots stand at 50 and the period names at 40.
    const double top = p.margin_top + drop;
    const double plot_h = p.plot_h - drop;
    const double bottom = top + plot_h;

    std::vector<Movement> moves(n);
    // Starting at 1 keeps the later division defined when every activity is 0.
    double strongest = 1.0;
    for (std::size_t k = 0; k < n; ++k) {
        moves[k] = figures(spec.series[k], l);
        strongest = std::max(strongest, moves[k].activity);
    }
    // The steps some build-up covers get no grid line.
    std::vector<bool> covered(line.steps, false);
    for (const Movement& m : moves) {
        const std::size_t end = 10 * m.peak;
        // Peak 5 with build-up 3 covers steps 20 to 50. The build-up exceeds the peak only at peak
        // 0, where its floor of 1 would make the unsigned subtraction wrap. The fan loop below
        // repeats this range and must stay equal to it, so that curves stand exactly where grid
        // lines were left out.
        const std::size_t start = 10 * m.buildup > end ? 0 : end - 10 * m.buildup;
        for (std::size_t s = start; s <= end; ++s) covered[s] = true;
    }

    std::string svg = common::open(spec, l, n);
    const std::string top_text = f2(top);
    const std::string bottom_text = f2(bottom);
    svg += "<g stroke=\"#e8ecf3\" stroke-width=\"1\">";
    for (std::size_t s = 0; s < line.steps; ++s) {
        if (covered[s]) continue;
        const std::string x = f2(line.x(s));
        svg += "<line x1=\"";
        svg += x;
        svg += "\" y1=\"";
        svg += top_text;
        svg += "\" x2=\"";
        svg += x;
        svg += "\" y2=\"";
        svg += bottom_text;
        svg += "\"/>";
    }
    svg += "</g>";

    std::vector<hover::HoverSlot> slots;
    slots.reserve(n);
    std::vector<std::string> peak_x(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Movement& m = moves[k];
        const std::string c = common::hex6(common::colour(spec, k));
        // Peaks lie between 16 and 92 percent of the height below the top, stronger ones deeper:
        // 72 against a strongest of 95 gives 57.6 + 16 = 73.6 percent.
        const double yp_value = top + plot_h * (m.activity / strongest * 76 + 16) / 100;
        peak_x[k] = f2(line.x(10 * m.peak));
        const std::string& xp = peak_x[k];
        const std::string yp = f2(yp_value);
        const std::string y62 = f2(top + 0.62 * (yp_value - top));
        const std::string y88 = f2(top + 0.88 * (yp_value - top));
        svg += "<g fill=\"none\" stroke=\"#";
        svg += c;
        svg += "\" stroke-opacity=\"0.5\" stroke-width=\"1.1\">";
        const std::size_t end = 10 * m.peak;
        const std::size_t start = 10 * m.buildup > end ? 0 : end - 10 * m.buildup;
        // Both control points sit straight below or above their ends, so each curve leaves the
        // timeline vertically and enters the peak vertically. At the last step the two x agree and
        // the curve is a straight line.
        for (std::size_t s = start; s <= end; ++s) {
            const std::string xs = f2(line.x(s));
            svg += "<path d=\"M ";
            put_xy(svg, xs, top_text);
            svg += " C ";
            put_xy(svg, xs, y62);
            svg += ", ";
            put_xy(svg, xp, y88);
            svg += ", ";
            put_xy(svg, xp, yp);
            svg += "\"/>";
        }
        svg += "</g><line data-idx=\"";
        kit::put_uint(svg, k);
        svg += "\" x1=\"";
        svg += xp;
        svg += "\" y1=\"";
        svg += yp;
        svg += "\" x2=\"";
        svg += xp;
        svg += "\" y2=\"";
        svg += bottom_text;
        svg += "\" stroke=\"#";
        svg += c;
        svg += "\" stroke-width=\"2.4\" stroke-opacity=\"0.95\"/>";

        // Slots are added in row order, so slot k belongs to the stem with data-idx k.
        hover::HoverSlot slot;
        slot.title = spec.series_names[k];
        slot.add_kv("Peak decade", spec.axes[m.peak]);
        slot.add_kv("Peak activity", kit::fmt_fixed(m.activity, 0));
        std::string buildup;
        kit::put_uint(buildup, m.buildup);
        buildup += " decades";
        slot.add_kv("Buildup", std::move(buildup));
        slots.push_back(std::move(slot));
    }

    // The periods' names over the top row of dots and the rows' names
    // slanting up from their peaks: where they may run into each other or
    // past the picture, the page fits them.
    std::vector<double> centres(l), starts(n);
    for (std::size_t j = 0; j < l; ++j) centres[j] = line.x(10 * j);
    // The 6, like the angle, font size and baseline in the test below, repeats what the last loop
    // draws with; change them together or the test judges other positions.
    for (std::size_t k = 0; k < n; ++k) starts[k] = line.x(10 * moves[k].peak) + 6;
    const bool fit_periods = tarn::common::centred_names_crowd(std::span(spec.axes).first(l), centres, 9, 2.0,
                                                               static_cast<double>(spec.width) - 2.0);
    const bool fit_names = common::slanted_names_crowd(std::span(spec.series_names).first(n), starts,
                                                       kit::wrap_add(kit::sat_i32(bottom + 20), 3), -32, 9,
                                                       static_cast<double>(spec.width));
    timeline_dots(svg, spec.axes, kit::sat_i32(top), line, top - 16, fit_periods);
    timeline_dots(svg, {}, p.margin_top, line, bottom + 16);

    // With the bottom at 600 the dots stand at 616, the peak markers at 620 and the names start at
    // 623. The names rise across the dots, so they are written after them.
    const std::int32_t ym = kit::sat_i32(bottom + 20);
    const double name_y = kit::wrap_add(ym, 3);
    std::string marker_y;
    kit::put_int(marker_y, ym);
    for (std::size_t k = 0; k < n; ++k) {
        const std::string c = common::hex6(common::colour(spec, k));
        const double x = line.x(10 * moves[k].peak) + 6;
        // A start at a two-decimal x on the whole line of names.
        static constexpr tarn::common::TurnForm TURN = {tarn::common::TurnNumber::Int, tarn::common::TurnNumber::F2,
                                                        tarn::common::TurnNumber::Int, ' '};
        static constexpr common::SlantedName STYLE{-32, TURN, "9", "3.5", true};
        common::write_slanted_name(svg, STYLE, peak_x[k], marker_y, x, name_y, c, spec.series_names[k], fit_names);
    }
    // Slanted names keep clear of the title as well.
    return tarn::common::end_page(std::move(svg), spec.title, slots, common::fitted_rows(fit_periods, fit_names),
                                  fit_names ? ".tw-ttl" : "");
}

}  // namespace tarn::parallel::lineage
