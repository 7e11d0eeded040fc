/*
 * Picks the drawing function for a word cloud by using the variant's number as an index into a
 * table, then lets that function fill the page.
 */
#include "services/plot/statistical/wordcloud/render_wordcloud_html.h"

#include <array>

#include "services/plot/statistical/wordcloud/bubble.h"
#include "services/plot/statistical/wordcloud/common.h"
#include "services/plot/statistical/wordcloud/context.h"
#include "services/plot/statistical/wordcloud/cosmos.h"
#include "services/plot/statistical/wordcloud/labelmap.h"
#include "services/plot/statistical/wordcloud/network.h"
#include "services/plot/statistical/wordcloud/neuron.h"
#include "services/plot/statistical/wordcloud/variant.h"

namespace tarn::wordcloud {
namespace {

using Renderer = void (*)(std::string& page, const WordCloudSpec& spec);

// Row v draws variant v.
constexpr std::array<Renderer, WordCloudVariant::COUNT> ROUTES{{
    &common::render_basic,    // basic
    &common::render_image,    // image
    &labelmap::render,        // labelmap
    &common::render_network,  // network
    &bubble::render,          // bubble
    &context::render,         // context
    &neuron::render,          // neuron
    &cosmos::render,          // cosmos
}};

}  // namespace

void render_wordcloud_html(std::string& page, const WordCloudSpec& spec) {
    // The bound is tested before the table is read. A row left out of ROUTES would be a null
    // pointer that still passes this test, so a new variant needs its row at its own number, as
    // number 6 has `neuron::render`.
    const Renderer render = spec.variant < ROUTES.size() ? ROUTES[spec.variant] : &common::render_basic;
    render(page, spec);
}

}  // namespace tarn::wordcloud
