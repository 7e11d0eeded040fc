/*
 * Draws commits as clusters of circles, one cluster per group, with automated commits as hexagons.
 * Each label is cut into its fields, and the commits, their tooltips and their groups are
 * collected together. Every group is then packed in its own plane around its own middle. The key
 * is laid out before the grid of clusters, because its extra rows reduce the height left for them.
 * Finally each cluster is scaled into its cell, and the captions, totals and key are written
 * around them. A commit's index ties its mark to its tooltip throughout.
 */
#include "services/plot/statistical/circle_pack/swarm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/circle_pack/common.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::circle_pack::swarm {
namespace {

using common::Point;

// The last row of the table is the fallback of both lookups, so "other" has to stay last. The key
// along the foot lists types in table order.
struct CommitType {
    std::string_view key;
    std::uint32_t colour;
    std::string_view label;
};

// clang-format off
constexpr std::array<CommitType, 9> TYPES{{
    {"feat",     0x22c55e, "Feature"},
    {"fix",      0xf43f5e, "Fix"},
    {"docs",     0x38bdf8, "Docs"},
    {"refactor", 0xa78bfa, "Refactor"},
    {"chore",    0x94a3b8, "Chore"},
    {"style",    0xf472b6, "Style"},
    {"perf",     0xf59e0b, "Perf"},
    {"test",     0x14b8a6, "Test"},
    {"other",    0x64748b, "Other"},
}};
// clang-format on

constexpr double GAP = 1.6;
// The key's rows, one under another, and the most it takes before its
// entries stand in a grid of equal cells.
constexpr double KEY_ROW = 14.0;
constexpr std::size_t KEY_ROWS_MOST = 3;
// Limits the pairs tried for one circle to 64 * 63 / 2 = 2016, with two candidate places each.
constexpr std::size_t PAIR_WINDOW = 64;
// A candidate is compared with at most this many preceding circles, so the cost per circle stops
// growing in large groups.
constexpr std::size_t HIT_WINDOW = 180;

// The texts are views into the spec's labels and parents, valid only while the spec lives. The
// line count is finite and not negative by the time it is stored.
struct Commit {
    std::string_view type;
    std::string_view author;
    std::string_view group;
    double lines;
    bool automated;
};

// Entry k of members, offsets and radii describes the same circle, so the three must be filled in
// the same order.
struct Group {
    std::string_view text;
    std::vector<std::size_t> members;  // commit indices, most lines first
    std::vector<Point> offsets;        // centres around the cluster's middle
    std::vector<double> radii;         // unscaled
    double extent = 26.0;
    double total_lines = 0.0;
};

// The label cut at its first five "::": six fields, or fewer when it has
// fewer separators.
std::size_t split_fields(std::string_view label, std::array<std::string_view, 6>& fields) {
    std::size_t count = 0;
    std::size_t from = 0;
    while (count < 5) {
        const std::size_t at = label.find("::", from);
        if (at == std::string_view::npos) break;
        fields[count++] = label.substr(from, at - from);
        from = at + 2;
    }
    // Whatever follows the fifth separator stays whole, so a sixth field such as "a::b" keeps its
    // own "::".
    fields[count++] = label.substr(from);
    return count;
}

double distance(Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Tangent placement of one group's circles in a local plane. Each circle
// looks back at a bounded window of the circles before it.
std::vector<Point> pack_group(const std::vector<double>& radii) {
    const std::size_t n = radii.size();
    std::vector<Point> p(n, Point{0.0, 0.0});
    // The first circle stays at the origin and the second is set to its right, their edges GAP
    // apart. Every later circle needs two placed ones to lean on.
    if (n > 1) p[1] = Point{radii[0] + radii[1] + GAP, 0.0};
    for (std::size_t k = 2; k < n; ++k) {
        const double r = radii[k];
        const std::size_t hit_from = k > HIT_WINDOW ? k - HIT_WINDOW : 0;
        const std::size_t pair_from = k > PAIR_WINDOW ? k - PAIR_WINDOW : 0;
        bool found = false;
        Point best{0.0, 0.0};
        double best_d = 0.0;
        // Neighbouring candidates are mostly hidden by the same circle: it is
        // asked first (the answer does not depend on the order of asking).
        std::size_t last_hit = k;
        // Tells whether a circle of radius r at c keeps GAP from the circles in the window.
        // Circles i and j are left out because c was built to touch them, and rounding could make
        // that contact look like an overlap. Passing k for both leaves none out, since only
        // indices below k are visited. The starting value k of last_hit likewise means that no
        // blocker is known yet.
        auto clear_of = [&](Point c, std::size_t i, std::size_t j, double tolerance) {
            if (last_hit < k && last_hit != i && last_hit != j &&
                distance(p[last_hit], c) < radii[last_hit] + r + GAP - tolerance)
                return false;
            for (std::size_t m = hit_from; m < k; ++m) {
                if (m == i || m == j) continue;
                if (distance(p[m], c) < radii[m] + r + GAP - tolerance) {
                    last_hit = m;
                    return false;
                }
            }
            return true;
        };
        for (std::size_t i = pair_from; i < k; ++i) {
            for (std::size_t j = i + 1; j < k; ++j) {
                const double vx = p[j].x - p[i].x;
                const double vy = p[j].y - p[i].y;
                const double d = std::sqrt(vx * vx + vy * vy);
                // a and b are the distances the new centre must have from centres i and j, so the
                // candidates are where two circles with those radii cross. With all radii 10 and
                // centres 21.6 apart, a = b = 21.6, h = 10.8 and s is about 18.7: the candidates
                // are (10.8, 18.7) and (10.8, -18.7).
                const double a = radii[i] + r + GAP;
                const double b = radii[j] + r + GAP;
                // No crossing exists when the centres are too far apart or one circle lies inside
                // the other; nearly coincident centres would also make the divisions by d
                // meaningless.
                if (d < 1e-9 || d > a + b || d < std::fabs(a - b)) continue;
                const double h = (d * d + a * a - b * b) / (2.0 * d);
                const double q = a * a - h * h;
                // Rounding can take q slightly below zero when the circles barely touch, and its
                // square root would be NaN.
                if (q < 0.0) continue;
                const double mx = p[i].x + h * vx / d;
                const double my = p[i].y + h * vy / d;
                const double ux = -vy / d;
                const double uy = vx / d;
                const double s = std::sqrt(q);
                const Point candidates[2] = {{mx + s * ux, my + s * uy}, {mx - s * ux, my - s * uy}};
                for (const Point c : candidates) {
                    const double dc = std::sqrt(c.x * c.x + c.y * c.y);
                    // The place nearest the origin wins. This cheap test comes before the scan for
                    // overlaps, and the strict comparison lets the earlier candidate keep a tie,
                    // so the layout is repeatable.
                    if (found && !(dc < best_d)) continue;
                    if (clear_of(c, i, j, 1e-6)) {
                        found = true;
                        best = c;
                        best_d = dc;
                    }
                }
            }
        }
        // When no pair offers a free place, the circle walks outward along a spiral from the
        // origin, 0.6 further and 0.31 radians on at each step, until it is clear. After 2500
        // refusals it is set on the x axis at distance r + 1505.
        if (!found) {
            double rho = r + 5.0;
            double theta = 0.0;
            bool placed = false;
            for (int step = 0; step < 2500 && !placed; ++step) {
                const Point c{rho * std::cos(theta), rho * std::sin(theta)};
                if (clear_of(c, k, k, 0.0)) {
                    best = c;
                    placed = true;
                } else {
                    rho += 0.6;
                    theta += 0.31;
                }
            }
            if (!placed) best = Point{rho, 0.0};
        }
        p[k] = best;
    }
    return p;
}

// "x,y x,y ..." of a hexagon with its first corner straight above the centre.
void put_hexagon(std::string& out, double cx, double cy, double radius) {
    // The corners lie on the circle of the given radius, so a hexagon stays inside the room that
    // packing gave to its circle.
    for (int k = 0; k < 6; ++k) {
        const double angle = k * std::numbers::pi / 3.0 - std::numbers::pi / 2.0;
        if (k > 0) out += ' ';
        kit::put_f2(out, cx + radius * std::cos(angle));
        out += ',';
        kit::put_f2(out, cy + radius * std::sin(angle));
    }
}

// Writes one right-aligned line of totals whose text ends at x. Caption and figure go out
// unescaped: the callers pass fixed words and digits.
void put_summary(std::string& svg, std::int64_t x, int y, std::string_view caption, std::string_view figure) {
    svg += "<text x=\"";
    kit::put_int(svg, x);
    svg += "\" y=\"";
    kit::put_int(svg, y);
    svg += "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"9.5\" fill=\"#64748b\">";
    svg += caption;
    svg += " <tspan font-weight=\"700\" fill=\"#1e293b\">";
    svg += figure;
    svg += "</tspan></text>";
}

}  // namespace

// The match is exact, including case, so "Feat" takes the colour of the last row just as an
// unknown word does.
std::uint32_t type_color(std::string_view type) {
    for (const CommitType& t : TYPES) {
        if (t.key == type) return t.colour;
    }
    return TYPES.back().colour;
}

std::string_view type_label(std::string_view type) {
    for (const CommitType& t : TYPES) {
        if (t.key == type) return t.label;
    }
    return TYPES.back().label;
}

// Returns the empty text when no label has all six fields. The steps depend on each other: radii
// need the largest line count, packing needs the sorted members, and scaling needs both the packed
// extents and the cell size.
std::string render(const CirclePackSpec& spec) {
    // Stopping at the shortest list keeps every index below valid in all three.
    const std::size_t n = std::min({spec.labels.size(), spec.parents.size(), spec.values.size()});

    // Commits, their tooltips and the groups in order of first appearance.
    std::vector<Commit> commits;
    std::vector<hover::HoverSlot> slots;
    std::vector<Group> groups;
    std::unordered_map<std::string_view, std::size_t> group_of;
    // Runs parallel to the commits and holds the group index of each.
    std::vector<std::size_t> commit_group;
    for (std::size_t i = 0; i < n; ++i) {
        std::array<std::string_view, 6> f;
        // The fields are type, automated flag, hash, day, author and title. A label with fewer is
        // skipped before anything is stored, so commit indices may differ from element indices,
        // and no group is created without a member.
        if (split_fields(spec.labels[i], f) < 6) continue;
        const std::string_view group = spec.parents[i];
        auto [it, added] = group_of.try_emplace(group, groups.size());
        if (added) groups.push_back(Group{group, {}, {}, {}, 26.0, 0.0});
        const double v = spec.values[i];
        // NaN, infinite and negative values become 0. This also protects the later sort, whose
        // comparison would not be a valid ordering with NaN.
        const double lines = std::isfinite(v) && v > 0.0 ? v : 0.0;
        const bool automated = f[1] == "1";
        commits.push_back(Commit{f[0], f[4], group, lines, automated});
        commit_group.push_back(it->second);
        std::string changed;
        kit::put_fixed0(changed, lines);
        hover::HoverSlot slot;
        slot.title = std::string(f[5]);
        slot.add_kv("Type", std::string(type_label(f[0])))
            .add_kv("Group", std::string(group))
            .add_kv("Day", std::string(f[3]))
            .add_kv("Hash", std::string(f[2]))
            .add_kv("Author", std::string(f[4]))
            .add_kv("Lines changed", std::move(changed));
        if (automated) slot.add_kv("Automated", "yes");
        // One slot is added per stored commit, which keeps slot c in step with the data-idx c
        // written on its mark.
        slots.push_back(std::move(slot));
    }
    if (commits.empty()) return {};

    // Starting from 1 avoids a division by zero when no commit has changed lines.
    double max_lines = 1.0;
    for (const Commit& c : commits) max_lines = std::max(max_lines, c.lines);
    std::vector<double> radius(commits.size());
    // The square root makes the part above the base radius grow by area. With a maximum of 400
    // lines, 400 gives 26, 100 gives 15 and 0 gives 4.
    for (std::size_t c = 0; c < commits.size(); ++c) radius[c] = std::sqrt(commits[c].lines / max_lines) * 22.0 + 4.0;

    for (std::size_t c = 0; c < commits.size(); ++c) groups[commit_group[c]].members.push_back(c);
    for (Group& g : groups) {
        // The largest circle is packed first and so lands at the origin with smaller ones around
        // it; equal line counts keep their input order.
        std::stable_sort(g.members.begin(), g.members.end(),
                         [&](std::size_t a, std::size_t b) { return commits[a].lines > commits[b].lines; });
        for (std::size_t m : g.members) {
            g.radii.push_back(radius[m]);
            g.total_lines += commits[m].lines;
        }
        const std::vector<Point> placed = pack_group(g.radii);
        // Element 0 exists because a group is only created along with its first commit.
        double x0 = placed[0].x - g.radii[0];
        double x1 = placed[0].x + g.radii[0];
        double y0 = placed[0].y - g.radii[0];
        double y1 = placed[0].y + g.radii[0];
        for (std::size_t k = 1; k < placed.size(); ++k) {
            x0 = std::min(x0, placed[k].x - g.radii[k]);
            x1 = std::max(x1, placed[k].x + g.radii[k]);
            y0 = std::min(y0, placed[k].y - g.radii[k]);
            y1 = std::max(y1, placed[k].y + g.radii[k]);
        }
        // Offsets are taken from the middle of the bounding box, not from the first circle, so
        // that the cluster sits centred in its cell. Two circles of radius 10 at 0 and 21.6 span
        // -10 to 31.6, so the middle is 10.8 and the offsets are -10.8 and 10.8.
        const Point mid{(x0 + x1) / 2.0, (y0 + y1) / 2.0};
        double extent = 0.0;
        for (std::size_t k = 0; k < placed.size(); ++k) {
            const Point off{placed[k].x - mid.x, placed[k].y - mid.y};
            g.offsets.push_back(off);
            extent = std::max(extent, std::sqrt(off.x * off.x + off.y * off.y) + g.radii[k]);
        }
        // The floor equals the largest possible circle radius, 22 + 4. Without it, a group of one
        // small circle would shrink less in a tight cell than the others.
        g.extent = std::max(extent, 26.0);
    }

    // The key along the foot: the types present, then the automated mark,
    // side by side; where they pass the right edge they stand in further
    // rows (the shared row key), the clusters making room above them.
    bool any_automated = false;
    std::array<std::size_t, TYPES.size()> type_counts{};
    for (const Commit& c : commits) {
        any_automated = any_automated || c.automated;
        for (std::size_t t = 0; t < TYPES.size(); ++t) {
            if (TYPES[t].key == c.type) ++type_counts[t];
        }
    }
    std::vector<std::string> contents;
    // Entry k gives the table row behind key entry k.
    std::vector<std::size_t> content_type;
    for (std::size_t t = 0; t < TYPES.size(); ++t) {
        if (type_counts[t] == 0) continue;
        std::string content(TYPES[t].label);
        content += ' ';
        kit::put_uint(content, type_counts[t]);
        contents.push_back(std::move(content));
        content_type.push_back(t);
    }
    // This entry goes last and gets no content_type, which is how the drawing loop below
    // recognises it.
    if (any_automated) contents.emplace_back("Automated");
    std::vector<tarn::common::RowKeyEntry> entries;
    for (const std::string& content : contents) entries.push_back({30, 0, content, content});
    const tarn::common::RowKey key =
        tarn::common::row_key(std::move(entries), {30, static_cast<double>(spec.width) - 8, 22, 5, 0, KEY_ROWS_MOST});
    // The fixed margin already covers one row of the key, so only further rows take height from
    // the clusters: three rows take 28.
    const auto key_rise = static_cast<std::int64_t>(KEY_ROW) * static_cast<std::int64_t>(key.rows - 1);

    // The grid of clusters.
    const std::int64_t w = spec.width;
    const std::int64_t h = spec.height;
    const std::int64_t aw = std::max<std::int64_t>(w - 60, 40);
    // Of the 98, 58 lie above the grid, matching the offset in cy below, and 40 under it. The
    // lower limit of 40 keeps the divisions and the aspect ratio valid on tiny pages.
    const std::int64_t ah = std::max<std::int64_t>(h - 98 - key_rise, 40);
    const std::size_t group_count = groups.size();
    const double g_count = static_cast<double>(group_count);
    // Chooses the columns so that cells come out roughly square. Six groups on a 700 by 700 page
    // with a one-row key have 640 by 602 to fill: the root is about 2.53, giving 3 columns, 2 rows
    // and a cell radius of about 98.
    const double wanted = std::ceil(std::sqrt(g_count * std::max(static_cast<double>(aw) / static_cast<double>(ah), 0.1)));
    const std::size_t columns = std::max<std::size_t>(std::min(static_cast<std::size_t>(wanted), group_count), 1);
    const std::size_t rows = (group_count + columns - 1) / columns;
    const double cw = static_cast<double>(aw) / static_cast<double>(columns);
    const double ch = static_cast<double>(ah) / static_cast<double>(rows);
    // Just under half the shorter side, so neighbouring clusters keep a strip between them.
    const double cell_radius = std::min(cw, ch) * 0.46;

    // Each cluster's caption: its group, commits and lines.
    std::vector<std::string> captions(group_count);
    // A single group gets no caption, and its entry stays empty. Otherwise one reads like "core ·
    // 3 commits · 1.5k lines" for 1500 lines.
    for (std::size_t gi = 0; gi < group_count && group_count >= 2; ++gi) {
        const Group& g = groups[gi];
        std::string& caption = captions[gi];
        caption = g.text;
        caption += " \u00b7 ";
        kit::put_uint(caption, g.members.size());
        caption += " commits \u00b7 ";
        if (g.total_lines >= 1000.0) {
            kit::put_fixed(caption, g.total_lines / 1000.0, 1);
            caption += "k lines";
        } else {
            kit::put_fixed0(caption, g.total_lines);
            caption += " lines";
        }
    }
    // Captions wider than their cell are fitted to it on the page.
    const double caption_room = cw - 4.0;
    // One overrunning caption is enough: all captions then carry the class and the room, and the
    // fitting code is added to the page once at the end.
    const bool fitted = std::any_of(captions.begin(), captions.end(), [&](const std::string& c) {
        return tarn::common::name_overruns(c, caption_room, 10);
    });

    std::string svg;
    svg.reserve(tarn::common::page_reserve(n, 180, 8192));
    tarn::common::svg_open(svg, spec.width, spec.height);
    for (std::size_t gi = 0; gi < group_count; ++gi) {
        const Group& g = groups[gi];
        // Groups fill the grid row by row, the remainder giving the column and the quotient the
        // row.
        const double cx = static_cast<double>(gi % columns) * cw + 30.0 + cw / 2.0;
        const double cy = static_cast<double>(gi / columns) * ch + 58.0 + ch / 2.0;
        if (group_count >= 2) {
            svg += "<text x=\"";
            kit::put_f2(svg, cx);
            svg += "\" y=\"";
            kit::put_f2(svg, cy + cell_radius + 16.0);
            svg += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#64748b\"";
            if (fitted) {
                svg += " class=\"tw-cps\" data-tw-room=\"";
                kit::put_f2(svg, caption_room);
                svg += '"';
            }
            svg += '>';
            kit::escape_xml(svg, captions[gi]);
            svg += "</text>";
        }
        // Clusters are shrunk to fit but never enlarged. An extent of 196 in a cell radius of 98
        // gives 0.5, so a circle of 26 is drawn at 13. Each group has its own scale, so sizes
        // compare exactly within a group, and across groups only where the scales agree.
        const double scale = std::min(cell_radius / std::max(g.extent, 1e-6), 1.0);
        for (std::size_t k = 0; k < g.members.size(); ++k) {
            const std::size_t c = g.members[k];
            // Keeps the smallest marks visible: a radius of 4 at scale 0.2 would be 0.8 and is
            // drawn at 1.4.
            const double rs = std::max(g.radii[k] * scale, 1.4);
            const double x = cx + g.offsets[k].x * scale;
            const double y = cy + g.offsets[k].y * scale;
            if (commits[c].automated) {
                svg += "<polygon data-idx=\"";
                kit::put_uint(svg, c);
                svg += "\" points=\"";
                put_hexagon(svg, x, y, rs);
                svg += "\" fill=\"";
                kit::put_hex_color(svg, type_color(commits[c].type));
                svg += "\" fill-opacity=\"0.92\" stroke=\"#fff\" stroke-width=\"1.1\"/>";
            } else {
                svg += "<circle data-idx=\"";
                kit::put_uint(svg, c);
                svg += "\" cx=\"";
                kit::put_f2(svg, x);
                svg += "\" cy=\"";
                kit::put_f2(svg, y);
                svg += "\" r=\"";
                kit::put_f2(svg, rs);
                svg += "\" fill=\"";
                kit::put_hex_color(svg, type_color(commits[c].type));
                svg += "\" fill-opacity=\"0.88\" stroke=\"#fff\" stroke-width=\"0.9\"/>";
            }
        }
    }

    if (!spec.title.empty()) {
        svg += "<text x=\"";
        kit::put_f2(svg, spec.width * 0.5);
        svg +=
            "\" y=\"24\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"14\" "
            "font-weight=\"700\" fill=\"#1a202c\" letter-spacing=\"2\" class=\"tw-ttl\">";
        kit::escape_xml(svg, spec.title);
        svg += "</text>";
    }

    double all_lines = 0.0;
    // Counts distinct author texts; an empty author field counts as one of them.
    std::unordered_set<std::string_view> authors;
    for (const Commit& c : commits) {
        all_lines += c.lines;
        authors.insert(c.author);
    }
    const std::int64_t right = w - 34;
    std::string figure;
    kit::put_uint(figure, commits.size());
    put_summary(svg, right, 22, "COMMITS", figure);
    // The number writers append, so the buffer is emptied before each new figure.
    figure.clear();
    kit::put_fixed0(figure, all_lines);
    put_summary(svg, right, 36, "LINES CHANGED", figure);
    figure.clear();
    kit::put_uint(figure, authors.size());
    put_summary(svg, right, 50, "CONTRIBUTORS", figure);
    figure.clear();
    kit::put_uint(figure, group_count);
    put_summary(svg, right, 64, "GROUPS", figure);

    // Legend along the bottom, its last row at the foot.
    for (std::size_t k = 0; k < key.at.size(); ++k) {
        const tarn::common::RowKeyEntry& e = key.at[k];
        const std::int64_t x = tarn::common::legend_px(e.x);
        // Rows are counted up from the foot: on a page 700 high with three rows, row 0 stands at
        // 658 and row 2 at 686.
        const std::int64_t y = h - 14 - static_cast<std::int64_t>(KEY_ROW) * static_cast<std::int64_t>(key.rows - 1 - e.row);
        // Relies on the laid-out entries keeping the order of contents, where the types come
        // first.
        const bool automated = k >= content_type.size();
        if (automated) {
            svg += "<polygon points=\"";
            put_hexagon(svg, static_cast<double>(x + 4), static_cast<double>(y), 4.2);
            svg += "\" fill=\"#1e293b\" fill-opacity=\"0.85\"/><text x=\"";
        } else {
            svg += "<circle cx=\"";
            kit::put_int(svg, x + 4);
            svg += "\" cy=\"";
            kit::put_int(svg, y);
            svg += "\" r=\"4\" fill=\"";
            kit::put_hex_color(svg, TYPES[content_type[k]].colour);
            svg += "\" fill-opacity=\"0.9\"/><text x=\"";
        }
        kit::put_int(svg, x + 12);
        svg += "\" y=\"";
        kit::put_int(svg, y + 3);
        svg += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#475569\">";
        tarn::common::put_row_key_name(svg, e);
        svg += "</text>";
    }
    svg += "</svg>";
    if (fitted) tarn::common::put_name_fit(svg, ".tw-cps");
    // The swarm is as tall as it is wide, its key along its foot: in a
    // window wider than it is tall the key would stand past the window's
    // foot, out of reach, so the window scrolls down to it (the rule written
    // with the head, so that the page is not copied once more to take it).
    return hover::build_chart_html(spec.title, svg, hover::slots_to_json(slots), hover::SCROLLS_DOWN_STYLE);
}

}  // namespace tarn::circle_pack::swarm
