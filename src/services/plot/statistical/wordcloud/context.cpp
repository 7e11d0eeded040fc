#include "services/plot/statistical/wordcloud/context.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/left_out_note.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/wordcloud/common.h"
#include "services/plot/statistical/wordcloud/context_layout.h"
#include "services/plot/statistical/wordcloud/word_marks.h"

namespace tarn::wordcloud::context {
namespace {

// The share of the frame the words' boxes may cover and still be moved
// apart (the gallery's cover a sixth of it).
constexpr double CROWDED_SHARE = 0.35;

// Why words are left out, and how far above the picture's foot the note
// saying so stands.
constexpr std::string_view NO_ROOM = "no room in the picture";
constexpr double NOTE_FOOT = 5;

}  // namespace

void render(std::string& page, const WordCloudSpec& spec) {
    page.clear();
    std::optional<common::PreparedWords> prepared = common::prepare(spec);
    if (!prepared) return;
    common::PreparedWords& p = *prepared;
    const std::size_t n = p.words.size();

    const Frame frame{.width = static_cast<double>(spec.width), .height = static_cast<double>(spec.height),
                      .top = p.top};
    Positions pos = layout(p.values, frame, spec.edges_i, spec.edges_j, spec.edges_w);
    // The layout places points; the words written there must not cover one
    // another, so their boxes are moved apart.
    // A word too wide for the frame (6 pixels from its sides) is set
    // smaller, or cut.
    const common::FittedWords fitted = common::fit_words(p, spec.width - 12.0, 4, spec.min_font);
    const std::vector<std::string>& drawn = fitted.drawn.empty() ? p.words : fitted.drawn;
    // Words whose boxes together would cover more of the frame than
    // CROWDED_SHARE cannot be moved apart in it: they are set smaller
    // together, in proportion, but not below min_font.
    double covered = 0;
    for (std::size_t j = 0; j < n; ++j) covered += common::text_box_width(drawn[j], p.sizes[j], 4) * 1.1 * p.sizes[j];
    const double room = (frame.width - 12) * (frame.height - frame.top - 4);
    if (room > 0 && covered > CROWDED_SHARE * room) {
        const double k = std::sqrt(CROWDED_SHARE * room / covered);
        for (double& size : p.sizes) size = std::max(size * k, std::min(size, spec.min_font));
    }
    std::vector<double> widths(n), heights(n);
    for (std::size_t j = 0; j < n; ++j) {
        widths[j] = common::text_box_width(drawn[j], p.sizes[j], 4);
        heights[j] = 1.1 * p.sizes[j];
    }
    separate(pos, widths, heights, frame);
    // Words still over one another are placed again, set smaller where
    // they must be; those that find no room even at the least size are left
    // out, and a note at the foot, kept clear of the words, says how many.
    std::vector<double> ems(n);
    for (std::size_t j = 0; j < n; ++j) ems[j] = common::text_box_width(drawn[j], 1, 0);
    const double least = spec.min_font > 0 ? spec.min_font : 1.0;
    const Positions separated = pos;
    const std::vector<double> sizes = p.sizes;
    std::vector<bool> shown = place_clear(pos, p.sizes, ems, frame, least);
    std::size_t left_out = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), false));
    if (left_out > 0) {
        std::string widest;
        kit::put_uint(widest, n);
        widest += " of " + widest + " words left out: " + std::string(NO_ROOM);
        const Reserved note{0, frame.height - NOTE_FOOT - 12, 6 + common::text_box_width(widest, 10, 4),
                            frame.height};
        pos = separated;
        p.sizes = sizes;
        shown = place_clear(pos, p.sizes, ems, frame, least, &note);
        left_out = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), false));
    }

    std::string svg;
    svg.reserve(marks::reserve_bytes(n, 340, 2048));
    tarn::common::svg_open(svg, spec.width, spec.height);
    common::svg_title(svg, spec.width, spec.title);
    // The caller's colour groups count only when every word has one.
    const bool grouped = spec.category_indices.size() >= n;
    const std::uint32_t ground = common::ground_of(spec);
    for (std::size_t j = 0; j < n; ++j) {
        if (!shown[j]) continue;
        const std::size_t source = p.source_index[j];
        std::size_t colour_number = source;
        if (grouped) {
            const std::int32_t group = spec.category_indices[source];
            colour_number = group > 0 ? static_cast<std::size_t>(group) : 0;
        }
        svg += "<text";
        marks::tooltip_attrs(svg, static_cast<std::int64_t>(j), p.words[j], p.values[j],
                             marks::share(p.values[j], p.total));
        svg += " x=\"";
        kit::put_f2(svg, pos.x[j]);
        svg += "\" y=\"";
        kit::put_f2(svg, pos.y[j]);
        svg += "\" text-anchor=\"middle\" dominant-baseline=\"central\" font-family=\"'Segoe UI',Arial,sans-serif\" "
               "font-weight=\"700\" font-size=\"";
        kit::put_f2(svg, p.sizes[j]);
        svg += "\" fill=\"";
        common::put_word_ink(svg, ground, tarn::common::palette_color(spec.palette, colour_number));
        svg += "\" style=\"cursor:pointer\">";
        common::put_fitted_word(svg, p.words[j], fitted.shown.empty() ? std::string_view::npos : fitted.shown[j]);
        svg += "</text>";
    }
    tarn::common::put_left_out_note(svg, 6, frame.height - NOTE_FOOT, left_out, n, "word", "words", NO_ROOM);
    svg += "</svg>";
    common::finalize_with_bg(page, spec, svg, common::background_of(spec));
}

}  // namespace tarn::wordcloud::context
