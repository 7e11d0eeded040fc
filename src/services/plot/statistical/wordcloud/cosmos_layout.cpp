#include "services/plot/statistical/wordcloud/cosmos_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "kit/numfmt.h"
#include "services/plot/statistical/wordcloud/common.h"

namespace tarn::wordcloud::cosmos {
namespace {

constexpr double GOLDEN_ANGLE = 2.399963229728653;

// The control point c chord lengths off the middle of the chord a -> b.
void bend(CosmosLink& link, const CosmosNode& a, const CosmosNode& b, double c) {
    link.qx = (a.x + b.x) / 2 + c * (b.y - a.y);
    link.qy = (a.y + b.y) / 2 + c * (a.x - b.x);
}

void caller_links(const CosmosInput& in, CosmosLayout& out) {
    // The largest weight, at least 0, and 1 unless it is above 1.
    double w_max = 0;
    for (double w : in.edges_w)
        if (w > w_max) w_max = w;
    if (!(w_max > 1)) w_max = 1;
    const std::size_t n = out.n;
    for (std::size_t e = 0; e < in.edges_i.size(); ++e) {
        const std::int32_t a = in.edges_i[e];
        const std::int32_t b = in.edges_j[e];
        if (a < 0 || b < 0 || static_cast<std::size_t>(a) >= n || static_cast<std::size_t>(b) >= n) continue;
        // A link past the end of a shorter weight list weighs 1, as every link
        // does when no weights are given.
        const double w = e < in.edges_w.size() ? in.edges_w[e] : 1.0;
        const double scaled = w / w_max;
        CosmosLink link;
        link.a = static_cast<std::uint32_t>(a);
        link.b = static_cast<std::uint32_t>(b);
        bend(link, out.nodes[link.a], out.nodes[link.b], 0.14);
        link.colour = link.a;
        link.width = std::min(std::max(1.2 * scaled + 0.25, 0.25), 1.8);
        link.opacity = std::min(std::max(0.38 * scaled, 0.04), 0.42);
        out.links.push_back(link);
    }
}

void neighbour_links(const CosmosInput& in, CosmosLayout& out) {
    std::vector<double> xs(out.n), ys(out.n);
    for (std::size_t i = 0; i < out.n; ++i) {
        xs[i] = out.nodes[i].x;
        ys[i] = out.nodes[i].y;
    }
    const std::vector<common::NearestTwo> near = common::nearest_two(xs, ys);
    const double fade = 2.0 * static_cast<double>(std::max(in.width, in.height));
    out.links.reserve(out.n);
    for (std::size_t i = 0; i < out.n; ++i) {
        for (std::uint32_t k = 0; k < near[i].count; ++k) {
            const std::uint32_t j = near[i].node[k];
            if (j <= i) continue;  // the pair was linked from its lower word, or is not linked
            const CosmosNode& a = out.nodes[i];
            const CosmosNode& b = out.nodes[j];
            const double d = std::max(std::sqrt(near[i].d2[k]), 1.0);
            CosmosLink link;
            link.a = static_cast<std::uint32_t>(i);
            link.b = j;
            bend(link, a, b, 0.12);
            link.colour = link.a;
            link.width = 0.45;
            link.opacity = std::min(std::max(0.32 - d / fade, 0.03), 0.28);
            out.links.push_back(link);
        }
    }
}

}  // namespace

std::vector<CosmosStar> star_field(std::int32_t width, std::int32_t height) {
    const double w = width, h = height;
    const std::uint64_t count = std::min<std::uint64_t>(std::max<std::uint64_t>(kit::sat_u64(w * h / 2600), 90), 450);
    std::vector<CosmosStar> stars(count);
    std::uint32_t state = 0x9E3779B9u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
    };
    for (CosmosStar& s : stars) {
        s.cx = next() * w;
        s.cy = next() * h;
        s.r = 0.15 + 0.9 * next();
        s.opacity = 0.06 + 0.38 * next();
    }
    return stars;
}

CosmosLayout layout(const CosmosInput& in) {
    CosmosLayout out;
    out.n = std::min(in.word_count, in.frequencies.size());
    if (out.n == 0) return out;
    const std::size_t n = out.n;

    double total = 0;
    double peak = 0;
    for (double f : in.frequencies) {
        total += f;
        if (f > peak) peak = f;  // a NaN is never larger
    }
    out.total_eff = total > 1 ? total : 1;
    const double peak_eff = peak > 1 ? peak : 1;

    const double top = in.has_title ? 46 : 16;
    const double w = in.width, h = in.height;
    const double cx = w / 2;
    const double cy = (h + top) / 2;
    const double spread = std::max(0.43 * std::min(h - top, w), 70.0);
    const double span = std::min(26.0, std::max(10.0, 0.48 * in.max_font));

    // Greatest frequency first, equal ones by word number; a frequency that is
    // not a number ranks after every number (a comparison with it would leave
    // the sort without an order).
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const double fa = in.frequencies[a], fb = in.frequencies[b];
        if (fb != fb) return fa == fa;
        return fa > fb;
    });

    out.nodes.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t p = order[k];
        const double t = n == 1 ? 0.0 : std::sqrt(static_cast<double>(k) / static_cast<double>(n - 1));
        const double angle = static_cast<double>(k) * GOLDEN_ANGLE;
        out.nodes[p].x = cx + t * spread * std::cos(angle);
        out.nodes[p].y = cy + t * spread * std::sin(angle);
        // A frequency below zero takes the smallest star: scaled as it is, it
        // gave a radius below zero, which no browser draws (a page error).
        const double f = in.frequencies[p] < 0.0 ? 0.0 : in.frequencies[p];
        out.nodes[p].r = f / peak_eff * (span - 3.5) + 3.5;
    }

    if (!in.edges_i.empty() && in.edges_i.size() == in.edges_j.size())
        caller_links(in, out);
    else
        neighbour_links(in, out);
    out.order = std::move(order);
    return out;
}

}  // namespace tarn::wordcloud::cosmos
