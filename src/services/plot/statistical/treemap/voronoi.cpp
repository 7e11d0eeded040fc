/*
 * Draws a grouped treemap as a circle cut into one sector per group, with each sector divided into
 * cells for its items. `render` indexes groups and categories, sizes the circle around the key's
 * rows, has the engine lay out the cells group by group, then writes cells, group names and key
 * into one SVG. An item keeps its request index throughout: cells, sites, `data-idx` and tooltip
 * slots share it, and sorting moves only index lists. A category's rank by total picks both its
 * colour and its place in the key.
 */
#include "services/plot/statistical/treemap/voronoi.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/treemap/common.h"
#include "services/plot/statistical/treemap/voronoi_engine.h"

namespace tarn::treemap::voronoi {

namespace {

// The key above the circle: its entries side by side, each name's room
// about 6.2 px a byte beside its swatch, 40 apart with it (see `row_key`).
constexpr double KEY_ROW = 18.0;
// Entries follow `order`, with the flag's entry last; `render` walks the result with a running
// counter, so it must draw them in this same sequence.
tarn::common::RowKey key_rows(const std::vector<std::string_view>& names, const std::vector<std::size_t>& order,
                              bool flags, double width, double room_down) {
    constexpr std::string_view FLAG = "Additional flag";
    std::vector<tarn::common::RowKeyEntry> entries;
    for (const std::size_t r : order) entries.push_back({30, 0, names[r], names[r]});
    if (flags) entries.push_back({30, 0, FLAG, FLAG});
    // One row is free and each further 18 px allows another: a room of 272 gives floor(15.1) + 1 =
    // 16 rows. A small picture can make the room negative, and the lower bound of 1 keeps the cast
    // to an unsigned count valid.
    const double rows_most = std::max(1.0, std::floor(room_down / KEY_ROW) + 1);
    return tarn::common::row_key(std::move(entries),
                                 {30, width - 8, 16, 6.2, 24, static_cast<std::size_t>(rows_most)});
}

namespace engine = voronoi_engine;

// Stands in for an empty request palette, so that the modulo by the palette's size has something
// to divide by.
constexpr std::uint32_t DEFAULT_PALETTE[] = {0x636efa, 0xef553b, 0x00cc96, 0xab63fa, 0xffa15a,
                                             0x19d3f3, 0xff6692, 0xb6e880, 0xff97ff, 0xfecb52};
constexpr std::string_view OTHER = "Other";

// `group` indexes the groups by first appearance, `rank` is the category's place by total and so
// its palette index, and `value` is the request's value with negatives and NaN turned to 0.
struct Item {
    std::size_t group = 0;
    std::size_t rank = 0;
    double value = 0;
    bool flagged = false;
};

void put_hex(std::string& svg, std::uint32_t rgb) { kit::put_hex_color(svg, rgb); }

// Writes a closed path, such as "M1.00,2.00L3.00,4.00L5.00,0.00Z". An empty polygon would give a
// bare "Z"; the callers pass at least three corners.
void outline(std::string& svg, const engine::Polygon& cell) {
    for (std::size_t k = 0; k < cell.size(); ++k) {
        svg += k == 0 ? 'M' : 'L';
        kit::put_f2(svg, cell[k].x);
        svg += ',';
        kit::put_f2(svg, cell[k].y);
    }
    svg += 'Z';
}

// The tooltip value: whole number, ties to even.
std::string whole_number(double v) {
    // The largest double has 309 digits before the point, so the fixed form fits.
    char digits[400];
    const auto res = std::to_chars(digits, digits + sizeof(digits), v, std::chars_format::fixed, 0);
    return std::string(digits, res.ptr);
}

}  // namespace

// Gives indices, largest total first; the stable sort leaves equal totals in first-appearance
// order. Totals {5, NaN, 9, 5} give {2, 0, 3, 1}.
std::vector<std::size_t> order_by_value(std::span<const double> totals) {
    std::vector<std::size_t> order(totals.size());
    std::iota(order.begin(), order.end(), 0);
    // A NaN total (a NaN value in the request) sorts as the smallest, so the
    // comparison stays a strict weak order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const double ta = totals[a], tb = totals[b];
        // This test must come before the one on `tb`: with two NaNs the other order would call
        // each smaller than the other.
        if (std::isnan(ta)) return false;
        if (std::isnan(tb)) return true;
        return ta > tb;
    });
    return order;
}

// Leaves `out` empty when there is no item to draw. The maps and name lists hold views into the
// strings of `spec`, which must stay unchanged until the page is built.
void render(std::string& out, const TreemapSpec& spec) {
    out.clear();
    // The shortest of the three lists sets the count, so a request without parents draws nothing.
    // Categories and flags may be shorter; their missing entries get defaults.
    const std::size_t n = std::min({spec.labels.size(), spec.values.size(), spec.parents.size()});
    if (n == 0) return;

    // Groups in order of first appearance; categories ordered by their raw totals.
    std::vector<std::string_view> group_names;
    std::unordered_map<std::string_view, std::size_t> group_of;
    std::vector<std::string_view> category_names;
    std::unordered_map<std::string_view, std::size_t> category_of;
    std::vector<double> category_totals;
    std::vector<Item> items(n);
    std::vector<std::size_t> category_first(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The current size is the index a new name would get; a name already known keeps its first
        // one.
        auto [g, fresh_group] = group_of.try_emplace(spec.parents[i], group_names.size());
        if (fresh_group) group_names.push_back(spec.parents[i]);
        items[i].group = g->second;
        // A missing or empty category is counted under "Other", together with items whose category
        // is literally that word.
        const std::string_view category =
            i < spec.categories.size() && !spec.categories[i].empty() ? std::string_view(spec.categories[i]) : OTHER;
        auto [c, fresh_category] = category_of.try_emplace(category, category_names.size());
        if (fresh_category) {
            category_names.push_back(category);
            category_totals.push_back(0.0);
        }
        // The total takes the raw value, while the area below takes it cut at 0: values 10 and -4
        // rank their category by 6 but are laid out as 10 and 0.
        category_totals[c->second] += spec.values[i];
        category_first[i] = c->second;
        // NaN fails the comparison too and becomes 0, which keeps the sums and the later sort by
        // value well defined.
        items[i].value = spec.values[i] > 0 ? spec.values[i] : 0.0;
        items[i].flagged = i < spec.categories2.size() && !spec.categories2[i].empty();
    }
    const std::vector<std::size_t> by_total = order_by_value(category_totals);
    // Turns the order round, from category index to rank: `by_total` {2, 0, 1} gives `rank_of` {1,
    // 2, 0}. It has to wait until all totals are summed.
    std::vector<std::size_t> rank_of(category_names.size());
    for (std::size_t r = 0; r < by_total.size(); ++r) rank_of[by_total[r]] = r;
    for (std::size_t i = 0; i < n; ++i) items[i].rank = rank_of[category_first[i]];

    double grand = 0;
    std::vector<double> group_totals(group_names.size(), 0.0);
    std::vector<std::vector<std::size_t>> members(group_names.size());
    for (std::size_t i = 0; i < n; ++i) {
        grand += items[i].value;
        group_totals[items[i].group] += items[i].value;
        members[items[i].group].push_back(i);
    }
    // With no positive value the shares come out as 0.00 instead of dividing by zero.
    const double total = std::max(grand, 1e-9);

    const double top = spec.title.empty() ? 0.0 : 34.0;
    bool flags = false;
    for (const Item& it : items) flags = flags || it.flagged;
    // The key's rows may take what the circle at its least size leaves.
    const tarn::common::RowKey key = key_rows(category_names, by_total, flags, spec.width, spec.height - top - 134.0 - 80.0);
    // Rows of the key past its first push the picture's circle down by theirs.
    const double key_drop = KEY_ROW * static_cast<double>(key.rows - 1);
    // The 134 px are 70 above the circle and 64 below it. At 1100 by 520 with a title and one key
    // row, the radius is min(1040, 352) / 2 = 176 and the centre lies at y = 34 + 70 + 176 = 280.
    // The least radius of 40 is the 80 px set aside when the key's rows were counted.
    const double radius =
        std::max(std::min(spec.width - 60.0, spec.height - top - 134.0 - key_drop) / 2.0, 40.0);
    const double cx = spec.width / 2.0, cy = top + 70.0 + key_drop + radius;
    const std::vector<engine::Sector> sectors = engine::split_sectors(group_totals, grand);

    std::vector<engine::Polygon> cell_of(n);
    std::vector<engine::Point> site_of(n);
    // Shared by all groups in order of first appearance, so earlier groups use it up first and a
    // late group may have no cells left.
    std::size_t budget = PAGE_CAP;
    bool capped = false;
    for (std::size_t g = 0; g < members.size(); ++g) {
        std::vector<std::size_t>& list = members[g];
        // Largest first, so that a cap drops the smallest items from the layout.
        std::stable_sort(list.begin(), list.end(),
                         [&](std::size_t a, std::size_t b) { return items[a].value > items[b].value; });
        std::vector<double> values(list.size());
        for (std::size_t k = 0; k < list.size(); ++k) values[k] = items[list[k]].value;
        // Being at most `budget`, this cannot make the subtraction below wrap round.
        const std::size_t laid_out = std::min({list.size(), GROUP_CAP, budget});
        if (laid_out < list.size()) capped = true;
        budget -= laid_out;
        std::vector<engine::MemberCell> cells = engine::layout_group(cx, cy, radius, sectors[g], values, laid_out);
        // `cells` runs parallel to the sorted list, so `list[k]` leads back to the request index.
        // The loop needs an entry for each member, including those past `laid_out`, whose site
        // places their dot.
        for (std::size_t k = 0; k < list.size(); ++k) {
            cell_of[list[k]] = std::move(cells[k].cell);
            site_of[list[k]] = cells[k].site;
        }
    }
    if (capped)
        std::fprintf(stderr,
                     "tarnwick: voronoi treemap lays out at most %zu items per group and %zu per page; "
                     "the others are drawn as dots\n",
                     GROUP_CAP, PAGE_CAP);

    const std::span<const std::uint32_t> palette =
        spec.palette.empty() ? std::span<const std::uint32_t>(DEFAULT_PALETTE) : std::span(spec.palette);
    std::string svg;
    svg.reserve(n * 260 + 8192);
    common::open_svg(svg, spec);
    // White half-clear stripes, 4.5 px in every 9, turned by 45 degrees. Flagged cells and the
    // key's flag swatch refer to the pattern by this id.
    svg += R"~(<defs><pattern id="tw-vhatch" width="9" height="9" patternTransform="rotate(45)" )~"
           R"(patternUnits="userSpaceOnUse"><rect width="9" height="9" fill="none"/><rect width="4.5" height="9" )"
           R"(fill="#ffffff" fill-opacity="0.4"/></pattern></defs>)";
    bool any_flag = false;
    std::string value_text;
    for (std::size_t i = 0; i < n; ++i) {
        const Item& it = items[i];
        any_flag = any_flag || it.flagged;
        const bool first_group = it.group == 0;
        // Category colours go to the group of the first item; cells of the other groups share one
        // grey and take dark text.
        const std::uint32_t colour = first_group ? palette[it.rank % palette.size()] : 0xcbd0d8;
        const std::uint32_t text_colour = first_group ? 0xffffff : 0x384252;
        const engine::Polygon& cell = cell_of[i];
        // Fewer than three corners enclose no area. The dot still carries `data-idx`, so the item
        // keeps its tooltip.
        if (cell.size() < 3) {
            svg += R"(<circle data-idx=")";
            kit::put_uint(svg, i);
            svg += R"(" cx=")";
            kit::put_f2(svg, site_of[i].x);
            svg += R"(" cy=")";
            kit::put_f2(svg, site_of[i].y);
            svg += R"(" r="3" fill=")";
            put_hex(svg, colour);
            svg += R"(" stroke="#ffffff" stroke-width="1"/>)";
            continue;
        }
        svg += R"(<path data-idx=")";
        kit::put_uint(svg, i);
        svg += R"(" d=")";
        outline(svg, cell);
        svg += R"(" fill=")";
        put_hex(svg, colour);
        svg += R"(" stroke="#ffffff" stroke-width="1.6" stroke-linejoin="round"/>)";
        // The hatch is a second path over the cell; without `pointer-events="none"` it would take
        // the pointer from the path that carries the index.
        if (it.flagged) {
            svg += R"(<path d=")";
            outline(svg, cell);
            svg += R"~(" fill="url(#tw-vhatch)" stroke="none" pointer-events="none"/>)~";
        }
        // The radius of a circle with the cell's area serves as the measure of room for text,
        // whatever the cell's shape.
        const double r = std::sqrt(engine::polygon_area(cell) / std::numbers::pi);
        // Written as a negation so that a NaN radius is skipped as well.
        if (!(r > 20)) continue;
        const engine::Point c = engine::polygon_centroid(cell);
        const double fs = std::min(std::max(0.24 * r, 9.0), 15.0);
        // Bytes that fit across 1.85 radii at 0.58 of the font size each, and at least 3. A radius
        // of 50 gives size 12 and 92.5 / 6.96, about 13 bytes; a radius of 100 is held at size 15
        // and gives about 21.
        const std::size_t limit = static_cast<std::size_t>(kit::sat_u64(std::max(r * 1.85 / (fs * 0.58), 3.0)));
        svg += R"(<text x=")";
        kit::put_f2(svg, c.x);
        svg += R"(" y=")";
        kit::put_f2(svg, c.y - 0.35 * fs);
        svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-weight="700" font-size=")";
        kit::put_f2(svg, fs);
        svg += R"(" fill=")";
        put_hex(svg, kit::ink_on_fill(colour, text_colour));
        svg += R"(" pointer-events="none">)";
        const std::string& label = spec.labels[i];
        if (label.size() > limit) {
            kit::escape_xml(svg, kit::utf8_cut(label, limit));
            svg += "\u2026";
        } else {
            kit::escape_xml(svg, label);
        }
        svg += "</text>";
        // The value under the name, in short where its two decimals are wider
        // than the cell (and left to the card where even that is).
        value_text.clear();
        // Smaller cells show the name alone. From here an empty `value_text` means that no value
        // line is written.
        if (r > 30) kit::put_f2(value_text, it.value);
        if (!value_text.empty() && tarn::common::name_width_bound(value_text, 0.82 * fs) > 1.6 * r) {
            value_text.clear();
            kit::put_compact(value_text, it.value);
            if (tarn::common::name_width_bound(value_text, 0.82 * fs) > 1.6 * r) value_text.clear();
        }
        if (!value_text.empty()) {
            svg += R"(<text x=")";
            kit::put_f2(svg, c.x);
            svg += R"(" y=")";
            kit::put_f2(svg, c.y + 0.9 * fs);
            svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size=")";
            kit::put_f2(svg, 0.82 * fs);
            svg += R"(" fill=")";
            put_hex(svg, kit::ink_on_fill(colour, text_colour, 0.85));
            svg += R"(" opacity="0.85" pointer-events="none">)";
            svg += value_text;
            svg += "</text>";
        }
    }

    // A group's name and share stand beside its sector while they meet no
    // group's written before them: sectors too narrow to part their names
    // (a group of no share has none) leave theirs to the cells' cards. A
    // name longer than its room toward the picture's edge is shortened to
    // it by the page, whole in its tooltip.
    tarn::common::NamesKeptClear names_clear(spec.width, spec.height);
    std::string share;
    bool names_fitted = false;
    for (std::size_t g = 0; g < group_names.size(); ++g) {
        // The sector spans from `end` to `end + sweep`, so this is its middle angle. As y grows
        // downwards, larger angles turn clockwise.
        const double a = (sectors[g].end + (sectors[g].end + sectors[g].sweep)) / 2.0;
        const double gx = cx + std::cos(a) * (radius + 22), gy = cy + std::sin(a) * (radius + 22);
        // Within about 9 degrees of straight up or down the text is centred; elsewhere it starts
        // or ends at the point and runs away from the circle.
        const int side = std::cos(a) > 0.15 ? 1 : (std::cos(a) < -0.15 ? -1 : 0);
        const char* anchor = side > 0 ? "start" : (side < 0 ? "end" : "middle");
        // Room to the picture's edge less 4 px. Centred text grows both ways, so the nearer edge
        // counts twice: at x = 550 of 1100 it has 2 * 550 - 8 = 1092.
        const double room = side > 0   ? std::max(spec.width - gx - 4.0, 0.0)
                            : side < 0 ? std::max(gx - 4.0, 0.0)
                                       : std::max(2.0 * std::min(gx, spec.width - gx) - 8.0, 0.0);
        const bool fitted = tarn::common::name_overruns(group_names[g], room, 12);
        share.clear();
        kit::put_f2(share, group_totals[g] / total * 100.0);
        share += "% share";
        // An overlong name will be cut to `room`, so its own width is not used: the empty name
        // gives the box's height and the room sets its sides.
        tarn::common::NameBox box = tarn::common::name_box(fitted ? "" : group_names[g], gx, gy - 6, side, 12);
        if (fitted) {
            box.x0 = side > 0 ? gx : side < 0 ? gx - room : gx - room / 2;
            box.x1 = box.x0 + room;
        }
        const tarn::common::NameBox below = tarn::common::name_box(share, gx, gy + 10, side, 11);
        // Name and share are tested as one box, so they are written or left out together.
        box = {std::min(box.x0, below.x0), std::min(box.y0, below.y0), std::max(box.x1, below.x1),
               std::max(box.y1, below.y1)};
        if (!names_clear.keep(box)) continue;
        svg += R"(<text x=")";
        kit::put_f2(svg, gx);
        svg += R"(" y=")";
        kit::put_f2(svg, gy - 6);
        svg += R"(" text-anchor=")";
        svg += anchor;
        // The class marks just the names that need shortening; `put_name_fit` is given the same
        // selector after the SVG.
        svg += fitted ? R"(" class="tw-vg" font-family)" : R"(" font-family)";
        svg += R"(="Arial,sans-serif" font-size="12" font-weight="700" fill="#1f2937">)";
        names_fitted = names_fitted || fitted;
        kit::escape_xml(svg, group_names[g]);
        svg += R"(</text><text x=")";
        kit::put_f2(svg, gx);
        svg += R"(" y=")";
        kit::put_f2(svg, gy + 10);
        svg += R"(" text-anchor=")";
        svg += anchor;
        svg += R"(" font-family="Arial,sans-serif" font-size="11" fill="#6b7280">)";
        svg += share;
        svg += "</text>";
    }

    double ly = top + 20;
    double x = 30;
    std::size_t entry = 0;
    // An entry goes where the key's rows put it.
    const auto place = [&]() {
        // Must run once before each entry's swatch and text. It moves the counter on, which is why
        // the entry being drawn is `key.at[entry - 1]` afterwards.
        x = key.at[entry].x;
        ly = top + 20 + KEY_ROW * static_cast<double>(key.at[entry].row);
        ++entry;
    };
    const auto swatch = [&](std::string_view fill) {
        svg += R"(<rect x=")";
        kit::put_f2(svg, x);
        svg += R"(" y=")";
        kit::put_f2(svg, ly - 10);
        svg += R"(" width="11" height="11" rx="2" fill=")";
        svg += fill;
        svg += R"("/>)";
    };
    const auto legend_text = [&](std::string_view text) {
        svg += R"(<text x=")";
        kit::put_f2(svg, x + 16);
        svg += R"(" y=")";
        kit::put_f2(svg, ly - 1);
        svg += R"(" font-family="Arial,sans-serif" font-size="11" fill="#374151">)";
        kit::escape_xml(svg, text);
        // A text shorter than its whole name was cut by the key's layout, so it gets an ellipsis
        // and the whole name as its tooltip.
        if (text.size() < key.at[entry - 1].whole.size()) {
            svg += "&#8230;<title>";
            kit::escape_xml(svg, key.at[entry - 1].whole);
            svg += "</title>";
        }
        svg += "</text>";
    };
    svg += R"(<g data-legend="voronoi">)";
    for (std::size_t r = 0; r < by_total.size(); ++r) {
        place();
        // The same modulo as in the cells: with ten colours, rank 12 takes colour 2 in both
        // places.
        swatch(kit::hex_color(palette[r % palette.size()]));
        legend_text(key.at[entry - 1].name);
    }
    // `any_flag` and the earlier `flags` come from the same items, so the key has an entry here
    // whenever this one is drawn.
    if (any_flag) {
        place();
        swatch("#9ca3af");
        // Drawn over the grey swatch at the same place, since the white stripes would not show on
        // a white ground.
        swatch(R"~(url(#tw-vhatch))~");
        legend_text("Additional flag");
    }
    svg += "</g></svg>";
    if (names_fitted) tarn::common::put_name_fit(svg, ".tw-vg");

    std::vector<hover::HoverSlot> slots(n);
    // Slot `i` belongs to the shape whose `data-idx` is `i`, so dots and unlabelled cells need
    // theirs too. The value shown is the one laid out: a negative input reads 0.
    for (std::size_t i = 0; i < n; ++i) {
        hover::HoverSlot slot;
        slot.title = spec.labels[i];
        slot = hover::kv(std::move(slot), "Group", group_names[items[i].group]);
        slot = hover::kv(std::move(slot), "Category", category_names[category_first[i]]);
        slot = hover::kv(std::move(slot), "Value", whole_number(items[i].value));
        if (items[i].flagged) slot = hover::kv(std::move(slot), "Flag", "yes");
        slots[i] = std::move(slot);
    }
    out = hover::build_chart_html(spec.title, svg, hover::slots_to_json(slots));
}

}  // namespace tarn::treemap::voronoi
