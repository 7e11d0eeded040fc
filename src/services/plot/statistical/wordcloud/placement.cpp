// Spiral placement of word boxes: each box at the first spot of an elliptical
// spiral from the centre that lies in the area, passes the shape test and
// overlaps no box placed before.
#include <algorithm>
#include <cmath>

#include "services/plot/statistical/wordcloud/box_grid.h"
#include "services/plot/statistical/wordcloud/common.h"
#include "services/plot/statistical/wordcloud/spiral_steps.h"

namespace tarn::wordcloud::common {
namespace {

constexpr double RADIUS_STEP = 0.050929581789406514;  // 0.32 / 2 pi: the spiral opens 1 pixel a turn
constexpr double ANGLE_STEP = 0.32;
constexpr double FLATTEN = 0.65;

struct Frame {
    double width;
    double height;
    double top;
    double cx;
    double cy;
    double rx;
    double ry;
    double limit;  // spiral radius after which a search stops
};

Frame frame_of(double width, double height, double top) {
    return {width,
            height,
            top,
            width * 0.5,
            top + (height - top) * 0.5,
            width * 0.5 - 6,
            (height - top) * 0.5 - 6,
            std::max(width, height) / 1.6};
}

bool in_area(const Frame& f, double x, double y, double w, double h) {
    return x >= 2 && x + w <= f.width - 2 && y >= f.top && y + h <= f.height - 2;
}

struct Box {
    double w;
    double h;
};

Box box_of(std::string_view word, double size) { return {text_box_width(word, size, WORD_PAD), 1.3 * size + 4}; }

// Slack for the rounding of the candidate arithmetic: the bounds below are
// widened by it, so they never rule out a candidate the plain test accepts.
double slack(double a, double b) { return 1e-6 * std::max({1.0, std::abs(a), std::abs(b)}); }

// Whether a box of this size could lie in the area at some position; false
// for a NaN size.
bool can_fit(const Frame& f, const Box& b) {
    return b.w <= (f.width - 4) + slack(f.width, b.w) && b.h <= (f.height - 2 - f.top) + slack(f.height, b.h);
}

// A spiral radius beyond which every candidate of this box lies outside the
// area: an inside candidate has |r cos t| <= ax and |0.65 r sin t| <= ay.
double last_radius(const Frame& f, const Box& b) {
    const double ax = std::max(std::abs(2 - f.cx + b.w / 2), std::abs(f.width - 2 - b.w / 2 - f.cx));
    const double ay = std::max(std::abs(f.top - f.cy + b.h / 2), std::abs(f.height - 2 - b.h / 2 - f.cy)) / FLATTEN;
    const double r = std::sqrt(ax * ax + ay * ay);
    return r * (1 + 1e-9) + slack(r, f.width) + slack(f.height, b.h) + 1;
}

// The grid of the placed boxes: around the centre, as far as the boxes that
// can fit would reach if packed, in cells of the median box size.
CellPlan word_plan(const Frame& f, std::span<const Box> boxes) {
    std::vector<double> ws;
    std::vector<double> hs;
    double area = 0;
    double wide = 0;
    double tall = 0;
    for (const Box& b : boxes) {
        if (!(b.w > 0 && b.h > 0) || !can_fit(f, b)) continue;
        ws.push_back(b.w);
        hs.push_back(b.h);
        area += b.w * b.h;
        wide = std::max(wide, b.w);
        tall = std::max(tall, b.h);
    }
    Region r{2, f.top, f.width - 2, f.height - 2};
    if (ws.empty()) return CellPlan(r, 0, 0);
    const double reach = 2 * std::sqrt(area);
    const double half_x = std::min((r.x1 - r.x0) / 2, reach + wide);
    const double half_y = std::min((r.y1 - r.y0) / 2, reach + tall);
    if (half_x > 0 && half_y > 0) r = {f.cx - half_x, f.cy - half_y, f.cx + half_x, f.cy + half_y};
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return CellPlan(r, median(ws), median(hs));
}

}  // namespace

// Blocked steps. A step is passed over, for a word of positive size that
// could fit, when no such word can stand there:
// - its spot p lies strictly inside a placed box b of positive size. A box
//   of width w > 0 tried there has x = fl(p - w/2) <= p and fl(x + w) >= p
//   (the rounding of p - w/2 is far below w/2 for the sizes `sized`
//   admits), so x < b.x + b.w and b.x < x + w, and the same along y: the
//   boxes overlap;
// - the shape test rejects every box whose centre lies within a hair of p
//   (`ShapeTest::rejects_near`); the centre it measures, fl(x + w/2), lies
//   within a few units in the last place of p.
std::vector<PlacedWord> place_words(std::span<const std::string> words, std::span<const double> sizes, double width,
                                    double height, double top, ShapeTest test) {
    const Frame f = frame_of(width, height, top);
    const std::size_t n = std::min(words.size(), sizes.size());
    std::vector<Box> boxes(n);
    for (std::size_t i = 0; i < n; ++i) boxes[i] = box_of(words[i], sizes[i]);

    BoxGrid grid(word_plan(f, boxes));
    double longest = 0;
    for (const Box& b : boxes)
        if (can_fit(f, b)) longest = std::max(longest, std::min(f.limit, last_radius(f, b)));
    SpiralSteps steps(f.cx, f.cy, RADIUS_STEP, ANGLE_STEP, FLATTEN, longest);
    if (test.rejects_near != nullptr)
        steps.block_where([&](double px, double py) {
            return test.rejects_near(test.context, px, py, f.cx, f.cy, f.rx, f.ry);
        });
    // Sizes below this may be lost to the rounding of the spots.
    const double tiny = 1e-6 * (1 + std::abs(f.cx) + std::abs(f.cy) + longest);
    auto sized = [&](double w, double h) { return w > tiny && h > tiny; };

    std::vector<PlacedWord> placed;
    std::uint64_t tried = 0;
    bool exhausted = false;
    auto place = [&](double x, double y, const Box& b, double s, std::size_t i) {
        placed.push_back({x, y, b.w, b.h, s, i});
        grid.add(x, y, b.w, b.h);
        // Once the candidates are spent no search follows: nothing to mark.
        if (sized(b.w, b.h) && !exhausted) steps.block_box(x, y, b.w, b.h);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const double s = sizes[i];
        const Box b = boxes[i];
        bool done = false;
        double x = 0;
        double y = 0;
        auto accepts = [&](double px, double py) {
            x = px - b.w / 2;
            y = py - b.h / 2;
            // The order of the three tests changes no answer: the overlap
            // test, often settled by the box that answered the last one,
            // goes before the shape test.
            return in_area(f, x, y, b.w, b.h) && !grid.overlaps(x, y, b.w, b.h) &&
                   test(x, y, b.w, b.h, f.cx, f.cy, f.rx, f.ry);
        };
        if (!exhausted && can_fit(f, b)) {
            const double end = std::min(f.limit, last_radius(f, b));
            const bool skips = sized(b.w, b.h);
            // The candidates are the steps before the first one (after step
            // 0) whose radius passes `end`.
            std::size_t k = 0;
            const std::size_t stop = steps.stop_for(end);
            while (k < stop) {
                if (skips) {
                    const std::size_t open = steps.next_open(k, stop);
                    // Blocked steps still count as tried.
                    const std::uint64_t passed = open - k;
                    if (PLACEMENT_CANDIDATE_LIMIT - tried <= passed) {
                        tried = PLACEMENT_CANDIDATE_LIMIT;
                        exhausted = true;
                        break;
                    }
                    tried += passed;
                    k = open;
                    if (k == stop) break;
                }
                if (tried == PLACEMENT_CANDIDATE_LIMIT) {
                    exhausted = true;
                    break;
                }
                ++tried;
                if (accepts(steps.x(k), steps.y(k))) {
                    done = true;
                    break;
                }
                ++k;
            }
            // Past the table: the steps worked out one by one, by the same
            // additions.
            if (!done && !exhausted && steps.next_r() <= end) {
                double r = steps.next_r();
                double t = steps.next_t();
                for (;;) {
                    if (tried == PLACEMENT_CANDIDATE_LIMIT) {
                        exhausted = true;
                        break;
                    }
                    ++tried;
                    if (accepts(f.cx + r * std::cos(t), f.cy + FLATTEN * r * std::sin(t))) {
                        done = true;
                        break;
                    }
                    r += RADIUS_STEP;
                    t += ANGLE_STEP;
                    if (r > end) break;
                }
            }
        }
        if (done) {
            place(x, y, b, s, i);
        } else if (placed.empty()) {
            place(f.cx - b.w / 2, f.cy - b.h / 2, b, s, i);
        }
    }
    return placed;
}

std::vector<PlacedWord> place_words_plain(std::span<const std::string> words, std::span<const double> sizes,
                                          double width, double height, double top, ShapeTest test) {
    const Frame f = frame_of(width, height, top);
    const std::size_t n = std::min(words.size(), sizes.size());
    std::vector<PlacedWord> placed;
    auto free_at = [&](double x, double y, double w, double h) {
        for (const PlacedWord& p : placed) {
            if (x < p.x + p.w && p.x < x + w && y < p.y + p.h && p.y < y + h) return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const double s = sizes[i];
        const Box b = box_of(words[i], s);
        double r = 0;
        double t = 0;
        bool done = false;
        for (;;) {
            const double x = f.cx + r * std::cos(t) - b.w / 2;
            const double y = f.cy + FLATTEN * r * std::sin(t) - b.h / 2;
            if (in_area(f, x, y, b.w, b.h) && test(x, y, b.w, b.h, f.cx, f.cy, f.rx, f.ry) && free_at(x, y, b.w, b.h)) {
                placed.push_back({x, y, b.w, b.h, s, i});
                done = true;
                break;
            }
            r += RADIUS_STEP;
            t += ANGLE_STEP;
            if (r > f.limit) break;
        }
        if (!done && placed.empty()) placed.push_back({f.cx - b.w / 2, f.cy - b.h / 2, b.w, b.h, s, i});
    }
    return placed;
}

}  // namespace tarn::wordcloud::common
