// The image word cloud: words packed inside the non-zero cells of a grid mask.
#include "services/plot/statistical/wordcloud/packed.h"

namespace tarn::wordcloud::common {

void render_image(std::string& page, const WordCloudSpec& spec) {
    const ImageMask mask{spec.mask, spec.mask_width, spec.mask_height};
    render_packed(page, spec, image_test(mask));
}

}  // namespace tarn::wordcloud::common
