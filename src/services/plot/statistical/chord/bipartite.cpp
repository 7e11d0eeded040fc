#include "services/plot/statistical/chord/bipartite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/unicode_case_table.h"
#include "services/plot/chart_input/lenient.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/chord/common.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette_texts.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"

namespace tarn::chord::bipartite {
namespace {

constexpr double DEG = std::numbers::pi / 180.0;

struct Group {
    std::string_view name;
    std::vector<std::size_t> members;
    double start = 0.0;  // degrees
    double end = 0.0;
};

// Groups in reverse order of first appearance of their category among the
// items' categories; one nameless group without members when there are none.
std::vector<Group> groups_of(const ChordSpec& spec, std::size_t n) {
    const std::size_t counted = std::min(spec.categories.size(), n);
    std::vector<Group> groups;
    std::unordered_map<std::string_view, std::size_t> index;
    for (std::size_t p = 0; p < counted; ++p) {
        const std::string_view name = spec.categories[p];
        auto [it, added] = index.try_emplace(name, groups.size());
        if (added) groups.push_back(Group{name, {}});
        groups[it->second].members.push_back(p);
    }
    if (groups.empty()) groups.push_back(Group{});
    std::reverse(groups.begin(), groups.end());
    return groups;
}

// Sizes of the names (a bold name of letters spaced apart is drawn wider),
// a line's height, and the most lines an axis's name takes on its band.
constexpr double GROUP_PX = 13 * 1.25, ITEM_PX = 10.5 * 1.1, LINE_PX = 13;
constexpr std::size_t MOST_AXIS_LINES = 8;

// The size the rings, brackets and names are drawn whole at: the picture a
// request takes whose width or height is below one pixel (no picture at
// all, where the rings would stand at or about the corner).
constexpr std::int32_t WHOLE_WIDTH = 1240, WHOLE_HEIGHT = 1080;

// The name, or where it would run past `room` px, its start with an
// ellipsis (and, `tip`, the whole name as its tooltip).
void put_fitted(std::string& out, std::string_view name, double room, double font_px, bool tip) {
    if (!tarn::common::name_overruns(name, room, font_px)) {
        kit::escape_xml(out, name);
        return;
    }
    const tarn::common::FittedName fitted = tarn::common::fit_legend_name(name, name.size(), room, font_px);
    if (tip) {
        out += "<title>";
        kit::escape_xml(out, name);
        out += "</title>";
    }
    kit::escape_xml(out, fitted.name);
    out += "&#8230;";
}

void point(std::string& out, double cx, double cy, double r, double a) {
    kit::put_f2(out, cx + r * std::cos(a));
    out += ',';
    kit::put_f2(out, cy + r * std::sin(a));
}

void point_spaced(std::string& out, double x, double y) {
    kit::put_f2(out, x);
    out += ' ';
    kit::put_f2(out, y);
}

}  // namespace

std::vector<std::string> title_lines(std::string_view upper) {
    struct Word {
        std::size_t begin, end;
    };
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < upper.size()) {
        const std::size_t space = chart_input::white_space_at(upper, i);
        if (space > 0) {
            i += space;
            continue;
        }
        const std::size_t begin = i;
        while (i < upper.size() && chart_input::white_space_at(upper, i) == 0) ++i;
        words.push_back({begin, i});
    }
    if (words.size() <= 1) return {std::string(upper)};
    std::vector<std::string> lines;
    std::size_t first = 0;
    std::size_t sum = 0;
    for (std::size_t l = 0; l < words.size(); ++l) {
        sum += words[l].end - words[l].begin + 1;
        if (sum > 7 && l > first) {
            lines.emplace_back(upper.substr(words[first].begin, words[l].end - words[first].begin));
            first = l + 1;
            sum = 0;
        }
    }
    if (first < words.size()) {
        lines.emplace_back(upper.substr(words[first].begin, words.back().end - words[first].begin));
    }
    return lines;
}

std::string render(const ChordSpec& spec) {
    const std::size_t n = spec.labels.size();
    const std::size_t attrs = spec.axes.size();
    if (n == 0 || attrs == 0) return {};
    const std::size_t links = std::min(spec.edges_i.size(), spec.edges_j.size());
    auto valid_item = [n](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < n; };
    auto valid_attr = [attrs](std::int32_t j) { return j >= 0 && static_cast<std::size_t>(j) < attrs; };

    const bool no_picture = spec.w < 1 || spec.h < 1;
    const std::int32_t picture_w = no_picture ? WHOLE_WIDTH : spec.w;
    const std::int32_t picture_h = no_picture ? WHOLE_HEIGHT : spec.h;
    const double width = picture_w;
    const double height = picture_h;
    const double cx = 0.5 * width;
    const double cy = 0.51 * height;
    const double item_r = 0.335 * height;
    const double ring_in = 0.26 * height;
    const double ring_out = ring_in + 96.0;
    const double title_r = ring_in + 48.0;
    const double bracket_r = item_r + 148.0;
    const double name_r = bracket_r + 18.0;

    std::vector<Group> groups = groups_of(spec, n);
    std::vector<double> item_angle(n, 0.0);  // radians
    {
        const double shared = 161.0 - static_cast<double>(groups.size() - 1) * 6.0;
        double s = 109.0;
        for (Group& g : groups) {
            const double m = static_cast<double>(g.members.size());
            const double span = shared * m / static_cast<double>(n);
            for (std::size_t k = 0; k < g.members.size(); ++k) {
                item_angle[g.members[k]] = (s + (static_cast<double>(k) + 0.5) * span / m) * DEG;
            }
            g.start = s;
            g.end = s + span;
            s += span + 6.0;
        }
    }

    // The angle between neighbouring items (radians): the least there is.
    double item_pitch = std::numeric_limits<double>::infinity();
    for (const Group& g : groups) {
        if (!g.members.empty())
            item_pitch = std::min(item_pitch, (g.end - g.start) * DEG / static_cast<double>(g.members.size()));
    }

    std::vector<std::size_t> degree(attrs, 0);
    // Each item's links in link order, as offsets into one list.
    std::vector<std::size_t> swatch_first(n + 1, 0);
    for (std::size_t k = 0; k < links; ++k) {
        if (!valid_attr(spec.edges_j[k])) continue;
        ++degree[static_cast<std::size_t>(spec.edges_j[k])];
        if (valid_item(spec.edges_i[k])) ++swatch_first[static_cast<std::size_t>(spec.edges_i[k]) + 1];
    }
    for (std::size_t i = 0; i < n; ++i) swatch_first[i + 1] += swatch_first[i];
    std::vector<std::size_t> swatch_attr(swatch_first[n]);
    {
        std::vector<std::size_t> fill(swatch_first.begin(), swatch_first.end() - 1);
        for (std::size_t k = 0; k < links; ++k) {
            if (!valid_attr(spec.edges_j[k]) || !valid_item(spec.edges_i[k])) continue;
            swatch_attr[fill[static_cast<std::size_t>(spec.edges_i[k])]++] = static_cast<std::size_t>(spec.edges_j[k]);
        }
    }
    // Items closer along the ring than their names need (a line apart where
    // a name ends, its first letters and an ellipsis long at least) name
    // every k-th of each group, the least k that gives each name that room;
    // the others keep their swatches and tooltip, reached from the swatches.
    const auto name_start = [&](std::size_t i) {
        return 12.0 + 7.0 * static_cast<double>(swatch_first[i + 1] - swatch_first[i]);
    };
    std::size_t named_every = 1;
    {
        std::size_t largest_group = 1;
        for (const Group& g : groups) largest_group = std::max(largest_group, g.members.size());
        double every = 1.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double reach = item_r - name_start(i) - tarn::common::name_least_room(spec.labels[i], ITEM_PX);
            if (reach > 0) every = std::max(every, LINE_PX / (item_pitch * reach));
        }
        if (every > 1.0) named_every = std::min(largest_group, kit::sat_u64(std::ceil(every - 1e-9)));
    }
    std::vector<bool> named(n, true);
    if (named_every > 1) {
        for (const Group& g : groups)
            for (std::size_t k = 0; k < g.members.size(); ++k) named[g.members[k]] = k % named_every == 0;
    }

    std::vector<double> attr_start(attrs), attr_end(attrs);  // radians
    {
        // An attribute no link reaches still takes one link's share: the
        // shares are counted alike, so that the ring keeps to its half and
        // never runs round over the items' names.
        std::size_t sum = 0;
        for (std::size_t d : degree) sum += std::max<std::size_t>(d, 1);
        const double total = static_cast<double>(sum);
        const double shared = 191.0 - static_cast<double>(attrs - 1) * 1.4;
        double s = -86.0;
        for (std::size_t j = 0; j < attrs; ++j) {
            const double span = static_cast<double>(std::max<std::size_t>(degree[j], 1)) * shared / total;
            attr_start[j] = s * DEG;
            attr_end[j] = (s + span) * DEG;
            s += span + 1.4;
        }
    }
    const tarn::common::PaletteTexts colours(spec.pal);

    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    const std::uint64_t mark_bytes = kit::sat_add_u64(
        kit::sat_mul_u64(n, 220), kit::sat_add_u64(kit::sat_mul_u64(attrs, 260), kit::sat_mul_u64(links, 160)));
    page.reserve(tarn::common::page_reserve(mark_bytes, 1, 8192));
    // A ring is as tall as it is wide: in a window wider than it is tall it
    // may reach past the window's foot, and the window scrolls down to it.
    hover::html_prefix(page, spec.title, id, hover::SCROLLS_DOWN_STYLE);
    tarn::common::svg_open(page, picture_w, picture_h);
    if (!spec.title.empty()) {
        page += "<text x=\"";
        kit::put_f2(page, cx);
        page +=
            "\" y=\"30\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"18\" "
            "font-weight=\"800\" fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(page, spec.title);
        page += "</text>";
    }

    page += "<g fill=\"none\">";
    for (std::size_t k = 0; k < links; ++k) {
        const std::int32_t i = spec.edges_i[k];
        const std::int32_t j = spec.edges_j[k];
        if (!valid_item(i) || !valid_attr(j)) continue;
        const auto item = static_cast<std::size_t>(i);
        const auto attr = static_cast<std::size_t>(j);
        const double a = item_angle[item];
        const double mid = (attr_start[attr] + attr_end[attr]) / 2.0;
        const double p1x = cx + item_r * std::cos(a);
        const double p1y = cy + item_r * std::sin(a);
        const double p2x = cx + ring_in * std::cos(mid);
        const double p2y = cy + ring_in * std::sin(mid);
        page += "<path stroke=\"";
        page += colours[attr];
        page += "\" stroke-width=\"1.1\" stroke-opacity=\"0.38\" data-idx=\"";
        kit::put_uint(page, item);
        page += "\" d=\"M";
        kit::put_f2(page, p1x);
        page += ',';
        kit::put_f2(page, p1y);
        page += " C";
        kit::put_f2(page, cx + 0.42 * (p1x - cx));
        page += ',';
        kit::put_f2(page, cy + 0.42 * (p1y - cy));
        page += ' ';
        kit::put_f2(page, cx + 0.42 * (p2x - cx));
        page += ',';
        kit::put_f2(page, cy + 0.42 * (p2y - cy));
        page += ' ';
        kit::put_f2(page, p2x);
        page += ',';
        kit::put_f2(page, p2y);
        page += "\"/>";
    }
    page += "</g>";

    const auto x_of = [&](double a) { return cx + name_r * std::cos(a); };
    for (const Group& g : groups) {
        const double a0 = g.start * DEG;
        const double a1 = g.end * DEG;
        const double mid = (a0 + a1) / 2.0;
        page += "<path fill=\"none\" stroke=\"#1e293b\" stroke-width=\"1.4\" d=\"M";
        point(page, cx, cy, bracket_r, a0);
        page += " A";
        kit::put_f2(page, bracket_r);
        page += ',';
        kit::put_f2(page, bracket_r);
        page += " 0 ";
        page += common::large_arc_flag(a1 - a0);
        page += " 1 ";
        point(page, cx, cy, bracket_r, a1);
        page += "\"/><text x=\"";
        kit::put_f2(page, cx + name_r * std::cos(mid));
        page += "\" y=\"";
        kit::put_f2(page, cy + name_r * std::sin(mid));
        page +=
            "\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"13\" "
            "font-weight=\"800\" letter-spacing=\"0.6\" fill=\"#0f172a\">";
        // A group's name is centred by its bracket: one wider than the room
        // the picture leaves either side of that point is shortened to it,
        // whole in its tooltip (a picture too small for its brackets keeps
        // its names as they are).
        const std::string upper = unicode_case::upper_full(g.name);
        const double room = 2.0 * std::min(x_of(mid) - 4.0, width - 4.0 - x_of(mid));
        if (room > 0)
            put_fitted(page, upper, room, GROUP_PX, true);
        else
            kit::escape_xml(page, upper);
        page += "</text>";
    }

    std::vector<hover::HoverSlot> slots;
    slots.reserve(n + attrs);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = item_angle[i];
        page += "<g transform=\"translate(";
        point_spaced(page, cx + item_r * std::cos(a), cy + item_r * std::sin(a));
        page += ") ";
        tarn::common::put_rotate_about_origin(page, a * 180.0 / std::numbers::pi + 180.0, tarn::common::TurnNumber::F2);
        page += '"';
        if (!named[i]) {
            // An item left unnamed is its swatches: pointing at them shows its tooltip.
            page += " data-idx=\"";
            kit::put_uint(page, i);
            page += '"';
        }
        page += '>';
        const std::size_t swatches = swatch_first[i + 1] - swatch_first[i];
        for (std::size_t s = 0; s < swatches; ++s) {
            page += "<rect x=\"";
            kit::put_f2(page, 8.0 + 7.0 * static_cast<double>(s));
            page += "\" y=\"-4\" width=\"5\" height=\"8\" fill=\"";
            page += colours[swatch_attr[swatch_first[i] + s]];
            page += "\"/>";
        }
        const double start = name_start(i);
        if (!named[i]) {
            // Without swatches, a clear sliver to point at.
            if (swatches == 0) page += "<rect x=\"8\" y=\"-2\" width=\"8\" height=\"4\" fill=\"transparent\"/>";
            page += "</g>";
        } else {
            page += "<text x=\"";
            kit::put_f2(page, start);
            page +=
                "\" y=\"3.5\" text-anchor=\"start\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10.5\" "
                "font-weight=\"600\" fill=\"#334155\" data-idx=\"";
            kit::put_uint(page, i);
            page += "\">";
            // The item's name runs in toward the middle, where the names
            // beside it close in on it: a longer one is shortened to stop
            // where they stand a line apart (its tooltip names it whole).
            put_fitted(page, spec.labels[i],
                       item_r - start - LINE_PX / (item_pitch * static_cast<double>(named_every)), ITEM_PX, false);
            page += "</text></g>";
        }
        hover::HoverSlot slot;
        slot.title = spec.labels[i];
        slot.add_kv("Group", i < spec.categories.size() ? spec.categories[i] : std::string());
        slots.push_back(std::move(slot));
    }

    for (std::size_t j = 0; j < attrs; ++j) {
        const double a0 = attr_start[j];
        const double a1 = attr_end[j];
        page += "<path fill=\"";
        page += colours[j];
        page += "\" data-idx=\"";
        kit::put_uint(page, n + j);
        page += "\" d=\"";
        common::arc_path(page, cx, cy, ring_in, ring_out, a0, a1);
        page += "\"/>";
        const double mid = (a0 + a1) / 2.0;
        double rot = mid * 180.0 / std::numbers::pi - 90.0;
        if (std::sin(mid) < 0.0) rot += 180.0;
        const double ax_value = cx + title_r * std::cos(mid);
        const std::string ax = kit::fmt_f2(ax_value);
        const double ay_value = cy + title_r * std::sin(mid);
        const std::string ay = kit::fmt_f2(ay_value);
        page += "<text x=\"";
        page += ax;
        page += "\" y=\"";
        page += ay;
        page += '"';
        tarn::common::attr_rotate(page, rot, ax_value, ay_value, tarn::common::TURN_F2);
        page +=
            " text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"8.5\" "
            "font-weight=\"800\" letter-spacing=\"0.1\" fill=\"";
        // The axis's name stands on its band of the ring.
        tarn::common::put_fill_ink(page, kit::rgb_of(colours[j], 0xffffff), 0xffffff, "#ffffff");
        page += "\">";
        const std::string upper = unicode_case::upper_full(spec.axes[j]);
        std::vector<std::string> lines = title_lines(upper);
        // As many lines as the band is deep; the last one kept ends with an
        // ellipsis, the whole name in the tooltip.
        const bool cut = lines.size() > MOST_AXIS_LINES;
        if (cut) {
            lines.resize(MOST_AXIS_LINES);
            page += "<title>";
            kit::escape_xml(page, upper);
            page += "</title>";
        }
        const double top = ay_value - static_cast<double>(lines.size() - 1) * 5.5;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            page += "<tspan x=\"";
            page += ax;
            page += "\" y=\"";
            kit::put_f2(page, top + 11.0 * static_cast<double>(l));
            page += "\">";
            kit::escape_xml(page, lines[l]);
            if (cut && l + 1 == lines.size()) page += "&#8230;";
            page += "</tspan>";
        }
        page += "</text>";
        hover::HoverSlot slot;
        slot.title = spec.axes[j];
        std::string count;
        kit::put_uint(count, degree[j]);
        slot.add_kv("Linked items", std::move(count));
        slots.push_back(std::move(slot));
    }
    page += "</svg>";
    hover::html_suffix(page, id, hover::slots_to_json(slots));
    return page;
}

}  // namespace tarn::chord::bipartite
