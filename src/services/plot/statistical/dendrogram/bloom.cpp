#include "services/plot/statistical/dendrogram/bloom.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <span>
#include <tuple>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/page_reserve.h"

namespace tarn::dendrogram::bloom {
namespace {

constexpr double GOLDEN_ANGLE = 2.399963229728653;
constexpr double SHRINK = 0.55;

constexpr double LEAF_FONT = 6.5;
// Square pixels a name's box may share with others where the letters, not
// their box, would meet nothing.
constexpr double GRAZE = 1.0;
constexpr double ROOT_FONT = 8;
// How deep the halos about the roots (each its cluster's colour at 0.16) may
// tint the ground under a root's name: four over one another, as where the
// halos of neighbouring clusters, of darker colours, meet.
constexpr double HALOS_UNDER_NAME = 1 - 0.84 * 0.84 * 0.84 * 0.84;
// The most roots whose names are inked on what their halos show under them:
// the names of a larger forest stand over one another at any size (the page
// fits them), and reading thousands of halos under each would cost more
// than the rest of the page.
constexpr std::size_t ROOTS_READ = 64;

struct Box {
    double l, t, r, b;
};

// Rows first: a picture is wider than it is tall, and most boxes that miss
// each other miss by the row.
bool meet(const Box& a, const Box& b) { return a.t < b.b && b.t < a.b && a.l < b.r && b.l < a.r; }

double shared(const Box& a, const Box& b) {
    return std::max(0.0, std::min(a.r, b.r) - std::max(a.l, b.l)) * std::max(0.0, std::min(a.b, b.b) - std::max(a.t, b.t));
}

// The box a text's letters take, written at (x, y) with `anchor` (-1 end, 0
// middle, 1 start): an average letter of Arial is a little over half its
// size wide; capitals rise 0.72 of it above the line.
Box text_box(double x, double y, int anchor, double font, std::size_t letters) {
    const double w = 0.58 * font * static_cast<double>(letters);
    const double l = anchor > 0 ? x : anchor < 0 ? x - w : x - w / 2;
    return {l, y - 0.75 * font, l + w, y + 0.25 * font};
}

// Where a leaf's name goes on the ray from its parent: `distance` past the
// leaf along it, `drop` below; its anchor follows the ray's side.
struct Spot {
    double distance, drop;
};
constexpr Spot SPOTS[] = {{8, 3}, {14, 3}, {8, 10}, {8, -5}, {20, 3}, {14, 11}, {14, -6}, {27, 3}, {20, 12},
                          {20, -7}, {34, 3}, {27, 13}, {27, -8}};

// The ray a leaf's name is placed on, from its parent through the leaf, and
// the letters of the name: its boxes at each spot.
struct LeafRay {
    double x, y, dx, dy, d;
    int anchor;
    std::size_t letters;

    LeafRay(const common::TreeNode& leaf, const common::TreeNode& parent, std::size_t letters)
        : x(leaf.x), y(leaf.y), dx(leaf.x - parent.x), dy(leaf.y - parent.y),
          d(std::max(std::sqrt(dx * dx + dy * dy), 1.0)), anchor(dx > 1 ? 1 : dx < -1 ? -1 : 0), letters(letters) {}

    Box at(const Spot& spot) const {
        return text_box(x + spot.distance * dx / d, y + spot.distance * dy / d + spot.drop, anchor, LEAF_FONT,
                        letters);
    }
};

double node_radius(const common::TreeNode& node, std::uint64_t size) {
    return node.parent ? 3.4 : 10 + 0.9 * std::sqrt(static_cast<double>(size));
}

Box root_box(const common::TreeNode& root, std::size_t letters) {
    return text_box(root.x, root.y + 3, 0, ROOT_FONT, letters);
}

// Nine points over a name's box, corners, edges and middle: where what
// stands under the name is read.
std::array<std::pair<double, double>, 9> points_of(const Box& box) {
    std::array<std::pair<double, double>, 9> points{};
    std::size_t at = 0;
    for (const double fx : {0.0, 0.5, 1.0})
        for (const double fy : {0.0, 0.5, 1.0})
            points[at++] = {box.l + fx * (box.r - box.l), box.t + fy * (box.b - box.t)};
    return points;
}

// What stands under the points root names are read at: the nodes' white
// discs over the halos about the roots. A point no disc holds shows every
// halo that holds it, blended in their order over the card (under dozens,
// the deepest still shift the shade by a step a name's contrast can hang
// on); which halos those are (at most `ROOTS_READ`, one bit each) gives the
// colour, so each set is blended once a page, however many points it lies
// under.
class UnderNames {
public:
    UnderNames(std::span<const tarn::common::SeeThroughDisc> halos, const tarn::common::DiscGrid& discs)
        : halos_(halos), discs_(discs) {}

    // The colours under a name's nine points, each with its contrast
    // against black (how light it is).
    std::array<std::pair<double, std::uint32_t>, 9> under(const Box& name) {
        // The halos that reach the name's box (a pixel about it, as a point
        // of the box may round past its edge): no other holds a point.
        std::array<std::uint8_t, 64> near{};
        std::size_t count = 0;
        const Box about{name.l - 1, name.t - 1, name.r + 1, name.b + 1};
        for (std::size_t k = 0; k < halos_.size(); ++k) {
            const tarn::common::SeeThroughDisc& h = halos_[k];
            const double dx = std::max({about.l - h.x, 0.0, h.x - about.r});
            const double dy = std::max({about.t - h.y, 0.0, h.y - about.b});
            if (!(dx * dx + dy * dy > h.r * h.r)) near[count++] = static_cast<std::uint8_t>(k);
        }
        std::array<std::pair<double, std::uint32_t>, 9> found{};
        std::size_t at = 0;
        for (const auto& [x, y] : points_of(name)) {
            bool on_disc = false;
            discs_.each_holding(x, y, [&](std::size_t) { on_disc = true; });
            if (on_disc) {
                found[at++] = {white_dark(), 0xffffff};
                continue;
            }
            std::uint64_t set = 0;
            for (std::size_t j = 0; j < count; ++j) {
                const tarn::common::SeeThroughDisc& h = halos_[near[j]];
                if (!(std::isfinite(h.x) && std::isfinite(h.y) && std::isfinite(h.r) && h.r >= 0)) continue;
                const double dx = x - h.x, dy = y - h.y;
                if (dx * dx + dy * dy <= h.r * h.r) set |= std::uint64_t{1} << near[j];
            }
            found[at++] = shown(set);
        }
        return found;
    }

private:
    double white_dark() {
        if (white_ == 0) white_ = kit::contrast_ratio(0xffffff, 0x000000);
        return white_;
    }

    std::pair<double, std::uint32_t> shown(std::uint64_t set) {
        for (std::size_t i = 0; i < kept_; ++i)
            if (sets_[i] == set) return seen_[i];
        std::uint32_t c = 0xffffff;
        for (std::uint64_t left = set; left != 0; left &= left - 1) {
            const tarn::common::SeeThroughDisc& h = halos_[static_cast<std::size_t>(std::countr_zero(left))];
            c = kit::blend_colour(h.colour, h.opacity, c);
        }
        const std::pair<double, std::uint32_t> seen{kit::contrast_ratio(c, 0x000000), c};
        if (kept_ < sets_.size()) {
            sets_[kept_] = set;
            seen_[kept_++] = seen;
        }
        return seen;
    }

    std::span<const tarn::common::SeeThroughDisc> halos_;
    const tarn::common::DiscGrid& discs_;
    double white_ = 0;
    std::array<std::uint64_t, 32> sets_{};
    std::array<std::pair<double, std::uint32_t>, 32> seen_{};
    std::size_t kept_ = 0;
};

// The ink of a root's name: a shade of its cluster's colour that reads on
// its own halos several deep (`HALOS_UNDER_NAME`); where more halos, or
// those of darker clusters, lie under the name, a shade that reads on what
// stands under most of its letters: the middle, by lightness, of what its
// box shows, the nodes' white discs over the halos.
// A name that only its own halo and the white discs reach stands on
// something lighter than the halos several deep its ink was chosen for: a
// dark ink reads there as it is, and nothing under it need be read.
std::uint32_t root_ink(const Box& name, std::uint32_t colour, UnderNames* under_names, bool other_halos_reach) {
    const std::uint32_t deep = kit::blend_colour(colour, HALOS_UNDER_NAME, 0xffffff);
    const std::uint32_t ink = kit::ink_on_fill(deep, colour);
    if (under_names == nullptr) return ink;
    if (!other_halos_reach && kit::contrast_ratio(ink, 0x000000) <= kit::contrast_ratio(deep, 0x000000)) return ink;
    std::array<std::pair<double, std::uint32_t>, 9> under = under_names->under(name);
    std::nth_element(under.begin(), under.begin() + 4, under.end());
    const std::uint32_t middle = under[4].second;
    return kit::contrast_ratio(ink, middle) >= kit::LEAST_TEXT_CONTRAST ? ink : kit::ink_on_fill(middle, colour);
}

}  // namespace

void place_subtree(std::vector<common::TreeNode>& nodes, std::size_t node, double x, double y, double length) {
    // Pre-order without recursion: a node's place depends on its parent's only.
    std::vector<std::tuple<std::size_t, double, double, double>> stack{{node, x, y, length}};
    while (!stack.empty()) {
        const auto [at, px, py, len] = stack.back();
        stack.pop_back();
        const std::vector<std::size_t>& ch = nodes[at].children;
        const double m = static_cast<double>(ch.size());
        for (std::size_t j = ch.size(); j-- > 0;) {
            const double theta = 2 * std::numbers::pi * static_cast<double>(j) / m - std::numbers::pi / 2;
            common::TreeNode& child = nodes[ch[j]];
            child.x = px + len * std::cos(theta);
            child.y = py + len * std::sin(theta);
            stack.push_back({ch[j], child.x, child.y, SHRINK * len});
        }
    }
}

std::string render(const DendrogramSpec& spec) {
    std::optional<common::DendrogramTree> tree = common::tree_for(spec);
    if (!tree || tree->roots.empty()) return {};
    std::vector<common::TreeNode>& nodes = tree->nodes;
    const std::vector<std::size_t>& roots = tree->roots;
    const std::vector<std::uint64_t> size = common::subtree_sizes(nodes);
    std::uint64_t largest_root = 1;
    for (std::size_t r : roots) largest_root = std::max(largest_root, size[r]);
    const double largest = static_cast<double>(largest_root);

    // Each name's letters, counted once: its boxes are measured at many places.
    std::vector<std::size_t> letters(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) letters[i] = kit::utf8_count(nodes[i].label);

    const double width = spec.w;
    const double height = spec.h;
    const double cx = width / 2;
    const double cy = height / 2 + 8;
    const double radius = std::max(std::min(width, height) / 2 - 70, 40.0);
    std::vector<double> halo(nodes.size(), 0.0);
    const std::size_t k = roots.size();
    for (std::size_t i = 0; i < k; ++i) {
        const std::size_t root = roots[i];
        const double t = k == 1 ? 0.0 : std::sqrt(static_cast<double>(i) / static_cast<double>(k - 1));
        const double a = static_cast<double>(i) * GOLDEN_ANGLE;
        nodes[root].x = cx + t * radius * std::cos(a);
        nodes[root].y = cy + t * radius * std::sin(a);
        halo[root] = std::sqrt(static_cast<double>(size[root]) / largest) * 78 + 26;
        place_subtree(nodes, root, nodes[root].x, nodes[root].y, 0.72 * halo[root]);
    }

    // The names stand below the title and inside the picture: a forest that
    // reaches past them moves in, shrunk about its middle as far as it must.
    const auto named_leaf = [&](const common::TreeNode& n) {
        return n.parent && n.children.empty() && spec.show_values && !n.label.empty();
    };
    const Box room{8, spec.title.empty() ? 8.0 : 40.0, width - 8, height - 8};
    Box all{1e300, 1e300, -1e300, -1e300};
    const auto grow = [&all](const Box& b) {
        all = {std::min(all.l, b.l), std::min(all.t, b.t), std::max(all.r, b.r), std::max(all.b, b.b)};
    };
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const common::TreeNode& n = nodes[i];
        grow({n.x - 4, n.y - 4, n.x + 4, n.y + 4});
        if (!n.parent) grow(root_box(n, letters[i]));
        else if (named_leaf(n)) grow(LeafRay(n, nodes[*n.parent], letters[i]).at(SPOTS[0]));
    }
    if (all.l < room.l || all.t < room.t || all.r > room.r || all.b > room.b) {
        // Never below zero: a picture narrower than its margins shrinks the
        // forest to its middle, not through it to negative halos.
        const double s = std::clamp(std::min({1.0, (room.r - room.l) / std::max(all.r - all.l, 1.0),
                                   (room.b - room.t) / std::max(all.b - all.t, 1.0)}),
                                    0.0, 1.0);
        const double mx = (all.l + all.r) / 2, my = (all.t + all.b) / 2;
        const double hw = (all.r - all.l) * s / 2, hh = (all.b - all.t) * s / 2;
        const double nx = std::clamp(mx, room.l + hw, std::max(room.l + hw, room.r - hw));
        const double ny = std::clamp(my, room.t + hh, std::max(room.t + hh, room.b - hh));
        for (common::TreeNode& n : nodes) {
            n.x = nx + (n.x - mx) * s;
            n.y = ny + (n.y - my) * s;
        }
        for (double& h : halo) h *= s;
    }
    // Each leaf's name takes the first place along its ray where it covers no
    // node and no name placed before it (a root's, another leaf's), else the
    // place where it covers least: a name over another node's dot would be
    // read against the dot, not against what it mostly stands on.
    std::vector<Box> placed;
    placed.reserve(nodes.size());
    std::vector<Box> dots(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const common::TreeNode& n = nodes[i];
        const double r = node_radius(n, size[i]);
        dots[i] = {n.x - r, n.y - r, n.x + r, n.y + r};
        if (!n.parent) placed.push_back(root_box(n, letters[i]));
    }
    std::vector<Spot> spot(nodes.size(), SPOTS[0]);
    // Of the names placed and the dots, in that order, those that reach any
    // of a leaf's places: each place is measured against these alone, and
    // adds up what it covers in the same order as against all of them.
    std::vector<const Box*> near;
    near.reserve(2 * nodes.size());
    constexpr std::size_t PLACES = std::size(SPOTS);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!named_leaf(nodes[i])) continue;
        const LeafRay ray(nodes[i], nodes[*nodes[i].parent], letters[i]);
        std::array<Box, PLACES> boxes;
        Box reach{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (std::size_t k = 0; k < PLACES; ++k) {
            const Box& b = boxes[k] = ray.at(SPOTS[k]);
            reach = {std::min(reach.l, b.l), std::min(reach.t, b.t), std::max(reach.r, b.r), std::max(reach.b, b.b)};
        }
        near.clear();
        for (const Box& o : placed)
            if (meet(reach, o)) near.push_back(&o);
        // Its own dot too: a name on it reads against the dot.
        for (const Box& o : dots)
            if (meet(reach, o)) near.push_back(&o);
        double least = 1e300;
        Box chosen{};
        for (std::size_t k = 0; k < PLACES; ++k) {
            const Spot& at = SPOTS[k];
            const Box& b = boxes[k];
            double covered = 0;
            for (const Box* o : near) {
                if (meet(b, *o)) covered += shared(b, *o);
            }
            if (covered < GRAZE) covered = 0;
            if (b.l < room.l || b.t < room.t || b.r > room.r || b.b > room.b) covered += 1e6;
            if (covered < least) {
                least = covered;
                spot[i] = at;
                chosen = b;
            }
            if (covered == 0) break;
        }
        placed.push_back(chosen);
    }

    // Names that may still run into each other or out of the picture, at
    // the most their letters may take, are fitted by the page once laid out.
    std::vector<tarn::common::NameBox> names;
    names.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const common::TreeNode& n = nodes[i];
        if (!n.parent) {
            names.push_back(tarn::common::name_box(n.label, n.x, n.y + 3, 0, ROOT_FONT));
        } else if (named_leaf(n)) {
            const common::TreeNode& p = nodes[*n.parent];
            const double dx = n.x - p.x, dy = n.y - p.y, d = std::max(std::sqrt(dx * dx + dy * dy), 1.0);
            names.push_back(tarn::common::name_box(n.label, n.x + spot[i].distance * dx / d,
                                                   n.y + spot[i].distance * dy / d + spot[i].drop,
                                                   dx > 1 ? 1 : dx < -1 ? -1 : 0, LEAF_FONT));
        }
    }
    const bool fitted = tarn::common::boxes_crowd(names, {room.l, room.t, room.r, room.b});

    const std::uint64_t page_id = hover::next_chart_id();
    std::string page;
    page.reserve(common::page_room(nodes.size(), 260));
    common::svg_header(page, spec, page_id, width / 2);
    // The halos as the browser lays them on the card, for the inks of the
    // roots' names, and the nodes' white discs over them.
    std::vector<tarn::common::SeeThroughDisc> halos;
    if (roots.size() <= ROOTS_READ)
        for (std::size_t r : roots)
            halos.push_back({nodes[r].x, nodes[r].y, halo[r], common::node_colour(nodes[r], spec.pal), 0.16});
    // Of the nodes' discs, those that reach a root's name (a pixel about
    // its box; of a large forest, the box all root names lie in), and the
    // nodes they are: no other disc holds a point a name is read at.
    // Each root's name box, by node, worked out once.
    std::vector<Box> name_of(nodes.size());
    Box all_names{INFINITY, INFINITY, -INFINITY, -INFINITY};
    std::vector<Box> name_boxes;
    for (std::size_t r : roots) {
        const Box b = name_of[r] = root_box(nodes[r], letters[r]);
        all_names = {std::min(all_names.l, b.l), std::min(all_names.t, b.t), std::max(all_names.r, b.r),
                     std::max(all_names.b, b.b)};
        if (roots.size() <= ROOTS_READ) name_boxes.push_back({b.l - 1, b.t - 1, b.r + 1, b.b + 1});
    }
    const auto reaches_a_name = [&](const Box& disc) {
        if (!meet(all_names, disc)) return false;
        if (name_boxes.empty()) return true;
        return std::any_of(name_boxes.begin(), name_boxes.end(), [&](const Box& b) { return meet(b, disc); });
    };
    std::vector<tarn::common::SeeThroughDisc> discs;
    std::vector<std::size_t> disc_node;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const double r = node_radius(nodes[i], size[i]);
        if (!reaches_a_name({nodes[i].x - r, nodes[i].y - r, nodes[i].x + r, nodes[i].y + r})) continue;
        discs.push_back({nodes[i].x, nodes[i].y, r, 0xffffff, 1.0});
        disc_node.push_back(i);
    }
    // Of each root, whether another root's halo reaches its name's box.
    std::vector<bool> other_halos_reach(nodes.size(), false);
    for (std::size_t a = 0; a < halos.size(); ++a) {
        const Box& b = name_of[roots[a]];
        for (std::size_t k = 0; k < halos.size() && !other_halos_reach[roots[a]]; ++k) {
            if (k == a) continue;
            const double dx = std::max({b.l - halos[k].x, 0.0, halos[k].x - b.r});
            const double dy = std::max({b.t - halos[k].y, 0.0, halos[k].y - b.b});
            other_halos_reach[roots[a]] = !(dx * dx + dy * dy > halos[k].r * halos[k].r);
        }
    }
    const tarn::common::DiscGrid disc_grid(discs);
    UnderNames under_names(halos, disc_grid);
    UnderNames* halos_read = halos.empty() ? nullptr : &under_names;
    // A root's name is written after its disc; where a disc drawn later
    // (another root's, a leaf's) would reach over a name, the names are
    // written after every disc instead, not hidden under them.
    bool names_last = false;
    for (std::size_t r : roots) {
        for (const auto& [x, y] : points_of(name_of[r]))
            disc_grid.each_holding(x, y, [&](std::size_t k) { names_last = names_last || disc_node[k] > r; });
        if (names_last) break;
    }
    const auto root_name = [&](const common::TreeNode& node) {
        page += "<text x=\"";
        kit::put_f2(page, node.x);
        page += "\" y=\"";
        kit::put_f2(page, node.y + 3);
        page += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"8\" font-weight=\"700\" "
                "fill=\"";
        // A root's name is written in its cluster's colour on the halos
        // about the roots, several over one another where clusters meet:
        // the one ink rule gives the shade of that colour that reads there
        // (a light colour darkened, its hue kept).
        const auto at = static_cast<std::size_t>(&node - nodes.data());
        kit::put_hex_color(page, root_ink(name_of[at], common::node_colour(node, spec.pal), halos_read,
                                            other_halos_reach[at]));
        page += '"';
        page += common::leaf_name_class(fitted);
        page += '>';
        kit::escape_xml(page, node.label);
        page += "</text>";
    };
    for (std::size_t r : roots) {
        page += "<circle cx=\"";
        kit::put_f2(page, nodes[r].x);
        page += "\" cy=\"";
        kit::put_f2(page, nodes[r].y);
        page += "\" r=\"";
        kit::put_f2(page, halo[r]);
        page += "\" fill=\"";
        kit::put_hex_color(page, common::node_colour(nodes[r], spec.pal));
        page += "\" fill-opacity=\"0.16\"/>";
    }
    const std::string stroke = kit::fmt_f2(spec.stroke_width);
    for (const common::TreeNode& node : nodes) {
        if (!node.parent) continue;
        const common::TreeNode& p = nodes[*node.parent];
        common::open_link_line(page, p, node, common::node_colour(node, spec.pal), stroke);
        page += " stroke-opacity=\"0.55\"/>";
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const common::TreeNode& node = nodes[i];
        const std::uint32_t colour = common::node_colour(node, spec.pal);
        page += "<circle cx=\"";
        kit::put_f2(page, node.x);
        page += "\" cy=\"";
        kit::put_f2(page, node.y);
        page += "\" r=\"";
        kit::put_f2(page, node_radius(node, size[i]));
        page += "\" fill=\"#fff\" stroke=\"";
        kit::put_hex_color(page, colour);
        page += "\" stroke-width=\"1.6\" data-idx=\"";
        kit::put_int(page, static_cast<std::int32_t>(i));
        page += "\"/>";
        if (!node.parent) {
            if (!names_last) root_name(node);
        } else if (node.children.empty() && spec.show_values) {
            const common::TreeNode& p = nodes[*node.parent];
            common::open_ray_label(page, node.x, node.y, p.x, p.y, spot[i].distance, spot[i].drop);
            // A leaf's name stands on the halos of its tree, up to three of
            // them over one another: the slate grey reads there. Names the
            // page fits may come to stand where the tree's halos and a
            // background's ground meet: they carry a halo of the ground,
            // on which the ground's own text colour reads.
            page += " font-family=\"Arial,sans-serif\" font-size=\"6.5\" fill=\"#334155\"";
            if (fitted) kit::put_text_halo(page, 0xffffff);
            page += common::leaf_name_class(fitted);
            page += '>';
            kit::escape_xml(page, node.label);
            page += "</text>";
        }
    }
    if (names_last)
        for (std::size_t r : roots) root_name(nodes[r]);
    common::svg_footer(page, spec, page_id, fitted);
    return page;
}

}  // namespace tarn::dendrogram::bloom
