#include "services/plot/statistical/wordcloud/packed.h"

#include "services/plot/statistical/common/svg_document.h"

namespace tarn::wordcloud::common {

void render_packed(std::string& page, const WordCloudSpec& spec, ShapeTest test) {
    const std::optional<PreparedWords> prepared = prepare(spec);
    if (!prepared) {
        page.clear();
        return;
    }
    const std::vector<PlacedWord> placed =
        place_words(prepared->words, prepared->sizes, static_cast<double>(spec.width),
                    static_cast<double>(spec.height), prepared->top, test);
    std::string svg;
    // Room for the words drawn: a request of many words may place few.
    svg.reserve(placed.size() * 320 + 2048);
    tarn::common::svg_open(svg, spec.width, spec.height);
    svg_title(svg, spec.width, spec.title);
    write_words(svg, placed, *prepared, spec.palette, ground_of(spec));
    svg += "</svg>";
    finalize_with_bg(page, spec, svg, background_of(spec));
}

}  // namespace tarn::wordcloud::common
