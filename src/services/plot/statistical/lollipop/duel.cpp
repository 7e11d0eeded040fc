#include "services/plot/statistical/lollipop/duel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/lollipop/common.h"

namespace tarn::lollipop::duel {

namespace {

// The dial: its centre, its track and the radii of the first and last items.
constexpr double CX = 520, CY = 560;
constexpr double TRACK_R = 446, SCALE_R = 466;
constexpr double INNER_R = 50, ITEM_SPREAD = 380;
constexpr double THREE_QUARTERS = -4.71238898038469;  // -3π/2: the top of the scale points straight down

// Characters of a UTF-8 text: its bytes that are not continuation bytes.
std::size_t char_count(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void put_xy(std::string& page, double x, double y) {
    kit::put_f2(page, x);
    page += ',';
    kit::put_f2(page, y);
}

struct Run {
    std::size_t start, end;
};

// A callout's box (`callout`: as wide as its longer line needs, its bottom
// edge centred on the box point).
struct CalloutBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A callout's headline, cut where its box would be wider than the picture
// (`width`), and its box point moved in from the picture's sides; the box.
CalloutBox place_callout(std::string& headline, std::string_view caption, double& bx, double by, double width) {
    const auto box_width = [&] {
        return 5.6 * static_cast<double>(std::max(char_count(headline), char_count(caption))) + 20;
    };
    const double most = width - 8;
    if (box_width() > most) {
        // As many characters as the widest box holds, four at least.
        const double fit = std::floor((most - 20) / 5.6);
        const std::size_t keep = fit > 4 ? static_cast<std::size_t>(std::min(fit, 1e9)) : 4;
        headline = std::string(kit::utf8_cut_chars(headline, keep));
    }
    const double half = box_width() / 2;
    if (bx + half > width - 4) bx = width - 4 - half;
    if (bx - half < 4) bx = 4 + half;
    return {bx - half, by - 40, bx + half, by};
}

// Whether the run names, turned by -55 degrees about their ends at (x, 574),
// may run into each other, past the picture, or under a callout's box: their
// ends nearer than a line's height across the turn, a name's far end past the
// picture's foot or left side, or a point of a name in a box.
bool run_names_crowd(std::span<const std::string_view> names, std::span<const double> xs, double width, double height,
                     std::span<const CalloutBox> boxes) {
    constexpr double FONT = 9, BASE = 574;
    const double down = std::sin(55 * std::numbers::pi / 180), back = std::cos(55 * std::numbers::pi / 180);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0 && (xs[i] - xs[i - 1]) * down < 1.15 * FONT) return true;
        const double w = tarn::common::name_width_bound(names[i], FONT);
        if (xs[i] - back * w < 0 || BASE + down * w > height || xs[i] > width) return true;
        for (double t = 0; t <= w; t += 4) {
            const double x = xs[i] - back * t, y = BASE + down * t;
            for (const CalloutBox& b : boxes)
                if (x > b.x0 && x < b.x1 && y > b.y0 - FONT && y < b.y1) return true;
        }
    }
    return false;
}

struct Dial {
    double lo = 0, hi = 0, span = 0;
    double d = 1;

    double angle(double v) const {
        double t = (v - lo) / span;
        if (t == t) t = std::min(1.0, std::max(0.0, t));
        return t * THREE_QUARTERS;
    }
    double radius(std::size_t i) const { return (static_cast<double>(i) * ITEM_SPREAD) / d + INNER_R; }
};

}  // namespace

void callout(std::string& svg, const std::array<std::string_view, 2>& lines, std::uint32_t color, double ax,
             double ay, double bx, double by) {
    const double w = 5.6 * static_cast<double>(std::max(char_count(lines[0]), char_count(lines[1]))) + 20;
    svg += "<line x1=\"";
    kit::put_f2(svg, ax);
    svg += "\" y1=\"";
    kit::put_f2(svg, ay);
    svg += "\" x2=\"";
    kit::put_f2(svg, bx);
    svg += "\" y2=\"";
    kit::put_f2(svg, by);
    svg += "\" stroke=\"";
    kit::put_hex_color(svg, color);
    svg += "\" stroke-width=\"1\" stroke-dasharray=\"2,2\"/><circle cx=\"";
    kit::put_f2(svg, ax);
    svg += "\" cy=\"";
    kit::put_f2(svg, ay);
    svg += "\" r=\"2.4\" fill=\"";
    kit::put_hex_color(svg, color);
    svg += "\"/><rect x=\"";
    kit::put_f2(svg, -0.5 * w + bx);
    svg += "\" y=\"";
    kit::put_f2(svg, by - 40);
    svg += "\" width=\"";
    kit::put_f2(svg, w);
    svg += "\" height=\"40.00\" rx=\"5\" fill=\"#0f172a\" stroke=\"";
    kit::put_hex_color(svg, color);
    svg += "\" stroke-width=\"1\" opacity=\"0.94\"/>";
    for (int i = 0; i < 2; ++i) {
        svg += "<text x=\"";
        kit::put_f2(svg, bx);
        svg += "\" y=\"";
        kit::put_f2(svg, ((by - 40) + 16) + 14 * i);
        svg += i == 0 ? "\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" "
                        "font-weight=\"700\" fill=\"#f8fafc\">"
                      : "\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"9\" "
                        "font-weight=\"400\" fill=\"#94a3b8\">";
        kit::escape_xml(svg, lines[i]);
        svg += "</text>";
    }
}

std::string render(const LollipopSpec& spec) {
    const auto prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    const std::size_t n = p.count;
    const common::GroupRanks sides = common::rank_groups(p.groups);

    std::vector<Run> runs;
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i + 1;
        while (end < n && p.labels[end] == p.labels[i]) ++end;
        runs.push_back({i, end});
        i = end;
    }
    Dial dial;
    dial.lo = p.min < 0 ? p.min : 0;
    dial.hi = std::max(p.max, dial.lo + 1e-9);
    dial.span = dial.hi - dial.lo;
    dial.d = n == 1 ? 1.0 : static_cast<double>(n - 1);

    // The colour of side k; items without a group take the index rule.
    const auto side_color = [&](std::size_t k) {
        return spec.palette.empty() ? spec.color : spec.palette[k % spec.palette.size()];
    };
    const auto point = [&](std::size_t i) {
        const double a = dial.angle(p.values[i]);
        const double r = dial.radius(i);
        return std::array<double, 2>{std::cos(a) * r + CX, std::sin(a) * r + CY};
    };

    std::string page;
    page.reserve(common::page_room(spec, 8192));
    tarn::common::svg_open_rescalable(page, spec.width, spec.height, 0, 0, spec.width, spec.height, kit::LAYOUT_LINES);
    page += "<rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/><title>";
    kit::escape_xml(page, spec.title.empty() ? std::string_view("Chart") : std::string_view(spec.title));
    page += "</title>";
    if (!spec.title.empty()) {
        page += "<text x=\"24\" y=\"30\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"16\" "
                "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(page, spec.title);
        page += "</text>";
    }
    for (std::size_t k = 0; k < std::min<std::size_t>(2, sides.names.size()); ++k) {
        page += "<circle cx=\"30\" cy=\"";
        kit::put_f2(page, 50.0 + 18.0 * static_cast<double>(k));
        page += "\" r=\"5\" fill=\"";
        kit::put_hex_color(page, side_color(k));
        page += "\"/><text x=\"42\" y=\"";
        kit::put_f2(page, 54.0 + 18.0 * static_cast<double>(k));
        page += "\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"11\" font-weight=\"600\" "
                "fill=\"#334155\">";
        kit::escape_xml(page, sides.names[k]);
        page += "</text>";
    }
    page += "<path fill=\"none\" stroke=\"#0f172a\" stroke-opacity=\"1.00\" stroke-width=\"10.00\" d=\"M966.00,560.00 "
            "A446.00,446.00 0 1,0 520.00,1006.00\"/>";
    static_assert(CX + TRACK_R == 966 && CY + TRACK_R == 1006);
    for (int k = 0; k < 3; ++k) {
        const double v = k == 0 ? dial.lo : k == 1 ? (dial.lo + dial.hi) * 0.5 : dial.hi;
        const double a = dial.angle(v);
        page += "<text x=\"";
        kit::put_f2(page, CX + SCALE_R * std::cos(a));
        page += "\" y=\"";
        kit::put_f2(page, CY + SCALE_R * std::sin(a) + 3);
        page += v > dial.lo ? "\" text-anchor=\"middle\"" : "\" text-anchor=\"start\"";
        page += " font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" font-weight=\"700\" "
                "fill=\"#475569\">";
        kit::put_whole_or_compact(page, std::round(v));
        page += "</text>";
    }

    const Run* busiest = nullptr;
    for (const Run& run : runs)
        if (!busiest || run.end - run.start > busiest->end - busiest->start) busiest = &run;
    std::size_t earliest = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (p.values[i] < p.values[earliest]) earliest = i;
    }
    const double width = spec.width, height = spec.height;
    const std::size_t busiest_length = busiest->end - busiest->start;
    std::string busiest_line = p.labels[busiest->start] + " - " + std::to_string(busiest_length) + " goals";
    const auto [bx0, by] = point(busiest->end - 1);
    double bx = bx0 + 90;
    std::string earliest_line;
    kit::put_whole_or_compact(earliest_line, p.values[earliest]);
    earliest_line += "' - " + p.labels[earliest];
    const auto [ex, ey] = point(earliest);
    double box_ex = ex - 70;
    const std::array<CalloutBox, 2> boxes = {
        place_callout(busiest_line, "busiest fixture on record", bx, by - 60, width),
        place_callout(earliest_line, "earliest goal on record", box_ex, ey - 90, width)};
    // The run names the page fits (thinned round the dial, shortened to the
    // picture and off the callouts' boxes) where they may crowd.
    std::vector<std::string_view> run_names;
    std::vector<double> run_xs;
    run_names.reserve(runs.size());
    run_xs.reserve(runs.size());
    for (const Run& run : runs) {
        run_names.push_back(p.labels[run.start]);
        run_xs.push_back(CX + dial.radius(run.start));
    }
    const bool fitted = run_names_crowd(run_names, run_xs, width, height, boxes);

    for (const Run& run : runs) {
        const std::size_t length = run.end - run.start;
        const double dot_r = static_cast<double>(std::min<std::size_t>(length, 4)) - 1 + 3.2;
        for (std::size_t i = run.start; i < run.end; ++i) {
            const double v = p.values[i];
            const double a = dial.angle(v);
            const double r = dial.radius(i);
            const auto [x, y] = point(i);
            const std::uint32_t color = common::color_for(spec, sides, i);
            const bool top_value = v >= dial.hi - 0.000001;
            page += "<path fill=\"none\" stroke=\"";
            kit::put_hex_color(page, color);
            page += top_value ? "\" stroke-width=\"2.20\" stroke-opacity=\"1.00\" d=\"M"
                              : "\" stroke-width=\"1.30\" stroke-opacity=\"0.55\" d=\"M";
            put_xy(page, r + CX, CY);
            page += " A";
            put_xy(page, r, r);
            page += std::fabs(a) > std::numbers::pi ? " 0 1," : " 0 0,";
            page += a > 0 ? "1 " : "0 ";
            put_xy(page, x, y);
            page += "\"/><circle";
            common::data_attrs(page, p, i);
            page += " cx=\"";
            kit::put_f2(page, x);
            page += "\" cy=\"";
            kit::put_f2(page, y);
            page += "\" r=\"";
            kit::put_f2(page, dot_r);
            page += "\" fill=\"";
            kit::put_hex_color(page, color);
            page += "\"/>";
        }
        const double xr = CX + dial.radius(run.start);
        page += "<text x=\"";
        kit::put_f2(page, xr);
        page += "\" y=\"574.00\" text-anchor=\"end\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"9\" "
                "fill=\"#64748b\"";
        tarn::common::attr_rotate(page, -55, xr, 574, tarn::common::TURN_F2);
        page += fitted ? " class=\"tw-nm\">" : ">";
        kit::escape_xml(page, p.labels[run.start]);
        page += "</text>";
    }

    // The busiest run takes the colour of the side with more of its items
    // (side 0 on a tie, with one side, or without groups).
    std::size_t on_side[2] = {0, 0};
    if (sides.names.size() >= 2) {
        for (std::size_t i = busiest->start; i < busiest->end; ++i) {
            if (sides.rank[i] < 2) ++on_side[sides.rank[i]];
        }
    }
    const std::uint32_t busiest_color = side_color(on_side[1] > on_side[0] ? 1 : 0);
    callout(page, {busiest_line, "busiest fixture on record"}, busiest_color, bx0, by, bx, by - 60);
    callout(page, {earliest_line, "earliest goal on record"}, common::color_for(spec, sides, earliest), ex, ey,
            box_ex, ey - 90);
    // The callouts' boxes are what the names keep clear of.
    std::string out = fitted ? common::finalize(page, spec, ".tw-nm", "rect[rx='5']") : common::finalize(page, spec);
    // A dial is as tall as it is wide: in a window wider than it is tall it
    // may reach past the window's foot, and the window scrolls down to it.
    return hover::let_window_scroll(std::move(out), hover::SCROLLS_DOWN);
}

}  // namespace tarn::lollipop::duel
