/*
 * Computes where the tiles of a treemap go and writes the pieces of SVG that tile variants share.
 * `prepare_with_pad` sorts the input, drops what cannot be drawn and places the tiles, in groups
 * if parents are given, through `squarify_into` and `layout`. The writers then take the resulting
 * `Prepared` and a tile index, and read it without changing it. `label_box` and `label_inside` use
 * the same small helpers, so the box predicted for a name matches the name drawn.
 */
#include "services/plot/statistical/treemap/common.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::treemap::common {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

double sum_of(std::span<const double> v) {
    double s = 0;
    for (double x : v) s += x;
    return s;
}

// The share of tile i in percent (0 when the total is not above 0).
double share(const Prepared& p, std::size_t i) { return p.total > 0 ? p.leaf_values[i] / p.total * 100.0 : 0.0; }

}  // namespace

// Places one row per pass along the shorter side of what is left of `r`, then cuts that strip off.
// The areas should add up to the area of `r`, because the ratio test compares them with side
// lengths. Example: 8, 8, 4, 4 in 6 x 4 gives a first column of two 4 x 2 tiles, and the remaining
// 2 x 4 splits into two 2 x 2 tiles.
void layout(std::span<const double> areas, TileRect r, std::span<TileRect> out, std::size_t s, std::size_t e) {
    while (s < e) {
        // The last tile takes the whole remainder, so rounding errors leave no gap.
        if (e - s == 1) {
            out[s] = r;
            return;
        }
        double total = 0;
        for (std::size_t i = s; i < e; ++i) total += areas[i];
        // Entries of `out` that are not reached keep the value the caller gave them.
        if (total <= 0) return;
        const double side = r.w >= r.h ? r.h : r.w;
        const double q = side * side;

        // The row grows while its worst aspect ratio does not get worse. The
        // candidate's largest and smallest areas are kept as it grows.
        double best = INF;
        // A row holds at least one tile whatever the ratios say, so `s` advances in every pass and
        // the loop ends.
        std::size_t end = s + 1;
        double run = 0;
        double largest = 0;
        double smallest = INF;
        std::size_t j = s;
        for (;;) {
            bool positive = false;
            // Zero areas add no thickness, so they are taken in together with the next positive
            // one instead of being judged alone. NaN also stops the search, or it would swallow
            // the rest.
            while (j < e) {
                run += areas[j];
                largest = std::max(largest, areas[j]);
                smallest = std::min(smallest, areas[j]);
                ++j;
                const double reach = run / side;
                if (reach > 0 || std::isnan(reach)) {
                    positive = true;
                    break;
                }
            }
            if (!positive) break;
            // The worst ratio comes from the largest or the smallest tile of the row. With side 4
            // and areas 8, 8, 4 it is 2 for one tile, 2 for two and 6.25 for three, so the row
            // closes at two; a tie still grows the row. The floor of 1e-12 keeps a zero area from
            // dividing by zero.
            const double worst =
                largest <= 0 ? INF : std::max(largest * q / (run * run), run * run / (std::max(smallest, 1e-12) * q));
            if (worst > best || std::isnan(worst)) break;
            best = worst;
            end = j;
            if (j == e) break;
        }

        double row = 0;
        for (std::size_t i = s; i < end; ++i) row += areas[i];
        if (r.w >= r.h) {
            const double t = row / total * r.w;
            double y = r.y;
            for (std::size_t i = s; i < end; ++i) {
                const double h = row <= 0 ? 0.0 : areas[i] / row * r.h;
                out[i] = {r.x, y, t, h};
                y += h;
            }
            // The strip's thickness is its part of the remaining total, so the areas still to
            // place fit what is left of `r`.
            r = {r.x + t, r.y, r.w - t, r.h};
        } else {
            const double t = row / total * r.h;
            double x = r.x;
            for (std::size_t i = s; i < end; ++i) {
                const double w = row <= 0 ? 0.0 : areas[i] / row * r.w;
                out[i] = {x, r.y, w, t};
                x += w;
            }
            r = {r.x, r.y + t, r.w, r.h - t};
        }
        s = end;
    }
}

std::vector<TileRect> squarify_into(std::span<const double> values, const TileRect& r) {
    const std::size_t k = values.size();
    if (k == 0) return {};
    if (k == 1) return {r};
    const double total = sum_of(values);
    if (total <= 0) return std::vector<TileRect>(k, TileRect{r.x, r.y, 0, 0});
    std::vector<double> areas(k);
    // Scales the values so that they add up to the area of `r`, as `layout` needs.
    for (std::size_t i = 0; i < k; ++i) areas[i] = values[i] / total * r.w * r.h;
    std::vector<TileRect> out(k);
    layout(areas, r, out, 0, k);
    return out;
}

std::optional<Prepared> prepare_with_pad(const TreemapSpec& spec, double pad) {
    const std::size_t n = std::min(spec.labels.size(), spec.values.size());
    if (n == 0) return std::nullopt;
    Prepared p;
    p.count = n;
    {
        auto sorted = tarn::common::apply_sort(spec.labels, spec.values, spec.sort_order);
        p.labels = std::move(sorted.labels);
        p.values = std::move(sorted.values);
    }

    // A parent list shorter than the items is ignored as a whole, and the drawing is then flat.
    if (spec.parents.size() >= n) {
        p.grouped =
            std::any_of(spec.parents.begin(), spec.parents.end(), [](const std::string& t) { return !t.empty(); });
        if (p.grouped && !tarn::common::sort_keeps_whole(spec.sort_order)) {
            // The permutation that ordered the labels and values carries the parents along.
            const tarn::common::Order order = tarn::common::sort_indices(spec.values, n, spec.labels, spec.sort_order);
            p.parents = tarn::common::sorted(spec.parents, order);
        } else {
            p.parents.assign(spec.parents.begin(), spec.parents.begin() + static_cast<std::ptrdiff_t>(n));
        }
    } else {
        p.parents.assign(n, std::string());
    }

    for (std::size_t i = 0; i < n; ++i) {
        // Written as a negation so that NaN is dropped along with zero and negative values. From
        // here on tile and item indices differ: values 5, 0, 3 give `leaf_items` 0, 2, so tile 1
        // is item 2.
        if (!(p.values[i] > 0)) continue;
        if (p.grouped && p.parents[i].empty()) continue;
        p.leaf_items.push_back(i);
        p.leaf_values.push_back(p.values[i]);
    }
    if (p.leaf_items.empty()) return std::nullopt;

    const double top = spec.title.empty() ? 8.0 : 38.0;
    // Leaves a margin of 4 left, right and below: 1100 x 520 with a title gives an area of 1092 x
    // 478 at (4, 38).
    p.area = {4.0, top, static_cast<double>(spec.width) - 8.0, static_cast<double>(spec.height) - top - 4.0};
    p.total = sum_of(p.leaf_values);
    if (spec.palette.empty()) p.palette.assign(std::begin(DEFAULT_PALETTE), std::end(DEFAULT_PALETTE));
    else p.palette = spec.palette;

    if (!p.grouped) {
        p.tiles = squarify_into(p.leaf_values, p.area);
        return p;
    }

    // One level of grouping, by the parent text of each tile, in order of
    // first appearance.
    std::unordered_map<std::string_view, std::size_t> group_of;
    std::vector<std::vector<std::size_t>> members;
    for (std::size_t t = 0; t < p.leaf_items.size(); ++t) {
        const std::string& name = p.parents[p.leaf_items[t]];
        // The keys are views into `p.parents`, which must not change while the map is in use. A
        // new name gets the current size of `members`, the index of the slot added just below.
        auto [it, fresh] = group_of.try_emplace(name, members.size());
        if (fresh) {
            members.emplace_back();
            p.groups.push_back({name, {}});
        }
        members[it->second].push_back(t);
    }
    std::vector<double> group_totals(members.size(), 0.0);
    for (std::size_t g = 0; g < members.size(); ++g)
        for (std::size_t t : members[g]) group_totals[g] += p.leaf_values[t];
    // Groups are placed first by their totals, then the tiles inside their group, so a group's
    // tiles stay together.
    const std::vector<TileRect> group_rects = squarify_into(group_totals, p.area);
    p.tiles.assign(p.leaf_items.size(), TileRect{});
    std::vector<double> member_values;
    for (std::size_t g = 0; g < members.size(); ++g) {
        TileRect r = group_rects[g];
        // The inset is skipped where 2 pixels or less would remain: with a pad of 3 both sides
        // must exceed 8.
        if (pad > 0 && r.w > 2 + 2 * pad && r.h > 2 + 2 * pad) r = {r.x + pad, r.y + pad, r.w - 2 * pad, r.h - 2 * pad};
        p.groups[g].rect = r;
        member_values.clear();
        for (std::size_t t : members[g]) member_values.push_back(p.leaf_values[t]);
        const std::vector<TileRect> rects = squarify_into(member_values, r);
        // Members of a group need not be neighbours: parents X, Y, X give the members 0, 2 and 1,
        // so the rectangles are written back by tile index.
        for (std::size_t k = 0; k < members[g].size(); ++k) p.tiles[members[g][k]] = rects[k];
        // Colours follow the order of first appearance and wrap around: with the 15 default
        // colours the 16th group gets the first one again.
        p.group_colors.try_emplace(p.groups[g].name, p.palette[g % p.palette.size()]);
    }
    return p;
}

void open_svg(std::string& svg, const TreemapSpec& spec) {
    tarn::common::svg_open(svg, spec.width, spec.height);
    tarn::common::svg_heading(svg, spec.title, spec.width / 2, 24);
}

void tile_data_attrs(std::string& svg, const Prepared& p, std::size_t i) {
    using tarn::common::put;
    // `i` counts tiles and `j` sorted items; labels and parents need `j`, leaf values and the
    // share need `i`.
    const std::size_t j = p.leaf_items[i];
    char buf[64 + 2 * kit::F2_BYTES];  // the larger of the two pieces
    char* at = put(buf, R"( data-idx=")");
    at = tarn::common::put_uint(at, i);
    at = put(at, R"(" data-lbl=")");
    svg.append(buf, static_cast<std::size_t>(at - buf));
    // Text of unknown length goes straight to the page, since the fixed buffer has room just for
    // numbers and markup.
    kit::escape_xml(svg, p.labels[j]);
    at = put(buf, R"(" data-v=")");
    at = kit::write_f2(at, p.leaf_values[i]);
    at = put(at, R"(" data-kv-Pct=")");
    at = kit::write_f2(at, share(p, i));
    at = put(at, R"(%")");
    svg.append(buf, static_cast<std::size_t>(at - buf));
    if (p.grouped) {
        svg += R"( data-kv-Group=")";
        kit::escape_xml(svg, p.parents[j]);
        svg += '"';
    }
}

std::uint32_t leaf_color(const Prepared& p, std::size_t i) {
    if (p.grouped) {
        auto it = p.group_colors.find(p.parents[p.leaf_items[i]]);
        return it == p.group_colors.end() ? p.palette[0] : it->second;
    }
    return p.palette[i % p.palette.size()];
}

void fill_hex(std::string& svg, std::uint32_t rgb) {
    svg += R"(" fill=")";
    kit::put_hex_color(svg, rgb);
}

namespace {

// Whether tile t holds a name, the name's font size (its share's one less),
// the name as it fits, and whether the share goes under it.
bool holds_name(const TileRect& t) { return t.w >= 30 && t.h >= 18; }
// `label_box` compares these exact texts, so a new size must be added there too or it is measured
// as 8. The sizes for the share in `label_inside` repeat the same limits.
std::string_view name_size(const TileRect& t) { return t.h > 40 && t.w > 100 ? "12" : (t.w > 60 && t.h > 28 ? "10" : "8"); }
// Allows one unit of text per 7 pixels of tile width, so a tile 70 wide gets a budget of 10.
std::string_view name_of(const Prepared& p, std::size_t i) {
    const std::uint64_t budget = std::max<std::uint64_t>(kit::sat_u64(p.tiles[i].w / 7.0), 1);
    return kit::utf8_cut(p.labels[p.leaf_items[i]], budget);
}
bool two_lines(const TileRect& t) { return t.h > 36; }

}  // namespace

std::optional<tarn::common::NameBox> label_box(const Prepared& p, std::size_t i) {
    const TileRect& t = p.tiles[i];
    if (!holds_name(t)) return std::nullopt;
    // The offsets below mirror the `dy` values `label_inside` writes. At size 12 in a tile 50 high
    // starting at 0, the baseline is 25 - 3.6 = 21.4.
    const double font = name_size(t) == "12" ? 12 : name_size(t) == "10" ? 10 : 8;
    // The name stands a third of its size over the tile's middle, or about it.
    const double base = t.y + t.h * 0.5 + (two_lines(t) ? -0.3 : 0.35) * font;
    return tarn::common::name_box(name_of(p, i), t.x + t.w * 0.5, base, 0, font);
}

void label_inside(std::string& svg, const Prepared& p, std::size_t i, std::string_view colour, std::uint32_t fill,
                  bool show_values) {
    using tarn::common::put;
    const TileRect& t = p.tiles[i];
    if (!holds_name(t)) return;
    const std::string_view size = name_size(t);
    const std::string_view small = t.h > 40 && t.w > 100 ? "11" : (t.w > 60 && t.h > 28 ? "9" : "7");
    const std::string_view label = name_of(p, i);
    // The local name hides the function, hence the qualified call.
    const bool two_lines = common::two_lines(t);
    char x_digits[kit::F2_BYTES], y_digits[kit::F2_BYTES];
    const std::string_view cx(x_digits, static_cast<std::size_t>(kit::write_f2(x_digits, t.x + t.w * 0.5) - x_digits));
    const std::string_view cy(y_digits, static_cast<std::size_t>(kit::write_f2(y_digits, t.y + t.h * 0.5) - y_digits));

    // A text's start tag, built in a local buffer and appended once (the
    // colour, the caller's short CSS text, goes through the page separately).
    const auto start_tag = [&](std::string_view head, std::string_view font, std::string_view weight) {
        // `put` is not told the size of the buffer, so a longer head, weight or fixed text has to
        // fit within the 160 bytes.
        char buf[160 + 2 * kit::F2_BYTES];
        char* at = put(buf, head);
        at = put(at, cx);
        at = put(at, R"(" y=")");
        at = put(at, cy);
        at = put(at, R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size=")");
        at = put(at, font);
        at = put(at, weight);
        svg.append(buf, static_cast<std::size_t>(at - buf));
    };
    // The builders' label colours are white or the dark grey.
    const std::uint32_t rgb = colour == "#fff" || colour == "#ffffff" ? 0xffffff : kit::rgb_of(colour, 0xffffff);
    // The tag ends inside the open `fill` attribute; the ink fills it and the next literal closes
    // it.
    start_tag(R"(<text x=")", size, R"(" font-weight="600" fill=")");
    tarn::common::put_fill_ink(svg, fill, rgb, colour);
    svg += two_lines ? R"(" dy="-0.3em" pointer-events="none">)" : R"(" dy="0.35em" pointer-events="none">)";
    kit::escape_xml(svg, label);
    svg += "</text>";
    // The share needs the second line, so a tile 36 high or lower shows its name alone even with
    // `show_values`.
    if (!two_lines || !show_values) return;
    start_tag(R"(<text class="tw-val" x=")", small, R"(" fill=")");
    // The share is drawn softer than the name, where some ink reads so.
    const std::uint32_t soft_ink = kit::ink_on_fill(fill, rgb, 0.78);
    const bool soft = kit::reads_at(fill, soft_ink, 0.78);
    // The caller's own colour text is kept if it passes at 0.78 opacity. If no ink does, the share
    // is drawn at full strength and the `opacity` attribute is left out.
    if (soft && soft_ink == rgb) svg += colour;
    else tarn::common::put_fill_ink(svg, fill, rgb, colour, soft ? 0.78 : 1.0);
    // Name and share start from the same middle: at sizes 12 and 11 the baselines lie 3.6 above
    // and 11 below it, 14.6 apart.
    svg += soft ? R"(" opacity="0.78" dy="1.0em" pointer-events="none">)" : R"(" dy="1.0em" pointer-events="none">)";
    kit::put_f2(svg, share(p, i));
    svg += "%</text>";
}

}  // namespace tarn::treemap::common
