/*
 * Derives from the render input the numbers the page is drawn from: cluster arcs and item angles,
 * age statistics, play ranks, link degrees, ring radii and the hover records. make_model sets the
 * counts first, since the helpers size their lists by them, and builds the records last, since
 * these quote the other results. fit_key may then run on the finished model to make room for the
 * key panel; it changes the radius and so lays the inner rings out again. Angles and records do
 * not depend on the radius and stay as they are.
 */
#include "services/plot/statistical/circos/model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "kit/numfmt.h"

namespace tarn::circos {
namespace {

constexpr double PI = std::numbers::pi;

// Lists shorter than the item count are allowed; an item past the end reads as zero.
double value_at(const std::vector<double>& list, std::size_t i) { return i < list.size() ? list[i] : 0.0; }

std::string fixed(double v, int decimals) {
    std::string out;
    kit::put_fixed(out, v, decimals);
    return out;
}

std::string integer(std::int64_t v) {
    std::string out;
    kit::put_int(out, v);
    return out;
}

// Numbers the clusters in order of first appearance: Rock, Pop, Rock gives Rock number 0 with two
// entries and Pop number 1 with one. The map's keys are views into spec.categories, which outlives
// it.
void clusters_of(const CircosSpec& spec, CircosModel& m) {
    std::unordered_map<std::string_view, std::size_t> index;
    std::vector<std::size_t> of_entry(spec.categories.size());
    for (std::size_t p = 0; p < spec.categories.size(); ++p) {
        auto [it, added] = index.try_emplace(spec.categories[p], m.cluster_names.size());
        if (added) {
            m.cluster_names.push_back(spec.categories[p]);
            m.cluster_sizes.push_back(0);
        }
        ++m.cluster_sizes[it->second];
        of_entry[p] = it->second;
    }
    // Without categories the whole ring is one unnamed cluster, so the code below can count on at
    // least one.
    if (m.cluster_names.empty()) {
        m.cluster_names.emplace_back();
        m.cluster_sizes.push_back(m.n);
    }
    m.clusters = m.cluster_names.size();
    m.cluster_of.resize(m.n);
    // An item past the end of the categories joins cluster 0.
    for (std::size_t i = 0; i < m.n; ++i) m.cluster_of[i] = i < of_entry.size() ? of_entry[i] : 0;

    // One gap of 0.3 degrees follows each cluster and the items share the rest: five clusters
    // leave 358.5 degrees, so six items out of thirty span 71.7. The start at -PI/2 is the top of
    // the picture, and angles grow clockwise because y points down. The division by m.n needs at
    // least one label, which basic::render checks first.
    const double usable = 2.0 * PI - static_cast<double>(m.clusters) * PI / 600.0;
    double start = -PI / 2.0;
    for (std::size_t c = 0; c < m.clusters; ++c) {
        const double span = static_cast<double>(m.cluster_sizes[c]) * usable / static_cast<double>(m.n);
        m.cluster_arcs.emplace_back(start, start + span);
        start = start + span + PI / 600.0;
    }
    std::vector<std::size_t> counter(m.clusters, 0);
    m.item_angle.resize(m.n);
    m.item_width.resize(m.n);
    for (std::size_t i = 0; i < m.n; ++i) {
        const std::size_t c = m.cluster_of[i];
        const auto [begin, end] = m.cluster_arcs[c];
        const double step = (end - begin) / static_cast<double>(std::max<std::size_t>(m.cluster_sizes[c], 1));
        // The counter gives the item's place within its own cluster, so items of one cluster need
        // not be neighbours in the input. Adding 0.5 aims at the middle of the place: with steps
        // of 11.95 degrees the first item lies 5.975 past the cluster's start. The width is 0.12
        // degrees less than the step, to part neighbours.
        m.item_angle[i] = begin + (static_cast<double>(counter[c]) + 0.5) * step;
        m.item_width[i] = step - PI / 1500.0;
        ++counter[c];
    }
}

// Treats a matrix row as weights on the age group numbers 0, 1, 2 and so on. The row 1, 2, 1 has
// total 4 and weighted sum 4, hence mean 1, spread sqrt(2/4) = 0.71 and, with three axes, a
// normalised mean of 0.5.
void ages_of(const CircosSpec& spec, CircosModel& m) {
    m.age_mean.assign(m.n, 0.0);
    m.age_spread.assign(m.n, 0.0);
    m.age_mean_norm.assign(m.n, 0.0);
    // One group has no spread, and the normalising below divides by axes - 1.
    if (m.axes < 2) return;
    for (std::size_t i = 0; i < std::min(m.n, spec.matrix.size()); ++i) {
        const std::vector<double>& row = spec.matrix[i];
        double total = 0.0;
        for (double v : row) total += v;
        // Written as a negation so that a total that is not a number is skipped too; such items
        // keep their zeros.
        if (row.empty() || !(total > 0.0)) continue;
        double weighted = 0.0;
        for (std::size_t j = 0; j < row.size(); ++j) weighted += static_cast<double>(j) * row[j];
        const double mean = weighted / total;
        double spread = 0.0;
        for (std::size_t j = 0; j < row.size(); ++j) {
            const double d = static_cast<double>(j) - mean;
            spread += d * d * row[j];
        }
        m.age_mean[i] = mean;
        m.age_spread[i] = std::sqrt(spread / total);
        m.age_mean_norm[i] = mean / static_cast<double>(m.axes - 1);
    }
}

// Reads the first series as plays and the second as listeners, whatever their names.
void plays_of(const CircosSpec& spec, CircosModel& m) {
    static const std::vector<double> NONE;
    const std::vector<double>& plays = m.series >= 1 ? spec.bar_series[0].second : NONE;
    const std::vector<double>& listeners = m.series >= 2 ? spec.bar_series[1].second : NONE;
    m.has_plays = !plays.empty();
    m.listen_ratio.assign(m.n, 0.0);
    double largest = 0.0;
    if (m.series >= 1) {
        for (std::size_t i = 0; i < m.n; ++i) {
            const double p = value_at(plays, i);
            // The floor keeps the divisor above zero for missing or zero listeners. With no second
            // series every divisor is the same, so the normalised ratio becomes plays relative to
            // the largest: 50 and 100 give 0.5 and 1.
            const double q = i < listeners.size() ? std::max(listeners[i], 1e-9) : 1e-9;
            m.listen_ratio[i] = p / q;
            if (m.listen_ratio[i] > largest) largest = m.listen_ratio[i];
        }
    }
    m.listen_ratio_norm.resize(m.n);
    for (std::size_t i = 0; i < m.n; ++i) {
        m.listen_ratio_norm[i] = std::clamp(m.listen_ratio[i] / std::max(largest, 1e-9), 0.0, 1.0);
    }

    // Most plays first, equal plays in item order. A value that is not a
    // number sorts last, so the order stays strict.
    auto key = [&](std::size_t i) {
        const double v = value_at(plays, i);
        return std::isnan(v) ? -HUGE_VAL : v;
    };
    m.rank_order.resize(m.n);
    for (std::size_t i = 0; i < m.n; ++i) m.rank_order[i] = i;
    std::stable_sort(m.rank_order.begin(), m.rank_order.end(),
                     [&](std::size_t a, std::size_t b) { return key(a) > key(b); });
    m.rank_of.resize(m.n);
    m.rank_pos.resize(m.n);
    // Inverts the order: plays 5, 9, 7 give rank_order 1, 2, 0 and rank_of 2, 0, 1, hence rank_pos
    // 1, 0 and 0.5.
    for (std::size_t r = 0; r < m.n; ++r) m.rank_of[m.rank_order[r]] = r;
    for (std::size_t i = 0; i < m.n; ++i) {
        m.rank_pos[i] = m.n < 2 ? 0.0 : static_cast<double>(m.rank_of[i]) / static_cast<double>(m.n - 1);
    }
}

// Counts link ends, so a link from an item to itself adds two. An end outside the items is ignored
// here, but its link keeps its number.
void degrees_of(const CircosSpec& spec, CircosModel& m) {
    m.degree.assign(m.n, 0);
    auto count = [&](std::int32_t end) {
        if (end >= 0 && static_cast<std::size_t>(end) < m.n) ++m.degree[static_cast<std::size_t>(end)];
    };
    for (std::size_t k = 0; k < m.links; ++k) {
        count(spec.edges_i[k]);
        count(spec.edges_j[k]);
    }
    // Starting at 1 keeps the degree bars from dividing by zero when no link counts.
    m.max_degree = 1;
    for (std::int64_t d : m.degree) m.max_degree = std::max(m.max_degree, d);
}

// The rings inside the outer one follow its radius.
void rings_of(CircosModel& m) {
    // Works inward from the radius, each ring starting where the last one stopped. With radius
    // 380, two series and ages, the tracks span 278.5 to 326 and 226 to 273.5; then ratio_outer is
    // 218, rank_outer 202, intensity_outer 181, composition_outer 111 and link_radius 91.
    const double r = m.radius;
    const double s = static_cast<double>(m.series);
    // The tracks and the 5-wide gaps between them share 100 units: two series get 47.5 each.
    m.track_width = m.series >= 1 ? (100.0 - 5.0 * (s - 1.0)) / s : 0.0;
    // fit_key runs this a second time, and without the clearing the old rings would stay in front
    // of the new ones.
    m.track_rings.clear();
    for (std::size_t k = 0; k < m.series; ++k) {
        const double outer = r - 54.0 - static_cast<double>(k) * (m.track_width + 5.0);
        m.track_rings.emplace_back(outer - m.track_width, outer);
    }
    m.ratio_outer = m.series >= 1 ? r - 54.0 - s * (m.track_width + 5.0) - 3.0 : r - 54.0;
    m.rank_outer = m.series >= 2 ? m.ratio_outer - 16.0 : m.ratio_outer;
    m.intensity_outer = m.has_plays ? m.rank_outer - 21.0 : m.rank_outer;
    // The intensity band is at most 64 deep and gives way first: an outer radius of 120 leaves it
    // 30, and one of 90 or less leaves nothing.
    const double band = std::clamp(m.intensity_outer - 90.0, 0.0, 64.0);
    m.intensity_width = m.axes == 0 ? 0.0 : band / static_cast<double>(m.axes);
    const double below = std::max(m.intensity_outer - band, 70.0);
    m.composition_outer = below - 6.0;
    const double inside = m.has_ages ? std::max(m.composition_outer - 16.0, 44.0) : below;
    m.link_radius = std::max(inside - 4.0, 40.0);
}

// First layout, before the key is measured. The centre lies left of the middle to leave room for
// the key: 1400 by 1300 gives centre 560, 702, radius 380, key_x 1130 and key_top 328.
void geometry_of(const CircosSpec& spec, CircosModel& m) {
    const double width = spec.w;
    const double height = spec.h;
    m.view_w = width;
    m.view_h = height;
    m.cx = 0.4 * width;
    m.cy = 0.54 * height;
    m.radius = std::min({0.36 * height, 0.4 * width, 380.0});
    m.key_x = m.cx + m.radius + 190.0;
    m.key_top = m.cy - m.radius + 6.0;
    rings_of(m);
}

// The order of the blocks is a contract: marks in the page name their record by its index, so a
// block added, dropped or moved here shifts those after it. With 30 items and 5 clusters, the
// first age record has index 35.
void records_of(const CircosSpec& spec, CircosModel& m) {
    const std::size_t n = m.n;
    std::vector<hover::HoverSlot>& slots = m.slots;
    // The 4 stands for the per-item blocks present in any chart: cluster, age profile, plays per
    // listener and rank.
    slots.reserve((m.axes + m.series + 4) * n + m.clusters + m.links);
    // The returned reference is good until the next add, which may move the records.
    auto add = [&slots](std::string_view title) -> hover::HoverSlot& {
        slots.emplace_back();
        slots.back().title = std::string(title);
        return slots.back();
    };
    for (std::size_t i = 0; i < n; ++i) {
        add(spec.labels[i]).add_kv("Cluster", i < spec.categories.size() ? spec.categories[i] : std::string());
    }
    for (std::size_t c = 0; c < m.clusters; ++c) {
        add(m.cluster_names[c]).add_kv("Artists in Cluster", integer(static_cast<std::int64_t>(m.cluster_sizes[c])));
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The age group nearest the mean; none when the mean lies outside the groups.
        const double k = std::round(m.age_mean[i]);
        const std::string skew =
            k >= 0.0 && k < static_cast<double>(m.axes) ? spec.axes[static_cast<std::size_t>(k)] : std::string();
        add(spec.labels[i])
            .add_kv("Skews Toward", skew)
            .add_kv("Age Spread (std dev)", fixed(m.age_spread[i], 2))
            .add_kv("Co-occurrence Links", integer(m.degree[i]));
    }
    for (std::size_t s = 0; s < m.series; ++s) {
        const NamedSeries& series = spec.bar_series[s];
        for (std::size_t i = 0; i < n; ++i) add(spec.labels[i]).add_kv(series.first, fixed(value_at(series.second, i), 1));
    }
    // This block and the rank block are written even without any series, so the offsets of later
    // blocks follow from the counts alone.
    for (std::size_t i = 0; i < n; ++i) add(spec.labels[i]).add_kv("Plays per Listener", fixed(m.listen_ratio[i], 2));
    for (std::size_t i = 0; i < n; ++i) {
        std::string rank = "#";
        kit::put_uint(rank, m.rank_of[i] + 1);
        rank += " of ";
        kit::put_uint(rank, n);
        add(spec.labels[i]).add_kv("Play Rank", std::move(rank));
    }
    // The tiny floor makes an item without a matrix row show 0% instead of dividing by zero. A
    // value of 54 in a row totalling 190 shows 28%.
    std::vector<double> row_total(n, 1e-9);
    for (std::size_t i = 0; i < std::min(n, spec.matrix.size()); ++i) {
        double total = 0.0;
        for (double v : spec.matrix[i]) total += v;
        if (!spec.matrix[i].empty()) row_total[i] = std::max(total, 1e-9);
    }
    for (std::size_t a = 0; a < m.axes; ++a) {
        for (std::size_t i = 0; i < n; ++i) {
            const double v = i < spec.matrix.size() ? value_at(spec.matrix[i], a) : 0.0;
            add(spec.labels[i])
                .add_kv(spec.axes[a], fixed(v, 1) + " plays")
                .add_kv("Share of Artist Total", fixed(v / row_total[i] * 100.0, 0) + "%");
        }
    }
    // An end outside the items gives an empty name, so the link still gets its record and later
    // links keep their index.
    auto label_of = [&](std::int32_t end) -> std::string_view {
        return end >= 0 && static_cast<std::size_t>(end) < n ? std::string_view(spec.labels[static_cast<std::size_t>(end)])
                                                              : std::string_view();
    };
    for (std::size_t k = 0; k < m.links; ++k) {
        std::string title(label_of(spec.edges_i[k]));
        title += " <-> ";
        title += label_of(spec.edges_j[k]);
        add(title).add_kv("Type", "Co-occurrence");
    }
}

}  // namespace

// Blends linearly over the three stretches between four colours. For 0.5, t is 1.5, so k is 1 and
// the result lies halfway between the second and third colours. A value that is not a number takes
// the first.
std::string ramp_colour(double x, const Ramp& ramp) {
    const double t = (std::isnan(x) ? 0.0 : std::clamp(x, 0.0, 1.0)) * 3.0;
    // The cap matters at x = 1: t is 3, and k = 3 would read past the last colour. With k = 2 the
    // fraction is 1, which gives the last colour exactly.
    const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(std::floor(t)), 2);
    const double f = t - static_cast<double>(k);
    std::uint32_t rgb = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double from = static_cast<double>((ramp[k] >> shift) & 0xff);
        const double to = static_cast<double>((ramp[k + 1] >> shift) & 0xff);
        const double channel = std::clamp(from + (to - from) * f, 0.0, 255.0);
        rgb |= static_cast<std::uint32_t>(channel) << shift;
    }
    return kit::hex_color(rgb);
}

CircosModel make_model(const CircosSpec& spec) {
    CircosModel m;
    m.n = spec.labels.size();
    m.axes = spec.axes.size();
    m.series = spec.bar_series.size();
    // The shorter list decides, so both ends of any link below this count can be read.
    m.links = std::min(spec.edges_i.size(), spec.edges_j.size());
    m.has_ages = m.axes > 0 && !spec.matrix.empty();
    clusters_of(spec, m);
    ages_of(spec, m);
    plays_of(spec, m);
    degrees_of(spec, m);
    geometry_of(spec, m);
    records_of(spec, m);
    return m;
}

// Moves ring and key so that neither they nor the names collide. key_w is measured from the
// swatches' left edge, key_h is the key's height, and name_reach is how far names extend beyond
// the radius. A first layout that already fits is kept untouched.
void fit_key(CircosModel& m, double key_w, double key_h, double name_reach) {
    // Air at the drawing's edges, the title's band, the room the key's
    // swatches take left of its texts, and the smallest ring that still
    // holds its tracks apart.
    constexpr double EDGE = 16.0, TITLE_FOOT = 56.0, SWATCH = 16.0, SMALLEST = 250.0;
    const auto clear = [&] {
        return m.key_x - SWATCH >= m.cx + m.radius + name_reach + 8.0 && m.key_x - SWATCH + key_w <= m.view_w - EDGE &&
               m.key_top >= TITLE_FOOT && m.key_top + key_h <= m.view_h - EDGE &&
               m.cx - m.radius - name_reach >= EDGE && m.cy - m.radius - name_reach >= TITLE_FOOT &&
               m.cy + m.radius + name_reach <= m.view_h - EDGE;
    };
    if (clear()) return;
    // The names on the right keep the air they need from the key, the ring
    // the rest of the width; a drawing too small for a ring of SMALLEST is
    // laid out larger, in proportion, and shown scaled to the picture.
    const double gap = name_reach + 8.0 + SWATCH;
    const double w0 = m.view_w, h0 = m.view_h;
    // Enlarges the drawing by 5% a pass until both ring and key fit. The limit of 64 ends the loop
    // for sizes that growth cannot help, such as a width of zero.
    for (double k = 1.0;; k *= 1.05) {
        const double w = w0 * k, h = h0 * k;
        const double cy = 0.54 * h;
        // The width term takes off both edges, the left names, the gap and the key, then halves
        // the rest. For 1400 by 1300 with key_w 250 and name_reach 108 it is 439; the other terms
        // are 468, 380, 538 and 474, so the radius is 380.
        const double r = std::min({0.36 * h, 380.0, (w - 2.0 * EDGE - gap - key_w - name_reach) / 2.0,
                                   cy - TITLE_FOOT - name_reach, h - EDGE - cy - name_reach});
        if ((r >= SMALLEST && key_h + TITLE_FOOT + EDGE <= h) || k > 64.0) {
            m.view_w = w;
            m.view_h = h;
            // Matters when the loop stopped at its limit, where r may be too small or even
            // negative.
            m.radius = std::max(r, SMALLEST);
            // Ring and key side by side in the middle of the width they leave.
            const double used = EDGE + name_reach + 2.0 * m.radius + gap - SWATCH + key_w + EDGE;
            // In the same example used is 1266, so 67 of the spare 134 goes on the left and the
            // centre lands at 571.
            m.cx = EDGE + name_reach + m.radius + std::max(0.0, (w - used) / 2.0);
            m.cy = cy;
            m.key_x = m.cx + m.radius + gap;
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires, when the key is taller than the drawing.
            m.key_top = std::clamp(cy - m.radius + 6.0, TITLE_FOOT, std::max(TITLE_FOOT, h - EDGE - key_h));
            // Has to follow the new radius, from which every inner ring is measured.
            rings_of(m);
            return;
        }
    }
}

}  // namespace tarn::circos
