#include "services/plot/statistical/wordcloud/packed.h"

#include "services/plot/statistical/common/svg_document.h"

namespace tarn::wordcloud::common {

void render_packed(std::string& page, const WordCloudSpec& spec, ShapeTest test) {
    std::optional<PreparedWords> prepared = prepare(spec);
    if (!prepared) {
        page.clear();
        return;
    }
    // A word too wide for the picture at its size is set smaller, or cut.
    const FittedWords fitted = fit_words(*prepared, spec.width - 4.0, WORD_PAD, spec.min_font);
    const std::vector<PlacedWord> placed =
        place_words(fitted.drawn.empty() ? prepared->words : fitted.drawn, prepared->sizes, static_cast<double>(spec.width),
                    static_cast<double>(spec.height), prepared->top, test);
    std::string svg;
    // Room for the words drawn: a request of many words may place few.
    svg.reserve(placed.size() * 320 + 2048);
    tarn::common::svg_open(svg, spec.width, spec.height);
    svg_title(svg, spec.width, spec.title);
    write_words(svg, placed, *prepared, spec.palette, ground_of(spec), fitted.shown);
    svg += "</svg>";
    finalize_with_bg(page, spec, svg, background_of(spec));
}

}  // namespace tarn::wordcloud::common
