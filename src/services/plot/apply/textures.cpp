/*
 * Adds decorative layers by building an SVG fragment as text and inserting it at one end of the
 * picture. SVG paints in document order, so the particles, put before the closing tag, lie over
 * the chart, while the image and the gradient, put right after the opening tag, lie behind it.
 * Colours and the image address are escaped because they stand inside quoted attributes.
 */
#include "services/plot/apply/textures.h"

#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/apply/effects.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

constexpr std::uint64_t LCG_MUL = 6364136223846793005ULL;
constexpr std::uint64_t LCG_INC = 1442695040888963407ULL;
constexpr int MAX_PARTICLES = 300;

// NaN fails both comparisons and comes back as NaN, so apply_flourish tests for it beforehand.
double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// The particle generator: one linear congruential step per draw, the upper
// 32 bits of the state as a value from 0 to 1.
class Draws {
public:
    // The seed itself goes through one step, so seed 0 starts from LCG_INC; unsigned arithmetic
    // wraps modulo 2^64, which the generator relies on.
    explicit Draws(std::uint64_t seed) : state_(seed * LCG_MUL + LCG_INC) {}
    double next() {
        state_ = state_ * LCG_MUL + LCG_INC;
        // The divisor is 2^32 - 1, so both 0 and 1 can be returned.
        return static_cast<double>(state_ >> 32) / 4294967295.0;
    }

private:
    std::uint64_t state_;
};

// The list runs a, b, a, so each cycle ends on the colour it began with and repeats without a
// jump.
void put_animate(std::string& out, std::string_view a, std::string_view b, std::string_view dur) {
    out += "<animate attributeName=\"stop-color\" values=\"";
    out += a;
    out += ';';
    out += b;
    out += ';';
    out += a;
    out += "\" dur=\"";
    out += dur;
    out += "\" repeatCount=\"indefinite\"/>";
}

}  // namespace

std::string apply_flourish(std::string page, double density, std::uint64_t seed, std::string_view color) {
    const double d = std::isnan(density) ? 0.0 : clamp01(density);
    // Rounds down: density 0.5 gives 150 circles, 0.003 gives none.
    const int count = static_cast<int>(d * MAX_PARTICLES);
    const std::string fill = kit::escape_xml(color);
    std::string group;
    group.reserve(static_cast<std::size_t>(count) * (60 + fill.size()) + 64);
    group += "<g class=\"tw-flourish\" style=\"pointer-events:none\">";
    Draws draws(seed);
    for (int i = 0; i < count; ++i) {
        // Separate declarators are evaluated left to right. Drawing inside one call's arguments
        // would leave the order open, and a seed could then give another texture.
        const double u1 = draws.next(), u2 = draws.next(), u3 = draws.next(), u4 = draws.next();
        group += "<circle cx=\"";
        kit::put_f1(group, u1 * 100);
        group += "%\" cy=\"";
        kit::put_f1(group, u2 * 100);
        group += "%\" r=\"";
        // Radii run from 0.3 to 1.5, and the opacities below from 0.08 to 0.43.
        kit::put_fixed2(group, u3 * 1.2 + 0.3);
        group += "\" fill=\"";
        group += fill;
        group += "\" opacity=\"";
        kit::put_fixed2(group, u4 * 0.35 + 0.08);
        group += "\" pointer-events=\"none\"/>";
    }
    group += "</g></svg>";
    return hover::inject_before_svg_close(std::move(page), group);
}

std::string apply_image_bg(std::string page, std::string_view url, double opacity) {
    std::string image = "<image href=\"";
    kit::escape_xml(image, url);
    image += "\" x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" preserveAspectRatio=\"xMidYMid slice\" opacity=\"";
    kit::put_fixed2(image, clamp01(opacity));
    image += "\"/>";
    return hover::insert_after_svg_open(std::move(page), image);
}

std::string apply_morph_bg(std::string page, std::string_view from_color, std::string_view to_color, double duration) {
    const std::string from = kit::escape_xml(from_color);
    const std::string to = kit::escape_xml(to_color);
    std::string dur;
    // NaN and negative infinity also become 0.5 here, so only positive infinity reaches the next
    // test.
    if (std::isnan(duration) || duration < 0.5) duration = 0.5;
    if (std::isinf(duration)) {
        dur = "indefinite";  // no finite period: the colours stay put
    } else {
        kit::put_shortest(dur, duration);
        dur += 's';
    }
    std::string fragment =
        "<defs><linearGradient id=\"tw-morph-bg\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"100%\"><stop offset=\"0%\">";
    put_animate(fragment, from, to, dur);
    fragment += "</stop><stop offset=\"100%\">";
    // The colours are passed the other way round, so halfway through a cycle the gradient stands
    // reversed.
    put_animate(fragment, to, from, dur);
    fragment +=
        "</stop></linearGradient></defs><rect width=\"100%\" height=\"100%\" fill=\"url(#tw-morph-bg)\" "
        "style=\"pointer-events:none\"/>";
    return insert_after_svg_open_here(std::move(page), fragment);
}

}  // namespace tarn::apply
