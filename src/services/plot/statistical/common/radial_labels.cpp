#include "services/plot/statistical/common/radial_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/text.h"

namespace tarn::common {

double text_run(std::string_view text, double size) { return text_run(kit::utf8_count(text), size); }

LabelBox along_ray(double angle, double length, double height) {
    const double c = std::cos(angle), s = std::sin(angle);
    // The text's far end, and its half height across the ray either side.
    const double fx = length * c, fy = length * s;
    const double hx = std::fabs(s) * height / 2, hy = std::fabs(c) * height / 2;
    return {std::min(0.0, fx) - hx, std::min(0.0, fy) - hy, std::max(0.0, fx) + hx, std::max(0.0, fy) + hy};
}

double fit_ring(double cx, double cy, double r, double gap, std::span<const RingLabel> labels, const LabelBox& frame) {
    // A label's point moves with the ring along its ray, so each side of the
    // frame bounds the radius on its own: x + (R + gap) cos a + box edge.
    double best = r;
    auto bound = [&](double room, double towards) {
        // `room`: how far the box's edge may go from the centre along this
        // side's direction; `towards`: the ray's share pointing that way.
        if (towards > 1e-9) best = std::min(best, room / towards - gap);
    };
    for (const RingLabel& l : labels) {
        const double c = std::cos(l.angle), s = std::sin(l.angle);
        bound(frame.x1 - cx - l.box.x1, c);
        bound(cx - frame.x0 + l.box.x0, -c);
        bound(frame.y1 - cy - l.box.y1, s);
        bound(cy - frame.y0 + l.box.y0, -s);
    }
    return std::max(best, 0.0);
}

LabelBox placed(double cx, double cy, const RayLabel& label, double radius) {
    const double x = cx + radius * std::cos(label.angle), y = cy + radius * std::sin(label.angle);
    return {x + label.box.x0, y + label.box.y0, x + label.box.x1, y + label.box.y1};
}

std::vector<double> place_along_rays(double cx, double cy, std::span<const RayLabel> labels,
                                     std::span<const LabelBox> fixed, const RaySearch& search) {
    std::vector<double> radii;
    radii.reserve(labels.size());
    std::vector<LabelBox> taken(fixed.begin(), fixed.end());
    const auto steps = [&](double length) {
        return search.step > 0 && length > 0 ? static_cast<std::size_t>(length / search.step) : std::size_t{0};
    };
    const std::size_t out = steps(search.reach), in = steps(search.back);
    for (const RayLabel& l : labels) {
        const auto clear = [&](double r) {
            const LabelBox box = placed(cx, cy, l, r);
            const auto in_the_way = [&](const LabelBox& t) { return box.meets(t, search.gap); };
            return std::none_of(taken.begin(), taken.end(), in_the_way);
        };
        double at = l.radius;
        bool found = false;
        for (std::size_t k = 0; k <= out && !found; ++k) {
            const double r = l.radius + static_cast<double>(k) * search.step;
            if ((found = clear(r))) at = r;
        }
        for (std::size_t k = 1; k <= in && !found; ++k) {
            const double r = l.radius - static_cast<double>(k) * search.step;
            if ((found = clear(r))) at = r;
        }
        radii.push_back(at);
        taken.push_back(placed(cx, cy, l, at));
    }
    return radii;
}

}  // namespace tarn::common
