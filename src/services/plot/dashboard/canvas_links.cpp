/*
 * Edits a canvas in place, finding elements through `canvas.named` or, for a placed chart, through
 * its placement record. Which fields of an element change is settled by which fields its kind has.
 * Entries of a layout text and members of a move group both end in `apply_delta_by_name`, which
 * keeps a chart's element, placement record and pins in step. A layout text is read whole into a
 * list before the first entry is applied, so a text that does not read changes nothing. Names that
 * find no element are skipped or answered with false, not thrown.
 */
#include "services/plot/dashboard/canvas_links.h"

#include <unordered_map>

#include "kit/json.h"

namespace tarn::dashboard {

namespace json = kit::json;

namespace {

// The comparison is false for NaN, so NaN gives 4 as well.
double at_least_4(double v) { return v > 4.0 ? v : 4.0; }

void shift(double& x, double& y, double dx, double dy) {
    x += dx;
    y += dy;
}

// Adds (dx, dy) to the element's position fields (none for paths and gradients).
void move_element(El& el, double dx, double dy) {
    // The branches are chosen at compile time by field name and the first match wins: a kind with
    // both `pts` and `x` would move its points only. A new kind with none of these fields compiles
    // and stays where it is.
    std::visit(
        [&](auto& e) {
            if constexpr (requires { e.pts; }) {
                for (Pt& p : e.pts) shift(p.x, p.y, dx, dy);
            } else if constexpr (requires { e.ax; }) {
                // Both points shift by the same amount, which keeps the distance between them.
                shift(e.ax, e.ay, dx, dy);
                shift(e.tx, e.ty, dx, dy);
            } else if constexpr (requires { e.cx; } && !requires { e.id; }) {
                // A kind that has an `id` is passed over here and in the next test, which is what
                // leaves the gradients in place.
                shift(e.cx, e.cy, dx, dy);
            } else if constexpr (requires { e.x1; } && !requires { e.id; }) {
                shift(e.x1, e.y1, dx, dy);
                shift(e.x2, e.y2, dx, dy);
            } else if constexpr (requires { e.x; }) {
                shift(e.x, e.y, dx, dy);
            }
        },
        el.v);
}

// The size of the kinds that have one (charts, pictures, rectangles).
template <class K>
bool resize_box(K& e, double dw, double dh) {
    if constexpr (requires { e.w; }) {
        // The floor applies to the sum, not to the change: a width of 10 with dw = -8 becomes 4,
        // not 2.
        e.w = at_least_4(e.w + dw);
        e.h = at_least_4(e.h + dh);
        return true;
    } else {
        return false;
    }
}

// Zero means "no change", so keys or array places left out of the layout text need no flag of
// their own.
struct Delta {
    double dx = 0, dy = 0, dw = 0, dh = 0;
};

bool is_number_start(char c) { return c == '-' || (c >= '0' && c <= '9'); }

// A value of another type is still read in full, so that the message can say what was found; if
// that value is itself malformed, the reader's own error stands instead.
bool read_delta_number(json::Reader& r, int depth, double& out) {
    r.skip_ws();
    if (!is_number_start(r.peek())) {
        json::Value found;
        if (!r.read_value(found, depth)) return false;
        return r.fail("invalid type: " + json::describe(found) + ", expected f64");
    }
    json::Number n;
    if (!r.read_number(n)) return false;
    out = n.kind == json::Kind::UInt ? static_cast<double>(n.u)
          : n.kind == json::Kind::Int ? static_cast<double>(n.i)
                                      : n.d;
    return true;
}

// The order must match `fields` in `read_delta`, and it is also the order of the array form.
constexpr std::string_view DELTA_KEYS[] = {"dx", "dy", "dw", "dh"};

bool read_delta(json::Reader& r, int depth, Delta& out) {
    double* fields[] = {&out.dx, &out.dy, &out.dw, &out.dh};
    r.skip_ws();
    const char c = r.peek();
    if (c == '{') {
        bool seen[4] = {};
        json::Reader::Step step = r.open_object(depth);
        std::string key;
        for (; step == json::Reader::Step::Item; step = r.after_member()) {
            if (!r.read_key(key)) return false;
            // After the search f = 4 means an unknown key; its value must still be readable JSON,
            // but is dropped.
            std::size_t f = 0;
            while (f < 4 && DELTA_KEYS[f] != key) ++f;
            if (f == 4) {
                json::Value skipped;
                if (!r.read_value(skipped, depth + 1)) return false;
                continue;
            }
            // A key repeated within one delta is an error, whereas a repeated element name in
            // `read_deltas` replaces the earlier entry.
            if (seen[f]) return r.fail("duplicate field `" + key + "`");
            seen[f] = true;
            if (!read_delta_number(r, depth + 1, *fields[f])) return false;
        }
        return step == json::Reader::Step::End;
    }
    if (c == '[') {
        json::Reader::Step step = r.open_array(depth);
        std::size_t got = 0;
        for (; step == json::Reader::Step::Item; step = r.after_element()) {
            // Tested before `fields` is indexed, so a fifth item cannot run past its end. A
            // shorter array is fine: [5, 6] sets dx = 5 and dy = 6 and leaves the sizes alone.
            if (got == 4) return r.fail_at("trailing characters", r.pos() + 1);
            if (!read_delta_number(r, depth + 1, *fields[got++])) return false;
        }
        return step == json::Reader::Step::End;
    }
    json::Value found;
    if (!r.read_value(found, depth)) return false;
    return r.fail("invalid type: " + json::describe(found) + ", expected struct Delta");
}

bool read_deltas(json::Reader& r, std::vector<std::pair<std::string, Delta>>& out) {
    r.skip_ws();
    if (r.peek() != '{') {
        json::Value found;
        if (!r.read_value(found, 0)) return false;
        return r.fail("invalid type: " + json::describe(found) + ", expected a map");
    }
    // Maps a name to its place in `out`, which keeps the order of first appearance. Entries are
    // replaced whole, not merged: "a" with dx 5 and later "a" with dy 2 ends as dx 0, dy 2.
    std::unordered_map<std::string, std::size_t> at;
    json::Reader::Step step = r.open_object(0);
    std::string key;
    for (; step == json::Reader::Step::Item; step = r.after_member()) {
        if (!r.read_key(key)) return false;
        Delta d;
        if (!read_delta(r, 1, d)) return false;
        auto [it, fresh] = at.try_emplace(key, out.size());
        if (fresh) out.emplace_back(key, d);
        else out[it->second].second = d;  // the later entry of a name wins
    }
    if (step == json::Reader::Step::Fault) return false;
    r.skip_ws();
    if (!r.at_end()) return r.fail_at("trailing characters", r.pos() + 1);
    return true;
}

// Each kind listed here must have a `group` field, since `link` uses the pointer from
// `hover_group_of` without a null test.
bool can_join_hover_group(const El& el) {
    return el.as<El::Chart>() || el.as<El::Text>() || el.as<El::Line>() || el.as<El::Circle>() ||
           el.as<El::Rect>() || el.as<El::Polygon>() || el.as<El::Wedge>();
}

std::string* hover_group_of(El& el) {
    return std::visit(
        [](auto& e) -> std::string* {
            if constexpr (requires { e.group; }) return &e.group;
            else return nullptr;
        },
        el.v);
}

}  // namespace

bool apply_delta_by_name(Canvas& canvas, std::string_view name, double dx, double dy, double dw, double dh) {
    El* el = canvas.named(name);
    if (el == nullptr) return false;
    const bool move = dx != 0.0 || dy != 0.0;
    const bool resize_asked = dw != 0.0 || dh != 0.0;
    if (move) move_element(*el, dx, dy);
    bool resized = false;
    if (resize_asked) resized = std::visit([&](auto& e) { return resize_box(e, dw, dh); }, el->v);
    // A resize counts only when the kind has a size, so asking a circle to grow answers false.
    const bool answer = resized || move;
    if (El::Chart* chart = el->as<El::Chart>(); chart != nullptr && answer) {
        const std::uint64_t ref = chart->ref_id;
        if (move) {
            if (ref < canvas.placed.size()) shift(canvas.placed[ref].x, canvas.placed[ref].y, dx, dy);
            // The key made with an empty pin name serves as the prefix that picks this chart's
            // pins out of all pins on the canvas.
            const std::string prefix = pin_key(ref, "");
            for (auto& [key, p] : canvas.pins)
                if (key.starts_with(prefix)) shift(p.x, p.y, dx, dy);
        }
        // The same floor as in `resize_box`, so a record that matched its element before still
        // matches it.
        if (resized && ref < canvas.placed.size()) {
            PlacedInfo& p = canvas.placed[ref];
            p.w = at_least_4(p.w + dw);
            p.h = at_least_4(p.h + dh);
        }
    }
    return answer;
}

std::uint64_t apply_deltas_json(Canvas& canvas, std::string_view text) {
    json::Reader r(text);
    std::vector<std::pair<std::string, Delta>> deltas;
    if (!read_deltas(r, deltas)) throw CanvasError(CanvasError::Kind::Value, r.error().text());
    std::uint64_t applied = 0;
    for (const auto& [name, d] : deltas)
        if (apply_delta_by_name(canvas, name, d.dx, d.dy, d.dw, d.dh)) ++applied;
    return applied;
}

std::uint64_t link(Canvas& canvas, std::string_view group, const std::vector<std::string>& members) {
    std::uint64_t count = 0;
    for (const std::string& member : members) {
        El* el = canvas.named(member);
        if (el == nullptr || !can_join_hover_group(*el)) continue;
        hover_group_of(*el)->assign(group);
        ++count;
    }
    return count;
}

// Goes from `ref` to the placement record and from there to the element; an index out of range at
// either step changes nothing.
void set_group(Canvas& canvas, std::uint64_t ref, std::string_view group) {
    if (ref >= canvas.placed.size()) return;
    const std::uint64_t i = canvas.placed[ref].element;
    if (i >= canvas.elements.size()) return;
    if (El::Chart* chart = canvas.elements[i].as<El::Chart>()) chart->group.assign(group);
}

std::uint64_t move_group(Canvas& canvas, std::string_view group, double dx, double dy) {
    auto it = canvas.groups.find(std::string(group));
    if (it == canvas.groups.end()) return 0;
    // Works on a copy of the list. A member listed twice moves twice: dx = 5 shifts it by 10 and
    // counts 2.
    const std::vector<std::string> members = it->second;
    std::uint64_t moved = 0;
    for (const std::string& member : members)
        if (apply_delta_by_name(canvas, member, dx, dy, 0.0, 0.0)) ++moved;
    return moved;
}

bool tooltip(Canvas& canvas, std::string_view name, hover::HoverSlot slot) {
    El* el = canvas.named(name);
    if (el == nullptr) return false;
    std::int64_t* tip_idx = nullptr;
    if (auto* c = el->as<El::Circle>()) tip_idx = &c->tip_idx;
    else if (auto* p = el->as<El::Polygon>()) tip_idx = &p->tip_idx;
    if (tip_idx == nullptr) return false;
    *tip_idx = static_cast<std::int64_t>(canvas.tips.size());
    // The index was taken before this push, so it is the new card's own: with two cards present it
    // is 2. A card the element had before stays in `tips`, because removing it would shift the
    // indexes of later ones.
    canvas.tips.push_back(std::move(slot));
    return true;
}

}  // namespace tarn::dashboard
