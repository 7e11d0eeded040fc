#include "services/plot/statistical/common/name_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::common {

namespace {

#include "services/plot/statistical/common/scripts/name_fit_js.inc"

// A character's width at most, in em, near Arial's: a capital about 0.67
// (W and M more, I much less), a small letter, digit or sign 0.55 (most
// less), a space 0.28, a wide character (CJK, emoji) 1. A line of text
// stands about 1.15 em tall.
constexpr double char_em(char32_t c) {
    if (c == U' ') return 0.28;
    if (c >= U'A' && c <= U'Z') return c == U'W' || c == U'M' ? 0.94 : 0.67;
    if (c < 0x1100) return 0.55;
    return 1.0;
}

// The same for the ASCII characters, looked up: a row of ten thousand names
// is measured on every bar page.
constexpr std::array<double, 128> ASCII_EM = [] {
    std::array<double, 128> em{};
    for (char32_t c = 0; c < 128; ++c) em[c] = char_em(c);
    return em;
}();

// Adds to `em` the widths of at most `most` characters of `name` from byte
// `at` on, in order, moving `at` past them; the characters added.
std::size_t add_em(std::string_view name, std::size_t& at, double& em, std::size_t most) {
    std::size_t chars = 0;
    for (; at < name.size() && chars < most; ++chars) {
        const auto lead = static_cast<unsigned char>(name[at]);
        if (lead < 0x80) {
            em += ASCII_EM[lead];
            ++at;
        } else {
            em += char_em(kit::utf8_decode_next(name, at));
        }
    }
    return chars;
}

constexpr std::size_t ALL = static_cast<std::size_t>(-1);
// The fitting script keeps three letters and an ellipsis at least.
constexpr std::size_t FEWEST = 3;

constexpr double LINE_EM = 1.15;
constexpr double GAP_PX = 3.0;

}  // namespace

double name_width_bound(std::string_view name, double font_px) {
    double em = 0;
    std::size_t at = 0;
    add_em(name, at, em, ALL);
    return em * font_px;
}

bool name_crowds_at(std::string_view name, double pitch, double font_px) {
    return name_width_bound(name, font_px) + GAP_PX > pitch;
}

bool names_crowd_across(std::span<const std::string> names, double pitch, double font_px,
                        std::string_view (*cut)(std::string_view)) {
    if (names.size() < 2) return false;
    for (const std::string& name : names)
        if (name_crowds_at(cut != nullptr ? cut(name) : std::string_view(name), pitch, font_px)) return true;
    return false;
}

bool centred_names_crowd(std::span<const std::string> names, std::span<const double> centres, double font_px,
                         double x0, double x1) {
    const std::size_t n = std::min(names.size(), centres.size());
    double last_end = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        const double half = name_width_bound(names[i], font_px) / 2;
        if (!(centres[i] - half >= x0 && centres[i] + half <= x1)) return true;
        if (centres[i] - half < last_end + GAP_PX) return true;
        last_end = centres[i] + half;
    }
    return false;
}

std::size_t names_kept_every(double need, double pitch) {
    if (!(pitch > 0) || !(need > pitch)) return 1;
    const double half = std::floor(need / pitch / 2);
    return half >= 1 && half < 1e15 ? static_cast<std::size_t>(half) : 1;
}

double name_least_room(std::string_view name, double font_px) {
    double em = 0;
    std::size_t at = 0;
    add_em(name, at, em, FEWEST);
    if (at == name.size()) return em * font_px + GAP_PX;  // three letters or fewer: all of it
    const double start_em = em;
    add_em(name, at, em, ALL);
    return std::min(em * font_px, start_em * font_px + font_px) + GAP_PX;
}

double names_least_room(double need, std::string_view name, double font_px) {
    // Its first letters and an ellipsis bound what a name needs: past `need`
    // already, the rest of it is not read.
    double em = 0;
    std::size_t at = 0;
    add_em(name, at, em, FEWEST);
    if (em * font_px + font_px + GAP_PX <= need) return need;
    return std::max(need, name_least_room(name, font_px));
}

bool names_crowd_down(std::size_t count, double pitch, double font_px) {
    return count > 1 && LINE_EM * font_px > pitch;
}

std::size_t names_kept_every_down(double pitch, double font_px) {
    return names_kept_every_apart(LINE_EM * font_px, pitch);
}

std::size_t names_kept_every_apart(double need, double pitch) {
    constexpr std::size_t ONE_NAME = std::numeric_limits<std::size_t>::max();
    if (!(pitch > 0)) return ONE_NAME;  // no room: the first name alone
    const double every = std::ceil(need / pitch);
    if (!(every > 1)) return 1;
    return kit::sat_u64(every);  // past every count: the first name alone
}

bool name_overruns(std::string_view name, double room, double font_px) {
    return name_width_bound(name, font_px) > room;
}

NameBox name_box(std::string_view name, double x, double y, int anchor, double font_px) {
    const double w = name_width_bound(name, font_px);
    const double x0 = anchor < 0 ? x - w : anchor == 0 ? x - w / 2 : x;
    // A baseline stands about 0.8 em under the text's top and 0.3 em over
    // its foot.
    return {x0, y - 0.85 * font_px, x0 + w, y + 0.3 * font_px};
}

namespace {

// The side of a square of the kept names' grid: about a short name's size,
// larger on a picture so large that squares of that size would be more than
// MOST_SQUARES a side (a grid of millions of lists for a picture of absurd
// size). The grid only narrows which kept names a name is read against, so
// its size changes nothing that is kept.
constexpr double SQUARE = 64;
constexpr double MOST_SQUARES = 256;

double square_side(double width, double height) {
    const double longest = std::max(width, height);
    return std::isfinite(longest) ? std::max(SQUARE, longest / MOST_SQUARES) : SQUARE;
}

std::size_t squares_along(double px, double side) {
    if (!(px > 0)) return 1;  // also a size of no number
    return static_cast<std::size_t>(std::clamp(std::ceil(px / side), 1.0, MOST_SQUARES));
}

}  // namespace

NamesKeptClear::NamesKeptClear(double width, double height)
    : side_(square_side(width, height)), columns_(squares_along(width, side_)), rows_(squares_along(height, side_)) {}

// Up to this many kept names a name is read against each of them; the grid
// of squares is laid from the next on (a page of a dozen names need not
// build it).
constexpr std::size_t KEPT_ALONE = 32;

bool NamesKeptClear::keep(const NameBox& box) {
    // A box of no number for a place (a mark at NaN) is written nowhere.
    if (!(box.x0 <= box.x1 && box.y0 <= box.y1)) return false;
    if (squares_.empty()) {
        for (const NameBox& k : kept_)
            if (k.meets(box)) return false;
        kept_.push_back(box);
        if (kept_.size() == KEPT_ALONE) {
            squares_.resize(columns_ * rows_);
            for (std::uint32_t k = 0; k < KEPT_ALONE; ++k) enter(k);
        }
        return true;
    }
    const Squares s = squares_of(box);
    for (std::size_t r = s.r0; r <= s.r1; ++r)
        for (std::size_t c = s.c0; c <= s.c1; ++c)
            for (const std::uint32_t k : squares_[r * columns_ + c])
                if (kept_[k].meets(box)) return false;
    kept_.push_back(box);
    enter(static_cast<std::uint32_t>(kept_.size() - 1));
    return true;
}

NamesKeptClear::Squares NamesKeptClear::squares_of(const NameBox& box) const {
    const auto at = [this](double v, std::size_t n) {
        return static_cast<std::size_t>(std::clamp(std::floor(v / side_), 0.0, static_cast<double>(n - 1)));
    };
    return {at(box.x0, columns_), at(box.x1, columns_), at(box.y0, rows_), at(box.y1, rows_)};
}

void NamesKeptClear::enter(std::uint32_t k) {
    const Squares s = squares_of(kept_[k]);
    for (std::size_t r = s.r0; r <= s.r1; ++r)
        for (std::size_t c = s.c0; c <= s.c1; ++c) squares_[r * columns_ + c].push_back(k);
}

bool boxes_crowd(std::span<const NameBox> boxes, const NameBox& room) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const NameBox& a = boxes[i];
        if (a.x0 < room.x0 || a.x1 > room.x1 || a.y0 < room.y0 || a.y1 > room.y1) return true;
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (a.meets(boxes[j])) return true;
    }
    return false;
}

bool ray_names_crowd(std::span<const RayName> names, double font_px, const NameBox& room) {
    for (const RayName& r : names) {
        const double w = name_width_bound(r.name, font_px);
        const double ex = r.x + w * std::cos(r.angle), ey = r.y + w * std::sin(r.angle);
        if (!(ex >= room.x0 && ex <= room.x1 && ey >= room.y0 && ey <= room.y1)) return true;
    }
    if (names.size() < 2) return false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const RayName& a = names[i];
        const RayName& b = names[(i + 1) % names.size()];
        if (!(std::hypot(b.x - a.x, b.y - a.y) >= LINE_EM * font_px)) return true;
    }
    return false;
}

void put_name_fit(std::string& page, std::string_view rows, std::string_view clear) {
    page += "<script data-tw-names=\"";
    page += rows;
    if (!clear.empty()) {
        page += "\" data-tw-clear=\"";
        page += clear;
    }
    page += "\">";
    page += NAME_FIT_JS;
    page += "</script>";
}

void put_name_fit(std::string& page, std::initializer_list<NameRow> rows) {
    std::string selectors;
    for (const NameRow& row : rows) {
        if (!row.fitted) continue;
        if (!selectors.empty()) selectors += ';';
        selectors += row.selector;
    }
    if (!selectors.empty()) put_name_fit(page, selectors);
}

}  // namespace tarn::common
