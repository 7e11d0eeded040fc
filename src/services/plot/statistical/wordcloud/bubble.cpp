#include "services/plot/statistical/wordcloud/bubble.h"

#include <algorithm>
#include <cmath>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/wordcloud/box_grid.h"
#include "services/plot/statistical/wordcloud/common.h"
#include "services/plot/statistical/wordcloud/spiral_steps.h"

namespace tarn::wordcloud::bubble {
namespace {

constexpr double RADIUS_STEP = 0.11204507993669433;  // 2.2 * 0.32 / 2 pi: 2.2 pixels a turn
constexpr double ANGLE_STEP = 0.32;
constexpr double FLATTEN = 0.82;

// How often, and by how much, a cloud whose bubbles do not all find a spot
// makes them smaller, and the most words it does so for.
constexpr int SHRINKS = 8;
constexpr double SHRINK = 0.85;
constexpr std::size_t SHRUNK_MOST = 300;

struct Frame {
    double width;
    double height;
    double top;
    double cx;
    double cy;
    double limit;
};

Frame frame_of(double width, double height, double top) {
    const double a = height - top;
    return {width, height, top, width / 2, top + a / 2, 1.5 * std::max(width, height)};
}

bool fits(const Frame& f, double x, double y, double r) {
    return x - r >= 2 && x + r <= f.width - 2 && y - r >= f.top + 2 && y + r <= f.height - 2;
}

double slack(double a, double b) { return 1e-6 * std::max({1.0, std::abs(a), std::abs(b)}); }

// Whether a bubble of radius r fits somewhere; false for NaN.
bool can_fit(const Frame& f, double r) {
    return 2 * r <= (f.width - 4) + slack(f.width, r) && 2 * r <= (f.height - f.top - 4) + slack(f.height, r);
}

// A spiral radius beyond which every candidate centre lies outside the
// fitting band: a fitting centre has |rho cos t| <= ax and |0.82 rho sin t| <= ay.
double last_radius(const Frame& f, double r) {
    const double ax = std::max(std::abs(2 + r - f.cx), std::abs(f.width - 2 - r - f.cx));
    const double ay = std::max(std::abs(f.top + 2 + r - f.cy), std::abs(f.height - 2 - r - f.cy)) / FLATTEN;
    const double rho = std::sqrt(ax * ax + ay * ay);
    return rho * (1 + 1e-9) + slack(rho, f.width) + slack(f.height, r) + 1;
}

// The grid of placed bubbles: around the centre, as far as the bubbles
// would reach if packed, in cells of the median diameter.
common::CellPlan bubble_plan(const Frame& f, std::span<const double> radii) {
    std::vector<double> sizes;
    double area = 0;
    double widest = 0;
    for (double r : radii) {
        if (!(r > 0) || !can_fit(f, r)) continue;
        sizes.push_back(2 * r);
        area += 4 * r * r;
        widest = std::max(widest, 2 * r);
    }
    common::Region region{2, f.top + 2, f.width - 2, f.height - 2};
    if (sizes.empty()) return common::CellPlan(region, 0, 0);
    const double reach = 2 * std::sqrt(area) + widest;
    const double half_x = std::min((region.x1 - region.x0) / 2, reach);
    const double half_y = std::min((region.y1 - region.y0) / 2, reach);
    if (half_x > 0 && half_y > 0) region = {f.cx - half_x, f.cy - half_y, f.cx + half_x, f.cy + half_y};
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
    const double cell = sizes[sizes.size() / 2];
    return common::CellPlan(region, cell, cell);
}

void put_attr(std::string& svg, std::string_view name, double v) {
    svg += ' ';
    svg += name;
    svg += "=\"";
    kit::put_f2(svg, v);
    svg += '"';
}

}  // namespace

// Blocked steps: a candidate centre is the step's spot itself, so a spot at
// a distance d below r_k + 2.5 from a placed bubble k (d computed as the
// test computes it) fails that test for every later radius r >= 0:
// r_k + r + 2.5 rounds to at least r_k + 2.5. Such steps are passed over by
// bubbles of radius 0 or more.
std::vector<PlacedBubble> place_bubbles(std::span<const double> radii, double width, double height, double top) {
    const Frame f = frame_of(width, height, top);
    common::DiscGrid grid(bubble_plan(f, radii));
    double longest = 0;
    for (double r : radii)
        if (can_fit(f, r)) longest = std::max(longest, std::min(f.limit, last_radius(f, r)));
    common::SpiralSteps steps(f.cx, f.cy, RADIUS_STEP, ANGLE_STEP, FLATTEN, longest);

    std::vector<PlacedBubble> placed;
    placed.reserve(radii.size());
    std::uint64_t tried = 0;
    auto try_at = [&](double px, double py, double r) {
        ++tried;
        return fits(f, px, py, r) && (placed.empty() || grid.free(px, py, r));
    };
    for (std::size_t j = 0; j < radii.size(); ++j) {
        const double r = radii[j];
        double x = f.cx;
        double y = f.cy;
        // A bubble that cannot fit, or that every later candidate must
        // touch, goes to the centre without a search.
        if (tried < BUBBLE_CANDIDATE_LIMIT && can_fit(f, r) && !grid.blocked()) {
            const double end = std::min(f.limit, last_radius(f, r));
            const bool skips = r >= 0;
            const std::size_t stop = steps.stop_for(end);
            bool done = false;
            for (std::size_t k = 0; k < stop && tried < BUBBLE_CANDIDATE_LIMIT;) {
                if (skips) {
                    const std::size_t open = steps.next_open(k, stop);
                    // Blocked steps still count as tried.
                    tried = std::min<std::uint64_t>(BUBBLE_CANDIDATE_LIMIT, tried + (open - k));
                    k = open;
                    if (k == stop || tried == BUBBLE_CANDIDATE_LIMIT) break;
                }
                if (try_at(steps.x(k), steps.y(k), r)) {
                    x = steps.x(k);
                    y = steps.y(k);
                    done = true;
                    break;
                }
                ++k;
            }
            // Past the table: the steps worked out one by one.
            if (!done && steps.next_r() <= end) {
                double rho = steps.next_r();
                double t = steps.next_t();
                while (tried < BUBBLE_CANDIDATE_LIMIT) {
                    const double px = f.cx + rho * std::cos(t);
                    const double py = f.cy + FLATTEN * rho * std::sin(t);
                    if (try_at(px, py, r)) {
                        x = px;
                        y = py;
                        break;
                    }
                    rho += RADIUS_STEP;
                    t += ANGLE_STEP;
                    if (rho > end) break;
                }
            }
        }
        placed.push_back({x, y, r, j});
        grid.add(x, y, r);
        // Once the candidates are spent no search follows: nothing to mark.
        if (tried < BUBBLE_CANDIDATE_LIMIT) steps.block_disc(x, y, r + 2.5);
    }
    return placed;
}

std::vector<PlacedBubble> place_bubbles_plain(std::span<const double> radii, double width, double height,
                                              double top) {
    const Frame f = frame_of(width, height, top);
    std::vector<PlacedBubble> placed;
    for (std::size_t j = 0; j < radii.size(); ++j) {
        const double r = radii[j];
        double rho = 0;
        double t = 0;
        double x = f.cx;
        double y = f.cy;
        for (;;) {
            const double px = f.cx + rho * std::cos(t);
            const double py = f.cy + FLATTEN * rho * std::sin(t);
            bool ok = fits(f, px, py, r);
            for (std::size_t k = 0; ok && k < placed.size(); ++k) {
                const double dx = px - placed[k].x;
                const double dy = py - placed[k].y;
                ok = std::sqrt(dx * dx + dy * dy) >= placed[k].r + r + 2.5;
            }
            if (ok) {
                x = px;
                y = py;
                break;
            }
            rho += RADIUS_STEP;
            t += ANGLE_STEP;
            if (rho > f.limit) break;
        }
        placed.push_back({x, y, r, j});
    }
    return placed;
}

void render(std::string& page, const WordCloudSpec& spec) {
    const std::optional<common::PreparedWords> prepared = common::prepare(spec);
    if (!prepared) {
        page.clear();
        return;
    }
    const common::PreparedWords& p = *prepared;
    const std::size_t n = p.words.size();
    const double W = spec.width;
    const double H = spec.height;
    const double a = H - p.top;

    double vmax = 0;
    for (double v : p.values)
        if (v > vmax) vmax = v;
    const double scale = 0.16 * std::min(W, a) - 12;
    const double divisor = std::max(vmax, 1.0);
    std::vector<double> radii(n);
    for (std::size_t j = 0; j < n; ++j) radii[j] = 12 + std::sqrt(p.values[j] / divisor) * scale;

    std::vector<PlacedBubble> placed = place_bubbles(radii, W, H, p.top);
    // A bubble that finds no spot stands at the centre, under the first one
    // and the others sent there, their words over one another (one of no
    // size, or none, goes there by rule, and smaller bubbles would not help). A cloud of a
    // few hundred words at most makes its bubbles smaller until each has a
    // spot of its own; a larger one keeps its layout, its search spent.
    const Frame f = frame_of(W, H, p.top);
    const auto sent_to_centre = [&] {
        return placed.size() > 1 && std::any_of(placed.begin() + 1, placed.end(), [&](const PlacedBubble& b) {
                   return b.r > 0 && b.x == f.cx && b.y == f.cy;
               });
    };
    for (int k = 0; n <= SHRUNK_MOST && k < SHRINKS && sent_to_centre(); ++k) {
        for (double& r : radii) r *= SHRINK;
        placed = place_bubbles(radii, W, H, p.top);
    }

    std::string svg;
    svg.reserve(2048 + 420 * n);
    tarn::common::svg_open(svg, spec.width, spec.height);
    common::svg_title(svg, spec.width, spec.title);
    const std::uint32_t ground = common::ground_of(spec);
    for (const PlacedBubble& b : placed) {
        const std::size_t j = b.index;
        const double v = p.values[j];
        const double pct = p.total > 0 ? v / p.total * 100 : 0;
        const std::uint32_t colour = tarn::common::palette_color(spec.palette, p.source_index[j]);
        svg += "<circle";
        put_attr(svg, "cx", b.x);
        put_attr(svg, "cy", b.y);
        put_attr(svg, "r", b.r);
        svg += " fill=\"";
        kit::put_hex_color(svg, colour);
        svg += "\" fill-opacity=\"0.82\" stroke=\"rgba(255,255,255,0.18)\" stroke-width=\"1\"/>";
        // Raised to min_font, then lowered to 0.65 max_font: with crossed
        // bounds the upper one wins; a NaN radius keeps a NaN size.
        // A word wider than its bubble is set smaller to fit across it, not
        // below min_font, and cut there with an ellipsis (the whole word
        // in its tooltip): long words would run over their neighbours and
        // past the picture's sides.
        const double natural = common::raise_then_lower(0.4 * b.r, spec.min_font, 0.65 * spec.max_font);
        const common::FittedWord fitted = common::fit_word(p.words[j], natural, 2 * b.r, 2 * b.r, 0, spec.min_font);
        const double s = fitted.size;
        svg += "<text data-idx=\"";
        kit::put_uint(svg, j);
        svg += "\" data-lbl=\"";
        kit::escape_xml(svg, p.words[j]);
        svg += '"';
        put_attr(svg, "data-v", v);
        svg += " data-kv-Pct=\"";
        kit::put_f2(svg, pct);
        svg += "%\"";
        put_attr(svg, "x", b.x);
        put_attr(svg, "y", b.y + 0.38 * s);
        svg += " text-anchor=\"middle\" font-family=\"'Segoe UI',Arial,sans-serif\" font-weight=\"700\"";
        put_attr(svg, "font-size", s);
        // The word reads on its bubble, or on the background where it is
        // wider than the bubble and most of it stands outside.
        const tarn::common::NameBox box = tarn::common::name_box(p.words[j], b.x, b.y, 0, s);
        const bool set_across = fitted.shown != std::string_view::npos || fitted.size != natural;
        const std::uint32_t under = box.x1 - box.x0 > 2 * b.r && !set_across ? ground
                                                                               : kit::blend_colour(colour, 0.82, ground);
        if (kit::reads_at(under, 0xffffff, 0.92)) {
            svg += " fill=\"rgba(255,255,255,0.92)\"";
        } else {
            svg += " fill=\"";
            kit::put_hex_color(svg, kit::ink_on_fill(under, 0xffffff));
            svg += '"';
        }
        svg += " style=\"cursor:pointer\">";
        common::put_fitted_word(svg, p.words[j], fitted.shown);
        svg += "</text>";
    }
    svg += "</svg>";
    common::finalize_with_bg(page, spec, svg, common::background_of(spec));
}

}  // namespace tarn::wordcloud::bubble
